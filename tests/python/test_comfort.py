"""vaporin.comfort: PMV and PPD of solved states, and the adaptive models."""
import warnings

import numpy as np
import pandas as pd
import pytest

import vaporin
from vaporin import comfort

# ISO 7730:2005, Annex D: ta, tr, var, RH, met, clo -> PMV, PPD. The
# seventh row is printed 0.50 / 10 %; its equations give 0.36 / 7.7 %.
ISO_TABLE = [
    (22.0, 22.0, 0.10, 60, 1.2, 0.5, -0.75, 17), (27.0, 27.0, 0.10, 60, 1.2, 0.5, 0.77, 17),
    (27.0, 27.0, 0.30, 60, 1.2, 0.5, 0.44, 9), (23.5, 25.5, 0.10, 60, 1.2, 0.5, -0.01, 5),
    (23.5, 25.5, 0.30, 60, 1.2, 0.5, -0.55, 11), (19.0, 19.0, 0.10, 40, 1.2, 1.0, -0.60, 13),
    (23.5, 23.5, 0.10, 40, 1.2, 1.0, 0.36, 8), (23.5, 23.5, 0.30, 40, 1.2, 1.0, 0.12, 5),
    (23.0, 21.0, 0.10, 40, 1.2, 1.0, 0.05, 5), (23.0, 21.0, 0.30, 40, 1.2, 1.0, -0.16, 6),
    (22.0, 22.0, 0.10, 60, 1.6, 0.5, 0.05, 5), (27.0, 27.0, 0.10, 60, 1.6, 0.5, 1.17, 34),
    (27.0, 27.0, 0.30, 60, 1.6, 0.5, 0.95, 24),
]


def test_the_validation_table_as_arrays():
    t = np.array(ISO_TABLE)
    r = comfort.pmv_ppd(DB=t[:, 0], RH=t[:, 3], tr=t[:, 1], speed=t[:, 2], met=t[:, 4], clo=t[:, 5])
    assert np.max(np.abs(r["PMV"] - t[:, 6])) <= 0.01
    assert np.max(np.abs(r["PPD"] - t[:, 7])) <= 0.5
    assert r["status"].tolist() == ["ok"] * len(ISO_TABLE)


def test_the_humidity_is_the_solved_states_from_any_entry():
    s = vaporin.state(DB=25, RH=50)
    by_rh = comfort.pmv_ppd(DB=25, RH=50)
    by_x = comfort.pmv_ppd(DB=25, X=s.X)
    by_wb = comfort.pmv_ppd(DB=25, WB=s.WB)
    assert by_rh["PMV"] == pytest.approx(float(by_x["PMV"]), abs=1e-12)
    # A wet-bulb entry solves to the state of its grid trial: the same
    # vapour pressure within what that trial moves it.
    assert by_rh["PMV"] == pytest.approx(float(by_wb["PMV"]), abs=5e-4)
    # tr defaults to the dry bulb.
    assert comfort.pmv_ppd(DB=25, RH=50, tr=25)["PMV"] == by_rh["PMV"]


def test_statuses_name_what_stands_behind_a_row():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        r = comfort.pmv_ppd(DB=[25, 31, 25, 25], RH=[50, 40, 50, 120], met=[1.2, 1.2, 0, 1.2])
    assert r["status"][0] == "ok"
    assert r["status"][1] == "outside-standard: air temperature"
    assert r["status"][2] == "the metabolic rate must be above 0 met"
    assert np.isnan(r["PMV"][2]) and np.isnan(r["PPD"][2])
    # RH past saturation is no real air: its own status, and no index.
    assert r["status"][3] == "not-physical"
    assert np.isnan(r["PMV"][3])
    assert all(w.filename == __file__ for w in caught)


def test_adaptive_limits_and_hours_from_a_frame():
    # A month at a steady 20 degC outdoors, half-hourly: the running means are
    # 20 degC from the eighth day on.
    times = pd.date_range("2024-06-01", periods=30 * 48, freq="30min")
    frame = pd.DataFrame({"time": times, "DB": 20.0, "top": 25.0})
    frame.loc[frame.index[-48:], "top"] = 29.0  # the last day too warm for ASHRAE 80 %
    a = comfort.adaptive(frame, operative="top")
    assert a["comfort"].iloc[-1] == pytest.approx(0.31 * 20 + 17.8)
    assert a["upper"].iloc[-1] == pytest.approx(0.31 * 20 + 17.8 + 3.5)
    assert a["verdict"].iloc[0] == "no-history"
    assert a["verdict"].iloc[-1] == "too-warm"
    hours = a.attrs["hours"]
    assert hours["no-history"] == pytest.approx(7 * 24)
    assert hours["too-warm"] == pytest.approx(24)
    assert hours["inside"] == pytest.approx(22 * 24)
    en = comfort.adaptive(frame, model="en", limits="I", operative="top")
    assert en["comfort"].iloc[-1] == pytest.approx(0.33 * 20 + 18.8)
    assert en["lower"].iloc[-1] == pytest.approx(0.33 * 20 + 18.8 - 3)


@pytest.mark.parametrize("kwargs, message", [
    ({"model": "cibse"}, 'model must be "ashrae" or "en"'),
    ({"model": "ashrae", "limits": "II"}, "ashrae takes limits 80, 90"),
    ({"days": 40}, "the prevailing mean takes 7 to 30 days"),
])
def test_adaptive_refuses_unknown_options(kwargs, message):
    frame = pd.DataFrame({"time": pd.date_range("2024-01-01", periods=3, freq="h"), "DB": 10.0})
    with pytest.raises(ValueError, match=message):
        comfort.adaptive(frame, **kwargs)
