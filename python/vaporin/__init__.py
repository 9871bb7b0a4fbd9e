"""The state of moist air at 760 mmHg (101.325 kPa) from any two of its
quantities, exact to the last digit of the vaporin calculator.

The quantities, by name (any letter case):

====  =========================  ==========================
name  quantity                   unit
====  =========================  ==========================
DB    dry-bulb temperature       °C
RH    relative humidity          %
X     absolute humidity          kg/kg' (per kg of dry air)
H     specific enthalpy          kcal/kg; kJ/kg with si=True
WB    wet-bulb temperature       °C
V     specific volume            m3/kg
====  =========================  ==========================

One state:

>>> import vaporin
>>> s = vaporin.state(DB=25, RH=50)
>>> round(s.X, 5), round(s.H, 2), round(s.WB, 2), round(s.V, 4)
(0.00987, 12.01, 17.88, 0.858)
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
from typing import NamedTuple as _NamedTuple

import numpy as _np

from . import _vaporin

__version__ = _vaporin.__version__

__all__ = [
    "ArithmeticError",
    "Error",
    "ENTRIES",
    "EXTRAS",
    "QUANTITIES",
    "RefusedPair",
    "State",
    "column_name",
    "solve",
    "state",
    "unit",
]

#: The six quantities in the engine's order.
QUANTITIES = ("DB", "RH", "X", "H", "WB", "V")
#: What may be entered: the six and the dew point.
ENTRIES = QUANTITIES + ("DP",)
#: The extra outputs: dew point [°C], vapour pressure [kPa], degree of
#: saturation [%], density of the moist air [kg/m3], X in g/kg'.
EXTRAS = ("DP", "PV", "MU", "RHO", "XG")
_UNITS = ("°C", "%", "kg/kg'", "kcal/kg", "°C", "m3/kg")
#: The status words of a row that has results ("ok", "no-solution",
#: "not-held", "not-physical"); any other status is an error.
STATUS_WORDS = _vaporin.STATUS_WORDS


class Error(Exception):
    """Base of the errors of a solve."""


class RefusedPair(Error):
    """The pair cannot be solved (H with WB); the message is the engine's."""


class ArithmeticError(Error, _builtins.ArithmeticError):
    """An arithmetic fault of the engine (an overflow, say); the message is
    the engine's text, as the window and vaporin-calc show it."""


class State(_NamedTuple):
    """The six results, the extra outputs and how the solve ended.

    ``status`` is ``"ok"``, ``"no-solution"`` (no state in -60 to 100 °C
    meets the pair: the values stand at the scan's bound), ``"not-held"``
    (the result does not hold both entered values: no state has them) or
    ``"not-physical"`` (the state is no real air, RH above 100 % say).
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


def unit(name, si=False):
    """The unit of quantity `name`.

    >>> unit("H"), unit("h", si=True), unit("X")
    ('kcal/kg', 'kJ/kg', "kg/kg'")
    """
    index = _index_of(name)
    return "kJ/kg" if si and index == 3 else _UNITS[index]


def column_name(name, si=False):
    """The name of a result column as vaporin-calc writes it, unit in brackets.

    >>> column_name("db"), column_name("H", si=True)
    ('DB[°C]', 'H[kJ/kg]')
    """
    return f"{QUANTITIES[_index_of(name)]}[{unit(name, si)}]"


def _index_of(name, names=QUANTITIES):
    if isinstance(name, str):
        upper = name.upper()
        if upper in names:
            return names.index(upper)
    raise ValueError(f"unknown quantity {name!r}: use two of {', '.join(names)}")


def _pair(entered):
    """The two entered quantities: ((index, name, value), (index, name, value))."""
    pair = []
    for name, value in entered.items():
        pair.append((_index_of(name, ENTRIES), name, value))
    if len(pair) != 2:
        raise ValueError(
            f"give exactly two of DB, RH, X, H, WB, V, DP; got {len(pair)}"
            + (f" ({', '.join(entered)})" if pair else "")
        )
    if pair[0][0] == pair[1][0]:
        raise ValueError(f"{pair[0][1]} and {pair[1][1]} name the same quantity")
    return pair


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, int) or threads < 1:
        raise ValueError(f"threads must be a whole number of at least 1, not {threads!r}")
    return threads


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


def _solve_flat(pair, a, b, si, threads, progress, names=None, pressure=_Pressure(),
                extras=False):
    """Rows of 1-D float64 arrays `a` and `b` (and the pressure's rows, if
    any): (results (6 or 11, n), statuses)."""
    (qa, name_a, _), (qb, name_b, _) = pair
    names = names or (name_a, name_b)
    results, indices, words = _vaporin.solve_arrays(
        qa, a, qb, b, bool(si), _threads(threads), names[0], names[1], progress,
        pressure.mmhg, pressure.rows, pressure.unit, pressure.name, bool(extras),
    )
    return results, _np.array(words, dtype=object)[indices]


def state(*, si=False, pressure=None, altitude=None, **entered):
    """The state of moist air from two entered quantities (any two of DB, RH,
    X, H, WB, V, or one of them with the dew point DP), at 760 mmHg or at
    `pressure` (kPa, or a text with its unit: "84.5kPa", "1013.25 hPa",
    "760mmHg") or `altitude` (m, or a text: "5250ft"), 400 to 1,100 hPa.

    >>> state(DB=25, RH=50)  # doctest: +ELLIPSIS
    State(DB=25.0, RH=50.0, X=0.00987..., H=12.007..., WB=17.884..., V=0.858..., DP=13.8..., ..., status='ok')
    >>> round(state(DB=25, RH=50, pressure="84.5kPa").X, 5)
    0.01187
    >>> round(state(si=True, db=25, h=50.27).RH, 2)
    50.02

    A state no real air has comes back with its status:

    >>> state(DB=25, RH=120).status
    'not-physical'

    Raises RefusedPair for H with WB, ArithmeticError for a fault of the
    engine (or for an entered DB outside the calculator's range, in words), and ValueError for a name it does not know, for anything but two
    names, and for a value that is not a finite number.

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
    pair = _pair(entered)
    at = _pressure(pressure, altitude)
    values = []
    for _, name, value in pair:
        number = float(value)
        if not _np.isfinite(number):
            raise ValueError(f"{name}: not a finite number: {value!r}")
        values.append(_np.array([number]))
    results, statuses = _solve_flat(pair, values[0], values[1], si, 1, None, pressure=at,
                                    extras=True)
    status = statuses[0]
    if status == _vaporin.REFUSAL_TEXT:
        raise RefusedPair(status)
    if status not in STATUS_WORDS:
        raise ArithmeticError(status)
    return State(*(float(v) for v in results[:, 0]), status)


def solve(*, si=False, threads=None, progress=None, pressure=None, altitude=None, extras=False,
          **entered):
    """States for arrays of entries: NumPy arrays (or scalars, or lists) of
    any shape that broadcast together.

    `pressure` and `altitude` are as for `state`; `pressure` may also be an
    array of kPa that broadcasts with the entries, each row's own total
    pressure (NaN: 760 mmHg), as a pressure column of vaporin-calc's batch.

    Returns a dict of the six results (with `extras`, also DP, PV, MU, RHO
    and XG), float64 arrays of the broadcast shape
    (NaN where a row failed), and "status": an array of str holding, for each
    row, the status vaporin-calc writes: "ok", "no-solution", "not-held",
    "not-physical", or the error (the refusal, an arithmetic fault, or
    "DB: empty cell" for a NaN entry). Every value is the double that
    ``vaporin-calc --digits full`` prints for the same entry.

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
    pair = _pair(entered)
    at = _pressure(pressure, altitude)
    inputs = [_np.asarray(pair[0][2], dtype=_np.float64), _np.asarray(pair[1][2], dtype=_np.float64)]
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
    results, statuses = _solve_flat(pair, flat[0], flat[1], si, threads, progress, pressure=at,
                                    extras=extras)
    names = QUANTITIES + (EXTRAS if extras else ())
    solved = {name: results[k].reshape(shape) for k, name in enumerate(names)}
    solved["status"] = statuses.reshape(shape)
    return solved


# The engine's scan threads end before the interpreter does.
_atexit.register(_vaporin.stop_threads)
