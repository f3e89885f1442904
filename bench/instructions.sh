#!/usr/bin/env bash
# Instructions per pass of the venus-au executable under callgrind, start-up subtracted.
#
#   bench/instructions.sh [--typed] [EXECUTABLE] [PASSES]   (default: build/venus-au, 2000)
#
# Runs the session of PASSES passes and the one of twice as many (make_input.py, plain or
# --typed) under valgrind --tool=callgrind; the difference of their totals, divided by PASSES,
# is the cost of one pass, and what the shorter run spends beyond PASSES such passes is the
# start-up. Then prints the ten functions that take the most instructions per pass, from the
# same difference. Needs valgrind and callgrind_annotate; builds nothing.
set -eu

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$BENCH_DIR/.." && pwd)
OPTIONS=()
if [[ ${1:-} == --typed ]]; then
  OPTIONS=(--typed)
  shift
fi
EXECUTABLE=${1:-$ROOT/build/venus-au}
PASSES=${2:-2000}
for tool in valgrind callgrind_annotate python3; do
  command -v "$tool" >/dev/null || { echo "instructions.sh: $tool not found" >&2; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/venus-au-instructions.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Runs N passes under callgrind; leaves the inclusive-free, per-function profile in $WORK/N.
profile() {
  python3 "$BENCH_DIR/make_input.py" "${OPTIONS[@]}" --passes "$1" >"$WORK/input$1"
  valgrind --tool=callgrind --callgrind-out-file="$WORK/out$1" "$EXECUTABLE" \
    <"$WORK/input$1" >/dev/null 2>"$WORK/log$1"
  callgrind_annotate --threshold=100 "$WORK/out$1" >"$WORK/$1"
}

profile "$PASSES"
profile "$((2 * PASSES))"

python3 - "$WORK/$PASSES" "$WORK/$((2 * PASSES))" "$PASSES" "${TOP:-10}" <<'PY'
import re
import sys

def read(path):
    """Total and per-function instruction counts of a callgrind_annotate listing."""
    total, functions = 0, {}
    for line in open(path, encoding="utf-8", errors="replace"):
        match = re.match(r"\s*([\d,]+)\s+(?:\([^)]*\)\s+)?(\S.*?)\s*$", line)
        if not match:
            continue
        count = int(match.group(1).replace(",", ""))
        name = match.group(2)
        if name.startswith("PROGRAM TOTALS"):
            total = count
        elif ":" in name:
            name = name.split(":", 1)[1]  # drop the file
            functions[name] = functions.get(name, 0) + count
    return total, functions

short_total, short = read(sys.argv[1])
long_total, long = read(sys.argv[2])
passes = int(sys.argv[3])
TOP = int(sys.argv[4])
per_pass = (long_total - short_total) / passes
print(f"instructions per pass: {per_pass:.0f}")
print(f"start-up:              {short_total - per_pass * passes:.0f}")
print(f"top {TOP} per pass:")
costs = {name: (long.get(name, 0) - short.get(name, 0)) / passes for name in long}
for name, cost in sorted(costs.items(), key=lambda item: -item[1])[:TOP]:
    print(f"  {cost:8.0f}  {name[:100]}")
PY
