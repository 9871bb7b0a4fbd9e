from typing import Callable, Optional

import pandas as pd

def result_columns(si: bool = ..., extras: bool = ...) -> list[str]: ...
def solve_frame(
    df: pd.DataFrame,
    *,
    si: bool = ...,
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
