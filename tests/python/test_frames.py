"""DataFrames: pandas columns as vaporin-calc writes them, and Dask
partitions solved as pandas solves the whole."""

import io

import numpy as np
import pandas as pd
import pytest

import vaporin
from vaporin.pandas import result_columns, solve_frame

# The calculator's own units (H in kcal/kg), those of vaporin-calc these
# tests compare with; the module itself starts in SI.
CONV = "conventional"

pytestmark = pytest.mark.filterwarnings("ignore::vaporin.FailedRowsWarning")


def frame_bits(df):
    return {c: df[c].to_numpy(np.float64).view(np.uint64).tolist()
            for c in result_columns(CONV)[:-1]} | {"status": df["status"].tolist()}


def test_columns_index_and_missing_cells_are_as_vaporin_calc_writes_them(calc_batch):
    df = pd.DataFrame(
        {"site": ["a", "b", "c", "d"], "db": [25.0, np.nan, 30.0, 12.0],
         "WB (°C)": [17.88, 15.0, 40.0, pd.NA]},
        index=[10, 11, 12, 13],
    ).astype({"WB (°C)": "Float64"})
    out = solve_frame(df, units=CONV, DB="db", WB="WB (°C)")
    assert list(out.columns) == ["site", "db", "WB (°C)"] + result_columns(CONV)
    assert out.index.tolist() == [10, 11, 12, 13]
    pd.testing.assert_frame_equal(out[df.columns], df)

    rows = calc_batch(df.to_csv(index=False, na_rep=""))
    expected = pd.DataFrame(rows).replace("", np.nan)
    assert out["status"].tolist() == expected["status"].tolist()
    assert out["status"].tolist()[1] == "db: empty cell"
    assert out["status"].tolist()[3] == "WB (°C): empty cell"
    for column in result_columns(CONV)[:-1]:
        assert (out[column].to_numpy().view(np.uint64).tolist()
                == expected[column].astype(float).to_numpy().view(np.uint64).tolist())


def test_si_columns():
    out = solve_frame(pd.DataFrame({"t": [25.0], "h": [50.27]}), units="si", DB="t", H="h")
    assert "H[kJ/kg]" in out.columns and round(out["RH[%]"].iloc[0]) == 50


# Headers in the units a logger writes, each pair of columns as vaporin-calc's
# batch reads the same header.
HEADER_UNITS = [
    ({"Temperature (°F)": [77.0, 32.0, 212.0, -76.0, 50.5], "RH (%)": [50.0, 80, 5, 60, 100]},
     "DB", "RH"),
    ({"DB[K]": [298.15, 273.15, 313.15, 250.0, 300.0],
      "x (g/kg)": [9.87, 3.0, 20.0, 0.5, 30.0]}, "DB", "X"),
    ({"Tdb_F": [86.0, 59.0, 100.0, 41.0, 70.0], "rh_pct": [40.0, 90, 10, 100, 55]}, "DB", "RH"),
    ({"T (°C)": [25.0, 0.0, 35.0, -10.0, 20.0], "H [Btu/lb]": [28.5, 10.0, 40.0, 2.0, 25.0]},
     "DB", "H"),
    ({"WB (°F)": [64.2, 40.0, 80.0, 20.0, 50.0], "V (ft3/lb)": [13.74, 12.6, 14.5, 11.9, 13.2]},
     "WB", "V"),
    ({"Dew point (F)": [55.0, 20.0, 70.0, -40.0, 60.0], "Temp (F)": [77.0, 50, 90, 0, 60]},
     "DP", "DB"),
]


@pytest.mark.parametrize("data, a, b", HEADER_UNITS, ids=[next(iter(d)) for d, _, _ in HEADER_UNITS])
@pytest.mark.parametrize("si", [False, True])
def test_header_units_are_read_as_the_batch_reads_them(calc_batch, data, a, b, si):
    df = pd.DataFrame(data)
    first, second = df.columns
    out = solve_frame(df, units="si" if si else CONV, **{a: first, b: second})
    rows = calc_batch(df.to_csv(index=False), *(["--si"] if si else []),
                      "--columns", f"{a}={first},{b}={second}")
    assert out["status"].tolist() == [r["status"] for r in rows]
    for name in result_columns("si" if si else CONV)[:-1]:
        expected = [float(r[name]) if r["status"] in vaporin.STATUSES_WITH_VALUES else np.nan
                    for r in rows]
        assert out[name].to_numpy().view(np.uint64).tolist() == \
            np.array(expected).view(np.uint64).tolist(), name


def test_a_fahrenheit_column_is_exactly_celsius():
    df = pd.DataFrame({"Temperature (°F)": [77.0, 32.0], "RH (%)": [50.0, 50.0]})
    out = solve_frame(df, units=CONV, DB="Temperature (°F)", RH="RH (%)")
    assert out["DB[°C]"].tolist() == [25.0, 0.0]
    plain = vaporin.solve(units=CONV, DB=[25.0, 0.0], RH=50)
    assert out["X[kg/kg']"].tolist() == plain["X"].tolist()


@pytest.mark.parametrize("data, columns, error, message", [
    ({"t": [25.0], "rh": [50.0]}, {"DB": "t", "RH": "nope"}, ValueError, "no column 'nope'"),
    ({"t": [25.0], "rh": [50.0]}, {"DB": "t", "Q": "rh"}, ValueError, "unknown quantity"),
    ({"t": [25.0], "rh": [50.0]}, {"DB": "t"}, ValueError, "exactly two"),
    # A unit the quantity cannot have, in the batch's words.
    ({"DB (sensor 1)": [25.0], "rh": [50.0]}, {"DB": "DB (sensor 1)", "RH": "rh"}, ValueError,
     r"^the column 'DB \(sensor 1\)': unknown unit \"sensor 1\"; DB is read in °C, ℃, C, K, °F, F$"),
    ({"t": [25.0], "RH (g/kg)": [5.0]}, {"DB": "t", "RH": "RH (g/kg)"}, ValueError,
     r"unknown unit \"g/kg\"; RH is read in %$"),
    # Columns that hold no real numbers.
    ({"t": [True], "rh": [50.0]}, {"DB": "t", "RH": "rh"}, TypeError, "^t: bool values"),
    ({"t": [25.0], "rh": [50 + 1j]}, {"DB": "t", "RH": "rh"}, TypeError, "^rh: complex values"),
    ({"t": pd.to_datetime(["2024-07-01"]), "rh": [50.0]}, {"DB": "t", "RH": "rh"}, TypeError,
     "^t: datetime64 values"),
    ({"t": pd.array([True], dtype="boolean"), "rh": [50.0]}, {"DB": "t", "RH": "rh"}, TypeError,
     "^t: bool values"),
    ({"t": pd.Series([True], dtype=object), "rh": [50.0]}, {"DB": "t", "RH": "rh"}, TypeError,
     "^t: bool values"),
])
def test_frame_errors(data, columns, error, message):
    with pytest.raises(error, match=message):
        solve_frame(pd.DataFrame(data), units=CONV, **columns)


def test_failed_rows_hold_nan_and_are_counted_in_one_warning():
    df = pd.DataFrame({"DB": [25.0, 2.96, np.nan, 25.0], "WB": [17.88, -0.04, 10.0, 30.0]})
    with pytest.warns(vaporin.FailedRowsWarning) as caught:
        out = solve_frame(df, units=CONV, DB="DB", WB="WB")
    assert out["status"].tolist() == ["ok", "not-held", "DB: empty cell", "not-physical"]
    values = out[result_columns(CONV)[:-1]].to_numpy()
    assert np.isnan(values[1:3]).all() and not np.isnan(values[[0, 3]]).any()
    assert [str(w.message) for w in caught] == [
        "2 of 4 rows failed (1 not-held, 1 error): NaN in every quantity; the status says why"]
    assert caught[0].filename == __file__


def test_a_result_column_the_frame_has_is_not_overwritten():
    df = pd.DataFrame({"DB[°C]": [25.0], "RH[%]": [50.0]})
    with pytest.raises(ValueError, match=r"'DB\[°C\]', 'RH\[%\]'"):
        solve_frame(df, units=CONV, DB="DB[°C]", RH="RH[%]")


def test_dask_partitions_give_the_bits_of_one_pandas_solve():
    dd = pytest.importorskip("dask.dataframe")
    import dask

    import vaporin.dask

    rng = np.random.default_rng(11)
    df = pd.DataFrame({"x": rng.uniform(0, 0.03, 3000), "h": rng.uniform(-5, 30, 3000)})
    whole = solve_frame(df, units=CONV, X="x", H="h")
    ddf = dd.from_pandas(df, npartitions=7)
    with dask.config.set(scheduler="threads"):
        parts = vaporin.dask.solve_frame(ddf, units=CONV, X="x", H="h", threads=1).compute()
    assert frame_bits(parts) == frame_bits(whole)
    with pytest.raises(ValueError, match="unknown quantity"):
        vaporin.dask.solve_frame(ddf, units=CONV, X="x", Z="h")


def test_text_cells_are_read_as_the_batch_reads_them(calc_batch):
    # A cell that holds no number is its row's status; the other rows solve.
    df = pd.DataFrame({"DB": [25, "x", " 30 ", None, "", "1e999"],
                       "RH": ["50", 50.0, 50, 50, 50, 50]})
    with pytest.warns(vaporin.FailedRowsWarning, match="^4 of 6 rows failed"):
        out = solve_frame(df, units=CONV, DB="DB", RH="RH")
    rows = calc_batch(df.to_csv(index=False, na_rep=""))
    assert out["status"].tolist() == [r["status"] for r in rows]
    assert out["status"].tolist() == ["ok", "DB: not a number", "ok", "DB: empty cell",
                                      "DB: empty cell", "DB: too large"]
    numbers = solve_frame(pd.DataFrame({"DB": [25.0, 30.0], "RH": [50.0, 50.0]}),
                          units=CONV, DB="DB", RH="RH")
    assert frame_bits(out.iloc[[0, 2]].reset_index(drop=True)) == frame_bits(numbers)
    # The second input's problem, where the first holds a number.
    both = solve_frame(pd.DataFrame({"DB": ["25", "y"], "RH": ["zz", "q"]}),
                       units=CONV, DB="DB", RH="RH")
    assert both["status"].tolist() == ["RH: not a number", "DB: not a number"]
