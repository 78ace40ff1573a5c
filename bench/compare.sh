#!/usr/bin/env bash
# Before/after: runs every command of two orvane-cli builds on the same cases and reports each
# output that differs.
#   bench/compare.sh OLD_CLI NEW_CLI GEN [CASES_DIR]
# GEN is orvane-gen (the benchmarks' generator). Every form of every command runs in English and
# in Japanese, and exercises of each kind are made and graded. The cases are the sample, small random grammars
# and programs (symbols that meet often: left recursion, cycles, "#" inside a right side, "$" as a
# terminal, empty alternatives) and the generator's grammars and programs.
set -euo pipefail
old=$(realpath "$1") new=$(realpath "$2") gen=$3
cases=${4:-$(mktemp -d)}
mkdir -p "$cases"

python3 - "$cases" <<'PY'
import random, sys, os
out = sys.argv[1]
rnd = random.Random(7)
symbols = ["S", "A", "B", "C", "D", "E", "a", "b", "c", "#", "$", "A", "B", "C", "x"]
heads = ["S", "A", "B", "C", "D", "b"]
words = ["a", "b", "c", "#", "$", "x", "id"]
for i in range(300):
    lines = []
    for _ in range(1 + rnd.randrange(8)):
        alts = []
        for _ in range(1 + rnd.randrange(4)):
            alts.append(" ".join(rnd.choice(symbols) for _ in range(rnd.randrange(6))))
        lines.append(rnd.choice(heads) + " := " + " | ".join(alts))
    with open(os.path.join(out, f"r{i}.g"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, f"r{i}.p"), "w") as f:
        f.write(" ".join(rnd.choice(words) for _ in range(rnd.randrange(10))) + "\n")
sample_g = """S := E | if E then S else S | while E do S | { Slist }
E := T E'
E' := + T E' | #
T := F T'
T' := * F T' | #
F := ( E ) | id | const
Slist := S Slist'
Slist' := , S Slist' | #
"""
progs = ["if id + id then\n  id\nelse\n  while id * id do\n  { id , id }\n", "id +", "( id", "id )",
         "x", "", "then", "id id", "{ id , id , ( id ) }", "id $ id", "id+id * id", "while (id) do id"]
for j, p in enumerate(progs):
    open(os.path.join(out, f"s{j}.g"), "w").write(sample_g)
    open(os.path.join(out, f"s{j}.p"), "w").write(p + "\n")
PY

"$gen" expr-grammar >"$cases/e.g"
for n in 10 1000 20000; do
  cp "$cases/e.g" "$cases/e$n.g"
  "$gen" expr "$n" >"$cases/e$n.p"
done
for n in 100 1000 5000; do
  "$gen" grammar "$n" >"$cases/g$n.g"
  "$gen" random "$n" >"$cases/q$n.g"
  : >"$cases/g$n.p"
  : >"$cases/q$n.p"
done
"$gen" chain 2000 >"$cases/c.g"
echo "end t1999" >"$cases/c.p"
"$gen" long 20 300 >"$cases/l.g"
: >"$cases/l.p"

# Every form of every command, in English and in Japanese; what follows "|" comes after the
# grammar. The why forms name symbols that the random grammars often have; where they have not,
# the output says so, which is compared too.
forms=("convert" "convert --json" "sets" "sets --passes" "sets --json" "table" "table --json"
  "check" "check --json" "trace" "trace --json" "tree" "tree --format dot" "tree --format svg"
  "tree --json" "fix" "fix --steps" "fix --json" "sentences" "sentences --json"
  "sentences -n 3 --seed 5 --max-tokens 6" "why|nullable S" "why|first S a" "why|follow A b"
  "why|cell S a" "why --json|first S a" "why --json|cell A b")

run_case() {
  local cli=$1 dir=$2 g=$3
  local base=${g%.g} name
  name=$(basename "$base")
  local p="$base.p"
  local i=0
  for lang in en ja; do
    for cmd in "${forms[@]}"; do
      i=$((i + 1))
      local args=("$g")
      local after=""
      case $cmd in *"|"*) after=${cmd#*|} && cmd=${cmd%%|*} ;; esac
      case $cmd in convert* | trace* | tree*) args+=("$p") ;; esac
      # shellcheck disable=SC2206
      [ -n "$after" ] && args+=($after)
      # shellcheck disable=SC2206
      local words=($cmd)
      { "$cli" "${words[0]}" --lang "$lang" "${words[@]:1}" "${args[@]}" 2>&1; echo "exit $?"; } \
        >"$dir/$name.$i" || true
    done
  done
}

# Exercises of every kind, made and graded against their own right answers.
run_exercises() {
  local cli=$1 dir=$2
  # Run where the files are: the CSV names the answer's file.
  cd "$dir"
  for lang in en ja; do
    for kind in sets table ll1 steps fix; do
      for level in 1 2 3; do
        local e="ex-$kind-$level.$lang.txt"
        "$cli" exercise --lang "$lang" new --kind "$kind" --level "$level" --seed 3 -o "$e" \
          >"ex-$kind-$level.$lang.new" 2>&1 || true
        { "$cli" exercise --lang "$lang" new --kind "$kind" --level "$level" --seed 3 --answer 2>&1
          echo "exit $?"; } >"ex-$kind-$level.$lang.answer" || true
        { "$cli" exercise --lang "$lang" new --kind "$kind" --level "$level" --seed 3 --json 2>&1
          echo "exit $?"; } >"ex-$kind-$level.$lang.json" || true
        "$cli" exercise new --kind "$kind" --level "$level" --seed 3 --answer >ans 2>/dev/null || true
        for how in "" --json --csv; do
          # shellcheck disable=SC2086
          { "$cli" exercise --lang "$lang" grade "$e" ans $how 2>&1; echo "exit $?"; } \
            >"ex-$kind-$level.$lang.grade$how" || true
        done
        rm -f ans
      done
    done
  done
}

run() {
  local cli=$1 dir=$2
  mkdir -p "$dir"
  for g in "$cases"/*.g; do
    run_case "$cli" "$dir" "$g" &
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
  done
  wait
  local work
  work=$(mktemp -d)
  (run_exercises "$cli" "$work")
  for f in "$work"/ex-*; do cp "$f" "$dir/"; done
  rm -rf "$work"
}

[ -d "$cases/out-old" ] || run "$old" "$cases/out-old"
rm -rf "$cases/out-new"
run "$new" "$cases/out-new"
if diff -rq "$cases/out-old" "$cases/out-new"; then
  echo "same: $(ls "$cases/out-old" | wc -l) outputs"
else
  echo "outputs differ (in $cases)" >&2
  exit 1
fi
