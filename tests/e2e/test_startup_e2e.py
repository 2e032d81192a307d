"""The real binary in a real X server: start, type, copy, look, and Esc."""

import os
import sys
import unittest

# The Xvfb fixture lives with the other shared test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import XvfbApp, binary, run_tests  # noqa: E402

WHITE = (255, 255, 255)
# Libraries the first frame does not need, loaded when first used: the
# mail's.
NOT_AT_START = ["libcurl"]


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[5] for line in f if len(line.split()) > 5}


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



if __name__ == "__main__":
    run_tests()
