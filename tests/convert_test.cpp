/*
 * Runs the whole conversion in-process and pins its three results: the flag that it ran, the
 * listing of the table cells and the result text. Messages do not come back in the result; they
 * arrive through the sink of a Recorder, which keeps them in order. The result text has two marked
 * sections with CRLF line breaks, the bracketed sentence and the labelled tree.
 */
#include <gtest/gtest.h>

#include "tests/Support.h"

namespace Orvane {
namespace {

using Testing::Recorder;
using Symbols = std::vector<std::string>;

TEST(Convert, SampleTexts) {
  Recorder recorder;
  const ConvertOutput out = Convert(kSampleGrammar, kSampleProgram, recorder.Sink());
  EXPECT_TRUE(recorder.Messages.empty());
  ASSERT_TRUE(out.Ran);
  const Symbols items = Testing::Items(out.ListItems);
  ASSERT_EQ(items.size(), 137u);
  EXPECT_EQ(items[0], "M[S,if] ： S := if E then S else S ");
  EXPECT_EQ(out.ResultText,
            "----RESULT----\r\n\r\n"
            "[if [id [+ id]] then id else [while [id [* id]] do [{ [id [, id]] }]]]\r\n\r\n"
            "----RESULT----\r\n\r\n"
            "S[if E[T[F[id] T'[]] E'[+ T[F[id] T'[]] E'[]]] then S[E[T[F[id] T'[]] E'[]]] else "
            "S[while E[T[F[id] T'[* F[id] T'[]]] E'[]] do S[{ Slist[S[E[T[F[id] T'[]] E'[]]] "
            "Slist'[, S[E[T[F[id] T'[]] E'[]]] Slist'[]]] }]]]");
}

TEST(Convert, BlankProgramStandsUnderBothMarkers) {
  Recorder recorder;
  const ConvertOutput out = Convert(kSampleGrammar, " \r\n\t", recorder.Sink());
  // No token text stands between the brackets, since the program is blank. The error label takes
  // the place of both the sentence and the tree.
  const std::string label = "$$ トークン[  ]は文法中に存在しません";
  EXPECT_EQ(out.ResultText,
            "----RESULT----\r\n\r\n" + label + "\r\n\r\n----RESULT----\r\n\r\n" + label);
}

TEST(Convert, ConflictMessagesComeInOrder) {
  Recorder recorder;
  // A has one alternative and still claims M[A,a] twice: a begins B, and as B can vanish, a also
  // counts as what follows A. The conversion runs on after such messages.
  const ConvertOutput out = Convert("S := A a\r\nA := B\r\nB := a | #", "a a", recorder.Sink());
  EXPECT_EQ(recorder.Messages, (Symbols{"M[A,a] で重複", "M[B,a] で重複"}));
  EXPECT_TRUE(out.Ran);
  EXPECT_EQ(Testing::Items(out.ListItems).size(),
            3u * 4 + 1);  // 3 lines and an empty one per row, then one more
}

TEST(Convert, GrammarWithoutRulesReportsAndShowsNothing) {
  for (const char* grammar : {"", "\r\n\r\n", "just words", "  := x"}) {
    // The last text has := but no left side, so it makes no rule either.
    Recorder recorder;
    const ConvertOutput out = Convert(grammar, "id", recorder.Sink());
    EXPECT_EQ(recorder.Messages, (Symbols{"文法に規則がありません"})) << grammar;
    EXPECT_FALSE(out.Ran);
    EXPECT_TRUE(out.ListItems.Text.empty());
    EXPECT_TRUE(out.ResultText.empty());
  }
}

TEST(Convert, GrammarWithoutFinalLineBreakEndsTheListingAlike) {
  Recorder recorder;
  const ConvertOutput out = Convert("S := a", "a", recorder.Sink());
  EXPECT_EQ(Testing::Items(out.ListItems), (Symbols{"M[S,a] ： S := a ", "M[S,$] ： ", "", ""}));
  EXPECT_EQ(out.ResultText, "----RESULT----\r\n\r\na\r\n\r\n----RESULT----\r\n\r\nS[a]");
}

}  // namespace
}  // namespace Orvane
