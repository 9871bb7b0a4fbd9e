from typing import Literal, Optional

import dask.dataframe as dd

BLOCKSIZE: int

def solve_frame(
    ddf: dd.DataFrame,
    *,
    units: Literal["si", "ip", "conventional"] = ...,
    si: Optional[bool] = ...,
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

def solve_files(
    paths: object,
    *,
    units: Literal["si", "ip", "conventional"] = ...,
    si: Optional[bool] = ...,
    format: str = ...,
    date_order: Optional[str] = ...,
    blocksize: Optional[int] = ...,
) -> dd.DataFrame: ...
