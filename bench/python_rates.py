#!/usr/bin/env python3
"""Rows per second of the Python module: one NumPy solve of a million rows
on one thread and on every core against vaporin-calc --batch --digits full
on the same rows, and one CSV file of --dask-rows rows read and solved by
the project's reader in Dask tasks (vaporin.dask.solve_files, cut into
parts of --blocksize bytes) on local clusters of 1 and 4 worker processes
of --threads-per-worker threads each, beside one process with every
thread. Medians of --repeat runs.

Usage: PYTHONPATH=build/python/package bench/python_rates.py [--rows N]
       [--scan-rows N] [--dask-rows N] [--calc build/cli/vaporin-calc] [--repeat 3]
       [--threads-per-worker 3] [--blocksize BYTES]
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
    parser.add_argument("--threads-per-worker", type=int, default=3)
    parser.add_argument("--blocksize", type=int, default=None)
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
            one_s = median_time(lambda: vaporin.solve(**{a: va, b: vb}, threads=1), args.repeat)
            calc_s = median_time(lambda: subprocess.run(
                [args.calc, "--batch", path, "--digits", "full", "-o", os.devnull], check=False),
                args.repeat)
            print(f"{label}: {len(va)} rows: numpy {numpy_s:.3f} s on every core, {one_s:.3f} s on "
                  f"one thread; vaporin-calc {calc_s:.3f} s")

        import distributed
        from vaporin.dask import BLOCKSIZE, solve_files

        path = os.path.join(scratch, "rows.csv")
        pd.DataFrame({"DB": rng.uniform(-20, 45, args.dask_rows).round(2),
                      "RH": rng.uniform(0, 100, args.dask_rows).round(1)}).to_csv(path, index=False)
        blocksize = args.blocksize or BLOCKSIZE

        def pandas_then_solve():
            frame = pd.read_csv(path)
            vaporin.solve(DB=frame["DB"].to_numpy(), RH=frame["RH"].to_numpy())

        def solved(**compute):
            frame = solve_files([path], blocksize=blocksize).compute(**compute)
            assert len(frame) == args.dask_rows

        print(f"{args.dask_rows} rows, {os.path.getsize(path) / 1e6:.1f} MB, parts of {blocksize} bytes")
        print(f"one process, every thread: pandas.read_csv and vaporin.solve "
              f"{median_time(pandas_then_solve, args.repeat):.3f} s; solve_files on the threaded "
              f"scheduler {median_time(lambda: solved(scheduler='threads'), args.repeat):.3f} s")
        for workers in (1, 4):
            with distributed.LocalCluster(n_workers=workers,
                                          threads_per_worker=args.threads_per_worker,
                                          dashboard_address=None, silence_logs=50) as cluster, \
                    distributed.Client(cluster):
                solved()  # the workers import the module first
                count_s = median_time(
                    lambda: solve_files([path], blocksize=blocksize)["WB"].count().compute(),
                    args.repeat)
                seconds = median_time(solved, args.repeat)
            print(f"dask, {workers} worker(s) of {args.threads_per_worker} threads: {seconds:.3f} s "
                  f"(read, solve and gather), {count_s:.3f} s (read, solve and count)")


if __name__ == "__main__":
    main()
