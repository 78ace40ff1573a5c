#!/usr/bin/env bash
# Set-up, build and run for Orvane on Debian or Ubuntu.
#   scripts/dev.sh test   installs what is missing, builds everything, runs every test
#   scripts/dev.sh run    installs what is missing, builds, opens the window
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVANE_BUILD_DIR:-$here/build}"

# Debian packages the build and the tests need; the window's tests run offscreen, without a display.
packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The caption and the messages are Japanese: without a font for them they show as boxes.
install_japanese_font() {
  install_missing fontconfig
  [ -n "$(fc-list :lang=ja family)" ] || install_missing fonts-noto-cjk
}

configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build" --parallel
}

case "${1:-}" in
  test)
    install_missing "${packages[@]}"
    configure_and_build
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
    ;;
  run)
    install_missing "${packages[@]}"
    install_japanese_font
    configure_and_build
    exec "$build/app/orvane"
    ;;
  *)
    echo "usage: scripts/dev.sh test|run" >&2
    exit 2
    ;;
esac
