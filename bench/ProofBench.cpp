// Proofs against the check on the same grammar: every proof of a grammar's figures must cost less
// than checking it, and one question (orvane-cli why) must be answered at once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/Check.h"
#include "bench/Generator.h"
#include "grammar/Grammar.h"
#include "proof/Proof.h"
#include "text/Text.h"

namespace Orvane::Bench {
namespace {

// 0: the structured generator's grammar, 1: the random one whose sets grow nearly full.
std::string Text(std::int64_t shape, std::size_t rules) {
  return shape == 0 ? GenerateGrammar(rules) : GenerateRandomGrammar(rules);
}

Grammar Analysed(const std::string& text) {
  return BuildGrammar(SplitText(text, "\r\n"), [](const std::string&) {});
}

// Every member of every set that holds, every nullable nonterminal and every filled cell.
std::size_t ProveAll(const Grammar& grammar, std::size_t& facts) {
  Prover prover(grammar);
  std::size_t steps = 0;
  const auto prove = [&](const Fact& fact) {
    const std::optional<Proof> proof = prover.Prove(fact);
    if (proof) {
      steps += proof->Size();
      ++facts;
    }
  };
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    if (grammar.Nullable[row]) prove(Fact{FactKind::Nullable, row, 0});
  }
  // Terminal by terminal, so that each is searched for once.
  std::vector<std::vector<size_t>> firstRows(grammar.Symbols.IdLimit());
  std::vector<std::vector<size_t>> followRows(grammar.Symbols.IdLimit());
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    for (const SymbolId x : grammar.FirstSets[row]) {
      if (x != SymbolTable::kHash) firstRows[static_cast<size_t>(x)].push_back(row);
    }
    for (const SymbolId x : grammar.FollowSets[row])
      followRows[static_cast<size_t>(x)].push_back(row);
  }
  for (size_t x = 0; x < firstRows.size(); x += 2) {
    const auto id = static_cast<SymbolId>(x);
    if (!grammar.Symbols.Has(id) || id == SymbolTable::kHash) continue;
    for (const size_t row : firstRows[x]) prove(Fact{FactKind::First, row, id});
    for (const size_t row : followRows[x]) prove(Fact{FactKind::Follow, row, id});
    for (size_t row = 0; row < grammar.Rows(); ++row) {
      const std::int32_t column = id == SymbolTable::kEnd
                                      ? static_cast<std::int32_t>(grammar.EndColumn())
                                      : grammar.Symbols.Column(id);
      if (column >= 0 && grammar.Table.Filled(row, static_cast<size_t>(column))) {
        prove(CellFact(grammar, row, static_cast<size_t>(column)));
      }
    }
  }
  return steps;
}

void BM_AllProofs(benchmark::State& state) {
  const Grammar grammar = Analysed(Text(state.range(0), static_cast<std::size_t>(state.range(1))));
  std::size_t facts = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    facts = 0;
    steps = ProveAll(grammar, facts);
    benchmark::DoNotOptimize(steps);
  }
  state.counters["facts"] = static_cast<double>(facts);
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_AllProofs)
    ->Args({0, 500})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Unit(benchmark::kMillisecond);

// What the proofs are held to: the check of the same grammar, from its lines.
void BM_CheckGrammar(benchmark::State& state) {
  const std::vector<std::string> lines =
      SplitText(Text(state.range(0), static_cast<std::size_t>(state.range(1))), "\r\n");
  for (auto _ : state) {
    CheckReport report = CheckGrammar(lines);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_CheckGrammar)->Args({0, 5000})->Args({1, 5000})->Unit(benchmark::kMillisecond);

// One question on an analysed grammar: the deepest FOLLOW member of the last nonterminal, which
// searches the whole grammar for its terminal.
void BM_OneWhy(benchmark::State& state) {
  const Grammar grammar = Analysed(Text(state.range(0), static_cast<std::size_t>(state.range(1))));
  Fact fact{FactKind::Nullable, 0, 0};
  for (size_t row = grammar.Rows(); row-- > 0;) {
    if (!grammar.FollowSets[row].Empty()) {
      fact =
          Fact{FactKind::Follow, row, grammar.FollowSets[row][grammar.FollowSets[row].Size() - 1]};
      break;
    }
  }
  std::size_t steps = 0;
  for (auto _ : state) {
    const std::optional<Proof> proof = Prove(grammar, fact);
    steps = proof ? proof->Size() : 0;
    std::string text = proof ? ProofText(grammar, *proof, Lang::En) : std::string();
    benchmark::DoNotOptimize(text);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_OneWhy)->Args({0, 5000})->Args({1, 5000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Orvane::Bench
