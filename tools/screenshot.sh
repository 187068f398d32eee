#!/usr/bin/env bash
# Starts the workbench under Xvfb, loads an example, compiles and runs it and
# saves a picture of the screen.
#
#   tools/screenshot.sh [picture.png] [example number from 1]
set -euo pipefail
cd "$(dirname "$0")/.."

picture=${1:-docs/tarn.png}
example=${2:-1}

if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is not installed (Debian package xvfb)." >&2
  exit 1
fi
make all > /dev/null
mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1240x600x24" build/bin/tarn-screenshot "$picture" "$example"
echo "Saved $picture"
