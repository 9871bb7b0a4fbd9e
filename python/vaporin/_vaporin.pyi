from typing import Callable, Optional, Sequence

import numpy as np
import numpy.typing as npt

__version__: str
REFUSAL_TEXT: str
STATUS_WORDS: tuple[str, ...]
STATUSES_WITH_VALUES: tuple[str, ...]
ROW_CELL: int
ROW_REFUSED: int
ROW_OUT_OF_RANGE: int
ROW_FAULT: int
QUANTITIES: tuple[str, str, str, str, str, str]
ENTRIES: tuple[str, ...]
EXTRAS: tuple[str, str, str, str, str]
EXTRA_COLUMNS: tuple[str, ...]
KPA: int
STANDARD_PRESSURE_MMHG: float
MAX_THREADS: int
RUN_DEFAULT_UNIT: int

def entry_index(name: str) -> Optional[int]: ...
def unit_of(quantity: int, units: str) -> str: ...
def column_header(quantity: int, units: str) -> str: ...
def extra_unit_of(extra: int, units: str) -> str: ...
def result_columns(units: str, extras: bool) -> list[str]: ...
def unit_named(quantity: int, text: str) -> Optional[int]: ...
def engine_entry_unit(quantity: int, units: str) -> int: ...
def units_understood(quantity: int) -> str: ...
def column_unit(quantity: int, choice: str, header: str, where: str) -> int: ...
def read_cells(cells: Sequence[object], name: str) -> tuple[npt.NDArray[np.float64], list[str]]: ...

def read_pressure(text: str) -> float: ...
def read_altitude(text: str) -> float: ...
def pressure_column_unit(name: str) -> Optional[int]: ...

def solve_arrays(
    quantity_a: int,
    a: npt.NDArray[np.float64],
    unit_a: int,
    quantity_b: int,
    b: npt.NDArray[np.float64],
    unit_b: int,
    units: str,
    threads: int,
    name_a: str,
    name_b: str,
    progress: Optional[Callable[[int, int], object]],
    pressure: float,
    pressures: Optional[npt.NDArray[np.float64]],
    pressure_unit: int,
    pressure_name: str,
    extras: bool,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.uint32], list[str], list[int]]: ...
def stop_threads() -> None: ...
