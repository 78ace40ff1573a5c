#include <gtest/gtest.h>

#include <random>
#include <span>

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "grammar/Following.h"
#include "grammar/Table.h"
#include "tests/Support.h"
#include "tests/reference/PlainAnalysis.h"

namespace Orvane {
namespace {

using Testing::Items;
using Testing::Recorder;
using Symbols = std::vector<std::string>;

// The analysis only runs again what can change and walks each right side once; it must give
// exactly what whole passes and walks from every position give: the same members in the same
// order, the same cells, the same messages in the same order.
void ExpectSame(const Grammar& g, const Symbols& messages, const Reference::PlainSets& plain,
                const std::string& what) {
  const Reference::PlainSets real = Reference::AsTexts(g);
  ASSERT_EQ(real.First.size(), plain.First.size()) << what;
  for (size_t i = 0; i < plain.First.size(); ++i) {
    ASSERT_EQ(real.First[i], plain.First[i]) << "FIRST " << i << "\n" << what;
  }
  ASSERT_EQ(real.Follow.size(), plain.Follow.size()) << what;
  for (size_t i = 0; i < plain.Follow.size(); ++i) {
    ASSERT_EQ(real.Follow[i], plain.Follow[i]) << "FOLLOW " << i << "\n" << what;
  }
  ASSERT_EQ(real.Table, plain.Table) << what;
  for (size_t i = 0; i < g.Nullable.size(); ++i) {
    ASSERT_EQ(g.Nullable[i] != 0, g.FirstSets[i].Contains(SymbolTable::kHash)) << what;
  }
  ASSERT_EQ(messages, plain.Messages) << what;
}

void ExpectAgreement(const std::string& text) {
  Recorder recorder;
  const Grammar g = Testing::Build(text, recorder);
  ExpectSame(g, recorder.Messages, Reference::PlainAnalysis(g), text);
}

// A record as given, not read from text.
void ExpectAgreement(const Grammar& read) {
  Grammar g = read;
  Recorder recorder;
  ComputeFirst(g, recorder.Sink());
  ComputeFollow(g, recorder.Sink());
  BuildTable(g, recorder.Sink());
  ExpectSame(g, recorder.Messages, Reference::PlainAnalysis(read), "record");
}

// Small alphabets, so that symbols meet often: left recursion, cycles, runs that vanish, repeats,
// empty alternatives, "#" inside a right side, "$" as a terminal, nonterminals without a line.
std::string RandomGrammar(std::mt19937& random) {
  static const std::vector<std::string> symbols = {"S", "A", "B", "C", "D", "E", "a",
                                                   "b", "c", "#", "$", "A", "B", "C"};
  static const std::vector<std::string> heads = {"S", "A", "B", "C", "D", "b"};
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  std::string text;
  const size_t lines = 1 + random() % 8;
  for (size_t l = 0; l < lines; ++l) {
    text += pick(heads) + " :=";
    const size_t alternatives = 1 + random() % 4;
    for (size_t a = 0; a < alternatives; ++a) {
      if (a > 0) text += " |";
      const size_t length = random() % 7;
      for (size_t s = 0; s < length; ++s) text += " " + pick(symbols);
    }
    text += "\r\n";
  }
  return text;
}

TEST(Analysis, AgreesWithPlainPassesOnRandomGrammars) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 4000; ++i) ExpectAgreement(RandomGrammar(random));
}

// What follows each position, from one walk right to left, against FirstOfSequence asked at
// every position.
TEST(Following, IsFirstOfSequenceAfterEveryPosition) {
  std::mt19937 random(5);
  for (int i = 0; i < 2000; ++i) {
    const Grammar g = Testing::Build(RandomGrammar(random));
    Following following(g);
    for (const Rule& rule : g.Rules) {
      following.Load(rule.Rhs);
      for (size_t p = 0; p < rule.Rhs.size(); ++p) {
        const SymbolId symbol = rule.Rhs[p];
        if (g.Symbols.IsTerminal(symbol) || g.Symbols.Row(symbol) < 0) continue;
        const SymbolSet rest = FirstOfSequence(g, rule.Rhs, p + 1);
        std::vector<SymbolId> expected;
        for (const SymbolId x : rest) {
          if (x != SymbolTable::kHash) expected.push_back(x);
        }
        const std::span<const SymbolId> after = following.After(p);
        ASSERT_EQ(std::vector<SymbolId>(after.begin(), after.end()), expected)
            << RuleText(g, rule) << " at " << p;
        ASSERT_EQ(following.Vanishes(p),
                  p + 1 == rule.Rhs.size() || rest.Contains(SymbolTable::kHash));
      }
    }
  }
}

// Records that reading never makes: left sides and nonterminals with no row, and the empty
// symbol alone where a rule reads several. Each pass reports every one of them again.
TEST(Analysis, AgreesWithPlainPassesOnRecordsNotReadFromText) {
  Grammar g;
  for (const char* symbol : {"S", "A", "B"}) {
    AddIfAbsent(symbol, g.Nonterminals);
    g.Symbols.AddRow(g.Symbols.Intern(symbol));
  }
  AddIfAbsent("a", g.Terminals);
  g.Symbols.AddColumn(g.Symbols.Intern("a"));
  const auto id = [&](const char* text) { return g.Symbols.Intern(text); };
  g.Rules = {
      {id("S"), {id("A"), id("Missing"), id("B")}},
      {id("Gone"), {id("a")}},
      {id("A"), {id("")}},
      {id("B"), {id("B"), id("A"), id("a")}},
      {id("A"), {id("S"), id(""), id("Q")}},
      {id("B"), {id("#")}},
      {id("S"), {id("a"), id("S")}},
  };
  g.RuleCount = static_cast<std::int32_t>(g.Rules.size());
  ExpectAgreement(g);
}

std::string Lines(size_t count, const std::function<std::string(size_t)>& line) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += line(i) + "\r\n";
  return text;
}

std::string N(size_t i) { return "N" + std::to_string(i); }

// Shapes where whole passes are many or walks from every position are long.
TEST(Analysis, AgreesWithPlainPassesOnChainsAndLongRuns) {
  const size_t n = 60;
  // FIRST climbs one rule per pass: each rule reads the set of the next one.
  ExpectAgreement(Lines(n, [&](size_t i) { return N(i) + " := " + (i + 1 < n ? N(i + 1) : "x"); }));
  // FOLLOW climbs one rule per pass: each rule hands its set to the one before.
  ExpectAgreement("S := " + N(n - 1) + "\r\n" + Lines(n, [&](size_t i) {
                    return N(i) + " := " + (i == 0 ? std::string("y") : "b " + N(i - 1));
                  }));
  // A long right side of nonterminals that all vanish: the same one, different ones sharing a
  // terminal, and different ones each with its own.
  std::string same = "S := ";
  std::string shared = "S := ";
  std::string own = "S := ";
  std::string lines;
  for (size_t i = 0; i < n; ++i) {
    same += "A ";
    shared += N(i) + " ";
    own += N(i) + " " + (i % 7 == 0 ? "# " : "");
    lines += N(i) + " := t" + std::to_string(i % 5) + " | #\r\n";
  }
  ExpectAgreement(same + "\r\nA := a | #\r\n");
  ExpectAgreement(shared + "\r\n" + Lines(n, [](size_t i) { return N(i) + " := t | #"; }));
  ExpectAgreement(own + "\r\n" + lines);
  ExpectAgreement(own + "B\r\nB := B " + N(3) + " | b\r\n" + lines);
}

}  // namespace
}  // namespace Orvane
