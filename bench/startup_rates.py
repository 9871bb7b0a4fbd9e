#!/usr/bin/env python3
"""The start of vaporin-calc as a whole process: `vaporin-calc DB=25 RH=50`
against a C one-shot that computes the same six quantities (written and
compiled here), run in turn so that both see the same load. Medians of
--runs runs each, with the load average and the cores.

vaporin-calc is copied and stripped first, as the package installs it: a
binary as the linker left it, with its debug information, is mapped in
smaller pieces of the page cache and starts some 5 % slower.

Usage: bench/startup_rates.py [--calc build/cli/vaporin-calc] [--runs 2000]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

# Saturation over water and ice (Hyland and Wexler, Pa), the humidity ratio,
# enthalpy (kJ/kg), specific volume (m3/kg) and the wet bulb by bisection at
# 101.325 kPa: the work of one state, for a reference start-up.
ONE_SHOT_C = r"""
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
static const double P = 101325.0;
static double saturation(double t) {
  const double T = t + 273.15;
  if (t >= 0)
    return exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
               1.4452093e-8 * T * T * T + 6.5459673 * log(T));
  return exp(-5.6745359e3 / T + 6.3925247 - 9.677843e-3 * T + 6.2215701e-7 * T * T +
             2.0747825e-9 * T * T * T - 9.484024e-13 * T * T * T * T + 4.1635019 * log(T));
}
static double ratio(double pw) { return 0.621945 * pw / (P - pw); }
static double ratio_at_wet_bulb(double t, double wb) {
  const double ws = ratio(saturation(wb));
  return ((2501 - 2.326 * wb) * ws - 1.006 * (t - wb)) / (2501 + 1.86 * t - 4.186 * wb);
}
int main(int argc, char** argv) {
  const double t = argc > 2 ? atof(argv[1]) : 25, rh = argc > 2 ? atof(argv[2]) : 50;
  const double w = ratio(rh / 100 * saturation(t));
  const double h = 1.006 * t + w * (2501 + 1.86 * t);
  const double v = 287.042 * (t + 273.15) * (1 + 1.607858 * w) / P;
  double lo = -100, hi = t;
  for (int i = 0; i < 100 && hi - lo > 1e-9; ++i) {
    const double m = 0.5 * (lo + hi);
    if (ratio_at_wet_bulb(t, m) > w) hi = m; else lo = m;
  }
  printf("DB  %.2f\nRH  %.2f\nX   %.5f\nH   %.2f\nWB  %.2f\nV   %.4f\n", t, rh, w, h,
         0.5 * (lo + hi), v);
  return 0;
}
"""


def run_once(argv):
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    finally:
        os.close(null)
    if status != 0:
        raise SystemExit(f"{argv[0]} failed: {status}")
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--calc", default="build/cli/vaporin-calc")
    parser.add_argument("--runs", type=int, default=2000)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "one_shot.c")
        with open(source, "w") as f:
            f.write(ONE_SHOT_C)
        one_shot = os.path.join(scratch, "one_shot")
        subprocess.run(["cc", "-O2", "-o", one_shot, source, "-lm"], check=True)
        calc = os.path.join(scratch, "vaporin-calc")
        shutil.copyfile(args.calc, calc)
        os.chmod(calc, 0o755)
        if shutil.which("strip"):
            subprocess.run(["strip", calc], check=True)
            shutil.copyfile(calc, calc + ".copy")  # written in one piece
            os.replace(calc + ".copy", calc)
            os.chmod(calc, 0o755)
        commands = {"C one-shot": [one_shot, "25", "50"],
                    "vaporin-calc": [calc, "DB=25", "RH=50"]}
        times = {name: [] for name in commands}
        load_before = os.getloadavg()[0]
        for round_ in range(args.runs + 50):
            for name, argv in commands.items():
                elapsed = run_once(argv)
                if round_ >= 50:  # the first runs warm the caches
                    times[name].append(elapsed)
        load_after = os.getloadavg()[0]
    medians = {name: statistics.median(t) * 1e3 for name, t in times.items()}
    for name, median in medians.items():
        print(f"{name:14} {median:.3f} ms median of {args.runs}")
    print(f"ratio          {medians['vaporin-calc'] / medians['C one-shot']:.2f}")
    print(f"cores {os.cpu_count()}, load average {load_before:.1f} before, {load_after:.1f} after")


if __name__ == "__main__":
    main()
