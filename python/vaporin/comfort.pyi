from typing import Any

import numpy as np
import numpy.typing as npt
import pandas as pd

ADAPTIVE_VERDICTS: tuple[str, ...]

def pmv_ppd(*, tr: npt.ArrayLike | None = ..., speed: npt.ArrayLike = ..., met: npt.ArrayLike = ...,
            clo: npt.ArrayLike = ..., work: npt.ArrayLike = ..., **entries_and_options: Any) -> dict[str, np.ndarray]: ...
def adaptive(frame: pd.DataFrame, *, model: str = ..., limits: str | None = ..., time: str = ...,
             outdoor: str = ..., operative: str | None = ..., days: int = ...,
             hours_per_row: float | None = ...) -> pd.DataFrame: ...
