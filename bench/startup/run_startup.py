"""Start-up benchmark: exec to first painted frame, step by step, and memory.

Runs, round-robin in one private Xvfb server, each run with a fresh HOME and
no session bus:
  verimo          the calculator
  empty window    an empty frameless Qt window of the same size: the floor
  bare window     a bare Qt window of the calculator's shape
  galculator      a peer, when it is installed (watched from outside)
  verimo (base)   with --base OTHER_BUILD, that build's calculator, to weigh a
                  change against the code before it in the same rounds

The server is started once, with -noreset, and serves every run, as a
desktop session's server does. A server that resets when its last client
leaves makes the next client wait for the reset, some 20-30 ms on every
program alike, which would hide the calculator's own cost.
The Qt programs report their own first frame and, with VERIMO_STARTUP_TRACE,
the end of each start-up step. galculator reports nothing, so it is timed by
bench_frame_probe, which polls the screen until something is painted; the
calculator is timed that way too in the same rounds, for a like-for-like
ratio. Memory is read from /proc/PID/smaps_rollup half a second after the
first frame: what counts is the private (anonymous) memory, which is the
program's alone, and the proportional set size (PSS), which shares each
library page among the processes that map it; resident memory (RSS) counts
every mapped library page whole and is printed only. The time the dynamic loader spends (loading, relocation) is read
from LD_DEBUG=statistics in a few extra runs.

Prints medians, the step breakdown, the ratios, and exits 1 when the
calculator's first frame is past 1.6 x the empty window's, its private
memory above the bare window's, or its PSS above 1.05 x the bare window's,
so that a regression shows. A benchmark, not
a test: timings depend on the machine and its load.

The calculator also runs each round with a history file of 1,000 entries in
its HOME: the history is read on first use, so its start-up must not change.
"""

import argparse
import contextlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME_LIMIT = 1.6  # first frame, times the empty window's
PSS_LIMIT = 1.05  # proportional set size, times the bare window's
MEMORY_FIELDS = ["Anonymous", "Pss", "Rss", "Shared_Clean", "Private_Clean", "Private_Dirty"]

# The steps of a start-up as the programs mark them, in order, and what
# each row of the breakdown covers (from the previous mark to this one).
STEPS = [
    ("main", "exec, dynamic loading, relocation, static init"),
    ("qapplication", "QApplication: platform plugin, display connection"),
    ("form", "building the form (units, masks of units)"),
    ("fonts", "fonts looked up"),
    ("bindings", "event bindings"),
    ("shape", "window shape"),
    ("show", "show (native window)"),
    ("paint-begin", "events until the first paint"),
    ("first-frame", "first paint and flush"),
]


@contextlib.contextmanager
def x_server():
    """One Xvfb for the whole run (-noreset: no reset when a client leaves);
    yields its display name once it answers."""
    read_fd, write_fd = os.pipe()
    # -wr: a white root, which the frame probe tells painted pixels from.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x700x24", "-wr",
         "-noreset", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    try:
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        display = ":" + number
        deadline = time.monotonic() + 30
        while subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if server.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"Xvfb on {display} does not answer")
            time.sleep(0.05)
        yield display
    finally:
        server.terminate()
        server.wait()


# The desktops of the other languages the calculator speaks, for --languages.
LANGUAGES = {
    "en": {"LANGUAGE": "en", "LANG": "en_US.UTF-8"},
    "zh_TW": {"LANGUAGE": "zh_TW", "LANG": "zh_TW.UTF-8"},
}


def program_env(display, home, extra):
    env = dict(os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8",
                "HOME": home, "XDG_RUNTIME_DIR": home, "XDG_CONFIG_HOME": home,
                "XDG_CONFIG_DIRS": home, "VERIMO_SETTINGS": os.path.join(home, "none.ini"),
                "DBUS_SESSION_BUS_ADDRESS": "disabled:"})
    env.update(extra)
    return env


def read_memory(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1]) / 1024
    return {k: fields.get(k, 0.0) for k in MEMORY_FIELDS}


def seed_history(home, entries):
    folder = os.path.join(home, ".local", "share", "verimo")
    os.makedirs(folder)
    with open(os.path.join(folder, "history"), "w", encoding="utf-8") as f:
        f.write("verimo-history 1\n")
        for i in range(entries):
            f.write(f"2026-12-18T22:15:03.123Z\t角度制\tsin(30)+{i}×√4\t{i + 2.5}\n")


def traced_run(display, binary, history_entries=0, language=None):
    """Exec to first frame, the step marks, and memory, as the program reports them."""
    home = tempfile.mkdtemp(prefix="verimo-bench-")
    if history_entries:
        seed_history(home, history_entries)
    extra = {"VERIMO_REPORT_FIRST_FRAME": "1", "VERIMO_STARTUP_TRACE": "1"}
    if language:
        extra.update(LANGUAGES[language])
    env = program_env(display, home, extra)
    err = tempfile.TemporaryFile(mode="w+")
    start = time.monotonic_ns()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=err, text=True)
    try:
        line = proc.stdout.readline()
        if not line.startswith("first-frame"):
            raise RuntimeError(f"{binary}: no first frame reported")
        frame = int(line.split()[1])
        time.sleep(0.5)
        memory = read_memory(proc.pid)
    finally:
        proc.kill()
        proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    err.seek(0)
    marks, decoding = {}, 0.0
    for l in err:
        parts = l.split()
        if len(parts) == 3 and parts[0] == "startup":
            if parts[1] == "decode-total":
                decoding = int(parts[2]) / 1e6
            else:
                marks.setdefault(parts[1], (int(parts[2]) - start) / 1e6)
    return {"frame": (frame - start) / 1e6, "marks": marks, "decoding": decoding,
            "memory": memory}


def probed_run(display, probe, command):
    """Exec to the first pixel on the screen, seen from outside."""
    home = tempfile.mkdtemp(prefix="verimo-bench-")
    env = program_env(display, home, {})
    watcher = subprocess.Popen([probe], env=env, stdout=subprocess.PIPE, text=True)
    proc = None
    try:
        if watcher.stdout.readline().strip() != "ready":
            raise RuntimeError("frame probe did not start")
        start = time.monotonic_ns()
        proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        line = watcher.stdout.readline()
        if not line.startswith("painted"):
            raise RuntimeError(f"{command[0]}: nothing painted")
        frame = int(line.split()[1])
        time.sleep(0.5)
        memory = read_memory(proc.pid)
    finally:
        if proc:
            proc.kill()
            proc.wait()
        watcher.kill()
        watcher.wait()
        shutil.rmtree(home, ignore_errors=True)
    return {"frame": (frame - start) / 1e6, "memory": memory}


def loader_statistics(display, binary, runs):
    """Milliseconds the dynamic loader spends in all and in relocation."""
    mhz = None
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("cpu MHz"):
                mhz = float(line.split(":")[1])
                break
    totals, relocs = [], []
    for _ in range(runs):
        home = tempfile.mkdtemp(prefix="verimo-bench-")
        env = program_env(display, home, {"LD_DEBUG": "statistics", "VERIMO_REPORT_FIRST_FRAME": "1"})
        proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        proc.stdout.readline()
        proc.kill()
        _, err = proc.communicate()
        shutil.rmtree(home, ignore_errors=True)
        # The first block is the start-up; later ones are libraries opened later.
        total = re.search(r"total startup time in dynamic loader:\s*(\d+)", err)
        reloc = re.search(r"time needed for relocation:\s*(\d+)", err)
        if total and reloc and mhz:
            totals.append(int(total.group(1)) / (mhz * 1000))
            relocs.append(int(reloc.group(1)) / (mhz * 1000))
    if not totals:
        return None
    return statistics.median(totals), statistics.median(relocs)


def median(values):
    values = list(values)
    return statistics.median(values) if values else float("nan")


def breakdown(runs):
    """Median length of each step, from the previous mark to its own."""
    rows = {}
    for name, _ in STEPS:
        lengths = []
        for r in runs:
            marks = dict(r["marks"], **{"first-frame": r["frame"]})
            if name not in marks:
                continue
            earlier = [marks[n] for n, _ in STEPS[:[s for s, _ in STEPS].index(name)]
                       if n in marks]
            lengths.append(marks[name] - (max(earlier) if earlier else 0.0))
        rows[name] = median(lengths) if lengths else None
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=12)
    parser.add_argument("--loader-runs", type=int, default=5)
    parser.add_argument("--base", help="another build whose calculator runs in the same rounds")
    parser.add_argument("--languages", action="store_true",
                        help="also run the calculator in English and Traditional Chinese")
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    traced = {
        "verimo": os.path.join(bin_dir, "verimo"),
        "empty window": os.path.join(bin_dir, "bench_empty_window"),
        "bare window": os.path.join(bin_dir, "bench_bare_window"),
    }
    if args.base:
        traced["verimo (base)"] = os.path.join(args.base, "bin", "verimo")
    history_runs = {"verimo, 1,000-entry history": traced["verimo"]}
    language_runs = {f"verimo ({language})": language
                     for language in (LANGUAGES if args.languages else [])}
    probe = os.path.join(bin_dir, "bench_frame_probe")
    probed = {}
    galculator = shutil.which("galculator")
    if galculator and os.path.exists(probe):
        probed = {"galculator": [galculator], "verimo (seen from outside)": [traced["verimo"]]}

    results = {name: [] for name in
               list(traced) + list(history_runs) + list(language_runs) + list(probed)}
    with x_server() as display:
        for binary in traced.values():  # one warm-up run each
            traced_run(display, binary)
        for command in probed.values():
            probed_run(display, probe, command)
        for _ in range(args.runs):
            for name, binary in traced.items():
                results[name].append(traced_run(display, binary))
            for name, binary in history_runs.items():
                results[name].append(traced_run(display, binary, history_entries=1000))
            for name, language in language_runs.items():
                results[name].append(traced_run(display, traced["verimo"], language=language))
            for name, command in probed.items():
                results[name].append(probed_run(display, probe, command))
        loader = {name: loader_statistics(display, binary, args.loader_runs)
                  for name, binary in traced.items()}

    frames = {name: median(r["frame"] for r in runs) for name, runs in results.items()}
    memory = {name: {k: median(r["memory"][k] for r in runs) for k in MEMORY_FIELDS}
              for name, runs in results.items()}

    print(f"medians of {args.runs} rounds, round-robin\n")
    print(f"{'program':28s} {'first frame':>12s} " + " ".join(f"{k:>13s}" for k in MEMORY_FIELDS))
    for name in results:
        print(f"{name:28s} {frames[name]:9.1f} ms " +
              " ".join(f"{memory[name][k]:10.1f} MB" for k in MEMORY_FIELDS))

    print("\nstart-up steps (ms, median)")
    steps = {name: breakdown(results[name]) for name in traced}
    # The last column is where the calculator's time above the floor goes.
    print(f"{'step':58s} " + " ".join(f"{n:>13s}" for n in traced) + f" {'verimo-empty':>13s}")
    for name, what in STEPS:
        cells = []
        for program in traced:
            v = steps[program][name]
            cells.append(f"{v:13.1f}" if v is not None else f"{'-':>13s}")
        ours_step, empty_step = steps["verimo"][name], steps["empty window"][name]
        if ours_step is not None:
            cells.append(f"{ours_step - (empty_step or 0.0):+13.1f}")
        print(f"{name + ': ' + what:58s} " + " ".join(cells))
    print(f"{'  decoding pictures (helper thread, during qapplication)':58s} " +
          " ".join(f"{median(r['decoding'] for r in results[p]):13.1f}" for p in traced))
    print(f"{'  dynamic loader in all (LD_DEBUG=statistics)':58s} " +
          " ".join(f"{loader[p][0]:13.1f}" if loader[p] else f"{'-':>13s}" for p in traced))
    print(f"{'  of which relocation':58s} " +
          " ".join(f"{loader[p][1]:13.1f}" if loader[p] else f"{'-':>13s}" for p in traced))

    ours, empty, bare = frames["verimo"], frames["empty window"], frames["bare window"]
    print("\nratios")
    print(f"first frame vs empty window      {ours / empty:5.2f} x   (limit {TIME_LIMIT} x)")
    print(f"first frame vs bare window       {ours / bare:5.2f} x")
    if "galculator" in frames:
        outside = frames["verimo (seen from outside)"]
        print(f"first frame vs galculator        {outside / frames['galculator']:5.2f} x"
              "   (both seen from outside)")
    ours_memory, bare_memory = memory["verimo"], memory["bare window"]
    print(f"private (anonymous) memory       {ours_memory['Anonymous']:5.1f} MB"
          f"   (bare window {bare_memory['Anonymous']:.1f} MB, the limit)")
    print(f"PSS vs bare window               {ours_memory['Pss'] / bare_memory['Pss']:5.2f} x"
          f"   (limit {PSS_LIMIT} x)")
    print(f"RSS vs bare window               {ours_memory['Rss'] / bare_memory['Rss']:5.2f} x"
          "   (not a limit: every mapped library page counts whole)")
    print(f"first frame, 1,000-entry history vs none {frames['verimo, 1,000-entry history'] / ours:5.3f} x")
    for name in language_runs:
        print(f"{name + ' vs the design':32s} {frames[name] - ours:+5.1f} ms first frame, "
              f"{(memory[name]['Anonymous'] - ours_memory['Anonymous']) * 1024:+6.0f} kB private")
    if "verimo (base)" in frames:
        print(f"first frame vs base build        {ours - frames['verimo (base)']:+5.1f} ms")

    failed = []
    if ours > TIME_LIMIT * empty:
        failed.append(f"first frame {ours:.1f} ms is past {TIME_LIMIT} x the empty window's")
    if ours_memory["Anonymous"] > bare_memory["Anonymous"]:
        failed.append("private memory is above the bare window's")
    if ours_memory["Pss"] > PSS_LIMIT * bare_memory["Pss"]:
        failed.append(f"PSS is past {PSS_LIMIT} x the bare window's")
    for f in failed:
        print("REGRESSION: " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
