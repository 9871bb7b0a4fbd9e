"""States for the rows of a pandas DataFrame.

>>> import pandas as pd
>>> from vaporin.pandas import solve_frame
>>> df = pd.DataFrame({"t": [20.0, 25.0], "rh": [50.0, 50.0]})
>>> out = solve_frame(df, DB="t", RH="rh")
>>> list(out.columns)
['t', 'rh', 'DB[°C]', 'RH[%]', "X[kg/kg']", 'H[kJ/kg]', 'WB[°C]', 'V[m3/kg]', 'status']
>>> out["WB[°C]"].round(2).tolist()
[13.77, 17.88]
"""

import numpy as _np
import pandas as _pd

from . import _pair, _pressure, _solve_flat, _refuse_kind, _unit_system, _vaporin, _warn_failed

__all__ = ["result_columns", "solve_frame"]


def result_columns(units="si", extras=False, *, si=None):
    """The names of the appended columns: the six results with their units
    in `units` ("si", the default, "conventional" or "ip"), the extras when
    asked for, as vaporin-calc writes them, and "status". `si` is the
    deprecated alias of `units`."""
    if isinstance(units, bool):  # the positional si flag of earlier versions
        units, si = "si", units
    return _vaporin.result_columns(_unit_system(units, si), bool(extras))


def _column(df, index, quantity, column):
    """Column `column` of `df`, entered as quantity `quantity`: its float64
    values (NaN for a missing value) and its unit, which its name gives as
    vaporin-calc reads a header ("Temperature (°F)", "DB[K]", "rh_pct"), and
    for a column of text each row's problem ("" where its cell holds a
    number; None for a column of numbers)."""
    unit = _vaporin.column_unit(index, quantity, str(column), f"the column {column!r}")
    _refuse_kind(str(column), df[column].dtype.kind)
    if _pd.api.types.infer_dtype(df[column], skipna=True) in ("string", "mixed", "mixed-integer",
                                                             "mixed-integer-float", "bytes"):
        # Text cells are read as vaporin-calc's batch reads its cells: a cell
        # that holds no number is its row's problem, the others solve.
        cells = [None if c is _pd.NA else c for c in df[column].tolist()]
        numbers, problems = _vaporin.read_cells(cells, str(column))
        return numbers, unit, problems
    numbers = _pd.to_numeric(df[column], errors="raise")
    _refuse_kind(str(column), numbers.dtype.kind)
    return numbers.to_numpy(dtype="float64", na_value=float("nan")), unit, None


def _with_problems(solved, *columns):
    """`solved` with each row whose text cell held no number given that
    cell's problem as its status, the first input's before the second's, as
    the batch reports a row."""
    words = list(solved.words)
    kinds = list(solved.kinds)
    indices = solved.indices.copy()
    at = {w: k for k, w in enumerate(words)}
    for problems in reversed([p for p in columns if p is not None]):
        for row, problem in enumerate(problems):
            if not problem:
                continue
            if problem not in at:
                at[problem] = len(words)
                words.append(problem)
                kinds.append(kinds[indices[row]] or 1)
            indices[row] = at[problem]
    if len(words) == len(solved.words) and (indices == solved.indices).all():
        return solved
    return solved._replace(indices=indices, words=_np.array(words, dtype=object), kinds=kinds)


def solve_frame(df, *, units="si", si=None, threads=None, progress=None, pressure=None,
                altitude=None, P=None, extras=False, **columns):
    """`df` with the six results (and with `extras` the extra outputs) and
    the status of each row appended.

    Name the two input columns by quantity: ``solve_frame(df, DB="temp",
    RH="humidity")`` (DP, the dew point, may be one of them). A column's
    name gives its unit as a header of vaporin-calc's batch does:
    "Temperature (°F)", "DB[K]", "x (g/kg)", "rh_pct"; without one, the
    unit of `units` ("si", the default: °C, %, kg/kg', kJ/kg, m3/kg;
    "conventional": H in kcal/kg; "ip": °F, %, lb/lb, Btu/lb, ft3/lb), the
    system the results are given in too (`si` is its deprecated alias). A unit
    the quantity cannot have is refused (ValueError). A missing value (NaN)
    in an input is the row's error, "temp: empty cell", as vaporin-calc
    reports an empty cell of that column. Rows whose status is not "ok" or
    "not-physical" hold NaN in every result, and a FailedRowsWarning says
    how many rows failed. `pressure` and `altitude` are as
    for vaporin.state; `P` names a column of each row's own total pressure,
    in kPa, or in the unit its name gives as vaporin-calc reads a header
    ("P[hPa]"); an empty cell keeps the default pressure. The index and the
    other columns are kept. Raises ValueError for an unknown quantity, a
    column the frame does not have, or a frame that already has a column of
    a result's name.
    """
    system = _unit_system(units, si)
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
    names = _vaporin.result_columns(system, bool(extras))
    clash = [name for name in names if name in df.columns]
    if clash:
        raise ValueError(
            f"the frame already has the result column(s) {', '.join(map(repr, clash))}: "
            "rename them first"
        )
    (a, unit_a, problems_a), (b, unit_b, problems_b) = (_column(df, index, quantity, column)
                                                        for index, quantity, column in pair)
    solved = _solve_flat(
        pair, a, b, system, threads, progress, names=(str(pair[0][2]), str(pair[1][2])),
        pressure=at, extras=extras, units=(unit_a, unit_b),
    )
    solved = _with_problems(solved, problems_a, problems_b)
    _warn_failed(solved, stacklevel=2)
    out = df.copy()
    for k in range(len(names) - 1):
        out[names[k]] = solved.results[k]
    out["status"] = solved.statuses
    return out
