"""The real binary in a real X server: start, type, copy, look, and Esc."""

import os
import subprocess
import sys
import unittest

# The Xvfb fixture lives with the other shared test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import WAIT, XvfbApp, binary, run_tests, wait_for  # noqa: E402

WHITE = (255, 255, 255)
# Libraries the first frame does not need, loaded when first used: the
# mail's and the exact arithmetic's.
NOT_AT_START = ["libcurl", "libgmp", "libmpfr"]


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[5] for line in f if len(line.split()) > 5}


def library_path(soname):
    for line in subprocess.run(["/sbin/ldconfig", "-p"], capture_output=True,
                               text=True).stdout.splitlines():
        if line.strip().startswith(soname + " ") and "x86-64" in line:
            return line.split("=>")[1].strip()
    return None


class StartupTest(unittest.TestCase):
    def test_type_copy_shape_and_escape(self):
        with XvfbApp(binary()) as x:
            x.start_app()
            left, top, width, height = x.geometry()
            self.assertEqual((width, height), (329, 614))
            # Centred on the 800 x 700 screen.
            self.assertEqual((left, top), ((800 - 329) // 2, (700 - 614) // 2))

            # The display has the keyboard focus from the start.
            x.xdotool("mousemove", "--sync", str(left + 150), str(top + 300))
            x.type("12+3")
            self.assertEqual(x.display_text(), "12+3")

            x.wait_still()
            shot = x.screenshot("startup.png")
            # Rounded corners and the strip below the picture are not painted:
            # the white root shows through.
            for dx, dy in [(0, 0), (328, 0), (0, 582), (328, 582), (160, 600), (10, 613)]:
                self.assertEqual(x.pixel(shot, left + dx, top + dy), WHITE, (dx, dy))
            # The phone itself is painted.
            self.assertNotEqual(x.pixel(shot, left + 160, top + 20), WHITE)
            self.assertNotEqual(x.pixel(shot, left + 160, top + 560), WHITE)

            x.key("Escape")
            self.assertEqual(x.wait_for_exit(), 0)

    def test_first_frame_maps_only_what_it_draws_with(self):
        """Start-up loads one font face (the clock and the display share it)
        and none of the libraries that only later features use."""
        with XvfbApp(binary()) as x:
            x.start_app()
            x.wait_still()
            files = mapped_files(x.app.pid)
            fonts = sorted(p for p in files if p.endswith((".ttf", ".ttc", ".otf", ".pcf.gz")))
            self.assertLessEqual(len(fonts), 1, fonts)
            for late in NOT_AT_START:
                self.assertFalse([p for p in files if late in os.path.basename(p)], late)

            # The first equals loads the exact arithmetic, and calculates.
            x.type("1/3*3")
            x.key("Return")
            self.assertEqual(x.wait_for_display("1"), "1")
            files = mapped_files(x.app.pid)
            for library in ["libgmp", "libmpfr"]:
                self.assertTrue([p for p in files if library in os.path.basename(p)], library)

    def test_equals_without_the_exact_arithmetic_keeps_the_expression(self):
        """With a library of the exact arithmetic replaced, in a mount
        namespace of the program's own, by a file that is no library or by a
        library that lacks its functions, equals says why and leaves the
        expression as typed."""
        if subprocess.run(["unshare", "--mount", "true"], capture_output=True).returncode != 0:
            self.skipTest("needs a mount namespace (unshare --mount)")
        for hidden, stand_in in [("libgmp.so.10", "/dev/null"),
                                 ("libmpfr.so.6", library_path("libz.so.1"))]:
            with self.subTest(hidden=hidden):
                target = library_path(hidden)
                if not target or not stand_in:
                    self.skipTest(f"needs {hidden} and zlib")
                hide = ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
                        f'mount --bind "{stand_in}" "{target}" && exec "$0"']
                with XvfbApp(binary(), wrapper=hide) as x:
                    x.start_app()
                    x.type("2*3")
                    x.key("Return")
                    wait_for("the message box", lambda: x.xdotool(
                        "search", "--onlyvisible", "--name", "^出错$", check=False).strip(), WAIT)
                    x.key("Return")  # closes the message box
                    self.assertEqual(x.display_text(), "2*3")
                    self.assertIsNone(x.app.poll())

if __name__ == "__main__":
    run_tests()
