#!/usr/bin/env bash
# Installs the build into a scratch prefix and packs it as a Debian package, unpacks that into a
# scratch root, and runs the installed program through the built-in example.
# Usage: package.sh BUILD_DIR TRANSCRIPT_DIR
set -euo pipefail
build=$(cd "$1" && pwd) transcripts=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package.sh: $*" >&2; exit 1; }

# Runs an installed program on the English example and compares every byte.
example() {
  "$1" <"$transcripts/english-example.in" >"$work/out" || fail "$1 ended with status $?"
  cmp -s "$work/out" "$transcripts/english-example.out" || fail "$1 does not print the example"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/venus-au share/man/man1/venus-au.1; do
  [ -f "$work/prefix/$file" ] || fail "cmake --install put no $file"
done
example "$work/prefix/bin/venus-au"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) ||
  fail "cpack -G DEB failed"
deb=$(ls "$work"/venus-au_*.deb) || fail "cpack made no venus-au_*.deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = venus-au ] || fail "package name $(field Package)"
[ "$(field Section)" = science ] || fail "section $(field Section)"
case "$(field Depends)" in *libc6*libstdc++6*|*libstdc++6*libc6*) ;; *) fail "depends: $(field Depends)" ;; esac
field Description | grep -q 'transit of Venus' || fail "description: $(field Description)"

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/venus-au usr/share/man/man1/venus-au.1; do
  [ -f "$work/root/$file" ] || fail "the package holds no /$file"
done
[ -z "$(dpkg-deb -c "$deb" | grep -v -E ' \./(usr/(bin|share/man/man1)?/?(venus-au(\.1)?)?|usr/share/(man/)?)$')" ] ||
  fail "the package holds more than the program and its manual page"
example "$work/root/usr/bin/venus-au"
echo "package.sh: $(basename "$deb"): $(field Depends)"
