#include <gtest/gtest.h>

#include <random>

#include "analysis/Check.h"
#include "analysis/Witness.h"
#include "tests/Support.h"
#include "tests/reference/Replay.h"
#include "views/ConflictText.h"

namespace Orvane {
namespace {

using Symbols = std::vector<std::string>;

struct Checked {
  CheckReport report;
  std::vector<std::string> texts;  // per claim, in order
};

Checked Check(const std::string& text) {
  Checked checked{CheckGrammar(SplitText(text, "\r\n")), {}};
  for (const CellConflict& conflict : checked.report.Conflicts) {
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      checked.texts.push_back(
          WitnessText(checked.report.Analysed, conflict.Claims[k], conflict.Witnesses[k]));
    }
  }
  return checked;
}

// Every witness found replays, and the searches kept to make them later make the same ones.
void ExpectReplays(const Checked& checked, const std::string& what) {
  const WitnessSearches kept(checked.report.Analysed, checked.report.Conflicts);
  for (const CellConflict& conflict : checked.report.Conflicts) {
    const std::vector<Witness> made = kept.Of(conflict);
    ASSERT_EQ(made.size(), conflict.Witnesses.size()) << what;
    for (size_t k = 0; k < made.size(); ++k) {
      const Witness& w = conflict.Witnesses[k];
      EXPECT_EQ(made[k].Found, w.Found) << what;
      EXPECT_EQ(made[k].Sentence, w.Sentence) << what;
      EXPECT_EQ(made[k].At, w.At) << what;
      EXPECT_EQ(made[k].Derivation, w.Derivation) << what;
      EXPECT_EQ(made[k].Step, w.Step) << what;
      EXPECT_EQ(made[k].Why, w.Why) << what;
      EXPECT_EQ(made[k].WhySymbols, w.WhySymbols) << what;
      EXPECT_EQ(made[k].WhyNumbers, w.WhyNumbers) << what;
    }
  }
  for (const CellConflict& conflict : checked.report.Conflicts) {
    ASSERT_EQ(conflict.Witnesses.size(), conflict.Claims.size()) << what;
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const Witness& w = conflict.Witnesses[k];
      if (!w.Found) continue;
      EXPECT_EQ(Reference::ReplayWitness(checked.report.Analysed, conflict.Claims[k], w), "")
          << what;
    }
  }
}

TEST(Witness, OrdinalsInBothLanguages) {
  const struct {
    size_t n;
    const char* en;
    const char* ja;
  } cases[] = {{1, "1st", "1"},    {2, "2nd", "2"},       {3, "3rd", "3"},      {4, "4th", "4"},
               {11, "11th", "11"}, {12, "12th", "12"},    {13, "13th", "13"},   {21, "21st", "21"},
               {22, "22nd", "22"}, {111, "111th", "111"}, {103, "103rd", "103"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Ordinal(c.n, Lang::En), c.en);
    EXPECT_EQ(Ordinal(c.n, Lang::Ja), c.ja);
  }
  const Checked checked = Check("S := a A a\r\nA := a | #");
  const TableClaim& claim = checked.report.Conflicts.at(0).Claims.at(0);
  EXPECT_EQ(WitnessText(checked.report.Analysed, claim, checked.report.Conflicts[0].Witnesses[0],
                        Lang::Ja),
            "例「a a a」: 先読み記号が 2 つ目の「a」のとき A := a を適用する必要があります");
}

TEST(Witness, ShortestSentencesForEachClaim) {
  const struct {
    std::string grammar;
    Symbols texts;
  } cases[] = {
      // The dangling else: "else" after the inner statement may close either "if".
      {"S := if E then S S' | id\r\nS' := else S | #\r\nE := id",
       {"e.g. \"if id then id else id\": S' := else S must be used at \"else\"",
        "e.g. \"if id then if id then id else id\": S' := # must be used at \"else\""}},
      {"E := E + T | T\r\nT := id",
       {"e.g. \"id + id\": E := E + T must be used at the 1st \"id\"",
        "e.g. \"id\": E := T must be used at \"id\""}},
      {"S := A a\r\nA := B\r\nB := a | #",
       {"e.g. \"a\": A := B must be used at \"a\"", "e.g. \"a\": A := B must be used at \"a\"",
        "e.g. \"a a\": B := a must be used at the 1st \"a\"",
        "e.g. \"a\": B := # must be used at \"a\""}},
      // A lookahead that stands more than once is named by its place among its copies.
      {"S := a A a\r\nA := a | #",
       {"e.g. \"a a a\": A := a must be used at the 2nd \"a\"",
        "e.g. \"a a\": A := # must be used at the 2nd \"a\""}},
      // The end of the input as the lookahead.
      {"S := A\r\nA := # | #",
       {"e.g. \"\": A := # must be used at the end of the input",
        "e.g. \"\": A := # must be used at the end of the input"}},
      // An unreachable row and a nonterminal that derives nothing.
      {"S := a\r\nX := b | b",
       {"no example: the start symbol S cannot reach X",
        "no example: the start symbol S cannot reach X"}},
      {"S := a Z | a\r\nZ := Z",
       {"no example: Z derives no string of terminals",
        "e.g. \"a\": S := a must be used at \"a\""}},
  };
  for (const auto& c : cases) {
    const Checked checked = Check(c.grammar);
    EXPECT_EQ(checked.texts, c.texts) << c.grammar;
    ExpectReplays(checked, c.grammar);
  }
  // Past the search's bound: the bound named, in both languages.
  std::string far = "S := L A\r\nA := t | t u\r\nL :=";
  for (size_t k = 0; k <= kWitnessTokens; ++k) far += " a";
  const Checked checked = Check(far);
  EXPECT_EQ(checked.texts, (Symbols{"no example: none found within 1000 tokens",
                                    "no example: none found within 1000 tokens"}));
  const CellConflict& conflict = checked.report.Conflicts.front();
  EXPECT_EQ(
      WitnessText(checked.report.Analysed, conflict.Claims[1], conflict.Witnesses[1], Lang::Ja),
      "例はありません（1000 トークン以内には見つからないため）");
  ExpectReplays(checked, "far");
}

// The sample with one conflict added: an assignment that begins like an expression.
TEST(Witness, SampleWithAnAssignment) {
  const Checked checked = Check(std::string(kSampleGrammar) + "S := id = E\r\n");
  ASSERT_EQ(checked.report.Conflicts.size(), 1u);
  EXPECT_EQ(checked.texts, (Symbols{"e.g. \"id\": S := E must be used at \"id\"",
                                    "e.g. \"id = const\": S := id = E must be used at \"id\""}));
  ExpectReplays(checked, "sample");
}

// "$" and "#" written as terminals, the empty symbol, a terminal-looking start symbol.
TEST(Witness, OddSymbols) {
  for (const char* grammar : {"S := $ a | $ b | #\r\nT := S $", "S := a # | a |\r\nS := a",
                              "s := a B | a\r\nB := #", "S := A A\r\nA := a | # | a A"}) {
    const Checked checked = Check(grammar);
    EXPECT_FALSE(checked.report.Conflicts.empty()) << grammar;
    ExpectReplays(checked, grammar);
  }
}

// Small random grammars: every witness found replays, none loops.
TEST(Witness, ReplaysOnRandomGrammars) {
  std::mt19937 random(3);
  const Symbols symbols = {"S", "A", "B", "C", "a", "b", "#", "$", "A", "B"};
  const Symbols heads = {"S", "A", "B", "C"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const size_t lines = 1 + random() % 6;
    for (size_t l = 0; l < lines; ++l) {
      text += heads[random() % heads.size()] + " :=";
      const size_t alternatives = 1 + random() % 3;
      for (size_t a = 0; a < alternatives; ++a) {
        if (a > 0) text += " |";
        for (size_t s = random() % 5; s-- > 0;) text += " " + symbols[random() % symbols.size()];
      }
      text += "\r\n";
    }
    const Checked checked = Check(text);
    ExpectReplays(checked, text);
    if (HasFailure()) return;
  }
}

// The shortest witness by a search of the tests' own: every leftmost derivation of at most
// kSteps rules whose sentential forms hold at most kTokens terminals, the claim's rule applied to
// the claim's row at some step, the lookahead then right. Returns the shortest length, or -1.
int ShortestByDerivations(const Grammar& g, const TableClaim& claim) {
  constexpr size_t kTokens = 4;
  constexpr size_t kSteps = 9;
  constexpr size_t kForm = 8;  // symbols of a sentential form
  struct State {
    std::vector<SymbolId> done;  // terminals derived
    std::vector<SymbolId> rest;  // the symbols still to derive, leftmost first
    std::ptrdiff_t at;           // where the claim's step came, or -1
  };
  const bool end = claim.ViaFollow && claim.Symbol == SymbolTable::kEnd;
  int best = -1;
  std::vector<std::pair<State, size_t>> work{{State{{}, {g.Symbols.RowSymbol(0)}, -1}, 0}};
  bool root = true;
  while (!work.empty()) {
    auto [state, steps] = work.back();
    work.pop_back();
    // Terminals at the front of rest are derived.
    while (!state.rest.empty() && !root && SymbolTable::IsTerminal(state.rest.front())) {
      if (state.rest.front() != SymbolTable::kHash) state.done.push_back(state.rest.front());
      state.rest.erase(state.rest.begin());
    }
    while (!state.rest.empty() && state.rest.front() == SymbolTable::kEmpty) {
      state.rest.erase(state.rest.begin());
    }
    size_t terminals = state.done.size();
    for (const SymbolId s : state.rest)
      terminals += SymbolTable::IsTerminal(s) && s != SymbolTable::kHash;
    if (terminals > kTokens || state.rest.size() > kForm ||
        (best >= 0 && terminals >= size_t(best))) {
      continue;
    }
    if (state.rest.empty()) {
      if (state.at < 0) continue;
      const size_t at = size_t(state.at);
      const bool right =
          end ? at == state.done.size() : at < state.done.size() && state.done[at] == claim.Symbol;
      if (right && (best < 0 || int(state.done.size()) < best)) best = int(state.done.size());
      continue;
    }
    if (steps == kSteps) continue;
    const SymbolId x = state.rest.front();
    for (size_t r = 0; r < g.Rules.size(); ++r) {
      if (g.Rules[r].Lhs != x) continue;
      State next = state;
      next.rest.erase(next.rest.begin());
      const std::vector<SymbolId> rhs =
          PushesNothing(g.Rules[r]) ? std::vector<SymbolId>{} : g.Rules[r].Rhs;
      next.rest.insert(next.rest.begin(), rhs.begin(), rhs.end());
      if (r == claim.RuleIndex && x == g.Symbols.RowSymbol(claim.Row) && state.at < 0) {
        next.at = std::ptrdiff_t(state.done.size());
      }
      work.push_back({next, steps + 1});
    }
    root = false;
  }
  return best;
}

// Among the sentences that show a claim, the witness is a shortest one.
TEST(Witness, IsShortestOnSmallGrammars) {
  std::mt19937 random(9);
  const Symbols symbols = {"S", "A", "B", "a", "b", "#", "A", "B"};
  const Symbols heads = {"S", "A", "B"};
  for (int i = 0; i < 400; ++i) {
    std::string text;
    for (size_t l = 0, lines = 1 + random() % 3; l < lines; ++l) {
      text += heads[random() % heads.size()] + " :=";
      for (size_t a = 0, alternatives = 1 + random() % 2; a < alternatives; ++a) {
        if (a > 0) text += " |";
        for (size_t s = 1 + random() % 3; s-- > 0;)
          text += " " + symbols[random() % symbols.size()];
      }
      text += "\r\n";
    }
    const Checked checked = Check(text);
    const Grammar& g = checked.report.Analysed;
    for (const CellConflict& conflict : checked.report.Conflicts) {
      for (size_t k = 0; k < conflict.Claims.size(); ++k) {
        const int shortest = ShortestByDerivations(g, conflict.Claims[k]);
        const Witness& w = conflict.Witnesses[k];
        if (shortest < 0) continue;  // none within the search's bounds
        ASSERT_TRUE(w.Found) << text;
        ASSERT_EQ(int(w.Sentence.size()), shortest) << text;
      }
    }
  }
}
}  // namespace
}  // namespace Orvane
