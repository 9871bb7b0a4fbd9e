from typing import Optional

import dask.dataframe as dd

def solve_frame(
    ddf: dd.DataFrame,
    *,
    si: bool = ...,
    threads: Optional[int] = ...,
    pressure: Optional[float | str] = ...,
    altitude: Optional[float | str] = ...,
    P: Optional[str] = ...,
    extras: bool = ...,
    DB: str = ...,
    RH: str = ...,
    X: str = ...,
    H: str = ...,
    WB: str = ...,
    V: str = ...,
    DP: str = ...,
) -> dd.DataFrame: ...

def solve_files(paths: object, *, si: bool = ..., format: str = ...) -> dd.DataFrame: ...
