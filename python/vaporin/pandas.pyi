from typing import Callable, Literal, Optional

import pandas as pd

def result_columns(
    units: Literal["si", "ip", "conventional"] = ..., extras: bool = ..., *, si: Optional[bool] = ...
) -> list[str]: ...
def solve_frame(
    df: pd.DataFrame,
    *,
    units: Literal["si", "ip", "conventional"] = ...,
    si: Optional[bool] = ...,
    threads: Optional[int] = ...,
    pressure: Optional[float | str] = ...,
    altitude: Optional[float | str] = ...,
    P: Optional[str] = ...,
    extras: bool = ...,
    progress: Optional[Callable[[int, int], object]] = ...,
    DB: str = ...,
    RH: str = ...,
    X: str = ...,
    H: str = ...,
    WB: str = ...,
    V: str = ...,
    DP: str = ...,
) -> pd.DataFrame: ...
