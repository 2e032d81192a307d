#!/usr/bin/python3
"""Runs bench_eval, and optionally a second build's bench_eval (an earlier
commit) alternately with it on the same machine, and prints each
benchmark's time and the ratio between the two; then the linearity of the
longest mixed expressions, and the short sum against `bc -l` fed the same
expression many times in one batch.

usage: compare.py --build build [--base OTHER_BUILD] [--rounds 3] [--filter RE]
"""

import argparse
import json
import statistics
import subprocess
import time
from pathlib import Path

BC_LINES = 200_000


def run_bench(binary: Path, filter_re: str) -> dict:
    out = subprocess.run(
        [str(binary), "--benchmark_format=json", f"--benchmark_filter={filter_re}"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        times[b["name"]] = b["real_time"] * scale
    return times


def bc_nanoseconds(expression: str) -> float:
    """Time per expression of one `bc -l` batch of BC_LINES copies."""
    batch = (expression + "\n") * BC_LINES
    start = time.perf_counter()
    subprocess.run(["bc", "-l"], input=batch, check=True, capture_output=True, text=True)
    return (time.perf_counter() - start) * 1e9 / BC_LINES


def human(ns: float) -> str:
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--base")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--filter", default=".")
    args = parser.parse_args()

    builds = {"this": Path(args.build) / "bin" / "bench_eval"}
    if args.base:
        builds["base"] = Path(args.base) / "bin" / "bench_eval"
    runs = {name: [] for name in builds}
    for _ in range(args.rounds):
        for name, binary in builds.items():
            runs[name].append(run_bench(binary, args.filter))
    median = {name: {b: statistics.median(r[b] for r in rs) for b in rs[0]}
              for name, rs in runs.items()}

    this = median["this"]
    print(f"{'benchmark':32} {'this':>10} {'base':>10} {'ratio':>7}")
    for bench, ns in this.items():
        base = median.get("base", {}).get(bench)
        ratio = f"{ns / base:.2f}" if base else "-"
        print(f"{bench:32} {human(ns):>10} {human(base) if base else '-':>10} {ratio:>7}")

    long_runs = [b for b in this if b.startswith("BM_Mixed/")]
    if "BM_Mixed/1000000" in this and "BM_Mixed/2000000" in this:
        print(f"linearity: 2,000,000 / 1,000,000 characters = "
              f"{this['BM_Mixed/2000000'] / this['BM_Mixed/1000000']:.2f} x the time")
    elif long_runs:
        print("linearity: needs BM_Mixed/1000000 and BM_Mixed/2000000")

    if "BM_Sum" in this:
        bc = bc_nanoseconds("12+3")
        print(f"12+3: bench_eval {human(this['BM_Sum'])}, bc -l {human(bc)} per line "
              f"of a {BC_LINES}-line batch, ratio {this['BM_Sum'] / bc:.3f}")


if __name__ == "__main__":
    main()
