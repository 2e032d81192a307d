"""The real binary on Wayland: a headless weston, the program's own Wayland
platform, and the compositor's screenshot.

Weston draws a plain green desktop and no panel, so every pixel that is not
green is the program's. The painted part must be the 329 x 583 phone, its
four rounded-off corners and the strip below it see-through.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb_app  # noqa: E402
from xvfb_app import binary, run_tests

SKIPPED = 77  # the test's SKIP_RETURN_CODE
WAIT = 60     # generous; every wait ends as soon as its condition holds
GREEN = (0, 255, 0)
SCREEN = (800, 700)
WESTON_INI = """\
[core]
idle-time=0
[shell]
background-color=0xff00ff00
background-image=/nonexistent.png
panel-position=none
locking=false
startup-animation=none
animation=none
focus-animation=none
"""


def missing_tool():
    for tool, package in [("weston", "weston"), ("weston-screenshooter", "weston"),
                          ("convert", "imagemagick")]:
        if not shutil.which(tool):
            return f"{tool} (package {package})"
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        return "Qt's Wayland platform (package qt6-wayland)"
    return None


def wait_for(what, condition, timeout=WAIT):
    return xvfb_app.wait_for(what, condition, timeout, interval=0.2)


class Screenshot:
    def __init__(self, path):
        self.path = path
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                                  capture_output=True).stdout

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def painted_box(self):
        """Left, top, right, bottom (inclusive) of the pixels that are not the desktop's."""
        xs, ys = [], []
        for y in range(self.height):
            row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            cols = [x for x in range(self.width) if tuple(row[3 * x:3 * x + 3]) != GREEN]
            if cols:
                xs += [cols[0], cols[-1]]
                ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if ys else None


class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.runtime = tempfile.mkdtemp(prefix="verimo-wayland-")
        os.chmod(self.runtime, 0o700)
        ini = os.path.join(self.runtime, "weston.ini")
        with open(ini, "w") as f:
            f.write(WESTON_INI)
        self.socket = "verimo-wayland"
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket,
                        HOME=self.runtime, QT_QPA_PLATFORM="wayland", LANG="C.UTF-8",
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        self.env.pop("DISPLAY", None)
        # --debug lets a client of our own take screenshots: weston 10 grants
        # the screenshooter only to its own helpers otherwise.
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
             f"--config={ini}", f"--socket={self.socket}",
             f"--width={SCREEN[0]}", f"--height={SCREEN[1]}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wait_for("weston's socket",
                 lambda: os.path.exists(os.path.join(self.runtime, self.socket)))
        self.app = subprocess.Popen([binary()], env=self.env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT)

    def tearDown(self):
        for p in (self.app, self.weston):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def screenshot(self):
        folder = tempfile.mkdtemp(dir=self.runtime)
        subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, check=True,
                       timeout=WAIT, capture_output=True)
        files = glob.glob(os.path.join(folder, "*.png"))
        return Screenshot(files[0]) if files else None

    def test_shaped_window_on_wayland(self):
        def phone_drawn():
            if self.app.poll() is not None:
                raise AssertionError("the program ended: " + self.app.stdout.read().decode())
            shot = self.screenshot()
            box = shot and shot.painted_box()
            # The desktop is up once its far corner is green; the phone is
            # drawn once the box holds it whole.
            desktop_up = shot and shot.pixel(shot.width - 1, shot.height - 1) == GREEN
            return (shot, box) if desktop_up and box and box[3] - box[1] + 1 >= 583 else None

        shot, (left, top, right, bottom) = wait_for("the phone on the screen", phone_drawn)
        kept = os.path.join(os.environ.get("VERIMO_SHOTS") or os.getcwd(), "wayland.png")
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        shutil.copy(shot.path, kept)
        print("screenshot:", kept)

        self.assertEqual((right - left + 1, bottom - top + 1), (329, 583), "painted size")
        # The corners are cut away: the desktop shows through them.
        for dx, dy in [(0, 0), (328, 0), (0, 582), (328, 582)]:
            self.assertEqual(shot.pixel(left + dx, top + dy), GREEN, (dx, dy))
        # The window is 614 high: the strip below the phone is see-through.
        for dy in range(583, 614):
            if top + dy < shot.height:
                self.assertEqual(shot.pixel(left + 160, top + dy), GREEN, dy)
        # The phone itself is painted, frame and keys.
        self.assertNotEqual(shot.pixel(left + 160, top + 20), GREEN)
        self.assertNotEqual(shot.pixel(left + 16 + 38, top + 151 + 51 + 39), GREEN)

    def test_keep_on_top_disabled(self):
        """xdg-shell lets no client keep its window above the others: the
        menu's "窗口置顶" is greyed and tells a screen reader why (the menu's
        own test, run here on Wayland)."""
        menu_test = os.environ.get("VERIMO_MENU_TEST")
        if not menu_test:
            self.skipTest("VERIMO_MENU_TEST names no menu test")
        data = tempfile.mkdtemp(dir=self.runtime)
        env = dict(self.env, XDG_DATA_HOME=data, XDG_STATE_HOME=data)
        # Qt's Wayland platform leaves blocks of libwayland-client allocated
        # at exit, which LeakSanitizer would report at the test's exit: they
        # are the platform's, not the menu's.
        if env.get("ASAN_OPTIONS"):
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        done = subprocess.run([menu_test, "keepOnTopDisabledWhereImpossible"], env=env,
                              capture_output=True, text=True, timeout=WAIT)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("PASS   : TestMenu::keepOnTopDisabledWhereImpossible()", done.stdout,
                      done.stdout)


if __name__ == "__main__":
    tool = missing_tool()
    if tool:
        print("SKIP: the Wayland test needs " + tool)
        sys.exit(SKIPPED)
    run_tests()
