#!/usr/bin/env bash
# Installs the build into a scratch prefix and packs it as a Debian package, unpacks that into a
# scratch root, checks that each of the build's commands (BUILD_DIR/programs.txt) is installed
# with its manual page, and runs the installed programs: venus-au through the built-in example
# in English as it is, venus-au-utf8 in German against the transcript converted to UTF-8, and
# venus-au-class on the installed sample class against its case in tests/class. With --lintian the
# package is also checked by lintian --pedantic: no error or warning, and no other tag than the
# ones named beside the packaging rules in CMakeLists.txt. With --deb FILE, the package checked
# is FILE (a release file made from BUILD_DIR) rather than one packed here.
# Usage: package.sh BUILD_DIR TRANSCRIPT_DIR [--lintian] [--deb FILE]
# (A reader that stops early, grep -q or head, would end its writer by SIGPIPE, which pipefail
# takes for a failure: such checks read what they look at whole.)
set -euo pipefail
build=$(cd "$1" && pwd) transcripts=$(cd "$2" && pwd) lint= given=
shift 2
while (($#)); do
  case $1 in
    --lintian) lint=--lintian; shift ;;
    --deb) given=$(realpath "$2"); shift 2 ;;
    *) echo "package.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
source=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t programs <"$build/programs.txt"
cases=$source/tests/class
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package.sh: $*" >&2; exit 1; }

# Runs the installed programs below $1 on the examples (the sample class in $2) and compares
# every byte.
example() {
  local program
  for program in "${programs[@]}"; do
    [ -x "$1/$program" ] || fail "$1/$program is not an executable file"
  done
  "$1/venus-au" <"$transcripts/english-example.in" >"$work/out" ||
    fail "$1/venus-au ended with status $?"
  cmp -s "$work/out" "$transcripts/english-example.out" || fail "$1/venus-au does not print the example"
  iconv -f CP850 -t UTF-8 "$transcripts/german-example.out" >"$work/german"
  "$1/venus-au-utf8" <"$transcripts/german-example.in" >"$work/out" ||
    fail "$1/venus-au-utf8 ended with status $?"
  cmp -s "$work/out" "$work/german" || fail "$1/venus-au-utf8 does not print the German example"
  env -u LC_ALL -u LC_MESSAGES LANG=C "$1/venus-au-class" <"$2/class-sample.csv" >"$work/out" ||
    fail "$1/venus-au-class ended with status $? on $2/class-sample.csv"
  cmp -s "$work/out" "$cases/sample.out" || fail "$1/venus-au-class does not fit the installed sample"
}

# The documentation files of an installed tree below $1 (a prefix or the package's /usr).
documents() {
  local root=$1 page
  for page in "${programs[@]}"; do
    zcat "$root/share/man/man1/$page.1.gz" | cmp -s - "$build/$page.1" ||
      fail "$root/share/man/man1/$page.1.gz is not the manual page $build/$page.1"
    grep -q "^\.TH [^ ]* 1 [^ ]* \"venus-au $(field Version)\"" "$build/$page.1" ||
      fail "the manual page $page.1 does not name version $(field Version) in its .TH line"
    if command -v man >/dev/null; then
      grep -q '^EXIT STATUS' <<<"$(MANWIDTH=80 man -l "$root/share/man/man1/$page.1.gz" 2>/dev/null)" ||
        fail "man cannot read $root/share/man/man1/$page.1.gz"
    fi
  done
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$root/share/doc/venus-au/copyright" || fail "the copyright file is not machine-readable"
  grep -q '^ Copyright (c) 2026 The venus-au authors$' "$root/share/doc/venus-au/copyright" ||
    fail "the copyright file does not carry the licence"
  cmp -s "$root/share/doc/venus-au/examples/class-sample.csv" "$source/data/class-sample.csv" ||
    fail "$root/share/doc/venus-au/examples/class-sample.csv is not the sample class"
  zcat "$root/share/doc/venus-au/changelog.gz" | sed -n 1p |
    grep -qx "venus-au ($(field Version)) unstable; urgency=medium" ||
    fail "changelog.gz does not begin with version $(field Version)"
  # NEWS.md's items whole, line for line, letters beyond ASCII included: the lines of the items
  # below the release headings there (dated: a heading without a date is not released yet), and
  # of the entries' items here, without their marks.
  diff <(sed -n '/^## [^ ]* ([0-9-]*)$/,$p' "$source/NEWS.md" | sed -n 's/^\(- \|  \+\)//p') \
    <(zcat "$root/share/doc/venus-au/changelog.gz" | sed -n 's/^  \(\* \| \+\)//p') >&2 ||
    fail "changelog.gz does not hold the items of NEWS.md as they are written"
}

# The files a package and an installation hold: each command and its manual page, the copyright,
# the changelog and the sample class, in the order of their bytes.
expected=$({
  for program in "${programs[@]}"; do
    printf '%s\n' "bin/$program" "share/man/man1/$program.1.gz"
  done
  printf '%s\n' share/doc/venus-au/changelog.gz share/doc/venus-au/copyright \
    share/doc/venus-au/examples/class-sample.csv
} | LC_ALL=C sort)

cmake --install "$build" --prefix "$work/prefix" >/dev/null
while read -r file; do
  [ -f "$work/prefix/$file" ] || fail "cmake --install put no $file"
done <<<"$expected"
example "$work/prefix/bin" "$work/prefix/share/doc/venus-au/examples"

if [ -n "$given" ]; then
  deb=$given
else
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) ||
    fail "cpack -G DEB failed"
  deb=$(ls "$work"/venus-au_*.deb) || fail "cpack made no venus-au_*.deb"
fi
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = venus-au ] || fail "package name $(field Package)"
[ "$(field Section)" = science ] || fail "section $(field Section)"
case "$(field Depends)" in *libc6*libstdc++6*|*libstdc++6*libc6*) ;; *) fail "depends: $(field Depends)" ;; esac
grep -q 'transit of Venus' <<<"$(field Description)" || fail "description: $(field Description)"
documents "$work/prefix"

dpkg-deb -x "$deb" "$work/root"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | LC_ALL=C sort)
[ "$files" = "$(sed 's|^|./usr/|' <<<"$expected")" ] ||
  fail "the package holds other files than the programs, their manual pages, copyright, changelog and the sample class: $files"
# Its modes and Installed-Size as Debian makes them, whatever the umask and file system it was
# made on (packaging/deb_normalize.py): folders 0755, programs 0755, other files 0644; and in
# KiB each file's size rounded up, 1 for each folder, the package's root among them.
modes=$(dpkg-deb -c "$deb" | awk '{print $1, $2, $NF}' | LC_ALL=C sort)
wanted=$(dpkg-deb -c "$deb" | awk '{
  mode = $1 ~ /^d/ ? "drwxr-xr-x" : $NF ~ /^\.\/usr\/bin\// ? "-rwxr-xr-x" : "-rw-r--r--"
  print mode, "root/root", $NF }' | LC_ALL=C sort)
[ "$modes" = "$wanted" ] || fail "the package's modes or owners:"$'\n'"$modes"
size=$(dpkg-deb -c "$deb" | awk '{ kib += $1 ~ /^d/ ? 1 : int(($3 + 1023) / 1024) }
  END { print kib + 1 }')  # (+ 1: the root, which has no member of its own)
[ "$(field Installed-Size)" = "$size" ] ||
  fail "Installed-Size: $(field Installed-Size), not $size KiB"
documents "$work/root/usr"
example "$work/root/usr/bin" "$work/root/usr/share/doc/venus-au/examples"

if [ "$lint" = --lintian ]; then
  # The tags CMakeLists.txt names, with the reason, beside the packaging rules.
  accepted='^I: venus-au: hardening-no-fortify-functions \[usr/bin/[^]/]+\]$'
  report=$(lintian --pedantic --display-info "$deb" 2>/dev/null) || fail "lintian failed: $report"
  printf '%s\n' "$report"
  ! grep -E '^[A-Z]: ' <<<"$report" | grep -vE "$accepted" >/dev/null ||
    fail "lintian --pedantic reports more than the accepted tags"
fi
echo "package.sh: $(basename "$deb"): $(field Depends)"
