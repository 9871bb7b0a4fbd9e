import csv
import io
import os
import subprocess

import pytest


@pytest.fixture
def calc_batch(tmp_path):
    """Runs vaporin-calc --batch --digits full over CSV text; the rows of its
    output as dicts."""
    calc = os.environ.get("VAPORIN_CALC")
    if not calc:
        pytest.skip("vaporin-calc is not built")

    def run(text, *options):
        source = tmp_path / "in.csv"
        source.write_text(text, encoding="utf-8")
        done = subprocess.run(
            [calc, "--batch", str(source), "--digits", "full", *options],
            capture_output=True, check=False, env={**os.environ, "LC_ALL": "C.UTF-8"},
        )
        assert done.returncode in (0, 1), done.stderr.decode()
        return list(csv.DictReader(io.StringIO(done.stdout.decode("utf-8"))))

    return run
