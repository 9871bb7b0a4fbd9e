"""An air handler's modes of operation over the hours of a weather or logger
frame, as ``vaporin-calc modes`` runs them: for every row the first mode (in
the modes file's order) whose supply lies inside the envelope, its supply
state and loads, and the summary of hours, energy and water by mode, month
and hour of day, for the file's own case and each of its variants.

>>> import pandas as pd, vaporin
>>> modes_file = {"envelope": {"name": "recommended", "DB_min": 18, "DB_max": 27,
...                      "DP_min": -9, "DP_max": 15, "RH_max": 60},
...         "supply_DB": 24, "return": {"DB": 35, "RH": 25},
...         "flow": {"mass": 10000}, "min_outdoor_share": 0.1,
...         "modes": [{"type": "economizer"},
...                   {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1}]}
>>> hours = pd.DataFrame({"DB": [10.0, 30.0], "RH": [50.0, 80.0]})
>>> r = vaporin.modes(hours, modes_file)
>>> r["mode"].tolist(), [round(v, 2) for v in r["supply_DB"]]
(['economizer', 'mechanical'], [24.0, 24.0])
>>> r.attrs["summary"]["cases"][0]["modes"]["mechanical"]["hours"]
1.0
"""

import json as _json
import os as _os

import numpy as _np

from . import _vaporin

__all__ = ["MODE_NAMES", "modes"]

#: The modes by name, and "none" for an hour no mode serves.
MODE_NAMES = tuple(_vaporin.MODE_NAMES)

_SUPPLY = ("supply_DB", "supply_RH", "supply_X", "supply_H", "supply_WB", "supply_V")
_LOADS = ("coil_kW", "heating_kW", "humidifier_kg_h", "evaporative_kg_h")
# The loads in inch-pound units: Btu/h and lb/h, as vaporin-calc's JSON rows.
_LOADS_IP = ("coil_Btu_h", "heating_Btu_h", "humidifier_lb_h", "evaporative_lb_h")


def _modes_file_text(modes_file):
    if isinstance(modes_file, dict):
        return _json.dumps(modes_file)
    if isinstance(modes_file, (str, _os.PathLike)) and not str(modes_file).lstrip().startswith("{"):
        with open(modes_file, "rb") as f:
            return f.read().decode("utf-8")
    return str(modes_file)


def modes(frame, modes_file, *, units="si", si=None, time="time", threads=None, pressure=None,
          altitude=None, hours_per_row=None, **columns):
    """The modes of every row of the pandas DataFrame `frame`.

    `modes_file` is the modes file (a dict, its JSON text, or the path of the
    file; the schema of ``vaporin-calc modes``). Name the two outdoor-air
    columns by quantity as for ``vaporin.pandas.solve_frame`` (default
    ``DB="DB", RH="RH"``). Their plain numbers (a column whose name gives
    no unit), the modes file's numbers (unless the file names its own
    ``"units"``) and the results are in `units`, as ``vaporin-calc modes
    --units`` takes them: "si" (the default: °C, %, kg/kg', kJ/kg, m3/kg,
    kW, kg/h), "conventional" (H in kcal/kg) or "ip" (°F, lb/lb, Btu/lb,
    ft3/lb, Btu/h, lb/h; the file's flow in lb/h or cfm); `si` is its
    deprecated alias. `pressure` or `altitude` as for vaporin.state.
    The column `time` (when the frame has it; or a DatetimeIndex) gives
    each row's month and hour of day, and its median step the hours each
    row stands for (`hours_per_row`, default 1 h without times).

    Returns a DataFrame indexed as `frame` with the columns mode (one of
    MODE_NAMES), outdoor_share, supply_DB … supply_V, coil_kW, heating_kW,
    humidifier_kg_h, evaporative_kg_h (coil_Btu_h, heating_Btu_h,
    humidifier_lb_h, evaporative_lb_h in "ip"), a column ``mode:<name>``
    for each variant, and status ("ok", what each mode gave where none
    served, or why the row's outdoor air was not read). Its
    ``attrs["summary"]`` holds the summary as ``--summary FILE.json``
    writes it (energy in kWh, or kBtu in "ip"; water in m3, or US gallons).
    Raises ValueError for a modes file that cannot be used.
    """
    import pandas as _pd

    from . import _pair, _pressure, _solve_flat, _threads, _unit_system, _warn_failed
    from .pandas import _column, _with_problems

    system = _unit_system(units, si)

    if not columns:
        columns = {"DB": "DB", "RH": "RH"}
    pair = _pair(columns)
    for _, _, column in pair:
        if column not in frame.columns:
            raise ValueError(f"the frame has no column {column!r}")
    at = _pressure(pressure, altitude)
    if at.rows is not None:
        raise ValueError("pressure must be one value")
    (a, unit_a, problems_a), (b, unit_b, problems_b) = (_column(frame, index, quantity, column)
                                                        for index, quantity, column in pair)
    # The outdoor air is solved to the engine's own units, which the modes
    # take: a plain number is entered in the call's unit, made explicit.
    unit_a, unit_b = (_vaporin.engine_entry_unit(index, system)
                      if unit == _vaporin.RUN_DEFAULT_UNIT else unit
                      for (index, _, _), unit in zip(pair, (unit_a, unit_b)))
    solved = _solve_flat(pair, a, b, "conventional", threads, None,
                         names=(str(pair[0][2]), str(pair[1][2])), pressure=at,
                         units=(unit_a, unit_b))
    solved = _with_problems(solved, problems_a, problems_b)
    _warn_failed(solved, stacklevel=2)
    statuses = solved.statuses
    ok = (statuses == "ok").astype(_np.uint8)

    n = len(frame)
    stamps = None
    if time in frame.columns:
        stamps = _pd.to_datetime(frame[time])
    elif isinstance(frame.index, _pd.DatetimeIndex):
        stamps = _pd.Series(frame.index)
    if stamps is not None:
        month = stamps.dt.month.fillna(0).to_numpy(_np.int32)
        hour = stamps.dt.hour.fillna(-1).to_numpy(_np.int32)
        if hours_per_row is None:
            steps = stamps.diff().dropna()
            steps = steps[steps > _pd.Timedelta(0)]
            hours_per_row = steps.median() / _pd.Timedelta(hours=1) if len(steps) else 1.0
    else:
        month = _np.zeros(n, _np.int32)
        hour = _np.full(n, -1, _np.int32)
    if hours_per_row is None:
        hours_per_row = 1.0

    r = _vaporin.modes_arrays(_modes_file_text(modes_file), _np.ascontiguousarray(solved.results[:6]), ok,
                              at.mmhg, month, hour, float(hours_per_row), _threads(threads), "frame",
                              system)
    names = _np.array(MODE_NAMES + ("",), dtype=object)  # -1: the row was not read
    codes = r["modes"]
    out = _pd.DataFrame({"mode": names[codes[0]], "outdoor_share": r["share"]}, index=frame.index)
    for k, name in enumerate(_SUPPLY):
        out[name] = r["supply"][k]
    for k, name in enumerate(_LOADS_IP if system == "ip" else _LOADS):
        out[name] = r["loads"][k]
    for case, variant in zip(r["cases"][1:], codes[1:]):
        out["mode:" + case] = names[variant]
    why = r["why"]
    out["status"] = [statuses[i] if not ok[i] else (why[i] or "ok") for i in range(n)]
    out.attrs["summary"] = _json.loads(r["summary"])
    return out
