#!/usr/bin/env bash
# Before/after: runs every command of two orvane-cli builds on the same cases and reports each
# output that differs.
#   bench/compare.sh OLD_CLI NEW_CLI GEN [CASES_DIR]
# GEN is orvane-gen (the benchmarks' generator). Every form of every command runs in English and
# in Japanese. The cases are the sample, small random grammars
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
# The random shape reduced, with and without every alternative starting with a terminal.
for n in 300 2000; do
  "$gen" random-reduced "$n" >"$cases/u$n.g"
  "$gen" random-gnf "$n" >"$cases/v$n.g"
  : >"$cases/u$n.p"
  : >"$cases/v$n.p"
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

run() {
  local cli=$1 dir=$2
  mkdir -p "$dir"
  for g in "$cases"/*.g; do
    run_case "$cli" "$dir" "$g" &
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
  done
  wait
  # Exercises of every kind and level, and their grading: the right answer and the answers made
  # wrong from it, in both languages.
  for ex in "$cases"/x*.ex; do
    local name i=0
    name=$(basename "${ex%.ex}")
    for cmd in "" "--json" "--lang ja" "--json --lang ja" "--csv" "--csv --lang ja"; do
      i=$((i + 1))
      # shellcheck disable=SC2086
      { "$cli" exercise grade "$ex" "${ex%.ex}".a* $cmd 2>&1; echo "exit $?"; } >"$dir/$name.g$i" || true
    done
  done
}

# The exercises and their answers, from the old build: the new one grades the same files.
if ! ls "$cases"/x*.ex >/dev/null 2>&1; then
  for kind in sets table ll1 steps fix; do
    for level in 1 2 3 4 5; do
      for seed in 1 2 3; do
        x="$cases/x-$kind-$level-$seed"
        extra=()
        [ "$kind" = steps ] && [ "$seed" = 3 ] && extra=(--rejected)
        "$old" exercise new --kind "$kind" --level "$level" --seed "$seed" "${extra[@]}" -o "$x.ex" || continue
        "$old" exercise new --kind "$kind" --level "$level" --seed "$seed" "${extra[@]}" --json \
          --lang ja -o "$x.json" || true
        "$old" exercise new --kind "$kind" --level "$level" --seed "$seed" "${extra[@]}" --answer \
          -o "$x.a0"
      done
    done
  done
  python3 - "$cases" <<'PY'
import glob, random, sys
rnd = random.Random(11)
for right in sorted(glob.glob(sys.argv[1] + "/x*.a0")):
    lines = open(right).read().splitlines()
    base = right[:-1]
    # Every third line dropped; members and rules swapped about; an unreadable line and a
    # line twice; a rule written with another arrow.
    open(base + "1", "w").write("\n".join(l for k, l in enumerate(lines) if k % 3 != 1) + "\n")
    changed = []
    for l in lines:
        words = l.split(" ")
        if len(words) > 3 and rnd.random() < 0.5:
            a, b = rnd.randrange(2, len(words)), rnd.randrange(2, len(words))
            words[a], words[b] = words[b], words[a]
        changed.append(" ".join(words).replace("yes", "no") if rnd.random() < 0.3 else " ".join(words))
    open(base + "2", "w").write("\n".join(changed) + "\n")
    extra = list(lines)
    extra.insert(len(extra) // 2, "this is no entry")
    if extra:
        extra.append(extra[0])
    open(base + "3", "w").write("\n".join(extra) + "\nstep 99: reject\nFIRST(Nope) = { a }\nM[S,zz] = S := a\n")
PY
fi
[ -d "$cases/out-old" ] || run "$old" "$cases/out-old"
rm -rf "$cases/out-new"
run "$new" "$cases/out-new"
if diff -rq "$cases/out-old" "$cases/out-new"; then
  echo "same: $(ls "$cases/out-old" | wc -l) outputs"
else
  echo "outputs differ (in $cases)" >&2
  exit 1
fi
