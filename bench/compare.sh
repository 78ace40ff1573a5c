#!/usr/bin/env bash
# Before/after: runs every command of two orvane-cli builds on the same cases and reports each
# output that differs.
#   bench/compare.sh OLD_CLI NEW_CLI GEN [CASES_DIR]
# GEN is orvane-gen (the benchmarks' generator). The cases are the sample, small random grammars
# and programs (symbols that meet often: left recursion, cycles, "#" inside a right side, "$" as a
# terminal, empty alternatives) and the generator's grammars and programs.
set -euo pipefail
old=$1 new=$2 gen=$3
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
         "x", "", "then", "id id", "{ id , id , ( id ) }", "id $ id"]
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

run() {
  local cli=$1 dir=$2
  mkdir -p "$dir"
  for g in "$cases"/*.g; do
    local base=${g%.g} name
    name=$(basename "$base")
    local p="$base.p"
    local i=0
    for cmd in "convert" "convert --json" "sets" "sets --json" "table" "table --json" "check" \
      "check --json" "trace" "trace --json" "tree" "tree --format dot" "tree --format svg" \
      "tree --json" "fix --steps" "fix --json" "sentences --json" "check --lang ja" \
      "trace --lang ja" "sets --lang ja"; do
      i=$((i + 1))
      local args=("$g")
      case $cmd in convert* | trace* | tree*) args+=("$p") ;; esac
      # shellcheck disable=SC2086
      { "$cli" $cmd "${args[@]}" 2>&1; echo "exit $?"; } >"$dir/$name.$i" || true
    done
  done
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
