#!/usr/bin/env python3
"""Results of bench/run: merges Google Benchmark's JSON files into one results file, prints it
with each figure's limit and goal, and compares two results files side by side.

  report.py merge OUT YEARS SEED FILE...
  report.py show RESULTS
  report.py compare BEFORE AFTER
"""
import datetime
import json
import os
import platform
import re
import subprocess
import sys


def merge(out, years, seed, files):
    cases = []
    for path in files:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            counters = {k: v for k, v in b.items() if isinstance(v, (int, float)) and k not in (
                "family_index", "per_family_instance_index", "repetitions", "repetition_index",
                "threads", "iterations", "real_time", "cpu_time")}
            cases.append({
                # Without Google Benchmark's suffixes (/iterations:N, /min_time:S, /manual_time).
                "name": re.sub(r"(/(iterations|min_time):[^/]*|/manual_time)+$", "", b["name"]),
                "iterations": b.get("iterations", 0),
                "time_ms": b.get("real_time"),
                "counters": counters,
                "error": b.get("error_message") if b.get("error_occurred") else None,
            })
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    commit = subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    results = {
        "date": datetime.datetime.now().isoformat(timespec="seconds"),
        "commit": commit,
        "years": int(years),
        "seed": int(seed),
        "machine": {"cpu": cpu_name(), "cores": os.cpu_count(), "system": platform.platform()},
        "cases": cases,
    }
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w") as f:
        json.dump(results, f, indent=1)
        f.write("\n")


def cpu_name():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor()


# Each case gives one or more figures: (label, value, unit, limit value, goal value, goal kind).
# A goal kind "ratio" compares value/limit with the goal, "max" the value itself.
EXTRA = [
    ("frozen_ms", "window frozen for", "ms", None),
    ("rss_mib", "RSS after", "MiB", "goal_rss_mib"),
    ("rss_growth_mib", "RSS growth (grid)", "MiB", "goal_growth_mib"),
    ("median_ms", "median save", "ms", "goal_median_ms"),
    ("p99_ms", "p99 save", "ms", "goal_p99_ms"),
]


def figures(case):
    c = case["counters"]
    group = case["name"].split("/")[1] if case["name"].count("/") >= 2 else ""
    label = {"statement": "statement", "screen": "click → grid", "writers": "all saves",
             "startup": "to log-in window"}.get(group, "time")
    if "goal_ratio" in c:
        yield label, case["time_ms"], "ms", c.get("limit_ms"), c["goal_ratio"], "ratio"
    else:
        yield label, case["time_ms"], "ms", None, c.get("goal_ms"), "max"
    for key, name, unit, goal in EXTRA:
        if key in c:
            yield name, c[key], unit, None, c.get(goal) if goal else None, "max"


def amount(value, unit):
    if value is None:
        return ""
    if unit == "ms":
        return f"{value / 1000:.2f} s" if value >= 1000 else f"{value:.1f} ms"
    return f"{value:.0f} {unit}"


def verdict(value, limit, goal, kind):
    if goal is None:
        return ""
    if kind == "ratio":
        return "met" if limit and value / limit <= goal else "MISSED"
    return "met" if value <= goal else "MISSED"


def goal_text(goal, kind, unit):
    if goal is None:
        return ""
    if kind == "ratio":
        return f"≤ {goal:g}× limit"
    return f"≤ {amount(goal, unit)}"


def load(path):
    with open(path) as f:
        return json.load(f)


def show(path):
    results = load(path)
    print(f"{results['years']} years, seed {results['seed']}, commit {results['commit']}, {results['date']}, "
          f"{results['machine']['cpu']} ({results['machine']['cores']} cores)")
    rows = [("case", "figure", "value", "limit", "ratio", "goal", "", "rows")]
    for case in results["cases"]:
        if case["error"]:
            rows.append((case["name"], "FAILED", case["error"][:60], "", "", "", "", ""))
            continue
        n = case["counters"].get("rows", case["counters"].get("saves"))
        for i, (label, value, unit, limit, goal, kind) in enumerate(figures(case)):
            ratio = f"{value / limit:.1f}×" if limit else ""
            rows.append((case["name"] if i == 0 else "", label, amount(value, unit), amount(limit, unit), ratio,
                         goal_text(goal, kind, unit), verdict(value, limit, goal, kind),
                         f"{n:.0f}" if n is not None and i == 0 else ""))
    table(rows)


def flatten(results):
    flat = {}
    for case in results["cases"]:
        if case["error"]:
            continue
        for label, value, unit, limit, goal, kind in figures(case):
            flat[(case["name"], label)] = (value, unit, limit, goal, kind)
    return flat


def compare(before_path, after_path):
    before, after = flatten(load(before_path)), flatten(load(after_path))
    print(f"before: {before_path}\nafter:  {after_path}")
    rows = [("case", "figure", "before", "after", "after/before", "goal", "")]
    last = None
    for key in list(before) + [k for k in after if k not in before]:
        b, a = before.get(key), after.get(key)
        unit = (a or b)[1]
        goal, kind = (a or b)[3], (a or b)[4]
        change = f"{a[0] / b[0]:.2f}×" if a and b and b[0] else ""
        rows.append((key[0] if key[0] != last else "", key[1], amount(b and b[0], unit), amount(a and a[0], unit),
                     change, goal_text(goal, kind, unit), verdict(a[0], a[2], goal, kind) if a else ""))
        last = key[0]
    table(rows)


def table(rows):
    widths = [max(len(str(r[i])) for r in rows) for i in range(len(rows[0]))]
    for r in rows:
        print("  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    command, args = sys.argv[1] if len(sys.argv) > 1 else "", sys.argv[2:]
    if command == "merge" and len(args) >= 3:
        merge(args[0], args[1], args[2], args[3:])
    elif command == "show" and len(args) == 1:
        show(args[0])
    elif command == "compare" and len(args) == 2:
        compare(args[0], args[1])
    else:
        sys.exit(__doc__)
