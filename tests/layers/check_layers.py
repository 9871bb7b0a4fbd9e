#!/usr/bin/env python3
"""Checks that every include keeps to the layers.

Each folder may include only from the folders below it; the engine, the
number text, the chart's geometry and the command line use no Qt; the
engine's own headers under engine/detail/ are included only by the engine,
its tests, its benchmarks and the fuzz targets. Includes are folder-qualified
from the repository root, so a folder is the first part of the path.

Usage: check_layers.py <repository root>
"""

import pathlib
import re
import sys

# Folder: the folders its sources may include from (itself always).
ALLOWED = {
    "engine": set(),
    "text": {"engine"},
    "chart": {"engine"},
    "cli": {"engine", "text"},
    "platform": {"engine", "text"},
    "ui": {"engine", "text", "platform"},
    "chartview": {"engine", "text", "chart", "platform"},
    "app": {"engine", "text", "chart", "platform", "ui", "chartview"},
}
WITHOUT_QT = {"engine", "text", "chart", "cli"}
# Who may reach into the engine's internals.
DETAIL_USERS = ("engine/", "tests/engine/", "tests/fuzz/", "bench/")

OWN = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QT = re.compile(r"^\s*#\s*include\s+<Q", re.M)


def main(root):
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel.startswith("build"):
            continue
        folder = rel.split("/", 1)[0]
        text = path.read_text(encoding="utf-8")
        for name in OWN.findall(text):
            if "/" not in name:
                problems.append(f"{rel}: include \"{name}\" is not folder-qualified")
                continue
            if name.startswith("engine/detail/") and not rel.startswith(DETAIL_USERS):
                problems.append(f"{rel}: includes the engine's internal {name}")
            top = name.split("/", 1)[0]
            if folder in ALLOWED and top != folder and top not in ALLOWED[folder]:
                problems.append(f"{rel}: {folder}/ may not include {name}")
        if folder in WITHOUT_QT and QT.search(text):
            problems.append(f"{rel}: {folder}/ must not use Qt")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
