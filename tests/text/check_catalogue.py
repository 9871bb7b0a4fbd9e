#!/usr/bin/env python3
"""Checks that every message the sources translate has its Japanese.

A text written as Tr("...") in the command line's, the shared rows' and the comfort code
is looked up by its English in text/message_catalog.cpp; a text missing
there would leave a Japanese run with an English line. String literals are
read as C++ joins them (adjacent literals, raw strings, the usual escapes).

Usage: check_catalogue.py <repository root>
"""

import pathlib
import re
import sys

LITERAL = r'(?:R"\((?:.|\n)*?\)"|"(?:\\.|[^"\\\n])*")'
JOINED = rf"{LITERAL}(?:\s*{LITERAL})*"
# Tr("...") or Tr("...", language).
TRANSLATED = re.compile(rf"\bTr\(\s*({JOINED})\s*(?:,[^()]*)?\)")
ENTRY = re.compile(rf"\{{\s*({JOINED})\s*,\s*({JOINED})\s*\}}")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def value(joined):
    text = ""
    for part in re.findall(LITERAL, joined):
        if part.startswith('R"('):
            text += part[3:-2]
        else:
            text += re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), part[1:-1])
    return text


def main(root):
    catalogue = (root / "text" / "message_catalog.cpp").read_text(encoding="utf-8")
    known = {value(english) for english, _ in ENTRY.findall(catalogue)}
    missing = []
    for folder in ("cli", "rows", "text", "process", "modes", "comfort"):
        for path in sorted((root / folder).rglob("*.cpp")):
            for joined in TRANSLATED.findall(path.read_text(encoding="utf-8")):
                if value(joined) not in known:
                    missing.append(f"{path.relative_to(root)}: no Japanese for {value(joined)!r}")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
