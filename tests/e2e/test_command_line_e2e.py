"""The command line of the real binary: --solve prints what equals shows,
with no display at all, and exits 0, or 1 for the empty result; --equation
starts the window with the expression typed; --help and --version; a wrong
command line gets the usage and exit code 2."""

import math
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_app import XvfbApp, binary, run_tests  # noqa: E402

USAGE = 2
NO_RESULT = 1

# The first line of the help, in each language the program speaks.
USAGE_LINE = {None: "用法：verimo [选项]", "en_US": "Usage: verimo [options]",
              "zh_TW": "用法：verimo [選項]"}
# The help's words of Qt's own, which it writes in English whatever the
# language: none of them may show.
QT_WORDS = ("Usage", "Options", "Displays", "help-all", "Qt specific")


def columns(line):
    """A line's width in a terminal, by Python's own table of East Asian
    widths: wide and full-width characters take two columns."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)

# Expression, extra options, what equals shows ("" for the empty result).
# The radians row is Python's own sine, rounded as the calculator rounds in
# radians (9 decimals).
SOLVED = [
    ("plain", "12+3", [], "15"),
    ("exponent form", "10^20", [], "出错"),
    ("empty: a sign after ^", "2^-(3)", [], ""),
    ("empty: an unclosed function", "sin(30", [], ""),
    ("Infinity", "1÷0", [], "Infinity"),
    ("-Infinity", "1÷(0×-4)", [], "-Infinity"),
    ("NaN", "0÷0", [], "NaN"),
    ("degrees, the default", "sin(30)", [], "0.5"),
    ("degrees", "sin(30)", ["--degrees"], "0.5"),
    ("radians", "sin(30)", ["--radians"], repr(round(math.sin(30), 9))),
    ("radians after the expression", "cos(0)", ["--radians"], "1"),
]


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory(prefix="verimo-cli-")

    def tearDown(self):
        self.home.cleanup()

    def run_verimo(self, *args, language=None):
        """The program with no display of any kind in its environment, on a
        desktop in the design's language unless one is named."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME",
                            "XDG_STATE_HOME", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        env.update(HOME=self.home.name, LANG="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="disabled:",
                   VERIMO_SETTINGS=os.path.join(self.home.name, "no-settings.ini"))
        if language:
            env.update(LANGUAGE=language, LANG=language + ".UTF-8")
        return subprocess.run([binary(), *args], env=env, capture_output=True, text=True,
                              timeout=60)

    def test_solve(self):
        for name, expression, options, shown in SOLVED:
            with self.subTest(name):
                args = (["--solve", expression] + options if "after" in name
                        else options + ["--solve", expression])
                done = self.run_verimo(*args)
                if shown:
                    self.assertEqual((done.stdout, done.returncode), (shown + "\n", 0),
                                     done.stderr)
                    self.assertEqual(done.stderr, "")
                else:
                    self.assertEqual((done.stdout, done.returncode), ("", NO_RESULT))
                    self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
                    self.assertIn("空结果", done.stderr)
        # No history was written, and no state: the run leaves no file.
        self.assertEqual([files for _, _, files in os.walk(self.home.name) if files], [])

    def test_help_and_version(self):
        done = self.run_verimo("--help")
        self.assertEqual(done.returncode, 0)
        for option in ("--solve <表达式>", "--equation <表达式>", "--radians", "--degrees",
                       "--help", "--version"):
            self.assertIn(option, done.stdout)
        self.assertTrue(done.stdout.startswith(USAGE_LINE[None] + "\n"), done.stdout)
        self.assertNotIn("-platform", done.stdout)
        # The manual page describes each option the help lists.
        manual = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "debian",
                              "verimo.1")
        with open(manual, encoding="utf-8") as f:
            described = f.read().replace("\\-", "-")
        options = described[described.index(".SH OPTIONS"):described.index(".SH EXIT STATUS")]
        for option in re.findall(r"^  (?:-\w, )?(--[\w-]+)", done.stdout, re.M):
            self.assertRegex(options, r"\n\.(B|BI|BR) (-\w \", \" )?" + option + r"\b")
        done = self.run_verimo("--version")
        self.assertEqual((done.stdout, done.returncode), ("verimo 1.0.0\n", 0))

    def test_texts_in_the_desktops_language(self):
        for language, why, value in [("en_US", "Equals shows no result", "<expression>"),
                                     ("zh_TW", "等號對此算式顯示空結果", "<算式>")]:
            with self.subTest(language):
                done = self.run_verimo("--solve", "sin(", language=language)
                self.assertEqual((done.stdout, done.returncode), ("", NO_RESULT))
                self.assertIn(why, done.stderr)
                done = self.run_verimo("--help", language=language)
                self.assertIn("--solve " + value, done.stdout)

    def test_help_in_every_language(self):
        """Every line of the help is the language's own, fits 79 columns of a
        terminal, and the options' descriptions start in one column."""
        for language in USAGE_LINE:
            with self.subTest(language):
                done = self.run_verimo("--help", language=language)
                self.assertEqual(done.returncode, 0)
                lines = done.stdout.splitlines()
                self.assertEqual(lines[0], USAGE_LINE[language])
                for word in QT_WORDS[2 if language == "en_US" else 0:]:
                    self.assertNotIn(word, done.stdout)
                if language == "en_US":
                    self.assertIsNone(re.search(r"[\u3000-\u9fff\uff00-\uffef]", done.stdout),
                                      done.stdout)
                for line in lines:
                    self.assertLessEqual(columns(line), 79, line)
                # The usage, the description, a blank line and the heading.
                options = lines[4:]
                starts = set()
                for line in options:
                    self.assertFalse(line.strip()[:1] in "，。、；：！？）", line)
                    if line.startswith("  -"):
                        name, _, _ = line.strip().partition("  ")
                        rest = line[2 + len(name):]
                        starts.add(columns(line[:2 + len(name)]) + len(rest) - len(rest.lstrip()))
                    else:
                        starts.add(len(line) - len(line.lstrip()))
                self.assertEqual(len(starts), 1, done.stdout)

    def test_wrong_command_lines_say_why(self):
        for args, language, why in [
                (["--bogus"], None, "没有这个选项：bogus"),
                (["--solve"], None, "--solve 后面缺少值"),
                (["--radians=1", "--solve", "1"], None, "--radians 不带值"),
                (["--bogus", "-x"], "en_US", "No such option: bogus, x"),
                (["--equation"], "zh_TW", "--equation 後面缺少值")]:
            with self.subTest(" ".join(args), language=language):
                done = self.run_verimo(*args, language=language)
                self.assertEqual((done.stdout, done.returncode), ("", USAGE))
                self.assertTrue(done.stderr.startswith("verimo: " + why + "\n"), done.stderr)
                self.assertIn("\n" + USAGE_LINE[language] + "\n", done.stderr)

    def test_wrong_command_lines(self):
        for args in (["--bogus"], ["-x"], ["12+3"], ["--solve"], ["--radians"],
                     ["--degrees", "--equation", "1"], ["--radians", "--degrees", "--solve", "1"],
                     ["--solve", "1", "--equation", "2"]):
            with self.subTest(" ".join(args)):
                done = self.run_verimo(*args)
                self.assertEqual((done.stdout, done.returncode), ("", USAGE))
                self.assertTrue(done.stderr.startswith("verimo: "), done.stderr)
                self.assertIn("\n" + USAGE_LINE[None] + "\n", done.stderr)

    def test_equation_in_the_window(self):
        """The expression stands in the display as typed, equals not run;
        Enter then shows what --solve prints for it."""
        for expression in ("12+3", "10^20", "1÷0", "sin(30)"):
            with self.subTest(expression):
                solved = self.run_verimo("--solve", expression).stdout.strip()
                with XvfbApp(binary()) as x:
                    x.start_app(args=["--equation", expression])
                    self.assertEqual(x.display_text(), expression)
                    x.key("End", "Return")
                    self.assertEqual(x.wait_for_display(solved), solved)
                    x.key("Escape")
                    self.assertEqual(x.wait_for_exit(), 0)


if __name__ == "__main__":
    run_tests()
