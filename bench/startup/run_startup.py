"""Start-up benchmark: exec to first painted frame, and resident memory.

Runs the calculator and the bare yardstick window alternately, 10 times each,
in one private Xvfb server, each run with a fresh HOME, and prints the median
start-up time, the median resident memory half a second after the first
frame, and the ratio of the two programs. The calculator runs a third time
each round with a history file of 1,000 entries in its HOME, against the
empty one: the history is read on first use, so start-up must not change.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from xvfb_app import XvfbApp  # noqa: E402


def seed_history(home, entries):
    folder = os.path.join(home, ".local", "share", "verimo")
    os.makedirs(folder)
    with open(os.path.join(folder, "history"), "w", encoding="utf-8") as f:
        f.write("verimo-history 1\n")
        for i in range(entries):
            f.write(f"2026-12-18T22:15:03.123Z\t角度制\tsin(30)+{i}×√4\t{i + 2.5}\n")


def one_run(server, binary, history_entries=0):
    home = tempfile.mkdtemp(prefix="verimo-bench-")
    if history_entries:
        seed_history(home, history_entries)
    env = server.env()
    env.update({"HOME": home, "XDG_RUNTIME_DIR": home, "VERIMO_REPORT_FIRST_FRAME": "1"})
    start = time.monotonic_ns()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    try:
        line = proc.stdout.readline()
        if not line.startswith("first-frame"):
            raise RuntimeError(f"{binary}: no first frame reported")
        frame = int(line.split()[1])
        time.sleep(0.5)
        with open(f"/proc/{proc.pid}/status") as f:
            rss_kb = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    finally:
        proc.kill()
        proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    return (frame - start) / 1e6, rss_kb / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    programs = {
        "verimo": (os.path.join(args.build, "bin", "verimo"), 0),
        "verimo, history": (os.path.join(args.build, "bin", "verimo"), 1000),
        "bare Qt window": (os.path.join(args.build, "bin", "bench_bare_window"), 0),
    }
    results = {name: [] for name in programs}
    with XvfbApp(programs["verimo"][0]) as server:
        for name, (binary, entries) in programs.items():  # one warm-up run each
            one_run(server, binary, entries)
        for _ in range(args.runs):
            for name, (binary, entries) in programs.items():
                results[name].append(one_run(server, binary, entries))
    medians = {}
    for name, runs in results.items():
        ms = statistics.median(r[0] for r in runs)
        mb = statistics.median(r[1] for r in runs)
        medians[name] = (ms, mb)
        print(f"{name:16s} first frame {ms:7.1f} ms (median of {len(runs)})   resident {mb:5.1f} MB")
    ours, bare = medians["verimo"], medians["bare Qt window"]
    print(f"ratio            time {ours[0] / bare[0]:.2f}x   memory {ours[1] / bare[1]:.2f}x")
    full = medians["verimo, history"]
    print(f"1,000-entry history against none: time {full[0] / ours[0]:.3f}x   "
          f"memory {full[1] / ours[1]:.3f}x")


if __name__ == "__main__":
    main()
