#!/usr/bin/env bash
# Checks the manual page: it formats without a single warning or error, its rendered text has
# the sections a reader looks for, and the example keeps the program's lines as they are
# written (a stray backslash, quote or leading dot in the roff would mangle them).
# Usage: manpage.sh PATH_TO_MANPAGE
# Uses groff, or mandoc when groff is missing; exits 77 (skipped) when neither is installed.
set -u

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH_TO_MANPAGE" >&2
  exit 2
fi
page=$1
if [ ! -r "$page" ]; then
  echo "$page: cannot read the manual page" >&2
  exit 1
fi

failed=0
fail() {
  echo "$page: $*" >&2
  failed=1
}

# Prints the page as plain text, without bold or underline, on standard output.
render() {
  if [ -n "$groff" ]; then
    groff -man -Tutf8 -P-cbou "$page"
  else
    mandoc -T utf8 "$page" | LC_ALL=C sed 's/.\x08//g'
  fi
}

groff=$(command -v groff || true)
mandoc=$(command -v mandoc || true)
if [ -n "$groff" ]; then
  # Both terminal devices man uses: utf8, and ascii in a plain C locale; the narrow lines of a
  # phone's or a split terminal (man formats 38 columns at MANWIDTH=40, 28 at MANWIDTH=30); and
  # the Windows text that the ZIP's venus-au.txt is made from.
  for options in -Tutf8 -Tascii "-Tutf8 -rLL=38n -rLT=38n" "-Tutf8 -rLL=28n -rLT=28n" \
    "-Tascii -rLL=28n -rLT=28n" "-Tutf8 -rWindows=1"; do
    messages=$(groff -man -ww $options -z "$page" 2>&1)
    status=$?
    if [ "$status" -ne 0 ] || [ -n "$messages" ]; then
      fail "groff $options reports (status $status):"
      printf '%s\n' "$messages" >&2
    fi
  done
  # And as man itself shows it on such a terminal, where man is installed.
  if command -v man >/dev/null; then
    for width in 40 30; do
      messages=$(MANWIDTH=$width man -l "$page" 2>&1 >/dev/null)
      [ -z "$messages" ] || fail "MANWIDTH=$width man -l reports:"$'\n'"$messages"
    done
  fi
elif [ -n "$mandoc" ]; then
  messages=$(mandoc -T lint -W warning "$page" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || [ -n "$messages" ]; then
    fail "mandoc reports (status $status):"
    printf '%s\n' "$messages" >&2
  fi
else
  echo "$page: neither groff nor mandoc is installed; nothing checked" >&2
  exit 77
fi

text=$(render 2>&1)
if [ -z "$text" ]; then
  fail "renders to nothing"
fi

for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLE; do
  if ! grep -Eq "^${section}[[:space:]]*\$" <<<"$text"; then
    fail "the rendered page has no section $section"
  fi
done

# The example as the program writes it, blanks and the double quote included: venus-au's page
# shows the English dialogue, venus-au-utf8's the German one in its letters, venus-au-class's
# the sample's table and results.
case $(basename "$page") in
  venus-au-class.1)
    lines=(' #  Place        Contact  Time       q (s)  Residual (s)  Fit'
      'Contact 3: 150.9 ± 0.4 million km from 19 of 19 timings, solar parallax 8.697"'
      'All contacts: 149.7 ± 0.7 million km, the mean of 4 contacts, solar parallax 8.768"'
      'line 7: latitude "95" is beyond 90 degrees') ;;
  venus-au-utf8.1)
    lines=(' 1., 2., 3. oder 4. Kontakt (1/2/3/4)   ?  (1)'
      '      nördliche/südliche Breite (n/s)   ?  (n)'
      '      Astronomische Einheit             : 142.4 Mio. km'
      '      Sonnenparallaxe                   :  9.220"') ;;
  *)
    lines=(' 1st, 2nd, 3rd or 4th contact (1/2/3/4) ?  (1)'
      '      Astronomical Unit                 : 142.4 Mill. km'
      '      Solar Parallax                    :  9.220"'
      '      ============================') ;;
esac
for line in "${lines[@]}"; do
  if ! grep -Fq -- "$line" <<<"$text"; then
    fail "the rendered example lacks the line '$line'"
  fi
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "$page: formats cleanly; NAME, SYNOPSIS, DESCRIPTION, EXIT STATUS and EXAMPLE present"
