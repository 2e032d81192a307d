"""The history in the real binary: a result survives kill -9 right after it
appears, and comes back with Up after a restart."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import XvfbApp, binary, run_tests


def history_file(x):
    return os.path.join(x.home, ".local", "share", "verimo", "history")


class HistoryTest(unittest.TestCase):
    def test_result_survives_kill_and_comes_back_with_up(self):
        with XvfbApp(binary(), env={"DBUS_SESSION_BUS_ADDRESS": "disabled:"}) as x:
            x.start_app()
            x.type("12+3")
            x.key("Return")
            # The result slides into the display (about 0.4 s on an idle
            # machine, longer on a busy one).
            self.assertEqual(x.wait_for_display("15"), "15")
            # The result is on the screen: end the program the hard way.
            x.app.kill()
            x.app.wait()
            with open(history_file(x), encoding="utf-8") as f:
                lines = f.read().split("\n")
            self.assertEqual(lines[0], "verimo-history 1")
            self.assertEqual(lines[1].split("\t")[1:], ["角度制", "12+3", "15"])
            self.assertEqual(lines[2:], [""])

            x.start_app()
            x.click(150, 104)
            x.key("Up")
            self.assertEqual(x.display_text(), "12+3")
            x.key("Escape")
            self.assertEqual(x.wait_for_exit(), 0)


if __name__ == "__main__":
    run_tests()
