"""vaporin.modes: the frame of an air handler's modes agrees with
vaporin-calc modes row by row and in its summary."""

import csv
import io
import json
import math
import os
import subprocess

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


def made_up_days(days=40):
    """Hourly rows over `days` days from mid-winter on: cold, mild and hot
    hours, dry and humid."""
    time = pd.date_range("2023-01-01", periods=24 * days, freq="h")
    h = np.arange(len(time))
    db = np.round(10 + 22 * np.sin(2 * np.pi * h / (24 * days)) + 6 * np.sin(2 * np.pi * (h % 24 - 9) / 24), 1)
    rh = np.round(55 + 35 * np.sin(2 * np.pi * h / 97.0), 0)
    return pd.DataFrame({"time": time.strftime("%Y-%m-%d %H:%M"), "DB": db, "RH": rh})


def run_calc(tmp_path, frame, *options):
    calc = os.environ.get("VAPORIN_CALC")
    if not calc:
        pytest.skip("vaporin-calc is not built")
    modes_file = tmp_path / "modes.json"
    modes_file.write_text(json.dumps(MODES_FILE), encoding="utf-8")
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


def test_the_frame_agrees_with_the_command_line(tmp_path):
    frame = made_up_days()
    rows, summary = run_calc(tmp_path, frame)
    result = vaporin.modes(frame, MODES_FILE)
    assert len(rows) == len(result)
    assert set(result["mode"]) >= {"economizer", "mechanical"}
    columns = {"mode": "mode", "outdoor_share": "outdoor_share", "supply_DB": "supply_DB[°C]",
               "supply_RH": "supply_RH[%]", "supply_X": "supply_X[kg/kg']",
               "supply_H": "supply_H[kcal/kg]", "supply_WB": "supply_WB[°C]",
               "supply_V": "supply_V[m3/kg]", "coil_kW": "coil[kW]", "heating_kW": "heating[kW]",
               "humidifier_kg_h": "humidifier[kg/h]", "evaporative_kg_h": "evaporative[kg/h]",
               "mode:A2": "mode:A2", "mode:return 40": "mode:return 40", "status": "status"}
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
