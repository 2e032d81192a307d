"""The real binary as a screen reader meets it, over the accessibility bus.

The program runs in a private Xvfb with its own session bus (dbus-run-session)
and accessibility bus (at-spi-bus-launcher). The test walks the program's
accessible tree as Orca does through pyatspi, fails on any button, text field,
drop-down or picture without a name, presses 7 + 8 × 2 = through the keys'
accessible actions and reads 23 from the display's accessible text.
"""

import atexit
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb_app  # noqa: E402
from xvfb_app import XvfbApp, binary, run_tests

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SESSION_MARK = "VERIMO_ATSPI_SESSION"
RUNTIME_MARK = "VERIMO_ATSPI_RUNTIME"
# Generous, because every step goes through two buses on a loaded machine;
# each wait ends as soon as its condition holds.
WAIT = 60
SKIPPED = 77  # the test's SKIP_RETURN_CODE


def missing_tool():
    if not shutil.which("dbus-run-session"):
        return "dbus-run-session (package dbus)"
    if not os.access(BUS_LAUNCHER, os.X_OK):
        return BUS_LAUNCHER + " (package at-spi2-core)"
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        return "pyatspi (package python3-pyatspi)"
    return None


def wait_for(what, condition, timeout=WAIT):
    return xvfb_app.wait_for(what, condition, timeout, interval=0.1)


def safe(call, default=None):
    """Calls into the bus may fail while the tree is still being built."""
    try:
        return call()
    except Exception:  # noqa: BLE001 - any bus error means "not yet"
        return default


def descendants(node):
    for i in range(node.childCount):
        child = safe(lambda: node.getChildAtIndex(i))
        if child is None:
            continue
        yield child
        yield from descendants(child)


class AtspiTest(unittest.TestCase):
    def setUp(self):
        import pyatspi
        self.pyatspi = pyatspi
        self.x = XvfbApp(binary(), env={
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        self.x.start_server()
        self.x.start_app(timeout=WAIT)

    def tearDown(self):
        self.x.stop()

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = safe(lambda: desktop.getChildAtIndex(i))
            if app is not None and safe(lambda: app.name) == "verimo":
                return app
        return None

    def window(self):
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            child = safe(lambda: app.getChildAtIndex(i))
            if child is not None and safe(lambda: child.name) == "Verimo（电脑版）":
                # The tree is complete once the last unit of the form is in it.
                if any(safe(lambda: d.name) == "结果" for d in descendants(child)):
                    return child
        return None

    def test_named_tree_and_a_calculation_by_actions(self):
        R = self.pyatspi
        window = wait_for("the window in the accessibility tree", self.window)

        acted_on = {R.ROLE_PUSH_BUTTON, R.ROLE_TEXT, R.ROLE_ENTRY, R.ROLE_PASSWORD_TEXT,
                    R.ROLE_COMBO_BOX, R.ROLE_LINK, R.ROLE_IMAGE, R.ROLE_TOGGLE_BUTTON}
        nodes = list(descendants(window))
        def where(node):
            parent = node.parent
            return (f"{node.getRoleName()} #{node.getIndexInParent()} in "
                    f"{parent.getRoleName()} {parent.name!r}")
        unnamed = [where(n) for n in nodes
                   if n.getRole() in acted_on and not (n.name or "").strip()]
        self.assertEqual(unnamed, [], "units a screen reader cannot name")

        buttons = {n.name: n for n in nodes if n.getRole() == R.ROLE_PUSH_BUTTON}
        for name in ["7", "加", "8", "乘", "2", "等于", "删除", "正弦", "左括号"]:
            self.assertIn(name, buttons)
        texts = {n.name: n for n in nodes if n.getRole() in (R.ROLE_TEXT, R.ROLE_ENTRY)}
        self.assertIn("显示", texts)
        self.assertIn("结果", texts)

        def text_of(node):
            t = node.queryText()
            return t.getText(0, t.characterCount)

        display = texts["显示"]
        for name, shown in [("7", "7"), ("加", "7+"), ("8", "7+8"), ("乘", "7+8×"),
                            ("2", "7+8×2")]:
            action = buttons[name].queryAction()
            self.assertEqual(action.getName(0), "Press")
            action.doAction(0)
            wait_for(f"{shown!r} in the display", lambda: safe(lambda: text_of(display)) == shown)
        buttons["等于"].queryAction().doAction(0)
        wait_for("23 in the display", lambda: safe(lambda: text_of(display)) == "23")
        self.assertEqual(text_of(texts["结果"]), "23")


def run_on_own_session_bus(what):
    """Runs the tests of this script under a session bus of their own, which
    ends with them; where a tool is missing, says which and skips."""
    tool = missing_tool()
    if tool:
        print(f"SKIP: {what} needs {tool}")
        sys.exit(SKIPPED)
    if os.environ.get(SESSION_MARK) != "1":
        # One accessibility bus for the whole run: the session bus starts
        # the launcher (D-Bus activation) when the screen reader or the
        # program first asks for it, and both find it there. A launcher that
        # knew a display would also publish its bus on that display's root
        # window, where the program looks first: a second launcher of our
        # own, started beside the activated one, made the program and the
        # screen reader meet on different buses now and then.
        # The launcher's socket lies in XDG_RUNTIME_DIR (or a fixed place in
        # HOME without one): a folder of this run's own keeps parallel runs
        # off each other's bus.
        runtime = tempfile.mkdtemp(prefix="verimo-a11y-")
        env = dict(os.environ, **{SESSION_MARK: "1", "XDG_RUNTIME_DIR": runtime,
                                  RUNTIME_MARK: runtime})
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                     "WAYLAND_DISPLAY"):
            env.pop(name, None)
        os.execvpe("dbus-run-session",
                   ["dbus-run-session", "--", sys.executable] + sys.argv, env)
    runtime = os.environ.get(RUNTIME_MARK)
    if runtime:
        atexit.register(shutil.rmtree, runtime, True)
    run_tests()


if __name__ == "__main__":
    run_on_own_session_bus("the accessibility test")
