#!/usr/bin/env bash
# Set-up, build and run for Orvane on Debian or Ubuntu.
#   scripts/dev.sh test       installs what is missing, builds everything, runs every test (the
#                             page's too, in headless Chromium)
#   scripts/dev.sh web        the page, build-web/orvane.html (Debian's emscripten)
#   scripts/dev.sh run        installs what is missing, builds, opens the window
#   scripts/dev.sh sanitize   the tests again, built with AddressSanitizer and UBSan (build-sanitize/)
#   scripts/dev.sh fuzz [s]   the fuzzer over the Convert pass for s seconds, 60 by default
#                             (build-fuzz/; needs clang++ and its libFuzzer, skipped without them)
#   scripts/dev.sh screenshot the README's pictures of the study window, from the real program
#                             under a virtual display (docs/)
#   scripts/dev.sh package    the Debian package orvane_VERSION_ARCH.deb (in build/), with the
#                             page, checked unpacked: its orvane-cli run, manual pages, desktop
#                             entry, metadata, lintian
#   scripts/dev.sh bench      the benchmarks, optimised build (build-bench/); arguments go to
#                             orvane-bench; then whole processes against their targets, and the
#                             windows offscreen
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVANE_BUILD_DIR:-$here/build}"

# Debian packages the build and the tests need; the window's tests run offscreen, without a display.
packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-svg-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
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

run_tests() {
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
}

# Node and npm: Debian's, unless the machine has them already (from another source, whose
# nodejs Debian's npm would conflict with).
install_node() {
  command -v node >/dev/null 2>&1 || install_missing nodejs
  command -v npm >/dev/null 2>&1 || install_missing npm
}

# The page: the core compiled by Debian's emscripten into build-web/orvane.html. Its optimiser
# runs on Node and needs acorn, which Debian ships apart from it.
web_build="${ORVANE_WEB_BUILD_DIR:-$here/build-web}"
build_web() {
  install_node
  install_missing emscripten node-acorn ninja-build
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S "$here" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_CLI=OFF -DORVANE_BUILD_APP=OFF >/dev/null
  cmake --build "$web_build" --target orvane-web
  echo "wrote $web_build/orvane.html"
}

# True when apt can install Debian's chromium package. The policy is read whole into a variable:
# piped into grep -q under pipefail, apt-cache's SIGPIPE made a packaged chromium look absent and
# the page's tests were skipped. Lists never fetched on this machine are fetched once first.
chromium_packaged() {
  local policy
  policy=$(apt-cache policy chromium 2>/dev/null || true)
  if [[ $policy != *Candidate:* ]]; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq || true
    policy=$(apt-cache policy chromium 2>/dev/null || true)
  fi
  [[ $policy == *Candidate:* && $policy != *"Candidate: (none)"* ]]
}

# The page in headless Chromium against this build's orvane-cli. Chromium is Debian's; npm
# fetches puppeteer-core only, which drives it and downloads no browser.
test_web() {
  # Debian ships Chromium as a package; Ubuntu only as a snap, which apt cannot install here.
  if ! chromium_packaged; then
    local found
    found=$(command -v chromium || command -v chromium-browser || command -v google-chrome || true)
    if [ -z "${CHROMIUM:-}" ] && [ -z "$found" ]; then
      echo "page tests: skipped, this system has no chromium package and no Chromium" >&2
      return 0
    fi
    export CHROMIUM="${CHROMIUM:-$found}"
  else
    install_missing chromium
  fi
  (cd "$here/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
  node "$here/web/tests/page.test.mjs" "$web_build/orvane.html" "$build/cli/orvane-cli" \
    --gen "$build/bench/orvane-gen" "$@"
}

# True when clang++ can build and link a libFuzzer target here.
have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 || ok=1
  rm -rf "$probe"
  return $ok
}

fuzz() {
  local seconds="${1:-60}"
  shift || true
  if ! have_libfuzzer; then
    echo "fuzz: skipped, clang++ with libFuzzer is not installed" >&2
    return 0
  fi
  build="${ORVANE_FUZZ_BUILD_DIR:-$here/build-fuzz}"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_CLI=OFF -DORVANE_BUILD_APP=OFF
  cmake --build "$build" --parallel --target orvane-fuzz-convert
  # New inputs go to the first folder, the seeds in fuzz/corpus stay as they are.
  mkdir -p "$build/corpus-run" "$build/artifacts"
  # libFuzzer reports every new input; keep that in a log and show its closing lines.
  local status=0
  "$build/fuzz/orvane-fuzz-convert" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -dict="$here/fuzz/convert.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
    "$@" "$build/corpus-run" "$here/fuzz/corpus" >"$build/fuzz.log" 2>&1 || status=$?
  grep -E '^(Done|stat::)|ERROR|SUMMARY|deadly' "$build/fuzz.log" | tail -n 20 || true
  [ "$status" -eq 0 ] || echo "fuzz: failed, see $build/fuzz.log and $build/artifacts/" >&2
  return "$status"
}

case "${1:-}" in
  test)
    install_missing "${packages[@]}"
    configure_and_build
    run_tests
    build_web
    test_web
    ;;
  web)
    build_web
    ;;
  run)
    install_missing "${packages[@]}"
    install_japanese_font
    configure_and_build
    exec "$build/app/orvane"
    ;;
  sanitize)
    install_missing "${packages[@]}"
    build="${ORVANE_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
    configure_and_build -DORVANE_SANITIZE=ON
    run_tests
    ;;
  fuzz)
    install_missing "${packages[@]}"
    shift
    fuzz "$@"
    ;;
  package)
    install_missing "${packages[@]}" dpkg-dev file lintian desktop-file-utils appstream man-db
    build_web
    configure_and_build -DORVANE_WEB_PAGE="$web_build/orvane.html"
    (cd "$build" && cpack -G DEB)
    bash "$here/scripts/check-package.sh" "$build"/orvane_*.deb
    ;;
  bench)
    install_missing "${packages[@]}" libbenchmark-dev time bc python3
    shift
    build="${ORVANE_BENCH_BUILD_DIR:-$here/build-bench}"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_CLI=ON -DORVANE_BUILD_APP=ON
    cmake --build "$build" --parallel \
      --target orvane-bench orvane-cli orvane-gen orvane-baseline orvane-window-bench
    "$build/bench/orvane-bench" "$@"
    # Whole processes, each figure beside its target: the README's table.
    bash "$here/bench/processes.sh" "$build"
    # The windows, offscreen.
    bash "$here/bench/windows.sh" "$build"
    ;;
  screenshot)
    install_missing "${packages[@]}" xvfb xauth xdotool imagemagick
    install_japanese_font
    configure_and_build
    bash "$here/scripts/screenshot.sh" "$build" "$here/docs"
    build_web
    test_web --screenshot "$here/docs/web-page.png"
    ;;
  *)
    echo "usage: scripts/dev.sh test|run|sanitize|fuzz [seconds]|package|bench [benchmark options]|screenshot" >&2
    exit 2
    ;;
esac
