#!/usr/bin/env python3
"""Checks that the build shows each layer the headers of the layers it may
reach and of no other.

A layer's target is compiled with the include folders of the layers it
links (cmake/VaporinTargets.cmake), so it sees the layers that layers.txt
allows it and, through them, the layers those allow in turn. Asked of the
compiler for each layer's include folders (with __has_include, one header
of every other layer), the layers found must be exactly that closure: one
more means a layer links what layers.txt does not allow, or a folder such as
the source root is on its include path again, and the build would no longer
refuse an include across a forbidden edge.

Usage: check_layer_headers.py <repository root> <compiler> LAYER=DIR|DIR... ...
"""

import pathlib
import subprocess
import sys
import tempfile

from check_layers import read_layers


def closure(allowed, layer):
    seen, todo = set(), list(allowed[layer])
    while todo:
        used = todo.pop()
        if used not in seen:
            seen.add(used)
            todo.extend(allowed.get(used, ()))
    return seen


def a_header(root, layer):
    headers = sorted((root / layer).rglob("*.h"))
    return headers[0].relative_to(root).as_posix() if headers else None


def seen_by(compiler, folders, probes, work):
    probe = pathlib.Path(work) / "probe.cpp"
    probe.write_text(
        "".join(f'#if __has_include("{h}")\nvaporin_sees {layer}\n#endif\n'
                for layer, h in probes.items()),
        encoding="utf-8")
    command = [compiler, "-E", "-P", *(f"-I{d}" for d in folders if d), str(probe)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return {line.split()[1] for line in out.splitlines() if line.startswith("vaporin_sees ")}


def main(root, compiler, entries):
    allowed, _ = read_layers(root)
    probes = {layer: a_header(root, layer) for layer in allowed}
    probes = {layer: h for layer, h in probes.items() if h}
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for entry in entries:
            layer, _, folders = entry.partition("=")
            others = {m: h for m, h in probes.items() if m != layer}
            seen = seen_by(compiler, folders.split("|"), others, work)
            expected = closure(allowed, layer) & set(others)
            for m in sorted(seen - expected):
                problems.append(f"{layer}/ sees the headers of {m}/, which layers.txt does not let it reach")
            for m in sorted(expected - seen):
                problems.append(f"{layer}/ does not see the headers of {m}/, which it may include")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve(), sys.argv[2], sys.argv[3:]))
