#!/usr/bin/env bash
# Whole processes on realistic inputs, each figure beside its target, as a Markdown table.
#   bench/processes.sh BUILD_DIR
# BUILD_DIR holds cli/orvane-cli, bench/orvane-gen, bench/orvane-baseline and bench/orvane-bench
# (scripts/dev.sh bench builds them). Each command runs three times; the fastest run counts, and
# its peak resident memory. The inputs are written to a temporary folder and removed.
set -euo pipefail
build=$(cd "$1" && pwd)
cli=$build/cli/orvane-cli
gen=$build/bench/orvane-gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$gen" expr-grammar >"$work/e.g"
"$gen" expr 1000000 >"$work/e1m.p"
"$gen" expr 8400000 >"$work/e8m.p"
"$gen" random 5000 >"$work/r5k.g"
"$gen" random 20000 >"$work/r20k.g"
for n in 5000 10000 20000; do "$gen" reduced "$n" >"$work/d$n.g"; done
"$gen" long 1000 1000000 >"$work/long.g"
"$gen" chain 10001 >"$work/chain.g"
"$gen" chain 20001 >"$work/chain2.g"
"$gen" grammar 5000 >"$work/g5k.g"

# Sets seconds and kb: the fastest of three runs of the command, and its peak memory.
measure() {
  seconds="" kb=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null || true
    read -r s k < <(tail -n 1 "$work/time")
    if [ -z "$seconds" ] || awk "BEGIN{exit !($s < $seconds)}"; then seconds=$s kb=$k; fi
  done
}
# Sets seconds and kb for the first command and base for the second: 21 rounds, the two run in
# turn, so that a machine that slows down meanwhile slows both; the fastest run of each counts.
# median and base_median are the middle runs of each, as a shared machine's fastest can be lucky
# and its slowest can be a moment when the system was slow to hand out memory.
measure_pair() {
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  local runs_a=() runs_b=() best_a="" best_k=""
  for _ in $(seq 1 21); do
    /usr/bin/time -f "%e %M" -o "$work/time" "${a[@]}" >"$work/out" 2>/dev/null || true
    read -r s k < <(tail -n 1 "$work/time")
    runs_a+=("$s")
    if [ -z "$best_a" ] || awk "BEGIN{exit !($s < $best_a)}"; then best_a=$s best_k=$k; fi
    /usr/bin/time -f "%e %M" -o "$work/time" "${b[@]}" >/dev/null 2>&1 || true
    read -r s k < <(tail -n 1 "$work/time")
    runs_b+=("$s")
  done
  seconds=$best_a
  median=$(printf '%s\n' "${runs_a[@]}" | sort -n | sed -n 11p)
  base=$(printf '%s\n' "${runs_b[@]}" | sort -n | head -n 1)
  base_median=$(printf '%s\n' "${runs_b[@]}" | sort -n | sed -n 11p)
  kb=$best_k
}
mb() { awk "BEGIN{printf \"%.0f MB\", $1 / 1024}"; }
row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"; }
met() { awk "BEGIN{exit !($1)}" && echo yes || echo no; }

echo "| figure | measured | target | met |"
echo "|---|---|---|---|"

measure_pair "$cli" convert --json "$work/e.g" "$work/e1m.p" -- \
  "$build/bench/orvane-baseline" "$work/e1m.p"
ratio=$(awk "BEGIN{printf \"%.1f\", $seconds / $base}")
median_ratio=$(awk "BEGIN{printf \"%.1f\", $median / $base_median}")
row "1,000,000 tokens, \`convert --json\`, against the recursive-descent baseline (${base} s; median ${base_median} s)" \
  "$seconds s, ${ratio}x; median $median s, ${median_ratio}x" "2x, median" \
  "$(met "$median_ratio <= 2")"
nodes=$("$cli" tree "$work/e.g" "$work/e1m.p" | wc -l)
per=$(awk "BEGIN{printf \"%.0f\", $kb * 1024 / $nodes}")
row "the same run, peak memory per tree node ($nodes nodes)" "$per B ($(mb "$kb"))" "48 B" \
  "$(met "$per <= 48")"
if [ -x "$build/bench/orvane-bench" ]; then
  tree=$("$build/bench/orvane-bench" --benchmark_filter='BM_Parse$' 2>/dev/null |
    sed -n 's/.*tree_B_per_node=\([0-9.]*\).*/\1/p')
  row "tree memory per node" "$tree B" "32 B" "$(met "$tree <= 32")"
fi

# Recovery: a million tokens with an error every 100 words, against the plain run on the program
# without errors.
"$gen" expr-errors 1000000 100 >"$work/e1m-err.p"
# Both outlines thrown away, so that neither pays for a file.
measure_pair sh -c "exec \"$cli\" tree --recover \"$work/e.g\" \"$work/e1m-err.p\" >/dev/null" -- \
  "$cli" tree "$work/e.g" "$work/e1m.p"
ratio=$(awk "BEGIN{printf \"%.1f\", $median / $base_median}")
row "1,000,000 tokens with an error every 100 words, \`tree --recover\`, against \`tree\` without errors (median $base_median s)" \
  "median $median s, ${ratio}x" "2x" "$(met "$ratio <= 2")"

# The generated parsers: writing one for the 5,000-rule grammar, and the recursive-descent C
# parser of the expression grammar on a million tokens, against convert on them.
measure "$cli" generate --target c "$work/g5k.g"
row "\`generate --target c\` for the 5,000-rule grammar" "$seconds s" "0.2 s" \
  "$(met "$seconds < 0.2")"
if command -v cc >/dev/null 2>&1; then
  "$cli" generate --target c -o "$work/parser.c" "$work/e.g"
  cc -std=c99 -O2 -o "$work/parser" "$work/parser.c"
  measure_pair sh -c "exec \"$work/parser\" <\"$work/e1m.p\"" -- \
    "$cli" convert "$work/e.g" "$work/e1m.p"
  ratio=$(awk "BEGIN{printf \"%.2f\", $median / $base_median}")
  row "1,000,000 tokens, the generated recursive-descent C parser, against \`convert\` (median $base_median s)" \
    "median $median s, ${ratio}x, $(mb "$kb")" "1.5x" "$(met "$ratio <= 1.5")"
fi

measure "$cli" convert "$work/e.g" "$work/e8m.p"
row "8,400,000 tokens, \`convert\`" "$seconds s, $(mb "$kb")" "3 s, 3 GB" \
  "$(met "$seconds < 3 && $kb < 3 * 1024 * 1024")"
measure "$cli" tree --format svg "$work/e.g" "$work/e8m.p"
row "8,400,000 tokens, \`tree --format svg\`" "$seconds s, $(mb "$kb")" "10 s" \
  "$(met "$seconds < 10")"

measure "$cli" check "$work/r5k.g"
row "random 5,000-rule grammar, \`check\`" "$seconds s" "0.15 s" "$(met "$seconds < 0.15")"
# As measure, with the command's output thrown away.
measure_discarding() {
  seconds="" kb=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r s k < <(tail -n 1 "$work/time")
    if [ -z "$seconds" ] || awk "BEGIN{exit !($s < $seconds)}"; then seconds=$s kb=$k; fi
  done
}
# The random grammars' check, a witness for every claim: the conflicts and the text grow faster
# than the rules; the time should grow as the text does, and the peak stay under twice the text.
# The text is counted apart and thrown away while timed (3.4 GB at 20,000 rules).
last_bytes="" last_seconds=""
for n in 5000 10000 20000; do
  [ -f "$work/r$n.g" ] || "$gen" random "$n" >"$work/r$n.g"
  bytes=$( ("$cli" check "$work/r$n.g" || true) | wc -c)
  conflicts=$( ("$cli" check "$work/r$n.g" || true) | head -n 1 |
    sed -n 's/.*LL(1): \([0-9]*\) conflicts.*/\1/p')
  measure_discarding "$cli" check "$work/r$n.g"
  growth="" target="peak under twice the output"
  ok=$(met "$kb * 1024 < 2 * $bytes")
  if [ -n "$last_bytes" ]; then
    out_x=$(awk "BEGIN{printf \"%.1f\", $bytes / $last_bytes}")
    time_x=$(awk "BEGIN{printf \"%.1f\", $seconds / $last_seconds}")
    growth="; ${time_x}x the time of the row above"
    target="$target; the time grows as the output (${out_x}x), within a tenth"
    [ "$ok" = yes ] && ok=$(met "$time_x <= 1.1 * $out_x")
  fi
  row "random $n-rule grammar ($conflicts conflicts, $(mb $((bytes / 1024))) written), \`check\`" \
    "$seconds s, $(mb "$kb")$growth" "$target" "$ok"
  last_bytes=$bytes last_seconds=$seconds
done
measure "$cli" convert --json "$work/r5k.g" /dev/null
row "random 5,000-rule grammar, \`convert --json G /dev/null\`" "$seconds s" "0.15 s" \
  "$(met "$seconds < 0.15")"
measure "$cli" convert --json "$work/r20k.g" /dev/null
bytes=$(stat -c %s "$work/out")
row "random 20,000-rule grammar, \`convert --json\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "1.5 s, twice the bytes written" \
  "$(met "$seconds < 1.5 && $kb * 1024 < 2 * $bytes")"

# Random reduced grammars: 1,000 nonterminals, every alternative starting with a terminal; the
# conflicts, and the text that explains them with a witness for every claim, grow with the square
# of the rules.
for n in 5000 10000 20000; do
  measure "$cli" check "$work/d$n.g"
  bytes=$(stat -c %s "$work/out")
  conflicts=$(head -n 1 "$work/out" | sed -n 's/.*LL(1): \([0-9]*\) conflicts.*/\1/p')
  case $n in
    20000) target="4 s, peak under twice the output" met=$(met "$seconds < 4 && $kb * 1024 < 2 * $bytes") ;;
    *) target="grows as the output" met="" ;;
  esac
  row "random reduced $n-rule grammar ($conflicts conflicts, $(mb $((bytes / 1024))) written), \`check\`" \
    "$seconds s, $(mb "$kb")" "$target" "$met"
done

# The random grammar's shape, reduced (every nonterminal reached and deriving a sentence): with
# every alternative starting with a terminal (GNF) and without. Each command once for the
# grammar that is not GNF (about 6 GB of text), three times for the other.
"$gen" random-gnf 20000 >"$work/gnf20k.g"
"$gen" random-reduced 20000 >"$work/rr20k.g"
measure_discarding "$cli" sets "$work/gnf20k.g"
bytes=$("$cli" sets "$work/gnf20k.g" | wc -c)
row "\`random-gnf 20000\` (reduced, GNF), \`sets\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "0.38 s, peak under twice the output" \
  "$(met "$seconds < 0.38 && $kb * 1024 < 2 * $bytes")"
measure_discarding "$cli" check "$work/gnf20k.g"
bytes=$( ("$cli" check "$work/gnf20k.g" || true) | wc -c)
row "the same grammar, \`check\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "peak under twice the output" "$(met "$kb * 1024 < 2 * $bytes")"
measure_discarding "$cli" table --json "$work/gnf20k.g"
bytes=$("$cli" table --json "$work/gnf20k.g" | wc -c)
row "the same grammar, \`table --json\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "1.5 s, peak under twice the output" \
  "$(met "$seconds < 1.5 && $kb * 1024 < 2 * $bytes")"
/usr/bin/time -f "%e %M" -o "$work/time" sh -c "exec \"$cli\" check \"$work/rr20k.g\" | wc -c" \
  >"$work/out" 2>/dev/null || true
read -r seconds kb < <(tail -n 1 "$work/time")
bytes=$(tr -d ' ' <"$work/out")
row "\`random-reduced 20000\` (reduced, not GNF), \`check\` ($(mb $((bytes / 1024))) written, one run)" \
  "$seconds s, $(mb "$kb")" "10 s, peak under twice the output" \
  "$(met "$seconds < 10 && $kb * 1024 < 2 * $bytes")"

# Each command computes only what it prints: the sets without the table and its conflicts, the
# table's JSON written as it is made (each batch of witnesses made from the kept searches).
measure_discarding "$cli" sets "$work/r20k.g"
bytes=$("$cli" sets "$work/r20k.g" | wc -c)
row "random 20,000-rule grammar, \`sets\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "0.38 s, peak under twice the output" \
  "$(met "$seconds < 0.38 && $kb * 1024 < 2 * $bytes")"
measure_discarding "$cli" table --json "$work/r5k.g"
bytes=$("$cli" table --json "$work/r5k.g" | wc -c)
row "random 5,000-rule grammar, \`table --json\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "1.5 s, peak under twice the output" \
  "$(met "$seconds < 1.5 && $kb * 1024 < 2 * $bytes")"
measure "$cli" table --json "$work/d20000.g"
bytes=$(stat -c %s "$work/out")
row "random reduced 20,000-rule grammar, \`table --json\` ($(mb $((bytes / 1024))) written)" \
  "$seconds s, $(mb "$kb")" "1.5 s, peak under twice the output" \
  "$(met "$seconds < 1.5 && $kb * 1024 < 2 * $bytes")"

measure "$cli" check "$work/long.g"
row "1 MB grammar, one 1,000,000-byte symbol in 1,000 FOLLOW sets, \`check\`" \
  "$seconds s, $(mb "$kb")" "0.1 s, 50 MB" "$(met "$seconds < 0.1 && $kb < 50 * 1024")"

measure "$cli" check "$work/chain.g"
chain=$seconds
measure "$cli" check "$work/chain2.g"
row "10,001-line chain, \`check\`; twice as long" "$chain s; $seconds s" "linear" \
  "$(met "$seconds <= 2.5 * $chain + 0.03")"

conflicts=$( ("$cli" check "$work/g5k.g" || true) | head -n 1 | sed -n 's/.*LL(1): \([0-9]*\) conflicts.*/\1/p')
measure "$cli" table --json "$work/g5k.g"
row "5,000-rule grammar with $conflicts conflicts, \`table --json\`: a witness for every claim" \
  "$seconds s, $(mb "$kb")" "1 s" "$(met "$seconds < 1")"
measure "$cli" fix "$work/g5k.g"
row "the same grammar, \`fix\`" "$seconds s, $(mb "$kb")" "1 s" "$(met "$seconds < 1")"

# Exercises: the slowest kind at level 5, made and graded as whole processes; a course's 300
# answer files, half right and half with mistakes, in one spreadsheet run.
slowest=0.00
for kind in sets table ll1 steps fix; do
  measure "$cli" exercise new --kind "$kind" --level 5 --seed 7 -o "$work/$kind.ex"
  awk "BEGIN{exit !($seconds > $slowest)}" && slowest=$seconds
done
row "an exercise of level 5, \`exercise new\`, the slowest kind" "$slowest s" "0.1 s" \
  "$(met "$slowest < 0.1")"
slowest=0.00
for kind in sets table ll1 steps fix; do
  "$cli" exercise new --kind "$kind" --level 5 --seed 7 --answer -o "$work/$kind.key"
  measure "$cli" exercise grade "$work/$kind.ex" "$work/$kind.key"
  awk "BEGIN{exit !($seconds > $slowest)}" && slowest=$seconds
done
row "a full answer of level 5, \`exercise grade\`, the slowest kind" "$slowest s" "0.1 s" \
  "$(met "$slowest < 0.1")"
mkdir -p "$work/course"
for i in $(seq 1 300); do
  if [ $((i % 2)) -eq 0 ]; then
    cp "$work/table.key" "$work/course/$i.txt"
  else
    sed '1d; 3s/:= .*/:= #/' "$work/table.key" >"$work/course/$i.txt"
  fi
done
measure "$cli" exercise grade --csv "$work/table.ex" "$work/course/"*.txt
row "300 answer files, \`exercise grade --csv\`" "$seconds s" "3 s" "$(met "$seconds < 3")"
# A fix exercise's 300 answers, half its right answer and half with the last alternative changed:
# each answer's language compared with the exercise's on every sentence of up to 10 tokens.
mkdir -p "$work/fixes"
for i in $(seq 1 300); do
  if [ $((i % 2)) -eq 0 ]; then
    cp "$work/fix.key" "$work/fixes/$i.txt"
  else
    sed '$ s/| #$/| e/' "$work/fix.key" >"$work/fixes/$i.txt"
  fi
done
measure "$cli" exercise grade --csv "$work/fix.ex" "$work/fixes/"*.txt
row "300 answers to a fix exercise of level 5, \`exercise grade --csv\`" "$seconds s" "0.05 s" \
  "$(met "$seconds < 0.05")"
