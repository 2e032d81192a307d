#!/usr/bin/python3
"""Request to answer of the search service, as a desktop sees it.

On a private session bus (tests/support/session_bus.py), from one client
connection (GLib's, as GNOME Shell's; KRunner's is Qt's):
  cold   the first request, which starts the service by D-Bus activation:
         GetInitialResultSet(['12+3']), the service ended before each round
  warm   each method of both interfaces on the running service, a short and
         a long expression
Prints the median, the 99th percentile and the longest time of each, and
exits 1 when an answer took longer than the budget (50 ms).

  /usr/bin/python3 bench/search/run_search_bench.py --build build [--rounds N]
"""

import argparse
import os
import statistics
import sys
import time

from gi.repository import Gio, GLib

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "support"))
from session_bus import GNOME, KRUNNER, Session, provider_names, running  # noqa: E402

BUDGET_MS = 50
# A long query: 200 terms of 1÷k, summed.
LONG = "+".join(f"1÷{k}" for k in range(1, 201))


def wait_for(condition, timeout=60):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise SystemExit("timed out")
        time.sleep(0.01)


class Client:
    def __init__(self, address):
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, bus, path, interface, method, args, reply):
        start = time.perf_counter()
        self.bus.call_sync(bus, path, interface, method, args, GLib.VariantType(reply),
                           Gio.DBusCallFlags.NONE, 60000, None)
        return (time.perf_counter() - start) * 1000

    def has_owner(self, name):
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                                  Gio.DBusCallFlags.NONE, 60000, None)[0]

    def pid_of(self, name):
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                  GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                                  Gio.DBusCallFlags.NONE, 60000, None)[0]


def report(name, times):
    times = sorted(times)
    p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
    print(f"{name:44s} n={len(times):4d}  median {statistics.median(times):6.2f} ms"
          f"  p99 {p99:6.2f} ms  max {times[-1]:6.2f} ms")
    return times[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=200)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    files = os.path.join(build, "search", "files")
    names = provider_names(files)
    gnome_bus, gnome_path = names[GNOME]
    krunner_bus, krunner_path = names[KRUNNER]
    home = os.path.join(build, "bench-search-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home)

    worst = 0.0
    # Cold: a short idle time ends the service between rounds.
    session = Session(files, os.path.join(build, "bin", "verimo-search"), 200, env)
    try:
        client = Client(session.address)
        cold = []
        for _ in range(max(5, args.rounds // 10)):
            wait_for(lambda: not client.has_owner(gnome_bus))
            cold.append(client.call(gnome_bus, gnome_path, GNOME, "GetInitialResultSet",
                                    GLib.Variant("(as)", (["12+3"],)), "(as)"))
            pid = client.pid_of(gnome_bus)
            wait_for(lambda: not running(pid))
        worst = max(worst, report("cold: activation + GetInitialResultSet", cold))
    finally:
        session.close()

    session = Session(files, os.path.join(build, "bin", "verimo-search"), 60000, env)
    try:
        client = Client(session.address)
        cases = [
            ("GetInitialResultSet 12+3", gnome_bus, gnome_path, GNOME, "GetInitialResultSet",
             GLib.Variant("(as)", (["12+3"],)), "(as)"),
            ("GetInitialResultSet (words)", gnome_bus, gnome_path, GNOME,
             "GetInitialResultSet", GLib.Variant("(as)", (["what", "is", "this"],)), "(as)"),
            ("GetSubsearchResultSet sin(30)+1", gnome_bus, gnome_path, GNOME,
             "GetSubsearchResultSet", GLib.Variant("(asas)", (["sin(30)"], ["sin(30)+1"])),
             "(as)"),
            ("GetResultMetas 12+3", gnome_bus, gnome_path, GNOME, "GetResultMetas",
             GLib.Variant("(as)", (["12+3"],)), "(aa{sv})"),
            ("GetResultMetas 1÷1+1÷2+…+1÷200", gnome_bus, gnome_path, GNOME, "GetResultMetas",
             GLib.Variant("(as)", ([LONG],)), "(aa{sv})"),
            ("Match 2^10", krunner_bus, krunner_path, KRUNNER, "Match",
             GLib.Variant("(s)", ("2^10",)), "(a(sssida{sv}))"),
            ("Match 1÷1+1÷2+…+1÷200", krunner_bus, krunner_path, KRUNNER, "Match",
             GLib.Variant("(s)", (LONG,)), "(a(sssida{sv}))"),
        ]
        # The first call of each name starts its service.
        for case in cases[:1] + cases[5:6]:
            client.call(*case[1:])
        for name, *call in cases:
            worst = max(worst, report("warm: " + name,
                                      [client.call(*call) for _ in range(args.rounds)]))
    finally:
        session.close()

    print(f"longest answer {worst:.2f} ms, budget {BUDGET_MS} ms")
    return 0 if worst <= BUDGET_MS else 1


if __name__ == "__main__":
    sys.exit(main())
