#!/usr/bin/env bash
# Runs venus-au-class on one of its cases (tests/class/cases.txt) and compares its standard
# output and standard error byte for byte, and its exit status, with what the case expects; a
# case run with --json has its output checked by check_json.py instead.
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
  diff <(od -c "$dir/$name.out") <(od -c "$out") | head -40
  failed=1
fi
if ! cmp "$dir/$name.err" "$err"; then
  echo "--- standard error, expected"; cat "$dir/$name.err"
  echo "--- actual"; cat "$err"
  failed=1
fi
exit $failed
