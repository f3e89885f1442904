#!/usr/bin/env bash
# Unpacks the portable Linux release file TARBALL into FOLDER (emptied first) and checks it: one
# folder named as the tarball, holding bin/ with each command of PROGRAMS, man/man1/ with their
# manual pages, README, LICENSE and the sample class, nothing else; each command linked against the C library
# alone among shared libraries (the C++ run-time inside it), and needing no later glibc than the
# one that every DOCUMENT says ("glibc X.Y or later"). The transcripts then run from the folder
# (tests/CMakeLists.txt).
# Usage: portable.sh TARBALL FOLDER "PROGRAMS" DOCUMENT...
set -euo pipefail
tarball=$(realpath "$1") folder=$2 programs=$3
shift 3
fail() { echo "portable.sh: $*" >&2; exit 1; }

name=$(basename "$tarball" .tar.gz)
rm -rf "$folder"
mkdir -p "$folder"
tar -xzf "$tarball" -C "$folder" || fail "cannot unpack $tarball"
root=$folder/$name
[ "$(ls -A "$folder")" = "$name" ] || fail "$tarball holds $(ls -A "$folder" | tr '\n' ' '), not $name/"
expected=$(for program in $programs; do printf '%s\n' "bin/$program" "man/man1/$program.1"; done
  printf '%s\n' README LICENSE class-sample.csv)
files=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "$name/ holds"$'\n'"$files"

# The shared libraries of each command, and the latest glibc version among its symbols'.
newest=0.0
for program in $programs; do
  libraries=$(readelf -d "$root/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | LC_ALL=C sort | tr '\n' ' ')
  case $libraries in
    *libstdc++* | *libgcc_s*) fail "$program is linked against the shared $libraries" ;;
  esac
  for library in $libraries; do
    case $library in libc.so.6 | libm.so.6 | ld-linux-x86-64.so.2) ;; *) fail "$program needs $library" ;; esac
  done
  versions=$(readelf -W --dyn-syms "$root/bin/$program")
  newest=$(grep -o 'GLIBC_[0-9.]*' <<<"$versions"$'\n'"GLIBC_$newest" | sed 's/GLIBC_//' |
    LC_ALL=C sort -t. -k1,1n -k2,2n -k3,3n | tail -n 1)
done
echo "portable.sh: $name: the commands need glibc $newest or later"
for document in "$@"; do
  said=$(grep -o 'glibc [0-9][0-9.]*[0-9] or later' "$document" | LC_ALL=C sort -u || true)
  [ -n "$said" ] || fail "$document does not say which glibc $name needs (glibc $newest or later)"
  [ "$said" = "glibc $newest or later" ] ||
    fail "$document says $(tr '\n' ',' <<<"$said"): $name needs glibc $newest or later"
done
