from typing import Callable, Optional

import numpy as np
import numpy.typing as npt

__version__: str
REFUSAL_TEXT: str
STATUS_WORDS: tuple[str, ...]
EXTRA_COLUMNS: tuple[str, ...]
KPA: int
STANDARD_PRESSURE_MMHG: float

def read_pressure(text: str) -> float: ...
def read_altitude(text: str) -> float: ...
def pressure_column_unit(name: str) -> Optional[int]: ...

def solve_arrays(
    quantity_a: int,
    a: npt.NDArray[np.float64],
    quantity_b: int,
    b: npt.NDArray[np.float64],
    si: bool,
    threads: int,
    name_a: str,
    name_b: str,
    progress: Optional[Callable[[int, int], object]],
    pressure: float,
    pressures: Optional[npt.NDArray[np.float64]],
    pressure_unit: int,
    pressure_name: str,
    extras: bool,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.uint32], list[str]]: ...
def stop_threads() -> None: ...
