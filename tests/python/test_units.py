"""The unit systems of a call: SI by default, inch-pound and conventional on
request, the deprecated si= alias, and each system against vaporin-calc."""

import warnings

import numpy as np
import pytest

import vaporin

pytestmark = pytest.mark.filterwarnings("ignore::vaporin.FailedRowsWarning")


def bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64)


def test_plain_numbers_are_si_by_default():
    # H in kJ/kg: the enthalpy of 25 degC, 50 % read back as 50.27 is that state
    # again, not RH 335 % as kcal/kg would make it.
    s = vaporin.state(DB=25, RH=50)
    assert round(s.H, 2) == 50.27
    assert vaporin.state(DB=25, H=50.27).status == "ok"
    assert round(vaporin.state(DB=25, H=50.27).RH, 2) == 50.02
    assert vaporin.unit("H") == "kJ/kg"
    assert vaporin.pandas.result_columns()[3] == "H[kJ/kg]"
    r = vaporin.solve(DB=[25.0], RH=50)
    assert bits(r["H"]).tolist() == bits([s.H]).tolist()


def test_each_system_is_the_same_state_in_its_units():
    si = vaporin.state(DB=25, RH=50, units="si")
    conventional = vaporin.state(DB=25, RH=50, units="conventional")
    ip = vaporin.state(DB=77, RH=50, units="ip")  # 77 degF is exactly 25 degC
    assert conventional.X == si.X == ip.X
    assert si.H == pytest.approx(conventional.H * 4.1868, rel=1e-15)
    # Btu/lb from dry air at 0 degF: 1.8 H[kcal/kg] + 0.24 * 32.
    assert ip.H == pytest.approx(1.8 * conventional.H + 7.68, rel=1e-15)
    assert ip.DB == 77.0 and ip.WB == pytest.approx(1.8 * si.WB + 32, rel=1e-15)
    assert ip.V == pytest.approx(si.V * 0.45359237 / 0.3048**3, rel=1e-15)
    assert ip.XG == pytest.approx(si.X * 7000, rel=1e-12)
    assert ip.DP == pytest.approx(1.8 * si.DP + 32, rel=1e-15)
    assert ip.PV == pytest.approx(si.PV / 6.894757293168361, rel=1e-14)
    # An IP entry of enthalpy reads back as the conventional one does (the
    # engine's solve of DB with H has its own tolerance).
    back = vaporin.state(DB=77, H=ip.H, units="ip")
    again = vaporin.state(DB=25, H=conventional.H, units="conventional")
    assert back.RH == pytest.approx(again.RH, abs=1e-9)
    assert vaporin.column_name("V", "ip") == "V[ft3/lb]"


def test_ip_rows_are_what_vaporin_calc_gives(calc_batch):
    db = np.array([77.0, 32.0, -40.0, 104.0, 150.0])
    rh = np.array([50.0, 80.0, 90.0, 20.0, 5.0])
    rows = calc_batch("DB,RH\n" + "".join(f"{a!r},{b!r}\n" for a, b in zip(db, rh)),
                      "--units", "ip", "--extra", "all")
    solved = vaporin.solve(DB=db, RH=rh, units="ip", extras=True)
    for name in vaporin.QUANTITIES:
        column = vaporin.column_name(name, "ip")
        assert bits(solved[name]).tolist() == bits([float(r[column]) for r in rows]).tolist(), name
    for k, name in enumerate(vaporin.EXTRAS):
        column = f"{name}[{vaporin._vaporin.extra_unit_of(k, 'ip')}]"
        assert bits(solved[name]).tolist() == bits([float(r[column]) for r in rows]).tolist(), name


@pytest.mark.parametrize("call", [
    lambda **kw: vaporin.state(DB=25, H=12, **kw),
    lambda **kw: vaporin.solve(DB=[25.0], H=12, **kw),
    lambda **kw: vaporin.unit("H", **kw),
])
def test_si_is_a_deprecated_alias(call):
    with pytest.warns(DeprecationWarning, match='units="si"') as caught:
        old = call(si=False)
    # The warning points at the caller, not at the package.
    assert caught[0].filename == __file__
    with warnings.catch_warnings():
        warnings.simplefilter("error", DeprecationWarning)
        new = call(units="conventional")
    assert str(old) == str(new)
    with pytest.warns(DeprecationWarning):
        assert str(call(si=True)) == str(call(units="si"))


def test_frames_take_the_units_and_the_alias():
    pd = pytest.importorskip("pandas")
    from vaporin.pandas import solve_frame

    df = pd.DataFrame({"t": [77.0, 68.0], "h": [29.29, 20.0]})
    out = solve_frame(df, units="ip", DB="t", H="h")
    assert list(out.columns)[2:5] == ["DB[°F]", "RH[%]", "X[lb/lb]"]
    one = vaporin.state(DB=68.0, H=20.0, units="ip")
    assert bits(out["WB[°F]"]).tolist()[1] == bits([one.WB]).tolist()[0]
    with pytest.warns(DeprecationWarning):
        old = solve_frame(df, si=False, DB="t", H="h")
    assert "H[kcal/kg]" in old.columns
    # A header's own unit still wins over the call's system.
    out = solve_frame(pd.DataFrame({"t (°C)": [25.0], "rh": [50.0]}), units="ip",
                      DB="t (°C)", RH="rh")
    assert out["DB[°F]"].tolist() == [77.0]


@pytest.mark.parametrize("bad", ["imperial", "", 1, None])
def test_an_unknown_system_is_refused(bad):
    with pytest.raises(ValueError, match="units must be one of 'si', 'ip', 'conventional'"):
        vaporin.state(DB=25, RH=50, units=bad)


def test_units_and_si_together_are_refused():
    with pytest.warns(DeprecationWarning), pytest.raises(ValueError, match="not both"):
        vaporin.state(DB=25, RH=50, units="ip", si=True)


def test_pint_quantities_keep_their_own_units_in_every_system():
    pint = pytest.importorskip("pint")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        Q = pint.UnitRegistry().Quantity
    kj = vaporin.state(DB=25, H=Q(50.27, "kJ/kg"))
    assert kj == vaporin.state(DB=25, H=50.27)
    ip = vaporin.state(DB=Q(25, "degC"), H=Q(50.27, "kJ/kg"), units="ip")
    assert ip.DB == 77.0 and ip.X == kj.X


def test_comfort_reads_its_states_in_the_calls_system():
    from vaporin import comfort

    si = comfort.pmv_ppd(DB=[25.0, 30.0], RH=50, tr=[25.0, 28.0])
    ip = comfort.pmv_ppd(DB=[77.0, 86.0], RH=50, tr=[77.0, 82.4], units="ip")
    assert ip["PMV"] == pytest.approx(si["PMV"], abs=1e-9)
    assert ip["status"].tolist() == si["status"].tolist()


def test_tables_read_in_the_calls_system_and_with_the_files_decimal():
    pytest.importorskip("pandas")
    import vaporin.tables

    comma = vaporin.tables.read_table(b"DB;RH\n77;50\n86,0;40\n", name="comma.csv", units="ip")
    point = vaporin.tables.read_table(b"DB,RH\n25,50\n30,40\n", name="point.csv")
    assert comma["DB"].tolist() == [77.0, 86.0]
    assert comma["X"].tolist() == point["X"].tolist()
    assert point["H"].round(2).tolist()[0] == 50.27
