#!/usr/bin/env bash
# Benchmark of the venus-au executable on a scripted session of 20000 passes.
#
#   bench/run.sh [--typed] [EXECUTABLE]   (default: build/venus-au below the repository root)
#
# --typed runs make_input.py's typed session, in which about 84 % of the answers are typed out,
# instead of the plain one, in which most answers are Enter.
#
# Builds nothing. Generates the session with bench/make_input.py, checks that the executable
# answers it with one result block per pass and one alert per refused answer (otherwise the
# script and the dialogue are out of step and the figures would mean nothing: exit 1), then
# reports:
#   - passes per second, the median of 5 runs with standard output to /dev/null;
#   - system calls and writes per pass, from one run under strace -c -f;
#   - peak resident memory, from /usr/bin/time -f %M.
# A missing tool skips its figure and says so; the script still exits 0.
# Wall-clock times come from bash's own `time` (TIMEFORMAT, milliseconds): a run takes a
# fraction of a second, and the 10 ms steps of /usr/bin/time's %e would be too coarse.
set -u

PASSES=20000
RUNS=5
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$BENCH_DIR/.." && pwd)

SESSION_OPTIONS=()
SESSION_NAME=plain
if [[ ${1:-} == --typed ]]; then
  SESSION_OPTIONS=(--typed)
  SESSION_NAME=typed
  shift
fi
EXECUTABLE=${1:-$ROOT/build/venus-au}
if [[ ! -x $EXECUTABLE ]]; then
  echo "run.sh: no executable at '$EXECUTABLE' (build it first)" >&2
  exit 1
fi

if ! command -v python3 >/dev/null 2>&1; then
  echo "run.sh: python3 not found, no session can be generated: all figures skipped"
  exit 0
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/venus-au-bench.XXXXXX") || exit 1
trap 'rm -rf "$WORK"' EXIT
INPUT=$WORK/input.txt

if ! python3 "$BENCH_DIR/make_input.py" "${SESSION_OPTIONS[@]}" --passes "$PASSES" \
    --summary "$WORK/summary" >"$INPUT"; then
  echo "run.sh: make_input.py failed" >&2
  exit 1
fi
REFUSALS=$(awk '$1 == "refusals" { print $2 }' "$WORK/summary")

# --- the session must be answered in step --------------------------------------------------

"$EXECUTABLE" <"$INPUT" >"$WORK/output"
STATUS=$?
if [[ $STATUS -ne 0 ]]; then
  echo "run.sh: the executable ended with status $STATUS on the session" >&2
  exit 1
fi
# The result line, not the banner line that also names the Astronomical Unit.
BLOCKS=$(grep -a -c '^      Astronomical Unit  *:' "$WORK/output")
ALERTS=$(tr -cd '\007' <"$WORK/output" | wc -c)
if [[ $BLOCKS -ne $PASSES ]]; then
  echo "run.sh: $BLOCKS result blocks for $PASSES passes: session and dialogue out of step" >&2
  exit 1
fi
if [[ $ALERTS -ne $REFUSALS ]]; then
  echo "run.sh: $ALERTS alerts for $REFUSALS refused answers: session and dialogue out of step" >&2
  exit 1
fi

# --- passes per second, peak memory ---------------------------------------------------------

HAVE_TIME=0
[[ -x /usr/bin/time ]] && HAVE_TIME=1

TIMEFORMAT=%3R
SECONDS_LIST=()
PEAK_KB=0
for ((run = 1; run <= RUNS; run++)); do
  if ((HAVE_TIME)); then
    { time /usr/bin/time -f %M -o "$WORK/rss" "$EXECUTABLE" <"$INPUT" >/dev/null 2>&1; } \
      2>"$WORK/elapsed"
    RSS=$(tail -n 1 "$WORK/rss")
    ((RSS > PEAK_KB)) && PEAK_KB=$RSS
  else
    { time "$EXECUTABLE" <"$INPUT" >/dev/null 2>&1; } 2>"$WORK/elapsed"
  fi
  SECONDS_LIST+=("$(tail -n 1 "$WORK/elapsed")")
done
MEDIAN=$(printf '%s\n' "${SECONDS_LIST[@]}" | sort -g | sed -n "$(((RUNS + 1) / 2))p")
RATE=$(awk -v p="$PASSES" -v s="$MEDIAN" 'BEGIN { if (s > 0) printf "%.0f", p / s; else print "" }')

# --- system calls and writes per pass ---------------------------------------------------------

CALLS=""
WRITES=""
STRACE_NOTE=""
if command -v strace >/dev/null 2>&1; then
  if strace -c -f -o "$WORK/strace" "$EXECUTABLE" <"$INPUT" >/dev/null 2>"$WORK/strace.err" \
      && [[ -s $WORK/strace ]]; then
    # Columns: % time, seconds, usecs/call, calls, [errors], syscall; calls is always the 4th.
    CALLS=$(awk '$NF == "total" { print $4 }' "$WORK/strace")
    WRITES=$(awk '$NF == "write" { print $4 }' "$WORK/strace")
    WRITES=${WRITES:-0}
  else
    STRACE_NOTE="strace could not trace the executable ($(head -n 1 "$WORK/strace.err"))"
  fi
else
  STRACE_NOTE="strace not found"
fi

# --- the table ----------------------------------------------------------------------------------

echo "venus-au benchmark"
echo "  executable: $EXECUTABLE"
echo "  session:    $SESSION_NAME, $PASSES passes, $(wc -l <"$INPUT") lines, $(wc -c <"$INPUT") bytes," \
  "$REFUSALS refused answers; $BLOCKS result blocks, $ALERTS alerts (in step)"
echo
printf '%-24s %14s  %s\n' "figure" "value" "how"
printf '%-24s %14s  %s\n' "------" "-----" "---"
if [[ -n $RATE ]]; then
  printf '%-24s %14s  %s\n' "passes per second" "$RATE" \
    "median of $RUNS runs, ${MEDIAN} s (runs: ${SECONDS_LIST[*]} s), stdout to /dev/null"
else
  printf '%-24s %14s  %s\n' "passes per second" "skipped" "runs too short to time"
fi
if [[ -n $CALLS ]]; then
  printf '%-24s %14s  %s\n' "system calls per pass" \
    "$(awk -v c="$CALLS" -v p="$PASSES" 'BEGIN { printf "%.2f", c / p }')" \
    "strace -c -f, $CALLS calls in all (start-up included)"
  printf '%-24s %14s  %s\n' "writes per pass" \
    "$(awk -v c="$WRITES" -v p="$PASSES" 'BEGIN { printf "%.2f", c / p }')" \
    "strace -c -f, $WRITES write calls in all"
else
  printf '%-24s %14s  %s\n' "system calls per pass" "skipped" "$STRACE_NOTE"
  printf '%-24s %14s  %s\n' "writes per pass" "skipped" "$STRACE_NOTE"
fi
if ((HAVE_TIME)); then
  printf '%-24s %14s  %s\n' "peak resident memory" "$PEAK_KB KB" \
    "/usr/bin/time -f %M, largest of $RUNS runs"
else
  printf '%-24s %14s  %s\n' "peak resident memory" "skipped" "/usr/bin/time not found"
fi
exit 0
