#!/usr/bin/env python3
"""Checks that every include keeps to the layers.

Each folder may include only from the folders that layers.txt (at the
repository root, also read by CMake) lists for it; a layer not marked "qt"
there uses no Qt; the engine's own headers under engine/detail/ are included
only by the engine, its tests, its benchmarks and the fuzz targets. Includes are folder-qualified
from the repository root, so a folder is the first part of the path.

The build refuses only part of this: each layer sees the headers of the
layers it links (cmake/VaporinTargets.cmake), and with them those of the
layers they link in turn, which their headers may include. An include
across a forbidden edge that the links reach that way (say ui/ of files/,
through platform/) compiles, and is refused here.

Usage: check_layers.py <repository root>
"""

import pathlib
import re
import sys

LAYER_LINE = re.compile(r"^([a-z]+)( qt)?:(.*)$")


def read_layers(root):
    """Folder -> the folders it may include from; and the folders on Qt."""
    allowed, on_qt = {}, set()
    lines = (root / "layers.txt").read_text(encoding="utf-8").splitlines()
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        match = LAYER_LINE.match(line)
        if not match:
            raise SystemExit(f"layers.txt: cannot read {line!r}")
        name, qt, uses = match.groups()
        allowed[name] = set(uses.split())
        if qt:
            on_qt.add(name)
    return allowed, on_qt


# Who may reach into the engine's internals.
DETAIL_USERS = ("engine/", "tests/engine/", "tests/fuzz/", "bench/")

OWN = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QT = re.compile(r"^\s*#\s*include\s+<Q", re.M)
CLI11 = re.compile(r"^\s*#\s*include\s+<CLI/", re.M)
WITHOUT_CLI11 = {"rows"}


def sources(root):
    """The .h and .cpp files of the checkout. Build directories are not
    entered: tests running beside this one make and remove files there."""
    for top in sorted(root.iterdir()):
        if top.name.startswith(("build", ".")):
            continue
        found = [top] if top.is_file() else top.rglob("*")
        yield from sorted(p for p in found if p.suffix in (".h", ".cpp") and p.is_file())


def main(root):
    allowed, on_qt = read_layers(root)
    problems = []
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        folder = rel.split("/", 1)[0]
        text = path.read_text(encoding="utf-8")
        for name in OWN.findall(text):
            if "/" not in name:
                problems.append(f"{rel}: include \"{name}\" is not folder-qualified")
                continue
            if name.startswith("engine/detail/") and not rel.startswith(DETAIL_USERS):
                problems.append(f"{rel}: includes the engine's internal {name}")
            top = name.split("/", 1)[0]
            if folder in allowed and top != folder and top not in allowed[folder]:
                problems.append(f"{rel}: {folder}/ may not include {name}")
        if folder in allowed and folder not in on_qt and QT.search(text):
            problems.append(f"{rel}: {folder}/ must not use Qt")
        if folder in WITHOUT_CLI11 and CLI11.search(text):
            problems.append(f"{rel}: {folder}/ must not use the command-line parser")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
