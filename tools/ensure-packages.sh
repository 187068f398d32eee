#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: with --test
# also those the tests need. Further arguments name more packages.
# As root it installs the missing ones; otherwise it names the command to run.
set -euo pipefail

# Building everything: the programs, the workbench on Qt 6, the tests.
packages=(cmake make g++ libgtest-dev qt6-base-dev)
if [ "${1:-}" = "--test" ]; then
  shift
  # The Clang build, the Debian package (dpkg-shlibdeps computes its
  # dependencies), the man pages, the desktop entry, its MIME type and icon.
  packages+=(clang dpkg-dev man-db desktop-file-utils shared-mime-info libxml2-utils)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
