#!/usr/bin/env python3
# Builds the benchmarks of two commits side by side and runs them interleaved (A, B, A, B ...),
# then prints each figure's medians and the B/A ratio: on a shared machine only figures taken
# turn about compare.
#
#   python3 tools/bench_ab.py A B [--runs N] [--bench NAME ...] [--lateness SECONDS] [--work DIR]
#
# A and B are commits (anything git names). The files of each are written to a folder of its own
# under DIR (default /tmp/bench_ab) and built there (Release, no tests); both stay for the next
# call. The benchmarks: scan, pointdb, compile, exchange (Google Benchmark programs, read as JSON),
# record (Quenda's recorder) and, with --lateness, the heavy lateness run of that many seconds (it
# starts controller processes: run the script in a private network namespace). Figures are the
# benchmarks' times and counters (Google Benchmark) or the "label: name value ..." lines of the
# recorder and the lateness run. For each figure: the median of A's and of B's runs, their ratio B/A, and the median,
# lowest and highest of the ratios of the runs taken together (run i of B over run i of A).
import argparse
import json
import os
import re
import statistics
import subprocess
import sys

BENCHES = {
    # name: (program, arguments, Google Benchmark)
    "scan": ("controller_scan_bench", ["--benchmark_filter=BM_Scan20000Blocks"], True),
    "pointdb": ("pointdb_load_bench", [], True),
    "compile": ("diagram_compile_bench", ["--benchmark_filter=BM_Compile10000Blocks/10000/"], True),
    "exchange": ("veldix_exchange_bench", [], True),
    "lateness": ("controller_lateness_bench", None, False),
    "record": ("quenda_record", [], False),
}
# The programs besides the benchmarks that the runs need (where the commit has them).
HELPERS = ["controller_process", "zemfi"]
# Keys of a Google Benchmark result that are not figures.
NOT_FIGURES = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
               "iterations", "cpu_time"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command, **kw):
    return subprocess.run(command, check=True, text=True, **kw)


def build(rev, work):
    sha = run(["git", "-C", ROOT, "rev-parse", "--verify", rev + "^{commit}"], capture_output=True).stdout.strip()
    tree = os.path.join(work, sha[:12])
    if not os.path.isdir(tree):
        # The commit's files alone (no worktree of the repository): the folder can be removed at will.
        os.makedirs(tree + ".part", exist_ok=True)
        archive = subprocess.Popen(["git", "-C", ROOT, "archive", sha], stdout=subprocess.PIPE)
        run(["tar", "-x", "-C", tree + ".part"], stdin=archive.stdout)
        if archive.wait() != 0:
            raise subprocess.CalledProcessError(archive.returncode, "git archive")
        os.rename(tree + ".part", tree)
    folder = os.path.join(tree, "build")
    if not os.path.exists(os.path.join(folder, "build.ninja")):
        run(["cmake", "-S", tree, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
             "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG", "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG",
             "-DDCS_UNIT_TESTS=OFF"], capture_output=True)
    known = run(["ninja", "-C", folder, "-t", "targets", "all"], capture_output=True).stdout
    names = {line.split(":")[0] for line in known.splitlines()}
    targets = [t for t in [b[0] for b in BENCHES.values()] + HELPERS if t in names]
    print(f"building {rev} ({sha[:12]}) in {folder}", file=sys.stderr, flush=True)
    # Paths below the work folder reach the compiler cache as relative ones, so that the objects
    # of other checkouts of the same sources serve.
    run(["ninja", "-C", folder] + targets, capture_output=True, env=dict(os.environ, CCACHE_BASEDIR=work))
    return sha[:12], os.path.join(folder, "bin")


def google_figures(text):
    figures = {}
    for b in json.loads(text).get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        # The same benchmark, whether it was timed by the wall clock or by hand, and however long
        # or often it was run.
        name = re.sub(r"/((real|manual)_time|(min_time|min_warmup_time|iterations|repeats):[^/]*)(?=/|$)", "",
                      b["name"])
        for key, value in b.items():
            if key in NOT_FIGURES or isinstance(value, (str, bool)):
                continue
            unit = b.get("time_unit", "") if key == "real_time" else ""
            figures[f"{name} {key}" + (f" ({unit})" if unit else "")] = float(value)
    return figures


NUMBER = r"[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?"


def text_figures(text):
    # "label: name value name value ..." or "label: value".
    figures = {}
    for line in text.splitlines():
        label, colon, rest = line.partition(": ")
        if not colon:
            continue
        rest = rest.strip()
        if re.fullmatch(NUMBER, rest):
            figures[label] = float(rest)
            continue
        pairs = re.findall(r"(\S+)\s+(" + NUMBER + r")(?=\s|$)", rest)
        if pairs and re.fullmatch(r"(\S+\s+" + NUMBER + r"\s*)+", rest):
            for name, value in pairs:
                figures[f"{label} {name}"] = float(value)
    return figures


def measure(bench, bin_folder, lateness_seconds):
    program, args, google = BENCHES[bench]
    path = os.path.join(bin_folder, program)
    if not os.path.exists(path):
        return {}
    if args is None:
        args = [str(lateness_seconds), "heavy"]
    if google:
        args = args + ["--benchmark_format=json"]
    out = subprocess.run([path] + args, capture_output=True, text=True, cwd=bin_folder)
    if out.returncode != 0:
        print(f"{program} ended with status {out.returncode}: {out.stderr.strip()[-300:]}", file=sys.stderr)
    try:
        return google_figures(out.stdout) if google else text_figures(out.stdout)
    except (ValueError, KeyError):
        return {}


def machine():
    model = ""
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    return f"{os.cpu_count()} cores ({model}), load average {load}"


def main():
    p = argparse.ArgumentParser(description="Benchmarks of two commits, interleaved.")
    p.add_argument("a")
    p.add_argument("b")
    p.add_argument("--runs", type=int, default=5, help="runs of each benchmark and commit (default 5)")
    p.add_argument("--bench", action="append", choices=sorted(BENCHES), help="only these (repeatable)")
    p.add_argument("--lateness", type=int, default=0, help="also the heavy lateness run, of so many seconds")
    p.add_argument("--work", default="/tmp/bench_ab", help="folder of the commits' builds (default /tmp/bench_ab)")
    o = p.parse_args()
    benches = o.bench or [b for b in BENCHES if b != "lateness" or o.lateness > 0]
    if "lateness" in benches and o.lateness <= 0:
        o.lateness = 60
    os.makedirs(o.work, exist_ok=True)
    (name_a, bin_a), (name_b, bin_b) = build(o.a, o.work), build(o.b, o.work)

    print(f"machine: {machine()}")
    print(f"A = {o.a} ({name_a}), B = {o.b} ({name_b}), {o.runs} runs each, A and B in turn")
    runs = {"A": [], "B": []}
    for i in range(o.runs):
        for side, folder in (("A", bin_a), ("B", bin_b)):
            figures = {}
            for bench in benches:
                figures.update({f"{bench}: {k}": v for k, v in measure(bench, folder, o.lateness).items()})
            runs[side].append(figures)
        print(f"run {i + 1} of {o.runs} done", file=sys.stderr, flush=True)

    names = sorted(set().union(*runs["A"], *runs["B"]))
    width = max([len(n) for n in names] + [6])
    print(f"{'figure':<{width}}  {'A median':>12}  {'B median':>12}  {'B/A':>7}  {'pairs B/A: median (min-max)':>30}")
    for n in names:
        a = [r[n] for r in runs["A"] if n in r]
        b = [r[n] for r in runs["B"] if n in r]
        ma = statistics.median(a) if a else None
        mb = statistics.median(b) if b else None
        ratio = f"{mb / ma:7.3f}" if ma and mb is not None else f"{'-':>7}"
        pairs = [rb[n] / ra[n] for ra, rb in zip(runs["A"], runs["B"]) if n in ra and n in rb and ra[n]]
        spread = f"{statistics.median(pairs):.3f} ({min(pairs):.3f}-{max(pairs):.3f})" if pairs else "-"
        fa = f"{ma:12.4g}" if ma is not None else f"{'-':>12}"
        fb = f"{mb:12.4g}" if mb is not None else f"{'-':>12}"
        print(f"{n:<{width}}  {fa}  {fb}  {ratio}  {spread:>30}")
    print(f"machine at the end: {machine()}")


if __name__ == "__main__":
    main()
