"""vaporin.tables and vaporin.dask.solve_files: whole files read by the
project's own reader, as vaporin-calc --batch reads them."""
import math

import numpy as np
import pytest

import vaporin.tables

EPW_HEADER = (
    "LOCATION,Sapporo,Hokkaido,JPN,made-up,474120,43.06,141.33,9.0,17.0\n"
    "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
    "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,made for a test\nCOMMENTS 2,\n"
    "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n")
# A station pressure per row, a missing RH (DB with DP then), a missing DB.
EPW_ROWS = (
    "2001,1,1,1,0,?9,-3.2,-8.1,69,101000,0\n"
    "2001,1,1,2,0,?9,-3.5,-8.4,999,100900,0\n"
    "2001,1,1,3,0,?9,99.9,-8.4,70,100900,0\n"
    "2001,1,1,24,0,?9,-4.0,-9.0,68,999999,0\n")


def test_a_weather_file_reads_as_the_batch_reads_it(calc_batch, tmp_path):
    path = tmp_path / "sapporo.epw"
    path.write_text(EPW_HEADER + EPW_ROWS, encoding="utf-8")
    t = vaporin.tables.read_table(path, units="conventional")
    assert t.attrs["station"] == "Sapporo, Hokkaido, JPN"
    assert t["time"].dt.strftime("%Y-%m-%d %H:%M").tolist() == [
        "2001-01-01 01:00", "2001-01-01 02:00", "2001-01-01 03:00", "2001-01-02 00:00"]
    batch = calc_batch(EPW_HEADER + EPW_ROWS)
    assert len(batch) == len(t)
    for row, (_, mine) in zip(batch, t.iterrows()):
        assert row["status"] == mine["status"]
        for quantity in vaporin.QUANTITIES:
            cell = next(v for k, v in row.items() if k.startswith(quantity + "["))
            if cell == "":
                assert math.isnan(mine[quantity])
            else:
                assert float(cell) == mine[quantity], (quantity, cell)
    assert t["status"][2] == "Dry Bulb Temperature: missing"


def test_a_table_without_inputs_is_refused_by_name():
    with pytest.raises(ValueError, match="found none"):
        vaporin.tables.read_table(b"a,b\n1,2\n", name="plain.csv")
    with pytest.raises(ValueError, match="format"):
        vaporin.tables.read_table(b"DB,RH\n25,50\n", format="xlsx")


def test_many_files_in_one_graph(tmp_path):
    dask = pytest.importorskip("dask")
    from vaporin.dask import solve_files

    paths = []
    for k, db in enumerate((20, 25, 30)):
        p = tmp_path / f"log{k}.csv"
        p.write_text(f"time,DB,RH\n2024-07-01 13:00,{db},50\n2024-07-01 14:00,{db + 1},50\n",
                     encoding="utf-8")
        paths.append(p)
    with dask.config.set(scheduler="synchronous"):
        frame = solve_files(paths).compute()
    assert frame["file"].tolist() == [str(p) for p in paths for _ in range(2)]
    one = vaporin.tables.read_table(paths[1])
    assert np.array_equal(frame[frame["file"] == str(paths[1])]["WB"].to_numpy(), one["WB"].to_numpy())


# What the batch says of a whole table reaches the Python caller too: dates
# that may be day or month first are named and read once an order is given,
# and rows without a station pressure are counted with the pressure taken.
def test_the_tables_notices_and_the_date_order():
    ambiguous = b"time,DB,RH\n03/04/2023 10:00,25,50\n04/05/2023 11:00,26,50\n"
    with pytest.warns(UserWarning, match=r'log.csv: column "time": dates such as "03/04/2023 10:00" may be'):
        t = vaporin.tables.read_table(ambiguous, name="log.csv")
    assert t["time"].isna().all()
    for order, first in (("dmy", "2023-04-03 10:00"), ("mdy", "2023-03-04 10:00")):
        t = vaporin.tables.read_table(ambiguous, name="log.csv", date_order=order)
        assert t["time"].dt.strftime("%Y-%m-%d %H:%M").tolist()[0] == first
    with pytest.raises(ValueError, match="date_order"):
        vaporin.tables.read_table(ambiguous, date_order="dym")
    with pytest.warns(UserWarning, match=r"^sapporo.epw: rows without a station pressure \(1\) are solved at "
                                         r"101\.121 kPa, the pressure of the station's elevation, 17 m$"):
        vaporin.tables.read_table((EPW_HEADER + EPW_ROWS).encode(), name="sapporo.epw")


# One large file cut into parts at record starts, each part a task: the rows
# of the whole file's reading, bit for bit, in order, with the file's lines,
# whatever falls at a cut (quoted line breaks, CRLF, blank lines, bad cells),
# and the opening's decisions (the decimal comma, the dates' order) kept in
# every part.
@pytest.mark.parametrize("text", [
    "time,DB,RH,note\r\n" + "".join(
        f"2024-07-{1 + k % 28:02d} {k % 24:02d}:00,{-20 + k * 0.37 % 65:.2f},{k * 7 % 101},"
        + ('"a,\r\nb"' if k % 7 == 0 else "x") + "\r\n" + ("\r\n" if k % 13 == 0 else "")
        for k in range(400)) + "2024-08-01 00:00,oops,50,\"open\n",
    "DB;RH\n" + "".join(f"{k * 0.13 % 40:.2f};{k % 100},5\n".replace(".", ",") for k in range(400)),
    "date,time,DB,RH\n" + "".join(f"{1 + k % 12:02d}/{1 + k % 28:02d}/2024,{k % 24:02d}:00,25.5,{k % 90}\n"
                                  for k in range(400)),
])
def test_a_file_cut_into_parts_reads_as_the_whole(tmp_path, text, calc_batch):
    dask = pytest.importorskip("dask")
    from vaporin.dask import solve_files

    path = tmp_path / "big.csv"
    path.write_bytes(text.encode("utf-8"))
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", UserWarning)  # the decimal comma, said once
        whole = vaporin.tables.read_table(path, units="conventional")
        graph = solve_files([path], units="conventional", blocksize=256)
    assert graph.npartitions > 10
    with dask.config.set(scheduler="threads"):
        parts = graph.compute().reset_index(drop=True)
    assert parts["file"].eq(str(path)).all()
    assert parts["line"].tolist() == whole["line"].tolist()
    assert parts["status"].tolist() == whole["status"].tolist()
    assert parts["time"].equals(whole["time"])
    for quantity in vaporin.QUANTITIES:
        assert np.array_equal(parts[quantity].to_numpy().view(np.uint64),
                              whole[quantity].to_numpy().view(np.uint64)), quantity
    # And the whole is vaporin-calc's batch, cell for cell (its output keeps
    # a ";" file's delimiter and decimal comma, which the fixture does not read).
    if ";" in text.splitlines()[0]:
        return
    batch = calc_batch(text)
    assert [row["status"] for row in batch] == parts["status"].tolist()
    for quantity in vaporin.QUANTITIES:
        column = next(k for k in batch[0] if k.startswith(quantity + "["))
        cells = np.array([float(row[column]) if row[column] else np.nan for row in batch])
        assert np.array_equal(cells, parts[quantity].to_numpy(), equal_nan=True), quantity


def test_a_file_whose_header_names_no_inputs_is_refused_before_the_graph(tmp_path):
    pytest.importorskip("dask")
    from vaporin.dask import solve_files

    path = tmp_path / "plain.csv"
    path.write_text("a,b\n" + "1,2\n" * 100, encoding="utf-8")
    with pytest.raises(ValueError, match="found none"):
        solve_files([path], blocksize=64)
    with pytest.raises(ValueError, match="blocksize"):
        solve_files([path], blocksize=0)
