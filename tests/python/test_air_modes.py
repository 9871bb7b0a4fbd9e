"""vaporin.modes: the frame of an air handler's modes agrees with
vaporin-calc modes row by row and in its summary."""

import csv
import io
import json
import math
import os
import subprocess
from decimal import Decimal

import numpy as np
import pandas as pd
import pytest

import vaporin

MODES_FILE = {
    "envelope": {"name": "recommended", "DB_min": 18, "DB_max": 27, "DP_min": -9, "DP_max": 15,
                 "RH_max": 60},
    "variants": [{"name": "A2", "envelope": {"DB_min": 10, "DB_max": 35, "DP_min": -12,
                                             "DP_max": 21, "RH_min": 8, "RH_max": 80}},
                 {"name": "return 40", "return": {"DB": 40, "RH": 20}}],
    "supply_DB": 24,
    "return": {"DB": 35, "RH": 25},
    "flow": {"volume": 9000},
    "min_outdoor_share": 0.1,
    "modes": [{"type": "economizer", "humidifier_trim": True},
              {"type": "direct-evaporative", "efficiency": 0.85},
              {"type": "indirect-evaporative", "effectiveness": 0.6},
              {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1},
              {"type": "heating"}],
}


# The same air handler in inch-pound units: every limit and set point the
# conventional one's exactly, the flow 9,000 m3/h to a double's digits.
MODES_FILE_IP = {
    **MODES_FILE,
    "envelope": {"name": "recommended", "DB_min": 64.4, "DB_max": 80.6, "DP_min": 15.8,
                 "DP_max": 59, "RH_max": 60},
    "variants": [{"name": "A2", "envelope": {"DB_min": 50, "DB_max": 95, "DP_min": 10.4,
                                             "DP_max": 69.8, "RH_min": 8, "RH_max": 80}},
                 {"name": "return 40", "return": {"DB": 104, "RH": 20}}],
    "supply_DB": 75.2,
    "return": {"DB": 95, "RH": 25},
    "flow": {"volume": 5297.200008223287},
    "modes": [dict(m, ADP=50) if m["type"] == "mechanical" else m for m in MODES_FILE["modes"]],
}


def in_fahrenheit(frame):
    """`frame` with its DB in °F, each the exact decimal of its °C."""
    out = frame.copy()
    out["DB"] = [float(Decimal(repr(c)) * Decimal("1.8") + 32) for c in frame["DB"]]
    return out


def made_up_days(days=40):
    """Hourly rows over `days` days from mid-winter on: cold, mild and hot
    hours, dry and humid."""
    time = pd.date_range("2023-01-01", periods=24 * days, freq="h")
    h = np.arange(len(time))
    db = np.round(10 + 22 * np.sin(2 * np.pi * h / (24 * days)) + 6 * np.sin(2 * np.pi * (h % 24 - 9) / 24), 1)
    rh = np.round(55 + 35 * np.sin(2 * np.pi * h / 97.0), 0)
    return pd.DataFrame({"time": time.strftime("%Y-%m-%d %H:%M"), "DB": db, "RH": rh})


def run_calc(tmp_path, frame, *options, air_handler=MODES_FILE):
    calc = os.environ.get("VAPORIN_CALC")
    if not calc:
        pytest.skip("vaporin-calc is not built")
    modes_file = tmp_path / "modes.json"
    modes_file.write_text(json.dumps(air_handler), encoding="utf-8")
    source = tmp_path / "weather.csv"
    frame.to_csv(source, index=False)
    summary = tmp_path / "summary.json"
    done = subprocess.run(
        [calc, "modes", str(modes_file), "--batch", str(source), "--digits", "full",
         "--summary", str(summary), *options],
        capture_output=True, check=False, env={**os.environ, "LC_ALL": "C.UTF-8"})
    assert done.returncode == 0, done.stderr.decode()
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode("utf-8"))))
    return rows, json.loads(summary.read_text(encoding="utf-8"))


@pytest.mark.parametrize("units", ["conventional", "si", "ip"])
def test_the_frame_agrees_with_the_command_line(tmp_path, units):
    frame = made_up_days()
    air_handler = MODES_FILE
    if units == "ip":
        frame, air_handler = in_fahrenheit(frame), MODES_FILE_IP
    rows, summary = run_calc(tmp_path, frame, "--units", units, air_handler=air_handler)
    result = vaporin.modes(frame, air_handler, units=units)
    assert len(rows) == len(result)
    assert set(result["mode"]) >= {"economizer", "mechanical"}
    columns = {"mode": "mode", "outdoor_share": "outdoor_share",
               "mode:A2": "mode:A2", "mode:return 40": "mode:return 40", "status": "status"}
    for q in vaporin.QUANTITIES:
        columns["supply_" + q] = "supply_" + vaporin.column_name(q, units)
    loads = (("coil_Btu_h", "coil[Btu/h]"), ("heating_Btu_h", "heating[Btu/h]"),
             ("humidifier_lb_h", "humidifier[lb/h]"), ("evaporative_lb_h", "evaporative[lb/h]"))
    if units != "ip":
        loads = (("coil_kW", "coil[kW]"), ("heating_kW", "heating[kW]"),
                 ("humidifier_kg_h", "humidifier[kg/h]"), ("evaporative_kg_h", "evaporative[kg/h]"))
    columns.update(loads)
    for k, row in enumerate(rows):
        for ours, theirs in columns.items():
            value = result[ours].iloc[k]
            if isinstance(value, str):
                assert value == row[theirs], (k, ours)
            elif row[theirs] == "":
                assert math.isnan(value), (k, ours)
            else:
                # --digits full writes the shortest text of the same double.
                assert value == float(row[theirs]), (k, ours, value, row[theirs])
    # The summary, the same numbers in the same rounding.
    assert result.attrs["summary"]["cases"] == summary["cases"]
    assert [c["name"] for c in summary["cases"]] == ["recommended", "A2", "return 40"]
    for case in summary["cases"]:
        served = sum(m["hours"] for m in case["modes"].values())
        assert served + case["unserved_hours"] == len(frame)


def test_the_same_hours_in_every_unit_system_and_si_by_default():
    frame = made_up_days(20)
    conventional = vaporin.modes(frame, MODES_FILE, units="conventional")
    ip = vaporin.modes(in_fahrenheit(frame), MODES_FILE_IP, units="ip")
    by_default = vaporin.modes(frame, MODES_FILE)
    assert ip["mode"].tolist() == conventional["mode"].tolist()
    for a, b in zip(conventional.attrs["summary"]["cases"], ip.attrs["summary"]["cases"]):
        assert [m["hours"] for m in a["modes"].values()] == [m["hours"] for m in b["modes"].values()]
        assert a["hours_by_month"] == b["hours_by_month"]
        # kWh as kBtu, m3 as US gallons.
        for name, mode in a["modes"].items():
            assert b["modes"][name]["coil_kBtu"] == pytest.approx(mode["coil_kWh"] * 3.4121416, abs=0.5)
            assert b["modes"][name]["humidifier_gal"] == pytest.approx(
                mode["humidifier_m3"] * 264.172052, abs=0.2)
    # SI is the default: H in kJ/kg, the rest as conventional.
    assert by_default["supply_DB"].equals(conventional["supply_DB"])
    served = conventional["mode"] != "none"
    assert (by_default["supply_H"][served] > 4 * conventional["supply_H"][served]).all()
    with pytest.warns(DeprecationWarning):
        alias = vaporin.modes(frame, MODES_FILE, si=False)
    assert alias["supply_H"].equals(conventional["supply_H"])
    # A file that names its own system is read in it.
    named = vaporin.modes(frame.rename(columns={"DB": "DB[°C]"}),
                          dict(MODES_FILE, units="conventional"), units="ip", DB="DB[°C]", RH="RH")
    assert named["mode"].tolist() == conventional["mode"].tolist()
    with pytest.raises(ValueError, match="units must be one of"):
        vaporin.modes(frame, MODES_FILE, units="metric")


def test_rows_that_are_no_air_and_a_spec_that_cannot_be_used():
    frame = pd.DataFrame({"DB": [10.0, 30.0, 20.0], "RH": [50.0, 80.0, 130.0]})
    # 130 % is no real air: the row has no mode.
    result = vaporin.modes(frame, json.dumps(MODES_FILE))
    assert result["mode"].tolist()[:2] == ["economizer", "mechanical"]
    assert result["mode"].iloc[2] == ""
    assert result["status"].iloc[2] == "not-physical" and math.isnan(result["supply_DB"].iloc[2])
    # Without times every row is one hour and counted in no month.
    case = result.attrs["summary"]["cases"][0]
    assert case["modes"]["economizer"]["hours"] == 1
    assert sum(case["hours_by_month"][0].values()) == 0

    bad = dict(MODES_FILE, min_outdoor_share=2)
    with pytest.raises(ValueError, match=r"\"min_outdoor_share\" 2.000 lies outside 0 … 1"):
        vaporin.modes(frame.iloc[:2], bad)
