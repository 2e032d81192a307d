"""The real binary in a real X server: a calculation clicked through both panels.

sin on the advanced panel, 3 and 0 on the basic one, ")" on the advanced one
again, then "=": the display must end up showing 0.5 (degrees are the start
mode). Screenshots show the advanced panel in view and a raised bar.
"""

import os
import sys
import time
import unittest

# The Xvfb fixture lives with the other shared test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import XvfbApp, binary, run_tests  # noqa: E402


# Centres of the keys in window coordinates: the panels lie at top 151, the
# basic one at left 16 and the advanced one, once in view, at left 14.
BASIC = (16, 151)
ADVANCED = (14, 151)
KEYS = {
    "3": (BASIC, 148 + 38, 204 + 39),
    "0": (BASIC, 0 + 38, 281 + 39),
    "=": (BASIC, 148 + 38, 281 + 39),
    "sin": (ADVANCED, 0 + 46, 1 + 48),
    ")": (ADVANCED, 99 + 52, 280 + 38),
}
MENU_KEY = (44 + 16, 531 + 15)
# A raised bar stands at top 448; its upper 60 pixels show above the bezel.
RAISED_BAR = (16 + 148, 448 + 28)

# A slide takes 29 ticks and a bar 4, about 15 ms each; these waits leave a
# wide margin on a loaded machine.
BAR_WAIT = 0.5
SLIDE_WAIT = 1.2
RESULT_WAIT = 1.0


class KeysTest(unittest.TestCase):
    def click_key(self, x, name):
        (left, top), dx, dy = KEYS[name]
        x.click(left + dx, top + dy)
        time.sleep(0.1)

    def raise_bar(self, x):
        x.click(*MENU_KEY)
        time.sleep(BAR_WAIT)

    def switch_panel(self, x):
        self.raise_bar(x)
        x.click(*RAISED_BAR)
        time.sleep(SLIDE_WAIT)

    def read_display(self, x):
        text = x.display_text()
        x.key("End")  # the copy selected everything; the next key must not replace it
        return text

    def test_sine_of_thirty_through_both_panels(self):
        with XvfbApp(binary()) as x:
            x.start_app()
            time.sleep(0.3)
            basic_shot = x.screenshot("keys_basic_panel.png")

            self.raise_bar(x)
            bar_shot = x.screenshot("keys_raised_bar.png")
            x.click(*RAISED_BAR)
            time.sleep(SLIDE_WAIT)
            advanced_shot = x.screenshot("keys_advanced_panel.png")

            left, top, _, _ = x.geometry()
            # The raised bar covers the bottom key row; the advanced panel
            # shows other pictures than the basic one where the keys are.
            probe_bar = (left + RAISED_BAR[0], top + RAISED_BAR[1])
            self.assertNotEqual(x.pixel(bar_shot, *probe_bar), x.pixel(basic_shot, *probe_bar))
            probe_keys = [(left + 60, top + 200), (left + 150, top + 300), (left + 250, top + 400)]
            self.assertNotEqual([x.pixel(advanced_shot, *p) for p in probe_keys],
                                [x.pixel(basic_shot, *p) for p in probe_keys])

            self.click_key(x, "sin")  # inserts "sin(" and slides the basic panel back
            time.sleep(SLIDE_WAIT)
            self.click_key(x, "3")
            self.click_key(x, "0")
            self.assertEqual(self.read_display(x), "sin(30")

            self.switch_panel(x)
            self.click_key(x, ")")
            time.sleep(SLIDE_WAIT)
            self.click_key(x, "=")
            time.sleep(RESULT_WAIT)
            x.screenshot("keys_result.png")
            self.assertEqual(self.read_display(x), "0.5")

            x.key("Escape")
            self.assertEqual(x.wait_for_exit(), 0)


if __name__ == "__main__":
    run_tests()
