#!/usr/bin/env python3
"""Rows per second of the Python module: one NumPy solve of a million rows
against vaporin-calc --batch --digits full on the same rows, and a Dask
solve of CSV partitions on local clusters of 1, 2 and every core's worker
processes. Medians of --repeat runs.

Usage: PYTHONPATH=build/python/package bench/python_rates.py [--rows N]
       [--scan-rows N] [--dask-rows N] [--calc build/cli/vaporin-calc] [--repeat 3]
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

import numpy as np
import pandas as pd

import vaporin


def median_time(run, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--scan-rows", type=int, default=100_000)
    parser.add_argument("--dask-rows", type=int, default=4_000_000)
    parser.add_argument("--partitions", type=int, default=32)
    parser.add_argument("--calc", default="build/cli/vaporin-calc")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    cores = os.cpu_count()
    print(f"cores {cores}, load {os.getloadavg()[0]:.1f}")

    rng = np.random.default_rng(1)
    # A closed form, and a pair that scans the humidity grid.
    n, m = args.rows, args.scan_rows
    pairs = {"DB/RH": ("DB", rng.uniform(-20, 45, n).round(2), "RH", rng.uniform(0, 100, n).round(1)),
             "DB/WB": ("DB", rng.uniform(0, 45, m).round(2), "WB", rng.uniform(0, 30, m).round(2))}
    with tempfile.TemporaryDirectory() as scratch:
        for label, (a, va, b, vb) in pairs.items():
            path = os.path.join(scratch, "rows.csv")
            pd.DataFrame({a: va, b: vb}).to_csv(path, index=False)
            numpy_s = median_time(lambda: vaporin.solve(**{a: va, b: vb}), args.repeat)
            calc_s = median_time(lambda: subprocess.run(
                [args.calc, "--batch", path, "--digits", "full", "-o", os.devnull], check=False),
                args.repeat)
            print(f"{label}: {len(va)} rows: numpy {len(va) / numpy_s:,.0f} rows/s, "
                  f"vaporin-calc {len(va) / calc_s:,.0f} rows/s")

        import dask.dataframe as dd
        import distributed
        from vaporin.dask import solve_frame as dask_solve_frame

        folder = os.path.join(scratch, "parts")
        os.mkdir(folder)
        whole = pd.DataFrame({"DB": rng.uniform(-20, 45, args.dask_rows).round(2),
                              "RH": rng.uniform(0, 100, args.dask_rows).round(1)})
        for k, part in enumerate(np.array_split(whole, args.partitions)):
            part.to_csv(os.path.join(folder, f"part-{k:03d}.csv"), index=False)
        for workers in sorted({1, 2, cores}):
            with distributed.LocalCluster(n_workers=workers, threads_per_worker=1,
                                          dashboard_address=None, silence_logs=50) as cluster, \
                    distributed.Client(cluster):
                def run():
                    ddf = dd.read_csv(os.path.join(folder, "part-*.csv"), blocksize=None)
                    solved = dask_solve_frame(ddf, DB="DB", RH="RH", threads=1)
                    assert len(solved.compute()) == args.dask_rows
                seconds = median_time(run, args.repeat)
            print(f"dask, {workers} worker(s): {args.dask_rows / seconds:,.0f} rows/s "
                  "(CSV read, solve and gather)")


if __name__ == "__main__":
    main()
