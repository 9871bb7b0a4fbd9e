"""States for the rows of a Dask DataFrame, one partition at a time on the
cluster's workers.

>>> import pandas as pd, dask.dataframe as dd
>>> from vaporin.dask import solve_frame
>>> ddf = dd.from_pandas(pd.DataFrame({"t": [20.0, 25.0, 30.0], "rh": 50.0}), npartitions=2)
>>> solve_frame(ddf, DB="t", RH="rh")["WB[°C]"].compute().round(2).tolist()
[13.77, 17.88, 21.99]
"""

from . import _pair, _unit_system
from .pandas import solve_frame as _solve_partition

__all__ = ["solve_files", "solve_frame"]


def solve_frame(ddf, *, units="si", si=None, threads=None, pressure=None, altitude=None, P=None,
                extras=False, **columns):
    """`ddf` with the six results and the status appended, lazily: each
    partition goes through vaporin.pandas.solve_frame where it is computed,
    with the same `units` ("si", the default, "conventional" or "ip";
    `si` is its deprecated alias), `pressure`, `altitude`, `P` and `extras`.

    A partition solved twice (a worker lost and its task run again) gives the
    same bits, so a retry neither loses nor doubles rows. `threads` caps the
    threads of each partition's solve (default: every core of its worker).
    """
    _pair(columns)  # unknown names fail here, not on the workers
    # Decided (and warned about) once here; the workers get the system.
    system = _unit_system(units, si)
    # The empty frame that describes the result: the solve of no rows.
    options = dict(units=system, threads=threads, pressure=pressure, altitude=altitude, P=P,
                   extras=extras, **columns)
    meta = _solve_partition(ddf._meta, **options)
    return ddf.map_partitions(_solve_partition, meta=meta, **options)


def solve_files(paths, *, units="si", si=None, format="detect", date_order=None):
    """One lazy DataFrame of many tables (CSV or weather files), each read
    and solved by vaporin's own reader inside its own task, with a "file"
    column naming it: the states of hundreds of stations in one graph. The
    columns are those of vaporin.tables.read_table, in `units` as there.
    """
    import dask
    import dask.dataframe as dd
    import pandas as pd

    from .tables import read_table

    system = _unit_system(units, si)  # decided, and warned about, here once

    def one(path):
        frame = read_table(path, units=system, format=format, date_order=date_order)
        frame.insert(0, "file", str(path))
        return frame

    paths = list(paths)
    if not paths:
        raise ValueError("no files to solve")
    meta = pd.DataFrame({"file": pd.Series(dtype=object), "time": pd.Series(dtype="datetime64[ns]")})
    from . import QUANTITIES
    for quantity in QUANTITIES:
        meta[quantity] = pd.Series(dtype="float64")
    meta["status"] = pd.Series(dtype=object)
    meta["line"] = pd.Series(dtype="uint64")
    return dd.from_delayed([dask.delayed(one)(p) for p in paths], meta=meta)
