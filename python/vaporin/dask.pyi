from typing import Optional

import dask.dataframe as dd

def solve_frame(
    ddf: dd.DataFrame,
    *,
    si: bool = ...,
    threads: Optional[int] = ...,
    DB: str = ...,
    RH: str = ...,
    X: str = ...,
    H: str = ...,
    WB: str = ...,
    V: str = ...,
) -> dd.DataFrame: ...
