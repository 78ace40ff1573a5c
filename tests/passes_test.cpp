#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Support.h"
#include "tests/reference/PlainAnalysis.h"
#include "views/Passes.h"

namespace Orvane {
namespace {

using Testing::Recorder;

// Building fills both passes and recorder; the rules are cut at CR LF, so the grammar texts here
// must use it between lines.
Grammar BuildWithPasses(std::string_view text, SetPasses& passes, Recorder& recorder) {
  return BuildGrammar(SplitText(text, "\r\n"), recorder.Sink(), {}, &passes);
}

// The recorded passes are unsigned and the reference's are int, so they are converted before whole
// tables are compared.
std::vector<std::vector<int>> AsInts(const std::vector<std::vector<std::uint32_t>>& passes) {
  std::vector<std::vector<int>> out;
  for (const auto& set : passes) out.emplace_back(set.begin(), set.end());
  return out;
}

// Grammars whose passes differ in number and in order: a chain climbing one rule a pass in
// each direction, recursion, vanishing, and an empty alternative whose "ERROR" each FOLLOW pass
// shows.
const char* const kGrammars[] = {
    "S := A B C d\r\nA := B\r\nB := C\r\nC := # | c",
    "E := E + T | T\r\nT := T * F | F\r\nF := ( E ) | id",
    "S := A1 x\r\nA1 := A2 y\r\nA2 := A3 z\r\nA3 := a\r\nB3 := B2 q\r\nB2 := B1 r\r\nB1 := S s",
    "S := A |\r\nA := a B\r\nB := b | #",
    "S := A $ | b\r\nA := a | #",
    "S := S",
};

TEST(PassesTest, EachMemberKeepsThePassOfTheWholePassesThatInsertItAndTheirCount) {
  std::vector<std::string> texts(std::begin(kGrammars), std::end(kGrammars));
  texts.emplace_back(kSampleGrammar);
  for (const std::string& text : texts) {
    SetPasses passes;
    Recorder recorder;
    const Grammar grammar = BuildWithPasses(text, passes, recorder);
    const Reference::PlainSets plain = Reference::PlainAnalysis(grammar);
    EXPECT_EQ(AsInts(passes.First), plain.FirstPass) << text;
    EXPECT_EQ(AsInts(passes.Follow), plain.FollowPass) << text;
    EXPECT_EQ(static_cast<int>(passes.FirstCount), plain.FirstPasses) << text;
    EXPECT_EQ(static_cast<int>(passes.FollowCount), plain.FollowPasses) << text;
    // Read by pass, the columns give back every set in its order, and the last adds nothing.
    for (const auto& [sets, passOf, count] :
         {std::tuple{&grammar.FirstSets, &passes.First, passes.FirstCount},
          std::tuple{&grammar.FollowSets, &passes.Follow, passes.FollowCount}}) {
      // Indexed by pass, then by row. Joined in pass order, a row's pieces must equal its set
      // member by member, so the set has to keep its symbols in the order the passes added them.
      const PassColumns columns = MembersByPass(*sets, *passOf, count);
      for (size_t row = 0; row < grammar.Rows(); ++row) {
        std::vector<SymbolId> joined;
        for (const auto& pass : columns)
          joined.insert(joined.end(), pass[row].begin(), pass[row].end());
        EXPECT_EQ(joined, std::vector<SymbolId>((*sets)[row].begin(), (*sets)[row].end())) << text;
        // The count includes the closing pass, which finds nothing new.
        EXPECT_TRUE(columns.back()[row].empty()) << text;
      }
    }
  }
}

// An empty alternative is in no list, so every FOLLOW pass shows "ERROR" once for it: the
// passes shown are the ones that count the messages.
TEST(PassesTest, TheCountIsTheOneThatDecidesTheErrorMessages) {
  SetPasses passes;
  Recorder recorder;
  BuildWithPasses("S := A |\r\nA := a B C\r\nB := b | #\r\nC := B", passes, recorder);
  // Pass 1 fills the FOLLOW sets and pass 2 adds nothing, so the one empty alternative must give
  // two messages.
  EXPECT_EQ(passes.FollowCount, 2u);
  EXPECT_EQ(static_cast<size_t>(std::count(recorder.Messages.begin(), recorder.Messages.end(),
                                           std::string("ERROR"))),
            passes.FollowCount);
}

TEST(PassesTest, RenderedOneColumnAPassInBothLanguages) {
  SetPasses passes;
  Recorder recorder;
  // Each rule reads a nonterminal defined below it, so FIRST climbs one rule a pass: B gets b and
  // # in pass 1, A in pass 2, and S gets b and x in pass 3, x because A can vanish. FOLLOW runs
  // downwards, so x reaches A and then B within pass 1.
  const Grammar grammar = BuildWithPasses("S := A x\r\nA := B\r\nB := b | #", passes, recorder);
  EXPECT_EQ(RenderPasses(grammar, passes, Lang::En), R"(FIRST, what each pass adds:
nonterminal  pass 1  pass 2  pass 3  pass 4
S            -       -       b x     -
A            -       b #     -       -
B            b #     -       -       -

FOLLOW, what each pass adds:
nonterminal  start  pass 1  pass 2
S            $      -       -
A            -      x       -
B            -      x       -
)");
  EXPECT_EQ(RenderPasses(grammar, passes, Lang::Ja), R"(FIRST 集合、各パスで加わる記号:
非終端記号  パス 1  パス 2  パス 3  パス 4
S           -       -       b x     -
A           -       b #     -       -
B           b #     -       -       -

FOLLOW 集合、各パスで加わる記号:
非終端記号  初期  パス 1  パス 2
S           $     -       -
A           -     x       -
B           -     x       -
)");
  std::string json;
  JsonWriter writer(json);
  // FOLLOW starts at pass 0, which holds the "$" given to the start symbol. Nonterminals that gain
  // nothing are left out of a pass, but a pass without additions still appears with an empty list.
  WritePassesJson(writer, grammar, passes);
  EXPECT_EQ(json,
            R"({"first": [{"pass": 1, "added": [{"nonterminal": "B", "symbols": ["b", "#"]}]}, )"
            R"({"pass": 2, "added": [{"nonterminal": "A", "symbols": ["b", "#"]}]}, )"
            R"({"pass": 3, "added": [{"nonterminal": "S", "symbols": ["b", "x"]}]}, )"
            R"({"pass": 4, "added": []}], )"
            R"("follow": [{"pass": 0, "added": [{"nonterminal": "S", "symbols": ["$"]}]}, )"
            R"({"pass": 1, "added": [{"nonterminal": "A", "symbols": ["x"]}, )"
            R"({"nonterminal": "B", "symbols": ["x"]}]}, {"pass": 2, "added": []}]})");
}

// The page refuses to make the text past a size, found without making it: the bound follows
// the text's size, wide sets and long names included, in either language.
TEST(PassesTest, TheTextBoundFollowsTheTextsSize) {
  std::vector<std::string> grammars(std::begin(kGrammars), std::end(kGrammars));
  std::string wide = "S := A | B\r\nA := # | a1";
  for (int k = 2; k < 60; ++k) wide += " | a" + std::to_string(k);
  wide += "\r\nB := 文 B | b";
  grammars.push_back(wide);
  for (const std::string& text : grammars) {
    SetPasses passes;
    Recorder recorder;
    const Grammar grammar = BuildWithPasses(text, passes, recorder);
    const size_t bound = PassesTextBound(grammar, passes);
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      const size_t made = RenderPasses(grammar, passes, lang).size();
      EXPECT_GE(bound * 2, made) << text;
      EXPECT_LE(bound, made * 2) << text;
    }
  }
}

}  // namespace
}  // namespace Orvane
