"""A local cluster of worker processes solving CSV partitions, one worker
killed while it runs: the result is the single-process result, bit for bit,
every row once."""

import os
import signal
import time

import numpy as np
import pandas as pd
import pytest

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")

import vaporin.dask  # noqa: E402
from vaporin.pandas import result_columns, solve_frame  # noqa: E402

# The calculator's own units (H in kcal/kg), those of vaporin-calc these
# tests compare with; the module itself starts in SI.
CONV = "conventional"

# Rows and partitions: enough for a run of several seconds on two cores, so
# that the kill lands mid-run, and still a modest test.
ROWS = int(os.environ.get("VAPORIN_DASK_ROWS", 2_000_000))
PARTITIONS = int(os.environ.get("VAPORIN_DASK_PARTITIONS", 24))


@pytest.fixture(scope="module")
def partitions(tmp_path_factory):
    """CSV files of sensor readings with a row id, and the whole as one frame."""
    folder = tmp_path_factory.mktemp("readings")
    rng = np.random.default_rng(2026)
    whole = pd.DataFrame({
        "id": np.arange(ROWS),
        "DB": rng.uniform(-20, 45, ROWS).round(2),
        "RH": rng.uniform(0, 105, ROWS).round(1),
    })
    for k, part in enumerate(np.array_split(whole, PARTITIONS)):
        part.to_csv(folder / f"part-{k:03d}.csv", index=False)
    return folder, whole


def test_cluster_with_a_killed_worker_gives_the_single_process_result(partitions, tmp_path):
    folder, whole = partitions
    expected = solve_frame(whole, units=CONV, DB="DB", RH="RH", threads=1)

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, silence_logs=50,
                                  local_directory=str(tmp_path)) as cluster, \
            distributed.Client(cluster) as client:
        ddf = dd.read_csv(str(folder / "part-*.csv"), blocksize=None)
        solved = vaporin.dask.solve_frame(ddf, units=CONV, DB="DB", RH="RH", threads=1)
        futures = client.compute(solved.to_delayed())

        # Once the first partition is back, kill a worker that is busy with
        # another: its tasks are lost and Dask runs them again elsewhere.
        distributed.wait(futures, return_when="FIRST_COMPLETED")
        busy = [w for w, tasks in client.processing().items() if tasks]
        pids = client.run(os.getpid)
        assert busy and not all(f.done() for f in futures), "the run ended before the kill"
        os.kill(pids[busy[0]], signal.SIGKILL)

        got = pd.concat(client.gather(futures))
        deadline = time.monotonic() + 30
        while len(client.scheduler_info()["workers"]) < 2 and time.monotonic() < deadline:
            time.sleep(0.1)

    got = got.sort_values("id", kind="stable").reset_index(drop=True)
    assert got["id"].tolist() == list(range(ROWS)), "rows lost or doubled"
    for column in result_columns(CONV)[:-1]:
        assert np.array_equal(got[column].to_numpy().view(np.uint64),
                              expected[column].to_numpy().view(np.uint64)), column
    assert got["status"].tolist() == expected["status"].tolist()
