#!/bin/bash
# Compares two builds of the storage benchmark in one run on one machine: storage-compare.sh BEFORE.exe
# AFTER.exe [ROUNDS (default 5)]. The two programs take turns, one repetition each per round, so that both
# see the same load; Windows' structured storage runs in both and its figures are pooled. Prints per
# workload the median seconds (lowest-highest) of each library before and after and how many times faster
# than Windows each median is. Runs under Wine with the WINEPREFIX of the environment.
set -euo pipefail
before=$1
after=$2
rounds=${3:-5}
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
for ((round = 0; round < rounds; ++round)); do
    # Each build starts first every other round.
    if ((round % 2 == 0)); then order=("before:$before" "after:$after"); else order=("after:$after" "before:$before"); fi
    for entry in "${order[@]}"; do
        build=${entry%%:*}
        wine "${entry#*:}" 1 --raw | tr -d '\r' | awk -F'\t' -v build="$build" 'NF == 3 { print build "\t" $0 }' >>"$raw"
    done
done
python3 - "$raw" <<'EOF'
import statistics, sys
from collections import defaultdict
runs = defaultdict(list)
order = []
for line in open(sys.argv[1]):
    build, workload, library, seconds = line.rstrip("\n").split("\t")
    if workload not in order:
        order.append(workload)
    runs[(workload, "windows" if library == "windows" else f"{library} {build}")].append(float(seconds))
columns = ["zel file before", "zel file after", "zel mapped before", "zel mapped after", "windows"]
def cell(values):
    return f"{statistics.median(values):.3f} ({min(values):.3f}-{max(values):.3f})" if values else "-"
print(f"{'workload: median s (lowest-highest)':40}" + "".join(f" {c:22}" for c in columns) +
      "  x windows: file before/after, mapped before/after")
for workload in order:
    windows = statistics.median(runs[(workload, "windows")])
    line = f"{workload:40}" + "".join(f" {cell(runs[(workload, c)]):22}" for c in columns)
    line += "  " + " / ".join(f"{windows / statistics.median(runs[(workload, c)]):.2f}" for c in columns[:4])
    print(line)
EOF
