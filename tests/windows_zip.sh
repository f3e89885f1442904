#!/usr/bin/env bash
# Unpacks the Windows ZIP (the build's, or the release file) into a scratch folder, checks what
# it holds (each of PROGRAMS as an .exe, the README, the manuals, the licence and the sample
# class as Windows texts), and runs the packed programs under wine, byte for byte: venus-au.exe
# in English through the built-in example, venus-au-utf8.exe in German against the transcript
# converted to UTF-8, and venus-au-class.exe on the packed sample class against its case in
# tests/class.
# Usage: windows_zip.sh ZIP TRANSCRIPT_DIR "PROGRAMS" EMULATOR...
set -euo pipefail
zip=$(realpath "$1") transcripts=$(cd "$2" && pwd) programs=$3
name=$(basename "$zip" .zip)
cases=$(cd "$(dirname "$0")/class" && pwd)
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_zip.sh: $*" >&2; exit 1; }

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "cannot unpack $name.zip"

# The files at the top: Explorer's "Extract all" already makes a folder named after the ZIP.
folder=$work/unpacked
expected=$({ printf '%s\n' LICENSE.txt README.txt class-sample.csv venus-au.txt venus-au-class.txt
  printf '%s.exe\n' $programs; } | LC_ALL=C sort | tr '\n' ' ')
held=$(cd "$folder" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$held" = "$expected" ] || fail "the ZIP holds $held, not $expected"
bom=$'\xEF\xBB\xBF'
for text in LICENSE.txt README.txt venus-au.txt venus-au-class.txt class-sample.csv; do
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
# The manuals as plain text: the first section, NAME, first; no running head or foot of a manual
# page, no word broken across lines, no section that says nothing.
for manual in venus-au.txt venus-au-class.txt; do
  [ "$(head -1 "$folder/$manual")" = "${bom}NAME"$'\r' ] ||
    fail "$manual does not open with the manual's first section, NAME"
  for unsaid in 'User Commands' 'VENUS-AU(1)' 'VENUS-AU-CLASS(1)'; do
    ! grep -qF -- "$unsaid" "$folder/$manual" || fail "$manual says $unsaid"
  done
  ! LC_ALL=C grep -qE '[[:alpha:]]-'$'\r''$' "$folder/$manual" ||
    fail "$manual breaks a word across lines: $(LC_ALL=C grep -E '[[:alpha:]]-'$'\r''$' "$folder/$manual")"
  ! grep -qE '^ +None\.'$'\r''$' "$folder/$manual" || fail "$manual has a section that says None."
done
# Both texts for a user are written for Windows: how to end the input and set the code page,
# the exit status in cmd and PowerShell, the German letters as letters; nothing of the Linux
# terminal, and no file or command that the ZIP does not hold.
for text in README.txt venus-au.txt; do
  for said in 'Ctrl-Z' 'chcp 850' 'chcp 437' '%ERRORLEVEL%' '$LASTEXITCODE' '.\venus-au' \
    'nördliche' 'Länge' 'Größe' 'venus-au-utf8 < answers.txt > session.txt' 'chcp 65001'; do
    grep -qF -- "$said" "$folder/$text" || fail "$text does not say $said"
  done
  for unsaid in 'Ctrl-D' ' shell' 'a terminal' 'README.md' 'NEWS.md' 'web/' 'cmake' '/usr' \
    'Linux' 'oestlich' 'Laenge' '0x84'; do
    ! grep -qF -- "$unsaid" "$folder/$text" || fail "$text says $unsaid"
  done
done

# venus-au-class's manual is written for Windows too: how to start it from cmd and PowerShell, the
# code page for its letters, German, the exit status; nothing of Linux.
for said in 'venus-au-class < class-sample.csv' 'cmd /c' '.\venus-au-class' 'chcp 65001' \
  'set LANG=de' '$env:LANG' '%ERRORLEVEL%' '$LASTEXITCODE' 'Ctrl-Z' 'Länge'; do
  grep -qF -- "$said" "$folder/venus-au-class.txt" || fail "venus-au-class.txt does not say $said"
done
for unsaid in 'Ctrl-D' ' shell' 'a terminal' '/usr' 'Linux' 'README.md' 'venus-au-utf8(1)'; do
  ! grep -qF -- "$unsaid" "$folder/venus-au-class.txt" || fail "venus-au-class.txt says $unsaid"
done

"$@" "$folder/venus-au.exe" <"$transcripts/english-example.in" >"$work/out" ||
  fail "the packed venus-au.exe ended with status $?"
cmp "$work/out" "$transcripts/english-example.out" || fail "the packed exe does not print the example"
iconv -f CP850 -t UTF-8 "$transcripts/german-example.in" >"$work/german.in"
iconv -f CP850 -t UTF-8 "$transcripts/german-example.out" >"$work/german.out"
"$@" "$folder/venus-au-utf8.exe" <"$work/german.in" >"$work/out" ||
  fail "the packed venus-au-utf8.exe ended with status $?"
cmp "$work/out" "$work/german.out" || fail "the packed venus-au-utf8.exe does not print the German example in UTF-8"
# The sample as packed (a byte-order mark and CR LF) gives what the shipped sample gives.
env -u LC_ALL -u LC_MESSAGES LANG=C "$@" "$folder/venus-au-class.exe" <"$folder/class-sample.csv" >"$work/out" ||
  fail "the packed venus-au-class.exe ended with status $? on the packed sample"
cmp "$work/out" "$cases/sample.out" || fail "the packed venus-au-class.exe does not fit the packed sample as expected"
echo "windows_zip.sh: $name.zip: $expected"
