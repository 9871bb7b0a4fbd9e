import builtins
from typing import Callable, NamedTuple, Optional

import numpy as np
import numpy.typing as npt

__version__: str
QUANTITIES: tuple[str, str, str, str, str, str]
STATUS_WORDS: tuple[str, ...]

class Error(Exception): ...
class RefusedPair(Error): ...
class ArithmeticError(Error, builtins.ArithmeticError): ...

class State(NamedTuple):
    DB: float
    RH: float
    X: float
    H: float
    WB: float
    V: float
    status: str

_Entry = float | int | npt.ArrayLike

def unit(name: str, si: bool = ...) -> str: ...
def column_name(name: str, si: bool = ...) -> str: ...
def state(
    *,
    si: bool = ...,
    DB: float = ...,
    RH: float = ...,
    X: float = ...,
    H: float = ...,
    WB: float = ...,
    V: float = ...,
) -> State: ...
def solve(
    *,
    si: bool = ...,
    threads: Optional[int] = ...,
    progress: Optional[Callable[[int, int], object]] = ...,
    DB: _Entry = ...,
    RH: _Entry = ...,
    X: _Entry = ...,
    H: _Entry = ...,
    WB: _Entry = ...,
    V: _Entry = ...,
) -> dict[str, npt.NDArray[np.float64] | npt.NDArray[np.object_]]: ...
