#!/usr/bin/env bash
# Packs the Windows build as a ZIP, unpacks it into a scratch folder, checks what it holds, and
# runs the packed program under wine through the built-in example, byte for byte.
# Usage: windows_zip.sh BUILD_DIR TRANSCRIPT_DIR ZIP_NAME EMULATOR...
set -euo pipefail
build=$(cd "$1" && pwd) transcripts=$(cd "$2" && pwd) name=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_zip.sh: $*" >&2; exit 1; }

(cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" >/dev/null) ||
  fail "cpack -G ZIP failed"
[ -f "$work/$name.zip" ] || fail "cpack made no $name.zip: $(ls "$work")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$work/$name.zip") || fail "cannot unpack $name.zip"

# The files at the top: Explorer's "Extract all" already makes a folder named after the ZIP.
folder=$work/unpacked
expected="LICENSE.txt README.txt venus-au.exe venus-au.txt"
[ "$(cd "$folder" && ls -A | tr '\n' ' ')" = "$expected " ] ||
  fail "the ZIP holds $(cd "$folder" && ls -A | tr '\n' ' '), not $expected"
for text in LICENSE.txt README.txt venus-au.txt; do
  # Windows line ends: every line feed after a carriage return, and no carriage return alone.
  lf=$(tr -cd '\n' <"$folder/$text" | wc -c)
  crlf=$(LC_ALL=C grep -c $'\r$' "$folder/$text" || true)
  cr=$(tr -cd '\r' <"$folder/$text" | wc -c)
  [ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] && [ "$cr" = "$lf" ] ||
    fail "$text: $lf line feeds, $crlf after a carriage return, $cr carriage returns"
done
grep -q 'chcp 850' "$folder/README.txt" || fail "README.txt says nothing of chcp 850"
grep -q 'MIT' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -q '^NAME' "$folder/venus-au.txt" || fail "venus-au.txt is not the rendered manual page"

"$@" "$folder/venus-au.exe" <"$transcripts/english-example.in" >"$work/out" ||
  fail "the packed venus-au.exe ended with status $?"
cmp "$work/out" "$transcripts/english-example.out" || fail "the packed exe does not print the example"
echo "windows_zip.sh: $name.zip: $expected"
