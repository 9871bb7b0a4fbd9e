"""Whole tables read by vaporin's own reader: a CSV file as
``vaporin-calc --batch`` reads it (header names and units, a pressure
column, a time column), or an EnergyPlus weather file (EPW), known by its
first record.

>>> import vaporin.tables
>>> text = "time,DB,RH\\n2024-07-01 13:00,25,50\\n2024-07-01 14:00,26,50\\n"
>>> t = vaporin.tables.read_table(text.encode(), name="log.csv")
>>> t["WB"].round(2).tolist(), t["status"].tolist()
([17.88, 18.71], ['ok', 'ok'])
"""

import os as _os
import warnings as _warnings

import numpy as _np

from . import QUANTITIES, _unit_system, _vaporin

__all__ = ["read_table"]


def read_table(source, *, units="si", si=None, format="detect", name=None, date_order=None):
    """The rows of one table as a pandas DataFrame: "time" (the row's time
    from its time column or a weather record's date, NaT without one), the
    six results as vaporin-calc writes them (NaN in a row that is not
    "ok" or "not-physical"), "status" and "line" (the row's line in the
    file). Cells whose header names no unit, and the results, are in `units`
    ("si", the default, "conventional" or "ip"; `si` is its deprecated
    alias). `source` is a path or the file's bytes; `format` is "detect",
    "csv" or "epw". `date_order` is "dmy", "mdy" or "ymd" for a time
    column's dates (None: as the dates decide; dates that may be read
    either way are then NaT). A weather file's station is in
    ``attrs["station"]``. What the reader says of the whole table (its
    times not read, rows solved at the elevation's pressure) is a
    UserWarning, as vaporin-calc --batch says it. Raises ValueError for a
    table whose header names no input columns.
    """
    if isinstance(source, (bytes, bytearray)):
        data = bytes(source)
        name = name or "<bytes>"
    else:
        path = _os.fspath(source)
        with open(path, "rb") as f:
            data = f.read()
        name = name or path
    system = _unit_system(units, si)
    _check_options(format, date_order)
    solved = _vaporin.solve_table(data, name, system, format, date_order or "")
    for notice in solved["notices"]:
        _warnings.warn(notice, UserWarning, stacklevel=2)
    frame = _frame_of(solved)
    frame.attrs["station"] = solved["station"]
    return frame


def _check_options(format, date_order):
    if format not in ("detect", "csv", "epw"):
        raise ValueError(f'format must be "detect", "csv" or "epw", not {format!r}')
    if date_order not in (None, "dmy", "mdy", "ymd"):
        raise ValueError(f'date_order must be None, "dmy", "mdy" or "ymd", not {date_order!r}')


def _frame_of(solved):
    """The DataFrame of rows the reader solved: time, the six, status, line."""
    import pandas as _pd

    seconds = solved["time"]
    times = _pd.to_datetime(_np.where(_np.isnan(seconds), _np.nan, seconds), unit="s")
    frame = _pd.DataFrame({"time": times})
    for k, quantity in enumerate(QUANTITIES):
        frame[quantity] = solved["results"][k]
    # One str object per distinct status, shared by its rows.
    frame["status"] = _np.array(solved["words"], dtype=object)[solved["status"]]
    frame["line"] = solved["line"]
    return frame


def _cut_table(path, parts, format, date_order):
    """The opening of the CSV table at `path` and its records cut into at
    most `parts` parts at record starts (see _vaporin.cut_table); the
    reader's notices are warned here, once for the whole table."""
    with open(path, "rb") as f:
        size = _os.fstat(f.fileno()).st_size
        cut = _vaporin.cut_table(f, path, size, parts, format, date_order or "")
    for notice in cut["notices"]:
        _warnings.warn(notice, UserWarning, stacklevel=3)
    return cut


def _read_part(path, head, begin, end, first_line, units, format, date_order):
    """The rows of bytes [begin, end) of the CSV table at `path`, read with
    the opening decided from `head`."""
    with open(path, "rb") as f:
        f.seek(begin)
        part = f.read(end - begin)
    return _frame_of(_vaporin.solve_table_part(head, part, first_line, path, units, format,
                                               date_order or ""))
