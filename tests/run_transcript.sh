#!/usr/bin/env bash
# Feeds a transcript's input to the real executable and compares its output byte for byte,
# and its exit status, with what the transcript expects.
# Usage: run_transcript.sh EXECUTABLE TRANSCRIPT_DIR NAME EXPECTED_STATUS [WRAPPER...]
set -u
exe=$1 dir=$2 name=$3 expected=$4
shift 4
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$@" "$exe" <"$dir/$name.in" >"$actual"
status=$?
if [ "$status" != "$expected" ]; then
  echo "$name: exit status $status, expected $expected"
  exit 1
fi
if ! cmp "$dir/$name.out" "$actual"; then
  echo "--- expected"; od -c "$dir/$name.out" | head -c 4000
  echo "--- actual"; od -c "$actual" | head -c 4000
  exit 1
fi
