"""The module against vaporin-calc, bit for bit, and its errors, threads,
progress and Ctrl+C."""

import os
import subprocess
import sys
import textwrap
import threading
import time
import warnings

import numpy as np
import pytest

import vaporin

# The calculator's own units (H in kcal/kg), those of vaporin-calc these
# tests compare with; the module itself starts in SI.
CONV = "conventional"

# Rows without a state are counted in a warning; the tests that look at it
# catch it themselves.
pytestmark = pytest.mark.filterwarnings("ignore::vaporin.FailedRowsWarning")

QUANTITIES = vaporin.QUANTITIES

# The states the window has always shown for these entries (the engine's
# regression table), as (first name, value, second name, value).
WINDOW_TABLE = [
    ("DB", 25, "RH", 50), ("RH", 50, "WB", 17.88), ("RH", 50, "X", 0.00987),
    ("DB", 25, "H", 12.01), ("X", 0.00987, "H", 12.01), ("WB", 17.88, "V", 0.858),
    ("X", 0.003, "WB", 5), ("X", 0.05575, "WB", 43.25), ("RH", 50, "H", 12.0045),
    ("RH", 50, "H", 12.008), ("DB", 25, "H", 5), ("RH", 100, "X", 0.000001),
    ("RH", 0, "X", 0.01), ("RH", 50, "H", 1000000),
]

# Where random entries are drawn from: a little past real air on every side,
# so that no-solution and not-physical rows are among them.
RANGES = {"DB": (-70, 110), "RH": (-5, 120), "X": (-0.002, 0.08), "H": (-20, 80),
          "WB": (-70, 60), "V": (0.6, 1.2)}


def bits(values):
    """The doubles as integers: equal only when every bit is."""
    return np.asarray(values, dtype=np.float64).view(np.uint64)


def random_entries(rng, count):
    """(name, values, name, values) for every pair of the six."""
    for i, a in enumerate(QUANTITIES):
        for b in QUANTITIES[i + 1:]:
            yield a, rng.uniform(*RANGES[a], count), b, rng.uniform(*RANGES[b], count)


def assert_same_as_calc(calc_batch, a, va, b, vb, si=False, options=(), **solve_options):
    """vaporin-calc --batch of the entries with `options` against solve() with
    `solve_options`: statuses, and every result and extra bit for bit where
    the status keeps its values (NaN elsewhere)."""
    va, vb = np.atleast_1d(np.asarray(va, float)), np.atleast_1d(np.asarray(vb, float))
    text = f"{a},{b}\n" + "".join(f"{x!r},{y!r}\n" for x, y in zip(va, vb))
    extras = solve_options.get("extras", False)
    rows = calc_batch(text, *(["--si"] if si else []), *(["--extra", "all"] if extras else []),
                      *options)
    units = "si" if si else CONV
    solved = vaporin.solve(units=units, **solve_options, **{a: va, b: vb})
    assert [row["status"] for row in rows] == solved["status"].tolist()
    columns = [vaporin.column_name(q, units) for q in QUANTITIES]
    if extras:
        columns += list(vaporin._vaporin.EXTRA_COLUMNS)
    for name, column in zip(QUANTITIES + (vaporin.EXTRAS if extras else ()), columns):
        kept = [row["status"] in vaporin.STATUSES_WITH_VALUES for row in rows]
        expected = [float(row[column]) if row[column] and keep else np.nan
                    for row, keep in zip(rows, kept)]
        assert bits(solved[name]).tolist() == bits(expected).tolist(), (a, b, name)


@pytest.mark.parametrize("si", [False, True])
def test_window_table_is_what_vaporin_calc_gives(calc_batch, si):
    by_pair = {}
    for a, va, b, vb in WINDOW_TABLE:
        by_pair.setdefault((a, b), []).append((va, vb))
    for (a, b), values in by_pair.items():
        va, vb = zip(*values)
        assert_same_as_calc(calc_batch, a, va, b, vb, si=si)


def test_random_entries_of_every_pair_are_what_vaporin_calc_gives(calc_batch):
    rng = np.random.default_rng(20261220)
    seen = set()
    for a, va, b, vb in random_entries(rng, 40):
        assert_same_as_calc(calc_batch, a, va, b, vb, si=(a == "H" or b == "H"))
        seen.update(vaporin.solve(units=CONV, **{a: va, b: vb})["status"].tolist())
    # The draw reaches every kind of row.
    assert {"ok", "no-solution", "not-physical", vaporin._vaporin.REFUSAL_TEXT} <= seen


@pytest.mark.parametrize("options, solve_options", [
    (["--pressure", "84.5kPa"], dict(pressure="84.5kPa")),
    (["--pressure", "92"], dict(pressure=92)),
    (["--pressure", "700 mmHg"], dict(pressure="700 mmHg")),
    (["--altitude", "1600"], dict(altitude=1600)),
    (["--altitude", "5250ft"], dict(altitude="5250ft")),
])
def test_pressure_dew_point_and_extras_are_what_vaporin_calc_gives(calc_batch, options,
                                                                    solve_options):
    rng = np.random.default_rng(5)
    for a, b in [("DB", "RH"), ("DB", "DP"), ("DP", "V"), ("X", "WB")]:
        assert_same_as_calc(calc_batch, a, rng.uniform(*RANGES.get(a, (-10, 30)), 12),
                            b, rng.uniform(*RANGES.get(b, (-10, 30)), 12),
                            options=options, extras=True, **solve_options)


def test_each_rows_pressure_is_a_pressure_column_of_the_batch(calc_batch):
    pd = pytest.importorskip("pandas")
    from vaporin.pandas import solve_frame

    # kPa, hPa and mmHg columns; an empty cell keeps 760 mmHg, a pressure out
    # of range is the row's error, named by its column.
    for column, values in [("P[kPa]", [84.5, np.nan, 20.0, 101.325, 110.0]),
                           ("p (hPa)", [845.0, 1013.25, 1100.0, 399.0, np.nan]),
                           ("P[mmHg]", [633.8, 760.0, 825.0, 300.0, 700.5])]:
        df = pd.DataFrame({"DB": [25.0, 25.0, 30.0, 12.0, 40.0], "RH": 50.0, column: values})
        out = solve_frame(df, units=CONV, DB="DB", RH="RH", P=column, extras=True)
        rows = calc_batch(df.to_csv(index=False, na_rep=""), "--extra", "all")
        assert out["status"].tolist() == [r["status"] for r in rows], column
        for name in vaporin.pandas.result_columns(CONV, extras=True)[:-1]:
            expected = [float(r[name]) if r[name] else np.nan for r in rows]
            assert bits(out[name]).tolist() == bits(expected).tolist(), (column, name)

    solved = vaporin.solve(units=CONV, DB=25, RH=50, pressure=[84.5, np.nan, 20.0])
    assert solved["status"].tolist() == [
        "ok", "ok", "pressure: the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)"]
    assert bits(solved["X"][1]) == bits(vaporin.state(units=CONV, DB=25, RH=50).X)


def test_bad_cells_and_faults_are_the_rows_status(calc_batch):
    solved = vaporin.solve(units=CONV, DB=[np.nan, np.inf, 1e308, 25],
                           V=[0.85, 0.85, 1e308, np.nan])
    assert solved["status"].tolist() == [
        "DB: empty cell", "DB: too large", "the dry-bulb temperature must lie within −60…100 °C",
        "V: empty cell"]
    assert np.isnan(solved["X"]).all()
    # The cells vaporin-calc reads as these: empty, and a number past the
    # double range; the fault row is the same through either.
    rows = calc_batch("DB,V\n,0.85\n1e999,0.85\n1e308,1e308\n25,\n")
    assert [row["status"] for row in rows] == solved["status"].tolist()


def test_state_is_the_row_of_a_solve():
    rng = np.random.default_rng(7)
    for a, va, b, vb in random_entries(rng, 3):
        solved = vaporin.solve(units=CONV, **{a: va, b: vb})
        for k in range(3):
            status = solved["status"][k]
            if status not in vaporin.STATUS_WORDS:
                continue
            one = vaporin.state(units=CONV, **{a: va[k], b: vb[k]})
            assert one.status == status
            assert bits(one[:6]).tolist() == bits([solved[q][k] for q in QUANTITIES]).tolist()


def test_dew_point_entries_are_judged_as_every_pair(calc_batch):
    # Pinned at -60 degC (RH, V, WB with a dew point below what the range
    # reaches) and in the wet-bulb gap at 0 degC: never "ok", the same
    # status as vaporin-calc gives.
    entries = [("RH", 63, -67.7, "not-held"), ("V", 0.5, -20, "not-held"),
               ("WB", -70, -20, "not-held"), ("RH", 50, 13.9, "ok"), ("WB", 18, 14, "ok")]
    for name, value, dp, status in entries:
        assert vaporin.state(**{name: value, "DP": dp}).status == status, (name, value, dp)
        rows = calc_batch(f"{name},DP\n{value},{dp}\n")
        assert rows[0]["status"] == status, (name, value, dp)
    assert vaporin.state(RH=76, WB=0).status == "not-held"


def test_thread_counts_give_the_same_bits():
    rng = np.random.default_rng(3)
    for a, va, b, vb in random_entries(rng, 8):
        runs = [vaporin.solve(units=CONV, threads=t, **{a: va, b: vb}) for t in (1, 2, None)]
        for run in runs[1:]:
            for q in QUANTITIES:
                assert bits(run[q]).tolist() == bits(runs[0][q]).tolist()
            assert run["status"].tolist() == runs[0]["status"].tolist()


def test_broadcasting_shapes_and_names():
    solved = vaporin.solve(units=CONV, db=np.full((2, 1, 3), 25.0), Rh=[40.0, 50.0, 60.0])
    assert all(solved[q].shape == (2, 1, 3) for q in (*QUANTITIES, "status"))
    scalar = vaporin.solve(units=CONV, DB=25, RH=50)
    assert scalar["X"].shape == () and scalar["status"].item() == "ok"
    empty = vaporin.solve(units=CONV, DB=np.zeros((0, 4)), RH=50)
    assert empty["V"].shape == (0, 4) and empty["status"].shape == (0, 4)


@pytest.mark.parametrize("call, error, message", [
    (lambda: vaporin.state(units=CONV, DB=25, Q=1), ValueError, "unknown quantity 'Q'"),
    (lambda: vaporin.state(units=CONV, DB=25), ValueError, "exactly two"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, X=0.01), ValueError, "exactly two"),
    (lambda: vaporin.state(units=CONV, DB=25, db=26), ValueError, "the same quantity"),
    (lambda: vaporin.state(units=CONV, DB=float("nan"), RH=50), ValueError,
     "DB: not a finite number"),
    (lambda: vaporin.state(units=CONV, H=12, WB=17), vaporin.RefusedPair,
     "this pair of quantities cannot be calculated"),
    (lambda: vaporin.state(units=CONV, DB=99, RH=1e10), vaporin.ArithmeticError,
     "^Invalid floating point operation.$"),
    # An entered DB no state has: said as that, not as the fault it makes.
    (lambda: vaporin.state(units=CONV, DB=-273.15, RH=50), vaporin.OutOfRange,
     "^the dry-bulb temperature must lie within −60…100 °C$"),
    (lambda: vaporin.solve(units=CONV, DB=[1, 2], RH=[1, 2, 3]), ValueError, "do not broadcast"),
    (lambda: vaporin.solve(units=CONV, DB=[1, 2], RH=1, pressure=[90, 91, 92]), ValueError,
     "do not broadcast"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, pressure=20), ValueError,
     "between 400 and 1,100 hPa"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, pressure="90 bar"), ValueError,
     "unknown pressure unit"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, pressure=90, altitude=100), ValueError,
     "not both"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, altitude=[0, 100]), ValueError, "one value"),
    # A number that is no pressure or altitude is out of range, never an "unknown unit".
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, altitude=float("nan")), ValueError,
     "^the altitude must lie between -698 and 7,185 m"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, altitude=np.float64(8000)), ValueError,
     "^the altitude must lie between"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, pressure=float("nan")), ValueError,
     "^the total pressure must lie between 400 and 1,100 hPa"),
    (lambda: vaporin.state(units=CONV, DB=25, RH=50, pressure=float("inf")), ValueError,
     "^the total pressure must lie between"),
    (lambda: vaporin.solve(units=CONV, DB=1, RH=2, threads=0), ValueError, "threads"),
    (lambda: vaporin.solve(units=CONV, DB=1, RH=2, threads=2.0), ValueError, "threads"),
    (lambda: vaporin.solve(units=CONV, DB="warm", RH=2), ValueError, "could not convert"),
])
def test_errors(call, error, message):
    with pytest.raises(error, match=message):
        call()


# Each kind of failure has one exception: a refused pair, an entry outside
# the range (a ValueError), a fault of the engine's arithmetic.
@pytest.mark.parametrize("entered, kind, also", [
    (dict(H=12, WB=17), vaporin.RefusedPair, None),
    (dict(X=0.01, DP=10), vaporin.RefusedPair, None),
    (dict(DB=150, RH=50), vaporin.OutOfRange, ValueError),
    (dict(DB=-273.15, RH=50), vaporin.OutOfRange, ValueError),
    (dict(DB=99, RH=1e10), vaporin.ArithmeticError, ArithmeticError),
])
def test_one_exception_per_kind(entered, kind, also):
    with pytest.raises(vaporin.Error) as raised:
        vaporin.state(units=CONV, **entered)
    assert type(raised.value) is kind
    assert also is None or isinstance(raised.value, also)
    # The message is the row's status in a solve of the same entry.
    assert str(raised.value) == vaporin.solve(units=CONV, **entered)["status"].item()


# Rows whose state is not the entered air hold NaN in every quantity; a state
# that is no real air keeps the engine's numbers.
FAILED_ROWS = [
    (dict(H=200, RH=10), "no-solution"),
    (dict(DB=2.96, WB=-0.04), "not-held"),
    (dict(DB=25, RH=120), "not-physical"),
    (dict(DB=25, RH=50), "ok"),
]


@pytest.mark.parametrize("entered, status", FAILED_ROWS)
def test_a_row_without_a_state_holds_nan(entered, status):
    kept = status in vaporin.STATUSES_WITH_VALUES
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        one = vaporin.state(units=CONV, **entered)
        many = vaporin.solve(units=CONV, extras=True, **{k: [v] * 3 for k, v in entered.items()})
    assert one.status == status and many["status"].tolist() == [status] * 3
    values = np.array(one[:-1])
    assert (not np.isnan(values).any()) if kept else np.isnan(values).all()
    for name in QUANTITIES + vaporin.EXTRAS:
        assert bits(many[name]).tolist() == bits([one._asdict()[name]] * 3).tolist()
    messages = [str(w.message) for w in caught if w.category is vaporin.FailedRowsWarning]
    if kept:
        assert messages == []
    else:
        entry = ", ".join(f"{k}={v!r}" for k, v in entered.items())
        assert messages == [f"{entry}: {status}: NaN in every quantity",
                            f"3 of 3 rows failed (3 {status}): NaN in every quantity; "
                            "the status says why"]


def test_the_warning_counts_failed_rows_by_why():
    with pytest.warns(vaporin.FailedRowsWarning) as caught:
        solved = vaporin.solve(units=CONV, RH=[10, 10, 50, 50, 120, 50],
                               H=[200, 200, 12, np.nan, 12, 30])
    assert solved["status"].tolist() == [
        "no-solution", "no-solution", "ok", "H: empty cell", "not-physical", "ok"]
    assert [str(w.message) for w in caught] == [
        "3 of 6 rows failed (2 no-solution, 1 error): NaN in every quantity; "
        "the status says why"]
    # It points at the caller's line.
    assert caught[0].filename == __file__
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        vaporin.solve(units=CONV, DB=[20, 25], RH=50)  # no row failed: no warning


def test_progress_counts_up_to_every_row_and_can_stop_the_solve():
    seen = []
    # Scans that meet no trial: each row runs the whole grid.
    vaporin.solve(units=CONV, RH=np.zeros(60), X=0.01, threads=1,
                  progress=lambda d, n: seen.append((d, n)))
    assert seen[-1] == (60, 60) and len(seen) > 1
    assert [d for d, _ in seen] == sorted(d for d, _ in seen)

    class Enough(Exception):
        pass

    def stop(done, rows):
        raise Enough

    with pytest.raises(Enough):
        vaporin.solve(units=CONV, RH=np.zeros(60), X=0.01, threads=1, progress=stop)


def test_other_python_threads_run_during_a_solve():
    # Python's lock is released while the rows run: the loop below gets to
    # count while the solve is still going.
    worker = threading.Thread(target=vaporin.solve,
                              kwargs=dict(RH=np.zeros(40), X=0.01, threads=1))
    counted = 0
    worker.start()
    while worker.is_alive():
        counted += 1
        time.sleep(0.001)
    worker.join()
    assert counted > 50


def test_ctrl_c_stops_a_long_solve_promptly():
    # A solve of about a minute on two threads, interrupted by a real SIGINT
    # half a second in. The time from the signal to the KeyboardInterrupt is
    # printed; the bound only tells a stop from a run to the end.
    script = textwrap.dedent("""
        import os, signal, threading, time
        import numpy as np, vaporin
        sent = []
        def interrupt():
            sent.append(time.monotonic())
            os.kill(os.getpid(), signal.SIGINT)
        threading.Timer(0.5, interrupt).start()
        try:
            vaporin.solve(units="conventional", RH=np.zeros(5000), X=0.01, threads=2)
        except KeyboardInterrupt:
            print("stopped after %.0f ms" % ((time.monotonic() - sent[0]) * 1000))
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=60, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("stopped after"), done.stdout
    print(done.stdout)
    assert float(done.stdout.split()[2]) < 5000


def test_version_is_the_programs(calc_batch):
    calc = os.environ["VAPORIN_CALC"]
    shown = subprocess.run([calc, "--version"], capture_output=True, text=True, check=True)
    assert vaporin.__version__ in shown.stdout
