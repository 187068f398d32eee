#!/usr/bin/env bash
# Starts the workbench under Xvfb in a window of 1280 by 800 pixels, loads an
# example, compiles and runs it and saves a picture of the screen, the
# display screen beside the main window.
#
#   tools/screenshot.sh [picture.png] [example number from 1, in the order of
#                        the example list; 41 is "Example 40: factorial"]
#   tools/screenshot.sh debug [picture.png]
#
# With "debug" the picture shows a paused debug session instead: example 20
# ("Example 19: digits extraction to the array") with a breakpoint on its
# line 15, X := X DIV 10, reached for the third time, and the variables
# window with the array below the display screen.
set -euo pipefail
cd "$(dirname "$0")/.."

session=()
screen=1720x810
if [ "${1:-}" = debug ]; then
  shift
  picture=${1:-docs/tarn-debug.png}
  example=20
  session=(debug 15 3)
  screen=1800x810
else
  picture=${1:-docs/tarn.png}
  example=${2:-41}
fi

if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is not installed (Debian package xvfb)." >&2
  exit 1
fi
make all > /dev/null
mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 ${screen}x24" build/bin/tarn-screenshot "$picture" "$example" "${session[@]}"
echo "Saved $picture"
