#!/usr/bin/env bash
# Set-up, build and run for Orvane on Debian or Ubuntu.
#   scripts/dev.sh test       installs what is missing, builds everything, runs every test (the
#                             page's too, in headless Chromium)
#   scripts/dev.sh web        the page, build-web/orvane.html (Debian's emscripten)
#   scripts/dev.sh run        installs what is missing, builds, opens the window
#   scripts/dev.sh sanitize   the tests again, built with AddressSanitizer and UBSan (build-sanitize/)
#   scripts/dev.sh fuzz [s] [target]
#                             each fuzz target (pass, input, grammar, why, answer, fix, teacher,
#                             exercise, writer, args, link, then the deep convert) for s seconds, 20 by default, as many at once as
#                             there are cores, or only the one named (build-fuzz/; needs clang++
#                             and its libFuzzer, skipped without them)
#   scripts/dev.sh fuzz-campaign [hours] [cores]
#                             every fuzz target for hours (1 by default) on the cores given (all
#                             by default), in turn when they are fewer than the targets, shared
#                             by speed; then each one's workers, seconds, executions, speed,
#                             coverage and findings
#   scripts/dev.sh screenshot the README's pictures of the study window, from the real program
#                             under a virtual display (docs/)
#   scripts/dev.sh package    the Debian package orvane_VERSION_ARCH.deb (in build/), with the
#                             page, checked unpacked: its orvane-cli run, manual pages, desktop
#                             entry, metadata, lintian
#   scripts/dev.sh default-build
#                             a fresh build as a packager or an IDE makes it, with CMake's default
#                             generator and no options (build-default/, made anew each time)
#   scripts/dev.sh bench      the benchmarks, optimised build (build-bench/); arguments go to
#                             orvane-bench; then whole processes against their targets, the
#                             windows offscreen, and the page's worker in headless Chromium
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORVANE_BUILD_DIR:-$here/build}"

# Debian packages the build and the tests need; the window's tests run offscreen, without a display.
packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-svg-dev qt6-translations-l10n)
# The generated parsers' test compiles and runs them: C with gcc, Java with the JDK, Python.
packages+=(gcc default-jdk-headless python3)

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
# fetches puppeteer-core, which drives it and downloads no browser, and axe-core, whose rules the
# tests run over the page.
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

# The fuzz targets: a concern each, and the deep one (convert) over everything the pass feeds.
# Each: its seeds, its dictionary, the longest input it is given.
fuzz_targets=(pass input grammar why answer fix teacher exercise writer args link convert)
fuzz_seeds() {
  case "$1" in
    pass | convert | writer) echo "$here/fuzz/corpus" ;;
    exercise) echo "$here/fuzz/seeds/exercise" ;;
    args) echo "$here/fuzz/seeds/args" ;;
    input) echo "$here/fuzz/seeds/input" ;;
    grammar | why) echo "$here/fuzz/seeds/grammar $here/fuzz/corpus" ;;
    answer) echo "$here/fuzz/seeds/answer" ;;
    fix) echo "$here/fuzz/seeds/fix" ;;
    teacher) echo "$here/fuzz/seeds/teacher" ;;
    link) echo "$here/fuzz/seeds/link" ;;
  esac
}
# The longest input: a grammar's check and its proofs grow faster than its text, so those targets
# keep to textbook-sized grammars and the deep target takes the long ones; a teacher's grammar
# and an answer to it fit in 512 bytes.
fuzz_max_len() {
  case "$1" in
    grammar | why | args) echo 256 ;;
    teacher) echo 512 ;;
    answer | fix | exercise) echo 1024 ;;
    *) echo 4096 ;;
  esac
}
fuzz_dict() {
  case "$1" in
    input) echo "$here/fuzz/input.dict" ;;
    answer | fix | teacher) echo "$here/fuzz/answer.dict" ;;
    exercise) echo "$here/fuzz/exercise.dict" ;;
    args) echo "$here/fuzz/args.dict" ;;
    link) echo "$here/fuzz/link.dict" ;;
    *) echo "$here/fuzz/convert.dict" ;;
  esac
}

# Builds every fuzz target with clang's libFuzzer, ASan and UBSan (build-fuzz/); false without them.
build_fuzz() {
  if ! have_libfuzzer; then
    echo "fuzz: skipped, clang++ with libFuzzer is not installed" >&2
    return 1
  fi
  fuzz_build="${ORVANE_FUZZ_BUILD_DIR:-$here/build-fuzz}"
  # Line tables are all a report's stack needs, and build faster than full debugging information.
  cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_CLI=ON \
    -DORVANE_BUILD_APP=OFF >/dev/null
  cmake --build "$fuzz_build" --parallel --target orvane_fuzz
}

# One target for a number of seconds, with the given libFuzzer options; new inputs go to
# build-fuzz/corpus/TARGET, the seeds stay as they are. Prints the closing figures.
run_fuzz_target() {
  local target="$1" seconds="$2"
  shift 2
  local dir="$fuzz_build/corpus/$target" log="$fuzz_build/$target.log"
  mkdir -p "$dir" "$fuzz_build/artifacts/$target"
  local status=0
  # Entropic scheduling counts a feature as rare until 8 runs have reached it, not 255: its
  # bookkeeping then walks a short list on every run (it was a third of a run of the targets with
  # much coverage), and the coverage a run reaches is the same or higher.
  # AddressSanitizer keeps no stack of where each block was allocated and freed: recording them
  # took an eighth of a run of the targets that allocate most. A finding's report still has the
  # stack where it broke, and the target run alone on the saved input gives the rest.
  # shellcheck disable=SC2046
  ASAN_OPTIONS="malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "$fuzz_build/fuzz/orvane-fuzz-$target" -max_total_time="$seconds" -timeout=10 \
    -entropic_feature_frequency_threshold=8 \
    -rss_limit_mb=4096 -max_len="$(fuzz_max_len "$target")" -dict="$(fuzz_dict "$target")" \
    -artifact_prefix="$fuzz_build/artifacts/$target/" -print_final_stats=1 "$@" \
    "$dir" $(fuzz_seeds "$target") >"$log" 2>&1 || status=$?
  local runs speed coverage
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  coverage=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  printf 'fuzz %-8s %6ss  %10s inputs  %6s a second  coverage %s\n' "$target" "$seconds" \
    "${runs:-?}" "${speed:-?}" "${coverage:-?}"
  if [ "$status" -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|deadly|Test unit written' "$log" | tail -n 10 >&2 || true
    echo "fuzz: $target failed, see $log and $fuzz_build/artifacts/$target/" >&2
  fi
  return "$status"
}

# fuzz SECONDS [TARGET]: one target, or every one in turn, for SECONDS each.
# As many at once as there are cores (each target runs on one), their figures in order.
fuzz() {
  local seconds="${1:-20}" only="${2:-}"
  build_fuzz || return 0
  local status=0 target batch=() cores
  cores=$(nproc)
  run_batch() {
    local name pids=() i
    for name in "${batch[@]}"; do
      run_fuzz_target "$name" "$seconds" >"$fuzz_build/$name.summary" 2>&1 &
      pids+=($!)
    done
    for i in "${!batch[@]}"; do
      wait "${pids[$i]}" || status=1
      cat "$fuzz_build/${batch[$i]}.summary"
    done
    batch=()
  }
  for target in "${fuzz_targets[@]}"; do
    [ -z "$only" ] || [ "$only" = "$target" ] || continue
    batch+=("$target")
    [ "${#batch[@]}" -lt "$cores" ] || run_batch
  done
  [ "${#batch[@]}" -eq 0 ] || run_batch
  return "$status"
}

# fuzz-campaign HOURS [CORES]: every target for HOURS on CORES cores (all of them by default),
# in libFuzzer's fork mode, whose workers merge what they find into the target's corpus, going
# on past a finding. When the cores are fewer than the targets, the targets run in turn, as many
# at once as there are cores, each round an equal part of the time. Within a round the cores are
# shared by the targets' speed, measured first for a few seconds each: the slower a target, the
# more workers it gets. Every job of a target runs at the target's longest input from its first
# run on (-len_control=0). Then per target its workers, seconds, executions, executions a second
# per worker over the whole run, coverage and findings.
fuzz_campaign() {
  local hours="${1:-1}" cores="${2:-$(nproc)}"
  build_fuzz || return 0
  local count="${#fuzz_targets[@]}" total rounds seconds i target
  total=$(python3 -c "print(int(float('$hours') * 3600))")
  rounds=$(((count + cores - 1) / cores))
  seconds=$((total / rounds))
  # Each target's speed alone, on one core, for a few seconds: as many at once as there are cores.
  local speeds=() probe pids=()
  for ((i = 0; i < count; i += cores)); do
    pids=()
    for ((probe = i; probe < i + cores && probe < count; ++probe)); do
      run_fuzz_target "${fuzz_targets[probe]}" 5 >"$fuzz_build/${fuzz_targets[probe]}.probe" 2>&1 &
      pids+=($!)
    done
    wait "${pids[@]}" || true
  done
  for i in "${!fuzz_targets[@]}"; do
    speeds[i]=$(sed -n 's/.*inputs *\([0-9]*\) a second.*/\1/p' "$fuzz_build/${fuzz_targets[i]}.probe")
    [ -n "${speeds[i]}" ] && [ "${speeds[i]}" -gt 0 ] || speeds[i]=1
  done
  # The workers of each round: one each, the cores left over by the inverse of the speed.
  local workers=()
  for ((i = 0; i < count; i += cores)); do
    local round=("${speeds[@]:i:cores}") shares
    shares=$(python3 -c "
import sys
speeds = [int(s) for s in sys.argv[2:]]
cores = int(sys.argv[1])
weights = [1 / s for s in speeds]
extra = max(0, cores - len(speeds))
raw = [extra * w / sum(weights) for w in weights]
give = [int(r) for r in raw]
for k in sorted(range(len(raw)), key=lambda k: raw[k] - give[k], reverse=True)[:extra - sum(give)]:
    give[k] += 1
print(' '.join(str(1 + g) for g in give))" "$cores" "${round[@]}")
    workers+=($shares)
  done
  for ((i = 0; i < count; i += cores)); do
    pids=()
    for ((probe = i; probe < i + cores && probe < count; ++probe)); do
      target="${fuzz_targets[probe]}"
      run_fuzz_target "$target" "$seconds" -fork="${workers[probe]}" -len_control=0 \
        -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 >"$fuzz_build/$target.summary" 2>&1 &
      pids+=($!)
    done
    wait "${pids[@]}" || true
  done
  # The table of docs/fuzzing.md, its rows as they go there (numbers in groups of three).
  group() { sed -E ':a;s/([0-9])([0-9]{3})($|,)/\1,\2\3/;ta' <<<"$1"; }
  echo '| target | workers | seconds | executions | per worker/s | coverage | findings |'
  echo '|---|---|---|---|---|---|---|'
  for i in "${!fuzz_targets[@]}"; do
    target="${fuzz_targets[i]}"
    local log="$fuzz_build/$target.log" last runs coverage findings name="\`$target\`"
    # The last of the lines fork mode prints: "#63419: cov: 6088 ft: 5260 corp: 343 exec/s 1971 ...".
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    coverage=$(grep -oE 'cov: [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
    findings=$(find "$fuzz_build/artifacts/$target" -type f | wc -l)
    [ "$target" != convert ] || name="$name (deep)"
    echo "| $name | ${workers[i]} | $(group "$seconds") | $(group "${runs:-?}") |" \
      "$(group "$((${runs:-0} / seconds / workers[i]))") | $(group "${coverage:-?}") | $findings |"
  done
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
  default-build)
    # Build only: the tests ran on the Ninja build. Nothing of an earlier run is reused, so
    # that a step relying on what another generator makes beforehand shows here.
    install_missing "${packages[@]}" make
    build="${ORVANE_DEFAULT_BUILD_DIR:-$here/build-default}"
    rm -rf "$build"
    env -u CMAKE_GENERATOR cmake -S "$here" -B "$build"
    cmake --build "$build" --parallel "$(nproc)"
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
    # zlib: the link target compares its streams with zlib's reading.
    install_missing "${packages[@]}" zlib1g-dev
    shift
    fuzz "$@"
    ;;
  fuzz-campaign)
    install_missing "${packages[@]}" python3 zlib1g-dev
    shift
    fuzz_campaign "$@"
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
    # Whole processes, each figure beside its target: the table of docs/benchmarks.md.
    bash "$here/bench/processes.sh" "$build"
    # The windows, offscreen.
    bash "$here/bench/windows.sh" "$build"
    # The page's worker against this build's orvane-cli, in headless Chromium.
    build_web
    test_web --figures-only
    ;;
  screenshot)
    install_missing "${packages[@]}" xvfb xauth xdotool imagemagick
    install_japanese_font
    configure_and_build
    bash "$here/scripts/screenshot.sh" "$build" "$here/docs"
    build_web
    test_web --screenshots "$here/docs"
    ;;
  *)
    echo "usage: scripts/dev.sh test|run|default-build|sanitize|fuzz [seconds] [target]|fuzz-campaign [hours] [cores]|package|bench [benchmark options]|screenshot" >&2
    exit 2
    ;;
esac
