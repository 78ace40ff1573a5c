#!/usr/bin/env bash
# Set-up, build and run for Orvane on Debian or Ubuntu.
#   scripts/dev.sh test   installs what is missing, builds everything, runs every test
#   scripts/dev.sh run    installs what is missing, builds, opens the window
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVANE_BUILD_DIR:-$here/build}"

# Debian packages the build and the tests need.
packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev)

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
    configure_and_build
    echo "The window is not built yet; the core and its tests are." >&2
    exit 1
    ;;
  *)
    echo "usage: scripts/dev.sh test|run" >&2
    exit 2
    ;;
esac
