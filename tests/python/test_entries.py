"""What solve and state take as entries: pint quantities in their units,
masked arrays, NumPy numbers, and the values they refuse."""

import warnings

import numpy as np
import pytest

import vaporin

# The calculator's own units (H in kcal/kg), those of vaporin-calc these
# tests compare with; the module itself starts in SI.
CONV = "conventional"

pytestmark = pytest.mark.filterwarnings("ignore::vaporin.FailedRowsWarning")


def bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64)


@pytest.fixture(scope="module")
def ureg():
    pint = pytest.importorskip("pint")
    with warnings.catch_warnings():
        # Debian's pint reads its unit file through a call Python deprecates.
        warnings.simplefilter("ignore", DeprecationWarning)
        return pint.UnitRegistry()


# A pint quantity, and the header of a batch column in the same unit: the
# two give the same bits.
PINT_ENTRIES = [
    ("DB", [77.0, 32.0, -40.0], "degF", "DB (°F)", "RH", [50.0, 80.0, 90.0]),
    ("DB", [298.15, 250.0, 373.15], "K", "DB[K]", "RH", [50.0, 80.0, 1.0]),
    ("WB", [20.0, 5.0, 30.0], "degC", "WB", "DB", [25.0, 10.0, 35.0]),
    ("X", [9.87, 1.5, 25.0], "g/kg", "X (g/kg)", "DB", [25.0, 0.0, 40.0]),
    ("X", [0.00987, 0.0015, 0.025], "kg/kg", "X", "DB", [25.0, 0.0, 40.0]),
    ("H", [50.27, 20.0, 90.0], "kJ/kg", "H (kJ/kg)", "DB", [25.0, 10.0, 30.0]),
    ("H", [28.5, 12.0, 40.0], "Btu/lb", "H (Btu/lb)", "DB", [25.0, 10.0, 30.0]),
    ("V", [13.74, 12.9, 14.2], "ft**3/lb", "V (ft3/lb)", "DB", [25.0, 10.0, 30.0]),
    ("DP", [55.0, 20.0, 70.0], "degF", "DP (°F)", "DB", [25.0, 10.0, 30.0]),
]


@pytest.mark.parametrize("a, va, unit, header, b, vb", PINT_ENTRIES,
                         ids=[f"{e[0]}-{e[2]}" for e in PINT_ENTRIES])
def test_pint_quantities_are_read_as_a_column_of_their_unit(calc_batch, ureg, a, va, unit,
                                                             header, b, vb):
    solved = vaporin.solve(units=CONV, **{a: ureg.Quantity(np.array(va), unit), b: vb})
    text = f"{header},{b}\n" + "".join(f"{x!r},{y!r}\n" for x, y in zip(va, vb))
    rows = calc_batch(text)
    assert solved["status"].tolist() == [r["status"] for r in rows]
    for q in vaporin.QUANTITIES:
        expected = [float(r[vaporin.column_name(q, CONV)])
                    if r["status"] in vaporin.STATUSES_WITH_VALUES
                    else np.nan for r in rows]
        assert bits(solved[q]).tolist() == bits(expected).tolist(), q
    # One value is the row of the same solve.
    one = vaporin.state(units=CONV, **{a: ureg.Quantity(va[0], unit), b: vb[0]})
    assert bits(one[:6]).tolist() == bits([solved[q][0] for q in vaporin.QUANTITIES]).tolist()


def test_pint_quantities_convert_exactly_or_through_pints_own_factors(ureg):
    Q = ureg.Quantity
    assert (vaporin.state(units=CONV, DB=Q(77, "degF"), RH=50)
            == vaporin.state(units=CONV, DB=25, RH=50))
    assert vaporin.state(units=CONV, DB=Q(298.15, "K"), RH=50).DB == 25.0
    # Units the calculator does not read itself are converted by pint.
    assert (vaporin.state(units=CONV, DB=Q(536.67, "degR"), RH=50).DB
            == pytest.approx(25.0, abs=1e-12))
    kcal = vaporin.state(units=CONV, DB=25, H=Q(12.0, "kcal/kg"))  # pint's kcal: 4.184 kJ
    assert kcal.RH == vaporin.state(units=CONV, DB=25, H=Q(12.0 * 4.184, "kJ/kg")).RH
    assert vaporin.state(units="si", DB=25, H=Q(50.27, "kJ/kg")).H == 50.27


@pytest.mark.parametrize("entered, message", [
    (lambda Q: dict(DB=Q(25, "kg"), RH=50),
     "^DB: a quantity in kilogram is not read as DB, which is read in °C, ℃, C, K, °F, F$"),
    # A dimensionless RH could be a fraction or a percentage.
    (lambda Q: dict(DB=25, RH=Q(0.5, "")), "^RH: a quantity in dimensionless is not read as RH"),
    # Btu other than per pound has no inch-pound datum to start from.
    (lambda Q: dict(DB=25, H=Q(12, "Btu/kg")), "^H: a quantity in british_thermal_unit / kilogram"),
    (lambda Q: dict(DB=25, V=Q(0.85, "m**3")), "^V: a quantity in meter \\*\\* 3 is not read"),
])
def test_pint_quantities_of_another_dimension_are_refused(ureg, entered, message):
    for call in (vaporin.state, vaporin.solve):
        with pytest.raises(ValueError, match=message):
            call(**entered(ureg.Quantity))


def test_masked_entries_are_empty_cells():
    db = np.ma.masked_array([25.0, 26.0, 27.0, 28.0], mask=[False, True, False, False])
    rh = np.ma.masked_array([50.0, 50.0, 50.0, 60.0], mask=[False, False, False, True])
    solved = vaporin.solve(units=CONV, DB=db, RH=rh)
    assert solved["status"].tolist() == ["ok", "DB: empty cell", "ok", "RH: empty cell"]
    plain = vaporin.solve(units=CONV, DB=[25.0, 27.0], RH=50)
    assert bits(solved["X"][[0, 2]]).tolist() == bits(plain["X"]).tolist()
    assert np.isnan(solved["X"][[1, 3]]).all()
    with pytest.raises(ValueError, match="DB: not a finite number"):
        vaporin.state(units=CONV, DB=np.ma.masked, RH=50)


@pytest.mark.parametrize("value, name", [
    (np.array([25 + 1j]), "complex"), (25 + 0j, "complex"),
    (np.array([True]), "bool"), (True, "bool"), (np.bool_(True), "bool"),
    (np.array(["2024-07-01"], dtype="datetime64[D]"), "datetime64"),
    (np.array([25], dtype="timedelta64[s]"), "timedelta64"),
])
def test_entries_that_are_no_real_numbers_are_refused_by_name(value, name):
    for call in (vaporin.state, vaporin.solve):
        with pytest.raises(TypeError, match=f"^DB: {name} values are not read; give real numbers$"):
            call(DB=value, RH=50)


def test_numpy_integers_are_numbers():
    solved = vaporin.solve(units=CONV, DB=np.array([25, 30], dtype=np.int32), RH=np.int64(50),
                           threads=np.int64(2))
    plain = vaporin.solve(units=CONV, DB=[25.0, 30.0], RH=50.0)
    assert bits(solved["X"]).tolist() == bits(plain["X"]).tolist()
    assert (vaporin.state(units=CONV, DB=np.int16(25), RH=np.uint8(50))
            == vaporin.state(units=CONV, DB=25.0, RH=50.0))


@pytest.mark.parametrize("threads", [0, -1, 2**40, 2.0, True, np.float64(2), "2"])
def test_thread_counts_outside_the_range_are_said_plainly(threads):
    with pytest.raises(ValueError, match=r"^threads must be a whole number from 1 to "
                                         r"4,294,967,295, not "):
        vaporin.solve(units=CONV, DB=25, RH=50, threads=threads)
