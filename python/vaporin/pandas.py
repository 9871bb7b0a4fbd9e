"""States for the rows of a pandas DataFrame.

>>> import pandas as pd
>>> from vaporin.pandas import solve_frame
>>> df = pd.DataFrame({"t": [20.0, 25.0], "rh": [50.0, 50.0]})
>>> out = solve_frame(df, DB="t", RH="rh")
>>> list(out.columns)
['t', 'rh', 'DB[°C]', 'RH[%]', "X[kg/kg']", 'H[kcal/kg]', 'WB[°C]', 'V[m3/kg]', 'status']
>>> out["WB[°C]"].round(2).tolist()
[13.77, 17.88]
"""

import pandas as _pd

from . import QUANTITIES, _pair, _solve_flat, column_name

__all__ = ["result_columns", "solve_frame"]


def result_columns(si=False):
    """The names of the appended columns: the six results with their units,
    as vaporin-calc writes them, and "status"."""
    return [column_name(q, si) for q in QUANTITIES] + ["status"]


def solve_frame(df, *, si=False, threads=None, progress=None, **columns):
    """`df` with the six results and the status of each row appended.

    Name the two input columns by quantity: ``solve_frame(df, DB="temp",
    RH="humidity")``. A missing value (NaN) in an input is the row's error,
    "temp: empty cell", as vaporin-calc reports an empty cell of that column.
    The index and the other columns are kept. Raises ValueError for an
    unknown quantity, a column the frame does not have, or a frame that
    already has a column of a result's name.
    """
    pair = _pair(columns)
    for _, _, column in pair:
        if column not in df.columns:
            raise ValueError(f"the frame has no column {column!r}")
    names = result_columns(si)
    clash = [name for name in names if name in df.columns]
    if clash:
        raise ValueError(
            f"the frame already has the result column(s) {', '.join(map(repr, clash))}: "
            "rename them first"
        )
    a = _pd.to_numeric(df[pair[0][2]], errors="raise").to_numpy(dtype="float64", na_value=float("nan"))
    b = _pd.to_numeric(df[pair[1][2]], errors="raise").to_numpy(dtype="float64", na_value=float("nan"))
    results, statuses = _solve_flat(
        pair, a, b, si, threads, progress, names=(str(pair[0][2]), str(pair[1][2]))
    )
    out = df.copy()
    for k in range(6):
        out[names[k]] = results[k]
    out["status"] = statuses
    return out
