// The study views' two languages: which one a locale asks for, and the phrase table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "text/Phrases.h"
#include "views/CheckText.h"
#include "views/Sets.h"

namespace Orvane {
namespace {

// The three values are asked in the order given, and the first that is neither null nor empty
// settles the answer alone, even when it names no Japanese. So "C" in the first place gives
// English although the last says ja_JP.UTF-8, while two empty strings in front of the same value
// let it through and give Japanese.
TEST(Lang, FollowsTheFirstLocaleVariableThatIsSet) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Lang expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, Lang::En},
      {nullptr, nullptr, "ja_JP.UTF-8", Lang::Ja},
      {nullptr, nullptr, "ja", Lang::Ja},
      {nullptr, nullptr, "ja_JP@cjknarrow", Lang::Ja},
      {nullptr, nullptr, "jam", Lang::En},  // another language whose code starts alike
      {nullptr, nullptr, "C.UTF-8", Lang::En},
      {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", Lang::En},
      {"ja_JP.eucJP", "en_US.UTF-8", "C", Lang::Ja},
      {"", "", "ja_JP.UTF-8", Lang::Ja},  // empty counts as unset
      {"C", nullptr, "ja_JP.UTF-8", Lang::En},
  };
  for (const auto& c : cases) {
    // In the failure message a null value prints as "-" and an empty one as nothing, so the two
    // kinds of unset value can be told apart.
    EXPECT_EQ(LangFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  // A code given directly must match exactly: unlike the locale values above, it takes no other
  // case, and an unknown code gives nullopt rather than falling back to English.
  EXPECT_EQ(ParseLang("ja"), Lang::Ja);
  EXPECT_EQ(ParseLang("en"), Lang::En);
  EXPECT_EQ(ParseLang("JA"), std::nullopt);
  EXPECT_EQ(LangCode(Lang::Ja), "ja");
}

// The placeholders a phrase's text holds, "{1}" ... "{9}".
std::set<char> Placeholders(std::string_view text) {
  // A set counts a repeated placeholder once, so one language may name a parameter twice where the
  // other names it once.
  std::set<char> found;
  // Adding to i, rather than subtracting 2 from the unsigned size, keeps the bound right for texts
  // shorter than two bytes, where the subtraction would wrap round. For "{1}" the loop runs for i
  // = 0 alone.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
      found.insert(text[i + 1]);
    }
  }
  return found;
}

// The placeholders in the order they first appear.
std::string FirstAppearances(std::string_view text) {
  // Only the digits are kept, each at its first appearance: "{2} of {1}, {2}" gives "21".
  std::string order;
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        order.find(text[i + 1]) == std::string::npos) {
      order += text[i + 1];
    }
  }
  return order;
}

// Phrases whose Japanese names its parameters in another order than the English does.
constexpr Phrase kReorderedInJapanese[] = {Phrase::ExampleAt,
                                           Phrase::ExampleAtNth,
                                           Phrase::FixSubstituteHidden,
                                           Phrase::SentencesNoneShort,
                                           Phrase::FixInline,
                                           Phrase::ReasonBeginsOnce,
                                           Phrase::ReasonFollowedByOnce,
                                           Phrase::RejectEndlessLeft,
                                           Phrase::RejectEndlessCycle,
                                           Phrase::StepLine,
                                           Phrase::ExScore};

TEST(Phrases, EveryPhraseSaysTheSameInBothLanguages) {
  // The walk goes through the enum by number, so it relies on the values from 1 up to Count having
  // no gaps. Value 0 is not looked at. A phrase added before Count is covered without a change
  // here.
  for (int p = 1; p < static_cast<int>(Phrase::Count); ++p) {
    const auto phrase = static_cast<Phrase>(p);
    const std::string_view en = PhraseTemplate(Lang::En, phrase);
    const std::string_view ja = PhraseTemplate(Lang::Ja, phrase);
    // Emptiness needs its own check: two empty templates have equal sets and equal orders, so the
    // comparisons below would pass them. The number is printed because there is no text to show.
    EXPECT_FALSE(en.empty()) << p;
    EXPECT_FALSE(ja.empty()) << p;
    // A translation that loses a parameter would drop a symbol from what the student reads.
    EXPECT_EQ(Placeholders(en), Placeholders(ja)) << en << " / " << ja;
    // Swapped parameters keep the set: outside the phrases known to reorder, the order must hold.
    if (std::find(std::begin(kReorderedInJapanese), std::end(kReorderedInJapanese), phrase) ==
        std::end(kReorderedInJapanese)) {
      // "{1} in {2}" against "{2} in {1}" passes the set comparison but gives "12" against "21"
      // here. A phrase that has to reorder in Japanese belongs in kReorderedInJapanese, and is
      // then held to the set comparison only.
      EXPECT_EQ(FirstAppearances(en), FirstAppearances(ja)) << en << " / " << ja;
    }
  }
}

// Each language quotes in its own marks: English "...", Japanese 「...」, and neither the other's
// nor guillemets.
TEST(Phrases, EachLanguageQuotesInItsOwnMarks) {
  for (int p = 1; p < static_cast<int>(Phrase::Count); ++p) {
    const auto phrase = static_cast<Phrase>(p);
    const std::string_view en = PhraseTemplate(Lang::En, phrase);
    const std::string_view ja = PhraseTemplate(Lang::Ja, phrase);
    // The marks are searched as strings, not characters, because all but the plain double quote
    // take several bytes in UTF-8. The plain double quote is missing from this list since it is
    // the English mark.
    for (const std::string_view mark : {"«", "»", "「", "」", "“", "”"}) {
      EXPECT_EQ(en.find(mark), std::string_view::npos) << en;
    }
    // Here the corner brackets are left out, being the Japanese marks, and the plain double quote
    // is added.
    for (const std::string_view mark : {"«", "»", "\"", "“", "”"}) {
      EXPECT_EQ(ja.find(mark), std::string_view::npos) << ja;
    }
  }
}

// Phrases that name their parameters out of order, or in another order in one language, with
// each parameter where it belongs.
TEST(Phrases, ParametersOutOfOrderLandWhereTheyBelong) {
  // The arguments are numbered from {1} in the order of the vector, whichever language is asked
  // for. With {"1", "7"} for ExScore, English puts the first in front, "1 of 7", and Japanese the
  // second, so a row whose two texts differ in order catches a template with its numbers swapped.
  const struct {
    Phrase phrase;
    std::vector<std::string> args;
    std::string en;
    std::string ja;
  } cases[] = {
      {Phrase::ClaimedTwice,
       {"M[A,a]", "A := B"},
       "M[A,a] is claimed twice: A := B keeps it",
       "M[A,a] には 2 つの規則が入り、A := B を採用します。"},
      {Phrase::ClaimedTimes,
       {"M[S,$]", "S := A", "3"},
       "M[S,$] is claimed 3 times: S := A keeps it",
       "M[S,$] には 3 つの規則が入り、S := A を採用します。"},
      {Phrase::ExampleAt,
       {"id + id", "E := E + T", "id"},
       "e.g. \"id + id\": E := E + T must be used at \"id\"",
       "例「id + id」: 先読み記号が「id」のとき E := E + T を適用する必要があります"},
      {Phrase::ExampleAtNth,
       {"id + id", "E := E + T", "id", "2nd"},
       "e.g. \"id + id\": E := E + T must be used at the 2nd \"id\"",
       "例「id + id」: 先読み記号が 2nd つ目の「id」のとき E := E + T を適用する必要があります"},
      {Phrase::FixSubstituteHidden,
       {"A", "S"},
       "A can vanish in front of S, so S may begin with itself (hidden left recursion)",
       "S の前にある A から空列を導出できるため、S が S 自身で始まりえます（隠れた左再帰）"},
      {Phrase::SentencesNoneShort,
       {"S", "8"},
       "No sentence of S has at most 8 tokens.",
       "8 トークン以内の S の文はありません。"},
      {Phrase::ReasonBeginsOnce,
       {"S := A B x", "x", "A B"},
       "S := A B x, the right side begins with x once A B vanish",
       "S := A B x の右辺は、A B が空列になると x で始まります"},
      {Phrase::ReasonFollowedByOnce,
       {"S := A B x", "A", "x", "B"},
       "S := A B x, A is followed by x once B vanish",
       "S := A B x で、B が空列になると A の後に x が来ます"},
      {Phrase::QuotedTerminal,
       {"'+'", "+"},
       "the quotes are part of the terminal '+': write + unless the program writes '+'",
       "引用符も記号の一部になり、終端記号は '+' と読まれます。そのつもりでなければ + と書いてくだ"
       "さい。"},
      // The reason before the fact, and the score's total first.
      {Phrase::StepLine,
       {"2", "$ ∈ FOLLOW(A)", "S := A $ b で、A の後に $ が来ます", "（1 より）"},
       "2. $ ∈ FOLLOW(A) — S := A $ b で、A の後に $ が来ます（1 より）",
       "2. S := A $ b で、A の後に $ が来ます（1 より）。よって $ ∈ FOLLOW(A)"},
      {Phrase::ExScore, {"1", "7"}, "Score: 1 of 7 right", "得点: 7 問中 1 問正解"},
      {Phrase::FullWidth,
       {"\uFF1A\uFF1D", ":="},
       "\"\uFF1A\uFF1D\" is written in full-width characters: write \":=\"",
       "「\uFF1A\uFF1D」は全角文字です。半角の「:=」と書いてください。"},
  };
  for (const auto& c : cases) {
    // Both languages get the same arguments, and Say inserts them untranslated. That is why the
    // StepLine row, whose arguments hold Japanese, expects Japanese inside its English text.
    EXPECT_EQ(Say(Lang::En, c.phrase, c.args), c.en);
    EXPECT_EQ(Say(Lang::Ja, c.phrase, c.args), c.ja);
  }
}

TEST(Phrases, ParametersAreInsertedAsTheyStand) {
  // Inserted text must not be searched for placeholders again: the first argument is itself "{2}",
  // and a second pass over the result would turn it into "a is in FIRST(a)".
  EXPECT_EQ(Say(Lang::En, Phrase::ReasonFirst, {"{2}", "a"}), "{2} is in FIRST(a)");
  EXPECT_EQ(Say(Lang::Ja, Phrase::Undefined, {"X"}),
            "X は右辺で使われていますが、どの規則の左辺にもありません（未定義の非終端記号）。");
}

TEST(Phrases, StudyViewsSpeakJapaneseAndKeepTheirLayout) {
  // This small grammar gives both sorts of finding at once. FIRST(E + T) and FIRST(T) are both
  // {id}, so the two rules of E meet in M[E,id], and E := E + T also begins with E itself.
  const CheckReport report = CheckGrammar({"E := E + T | T", "T := id"});
  const std::string ja = RenderCheck("g.txt", report, Lang::Ja);
  // The layout is compared to the space: each example is indented under the claim it illustrates.
  // "id + id" holds id twice, so its example says which one is meant, while the example "id" needs
  // no ordinal.
  EXPECT_EQ(
      ja,
      "g.txt: LL(1) 文法ではありません（衝突 1 件、左再帰 1 件）。\n"
      "  1 行目: M[E,id]: E := E + T を採用します（id が FIRST(E + T) に含まれるため）。\n"
      "            例「id + id」: 先読み記号が 1 つ目の「id」のとき E := E + T を適用する必要が"
      "あります\n"
      "            E := T もこの欄に入ります（id が FIRST(T) に含まれるため）が、不採用です。"
      "FIRST/FIRST 衝突です。\n"
      "              例「id」: 先読み記号が「id」のとき E := T を適用する必要があります\n"
      "  1 行目: 直接左再帰: E ⇒ E + T。左再帰を除去してください（例: A := A α | β は A := β "
      "R、R := α R | #）。\n");
  // Columns are aligned by the width a terminal gives a character, two for each kana.
  const Grammar& g = report.Analysed;
  // The first heading is five wide characters, ten cells, and two more separate the columns. E
  // therefore takes eleven spaces after it to fill twelve cells, and いいえ, six cells wide, takes
  // six under a heading of ten.
  EXPECT_EQ(RenderSets(g, Lang::Ja),
            "非終端記号  空列を導出  FIRST 集合  FOLLOW 集合\n"
            "E           いいえ      id          $ +\n"
            "T           いいえ      id          $ +\n");
}

}  // namespace
}  // namespace Orvane
