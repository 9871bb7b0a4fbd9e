"""End-to-end checks of the real calculator on an X display.

Run by run_e2e.sh on an X server of its own, inside dbus-run-session. Every wait is
polled with a deadline; every process started here is ended on the way out.
"""

import configparser
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Vaporin Ver1.02b"
SIX = ("Top", "Left", "Width", "Height", "SI", "StayTop")
CLIENT_WIDTH, CLIENT_HEIGHT = 227, 153
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800
# The OFF button's centre in the window's client area.
OFF_POINT = (192 + 16, 128 + 12)

started = []


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=15.0, interval=0.1):
    """Polls probe() until it returns a true value; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


def output(*command, timeout=10):
    result = subprocess.run(command, capture_output=True, text=True,
                            timeout=timeout)
    return result.stdout if result.returncode == 0 else ""


def start(command, env=None):
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL)
    started.append(process)
    return process


def stop_everything():
    """Ends every process started here, newest first, and waits until each
    is gone: the X server is stopped after this, and nothing of ours may
    still hold the display then."""
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def start_window_manager():
    # The server already accepts connections (run_e2e.sh waits for that);
    # a manager that dies at start is reported, not waited for.
    manager = start(["openbox", "--sm-disable"], env=dict(os.environ))

    def running():
        check(manager.poll() is None,
              "the window manager ended at start with %s" % manager.poll())
        return output("wmctrl", "-m")

    wait_for("the window manager", running)


class Calculator:
    """One run of the binary with its own settings directory."""

    def __init__(self, binary, config_home, accessible=False):
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = config_home
        env["QT_QPA_PLATFORM"] = "xcb"
        if accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            env["QT_ACCESSIBILITY"] = "1"
        self.process = start([binary], env=env)
        self.window = wait_for("the window to be shown", self._find_window)
        # The window manager frames and maps the window asynchronously.
        wait_for("the window to settle", self._settled)

    def _find_window(self):
        check(self.process.poll() is None,
              "the calculator ended at start with %s" % self.process.poll())
        ids = output("xdotool", "search", "--onlyvisible", "--pid",
                     str(self.process.pid), "--name", "^" + TITLE + "$")
        ids = ids.split()
        return ids[0] if ids else None

    def _settled(self):
        return self.frame() is not None

    def frame(self):
        """The outer (frame) rectangle: the client's place on the root
        window widened by the frame extents that the window manager sets.
        (xdotool and wmctrl report the client offset twice under openbox.)"""
        info = output("xwininfo", "-id", self.window)
        extents = output("xprop", "-id", self.window, "_NET_FRAME_EXTENTS")
        x = re.search(r"Absolute upper-left X:\s+(-?\d+)", info)
        y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", info)
        w = re.search(r"Width:\s+(\d+)", info)
        h = re.search(r"Height:\s+(\d+)", info)
        e = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        if not (x and y and w and h and e):
            return None
        left, right, top, bottom = map(int, e.groups())
        return (int(x.group(1)) - left, int(y.group(1)) - top,
                int(w.group(1)) + left + right, int(h.group(1)) + top + bottom)

    def click_off(self):
        x, y = OFF_POINT
        subprocess.run(["xdotool", "mousemove", "--window", self.window,
                        str(x), str(y), "click", "1"], check=True, timeout=10)

    def wait_end(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the calculator did not end")


@contextlib.contextmanager
def scratch_session():
    """Starts the window manager and yields a scratch settings directory,
    removed afterwards."""
    start_window_manager()
    config = tempfile.mkdtemp(prefix="vaporin-e2e-")
    try:
        yield config
    finally:
        shutil.rmtree(config, ignore_errors=True)


def settings_file(config_home):
    return os.path.join(config_home, "Tessaro", "Vaporin.conf")


def read_settings(config_home):
    parser = configparser.ConfigParser()
    parser.optionxform = str
    check(parser.read(settings_file(config_home)), "no settings file")
    return {k: int(v) for k, v in parser["General"].items()}


def write_settings(config_home, values):
    os.makedirs(os.path.dirname(settings_file(config_home)), exist_ok=True)
    with open(settings_file(config_home), "w") as f:
        f.write("[General]\n")
        for key in SIX:
            f.write("%s=%d\n" % (key, values[key]))


# --- accessibility ---------------------------------------------------------

def accessible_app(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def accessible_texts(app):
    """(role, name, text) of every node below app."""
    import pyatspi
    found = []

    def walk(node, depth):
        if node is None or depth > 12:
            return
        role = node.getRoleName()
        name = node.name or ""
        text = ""
        try:
            t = node.queryText()
            text = t.getText(0, t.characterCount)
        except NotImplementedError:
            pass
        found.append((role, name, text))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)

    walk(app, 0)
    return found


def field_texts(app):
    """The six fields' texts keyed by the quantity named in their labels."""
    fields = {}
    for role, name, text in accessible_texts(app):
        if role not in ("text", "entry"):
            continue
        for quantity in ("DB", "RH", "X", "H", "WB", "V"):
            if (" %s[" % quantity) in name:
                fields[quantity] = text
    return fields


# --- scenarios -------------------------------------------------------------

def accessible_calculator(binary, config):
    """Starts the calculator with accessibility on and waits until its six
    fields can be read; returns it and its accessible application."""
    calc = Calculator(binary, config, accessible=True)
    app = wait_for("the accessible application",
                   lambda: accessible_app(calc.process.pid))
    wait_for("the six fields", lambda: len(field_texts(app)) == 6,
             timeout=10, interval=0.3)
    return calc, app


def scenario_settings(binary):
    with scratch_session() as config:
        # 1) The first start writes nothing and is centred on the screen.
        first = Calculator(binary, config)
        check(not os.path.exists(settings_file(config)),
              "the first start wrote settings")
        # 2) OFF saves the six values and ends with 1.
        x, y, w, h = first.frame()
        # Centred by the client size: the frame is not known before the
        # first show.
        centre = ((SCREEN_WIDTH - CLIENT_WIDTH) // 2,
                  (SCREEN_HEIGHT - CLIENT_HEIGHT) // 2)
        check((x, y) == centre, "first start at %s, not centred at %s"
              % ((x, y), centre))
        first.click_off()
        check(first.wait_end() == 1, "OFF did not end with status 1")
        saved = read_settings(config)
        check(set(saved) == set(SIX), "saved values: %s" % saved)
        check((saved["Left"], saved["Top"], saved["Width"], saved["Height"])
              == (x, y, w, h),
              "saved %s, window frame was %s" % (saved, (x, y, w, h)))
        check(w > CLIENT_WIDTH and h > CLIENT_HEIGHT,
              "the saved size %dx%d lacks the frame" % (w, h))
        check(saved["SI"] == 0 and saved["StayTop"] == 0,
              "saved settings %s" % saved)
        print("OFF: status 1, saved", saved)

        # 3) The next start comes up where the settings say, in SI units and
        # kept on top (any non-zero StayTop counts).
        stored = dict(saved, Top=100, Left=150, SI=1, StayTop=5)
        write_settings(config, stored)
        second = Calculator(binary, config, accessible=True)
        frame = second.frame()
        check(frame[:2] == (150, 100),
              "restored frame at %s, stored (150, 100)" % (frame[:2],))
        app = wait_for("the accessible application",
                       lambda: accessible_app(second.process.pid))
        wait_for("the SI enthalpy caption",
                 lambda: any("H[kJ/kg]" in name or "H[kJ/kg]" in text
                             for _, name, text in accessible_texts(app)),
                 timeout=10, interval=0.3)
        check("_NET_WM_STATE_ABOVE" in output("xprop", "-id", second.window,
                                                "_NET_WM_STATE"),
              "the window is not kept on top")
        print("restored at", frame[:2], "with the SI captions, on top")

        # 4) A window-manager close saves the same way and ends with 1.
        subprocess.run(["wmctrl", "-c", TITLE], check=True, timeout=10)
        check(second.wait_end() == 1, "the close did not end with status 1")
        saved = read_settings(config)
        check((saved["Left"], saved["Top"], saved["SI"], saved["StayTop"])
              == (150, 100, 1, 1),
              "after the close: %s" % saved)
        print("window-manager close: status 1, saved", saved)

        # 5) SIGTERM ends with 0 and leaves the file as it was.
        with open(settings_file(config), "rb") as f:
            before = f.read()
        third = Calculator(binary, config)
        third.process.send_signal(signal.SIGTERM)
        check(third.wait_end() == 0, "SIGTERM did not end with status 0")
        with open(settings_file(config), "rb") as f:
            check(f.read() == before, "SIGTERM changed the settings file")
        print("SIGTERM: status 0, settings untouched")


def scenario_calculation(binary):
    with scratch_session() as config:
        calc, app = accessible_calculator(binary, config)
        activate(calc)
        press([["type", "--delay", "30", "25"], ["key", "Tab"],
               ["type", "--delay", "30", "50"], ["key", "Return"]])
        expected = {"DB": "25.00", "RH": "50.00", "X": "0.00987",
                    "H": "12.01", "WB": "17.88", "V": "0.8580"}
        try:
            wait_for("the result", lambda: field_texts(app) == expected,
                     timeout=10, interval=0.3)
        except Failure:
            raise Failure("fields %s, expected %s" % (field_texts(app), expected))
        print("25, Tab, 50, Enter gave", expected)
        calc.process.send_signal(signal.SIGTERM)
        check(calc.wait_end() == 0, "SIGTERM did not end with status 0")


# --- a calculation that takes long (the window stays usable) ----------------

# A humidity scan that meets no trial for a long time: tens of seconds or more
# (a WB above TempMax, where no proof skips the trials beyond saturation).
SLOW_ENTRY = {"DB": "99.9", "WB": "100.5"}
BUSY_MARK = "計算中"


def window_title(window):
    text = output("xprop", "-id", window, "_NET_WM_NAME")
    match = re.search(r'=\s*"(.*)"', text)
    return match.group(1) if match else None


def activate(calc):
    try:
        subprocess.run(["xdotool", "windowactivate", "--sync", calc.window],
                       timeout=10)
    except subprocess.TimeoutExpired:
        pass  # the window manager focuses a new window anyway


def press(steps):
    """Runs each xdotool step (typing or keys) in order."""
    for step in steps:
        subprocess.run(["xdotool"] + step, check=True, timeout=10)


def start_slow_entry(calc):
    """Types the slow entry and presses Enter; returns once the title shows
    that the calculation runs."""
    activate(calc)
    steps = [["type", "--delay", "30", SLOW_ENTRY["DB"]]]
    steps += [["key", "Tab"]] * 4
    steps += [["type", "--delay", "30", SLOW_ENTRY["WB"]], ["key", "Return"]]
    press(steps)
    wait_for("the busy title",
             lambda: BUSY_MARK in (window_title(calc.window) or ""),
             timeout=10, interval=0.02)
    time.sleep(0.5)


def seconds_since(started_at, what, probe, timeout=10.0):
    """Waits for probe() and returns the seconds since started_at."""
    wait_for(what, probe, timeout=timeout, interval=0.002)
    return time.monotonic() - started_at


def scenario_slow_cancel(binary):
    with scratch_session() as config:
        calc, app = accessible_calculator(binary, config)
        start_slow_entry(calc)
        typed = {"DB": "99.9", "RH": "", "X": "", "H": "", "WB": "100.5", "V": ""}
        # The window answers accessibility calls while it calculates (a
        # frozen one lets them run into the bus's 25 s time-out).
        for _ in range(3):
            asked = time.monotonic()
            fields = field_texts(app)
            took = time.monotonic() - asked
            check(fields == typed, "fields while calculating: %s" % fields)
            check(took < 10.0, "an accessibility call took %.2f s" % took)
        check(BUSY_MARK in window_title(calc.window), "the calculation ended early")
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=10)
        usable = seconds_since(pressed, "the title back",
                               lambda: window_title(calc.window) == TITLE)
        check(field_texts(app) == typed, "after Esc: %s" % field_texts(app))
        # Typing works again: the focus stayed in WB.
        subprocess.run(["xdotool", "key", "End", "5"], check=True, timeout=10)
        wait_for("the typed digit",
                 lambda: field_texts(app).get("WB") == "100.55", timeout=5)
        print("Esc: usable after %.0f ms, fields as typed" % (usable * 1000))
        calc.process.send_signal(signal.SIGTERM)
        check(calc.wait_end() == 0, "SIGTERM did not end with status 0")


def scenario_slow_close(binary):
    with scratch_session() as config:
        calc = Calculator(binary, config)
        start_slow_entry(calc)
        closed = time.monotonic()
        subprocess.run(["wmctrl", "-i", "-c", calc.window], check=True,
                       timeout=10)
        status = calc.wait_end()
        took = time.monotonic() - closed
        check(status == 1, "the close ended with %s, not 1" % status)
        saved = read_settings(config)
        check(set(saved) == set(SIX), "saved values: %s" % saved)
        print("close while calculating: status 1 after %.0f ms, saved %s"
              % (took * 1000, saved))


def scenario_slow_sigterm(binary):
    with scratch_session() as config:
        calc = Calculator(binary, config)
        start_slow_entry(calc)
        sent = time.monotonic()
        calc.process.send_signal(signal.SIGTERM)
        status = calc.wait_end()
        took = time.monotonic() - sent
        check(status == 0, "SIGTERM ended with %s, not 0" % status)
        check(not os.path.exists(settings_file(config)),
              "SIGTERM wrote settings")
        print("SIGTERM while calculating: status 0 after %.0f ms, nothing "
              "written" % (took * 1000))


def main():
    binary, scenario = sys.argv[1], sys.argv[2]
    scenarios = {"settings": scenario_settings,
                 "calculation": scenario_calculation,
                 "slow_cancel": scenario_slow_cancel,
                 "slow_close": scenario_slow_close,
                 "slow_sigterm": scenario_slow_sigterm}
    try:
        scenarios[scenario](binary)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        stop_everything()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
