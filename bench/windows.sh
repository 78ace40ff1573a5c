#!/usr/bin/env bash
# The windows on realistic inputs, offscreen: the study window from a keystroke to updated views,
# and one press of ParserWin's button beside orvane-cli convert on the same texts.
#   bench/windows.sh BUILD_DIR
# BUILD_DIR holds bench/orvane-window-bench, bench/orvane-gen and cli/orvane-cli.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
bench=$build/bench/orvane-window-bench
gen=$build/bench/orvane-gen
cli=$build/cli/orvane-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

cp "$here/examples/sample.txt" "$work/sample.g"
printf 'if id + id then\n  id\nelse\n  while id * id do\n    { id , id }\n' >"$work/sample.p"
"$gen" random 5000 >"$work/r5k.g"
"$gen" expr-grammar >"$work/e.g"
"$gen" expr 1000000 >"$work/e1m.p"
# 500,000 statements of the sample in one block: a million tokens pasted into Text1.
python3 -c 'import sys; sys.stdout.write("{ " + "id , " * 499999 + "id }\n")' >"$work/block.p"

echo "Study window (targets: interface thread busy under 50 ms, tree repaint under 30 ms):"
"$bench" "$work/sample.g" "$work/sample.p" "sample" 2>/dev/null
"$bench" "$work/r5k.g" "$work/sample.p" "random 5,000-rule grammar" 2>/dev/null
"$bench" "$work/e.g" "$work/e1m.p" "1,000,000-token program" 2>/dev/null
"$bench" "$work/sample.g" "$work/block.p" "1,000,000 tokens on one line ({ id , id , ... })" \
  2>/dev/null

echo
echo "ParserWin, one press (target: within twice orvane-cli convert):"
# Three rounds, the press and the command in turn; the fastest of each counts.
press="" convert=""
for _ in 1 2 3; do
  p=$("$bench" --press "$work/sample.g" "$work/block.p" 2>/dev/null | sed -n 's/^press \([0-9.]*\) s.*/\1/p')
  start=$(date +%s.%N)
  "$cli" convert "$work/sample.g" "$work/block.p" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  c=$(echo "$end - $start" | bc)
  if [ -z "$press" ] || awk "BEGIN{exit !($p < $press)}"; then press=$p; fi
  if [ -z "$convert" ] || awk "BEGIN{exit !($c < $convert)}"; then convert=$c; fi
done
ratio=$(awk "BEGIN{printf \"%.1f\", $press / $convert}")
met=$(awk "BEGIN{exit !($ratio <= 2)}" && echo yes || echo no)
printf '500,000 statements of the sample: one press %.2f s, orvane-cli convert %.2f s (whole process): %sx, target 2x, met: %s\n' \
  "$press" "$convert" "$ratio" "$met"
