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

from . import QUANTITIES, _pair, _pressure, _solve_flat, _vaporin, column_name

__all__ = ["result_columns", "solve_frame"]


def result_columns(si=False, extras=False):
    """The names of the appended columns: the six results with their units,
    the extras when asked for, as vaporin-calc writes them, and "status"."""
    extra = list(_vaporin.EXTRA_COLUMNS) if extras else []
    return [column_name(q, si) for q in QUANTITIES] + extra + ["status"]


def solve_frame(df, *, si=False, threads=None, progress=None, pressure=None, altitude=None,
                P=None, extras=False, **columns):
    """`df` with the six results (and with `extras` the extra outputs) and
    the status of each row appended.

    Name the two input columns by quantity: ``solve_frame(df, DB="temp",
    RH="humidity")`` (DP, the dew point, may be one of them). A missing value
    (NaN) in an input is the row's error, "temp: empty cell", as vaporin-calc
    reports an empty cell of that column. `pressure` and `altitude` are as
    for vaporin.state; `P` names a column of each row's own total pressure,
    in kPa, or in the unit its name gives as vaporin-calc reads a header
    ("P[hPa]"); an empty cell keeps the default pressure. The index and the
    other columns are kept. Raises ValueError for an unknown quantity, a
    column the frame does not have, or a frame that already has a column of
    a result's name.
    """
    pair = _pair(columns)
    at = _pressure(pressure, altitude)
    for column in [c for _, _, c in pair] + ([P] if P is not None else []):
        if column not in df.columns:
            raise ValueError(f"the frame has no column {column!r}")
    if P is not None:
        unit = _vaporin.pressure_column_unit(str(P))
        at = at._replace(
            rows=_pd.to_numeric(df[P], errors="raise").to_numpy(dtype="float64", na_value=float("nan")),
            unit=_vaporin.KPA if unit is None else unit, name=str(P))
    names = result_columns(si, extras)
    clash = [name for name in names if name in df.columns]
    if clash:
        raise ValueError(
            f"the frame already has the result column(s) {', '.join(map(repr, clash))}: "
            "rename them first"
        )
    a = _pd.to_numeric(df[pair[0][2]], errors="raise").to_numpy(dtype="float64", na_value=float("nan"))
    b = _pd.to_numeric(df[pair[1][2]], errors="raise").to_numpy(dtype="float64", na_value=float("nan"))
    results, statuses = _solve_flat(
        pair, a, b, si, threads, progress, names=(str(pair[0][2]), str(pair[1][2])),
        pressure=at, extras=extras,
    )
    out = df.copy()
    for k in range(len(names) - 1):
        out[names[k]] = results[k]
    out["status"] = statuses
    return out
