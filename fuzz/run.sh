#!/usr/bin/env bash
# Runs every fuzz target of targets.txt for SECONDS (default 20) each, seeded from the
# transcripts' input and venus-au-class's cases, as many at a time as there are processors
# (FUZZ_JOBS sets how many).
#
#   fuzz/run.sh BUILD_DIR [SECONDS]
#
# Builds nothing: BUILD_DIR is a folder configured with VENUS_AU_FUZZ=ON and built. The seeds
# are written into BUILD_DIR/fuzz-seeds; the growing corpora, the logs and any crash input go
# to a temporary folder, kept when a target fails and removed otherwise (FUZZ_KEEP=1 keeps it
# always). Exits 1 when any target crashed or broke a property, 2 on wrong use.
set -u

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
build=$(cd "$1" 2>/dev/null && pwd) || { echo "$0: no folder $1" >&2; exit 2; }
seconds=${2:-20}
case $seconds in
  '' | *[!0-9]*) echo "$0: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

bin=$build/fuzz
[ -d "$bin" ] || bin=$build
seeds=$build/fuzz-seeds
python3 "$here/make_seeds.py" "$repo/tests/transcripts" "$seeds" || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/venus-au-fuzz.XXXXXX") || exit 2
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# target  seed folder  dictionary  more options
mapfile -t targets < <(grep -v -e '^#' -e '^ *$' "$here/targets.txt")

# Runs one target; its status goes to $work/NAME.status.
run_target() {
  local name=$1 seed=$2 dict=$3 options=$4
  local program=$bin/fuzz_$name corpus=$work/corpus/$name
  mkdir -p "$corpus"
  local arguments=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$work/artifacts/$name-" $options)
  [ "$dict" != - ] && arguments+=(-dict="$here/$dict")
  "$program" "${arguments[@]}" "$corpus" "$seeds/$seed" >"$work/$name.log" 2>&1
  echo $? >"$work/$name.status"
}

jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 1)}
mkdir -p "$work/artifacts"
failed=()
names=()
for entry in "${targets[@]}"; do
  read -r name seed dict options <<<"$entry"
  if [ ! -x "$bin/fuzz_$name" ]; then
    echo "fuzz_$name: not built in $bin" >&2
    failed+=("$name (not built)")
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  echo "fuzz_$name: $seconds s"
  run_target "$name" "$seed" "$dict" "$options" &
  names+=("$name")
done
wait

for name in "${names[@]}"; do
  status=$(cat "$work/$name.status" 2>/dev/null || echo lost)
  if [ "$status" != 0 ] || compgen -G "$work/artifacts/$name-*" >/dev/null; then
    echo "fuzz_$name: FAILED (status $status), log $work/$name.log" >&2
    grep -A3 -m1 -e '==== ' -e 'ERROR:' -e 'runtime error' "$work/$name.log" >&2
    failed+=("$name")
  else
    echo "fuzz_$name:"
    grep -h -e '^stat::number_of_executed_units' "$work/$name.log" | sed "s/^/  /"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]}; inputs in $work/artifacts" >&2
  exit 1
fi
if [ "${FUZZ_KEEP:-0}" = 1 ]; then
  echo "kept $work"
else
  rm -rf "$work"
fi
echo "all fuzz targets passed"
