#!/usr/bin/env bash
# Runs venus-au-class on one of its cases (tests/class/cases.txt) and compares its standard
# output and standard error byte for byte, and its exit status, with what the case expects; a
# case run with --json has its output checked by check_json.py instead. A difference is shown
# as a diff of the lines, control bytes visible, with how to write the cases anew.
# Usage: run_class_case.sh CASE_DIR NAME STATUS LANGUAGE INPUT [ARGUMENT...] -- PROGRAM...
# LANGUAGE en runs it with LANG=C, de with LANG=de_DE.UTF-8 (LC_ALL and LC_MESSAGES unset).
set -u
dir=$1 name=$2 expected=$3 language=$4 input=$5
shift 5
arguments=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do arguments+=("$1"); shift; done
shift
case $language in
  de) locale=de_DE.UTF-8 ;;
  *) locale=C ;;
esac
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u LC_ALL -u LC_MESSAGES LANG=$locale "$@" "${arguments[@]}" <"$dir/$input" >"$out" 2>"$err"
status=$?
failed=0
if [ "$status" != "$expected" ]; then
  echo "$name: exit status $status, expected $expected"
  failed=1
fi
if [ -f "$dir/$name.json" ]; then
  python3 "$dir/check_json.py" "$out" "$dir/$name.json" || failed=1
elif ! cmp "$dir/$name.out" "$out"; then
  python3 "$(dirname "$0")/transcript_diff.py" --class "$dir/$name.out" "$out" "$name"
  failed=1
fi
if ! cmp "$dir/$name.err" "$err"; then
  echo "--- standard error"
  python3 "$(dirname "$0")/transcript_diff.py" --class "$dir/$name.err" "$err" "$name"
  failed=1
fi
exit $failed
