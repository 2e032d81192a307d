""""窗口置顶" in a real X server with a real window manager (openbox): the
window manager sees _NET_WM_STATE_ABOVE after the item is chosen and not
after it is chosen again; the window stays the same native window, mapped,
in its place and shape, with the same picture; the choice is back after a
restart, and a state file that is not whole or not ours gives the defaults
and one line on standard error."""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import XvfbApp, binary, run_tests, wait_for  # noqa: E402

ABOVE = "_NET_WM_STATE_ABOVE"
STATE_ON = "verimo-state 1\n窗口置顶 = 开\n"
STATE_OFF = "verimo-state 1\n窗口置顶 = 关\n"
# The top bezel, where a right-button press opens the menu.
BEZEL = (100, 20)


class KeepOnTopTest(unittest.TestCase):
    def setUp(self):
        self.x = XvfbApp(binary())
        self.x.__enter__()
        self.x.start_window_manager()
        self.state = os.path.join(self.x.home, ".local", "state", "verimo", "state")

    def tearDown(self):
        self.x.stop()

    def wm_state(self):
        return self.x.run("xprop", "-id", self.x.window, "_NET_WM_STATE")

    def shape(self):
        out = self.x.run("xwininfo", "-shape", "-id", self.x.window)
        return re.search(r"Window shape extents:\s*(\S+)", out).group(1)

    def menu_shown(self):
        return self.x.xdotool("search", "--onlyvisible", "--class", "verimo",
                              check=False).split() != [self.x.window]

    def choose_keep_on_top(self):
        """Opens the menu and chooses "窗口置顶" with the keyboard: from no
        item, Up goes to the last one (退出), then 最小化, then the item."""
        # Under Xvfb a right-button press that comes within a moment of a
        # menu closed with the keyboard opens no menu (whatever the item
        # chosen), and a second press does; so it is pressed until the menu
        # shows, which a user would do too.
        def press_and_look():
            self.x.press(*BEZEL, button=3)
            self.x.release(3)
            try:
                return wait_for("the menu", self.menu_shown, 2)
            except AssertionError:
                return False
        wait_for("the menu after presses", press_and_look, 30, interval=0)
        self.x.key("Up", "Up", "Up", "Return")
        wait_for("the menu to close", lambda: not self.menu_shown(), 20)

    def state_file(self):
        try:
            with open(self.state, encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def output_after_escape(self):
        self.x.key("Escape")
        self.assertEqual(self.x.wait_for_exit(), 0)
        return self.x.app.stdout.read().decode(errors="replace")

    def test_above_in_place_and_remembered(self):
        x = self.x
        x.start_app()
        self.assertNotIn(ABOVE, self.wm_state())
        before = (x.window, x.geometry(), self.shape())
        # The pointer rests on the bezel, where it opens the menu, so that no
        # key is drawn hovered in one picture and not in the other.
        x.move_to(*BEZEL)
        picture = x.wait_still()
        # Every change of the window's structure, an unmap or a new window
        # above all, is seen here.
        events = tempfile.TemporaryFile()
        xev = subprocess.Popen(["xev", "-id", x.window, "-event", "structure"], env=x.env(),
                               stdout=events, stderr=subprocess.DEVNULL)
        try:
            self.choose_keep_on_top()
            wait_for("_NET_WM_STATE_ABOVE", lambda: ABOVE in self.wm_state(), 20)
            wait_for("the state file", lambda: self.state_file() == STATE_ON, 20)
            self.assertEqual(x.xdotool("search", "--onlyvisible", "--name", "Verimo").split(),
                             [x.window])
            self.assertEqual((x.window, x.geometry(), self.shape()), before)
            self.assertEqual(x.wait_still(), picture)

            self.choose_keep_on_top()
            wait_for("no _NET_WM_STATE_ABOVE", lambda: ABOVE not in self.wm_state(), 20)
            wait_for("the state file", lambda: self.state_file() == STATE_OFF, 20)
            self.assertEqual((x.window, x.geometry(), self.shape()), before)
            self.assertEqual(x.wait_still(), picture)
        finally:
            xev.terminate()
            xev.wait()
        events.seek(0)
        seen = events.read().decode(errors="replace")
        for event in ("UnmapNotify", "DestroyNotify", "ReparentNotify"):
            self.assertNotIn(event, seen)

        # On again, then a restart: the window is above from its first map.
        self.choose_keep_on_top()
        wait_for("the state file", lambda: self.state_file() == STATE_ON, 20)
        self.assertNotIn("verimo:", self.output_after_escape())
        x.start_app()
        self.assertIn(ABOVE, self.wm_state())
        self.assertEqual(x.geometry()[2:], (329, 614))

    def test_faulty_state_files(self):
        """Each fault: the defaults, one line on standard error; a foreign
        file stays as it is, a torn one is replaced by the next choice."""
        x = self.x
        folder = os.path.dirname(self.state)
        cases = [
            ("foreign", "my notes\n窗口置顶 = 开\n", "不是本程序的状态文件", False),
            ("torn", "verimo-state 1\n窗口置顶 = 开", "不完整", True),
        ]
        for name, text, said, replaced in cases:
            with self.subTest(name):
                os.makedirs(folder, exist_ok=True)
                with open(self.state, "w", encoding="utf-8") as f:
                    f.write(text)
                x.start_app()
                self.assertNotIn(ABOVE, self.wm_state())
                self.choose_keep_on_top()
                wait_for("_NET_WM_STATE_ABOVE", lambda: ABOVE in self.wm_state(), 20)
                if replaced:
                    wait_for("the state file", lambda: self.state_file() == STATE_ON, 20)
                out = self.output_after_escape()
                lines = [line for line in out.splitlines() if line.startswith("verimo:")]
                self.assertEqual(len(lines), 1, out)
                self.assertIn(said, lines[0])
                self.assertIn(self.state, lines[0])
                if not replaced:
                    self.assertEqual(self.state_file(), text)

    def test_read_only_folder(self):
        """Nothing can be saved: the choice holds for the run, and standard
        error says so once however often it is made. Root, who may write
        anywhere, runs the program without that power."""
        x = self.x
        folder = os.path.dirname(self.state)
        os.makedirs(folder)
        os.chmod(folder, 0o500)
        if os.geteuid() == 0:
            x.wrapper = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search,-fowner"]
        try:
            x.start_app()
            self.choose_keep_on_top()
            wait_for("_NET_WM_STATE_ABOVE", lambda: ABOVE in self.wm_state(), 20)
            self.choose_keep_on_top()
            wait_for("no _NET_WM_STATE_ABOVE", lambda: ABOVE not in self.wm_state(), 20)
            out = self.output_after_escape()
        finally:
            os.chmod(folder, 0o700)
        lines = [line for line in out.splitlines() if line.startswith("verimo:")]
        self.assertEqual(len(lines), 1, out)
        self.assertIn("无法保存状态文件", lines[0])
        self.assertIn("Permission denied", lines[0])
        self.assertIsNone(self.state_file())


if __name__ == "__main__":
    run_tests()
