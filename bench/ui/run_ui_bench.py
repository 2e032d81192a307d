"""UI benchmark: equals to result, and the panel slide's frames, under Xvfb.

Starts a private Xvfb server and runs bench_ui in it; bench_ui clicks its
own window with xdotool and prints its figures.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "support"))
from xvfb_app import XvfbApp  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    binary = os.path.join(args.build, "bin", "bench_ui")
    with XvfbApp(binary) as server:
        done = subprocess.run([binary, str(args.runs)], env=server.env(), timeout=600)
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
