"""DataFrames: pandas columns as vaporin-calc writes them, and Dask
partitions solved as pandas solves the whole."""

import io

import numpy as np
import pandas as pd
import pytest

import vaporin
from vaporin.pandas import result_columns, solve_frame


def frame_bits(df):
    return {c: df[c].to_numpy(np.float64).view(np.uint64).tolist()
            for c in result_columns()[:-1]} | {"status": df["status"].tolist()}


def test_columns_index_and_missing_cells_are_as_vaporin_calc_writes_them(calc_batch):
    df = pd.DataFrame(
        {"site": ["a", "b", "c", "d"], "db": [25.0, np.nan, 30.0, 12.0],
         "WB (°C)": [17.88, 15.0, 40.0, pd.NA]},
        index=[10, 11, 12, 13],
    ).astype({"WB (°C)": "Float64"})
    out = solve_frame(df, DB="db", WB="WB (°C)")
    assert list(out.columns) == ["site", "db", "WB (°C)"] + result_columns()
    assert out.index.tolist() == [10, 11, 12, 13]
    pd.testing.assert_frame_equal(out[df.columns], df)

    rows = calc_batch(df.to_csv(index=False, na_rep=""))
    expected = pd.DataFrame(rows).replace("", np.nan)
    assert out["status"].tolist() == expected["status"].tolist()
    assert out["status"].tolist()[1] == "db: empty cell"
    assert out["status"].tolist()[3] == "WB (°C): empty cell"
    for column in result_columns()[:-1]:
        assert (out[column].to_numpy().view(np.uint64).tolist()
                == expected[column].astype(float).to_numpy().view(np.uint64).tolist())


def test_si_columns():
    out = solve_frame(pd.DataFrame({"t": [25.0], "h": [50.27]}), si=True, DB="t", H="h")
    assert "H[kJ/kg]" in out.columns and round(out["RH[%]"].iloc[0]) == 50


@pytest.mark.parametrize("columns, message", [
    ({"DB": "t", "RH": "nope"}, "no column 'nope'"),
    ({"DB": "t", "Q": "rh"}, "unknown quantity"),
    ({"DB": "t"}, "exactly two"),
])
def test_frame_errors(columns, message):
    with pytest.raises(ValueError, match=message):
        solve_frame(pd.DataFrame({"t": [25.0], "rh": [50.0]}), **columns)


def test_a_result_column_the_frame_has_is_not_overwritten():
    df = pd.DataFrame({"DB[°C]": [25.0], "RH[%]": [50.0]})
    with pytest.raises(ValueError, match=r"'DB\[°C\]', 'RH\[%\]'"):
        solve_frame(df, DB="DB[°C]", RH="RH[%]")


def test_dask_partitions_give_the_bits_of_one_pandas_solve():
    dd = pytest.importorskip("dask.dataframe")
    import dask

    import vaporin.dask

    rng = np.random.default_rng(11)
    df = pd.DataFrame({"x": rng.uniform(0, 0.03, 3000), "h": rng.uniform(-5, 30, 3000)})
    whole = solve_frame(df, X="x", H="h")
    ddf = dd.from_pandas(df, npartitions=7)
    with dask.config.set(scheduler="threads"):
        parts = vaporin.dask.solve_frame(ddf, X="x", H="h", threads=1).compute()
    assert frame_bits(parts) == frame_bits(whole)
    with pytest.raises(ValueError, match="unknown quantity"):
        vaporin.dask.solve_frame(ddf, X="x", Z="h")
