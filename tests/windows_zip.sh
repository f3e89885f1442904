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
bom=$'\xEF\xBB\xBF'
for text in LICENSE.txt README.txt venus-au.txt; do
  # A Windows text: UTF-8 opened by a byte-order mark, so that every Notepad reads it as such,
  # and every line feed after a carriage return, no carriage return alone.
  [ "$(head -c 3 "$folder/$text")" = "$bom" ] || fail "$text does not open with a byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$folder/$text" >/dev/null 2>&1 || fail "$text is not UTF-8"
  lf=$(tr -cd '\n' <"$folder/$text" | wc -c)
  crlf=$(LC_ALL=C grep -c $'\r$' "$folder/$text" || true)
  cr=$(tr -cd '\r' <"$folder/$text" | wc -c)
  [ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] && [ "$cr" = "$lf" ] ||
    fail "$text: $lf line feeds, $crlf after a carriage return, $cr carriage returns"
done
grep -q 'MIT' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -q '^NAME' "$folder/venus-au.txt" || fail "venus-au.txt is not the rendered manual page"
# Both texts for a user are written for Windows: how to end the input and set the code page,
# the exit status in cmd and PowerShell, the German letters as letters; nothing of the Linux
# terminal, and no file or command that the ZIP does not hold.
for text in README.txt venus-au.txt; do
  for said in 'Ctrl-Z' 'chcp 850' 'chcp 437' '%ERRORLEVEL%' '$LASTEXITCODE' '.\venus-au' \
    'nördliche' 'Länge' 'Größe'; do
    grep -qF -- "$said" "$folder/$text" || fail "$text does not say $said"
  done
  for unsaid in 'Ctrl-D' ' shell' 'a terminal' 'README.md' 'NEWS.md' 'web/' 'cmake' '/usr' \
    'venus-au-utf8' 'Linux' 'oestlich' 'Laenge' '0x84'; do
    ! grep -qF -- "$unsaid" "$folder/$text" || fail "$text says $unsaid"
  done
done

"$@" "$folder/venus-au.exe" <"$transcripts/english-example.in" >"$work/out" ||
  fail "the packed venus-au.exe ended with status $?"
cmp "$work/out" "$transcripts/english-example.out" || fail "the packed exe does not print the example"
echo "windows_zip.sh: $name.zip: $expected"
