#!/usr/bin/env bash
# Starts the workbench under Xvfb in a window of 1280 by 800 pixels, loads an
# example, compiles and runs it and saves a picture of the screen, the
# display screen beside the main window.
#
#   tools/screenshot.sh [picture.png] [example number from 1, in the order of
#                        the example list; 41 is "Example 40: factorial"]
set -euo pipefail
cd "$(dirname "$0")/.."

picture=${1:-docs/tarn.png}
example=${2:-41}

if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is not installed (Debian package xvfb)." >&2
  exit 1
fi
make all > /dev/null
mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1720x810x24" build/bin/tarn-screenshot "$picture" "$example"
echo "Saved $picture"
