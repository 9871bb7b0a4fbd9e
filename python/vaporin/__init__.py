"""The state of moist air at 760 mmHg (101.325 kPa) from any two of its
quantities, exact to the last digit of the vaporin calculator.

The quantities, by name (any letter case), and their units in the three
unit systems (``units="si"``, the default; ``"conventional"``, the
calculator's own; ``"ip"``, inch-pound):

====  =====================  ==========  ==============  ==============
name  quantity               si          conventional    ip
====  =====================  ==========  ==============  ==============
DB    dry-bulb temperature   °C          °C              °F
RH    relative humidity      %           %               %
X     absolute humidity      kg/kg'      kg/kg'          lb/lb
H     specific enthalpy      kJ/kg       kcal/kg         Btu/lb
WB    wet-bulb temperature   °C          °C              °F
V     specific volume        m3/kg       m3/kg           ft3/lb
====  =====================  ==========  ==============  ==============

A plain number is in the call's unit system, and so are the results; the
inch-pound enthalpy counts from dry air at 0 °F and water at 32 °F, as
inch-pound charts do. ``si=True``/``si=False`` still work as aliases of
``units="si"``/``units="conventional"`` but warn (DeprecationWarning).

One state:

>>> import vaporin
>>> s = vaporin.state(DB=25, RH=50)
>>> round(s.X, 5), round(s.H, 2), round(s.WB, 2), round(s.V, 4)
(0.00987, 50.27, 17.88, 0.858)
>>> round(vaporin.state(DB=77, RH=50, units="ip").H, 2)
29.29
>>> s.status
'ok'

Many states at once, on every core:

>>> import numpy as np
>>> r = vaporin.solve(DB=np.array([20.0, 25.0, 30.0]), RH=50)
>>> np.round(r["X"], 5).tolist()
[0.00726, 0.00987, 0.0133]
>>> r["status"].tolist()
['ok', 'ok', 'ok']
"""

import atexit as _atexit
import builtins as _builtins
import numbers as _numbers
import sys as _sys
import warnings as _warnings
from typing import NamedTuple as _NamedTuple

import numpy as _np

from . import _vaporin

__version__ = _vaporin.__version__

__all__ = [
    "ArithmeticError",
    "Error",
    "ENTRIES",
    "EXTRAS",
    "FailedRowsWarning",
    "OutOfRange",
    "QUANTITIES",
    "RefusedPair",
    "STATUSES_WITH_VALUES",
    "State",
    "UNIT_SYSTEMS",
    "column_name",
    "modes",
    "solve",
    "state",
    "unit",
]

#: The six quantities in the engine's order.
QUANTITIES = _vaporin.QUANTITIES
#: What may be entered: the six and the dew point.
ENTRIES = _vaporin.ENTRIES
#: The extra outputs: dew point [°C], vapour pressure [kPa], degree of
#: saturation [%], density of the moist air [kg/m3], X in g/kg'.
EXTRAS = _vaporin.EXTRAS
#: The status words of a row that has results ("ok", "no-solution",
#: "not-held", "not-physical"); any other status is an error.
STATUS_WORDS = _vaporin.STATUS_WORDS
#: The statuses whose rows keep their values ("ok", and "not-physical": the
#: engine's numbers for a state that is no real air, as vaporin-calc prints
#: them). Every other row holds NaN in every quantity.
STATUSES_WITH_VALUES = _vaporin.STATUSES_WITH_VALUES


class Error(Exception):
    """Base of the errors of a solve."""


class RefusedPair(Error):
    """The pair cannot be solved (H with WB, X with DP); the message is the
    engine's."""


class OutOfRange(Error, ValueError):
    """An entry no state of the calculator has (a DB outside -60 to 100 °C,
    a value past the double range); the message says the range."""


class ArithmeticError(Error, _builtins.ArithmeticError):
    """An arithmetic fault of the engine (an overflow, say); the message is
    the engine's text, as the window and vaporin-calc show it."""


class FailedRowsWarning(UserWarning):
    """Rows without a state of the entered air: they hold NaN, and their
    status says why."""


_RAISED = {
    _vaporin.ROW_REFUSED: RefusedPair,
    _vaporin.ROW_OUT_OF_RANGE: OutOfRange,
    _vaporin.ROW_CELL: OutOfRange,  # one value: only a conversion past the double range
    _vaporin.ROW_FAULT: ArithmeticError,
}


class State(_NamedTuple):
    """The six results, the extra outputs and how the solve ended.

    ``status`` is ``"ok"``, ``"not-physical"`` (the state is no real air, RH
    above 100 % say: the values are the engine's, as vaporin-calc prints
    them), ``"no-solution"`` (no state in -60 to 100 °C meets the pair) or
    ``"not-held"`` (the result does not hold both entered values: no state
    has them); the last two hold NaN in every value.
    """

    DB: float
    RH: float
    X: float
    H: float
    WB: float
    V: float
    DP: float
    PV: float
    MU: float
    RHO: float
    XG: float
    status: str


#: The unit systems a call reads and gives its numbers in.
UNIT_SYSTEMS = ("si", "ip", "conventional")


def _unit_system(units, si, stacklevel=2):
    """The unit system of a call: `units`, or the deprecated `si` flag."""
    if si is not None:
        _warnings.warn('si= is deprecated; use units="si" or units="conventional"',
                       DeprecationWarning, stacklevel=stacklevel + 1)
        if units != "si":
            raise ValueError("give units or si, not both")
        return "si" if si else "conventional"
    if not isinstance(units, str) or units.strip().lower() not in UNIT_SYSTEMS:
        raise ValueError(f"units must be one of {', '.join(map(repr, UNIT_SYSTEMS))}, "
                         f"not {units!r}")
    return units.strip().lower()


def unit(name, units="si", *, si=None):
    """The unit of quantity `name` in unit system `units`.

    >>> unit("H"), unit("h", "conventional"), unit("X"), unit("db", units="ip")
    ('kJ/kg', 'kcal/kg', "kg/kg'", '°F')
    """
    if isinstance(units, bool):  # the positional si flag of earlier versions
        units, si = "si", units
    return _vaporin.unit_of(_index_of(name), _unit_system(units, si))


def column_name(name, units="si", *, si=None):
    """The name of a result column as vaporin-calc writes it, unit in brackets.

    >>> column_name("db"), column_name("H"), column_name("H", "conventional")
    ('DB[°C]', 'H[kJ/kg]', 'H[kcal/kg]')
    """
    if isinstance(units, bool):
        units, si = "si", units
    return _vaporin.column_header(_index_of(name), _unit_system(units, si))


def _index_of(name, names=QUANTITIES):
    if isinstance(name, str):
        index = _vaporin.entry_index(name)
        if index is not None and index < len(names):
            return index
    raise ValueError(f"unknown quantity {name!r}: use two of {', '.join(names)}")


def _pair(entered):
    """The two entered quantities: ((index, name, value), (index, name, value))."""
    pair = []
    for name, value in entered.items():
        pair.append((_index_of(name, ENTRIES), name, value))
    if len(pair) != 2:
        raise ValueError(
            f"give exactly two of {', '.join(ENTRIES)}; got {len(pair)}"
            + (f" ({', '.join(entered)})" if pair else "")
        )
    if pair[0][0] == pair[1][0]:
        raise ValueError(f"{pair[0][1]} and {pair[1][1]} name the same quantity")
    return pair


# pint's names of the units the calculator reads itself and converts exactly
# (77 °F is 25 °C to the bit), as a column header spells them. Btu/lb is the
# inch-pound enthalpy, from dry air at 0 °F, whichever Btu pint means.
_PINT_UNITS = {
    "degree_Celsius": "°C", "kelvin": "K", "degree_Fahrenheit": "°F",
    "percent": "%",
    "dimensionless": "kg/kg", "kilogram / kilogram": "kg/kg", "gram / kilogram": "g/kg",
    "kilojoule / kilogram": "kJ/kg",
    "british_thermal_unit / pound": "Btu/lb",
    "international_british_thermal_unit / pound": "Btu/lb",
    "meter ** 3 / kilogram": "m3/kg", "foot ** 3 / pound": "ft3/lb",
}
# Any other unit is converted by pint, with pint's factors, into the first of
# these its quantity reads (kcal, pint's 4.184 kJ, into kJ/kg, say).
_PINT_TARGETS = (("degC", "°C"), ("dimensionless", "kg/kg"), ("kJ/kg", "kJ/kg"),
                 ("m**3/kg", "m3/kg"))


def _is_pint(value):
    # Only an installed pint makes its quantities; the quantity carries its
    # own registry, so nothing here imports pint.
    pint = _sys.modules.get("pint")
    return pint is not None and isinstance(value, pint.Quantity)


def _from_pint(index, name, value):
    """A pint quantity as (magnitude, unit index)."""
    units = str(value.units)
    spelling = _PINT_UNITS.get(units)
    unit = _vaporin.unit_named(index, spelling) if spelling else None
    if unit is not None:
        return value.magnitude, unit
    if "british_thermal_unit" not in units:  # no inch-pound datum but per pound
        for target, spelling in _PINT_TARGETS:
            unit = _vaporin.unit_named(index, spelling)
            if unit is not None and value.is_compatible_with(target):
                return value.to(target).magnitude, unit
    raise ValueError(f"{name}: a quantity in {units} is not read as {ENTRIES[index]}, "
                     f"which is read in {_vaporin.units_understood(index)}")


def _refuse_kind(name, kind):
    """TypeError for values of a NumPy dtype kind that is no real number."""
    refused = {"c": "complex", "b": "bool", "M": "datetime64", "m": "timedelta64"}.get(kind)
    if refused:
        raise TypeError(f"{name}: {refused} values are not read; give real numbers")


def _entry_values(index, name, value):
    """An entry as (float64 array, unit index): a pint quantity in its unit,
    masked entries as NaN (an empty cell); complex, bool and date-time values
    refused."""
    unit = _vaporin.RUN_DEFAULT_UNIT
    if _is_pint(value):
        value, unit = _from_pint(index, name, value)
    _refuse_kind(name, getattr(getattr(value, "dtype", None), "kind", None)
                 or _np.asarray(value).dtype.kind)
    if _np.ma.isMaskedArray(value):
        return _np.ma.asarray(value, dtype=_np.float64).filled(_np.nan), unit
    return _np.asarray(value, dtype=_np.float64), unit


def _threads(threads):
    if threads is None:
        return 0
    if (isinstance(threads, (bool, _np.bool_)) or not isinstance(threads, _numbers.Integral)
            or not 1 <= threads <= _vaporin.MAX_THREADS):
        raise ValueError(f"threads must be a whole number from 1 to {_vaporin.MAX_THREADS:,}, "
                         f"not {threads!r}")
    return int(threads)


class _Pressure(_NamedTuple):
    mmhg: float = _vaporin.STANDARD_PRESSURE_MMHG  # of every row without its own
    rows: object = None  # each row's own, in `unit` (NaN: the default)
    unit: int = _vaporin.KPA
    name: str = "pressure"


def _pressure(pressure, altitude):
    """The total pressure from `pressure` (kPa, or a text with its unit) or
    `altitude` (m, or a text with m or ft), as vaporin-calc reads them."""
    if pressure is not None and altitude is not None:
        raise ValueError("give pressure or altitude, not both")
    if altitude is not None:
        if isinstance(altitude, str):
            return _Pressure(_vaporin.read_altitude(altitude))
        if _np.ndim(altitude) != 0:
            raise ValueError("altitude must be one value")
        return _Pressure(_vaporin.pressure_at_altitude(float(altitude)))
    if pressure is None:
        return _Pressure()
    if isinstance(pressure, str):
        return _Pressure(_vaporin.read_pressure(pressure))
    if _np.ndim(pressure) == 0:
        return _Pressure(_vaporin.pressure_of_kpa(float(pressure)))
    return _Pressure(rows=pressure)


class _Solved(_NamedTuple):
    results: object   # (6 or 11, n) float64
    indices: object   # n indices into `words`
    words: object     # the distinct status words
    kinds: list       # of each word: what its rows failed on (0: they did not)

    @property
    def statuses(self):
        return self.words[self.indices]

    def failed_counts(self):
        """{status word: rows} of the words whose rows hold NaN."""
        counts = _np.bincount(self.indices, minlength=len(self.words))
        return {w: int(c) for w, c in zip(self.words, counts)
                if c and w not in STATUSES_WITH_VALUES}


def _solve_flat(pair, a, b, system, threads, progress, names=None, pressure=_Pressure(),
                extras=False, units=None):
    """Rows of 1-D float64 arrays `a` and `b` (and the pressure's rows, if
    any) in `units` (unit indices; those of unit system `system` by
    default), the results in `system`."""
    (qa, name_a, _), (qb, name_b, _) = pair
    names = names or (name_a, name_b)
    ua, ub = units or (_vaporin.RUN_DEFAULT_UNIT, _vaporin.RUN_DEFAULT_UNIT)
    results, indices, words, kinds = _vaporin.solve_arrays(
        qa, a, ua, qb, b, ub, system, _threads(threads), names[0], names[1], progress,
        pressure.mmhg, pressure.rows, pressure.unit, pressure.name, bool(extras),
    )
    return _Solved(results, indices, _np.array(words, dtype=object), kinds)


def _warn_failed(solved, stacklevel):
    """FailedRowsWarning with the count of the rows that hold NaN, by why."""
    failed = solved.failed_counts()
    count = sum(failed.values())
    if not count:
        return
    parts = [f"{failed[w]:,} {w}" for w in ("no-solution", "not-held") if w in failed]
    errors = count - sum(failed.get(w, 0) for w in ("no-solution", "not-held"))
    if errors:
        parts.append(f"{errors:,} error" + ("s" if errors > 1 else ""))
    total = len(solved.indices)
    _warnings.warn(f"{count:,} of {total:,} row{'s' if total > 1 else ''} failed "
                   f"({', '.join(parts)}): NaN in every quantity; the status says why",
                   FailedRowsWarning, stacklevel=stacklevel + 1)


def state(*, units="si", si=None, pressure=None, altitude=None, **entered):
    """The state of moist air from two entered quantities (any two of DB, RH,
    X, H, WB, V, or one of them with the dew point DP), at 760 mmHg or at
    `pressure` (kPa, or a text with its unit: "84.5kPa", "1013.25 hPa",
    "760mmHg") or `altitude` (m, or a text: "5250ft"), 400 to 1,100 hPa.
    A plain number is in the quantity's unit in `units` ("si", the default:
    °C, %, kg/kg', kJ/kg, m3/kg; "conventional": H in kcal/kg; "ip": °F, %,
    lb/lb, Btu/lb, ft3/lb), and so are the results and the extras (DP in °F,
    PV in psi, RHO in lb/ft3 and XG in gr/lb with "ip"); a pint quantity is
    converted from its own unit. `si` is the deprecated alias of
    ``units="si"`` (True) and ``units="conventional"`` (False).

    >>> state(DB=25, RH=50)  # doctest: +ELLIPSIS
    State(DB=25.0, RH=50.0, X=0.00987..., H=50.27..., WB=17.884..., V=0.858..., DP=13.8..., ..., status='ok')
    >>> round(state(DB=25, RH=50, pressure="84.5kPa").X, 5)
    0.01187
    >>> round(state(db=25, h=50.27).RH, 2), round(state(DB=25, H=12, units="conventional").RH, 2)
    (50.02, 49.94)

    A state no real air has keeps the engine's numbers, with its status; an
    entry no state has holds NaN, with a FailedRowsWarning:

    >>> state(DB=25, RH=120).status
    'not-physical'
    >>> state(H=800, RH=10)  # doctest: +ELLIPSIS
    State(DB=nan, RH=nan, X=nan, ..., status='no-solution')

    Raises RefusedPair for a pair that cannot be solved (H with WB, X with
    DP), OutOfRange (a ValueError) for an entered DB outside the calculator's
    range, ArithmeticError for a fault of the engine, and ValueError for a
    name it does not know, for anything but two names, and for a value that
    is not a finite number (TypeError for a complex, bool or date value).

    >>> state(H=12, WB=17)
    Traceback (most recent call last):
    ...
    vaporin.RefusedPair: this pair of quantities cannot be calculated
    >>> state(DB=99, RH=1e10)
    Traceback (most recent call last):
    ...
    vaporin.ArithmeticError: Invalid floating point operation.
    >>> state(DB=25, Q=1)
    Traceback (most recent call last):
    ...
    ValueError: unknown quantity 'Q': use two of DB, RH, X, H, WB, V, DP
    """
    system = _unit_system(units, si)
    pair = _pair(entered)
    at = _pressure(pressure, altitude)
    values, entry_units = [], []
    for index, name, value in pair:
        number, unit = _entry_values(index, name, value)
        if number.size != 1:
            raise ValueError(f"{name}: give one value, not {number.size}")
        if not _np.isfinite(number).all():
            raise ValueError(f"{name}: not a finite number: {value!r}")
        values.append(number.reshape(1))
        entry_units.append(unit)
    solved = _solve_flat(pair, values[0], values[1], system, 1, None, pressure=at, extras=True,
                         units=entry_units)
    word = solved.indices[0]
    status = solved.words[word]
    if solved.kinds[word]:
        raise _RAISED[solved.kinds[word]](status)
    if status not in STATUSES_WITH_VALUES:
        _warnings.warn(f"{', '.join(f'{n}={v!r}' for _, n, v in pair)}: {status}: "
                       "NaN in every quantity", FailedRowsWarning, stacklevel=2)
    return State(*(float(v) for v in solved.results[:, 0]), status)


def solve(*, units="si", si=None, threads=None, progress=None, pressure=None, altitude=None,
          extras=False, **entered):
    """States for arrays of entries: NumPy arrays (or scalars, or lists, or
    pint quantities) of any shape that broadcast together. Masked entries of
    a masked array are empty cells; NumPy integers are read as numbers;
    complex, bool and date-time arrays are refused (TypeError). Plain
    numbers and the results are in `units` ("si", the default,
    "conventional" or "ip"), as for `state`; `si` is its deprecated alias.

    `pressure` and `altitude` are as for `state`; `pressure` may also be an
    array of kPa that broadcasts with the entries, each row's own total
    pressure (NaN: 760 mmHg), as a pressure column of vaporin-calc's batch.

    Returns a dict of the six results (with `extras`, also DP, PV, MU, RHO
    and XG), float64 arrays of the broadcast shape, and "status": an array
    of str holding, for each row, the status vaporin-calc writes: "ok",
    "not-physical", "no-solution", "not-held", or the error (the refusal, an
    arithmetic fault, or "DB: empty cell" for a NaN entry). Rows of "ok" and
    "not-physical" (STATUSES_WITH_VALUES) hold the double that
    ``vaporin-calc --digits full`` prints for the same entry; every other row
    holds NaN in every quantity, and a FailedRowsWarning says how many rows
    failed.

    The rows run on oneTBB's threads with Python's lock released; `threads`
    caps them (default: every core). `progress`, when given, is called now
    and then with (rows done, rows) on the calling thread. Ctrl+C stops the
    solve within a fraction of a second and raises KeyboardInterrupt.

    >>> import numpy as np
    >>> r = solve(DB=[[20], [30]], RH=[40, 60, 80])
    >>> r["WB"].shape
    (2, 3)
    >>> solve(H=[12, np.nan], WB=17)["status"].tolist()
    ['this pair of quantities cannot be calculated', 'H: empty cell']
    """
    system = _unit_system(units, si)
    pair = _pair(entered)
    at = _pressure(pressure, altitude)
    inputs, entry_units = [], []
    for index, name, value in pair:
        values, unit = _entry_values(index, name, value)
        inputs.append(values)
        entry_units.append(unit)
    if at.rows is not None:
        inputs.append(_np.asarray(at.rows, dtype=_np.float64))
    try:
        inputs = _np.broadcast_arrays(*inputs)
    except ValueError as e:
        raise ValueError(f"{pair[0][1]}, {pair[1][1]} (and pressure) do not broadcast together: {e}") from None
    shape = inputs[0].shape
    flat = [_np.ascontiguousarray(x).reshape(-1) for x in inputs]
    if at.rows is not None:
        at = at._replace(rows=flat[2])
    solved = _solve_flat(pair, flat[0], flat[1], system, threads, progress, pressure=at,
                         extras=extras, units=entry_units)
    _warn_failed(solved, stacklevel=2)
    names = QUANTITIES + (EXTRAS if extras else ())
    out = {name: solved.results[k].reshape(shape) for k, name in enumerate(names)}
    out["status"] = solved.statuses.reshape(shape)
    return out


from .air_modes import modes  # noqa: E402  (after the names it uses)

# The engine's scan threads end before the interpreter does.
_atexit.register(_vaporin.stop_threads)
