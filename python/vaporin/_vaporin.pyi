from typing import Callable, Optional

import numpy as np
import numpy.typing as npt

__version__: str
REFUSAL_TEXT: str
STATUS_WORDS: tuple[str, ...]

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
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.uint32], list[str]]: ...
def stop_threads() -> None: ...
