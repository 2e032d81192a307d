"""Runs the real calculator in a private Xvfb server and drives it like a user.

Used by the end-to-end tests: start a server with a white root window, start
the binary on it, find its window, click and type with xdotool, read the
clipboard with xclip and take screenshots with ImageMagick.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

# How long a wait may last before it counts as a hang. Every wait below ends
# as soon as what it waits for has happened; the limit only ends a test that
# would otherwise never end, and is generous because a sanitized program on a
# loaded machine can take many seconds to start or to end (its leak check).
WAIT = 120


def wait_for(what, condition, timeout, interval=0.1):
    """The first true value of condition(), asked every interval seconds;
    fails naming what it waited for once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)

class XvfbApp:
    def __init__(self, binary, width=800, height=700, env=None, wrapper=()):
        self.binary = binary
        # A command the program runs under, its own command line appended.
        self.wrapper = list(wrapper)
        self.width = width
        self.height = height
        self.extra_env = env or {}
        self.xvfb = None
        self.app = None
        self.display = None
        self.home = None
        self.window = None
        self.window_manager = None

    # -- life cycle ---------------------------------------------------------
    def __enter__(self):
        self.start_server()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start_server(self):
        # What the server says goes into a file of its own, shown when the
        # program cannot reach it.
        self.xvfb_log = tempfile.TemporaryFile()
        read_fd, write_fd = os.pipe()
        # -wr: a white root, so anything the program does not paint shows white.
        # -noreset: by default the server resets when its last client leaves
        # (the readiness probe below, a program that ends before the next
        # starts) and refuses connections meanwhile, which on a loaded
        # machine a client now and then meets.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.width}x{self.height}x24", "-wr", "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self.xvfb_log)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.home = tempfile.mkdtemp(prefix="verimo-home-")
        # The number comes when the server has chosen its display; a client
        # that connects at once can still be refused on a loaded machine, so
        # wait until the server answers one.
        deadline = time.monotonic() + WAIT
        while subprocess.run(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if self.xvfb.poll() is not None or time.monotonic() > deadline:
                self.xvfb_log.seek(0)
                raise RuntimeError(f"Xvfb on {self.display} does not answer: "
                                   + self.xvfb_log.read().decode(errors="replace"))
            time.sleep(0.05)

    def env(self):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.home,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            # The program's own settings only: a settings file the machine
            # has installed must not change what the tests see.
            "VERIMO_SETTINGS": os.path.join(self.home, "no-settings.ini"),
            "XDG_CONFIG_DIRS": self.home,
        })
        # A bare Xvfb has no session bus; a test that runs one (the
        # accessibility test, under dbus-run-session) keeps it.
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        env.pop("WAYLAND_DISPLAY", None)
        # The design's language unless a test names another: the languages
        # of whoever runs the tests must not change what they see.
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        env.update(self.extra_env)
        return env

    def start_window_manager(self, timeout=30):
        """Runs openbox, a window manager that keeps the EWMH window states,
        on the server, and waits until it has taken the screen. (Not
        restarted with a new server by start_app: call it after.)"""
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        wait_for("openbox to manage the screen",
                 lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                 check=False), timeout)

    def start_app(self, timeout=WAIT, args=()):
        if self.app and self.app.poll() is not None:
            self.app.stdout.close()  # an earlier run's, which has ended
        self.app = subprocess.Popen(self.wrapper + [self.binary, *args], env=self.env(),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.window = self.wait_for_window(timeout)
        return self.window

    def stop(self):
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.window_manager and self.window_manager.poll() is None:
            self.window_manager.terminate()
            self.window_manager.wait()
        if self.app:
            self.app.stdout.close()
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.xvfb:
            self.xvfb_log.close()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)

    # -- X helpers ----------------------------------------------------------
    def run(self, *args, check=True, timeout=WAIT):
        return subprocess.run(list(args), env=self.env(), check=check, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True).stdout

    def xdotool(self, *args, **kw):
        return self.run("xdotool", *args, **kw)

    def wait_for_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.app.poll() is not None:
                self.xvfb_log.seek(0)
                server = ("running" if self.xvfb.poll() is None
                          else f"ended with {self.xvfb.returncode}")
                raise RuntimeError("the program ended early: " + self.app.stdout.read().decode()
                                   + f"\nXvfb on {self.display}: {server}\n"
                                   + self.xvfb_log.read().decode(errors="replace"))
            out = self.xdotool("search", "--onlyvisible", "--name", "Verimo", check=False)
            ids = out.split()
            if ids:
                return ids[0]
            time.sleep(0.05)
        raise RuntimeError("no window appeared")

    def geometry(self):
        """Left, top, width, height of the program's window on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split())
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def move_to(self, x, y):
        """Moves the pointer to a point given in window coordinates. (xdotool's
        --sync waits for a motion, so it is left out when the pointer is
        already there: it would wait for one that never comes.)"""
        left, top, _, _ = self.geometry()
        out = self.xdotool("getmouselocation", "--shell")
        at = dict(line.split("=", 1) for line in out.split())
        if (int(at["X"]), int(at["Y"])) != (left + x, top + y):
            self.xdotool("mousemove", "--sync", str(left + x), str(top + y))

    def click(self, x, y, button=1):
        """Clicks at a point given in window coordinates."""
        self.move_to(x, y)
        self.xdotool("click", str(button))

    def press(self, x, y, button=1):
        self.move_to(x, y)
        self.xdotool("mousedown", str(button))

    def release(self, button=1):
        self.xdotool("mouseup", str(button))

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "20", *keys)

    def display_text(self, timeout=WAIT):
        """The display's text, read the way a user would: select all, copy.
        The clipboard first holds a marker, so the copy is seen when it has
        arrived, however long the program takes. Keys that reach the window
        while it is busy (a result sliding in takes the display's place) are
        not a copy: like a user, the reader selects and copies again when
        nothing has come for a while."""
        marker = "verimo-e2e: no copy yet"
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=marker.encode(),
                       env=self.env(), check=True, timeout=WAIT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.click(150, 104)  # the display line
            self.key("ctrl+a", "ctrl+c")
            again = min(time.monotonic() + 2.0, deadline)
            while time.monotonic() < again:
                text = self.run("xclip", "-o", "-selection", "clipboard", check=False)
                if text != marker:
                    return text
                time.sleep(0.05)
        raise AssertionError("the display's text never reached the clipboard")

    def wait_for_display(self, expected, timeout=WAIT):
        """The display's text once it is the expected one, or the last text
        read when the time is up."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.display_text()
            if text == expected or time.monotonic() > deadline:
                return text
            self.key("End")
            time.sleep(0.1)

    def frame(self, region=None):
        """The raw RGB pixels of a part of the screen: region is (x, y, width,
        height) in window coordinates, the whole window when None."""
        left, top, width, height = self.geometry()
        x, y, w, h = region or (0, 0, width, height)
        return subprocess.run(
            ["import", "-window", "root", "-crop", f"{w}x{h}+{left + x}+{top + y}",
             "-depth", "8", "rgb:-"],
            env=self.env(), check=True, timeout=WAIT, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL).stdout

    # Below the display line: the panels, the bars and the bezel, which
    # the animations move; the display's blinking caret stays out of it.
    BELOW_DISPLAY = (0, 140, 329, 474)

    def wait_still(self, changed_from=None, region=BELOW_DISPLAY, timeout=WAIT):
        """Waits until the region differs from changed_from (an earlier
        frame) when that is given, and then looks the same twice 0.1 s apart:
        an animation has run and ended. Returns that frame. Nothing here
        assumes how fast the machine is; the timeout only guards a hang."""
        deadline = time.monotonic() + timeout
        last = self.frame(region)
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.frame(region)
            if now == last and (changed_from is None or now != changed_from):
                return now
            last = now
        raise AssertionError("the screen did not settle")

    def screenshot(self, name):
        folder = os.environ.get("VERIMO_SHOTS") or os.path.join(os.getcwd(), "shots")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        self.run("import", "-window", "root", path)
        return path

    def pixel(self, path, x, y):
        """The colour of a screenshot pixel as (r, g, b)."""
        out = self.run("convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                       f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:")
        return tuple(int(v) for v in out.strip().split(","))

    def wait_for_exit(self, timeout=WAIT):
        """The program's exit code; what it printed goes to stderr when that
        is not 0 (a sanitizer's report, for one)."""
        code = self.app.wait(timeout=timeout)
        if code != 0:
            sys.stderr.write(self.app.stdout.read().decode(errors="replace"))
        return code


def binary():
    """The program under test, as given on the command line by run_tests."""
    return os.environ["VERIMO_E2E_BINARY"]


def run_tests():
    """Runs the calling module's unittest cases against --binary PATH."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    args, rest = parser.parse_known_args()
    os.environ["VERIMO_E2E_BINARY"] = os.path.abspath(args.binary)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest)
