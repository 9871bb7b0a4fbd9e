#!/usr/bin/env python3
"""Reads vaporin-calc's batch output as strict CSV tools do, and feeds it back.

Every file below (the shapes the batch tests use: quoting, delimiters, byte
order mark, CRLF, ragged and blank lines, clashing names, units, failed rows)
is run through `vaporin-calc --batch -`. The output must be CSV that Python's
csv module reads with unique column names (letter case ignored) and the
header's number of fields in every row that is not blank, and it must read
back through `vaporin-calc --batch -` (with the same reading options) to the
same kind of output. JSON Lines
output must hold one JSON object a line.

Usage: strict_output_check.py <vaporin-calc>
"""

import csv
import io
import json
import subprocess
import sys

FILES = [
    ("DB,RH\n25,50\n", []),
    ("note,rh [%],site,db[°F]\n\"a,b\",50,x,77\n", []),
    ("\ufeffDB;RH\r\n25;50\r\n", []),
    ("DB\tRH\n25\t50\n", []),
    ("DB,RH\n\" 25 \",\"50\t\"\n", []),
    ("id,DB,RH\n1,25,50\n2,,50\n3,abc,50\n4,-273.15,50\n5,25\n6,25,50,extra,\"more\"\n\n8,25,150\n  \n9,25,50",
     []),
    ("DB;H\n25;50,27\n", ["--si", "--locale"]),
    ("DB,RH,status\n25,50,x\n", []),
    ("rh[%],DB,Status,DB[°C]_2\n50,25,x,y\n", []),
    ("Temp_1 (°F),Hum_1,Temp_2\n77,50,3\n", ["--columns", "DB=Temp_1,RH=Hum_1"]),
    ("DB,RH,WB\n25,50,1\n", ["--columns", "DB=DB,RH=RH"]),
    ("Temperature (°C),rh_pct,note\n25,50,\"line\nbreak\"\n", []),
    ("DB,RH\n25,50\n", ["--format", "tsv"]),
    ("DB,RH\n25,50\n", ["--digits", "full"]),
    ("DB,RH,P[hPa]\n25,50,1013.25\n25,50,\n", ["--extra", "all"]),
    ("DB,DP,status\n25,15,x\n", ["--extra", "DP,XG"]),
]


def run(calc, text, args):
    done = subprocess.run([calc, "--batch", "-", *args], input=text.encode(),
                          capture_output=True, timeout=60)
    if done.returncode not in (0, 1, 3):
        raise AssertionError(f"exit {done.returncode} for {text!r}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def check_csv(output, delimiter, label):
    rows = list(csv.reader(io.StringIO(output.lstrip("\ufeff"), newline=""), delimiter=delimiter,
                           strict=True))
    header = rows[0]
    names = [name.strip().lower() for name in header]
    if len(set(names)) != len(names):
        raise AssertionError(f"{label}: repeated column names in {header}")
    for number, row in enumerate(rows[1:], start=2):
        if row and len(row) != len(header):
            raise AssertionError(f"{label}: row {number} has {len(row)} fields, header {len(header)}")


def main(calc):
    failures = 0
    for text, args in FILES:
        label = repr(text[:30])
        delimiter = "\t" if "\t" in text.split("\n")[0] or "tsv" in args else (
            ";" if ";" in text.split("\n")[0] else ",")
        try:
            once = run(calc, text, args)
            check_csv(once, delimiter, label)
            # Read back with the same reading options; the output's own
            # delimiter is detected again.
            back = [a for a in args if a not in ("--format", "tsv")]
            twice = run(calc, once, back)
            check_csv(twice, delimiter, label + " read back")
            jsonl = [a for a in args if a not in ("--format", "tsv")] + ["--format", "jsonl"]
            for line in run(calc, text, jsonl).splitlines():
                if not isinstance(json.loads(line), dict):
                    raise AssertionError(f"{label}: {line} is no JSON object")
        except (AssertionError, csv.Error, ValueError) as problem:
            print(problem)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
