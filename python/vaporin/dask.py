"""States for the rows of a Dask DataFrame, one partition at a time on the
cluster's workers.

>>> import pandas as pd, dask.dataframe as dd
>>> from vaporin.dask import solve_frame
>>> ddf = dd.from_pandas(pd.DataFrame({"t": [20.0, 25.0, 30.0], "rh": 50.0}), npartitions=2)
>>> solve_frame(ddf, DB="t", RH="rh")["WB[°C]"].compute().round(2).tolist()
[13.77, 17.88, 21.99]
"""

import os

from . import _pair, _unit_system
from .pandas import solve_frame as _solve_partition

__all__ = ["BLOCKSIZE", "solve_files", "solve_frame"]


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


#: Bytes of a CSV file solved by one task of solve_files: some 350,000 rows
#: of two inputs, about 0.4 s of one core's work; smaller parts cost about
#: 5 % more in all (1 MiB, on 3 threads) for their tasks' own work.
BLOCKSIZE = 4 << 20


def solve_files(paths, *, units="si", si=None, format="detect", date_order=None,
                blocksize=BLOCKSIZE):
    """One lazy DataFrame of many tables (CSV or weather files), each read
    and solved by vaporin's own reader inside its own tasks, with a "file"
    column naming it: the states of hundreds of stations in one graph. The
    columns are those of vaporin.tables.read_table, in `units` as there.

    A CSV file larger than `blocksize` bytes (None: no file) is cut into
    parts of about that size at the starts of its records (line ends outside
    quoted fields), one task each: the file is scanned here once for where
    its records start (which only reading it from the start can tell, a
    quoted field may hold line breaks), and its header, and the rows the
    reader looks at to decide the decimal separator and the dates' order,
    are read here once and handed to every part, so that the parts give the
    rows of the whole file's reading, bit for bit, with the file's own line
    numbers.
    What the reader says of a file (its times not read, a decimal comma) is
    warned here. A weather file is read whole. Raises ValueError here for a
    file whose header names no input columns.
    """
    import dask
    import dask.dataframe as dd
    import pandas as pd

    from .tables import _check_options, _cut_table, _read_part, read_table

    system = _unit_system(units, si)  # decided, and warned about, here once
    _check_options(format, date_order)
    if blocksize is not None and (isinstance(blocksize, bool) or not isinstance(blocksize, int)
                                  or blocksize < 1):
        raise ValueError(f"blocksize must be a positive number of bytes or None, not {blocksize!r}")

    def one(path):
        frame = read_table(path, units=system, format=format, date_order=date_order)
        frame.insert(0, "file", str(path))
        return frame

    def part(path, head, begin, end, first_line):
        frame = _read_part(path, head, begin, end, first_line, system, format, date_order)
        frame.insert(0, "file", str(path))
        return frame

    paths = [os.fspath(p) for p in paths]
    if not paths:
        raise ValueError("no files to solve")
    tasks = []
    for path in paths:
        size = os.path.getsize(path)
        if blocksize is None or format == "epw" or size <= blocksize:
            tasks.append(dask.delayed(one)(path))
            continue
        cut = _cut_table(path, -(-size // blocksize), format, date_order)
        if cut["weather"]:
            tasks.append(dask.delayed(one)(path))
            continue
        head = cut["head"]
        tasks.extend(dask.delayed(part)(path, head, *span) for span in cut["parts"])
    meta = pd.DataFrame({"file": pd.Series(dtype=object), "time": pd.Series(dtype="datetime64[ns]")})
    from . import QUANTITIES
    for quantity in QUANTITIES:
        meta[quantity] = pd.Series(dtype="float64")
    meta["status"] = pd.Series(dtype=object)
    meta["line"] = pd.Series(dtype="uint64")
    return dd.from_delayed(tasks, meta=meta)
