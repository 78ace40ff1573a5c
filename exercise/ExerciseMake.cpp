#include "exercise/ExerciseMake.h"

#include <algorithm>
#include <numeric>

#include "analysis/Check.h"
#include "analysis/Derivations.h"
#include "analysis/Graph.h"
#include "analysis/Random.h"
#include "analysis/Sentences.h"
#include "grammar/First.h"
#include "parse/Driver.h"
#include "parse/Recovery.h"
#include "repair/Fix.h"

namespace Orvane {
namespace {

// Levels grow in every measure; the nonterminals alone keep them apart.
constexpr LevelBounds kLevels[] = {
    {2, 3, 4, 0, 0, 2, 2, 4},   {3, 4, 6, 1, 0, 3, 3, 6},    {4, 6, 8, 1, 1, 3, 4, 8},
    {5, 8, 10, 2, 1, 4, 6, 10}, {6, 10, 13, 2, 2, 5, 8, 14},
};

// Enough for every kind, level and wish on every seed tried; each attempt costs microseconds.
constexpr size_t kAttempts = 20000;

constexpr const char* kNonterminalNames[] = {"S", "A", "B", "C", "D", "E"};
constexpr const char* kTerminalNames[] = {"a", "b", "c", "d", "e"};

std::vector<std::vector<size_t>> RowEdges(const Grammar& grammar) {
  std::vector<std::vector<size_t>> edges(grammar.Rows());
  for (const Rule& rule : grammar.Rules) {
    const std::int32_t from = grammar.Symbols.Row(rule.Lhs);
    for (const SymbolId symbol : rule.Rhs) {
      const std::int32_t to = SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
      if (from >= 0 && to >= 0) edges[size_t(from)].push_back(size_t(to));
    }
  }
  return edges;
}

bool Reduced(const Grammar& grammar) {
  if (grammar.Rows() == 0) return false;
  const ShortestDerivations min(grammar);
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    if (!min.Productive(row)) return false;
  }
  const auto edges = RowEdges(grammar);
  std::vector<bool> seen(grammar.Rows(), false);
  std::vector<size_t> pending{0};
  seen[0] = true;
  while (!pending.empty()) {
    const size_t row = pending.back();
    pending.pop_back();
    for (const size_t next : edges[row]) {
      if (!seen[next]) pending.push_back(next), seen[next] = true;
    }
  }
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

// FOLLOW(A) rests on FOLLOW(B) when a rule of B ends in A, or in A and what can vanish.
size_t FollowDepth(const Grammar& grammar) {
  std::vector<std::vector<size_t>> edges(grammar.Rows());
  for (const Rule& rule : grammar.Rules) {
    const auto lhs = size_t(grammar.Symbols.Row(rule.Lhs));
    for (size_t i = rule.Rhs.size(); i-- > 0;) {
      const SymbolId symbol = rule.Rhs[i];
      const std::int32_t row = SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
      if (row >= 0 && size_t(row) != lhs) edges[size_t(row)].push_back(lhs);
      if (!Vanishes(grammar, symbol)) break;
    }
  }
  // Tarjan numbers a component after every component it reaches, so one walk up the numbers
  // settles each longest chain before it is read.
  const std::vector<size_t> comp = Components(edges);
  const size_t comps = comp.empty() ? 0 : *std::max_element(comp.begin(), comp.end()) + 1;
  std::vector<std::vector<size_t>> members(comps);
  for (size_t v = 0; v < comp.size(); ++v) members[comp[v]].push_back(v);
  std::vector<size_t> depth(comps, 0);
  size_t deepest = 0;
  for (size_t c = 0; c < comps; ++c) {
    for (const size_t v : members[c]) {
      for (const size_t w : edges[v]) {
        if (comp[w] != c) depth[c] = std::max(depth[c], depth[comp[w]] + 1);
      }
    }
    deepest = std::max(deepest, depth[c]);
  }
  return deepest;
}

// Whole passes of the plain fixed points, FIRST then FOLLOW, each until a pass adds nothing.
size_t Passes(const Grammar& grammar) {
  const size_t width = grammar.EndColumn() + 2;  // the terminals, "$" and "#"
  std::vector<std::vector<bool>> first(grammar.Rows(), std::vector<bool>(width, false));
  std::vector<bool> nullable(grammar.Rows(), false);
  // A right side's symbol has a row only when it is no terminal; a left side always has one,
  // also when its text makes it a terminal ("a := b").
  const auto row = [&](SymbolId s) {
    return SymbolTable::IsTerminal(s) ? -1 : grammar.Symbols.Row(s);
  };
  const auto lhsRow = [&](const Rule& rule) { return size_t(grammar.Symbols.Row(rule.Lhs)); };
  size_t passes = 0;
  for (bool changed = true; changed; ++passes) {
    changed = false;
    for (const Rule& rule : grammar.Rules) {
      const auto a = lhsRow(rule);
      bool vanishes = true;
      for (const SymbolId s : rule.Rhs) {
        if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) break;
        if (row(s) < 0) {
          const auto column = size_t(grammar.Symbols.Column(s));
          changed |= !first[a][column];
          first[a][column] = true;
          vanishes = false;
          break;
        }
        const auto b = size_t(row(s));
        for (size_t c = 0; c < width; ++c) {
          if (first[b][c] && !first[a][c]) first[a][c] = changed = true;
        }
        if (!nullable[b]) {
          vanishes = false;
          break;
        }
      }
      if (vanishes && !nullable[a]) nullable[a] = changed = true;
    }
  }
  std::vector<std::vector<bool>> follow(grammar.Rows(), std::vector<bool>(width, false));
  if (grammar.Rows() == 0) return passes;  // no rule: nothing follows
  follow[0][grammar.EndColumn()] = true;
  for (bool changed = true; changed; ++passes) {
    changed = false;
    for (const Rule& rule : grammar.Rules) {
      const auto a = lhsRow(rule);
      std::vector<bool> after = follow[a];  // what can follow the symbols from i + 1 on
      for (size_t i = rule.Rhs.size(); i-- > 0;) {
        const SymbolId s = rule.Rhs[i];
        if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) continue;
        if (row(s) < 0) {
          after.assign(width, false);
          after[size_t(grammar.Symbols.Column(s))] = true;
          continue;
        }
        const auto b = size_t(row(s));
        for (size_t c = 0; c < width; ++c) {
          if (after[c] && !follow[b][c]) follow[b][c] = changed = true;
        }
        if (!nullable[b]) after.assign(width, false);
        for (size_t c = 0; c < width; ++c) after[c] = after[c] || first[b][c];
      }
    }
  }
  return passes;
}

// A right side while it is drawn: nonterminals by number, terminals after kTerminal.
constexpr size_t kTerminal = 100;
using Side = std::vector<size_t>;  // empty for "#"

// One grammar drawn at random within the level's bounds. It is reduced by construction: each
// nonterminal after the start is used by an earlier one, and each has a side that uses only
// terminals and later nonterminals (or is "#"). Most draws still fail the checks that follow.
std::vector<std::string> DrawGrammar(const LevelBounds& bounds, ConflictWish wish,
                                     ExerciseKind kind, Random& random) {
  const size_t n = bounds.Nonterminals;
  const size_t rules = random.Between(bounds.MinRules, bounds.MaxRules);
  // Which nonterminals get an empty alternative: each of them gets another one too.
  std::vector<bool> vanishing(n, false);
  std::vector<size_t> alternatives(n, 1);
  const size_t wanted = bounds.MinNullable + random.Below(2);
  for (size_t k = 0; k < wanted; ++k) {
    const size_t at = 1 + random.Below(n - 1);
    vanishing[at] = true;
    alternatives[at] = 2;
  }
  for (size_t total = size_t(std::accumulate(alternatives.begin(), alternatives.end(), 0));
       total < rules; ++total) {
    ++alternatives[random.Below(n)];
  }
  // A fix exercise gets its conflict from one nonterminal, left recursive or with two sides
  // that begin alike; the other sides begin apart, so that the fix leaves an LL(1) grammar.
  const bool fix = kind == ExerciseKind::Fix;
  const size_t target = fix ? random.Below(n) : n;
  const bool leftRecursion = fix && random.Chance(50);
  const bool distinctStarts = fix || wish == ConflictWish::None || random.Chance(40);
  const size_t longest = n <= 3 ? 2 : 3;
  std::vector<std::vector<Side>> sides(n);
  for (size_t a = 0; a < n; ++a) {
    std::vector<size_t> starts;  // the terminals that begin sides so far
    const size_t grounded = vanishing[a] ? alternatives[a] : alternatives[a] - 1;
    for (size_t j = 0; j < alternatives[a]; ++j) {
      Side side;
      if (vanishing[a] && j == alternatives[a] - 1) {
        sides[a].push_back(side);
        continue;
      }
      const size_t length = random.Between(1, longest);
      for (size_t p = 0; p < length; ++p) {
        if (a == target && leftRecursion && p == 0 && j == 0 && alternatives[a] > 1) {
          side.push_back(a);
        } else if (random.Chance(p == 0 ? 40 : 45) && a + 1 < n) {
          // A side begins with a later nonterminal only, so no left recursion unless asked
          // for; the grounded side uses later ones throughout.
          const bool later = p == 0 || j == grounded;
          side.push_back(later ? random.Between(a + 1, n - 1) : random.Below(n));
        } else {
          size_t t = random.Below(bounds.Terminals);
          if (a == target && !leftRecursion && p == 0 && j == 1 && !starts.empty()) {
            t = starts[0];
          } else if (p == 0 && distinctStarts) {
            for (size_t tries = 0; tries < bounds.Terminals &&
                                   std::find(starts.begin(), starts.end(), t) != starts.end();
                 ++tries) {
              t = (t + 1) % bounds.Terminals;
            }
          }
          if (p == 0) starts.push_back(t);
          side.push_back(kTerminal + t);
        }
      }
      sides[a].push_back(side);
    }
  }
  // Every nonterminal used by an earlier one: at the end of one of its sides, where it also
  // lengthens the chains of FOLLOW sets.
  for (size_t b = 1; b < n; ++b) {
    bool used = false;
    for (size_t a = 0; a < b; ++a) {
      for (const Side& side : sides[a]) used = used || std::count(side.begin(), side.end(), b);
    }
    if (used) continue;
    const size_t a = random.Below(b);
    Side* side = &sides[a][random.Below(sides[a].size())];
    if (side->empty()) side = &sides[a].front();
    if (side->size() > longest)
      side->back() = b;
    else
      side->push_back(b);
  }
  std::vector<std::string> lines;
  for (size_t a = 0; a < n; ++a) {
    std::string line = std::string(kNonterminalNames[a]) + " :=";
    for (size_t j = 0; j < sides[a].size(); ++j) {
      if (std::count(sides[a].begin(), sides[a].begin() + long(j), sides[a][j])) return {};
      line += j > 0 ? " |" : "";
      if (sides[a][j].empty()) line += " #";
      for (const size_t symbol : sides[a][j]) {
        line += ' ';
        line +=
            symbol >= kTerminal ? kTerminalNames[symbol - kTerminal] : kNonterminalNames[symbol];
      }
    }
    lines.push_back(line);
  }
  return lines;
}

bool Accepts(const Grammar& grammar, const std::string& program) {
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  bool failed = false;
  ParseTokens(grammar, StartSymbol(grammar), tokens,
              [&](const ParseStep& step) { failed = failed || step.Kind == StepKind::Error; });
  return !failed;
}

// A program of the level's length, accepted or rejected as asked; "" when none was found.
std::string DrawProgram(const Grammar& grammar, const LevelBounds& bounds, bool reject,
                        Random& random) {
  const auto sentences = RandomSentences(grammar, 0, 12, bounds.MaxTokens, random.Next());
  for (const auto& sentence : sentences) {
    if (sentence.size() < bounds.MinTokens) continue;
    std::vector<std::string> words;
    for (const SymbolId s : sentence) words.push_back(grammar.Name(s));
    // A sentence the driver may still stop on, where its table keeps another rule of a
    // conflicting cell: the program to accept is one the driver accepts.
    if (!reject) {
      std::string program = JoinSymbols(grammar, sentence);
      if (Accepts(grammar, program)) return program;
      continue;
    }
    // One token dropped, added or changed, until the driver stops on it.
    for (size_t tries = 0; tries < 20; ++tries) {
      std::vector<std::string> changed = words;
      const size_t at = random.Below(changed.size());
      // Any terminal but "#", which no program holds.
      std::string other = grammar.ColumnName(random.Below(grammar.EndColumn()));
      if (other == "#")
        other = grammar.ColumnName(0) == "#" ? grammar.ColumnName(1) : grammar.ColumnName(0);
      switch (random.Below(3)) {
        case 0:
          if (changed.size() > bounds.MinTokens) changed.erase(changed.begin() + long(at));
          break;
        case 1:
          if (changed.size() < bounds.MaxTokens) changed.insert(changed.begin() + long(at), other);
          break;
        default:
          changed[at] = other;
      }
      std::string program;
      for (size_t i = 0; i < changed.size(); ++i) program += (i > 0 ? " " : "") + changed[i];
      if (!Accepts(grammar, program)) return program;
    }
  }
  return {};
}

bool NoSlips(const std::vector<std::string>& lines) {
  const CheckReport report = CheckGrammar(lines);
  return std::all_of(report.Findings.begin(), report.Findings.end(), [](const Finding& f) {
    return f.Kind == FindingKind::Conflict || f.Kind == FindingKind::LeftRecursion;
  });
}

}  // namespace

const LevelBounds& BoundsOf(int level) {
  return kLevels[size_t(std::clamp(level, kMinLevel, kMaxLevel) - kMinLevel)];
}

Measures MeasureGrammar(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  Measures m;
  m.Nonterminals = grammar.Rows();
  m.Rules = grammar.Rules.size();
  m.Nullable = size_t(std::count(grammar.Nullable.begin(), grammar.Nullable.end(), 1));
  m.FollowDepth = FollowDepth(grammar);
  m.Passes = Passes(grammar);
  m.Conflicts = conflicts.size();
  return m;
}

bool ConflictsAsWished(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                       ConflictWish wish) {
  if (wish == ConflictWish::Unset) return true;
  if (wish == ConflictWish::None) return conflicts.empty();
  if (conflicts.empty()) return false;
  if (wish == ConflictWish::Any) return true;
  const ConflictKind named =
      wish == ConflictWish::FirstFirst ? ConflictKind::FirstFirst : ConflictKind::FirstFollow;
  // Every two claims of a cell, not just each against the first: a cell claimed through FOLLOW
  // first and then through FIRST twice holds a FIRST/FIRST conflict as well.
  for (const CellConflict& conflict : conflicts) {
    for (size_t i = 0; i < conflict.Claims.size(); ++i) {
      for (size_t j = i + 1; j < conflict.Claims.size(); ++j) {
        if (KindOf(grammar, conflict.Claims[i], conflict.Claims[j]) != named) return false;
      }
    }
  }
  return true;
}

void MeasureExercise(Exercise& exercise) {
  const CheckReport analysed = AnalyseGrammar(exercise.Grammar);
  exercise.Measured = MeasureGrammar(analysed.Analysed, analysed.Conflicts);
  if (!exercise.Program.empty()) {
    exercise.Measured.Tokens =
        size_t(std::count(exercise.Program.begin(), exercise.Program.end(), ' ') + 1);
  }
}

ConflictWish EffectiveWish(ExerciseKind kind, ConflictWish wish) {
  if (wish != ConflictWish::Unset) return wish;
  if (kind == ExerciseKind::Table || kind == ExerciseKind::Steps || kind == ExerciseKind::Recover)
    return ConflictWish::None;
  if (kind == ExerciseKind::Fix) return ConflictWish::Any;
  return ConflictWish::Unset;
}

namespace {

// A recover exercise asks something only when some empty cell is synch and some is not.
bool AsksSynch(const Grammar& grammar) {
  const SyncTable sync = BuildSyncTable(grammar);
  bool synch = false, plain = false;
  for (size_t row = 0; row < sync.Rows; ++row) {
    for (size_t column = 0; column < sync.Columns; ++column) {
      if (grammar.Table.Filled(row, column) || grammar.ColumnName(column) == "#") continue;
      (sync.At(row, column) ? synch : plain) = true;
    }
  }
  return synch && plain;
}

bool FitsLevel(const Measures& m, const LevelBounds& bounds) {
  return m.Nullable >= bounds.MinNullable && m.FollowDepth >= bounds.MinFollowDepth;
}

// The seed of the search: every part of the request counts, so that two requests differing in
// one part give unrelated grammars.
std::uint64_t SearchSeed(const ExerciseRequest& request) {
  Random mix(request.Seed);
  std::uint64_t seed = mix.Next();
  for (const std::uint64_t part :
       {std::uint64_t(request.Kind), std::uint64_t(request.Level), std::uint64_t(request.Conflict),
        std::uint64_t(request.Reject)}) {
    seed = Random(seed ^ (part + 1) * 0x9E3779B97F4A7C15ull).Next();
  }
  return seed;
}

}  // namespace

MadeExercise MakeExercise(const ExerciseRequest& request) {
  if (request.Level < kMinLevel || request.Level > kMaxLevel) {
    return {std::nullopt, "the level is a number from 1 to 5"};
  }
  const ConflictWish wish = EffectiveWish(request.Kind, request.Conflict);
  if (request.Kind == ExerciseKind::Fix &&
      (wish == ConflictWish::None || wish == ConflictWish::FirstFollow)) {
    // The standard steps (left recursion removed, common prefixes factored) mend FIRST/FIRST
    // conflicts; a FIRST/FOLLOW conflict asks for a new grammar, not a fix.
    return {std::nullopt,
            "a fix exercise needs a FIRST/FIRST conflict: --conflict first-first or any"};
  }
  const LevelBounds& bounds = BoundsOf(request.Level);
  Random random(SearchSeed(request));
  for (size_t attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<std::string> lines = DrawGrammar(bounds, wish, request.Kind, random);
    if (lines.empty()) continue;
    const CheckReport analysed = AnalyseGrammar(lines);
    if (!Reduced(analysed.Analysed) ||
        !ConflictsAsWished(analysed.Analysed, analysed.Conflicts, wish))
      continue;
    if (request.Kind == ExerciseKind::Fix &&
        !ConflictsAsWished(analysed.Analysed, analysed.Conflicts, ConflictWish::FirstFirst)) {
      continue;
    }
    Measures measures = MeasureGrammar(analysed.Analysed, analysed.Conflicts);
    if (!FitsLevel(measures, bounds)) continue;
    std::string program;
    if (request.Kind == ExerciseKind::Steps) {
      program = DrawProgram(analysed.Analysed, bounds, request.Reject, random);
      if (program.empty()) continue;
      measures.Tokens = size_t(std::count(program.begin(), program.end(), ' ') + 1);
    }
    if (request.Kind == ExerciseKind::Fix && !FixGrammar(lines).Check.IsLL1()) continue;
    if (request.Kind == ExerciseKind::Recover && !AsksSynch(analysed.Analysed)) continue;
    if (!NoSlips(lines)) continue;
    Exercise exercise{request.Kind,   request.Level,    request.Seed,       request.Conflict,
                      request.Reject, std::move(lines), std::move(program), measures};
    return {std::move(exercise), {}};
  }
  return {std::nullopt, "no grammar of this kind found for this seed; try another seed"};
}

}  // namespace Orvane
