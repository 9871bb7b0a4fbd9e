import builtins
from typing import Callable, Literal, NamedTuple, Optional

import numpy as np
import numpy.typing as npt

__version__: str
QUANTITIES: tuple[str, str, str, str, str, str]
ENTRIES: tuple[str, ...]
EXTRAS: tuple[str, str, str, str, str]
STATUS_WORDS: tuple[str, ...]
STATUSES_WITH_VALUES: tuple[str, ...]

class Error(Exception): ...
class RefusedPair(Error): ...
class OutOfRange(Error, ValueError): ...
class ArithmeticError(Error, builtins.ArithmeticError): ...
class FailedRowsWarning(UserWarning): ...

class State(NamedTuple):
    DB: float
    RH: float
    X: float
    H: float
    WB: float
    V: float
    DP: float
    PV: float
    MU: float
    RHO: float
    XG: float
    status: str

_Entry = float | int | npt.ArrayLike

_Units = Literal["si", "ip", "conventional"]
UNIT_SYSTEMS: tuple[str, ...]

def unit(name: str, units: _Units = ..., *, si: Optional[bool] = ...) -> str: ...
def column_name(name: str, units: _Units = ..., *, si: Optional[bool] = ...) -> str: ...
_Pressure = float | int | str

def state(
    *,
    units: _Units = ...,
    si: Optional[bool] = ...,
    pressure: Optional[_Pressure] = ...,
    altitude: Optional[_Pressure] = ...,
    DB: float = ...,
    RH: float = ...,
    X: float = ...,
    H: float = ...,
    WB: float = ...,
    V: float = ...,
    DP: float = ...,
) -> State: ...
def solve(
    *,
    units: _Units = ...,
    si: Optional[bool] = ...,
    threads: Optional[int] = ...,
    progress: Optional[Callable[[int, int], object]] = ...,
    pressure: Optional[_Pressure | npt.ArrayLike] = ...,
    altitude: Optional[_Pressure] = ...,
    extras: bool = ...,
    DB: _Entry = ...,
    RH: _Entry = ...,
    X: _Entry = ...,
    H: _Entry = ...,
    WB: _Entry = ...,
    V: _Entry = ...,
    DP: _Entry = ...,
) -> dict[str, npt.NDArray[np.float64] | npt.NDArray[np.object_]]: ...

from .air_modes import modes as modes
