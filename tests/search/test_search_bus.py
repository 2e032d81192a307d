"""The search service as the desktop meets it: on a private session bus
(dbus-run-session) whose services folder is the test's own, so that every
call starts the service by D-Bus activation, with gdbus as the desktop's
side. GNOME Shell's provider and KRunner's runner answer arithmetic and
nothing else, open the window on the chosen result, write nothing and end
once idle. The window itself: the real program under Xvfb, opened by
activating a result, shows the expression.
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from gi.repository import Gio

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb_app  # noqa: E402
from session_bus import GNOME, KRUNNER, Session, provider_names, running, variant  # noqa: E402
from xvfb_app import XvfbApp  # noqa: E402

# Every wait ends as soon as its condition holds; the limits only guard a
# hang on a loaded machine.
WAIT = 60
ARGS = None  # the command line (main)


def wait_for(what, condition, timeout=WAIT):
    return xvfb_app.wait_for(what, condition, timeout, interval=0.05)


class Recorder:
    """The installed layout in a folder of its own: a copy of the service in
    its libexec folder and, where the calculator's program is installed, a
    script that records the arguments it was started with (one file per
    start, one argument a line)."""

    SCRIPT = """#!/bin/sh
record="$(dirname "$0")/started.$$"
for argument in "$@"; do printf '%s\\n' "$argument"; done > "$record.part"
mv "$record.part" "$record"
"""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="verimo-search-installed-")
        libexec = os.path.join(self.root, ARGS.libexecdir)
        self.folder = os.path.join(self.root, ARGS.bindir)
        os.makedirs(libexec, exist_ok=True)
        os.makedirs(self.folder, exist_ok=True)
        self.service = os.path.join(libexec, "verimo-search")
        shutil.copy2(ARGS.service, self.service)
        program = os.path.join(self.folder, "verimo")
        with open(program, "w") as f:
            f.write(self.SCRIPT)
        os.chmod(program, 0o755)

    def starts(self):
        """The argument lists of the starts so far."""
        found = []
        for path in sorted(glob.glob(os.path.join(self.folder, "started.*"))):
            if not path.endswith(".part"):
                with open(path) as f:
                    found.append(f.read().splitlines())
        return found

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


# Typed text, the result the desktop shows for it and its description.
ANSWERED = [
    (["12+3"], "15", "12+3"),
    (["2", "+", "3"], "5", "2 + 3"),
    (["sin(30)"], "0.5", "sin(30)"),  # degrees, as the window starts
    (["3/4"], "0.75", "3/4"),
    (["π×2"], "6.283185306", "π×2"),
]
# Typed text that gives no result: words, no operator or nothing to compute
# with, the empty result, and "出错".
UNANSWERED = [["hello"], ["what", "is", "e"], ["2026"], ["π"], ["2√9"], ["10^30"],
              ["sin", "+", "cos"], [""]]


class ProtocolTest(unittest.TestCase):
    """The calls of both desktops, against the installed layout with the
    calculator's program replaced by a recorder."""

    IDLE_MS = 1000

    def setUp(self):
        self.names = provider_names(ARGS.files)
        self.recorder = Recorder()
        self.home = tempfile.mkdtemp(prefix="verimo-search-home-")
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"))
        self.session = Session(ARGS.files, self.recorder.service, self.IDLE_MS, env)

    def tearDown(self):
        # The services end on their idle time; the files they wrote, if any,
        # are what test_writes_nothing looks at.
        for bus, _ in self.names.values():
            wait_for(bus + " to end", lambda: not self.session.has_owner(bus))
        self.session.close()
        self.recorder.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def gnome(self, method, *args):
        bus, path = self.names[GNOME]
        return self.session.call(bus, path, f"{GNOME}.{method}", *args)[0]

    def krunner(self, method, *args):
        bus, path = self.names[KRUNNER]
        result = self.session.call(bus, path, f"{KRUNNER}.{method}", *args)
        return result[0] if result else None

    def test_signatures(self):
        """The interfaces as the desktops declare them."""
        expected = {
            GNOME: {"GetInitialResultSet": ("as", "as"),
                    "GetSubsearchResultSet": ("asas", "as"),
                    "GetResultMetas": ("as", "aa{sv}"),
                    "ActivateResult": ("sasu", ""),
                    "LaunchSearch": ("asu", "")},
            KRUNNER: {"Actions": ("", "a(sss)"),
                      "Match": ("s", "a(sssida{sv})"),
                      "Run": ("ss", "")},
        }
        for interface, methods in expected.items():
            bus, path = self.names[interface]
            xml = self.session.call(bus, path, "org.freedesktop.DBus.Introspectable.Introspect")[0]
            info = Gio.DBusNodeInfo.new_for_xml(xml).lookup_interface(interface)
            self.assertIsNotNone(info, interface)
            found = {m.name: ("".join(a.signature for a in m.in_args),
                              "".join(a.signature for a in m.out_args)) for m in info.methods}
            self.assertEqual(found, methods, interface)

    def test_gnome_shell_answers_arithmetic(self):
        for terms, name, description in ANSWERED:
            with self.subTest(terms=terms):
                ids = self.gnome("GetInitialResultSet", variant("as", terms))
                self.assertEqual(len(ids), 1)
                metas = self.gnome("GetResultMetas", variant("as", ids))
                self.assertEqual(metas, [{"id": ids[0], "name": name, "description": description,
                                          "clipboardText": name}])
                # Typing on: the shell narrows the previous results down.
                more = terms[:-1] + [terms[-1] + "+1"]
                narrowed = self.gnome("GetSubsearchResultSet", variant("as", ids),
                                      variant("as", more))
                self.assertEqual(self.gnome("GetResultMetas", variant("as", narrowed))[0]
                                 ["description"], " ".join(more))

    def test_gnome_shell_answers_nothing_else(self):
        for terms in UNANSWERED:
            with self.subTest(terms=terms):
                self.assertEqual(self.gnome("GetInitialResultSet", variant("as", terms)), [])
                self.assertEqual(self.gnome("GetSubsearchResultSet", variant("as", ["1+1"]),
                                            variant("as", terms)), [])
                self.assertEqual(self.gnome("GetResultMetas",
                                            variant("as", [" ".join(terms)])), [])

    def test_krunner_answers_arithmetic_and_nothing_else(self):
        self.assertEqual(self.krunner("Actions"), [])
        self.assertEqual(self.krunner("Match", variant("s", "2^10")),
                         [("2^10", "1024", "verimo", 100, 1.0,
                           {"subtext": "2^10", "actions": []})])
        for terms, name, description in ANSWERED:
            with self.subTest(query=" ".join(terms)):
                (match,) = self.krunner("Match", variant("s", " ".join(terms)))
                self.assertEqual((match[1], match[5]["subtext"]), (name, description))
        for terms in UNANSWERED:
            with self.subTest(query=" ".join(terms)):
                self.assertEqual(self.krunner("Match", variant("s", " ".join(terms))), [])

    def wait_for_starts(self, count):
        return wait_for(f"{count} start(s) of the window",
                        lambda: (lambda s: s if len(s) >= count else None)(
                            self.recorder.starts()))

    def test_activating_a_result_opens_the_window_on_it(self):
        (result,) = self.gnome("GetInitialResultSet", variant("as", ["12+3"]))
        self.gnome_call_without_answer("ActivateResult", variant("s", result),
                                       variant("as", ["12+3"]), variant("u", 0))
        self.assertEqual(self.wait_for_starts(1), [["--equation", "12+3"]])

    def test_running_a_match_opens_the_window_on_it(self):
        # A word's id, which no match gives, opens nothing; the match after
        # it does. (The service handles calls in order.)
        self.krunner("Run", variant("s", "hello"), variant("s", ""))
        self.krunner("Run", variant("s", "2 ^ 10"), variant("s", ""))
        self.assertEqual(self.wait_for_starts(1), [["--equation", "2^10"]])

    def test_launching_the_search_opens_the_window(self):
        """The provider's icon: the window on the terms when they compute,
        the window as it starts otherwise."""
        self.gnome_call_without_answer("LaunchSearch", variant("as", ["1", "+", "1"]),
                                       variant("u", 0))
        self.wait_for_starts(1)
        self.gnome_call_without_answer("LaunchSearch", variant("as", ["hello"]), variant("u", 0))
        self.assertCountEqual(self.wait_for_starts(2), [["--equation", "1+1"], []])

    def gnome_call_without_answer(self, method, *args):
        bus, path = self.names[GNOME]
        self.assertEqual(self.session.call(bus, path, f"{GNOME}.{method}", *args), ())

    def test_ends_when_idle_and_starts_again(self):
        for interface, (bus, path) in self.names.items():
            with self.subTest(interface=interface):
                self.assertFalse(self.session.has_owner(bus))
                self.session.call(bus, path, "org.freedesktop.DBus.Peer.Ping")
                pid = self.session.pid_of(bus)
                wait_for(bus + " to give up its name", lambda: not self.session.has_owner(bus))
                wait_for(f"process {pid} to end", lambda: not running(pid))
                # The next request starts a new one.
                self.session.call(bus, path, "org.freedesktop.DBus.Peer.Ping")
                self.assertNotEqual(self.session.pid_of(bus), pid)

    def test_writes_nothing(self):
        for terms, _, _ in ANSWERED:
            ids = self.gnome("GetInitialResultSet", variant("as", terms))
            self.gnome("GetResultMetas", variant("as", ids))
            self.krunner("Match", variant("s", " ".join(terms)))
        for bus, _ in self.names.values():
            wait_for(bus + " to end", lambda: not self.session.has_owner(bus))
        written = [os.path.join(d, f) for d, _, files in os.walk(self.home) for f in files]
        self.assertEqual(written, [])


class KeptAliveTest(unittest.TestCase):
    """Requests keep the service: the idle time starts again with each."""

    IDLE_MS = 4000

    def test_requests_keep_it_running(self):
        names = provider_names(ARGS.files)
        recorder = Recorder()
        session = Session(ARGS.files, recorder.service, self.IDLE_MS)
        try:
            for interface, (bus, path) in names.items():
                method = (f"{GNOME}.GetInitialResultSet" if interface == GNOME
                          else f"{KRUNNER}.Match")
                arg = variant("as", ["1+1"]) if interface == GNOME else variant("s", "1+1")
                session.call(bus, path, method, arg)
                pid = session.pid_of(bus)
                # Requests one after the other for one and a half idle times.
                deadline = time.monotonic() + 1.5 * self.IDLE_MS / 1000
                while time.monotonic() < deadline:
                    session.call(bus, path, method, arg)
                    self.assertEqual(session.pid_of(bus), pid, interface)
                wait_for(bus + " to end", lambda: not session.has_owner(bus))
        finally:
            session.close()
            recorder.close()


class SessionEndTest(unittest.TestCase):
    """The service ends with its session, long before its idle time."""

    def test_ends_with_the_bus(self):
        names = provider_names(ARGS.files)
        recorder = Recorder()
        session = Session(ARGS.files, recorder.service, 600_000)
        try:
            pids = []
            for bus, path in names.values():
                session.call(bus, path, "org.freedesktop.DBus.Peer.Ping")
                pids.append(session.pid_of(bus))
        finally:
            session.close()
            recorder.close()
        for pid in pids:
            wait_for(f"process {pid} to end", lambda: not running(pid))


def equation_option_missing():
    """Why the window cannot be opened on an expression yet, or None."""
    home = tempfile.mkdtemp(prefix="verimo-search-help-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", DBUS_SESSION_BUS_ADDRESS="disabled:",
               HOME=home, XDG_DATA_HOME=home, VERIMO_SETTINGS=os.path.join(home, "none.ini"))
    try:
        out = subprocess.run([ARGS.verimo, "--help"], env=env, capture_output=True, text=True,
                             timeout=10).stdout
    except subprocess.TimeoutExpired:
        return "verimo --help opens the window: the program reads no command line yet"
    finally:
        shutil.rmtree(home, ignore_errors=True)
    if "--equation" not in out:
        return "verimo --help does not list --equation yet"
    return None


class WindowTest(unittest.TestCase):
    """The real program under Xvfb, with the built service beside it."""

    def setUp(self):
        self.names = provider_names(ARGS.files)
        self.x = XvfbApp(ARGS.verimo)
        self.x.start_server()
        env = self.x.env()
        self.session = Session(ARGS.files, ARGS.service, 30000, env)
        self.x.extra_env["DBUS_SESSION_BUS_ADDRESS"] = self.session.address

    def tearDown(self):
        if self.x.window and not self.x.app:
            pid = int(self.x.xdotool("getwindowpid", self.x.window).strip())
            os.kill(pid, 9)
        self.x.stop()
        self.session.close()

    def test_window_start_leaves_the_service_alone(self):
        """Neither the login nor the window starts the service: only a
        desktop's request does."""
        self.x.start_app()
        left, top, _, _ = self.x.geometry()
        self.x.xdotool("mousemove", "--sync", str(left + 150), str(top + 300))
        self.x.type("1+2")
        self.assertEqual(self.x.display_text(), "1+2")
        for bus, _ in self.names.values():
            self.assertFalse(self.session.has_owner(bus), bus)

    def test_activated_result_opens_the_window_on_the_expression(self):
        missing = equation_option_missing()
        if missing:
            self.skipTest(missing)
        bus, path = self.names[GNOME]
        (result,) = self.session.call(bus, path, f"{GNOME}.GetInitialResultSet",
                                      variant("as", ["12+3"]))[0]
        self.session.call(bus, path, f"{GNOME}.ActivateResult", variant("s", result),
                          variant("as", ["12+3"]), variant("u", 0))
        self.x.window = wait_for("the window", lambda: self.x.xdotool(
            "search", "--onlyvisible", "--name", "Verimo", check=False).split()[:1])[0]
        self.assertEqual(self.x.wait_for_display("12+3"), "12+3")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--service", required=True, help="the built verimo-search")
    parser.add_argument("--verimo", required=True, help="the built verimo")
    parser.add_argument("--files", required=True, help="the configured service and plugin files")
    parser.add_argument("--libexecdir", required=True, help="as installed, under the prefix")
    parser.add_argument("--bindir", required=True, help="as installed, under the prefix")
    ARGS, rest = parser.parse_known_args()
    ARGS.service = os.path.abspath(ARGS.service)
    ARGS.verimo = os.path.abspath(ARGS.verimo)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
