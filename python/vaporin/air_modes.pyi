import os
from typing import Any

import pandas as pd

MODE_NAMES: tuple[str, ...]

def modes(frame: pd.DataFrame, modes_file: dict[str, Any] | str | os.PathLike[str], *,
          units: str = ..., si: bool | None = ..., time: str = ...,
          threads: int | None = ..., pressure: float | str | None = ...,
          altitude: float | str | None = ..., hours_per_row: float | None = ...,
          **columns: str) -> pd.DataFrame: ...
