/*
 * Checks the proofs of facts about a grammar: that a nonterminal can vanish, that a symbol is in a
 * FIRST or FOLLOW set, and that a table cell is filled. Build turns a grammar text into tables,
 * Prove gives a proof or nothing, and the result goes to a reference checker, to an expected text
 * in English or Japanese, or to an expected number of steps. Facts that do not hold must get no
 * proof, and WhyNotText must then explain them. The checker is tried on damaged proofs too, since
 * the other tests lean on it. The random tests use fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "proof/Proof.h"
#include "tests/Support.h"
#include "tests/reference/ProofCheck.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::SampleGrammar;

// A named grammar for the table-driven tests. The name only labels a failure; the text is what
// Build reads.
struct GrammarCase {
  const char* Name;
  const char* Text;  // lines joined by CR LF
};

// Each shape where a proof could go astray: chains of vanishing, left recursion, "$" and "#"
// inside right sides, a lower-case left side, empty alternatives, conflicts.
const GrammarCase kGrammars[] = {
    {"nullable chain", "S := A B C d\r\nA := B\r\nB := C\r\nC := # | c"},
    {"left recursion", "E := E + T | T\r\nT := T * F | F\r\nF := ( E ) | id"},
    {"dollar on a right side", "S := A $ | b\r\nA := a | #"},
    {"hash inside and lower-case left side", "S := a x | B # y | # z\r\na := b\r\nB := # | q"},
    {"empty alternatives", "S := A |\r\nA := a |\r\nC := S S a"},
    {"conflicts", "S := A a\r\nA := B\r\nB := a | #"},
    {"follow through follow", "S := X c\r\nX := Y\r\nY := Z\r\nZ := z | #"},
    {"undefined and unreachable", "S := D x\r\nU := S u"},
};

// CheckAllProofs answers with a text that is empty when it finds nothing wrong. Comparing it with
// "" instead of testing for emptiness puts its complaint into the failure message.
TEST(ProofTest, EveryFactOfTheSampleHasACheckedProofExactlyWhenItHolds) {
  EXPECT_EQ(Reference::CheckAllProofs(SampleGrammar()), "");
}

TEST(ProofTest, EveryFactOfEachGrammarHasACheckedProofExactlyWhenItHolds) {
  // EXPECT, not ASSERT, so that one failing grammar does not hide the results of those after it.
  for (const GrammarCase& c : kGrammars) {
    EXPECT_EQ(Reference::CheckAllProofs(Build(c.Text)), "") << c.Name;
  }
}

// Shapes where paying for a fact at each use picks a longer proof: a nonterminal twice in a
// side, a vanishing chain that two places share, a terminal behind vanishing symbols.
const GrammarCase kSharing[] = {
    {"twice in a side", "S := B D D x | B G x\r\nB := b\r\nD := L\r\nG := H\r\nH := L\r\nL := #"},
    {"vanishing before a terminal", "S := A x | B\r\nA := C\r\nC := #\r\nB := x"},
    {"a chain shared",
     "S := A B x | C x\r\nA := L\r\nB := L\r\nC := D\r\nD := E\r\nE := #\r\nL := K\r\nK := #"},
    {"a cell", "S := D D | G\r\nD := L\r\nG := H\r\nH := L\r\nL := #"},
    {"nullable sharing",
     "S := A B | C\r\nA := L\r\nB := L\r\nC := D\r\nD := E\r\nE := F\r\nF := #\r\nL := K\r\nK := "
     "#"},
};

// In "twice in a side", x follows B by two ways. Through D D the distinct facts are L vanishes, D
// vanishes and the conclusion: 3. Through G they are L, H, G and the conclusion: 4. Counting D's
// two facts at both places would give 2 + 2 + 1 = 5 and wrongly favour G.
TEST(ProofTest, ProofsAreShortestWhereAFactServesTwice) {
  for (const GrammarCase& c : kSharing) {
    // The last argument, true, is passed only by the tests that ask for shortest proofs; the tests
    // above leave it out.
    EXPECT_EQ(
        Reference::CheckAllProofs(Build(c.Text), Reference::kAllKinds, nullptr, nullptr, true), "")
        << c.Name;
  }
}

// Proofs too long to search over their facts are the costs' own: a terminal behind a long
// vanishing chain costs the whole chain, so the short way through B wins.
TEST(ProofTest, ALongProofIsTheCheapestByItsCosts) {
  // Two ways lead to x in FIRST(S). Through A x, the proof must first show that A vanishes, which
  // needs the whole chain of C rules; through B it needs only three short links.
  std::string text = "S := A x | B\r\nA := C0\r\n";
  for (int k = 0; k < 100; ++k)
    text += "C" + std::to_string(k) + " := C" + std::to_string(k + 1) + "\r\n";
  // C100 is the one symbol of the chain with an empty right side, so the vanishing of C0 to C99,
  // and of A, all rests on it.
  text += "C100 := #\r\nB := B0\r\nB0 := B1\r\nB1 := x\r\n";
  const Grammar grammar = Build(text);
  // S is the first left side, hence row 0, and A the second, hence row 1 in the fact asked below.
  const std::optional<Proof> proof =
      Prove(grammar, Fact{FactKind::First, 0, grammar.Symbols.Find("x")});
  ASSERT_TRUE(proof);
  // The four steps are x in FIRST of B1, B0, B and S. The way through A would take 103: the 102
  // steps counted below and the conclusion for S.
  EXPECT_EQ(proof->Size(), 4u) << ProofText(grammar, *proof, Lang::En);
  const std::optional<Proof> vanishing = Prove(grammar, Fact{FactKind::Nullable, 1, 0});
  ASSERT_TRUE(vanishing);
  // C0 to C100 are 101 facts, and A itself is one more.
  EXPECT_EQ(vanishing->Size(), 102u);
}

// Small alphabets, so that symbols meet often: left recursion, cycles, runs that vanish, repeats,
// empty alternatives, "#" and "$" inside a right side, nonterminals without a line.
std::string RandomGrammar(std::mt19937& random) {
  // Repeated entries weight the draw: A to D fill eight of the fourteen places and "#" two, so
  // chains of nonterminals and vanishing symbols come up more often than terminals.
  static const std::vector<std::string> symbols = {"S", "A", "B", "C", "D", "a", "b",
                                                   "#", "$", "A", "B", "C", "D", "#"};
  // "b" may also stand on the left, which makes it a lower-case nonterminal; "a" never does. A
  // nonterminal of the list above whose name is not drawn here stays without a line.
  static const std::vector<std::string> heads = {"S", "A", "B", "C", "D", "b"};
  // Plain remainders of the generator, not a standard distribution: the output of mt19937 is fixed
  // by the C++ standard, while distributions may differ between libraries. The same seed therefore
  // gives the same grammars everywhere. Adding, dropping or moving a draw changes the grammars
  // after it.
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  std::string text;
  // One to seven lines. A head can be drawn more than once, so a nonterminal may have its
  // alternatives spread over several lines.
  const size_t lines = 1 + random() % 7;
  for (size_t l = 0; l < lines; ++l) {
    text += pick(heads) + " :=";
    const size_t alternatives = 1 + random() % 3;
    for (size_t a = 0; a < alternatives; ++a) {
      if (a > 0) text += " |";
      // Zero to four symbols. With head A, two alternatives and lengths 2 and 0, the line can read
      // "A := a B |", whose second alternative is empty.
      const size_t length = random() % 5;
      for (size_t s = 0; s < length; ++s) text += " " + pick(symbols);
    }
    text += "\r\n";
  }
  return text;
}

// Every proof of every fact against a plain search over sets of facts.
TEST(ProofTest, ProofsOfRandomGrammarsAreShortest) {
  std::mt19937 random(31);
  for (int i = 0; i < 1500; ++i) {
    // The text is kept so that a failure prints the grammar itself, which can then be tried alone
    // without running through the seed.
    const std::string text = RandomGrammar(random);
    EXPECT_EQ(Reference::CheckAllProofs(Build(text), Reference::kAllKinds, nullptr, nullptr, true),
              "")
        << text;
  }
}

// The name has to occur in the grammar: Find reports an unknown name by a special id, and this
// helper passes that on unchecked.
SymbolId Id(const Grammar& grammar, const char* name) { return grammar.Symbols.Find(name); }

// A fact names its nonterminal by table row, not by symbol id, so the name given here must be that
// of a nonterminal.
size_t Row(const Grammar& grammar, const char* name) {
  return static_cast<size_t>(grammar.Symbols.Row(Id(grammar, name)));
}

// One fact, the language to write it in and the whole text expected. The proof table and the
// why-not table share this type, and Row and Symbol are names, so the cases do not depend on how a
// grammar numbers its symbols.
struct TextCase {
  const char* Grammar;  // nullptr: the sample
  FactKind Kind;
  const char* Row;
  // Left empty for Nullable, which concerns a row alone; the tests then never look it up.
  const char* Symbol;
  Lang Language;
  const char* Expected;
};

// Steps are numbered from 1, and "by" points back to the steps a step rests on. In the T' and $
// case, step 4 moves $ from FOLLOW(E) to FOLLOW(T) over E := T E'; that needs both E' vanishing
// (1) and $ in FOLLOW(E) (3), hence "by 1, 3". The numbers follow the right side, not their size:
// A B C vanishing reads "by 3, 2, 1". Each raw string closes on a line of its own, so the expected
// text includes the final line break.
const TextCase kProofTexts[] = {
    {nullptr, FactKind::Follow, "E", ")", Lang::En,
     R"(1. ) ∈ FOLLOW(E) — F := ( E ), E is followed by )
)"},
    {nullptr, FactKind::Cell, "E'", ")", Lang::En,
     R"(1. ) ∈ FOLLOW(E) — F := ( E ), E is followed by )
2. ) ∈ FOLLOW(E') — E := T E', E' ends the right side (by 1)
3. M[E',)] = E' := # — E' := #, the right side is empty and ) ∈ FOLLOW(E') (by 2)
)"},
    {nullptr, FactKind::Follow, "T'", "$", Lang::En,
     R"(1. E' can vanish — E' := #, the right side is empty
2. $ ∈ FOLLOW(S) — S is the start symbol
3. $ ∈ FOLLOW(E) — S := E, E ends the right side (by 2)
4. $ ∈ FOLLOW(T) — E := T E', what follows T can vanish: E' (by 1, 3)
5. $ ∈ FOLLOW(T') — T := F T', T' ends the right side (by 4)
)"},
    {nullptr, FactKind::Follow, "T'", "$", Lang::Ja,
     R"(1. E' は空列を導出できます — E' := # は空規則です
2. $ ∈ FOLLOW(S) — S は開始記号です
3. $ ∈ FOLLOW(E) — S := E で、E は右辺の最後にあります（2 より）
4. $ ∈ FOLLOW(T) — E := T E' で、T の後の E' は空列を導出できます（1, 3 より）
5. $ ∈ FOLLOW(T') — T := F T' で、T' は右辺の最後にあります（4 より）
)"},
    {nullptr, FactKind::First, "Slist", "id", Lang::En,
     R"(1. id ∈ FIRST(F) — F := id, the right side begins with id
2. id ∈ FIRST(T) — T := F T', the right side begins with F (by 1)
3. id ∈ FIRST(E) — E := T E', the right side begins with T (by 2)
4. id ∈ FIRST(S) — S := E, the right side begins with E (by 3)
5. id ∈ FIRST(Slist) — Slist := S Slist', the right side begins with S (by 4)
)"},
    // The shortest proof, not the one of the first rule: a later rule gives c at once.
    {"S := A | c\r\nA := B\r\nB := c", FactKind::First, "S", "c", Lang::En,
     R"(1. c ∈ FIRST(S) — S := c, the right side begins with c
)"},
    // Through the chain A B C of rules, which is shorter than proving that A and B vanish.
    {"S := A B C d\r\nA := B\r\nB := C\r\nC := # | c", FactKind::First, "S", "c", Lang::En,
     R"(1. c ∈ FIRST(C) — C := c, the right side begins with c
2. c ∈ FIRST(B) — B := C, the right side begins with C (by 1)
3. c ∈ FIRST(A) — A := B, the right side begins with B (by 2)
4. c ∈ FIRST(S) — S := A B C d, the right side begins with A (by 3)
)"},
    {"S := A B C d\r\nA := B\r\nB := C\r\nC := # | c", FactKind::First, "S", "d", Lang::En,
     R"(1. C can vanish — C := #, the right side is empty
2. B can vanish — B := C, every symbol of the right side can vanish (by 1)
3. A can vanish — A := B, every symbol of the right side can vanish (by 2)
4. d ∈ FIRST(S) — S := A B C d, the right side begins with d once A B C vanish (by 3, 2, 1)
)"},
    {"S := A B C d\r\nA := B\r\nB := C\r\nC := # | c", FactKind::Nullable, "A", "", Lang::Ja,
     R"(1. C は空列を導出できます — C := # は空規則です
2. B は空列を導出できます — B := C の右辺の記号はどれも空列を導出できます（1 より）
3. A は空列を導出できます — A := B の右辺の記号はどれも空列を導出できます（2 より）
)"},
    {"S := X c\r\nX := Y\r\nY := Z\r\nZ := z | #", FactKind::Follow, "Z", "c", Lang::En,
     R"(1. c ∈ FOLLOW(X) — S := X c, X is followed by c
2. c ∈ FOLLOW(Y) — X := Y, Y ends the right side (by 1)
3. c ∈ FOLLOW(Z) — Y := Z, Z ends the right side (by 2)
)"},
    // A terminal after vanishing symbols costs their proofs too: the other rule is shorter.
    {"S := A x | B\r\nA := C\r\nC := #\r\nB := x", FactKind::First, "S", "x", Lang::En,
     R"(1. x ∈ FIRST(B) — B := x, the right side begins with x
2. x ∈ FIRST(S) — S := B, the right side begins with B (by 1)
)"},
    {"S := A $ | b\r\nA := a | #", FactKind::Follow, "A", "$", Lang::En,
     R"(1. $ ∈ FOLLOW(A) — S := A $, A is followed by $
)"},
    // D vanishes once for both of its places: three facts, where G's chain costs four.
    {"S := B D D x | B G x\r\nB := b\r\nD := L\r\nG := H\r\nH := L\r\nL := #", FactKind::Follow,
     "B", "x", Lang::En,
     R"(1. L can vanish — L := #, the right side is empty
2. D can vanish — D := L, every symbol of the right side can vanish (by 1)
3. x ∈ FOLLOW(B) — S := B D D x, B is followed by x once D D vanish (by 2)
)"},
    // The x after A costs the proofs that A vanishes, not one step.
    {"S := A x | B\r\nA := C\r\nC := #\r\nB := x", FactKind::First, "S", "x", Lang::Ja,
     R"(1. x ∈ FIRST(B) — B := x の右辺は x で始まります
2. x ∈ FIRST(S) — S := B の右辺は B で始まります（1 より）
)"},
    {"S := A B x\r\nA := # | a\r\nB := # | b", FactKind::Follow, "A", "x", Lang::En,
     R"(1. B can vanish — B := #, the right side is empty
2. x ∈ FOLLOW(A) — S := A B x, A is followed by x once B vanish (by 1)
)"},
};

TEST(ProofTest, ProofTextsNumberTheStepsAndNameEachRule) {
  for (const TextCase& c : kProofTexts) {
    const Grammar grammar = c.Grammar ? Build(c.Grammar) : SampleGrammar();
    // Nullable facts take symbol 0 as a filler, as their Symbol is an empty name that Find should
    // not be asked for.
    const Fact fact{c.Kind, Row(grammar, c.Row),
                    c.Kind == FactKind::Nullable ? 0 : Id(grammar, c.Symbol)};
    const std::optional<Proof> proof = Prove(grammar, fact);
    // ASSERT, because the next line dereferences the proof. It ends the whole test, so later cases
    // are not run after a missing proof.
    ASSERT_TRUE(proof) << c.Row << " " << c.Symbol;
    EXPECT_EQ(ProofText(grammar, *proof, c.Language), c.Expected);
  }
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// After the heading, FIRST, Nullable and Cell list the alternatives of the nonterminal, while
// FOLLOW lists the right sides it stands on. For c and FOLLOW(A) with S := A B, B gives b; as B
// can also vanish, whatever follows S counts too, which is the "and by FOLLOW(S) = $" part. For x
// and FIRST(S) with S := A x, A begins with a, b or, once B vanishes, y; A never vanishes, so x is
// not reached.
const TextCase kWhyNotTexts[] = {
    {nullptr, FactKind::Follow, "Slist", "then", Lang::En,
     R"(then ∉ FOLLOW(Slist): nothing that can follow Slist begins with then.
  S := { Slist }: Slist is followed by }
)"},
    {nullptr, FactKind::Follow, "Slist", "$", Lang::Ja,
     R"($ ∉ FOLLOW(Slist) です。Slist の後に来うるものは $ で始まりません。
  Slist は開始記号ではないため、そこから $ は来ません。
  S := { Slist }: Slist の後に来るのは } です
)"},
    {nullptr, FactKind::First, "E", "+", Lang::En,
     R"(+ ∉ FIRST(E): no alternative of E can begin with +.
  E := T E': it begins with ( id const only, and stops being able to vanish at T
)"},
    {nullptr, FactKind::Nullable, "E", "", Lang::En,
     R"(E cannot vanish: no alternative of it can.
  E := T E': T cannot vanish
)"},
    // Each alternative stops at its first symbol that cannot vanish, a terminal or not.
    {"S := a b | A c | A B d\r\nA := #\r\nB := b", FactKind::Nullable, "S", "", Lang::En,
     R"(S cannot vanish: no alternative of it can.
  S := a b: it holds the terminal a, which is never empty
  S := A c: it holds the terminal c, which is never empty
  S := A B d: B cannot vanish
)"},
    {nullptr, FactKind::Cell, "E'", "id", Lang::En,
     R"(M[E',id] is empty: no alternative of E' claims it.
  E' := + T E': FIRST of the right side is +, and it cannot vanish
  E' := #: FIRST of the right side is nothing; it can vanish, and FOLLOW(E') = $ then do ) else , }
)"},
    {"S := A x | B\r\nA := a | B y\r\nB := # | b", FactKind::First, "S", "x", Lang::En,
     R"(x ∉ FIRST(S): no alternative of S can begin with x.
  S := A x: it begins with a b y only, and stops being able to vanish at A
  S := B: it begins with b only, and all of it can vanish
)"},
    {"S := A x | B\r\nA := a | B y\r\nB := # | b", FactKind::Follow, "A", "y", Lang::Ja,
     R"(y ∉ FOLLOW(A) です。A の後に来うるものは y で始まりません。
  S := A x: A の後に来るのは x です
)"},
    {"S := A B | c\r\nA := a\r\nB := # | b", FactKind::Follow, "A", "c", Lang::En,
     R"(c ∉ FOLLOW(A): nothing that can follow A begins with c.
  S := A B: A is followed by b, and by FOLLOW(S) = $
)"},
    {"S := B a b | B c B\r\nB := #", FactKind::Nullable, "S", "", Lang::Ja,
     R"(S は空列を導出できません。どの選択肢も空列を導出できません。
  S := B a b: 終端記号 a を含みます（空列にはなりません）
  S := B c B: 終端記号 c を含みます（空列にはなりません）
)"},
    {"S := a | $", FactKind::Nullable, "S", "", Lang::En,
     R"(S cannot vanish: no alternative of it can.
  S := a: it holds the terminal a, which is never empty
  S := $: it holds $, the end of the input, which is never empty
)"},
    // A terminal never derives the empty string: the alternative begins with it, or it comes
    // after what vanishes.
    {nullptr, FactKind::First, "S", "then", Lang::En,
     R"(then ∉ FIRST(S): no alternative of S can begin with then.
  S := E: it begins with ( id const only, and stops being able to vanish at E
  S := if E then S else S: it begins with the terminal if
  S := while E do S: it begins with the terminal while
  S := { Slist }: it begins with the terminal {
)"},
    {nullptr, FactKind::First, "S", "then", Lang::Ja,
     R"(then ∉ FIRST(S) です。S のどの選択肢も then で始まりません。
  S := E: 始まりうるのは ( id const だけで、E で空列を導出できなくなります
  S := if E then S else S: 終端記号 if で始まります
  S := while E do S: 終端記号 while で始まります
  S := { Slist }: 終端記号 { で始まります
)"},
    {"S := A B c | $ a\r\nA := #\r\nB := # | b", FactKind::First, "S", "a", Lang::En,
     R"(a ∉ FIRST(S): no alternative of S can begin with a.
  S := A B c: it begins with b c only: A B can vanish, and the terminal c comes next
  S := $ a: it begins with $, the end of the input
)"},
    {"S := A B c | $ a\r\nA := #\r\nB := # | b", FactKind::First, "S", "a", Lang::Ja,
     R"(a ∉ FIRST(S) です。S のどの選択肢も a で始まりません。
  S := A B c: 始まりうるのは b c だけです。A B は空列を導出できますが、その次は終端記号 c です
  S := $ a: 入力の終わりを表す $ で始まります
)"},
    {"S := a\r\nU := S u", FactKind::Follow, "U", "a", Lang::En,
     R"(a ∉ FOLLOW(U): nothing that can follow U begins with a.
  U stands on no right side.
)"},
};

TEST(ProofTest, WhyNotSaysWhatEachAlternativeOrPlaceGivesInstead) {
  for (const TextCase& c : kWhyNotTexts) {
    const Grammar grammar = c.Grammar ? Build(c.Grammar) : SampleGrammar();
    const Fact fact{c.Kind, Row(grammar, c.Row),
                    c.Kind == FactKind::Nullable ? 0 : Id(grammar, c.Symbol)};
    // The explanation makes sense only for a fact that does not hold, so the case is first
    // confirmed to be one.
    EXPECT_FALSE(Prove(grammar, fact)) << c.Row << " " << c.Symbol;
    EXPECT_EQ(WhyNotText(grammar, fact, c.Language), c.Expected);
  }
}

// A heading says what its rows show: the fact a proof proves, or the fact a why-not denies.
TEST(ProofTest, AFactAndItsDenialAreWrittenAsTheyRead) {
  const Grammar grammar = SampleGrammar();
  // Both wordings of one fact. A cell's positive form is just its name, M[E',id], the same in both
  // languages; only the denial is put in words.
  struct Case {
    FactKind Kind;
    const char* Row;
    const char* Symbol;
    Lang Language;
    const char* Holds;
    const char* Denied;
  };
  const Case cases[] = {
      {FactKind::Nullable, "E'", "", Lang::En, "E' can vanish", "E' cannot vanish"},
      {FactKind::Nullable, "E", "", Lang::Ja, "E は空列を導出できます", "E は空列を導出できません"},
      {FactKind::First, "E", "+", Lang::En, "+ ∈ FIRST(E)", "+ ∉ FIRST(E)"},
      {FactKind::Follow, "E", ")", Lang::Ja, ") ∈ FOLLOW(E)", ") ∉ FOLLOW(E)"},
      {FactKind::Cell, "E'", "id", Lang::En, "M[E',id]", "M[E',id] is empty"},
      {FactKind::Cell, "E'", "id", Lang::Ja, "M[E',id]", "M[E',id] は空欄です"},
  };
  for (const Case& c : cases) {
    const Fact fact{c.Kind, Row(grammar, c.Row),
                    c.Kind == FactKind::Nullable ? 0 : Id(grammar, c.Symbol)};
    // Both functions are called whether or not the fact holds: E' can vanish in the sample and E
    // cannot, yet each is written both ways. The wording must not depend on the truth of the fact.
    EXPECT_EQ(FactText(grammar, fact, c.Language), c.Holds);
    EXPECT_EQ(NotFactText(grammar, fact, c.Language), c.Denied);
  }
}

TEST(ProofTest, FactsOutsideTheGrammarHaveNoProof) {
  const Grammar grammar = SampleGrammar();
  // A valid terminal, so that in the last fact below only the row is out of range.
  const SymbolId id = Id(grammar, "id");
  const Fact facts[] = {
      {FactKind::Nullable, grammar.Rows(), 0},
      {FactKind::First, 0, SymbolTable::kHash},      // "#" is asked as "can vanish"
      {FactKind::First, 0, Id(grammar, "E")},        // a nonterminal is no member
      {FactKind::Follow, 0, 100000},                 // no such symbol
      {FactKind::Cell, 0, SymbolTable::kEnd, true},  // no "$" on a right side: no own column
      {FactKind::Cell, Row(grammar, "E"), SymbolTable::kHash},  // the "#" column stays empty
      {FactKind::First, grammar.Rows() + 3, id},
  };
  // GoogleTest evaluates the streamed text only on failure, so a passing run does not ask FactText
  // to write rows or symbols outside the grammar.
  for (const Fact& fact : facts)
    EXPECT_FALSE(Prove(grammar, fact)) << FactText(grammar, fact, Lang::En);
}

// A step's uses held in the step while few, on the heap past four: random pushes, pops, erasures
// and copies against a vector.
TEST(ProofTest, AStepsUsesActAsAList) {
  std::mt19937 random(4);
  for (int round = 0; round < 300; ++round) {
    StepUses uses;
    std::vector<size_t> expected;
    for (int op = 0; op < 40; ++op) {
      const unsigned pick = random() % 10;
      // Six draws in ten push, two pop, one erases and one copies, so a list gains about 0.3
      // entries per operation and usually grows well past four within the 40. An empty list always
      // gets a push, which keeps pop, erase and the remainder by its size below from meeting zero
      // entries.
      if (pick < 6 || expected.empty()) {
        uses.push_back(op);
        expected.push_back(op);
      } else if (pick < 8) {
        uses.pop_back();
        expected.pop_back();
      } else if (pick < 9) {
        const size_t at = random() % expected.size();
        // Erasing anywhere, not just at the end, checks that the entries after the gap move down
        // in order.
        uses.erase(uses.begin() + at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        // The contents go out through two copies, the original is emptied, and they come back by
        // assignment. The copies die at the end of this block, so the comparison below fails if
        // the list still relied on their storage.
        const StepUses copy = uses;
        StepUses moved = StepUses(copy);
        uses = {};
        uses = moved;
      }
      // Compared after every operation, so the round and operation printed are the first where the
      // two lists differ.
      ASSERT_EQ(std::vector<size_t>(uses.begin(), uses.end()), expected) << round << " " << op;
    }
  }
}

// The checker must catch a wrong step, or the tests above prove nothing.
TEST(ProofTest, TheCheckerRejectsBrokenProofs) {
  const Grammar grammar = SampleGrammar();
  const Fact fact{FactKind::Follow, Row(grammar, "T'"), SymbolTable::kEnd};
  // This is the five-step proof written out in kProofTexts, and the edits below rely on its shape:
  // p[0] is the vanishing of E', p[1] the start symbol's $, and p[3] the one step with two uses.
  const Proof good = *Prove(grammar, fact);
  // The undamaged proof has to pass first; otherwise the rejections below could have a cause other
  // than the damage.
  ASSERT_EQ(Reference::CheckProof(grammar, fact, good), "");
  // One kind of damage, done in place on a list of steps. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Break {
    const char* What;
    void (*Apply)(std::vector<ProofStep>&);
  };
  // Dropping the last use of p[3] takes away $ in FOLLOW(E), and erasing the first takes away the
  // vanishing of E'. If the proof of this fact changes its steps or their order, these indices
  // must change with it.
  const Break breaks[] = {
      {"another rule", [](std::vector<ProofStep>& p) { p[2].Rule += 1; }},
      {"a use dropped", [](std::vector<ProofStep>& p) { p[3].Uses.pop_back(); }},
      {"the vanishing dropped",
       [](std::vector<ProofStep>& p) { p[3].Uses.erase(p[3].Uses.begin()); }},
      {"another position", [](std::vector<ProofStep>& p) { p[4].Position = 0; }},
      {"a later step used", [](std::vector<ProofStep>& p) { p[2].Uses = {3}; }},
      {"a step used by none", [](std::vector<ProofStep>& p) { p[3].Uses = {2}; }},
      {"the fact not last", [](std::vector<ProofStep>& p) { p.pop_back(); }},
      {"start without the start symbol", [](std::vector<ProofStep>& p) { p[1].Proves.Row = 1; }},
      {"a member claimed", [](std::vector<ProofStep>& p) { p[4].Proves.Symbol = 20; }},
  };
  for (const Break& b : breaks) {
    // A fresh copy for each case, so that damage does not add up and a rejection is due to one
    // change alone.
    std::vector<ProofStep> broken = good.Steps();
    b.Apply(broken);
    EXPECT_NE(Reference::CheckProof(grammar, fact, Proof(broken)), "") << b.What;
  }
}

}  // namespace
}  // namespace Orvane
