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
    import pandas as _pd

    if isinstance(source, (bytes, bytearray)):
        data = bytes(source)
        name = name or "<bytes>"
    else:
        path = _os.fspath(source)
        with open(path, "rb") as f:
            data = f.read()
        name = name or path
    system = _unit_system(units, si)
    if format not in ("detect", "csv", "epw"):
        raise ValueError(f'format must be "detect", "csv" or "epw", not {format!r}')
    if date_order not in (None, "dmy", "mdy", "ymd"):
        raise ValueError(f'date_order must be None, "dmy", "mdy" or "ymd", not {date_order!r}')
    solved = _vaporin.solve_table(data, name, system, format, date_order or "")
    for notice in solved["notices"]:
        _warnings.warn(notice, UserWarning, stacklevel=2)
    seconds = solved["time"]
    times = _pd.to_datetime(_np.where(_np.isnan(seconds), _np.nan, seconds), unit="s")
    frame = _pd.DataFrame({"time": times})
    for k, quantity in enumerate(QUANTITIES):
        frame[quantity] = solved["results"][k]
    frame["status"] = _np.array(solved["status"], dtype=object)
    frame["line"] = solved["line"]
    frame.attrs["station"] = solved["station"]
    return frame
