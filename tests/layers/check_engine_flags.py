#!/usr/bin/env python3
"""Checks that every translation unit that sees the engine's headers is
compiled with the engine's floating-point flags.

The engine's relations are partly inline in its headers; a translation unit
compiled with other flags holds its own copy of them, and the linker keeps
whichever copy it meets first. The flags travel with the engine's target;
this check fails when some target includes the engine's headers without
linking it (or overrides a flag after it).

Usage: check_engine_flags.py <repository root> <build dir> <flag>...
Reads <build dir>/compile_commands.json. Includes are followed through the
repository's own headers, written from the root or relative to the file.
"""

import json
import pathlib
import re
import shlex
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def setting(arg):
    """(option, value) for a floating-point option, or None.

    -ffp-contract=off -> ("fp-contract", "off"); -fno-fast-math ->
    ("fast-math", False); -Ofast turns fast-math on.
    """
    if arg.startswith("-ffp-contract="):
        return "fp-contract", arg.split("=", 1)[1]
    if arg == "-Ofast":
        return "fast-math", True
    if arg.startswith("-fno-"):
        return arg[len("-fno-"):], False
    if arg.startswith("-f") and "=" not in arg:
        return arg[len("-f"):], True
    return None


class Includes:
    """The repository's own headers a file reaches, cached per file."""

    def __init__(self, root):
        self.root = root
        self.seen = {}

    def resolve(self, name, where):
        for base in (self.root, where.parent):
            candidate = (base / name).resolve()
            if candidate.is_file():
                return candidate
        return None  # a system or generated header outside the tree

    def reached(self, path):
        if path in self.seen:
            return self.seen[path]
        self.seen[path] = set()  # an include cycle ends here
        found = set()
        for name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            header = self.resolve(name, path)
            if header is not None:
                found.add(header)
                found |= self.reached(header)
        self.seen[path] = found
        return found


def sees_engine(path, includes, engine):
    return path.is_relative_to(engine) or any(
        header.is_relative_to(engine) for header in includes.reached(path))


def main(root, build, required):
    engine = root / "engine"
    database = build / "compile_commands.json"
    if not database.is_file():
        print(f"{database}: missing (CMAKE_EXPORT_COMPILE_COMMANDS, a Makefile or Ninja build)")
        return 1
    wanted = {}
    for flag in required:
        option = setting(flag)
        if option is None:
            print(f"{flag}: not a floating-point option this check knows")
            return 1
        wanted[option[0]] = (flag, option[1])
    includes = Includes(root)
    problems = []
    checked = 0
    for entry in json.loads(database.read_text(encoding="utf-8")):
        source = (pathlib.Path(entry["directory"]) / entry["file"]).resolve()
        if not sees_engine(source, includes, engine):
            continue
        checked += 1
        args = entry.get("arguments") or shlex.split(entry["command"])
        last = {}
        for arg in args:
            option = setting(arg)
            if option is not None:
                last[option[0]] = option[1]
        for option, (flag, value) in wanted.items():
            if last.get(option) != value:
                problems.append(f"{source}: sees the engine's headers but is not built with {flag}")
    for problem in problems:
        print(problem)
    if checked == 0:
        print("no translation unit includes the engine's headers: wrong build directory?")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve(),
                  sys.argv[3:]))
