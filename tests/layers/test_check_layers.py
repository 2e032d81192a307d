#!/usr/bin/python3
"""scripts/check-layers against planted breaches of the layer map.

Each case copies the sources, the CMake files, the README and the script to
a scratch folder, plants one breach and expects the script to fail naming
the file and line of the breach. The untouched copy must pass.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
KEPT = (".cpp", ".h", ".hpp", ".cc", "CMakeLists.txt", "README.md", "check-layers")


def keep_sources(folder, names):
    """shutil.copytree ignore function: folders and the files the check reads."""
    ignored = []
    for name in names:
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            # A build tree, even one whose first configure is still running
            # (CMakeFiles/ comes before CMakeCache.txt), changes under the copy.
            if name.startswith(".") or any(os.path.exists(os.path.join(path, mark))
                                           for mark in ("CMakeCache.txt", "CMakeFiles")):
                ignored.append(name)
        elif not name.endswith(KEPT):
            ignored.append(name)
    return ignored


def insert_line(path, number, text):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines.insert(number - 1, text)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def replace_text(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    assert old in text, f"{old!r} not in {path}"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, 1))


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# (what is planted, how, the text the failure must contain)
PLANTS = [
    ("the engine includes the window's ground",
     lambda t: insert_line(f"{t}/eval/scan.cpp", 2, '#include "ui/form.h"'),
     'eval/scan.cpp:2: includes "ui/form.h": eval/ may not include ui/'),
    ("the base text folder includes the engine",
     lambda t: insert_line(f"{t}/text/utf8.cpp", 2, '#include "eval/scan.h"'),
     'text/utf8.cpp:2: includes "eval/scan.h": text/ may not include eval/'),
    ("a header of the engine exposes GMP",
     lambda t: insert_line(f"{t}/eval/arithmetic.h", 2, "#include <gmpxx.h>"),
     "eval/arithmetic.h:2: a header includes gmpxx.h"),
    ("a header elsewhere includes MPFR",
     lambda t: insert_line(f"{t}/entry/equals.h", 2, "#include <mpfr.h>"),
     "entry/equals.h:2: a header includes mpfr.h"),
    ("the ground includes a feature",
     lambda t: insert_line(f"{t}/ui/form.cpp", 2, '#include "entry/keys.h"'),
     'ui/form.cpp:2: includes "entry/keys.h": ui/ may not include entry/'),
    ("a feature includes start-up",
     lambda t: insert_line(f"{t}/entry/keys.cpp", 2, '#include "app/main_window.h"'),
     'entry/keys.cpp:2: includes "app/main_window.h": entry/ may not include app/'),
    ("the panels include the keys, which include the panels",
     lambda t: insert_line(f"{t}/panels/panels.cpp", 2, '#include "entry/keys.h"'),
     'panels/panels.cpp:2: includes "entry/keys.h": panels/ may not include entry/'),
    ("a header of the engine includes Qt",
     lambda t: insert_line(f"{t}/eval/scan.h", 2, "#include <QString>"),
     "eval/scan.h:2: includes a Qt header, and eval/ is free of Qt"),
    ("the mail layer includes the contact window",
     lambda t: insert_line(f"{t}/mail/mail.cpp", 2, '#include "contact/contact_window.h"'),
     'mail/mail.cpp:2: includes "contact/contact_window.h": mail/ may not include contact/'),
    ("the ground links a feature's library",
     lambda t: replace_text(f"{t}/ui/CMakeLists.txt", "Qt6::Widgets verimo_skin)",
                            "Qt6::Widgets verimo_skin verimo_entry)"),
     "ui/CMakeLists.txt:"),
    ("a folder outside the map",
     lambda t: write_file(f"{t}/extra/thing.cpp", '#include "ui/form.h"\n'),
     "extra/thing.cpp:1: lies in no folder of the layer map"),
    ("an include of a folder outside the map",
     lambda t: insert_line(f"{t}/ui/form.cpp", 2, '#include "extra/thing.h"'),
     'ui/form.cpp:2: includes "extra/thing.h", which lies in no folder of the layer map'),
    ("the map allows a cycle",
     lambda t: replace_text(f"{t}/README.md",
                            "| `ui/` `contact/` `history/window/` `history/` `settings/` |",
                            "| `ui/` `contact/` `history/window/` `history/` `settings/` "
                            "`entry/` |"),
     "the map has a cycle: "),
]


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="check-layers-")
        self.tree = os.path.join(self.scratch, "tree")
        shutil.copytree(ROOT, self.tree, ignore=keep_sources)

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def run_check(self):
        return subprocess.run([sys.executable, os.path.join(self.tree, "scripts", "check-layers"),
                               self.tree], capture_output=True, text=True)

    def test_untouched_tree_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_plants_fail_naming_file_and_line(self):
        for what, plant, expected in PLANTS:
            with self.subTest(what):
                shutil.rmtree(self.tree)
                shutil.copytree(ROOT, self.tree, ignore=keep_sources)
                plant(self.tree)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout)


if __name__ == "__main__":
    unittest.main()
