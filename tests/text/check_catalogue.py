#!/usr/bin/env python3
"""Checks that every message the sources translate has its Japanese.

A text written as Tr("...") or QTr("...") in the command line's, the rows',
the comfort, the window's and the chart's code is looked up by its English
in text/message_catalog.cpp; a text missing there would leave a Japanese run
with an English line. The window's and the chart's sources hold no Japanese
literal outside comments (font family names aside): their words are in the
catalogue, so each has its English. The built-in zones' names are checked
too. String literals are
read as C++ joins them (adjacent literals, raw strings, the usual escapes).

Usage: check_catalogue.py <repository root>
"""

import json
import pathlib
import re
import sys

LITERAL = r'(?:R"\((?:.|\n)*?\)"|"(?:\\.|[^"\\\n])*")'
JOINED = rf"{LITERAL}(?:\s*{LITERAL})*"
# Tr("...") or Tr("...", language).
TRANSLATED = re.compile(rf"\bQ?Tr\(\s*({JOINED})\s*(?:,[^()]*)?\)")
ENTRY = re.compile(rf"\{{\s*({JOINED})\s*,\s*({JOINED})\s*\}}")
JAPANESE = re.compile(r"[\u3000-\u30fa\u30fc-\u9fff\uff00-\uffef]")  # the middle dot ・ aside
FONT_FAMILIES = {"ＭＳ Ｐゴシック", "IPA Pゴシック"}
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
    for folder in ("cli", "rows", "text", "process", "modes", "comfort", "zones", "chart", "chartview",
                   "chartcli", "ui", "app"):
        for path in sorted(list((root / folder).rglob("*.cpp")) + list((root / folder).rglob("*.h"))):
            for joined in TRANSLATED.findall(path.read_text(encoding="utf-8")):
                if value(joined) not in known:
                    missing.append(f"{path.relative_to(root)}: no Japanese for {value(joined)!r}")
    zones = json.loads((root / "zones" / "builtin_zones.json").read_text(encoding="utf-8"))
    for zone in zones["zones"]:
        if zone["name"] not in known and not zone["name"].startswith("TC 9.9 A"):
            missing.append(f"zones/builtin_zones.json: no Japanese for {zone['name']!r}")
    for folder in ("chart", "chartview", "chartcli", "ui", "app", "platform"):
        for path in sorted(list((root / folder).rglob("*.cpp")) + list((root / folder).rglob("*.h"))):
            code = re.sub(r"//[^\n]*", "", path.read_text(encoding="utf-8"))
            for literal in re.findall(LITERAL, code):
                text = value(literal)
                if JAPANESE.search(text) and text not in FONT_FAMILIES:
                    missing.append(f"{path.relative_to(root)}: Japanese outside the catalogue: {text!r}")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
