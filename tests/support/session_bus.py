"""A private session bus for the tests and benchmarks of the search service:
dbus-run-session with a bus configuration whose services folder is the
caller's own, holding the package's service files with Exec pointing at the
program under test. A call to a service's name then starts it by D-Bus
activation, as on a desktop.
"""

import configparser
import glob
import os
import shutil
import subprocess
import tempfile

from gi.repository import GLib

GNOME = "org.gnome.Shell.SearchProvider2"
KRUNNER = "org.kde.krunner1"
# The limit of one gdbus call; it only guards a hang.
CALL_TIMEOUT = 60


def read_ini(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser


def provider_names(files):
    """The names the desktops are given, from the files the package installs:
    GNOME Shell's from its .ini, KRunner's from its plugin file."""
    (ini,) = glob.glob(os.path.join(files, "*.search-provider.ini"))
    shell = read_ini(ini)["Shell Search Provider"]
    (plugin,) = glob.glob(os.path.join(files, "*.desktop"))
    runner = read_ini(plugin)["Desktop Entry"]
    return {
        GNOME: (shell["BusName"], shell["ObjectPath"]),
        KRUNNER: (runner["X-Plasma-DBusRunner-Service"], runner["X-Plasma-DBusRunner-Path"]),
    }


def running(pid):
    """True while the process exists and is no zombie."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def variant(type_string, value):
    """A gdbus argument in GVariant's text form."""
    return GLib.Variant(type_string, value).print_(True)


class Session:
    """A session bus of the test's own. Its services folder holds the
    package's service files with Exec pointing at the given program and a
    short idle time; the bus ends when the session is closed."""

    CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

    def __init__(self, files, program, idle_ms, env=None):
        self.folder = tempfile.mkdtemp(prefix="verimo-search-bus-")
        services = os.path.join(self.folder, "services")
        os.mkdir(services)
        for path in glob.glob(os.path.join(files, "*.service")):
            service = read_ini(path)["D-BUS Service"]
            # The installed program's options stay; only its path changes.
            options = service["Exec"].split(" ", 1)[1]
            with open(os.path.join(services, os.path.basename(path)), "w") as f:
                f.write(f"[D-BUS Service]\nName={service['Name']}\n"
                        f"Exec={program} --idle-ms {idle_ms} {options}\n")
        config = os.path.join(self.folder, "session.conf")
        with open(config, "w") as f:
            f.write(self.CONFIG.format(folder=self.folder, services=services))
        env = dict(env or os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # The session's one client prints the bus address and keeps the
        # session open until its input closes.
        self.runner = subprocess.Popen(
            ["dbus-run-session", "--config-file", config, "--", "sh", "-c",
             'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat >/dev/null'],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True)
        self.address = self.runner.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-run-session gave no bus address")
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=self.address)

    def close(self):
        """Ends the session. The services the bus started write their
        standard error to the session's: once every one of them has ended,
        a sanitizer's report among it fails the caller."""
        _, errors = self.runner.communicate(timeout=CALL_TIMEOUT)
        shutil.rmtree(self.folder, ignore_errors=True)
        reports = [line for line in errors.splitlines() if any(
            mark in line for mark in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                      "runtime error:"))]
        if reports:
            raise AssertionError("a service of the session reported:\n" + errors)

    def gdbus(self, *args):
        done = subprocess.run(["gdbus", *args], env=self.env, capture_output=True, text=True,
                              timeout=CALL_TIMEOUT)
        if done.returncode != 0:
            raise AssertionError(f"gdbus {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def call(self, bus, path, method, *args):
        """The method's answer, unpacked from gdbus's GVariant text."""
        out = self.gdbus("call", "--session", "--dest", bus, "--object-path", path,
                         "--method", method, *args)
        return GLib.Variant.parse(None, out.strip(), None, None).unpack()

    def bus_call(self, method, *args):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus." + method, *args)[0]

    def has_owner(self, name):
        return self.bus_call("NameHasOwner", variant("s", name))

    def pid_of(self, name):
        return self.bus_call("GetConnectionUnixProcessID", variant("s", name))


