#!/usr/bin/env python3
"""Start-up of the three programs, cold (an empty art cache each run) and warm (the cache kept).

  bench/startup.py [--build build/release] [--runs 5]

For each program and cache state it prints the median and the range over the runs of:
  console   the time from launch to its first answer (a `ui` command on standard input);
  headless  the time of the whole run of one frame;
  desktop   the times the program itself reports for its first frame (the loading screen) and its
            first frame of play, and the whole run up to that frame;
and the peak resident memory of the process (GNU time's "Maximum resident set size").
The desktop program needs a display: without one the script runs itself inside xvfb-run.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def peak_kib(path):
    with open(path) as f:
        for line in f:
            if "Maximum resident set size" in line:
                return int(line.split(":")[1])
    raise RuntimeError("no peak memory in " + path)


def run_once(command, env, stdin_text=None):
    """Runs command under GNU time; the seconds to the first line of output, the whole run's
    seconds, the peak resident memory in MiB and the output."""
    with tempfile.NamedTemporaryFile(suffix=".time") as report:
        start = time.monotonic()
        process = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name] + command, env=env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if stdin_text is not None:
            process.stdin.write(stdin_text)
        process.stdin.close()
        first_line = process.stdout.readline()
        first = time.monotonic() - start
        rest = process.stdout.read()
        process.wait()
        whole = time.monotonic() - start
        return first, whole, peak_kib(report.name) / 1024, first_line + rest


def reported_ms(output, what):
    match = re.search(r"vexlorn: " + re.escape(what) + r" (\d+) ms after launch", output)
    if not match:
        raise RuntimeError("the program did not report its " + what + ":\n" + output)
    return float(match.group(1))


def measure(name, command, runs, cold, stdin_text=None):
    figures = {}
    warm_cache = tempfile.mkdtemp(prefix="vexlorn-bench-cache-")
    data = tempfile.mkdtemp(prefix="vexlorn-bench-data-")
    try:
        env = dict(os.environ, XDG_CACHE_HOME=warm_cache, XDG_DATA_HOME=data)
        if not cold:
            run_once(command, env, stdin_text)  # fills the cache
        for _ in range(runs):
            cache = tempfile.mkdtemp(prefix="vexlorn-bench-cold-") if cold else warm_cache
            env["XDG_CACHE_HOME"] = cache
            first, whole, peak, output = run_once(command, env, stdin_text)
            if cold:
                shutil.rmtree(cache)
            row = {"peak MiB": peak}
            if name == "console":
                row["first answer ms"] = first * 1000
            elif name == "desktop":
                row["first frame ms"] = reported_ms(output, "first frame (loading) shown")
                row["first play frame ms"] = reported_ms(output, "first frame of play shown")
            row["whole run ms"] = whole * 1000
            for key, value in row.items():
                figures.setdefault(key, []).append(value)
    finally:
        shutil.rmtree(warm_cache, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
    state = "cold" if cold else "warm"
    for key, values in figures.items():
        print(f"{name:9} {state}  {key:20} median {statistics.median(values):7.0f}"
              f"  ({min(values):.0f} to {max(values):.0f})", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)
    build = args.build
    programs = [
        ("console", [build + "/vexlorn-console", "--quiet"], "ui\n"),
        ("headless", [build + "/vexlorn-headless", "--frames", "1", "--png", ""], None),
        ("desktop", [build + "/vexlorn", "--seconds", "0.001"], None),
    ]
    for name, command, stdin_text in programs:
        for cold in (True, False):
            measure(name, command, args.runs, cold, stdin_text)


if __name__ == "__main__":
    main()
