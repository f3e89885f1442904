#!/usr/bin/env bash
# Feeds a transcript's input to the real executable and compares its output byte for byte,
# and its exit status, with what the transcript expects.
# Usage: run_transcript.sh [--utf8] EXECUTABLE TRANSCRIPT_DIR NAME EXPECTED_STATUS [WRAPPER...]
# With --utf8 (for venus-au-utf8) both the input and the expected output are the transcript's
# code page 850 bytes converted to UTF-8 by iconv. A difference is shown as a diff of the lines,
# control bytes visible, with how to write the transcripts anew (transcript_diff.py).
set -u
utf8=false
if [ "$1" = --utf8 ]; then utf8=true; shift; fi
exe=$1 dir=$2 name=$3 expected=$4
shift 4
actual=$(mktemp) input=$dir/$name.in output=$dir/$name.out
if $utf8; then
  input=$(mktemp) output=$(mktemp)
  iconv -f CP850 -t UTF-8 "$dir/$name.in" >"$input" && iconv -f CP850 -t UTF-8 "$dir/$name.out" >"$output" ||
    exit 1
  trap 'rm -f "$actual" "$input" "$output"' EXIT
else
  trap 'rm -f "$actual"' EXIT
fi
"$@" "$exe" <"$input" >"$actual"
status=$?
if [ "$status" != "$expected" ]; then
  echo "$name: exit status $status, expected $expected"
  exit 1
fi
if ! cmp "$output" "$actual"; then
  options=()
  $utf8 && options=(--utf8)
  python3 "$(dirname "$0")/transcript_diff.py" "${options[@]}" "$output" "$actual" "$name"
  exit 1
fi
