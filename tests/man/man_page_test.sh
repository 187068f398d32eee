#!/usr/bin/env bash
# Renders a man page and fails on any warning of man or groff; given the
# program, also runs its --help (with no display, so the workbench must not
# need one) and checks that the page names every option the usage lists.
#
#   man_page_test.sh PAGE [PROGRAM]
set -euo pipefail
page=$1
program=${2:-}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  echo "FAIL: $page renders with warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
[ -n "$program" ] || exit 0

text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) || {
  echo "FAIL: $program --help ended with status $?" >&2
  exit 1
}
# An option is a word of the usage that starts with one or two hyphens.
options=$(grep -oE '(^|[[:space:][,])--?[[:alnum:]][[:alnum:]-]*' <<< "$usage" |
  sed -E 's/^[[:space:][,]//' | sort -u)
[ -n "$options" ] || { echo "FAIL: no options found in the usage of $program" >&2; exit 1; }
missing=0
for option in $options; do
  if ! grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|$)" <<< "$text"; then
    echo "FAIL: $page does not mention $option" >&2
    missing=1
  fi
done
exit $missing
