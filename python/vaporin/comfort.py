"""Thermal comfort of the states vaporin solves: PMV and PPD by Fanger's
heat balance (ISO 7730:2005), and the adaptive models of ASHRAE 55-2020 and
EN 16798-1:2019 over a time series.

The humidity enters PMV through the air's vapour pressure, taken from the
state vaporin solves from any two entries, so that the index sees the same
state as every other surface:

>>> from vaporin import comfort
>>> r = comfort.pmv_ppd(DB=22, RH=60, tr=22, speed=0.1, met=1.2, clo=0.5)
>>> round(float(r["PMV"]), 2), round(float(r["PPD"]), 1), str(r["status"])
(-0.75, 16.9, 'ok')
"""

import warnings as _warnings

import numpy as _np

from . import _vaporin

__all__ = ["ADAPTIVE_VERDICTS", "adaptive", "pmv_ppd"]

ADAPTIVE_VERDICTS = tuple(_vaporin.ADAPTIVE_VERDICTS)
# A pound-force per square inch, exactly: 0.45359237 kg x 9.80665 m/s2 over
# (0.0254 m)2.
_PA_PER_PSI = 0.45359237 * 9.80665 / 0.0254**2

_OUTSIDE_NAMES = tuple(_vaporin.PMV_OUTSIDE_NAMES)


def pmv_ppd(*, tr=None, speed=0.1, met=1.2, clo=0.5, work=0.0, **entries_and_options):
    """PMV and PPD for arrays of states, entered as for `vaporin.solve`
    (any two of DB, RH, X, H, WB, V, DP, with its options: units, pressure,
    altitude, threads). `tr` is the mean radiant temperature [°C, or °F
    with units="ip"] (default: the dry bulb), `speed` the air speed [m/s],
    `met` the metabolic rate [met], `clo` the clothing insulation [clo],
    `work` the external work [met]; each a scalar or an array that
    broadcasts with the entries.

    Returns a dict of float64 arrays "PMV" and "PPD" [%] and an array of str
    "status": "ok"; "outside-standard: ..." naming the inputs outside the
    ranges ISO 7730 was validated for (the indices are still computed);
    the state's own status where its row is not real air holding its
    entries (not-physical, no-solution, not-held, an error; PMV and PPD are
    NaN); or the reason the
    model is undefined for the row's inputs (NaN too).
    """
    from . import _unit_system, solve as _solve

    # Decided (and a deprecated si= warned about) once, at the caller's line.
    system = _unit_system(entries_and_options.pop("units", "si"),
                          entries_and_options.pop("si", None))
    # The solve's own warning about failed rows, said at the caller's line.
    with _warnings.catch_warnings(record=True) as caught:
        _warnings.simplefilter("always")
        solved = _solve(extras=True, units=system, **entries_and_options)
    for w in caught:
        _warnings.warn(w.message, w.category, stacklevel=2)
    status = solved["status"]
    # Only real air that holds its entries has a comfort index; every other
    # row carries NaN and its own status.
    good = status == "ok"
    db = _np.where(good, solved["DB"], _np.nan)
    pa = solved["PV"] * 1000.0  # kPa to Pa
    tr_c = None if tr is None else _np.asarray(tr, dtype=_np.float64)
    if system == "ip":  # the model's own units: degC and Pa
        db = (db - 32.0) / 1.8
        pa = solved["PV"] * _PA_PER_PSI
        tr_c = None if tr_c is None else (tr_c - 32.0) / 1.8
    tr_c = db if tr_c is None else tr_c
    arrays = _np.broadcast_arrays(db, tr_c, _np.asarray(speed, dtype=_np.float64), pa,
                                  _np.asarray(met, dtype=_np.float64), _np.asarray(clo, dtype=_np.float64),
                                  _np.asarray(work, dtype=_np.float64))
    arrays = [_np.ascontiguousarray(a, dtype=_np.float64).reshape(-1) for a in arrays]
    pmv, ppd, outside, errors = _vaporin.pmv_arrays(*arrays)
    out_shape = _np.broadcast_shapes(status.shape, *(_np.shape(v) for v in (tr, speed, met, clo, work)
                                                      if v is not None))
    words = []
    flat_status = _np.broadcast_to(status, out_shape).reshape(-1)
    flat_good = _np.broadcast_to(good, out_shape).reshape(-1)
    for k in range(len(pmv)):
        if not flat_good[k]:
            words.append(str(flat_status[k]))
        elif errors[k] is not None:
            words.append(errors[k])
        elif outside[k]:
            names = [n for bit, n in enumerate(_OUTSIDE_NAMES) if outside[k] & (1 << bit)]
            words.append("outside-standard: " + ", ".join(names))
        else:
            words.append("ok")
    return {
        "PMV": pmv.reshape(out_shape),
        "PPD": ppd.reshape(out_shape),
        "status": _np.array(words, dtype=str).reshape(out_shape),
    }


_MODELS = {"ashrae": (0, {"80": 0, "90": 1}), "en": (1, {"I": 2, "II": 3, "III": 4})}


def adaptive(frame, *, model="ashrae", limits=None, time="time", outdoor="DB", operative=None,
             days=7, hours_per_row=None):
    """The adaptive comfort verdict of every row of a pandas DataFrame in
    time order: `time` names a column of datetimes, `outdoor` the outdoor dry
    bulb [°C], `operative` the indoor operative temperature [°C] (default:
    the outdoor column itself, for a free-running building judged from its
    weather file). `model` is "ashrae" (ASHRAE 55, `limits` "80" or "90",
    default "80", `days` 7 to 30 for the prevailing mean) or "en" (EN
    16798-1, `limits` "I", "II" or "III", default "II"). Each row is worth
    `hours_per_row` hours (default: the median step of the time column).

    Returns a DataFrame with the columns outdoor_mean, comfort, lower, upper
    and verdict (one of ADAPTIVE_VERDICTS), indexed as `frame`; its
    ``attrs["hours"]`` holds the hours of each verdict.
    """
    import pandas as _pd

    if model not in _MODELS:
        raise ValueError(f'model must be "ashrae" or "en", not {model!r}')
    code, classes = _MODELS[model]
    limits = limits if limits is not None else ("80" if model == "ashrae" else "II")
    if str(limits) not in classes:
        raise ValueError(f"{model} takes limits {', '.join(classes)}, not {limits!r}")
    stamps = _pd.to_datetime(frame[time])
    day = ((stamps.dt.floor("D") - _pd.Timestamp("1970-01-01")) // _pd.Timedelta(days=1)).to_numpy(_np.int64)
    if hours_per_row is None:
        steps = stamps.diff().dropna()
        steps = steps[steps > _pd.Timedelta(0)]
        hours_per_row = steps.median() / _pd.Timedelta(hours=1) if len(steps) else 1.0
    out_t = _np.asarray(frame[outdoor], dtype=_np.float64)
    op_t = out_t if operative is None else _np.asarray(frame[operative], dtype=_np.float64)
    mean, neutral, lower, upper, verdict, tally = _vaporin.adaptive_arrays(
        day, out_t, op_t, code, classes[str(limits)], int(days), float(hours_per_row))
    result = _pd.DataFrame(
        {"outdoor_mean": mean, "comfort": neutral, "lower": lower, "upper": upper,
         "verdict": _np.array(ADAPTIVE_VERDICTS, dtype=object)[verdict]},
        index=frame.index)
    result.attrs["hours"] = dict(tally)
    return result
