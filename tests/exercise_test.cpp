/*
 * Makes grammar exercises from a kind, level and seed, and checks them against a second, plainer
 * analysis and an Earley parser. The exercises then go through the rest of the chain: written to
 * text and read back, answered by RightAnswer, graded by GradeAnswer, and split into answer boxes
 * and joined again. Grading is tried from both ends: the right answer must score full marks, and
 * an answer with one change must lose exactly the item changed. Other tests pin whole grading
 * texts in English and Japanese, so a change of wording shows up here. The language comparison
 * behind the rewriting exercises is tested on its own, including how far its budget of work
 * reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "exercise/Answer.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "exercise/GradingParts.h"
#include "repair/SameLanguage.h"
#include "tests/reference/Earley.h"
#include "tests/reference/ExerciseCheck.h"
#include "tests/reference/PlainAnalysis.h"
#include "text/Json.h"
#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {
namespace {

// Fixed seeds, so a failure comes back on the next run. Some tests use the parity of the seed to
// choose between accepted and rejected programs, which is why both odd and even ones are needed.
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 17, 2024};

// A request that fails is reported with its kind, level and seed, and an empty exercise is
// returned, so the calling test goes on and may report further faults that follow from the first.
Exercise Make(ExerciseKind kind, int level, std::uint64_t seed,
              ConflictWish wish = ConflictWish::Unset, bool reject = false) {
  const MadeExercise made = MakeExercise({kind, level, seed, wish, reject});
  EXPECT_TRUE(made.Made.has_value())
      << ExerciseKindName(kind) << " level " << level << " seed " << seed << ": " << made.Error;
  return made.Made.value_or(Exercise{});
}

std::string Name(const Exercise& e) {
  return std::string(ExerciseKindName(e.Kind)) + " level " + std::to_string(e.Level) + " seed " +
         std::to_string(e.Seed);
}

// Drops the one empty piece that a final line break leaves, so "a\nb\n" gives two lines. Join puts
// a line break after each line again, which lets the change builders edit a line by its index and
// restore the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = SplitText(text, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The items that are not right, as "item verdict".
std::vector<std::string> Faults(const Grading& grading, Lang lang = Lang::En) {
  std::vector<std::string> faults;
  for (const GradedItem& item : grading.Items) {
    if (item.Says == Verdict::Right) continue;
    faults.push_back(ItemName(item.Item) + " " + std::string(VerdictName(item.Says)));
    // Collecting the faults also checks them: each item that is not right must explain itself in
    // the language asked for, with a first line that is not empty.
    const auto why = WhyLines(grading, item, lang);
    EXPECT_FALSE(why.empty() || why.front().empty()) << ItemName(item.Item) << " has no why";
  }
  return faults;
}

// ---- generation

// A cycle A ⇒+ A found from the text alone: A := α B β with α and β able to vanish.
bool HasCycle(const std::vector<std::string>& lines) {
  // One entry for each alternative. A side written "#" becomes an empty list, so the loops below
  // need no special case for the empty string.
  std::vector<std::pair<std::string, std::vector<std::string>>> rules;
  for (const std::string& line : lines) {
    const size_t assign = line.find(" := ");
    for (const std::string& side : SplitText(line.substr(assign + 4), " | ")) {
      std::vector<std::string> symbols;
      if (side != "#") symbols = SplitText(side, " ");
      rules.emplace_back(line.substr(0, assign), symbols);
    }
  }
  // Grows the set of nonterminals that can vanish until a pass adds none. An empty side satisfies
  // all_of at once, which starts the process. The insert succeeds whenever it is reached, since
  // names already in the set are skipped above, so more cannot fall back to false within a pass.
  std::set<std::string> vanishing;
  for (bool more = true; more;) {
    more = false;
    for (const auto& [lhs, rhs] : rules) {
      if (vanishing.count(lhs)) continue;
      if (std::all_of(rhs.begin(), rhs.end(), [&](const auto& x) { return vanishing.count(x); })) {
        more = vanishing.insert(lhs).second;
      }
    }
  }
  // A symbol is reached from the left side when all the other symbols of that side can vanish. For
  // A := B C with C able to vanish and B not, position 0 counts one other and 1 + 1 equals the
  // length, so B is reached; position 1 counts none, so C is not.
  std::map<std::string, std::set<std::string>> reach;
  for (const auto& [lhs, rhs] : rules) {
    for (size_t i = 0; i < rhs.size(); ++i) {
      size_t others = 0;
      for (size_t j = 0; j < rhs.size(); ++j) others += j != i && vanishing.count(rhs[j]);
      if (others + 1 == rhs.size() && !IsTerminal(rhs[i])) reach[lhs].insert(rhs[i]);
    }
  }
  for (bool more = true; more;) {  // the closure, on a handful of nonterminals
    more = false;
    for (auto& [from, to] : reach) {
      // Iterates over a copy, because the loop inserts into the set it would otherwise be walking.
      // Looking up reach[via] may add an empty entry to the map, which leaves the iterators of a
      // std::map valid.
      for (const std::string& via : std::set<std::string>(to)) {
        for (const std::string& next : reach[via]) more |= to.insert(next).second;
      }
    }
  }
  // After the closure, a nonterminal that reaches itself is a cycle. A rule such as S := S is
  // already caught by the first step.
  return std::any_of(reach.begin(), reach.end(),
                     [](const auto& entry) { return entry.second.count(entry.first) > 0; });
}

// What every generated exercise keeps, found again by the reference's plain loops.
void ExpectGuarantees(const Exercise& e, bool reject) {
  // These facts come from the reference code, and e.Measured from the generator's side. Checking
  // both against the level's bounds and against each other means a mistake in one of them does not
  // confirm itself.
  const auto facts = Reference::PlainGrammarFacts(e.Grammar);
  EXPECT_TRUE(facts.Reduced);
  EXPECT_TRUE(facts.Clean);
  EXPECT_FALSE(HasCycle(e.Grammar));
  const LevelBounds& bounds = BoundsOf(e.Level);
  // The number of nonterminals is fixed by the level and the number of rules lies in a range. The
  // nullable nonterminals and the depth of FOLLOW have a lower bound alone, so a grammar may
  // exceed those.
  EXPECT_EQ(e.Measured.Nonterminals, bounds.Nonterminals);
  EXPECT_GE(e.Measured.Rules, bounds.MinRules);
  EXPECT_LE(e.Measured.Rules, bounds.MaxRules);
  EXPECT_GE(e.Measured.Nullable, bounds.MinNullable);
  EXPECT_GE(e.Measured.FollowDepth, bounds.MinFollowDepth);
  EXPECT_EQ(e.Measured.Conflicts, facts.Conflicts.size());
  // Without a wish these three kinds come free of conflicts. Callers must not pass an exercise
  // made with a conflict wish, as the check would then fail for a grammar that is just what was
  // asked for.
  if (e.Kind == ExerciseKind::Table || e.Kind == ExerciseKind::Steps ||
      e.Kind == ExerciseKind::Recover) {
    EXPECT_TRUE(facts.Conflicts.empty());
  }
  if (e.Kind == ExerciseKind::Recover) {
    // The synch cells, from the plain analysis: empty, and under a member of FOLLOW of the row.
    // Some empty cell is synch and some is not, or the question asks nothing.
    const Grammar& g = AnalyseGrammar(e.Grammar).Analysed;
    // The expected answer is built here cell by cell, by rows and then by columns, and compared as
    // text with RightAnswer. The order of these two loops is therefore part of what is checked.
    const Reference::PlainSets plain = Reference::PlainAnalysis(g);
    std::string synch;
    size_t plainEmpty = 0;
    for (size_t row = 0; row < plain.Table.size(); ++row) {
      for (size_t column = 0; column < plain.Table[row].size(); ++column) {
        const std::string& name = g.ColumnName(column);
        // A filled cell keeps its rule and is no candidate for synch. The column of "#" is passed
        // over, as the empty string is no input symbol.
        if (!plain.Table[row][column].empty() || name == "#") continue;
        const auto& follow = plain.Follow[row];
        if (std::find(follow.begin(), follow.end(), name) == follow.end()) {
          ++plainEmpty;
        } else {
          synch += "M[" + g.RowName(row) + "," + name + "] = synch\n";
        }
      }
    }
    EXPECT_FALSE(synch.empty());
    EXPECT_GT(plainEmpty, 0u);
    EXPECT_EQ(RightAnswer(e), synch);
  }
  // The rewriting exercises start from conflicts that are all FIRST/FIRST, which agrees with
  // RequestsThatCannotBeMetSaySo, where a wish for FIRST/FOLLOW is refused for this kind.
  if (e.Kind == ExerciseKind::Fix) {
    EXPECT_TRUE(facts.AllFirstFirst());
  }
  if (e.Kind == ExerciseKind::Steps) {
    // The program's length must lie within the level's bounds. Whether it is a sentence is decided
    // by the Earley parser, which works from the grammar's text and not from the LL(1) table, and
    // the outcome must be the opposite of reject.
    const auto words = SplitText(e.Program, " ");
    EXPECT_GE(words.size(), bounds.MinTokens);
    EXPECT_LE(words.size(), bounds.MaxTokens);
    EXPECT_EQ(e.Measured.Tokens, words.size());
    std::string text;
    for (const std::string& line : e.Grammar) text += line + "\r\n";
    EXPECT_EQ(Reference::Earley(text).Accepts(words), !reject) << e.Program;
  } else {
    // The other kinds ask nothing about an input, so a program left in one of them would be a
    // fault.
    EXPECT_TRUE(e.Program.empty());
  }
}

TEST(ExerciseMake, EveryKindAndLevelKeepsItsGuarantees) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        for (const bool reject : {false, true}) {
          // Asking for rejection concerns a program, so that half of the loop is run for the steps
          // exercises alone.
          if (reject && kind != ExerciseKind::Steps) continue;
          const Exercise e = Make(kind, level, seed, ConflictWish::Unset, reject);
          SCOPED_TRACE(Name(e) + (reject ? " rejected" : ""));
          ExpectGuarantees(e, reject);
        }
      }
    }
  }
}

// The same over a wide range of seeds, each cheap: a guarantee that holds on a handful of seeds
// and not on some other.
TEST(ExerciseMake, TheGuaranteesHoldOverManySeeds) {
  // A multiplier that scatters k over the 64-bit range; the product wraps, as unsigned arithmetic
  // does. The first 30 seeds are the neighbours 100 to 129 and the other 30 are k times this
  // number, so close seeds and distant ones are both tried.
  constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
  for (const ExerciseKind kind : kExerciseKinds) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (std::uint64_t k = 0; k < 60; ++k) {
        const std::uint64_t seed = k < 30 ? 100 + k : k * kSpread;
        // For the steps exercises every second seed asks for a program to be rejected, which
        // covers both outcomes in one run over the seeds.
        const bool reject = kind == ExerciseKind::Steps && k % 2 == 1;
        const MadeExercise made = MakeExercise({kind, level, seed, ConflictWish::Unset, reject});
        // Fatal, unlike the check in Make, because the next lines dereference the exercise.
        ASSERT_TRUE(made.Made.has_value()) << ExerciseKindName(kind) << " " << level << " " << seed;
        SCOPED_TRACE(Name(*made.Made) + (reject ? " rejected" : ""));
        ExpectGuarantees(*made.Made, reject);
        if (HasFailure()) return;  // one exercise's faults are enough to read
      }
    }
  }
  // Each wish, over many seeds too.
  const std::pair<ExerciseKind, ConflictWish> wishes[] = {
      {ExerciseKind::Sets, ConflictWish::None},
      {ExerciseKind::LL1, ConflictWish::FirstFirst},
      {ExerciseKind::LL1, ConflictWish::FirstFollow},
      {ExerciseKind::Sets, ConflictWish::Any},
  };
  for (const auto& [kind, wish] : wishes) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (std::uint64_t k = 1; k <= 30; ++k) {
        // k starts at 1 here, since 0 times the multiplier would give seed 0 and not a scattered
        // one.
        const MadeExercise made = MakeExercise({kind, level, k * kSpread, wish, false});
        ASSERT_TRUE(made.Made.has_value());
        const auto facts = Reference::PlainGrammarFacts(made.Made->Grammar);
        SCOPED_TRACE(Name(*made.Made) + " " + std::string(WishName(wish)));
        // Each wish is checked through the reference's own classification of the conflicts. The
        // last branch stands for Any, which asks just that some conflict exists.
        const bool kept = wish == ConflictWish::None          ? facts.Conflicts.empty()
                          : wish == ConflictWish::FirstFirst  ? facts.AllFirstFirst()
                          : wish == ConflictWish::FirstFollow ? facts.AllFirstFollow()
                                                              : !facts.Conflicts.empty();
        EXPECT_TRUE(kept);
        EXPECT_FALSE(HasCycle(made.Made->Grammar));
        if (HasFailure()) return;
      }
    }
  }
}

TEST(ExerciseMake, ConflictsAreWhatWasAskedFor) {
  // The wish overrides what a kind does by default: a table or steps exercise has no conflicts
  // when nothing is wished, but must have them in the cases here.
  const std::pair<ExerciseKind, ConflictWish> cases[] = {
      {ExerciseKind::Sets, ConflictWish::None},
      {ExerciseKind::Sets, ConflictWish::Any},
      {ExerciseKind::LL1, ConflictWish::FirstFirst},
      {ExerciseKind::LL1, ConflictWish::FirstFollow},
      {ExerciseKind::Table, ConflictWish::FirstFollow},
      {ExerciseKind::Fix, ConflictWish::Any},
      {ExerciseKind::Fix, ConflictWish::FirstFirst},
      {ExerciseKind::Steps, ConflictWish::Any},
  };
  for (const auto& [kind, wish] : cases) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        const Exercise e = Make(kind, level, seed, wish);
        SCOPED_TRACE(Name(e) + " " + std::string(WishName(wish)));
        const auto facts = Reference::PlainGrammarFacts(e.Grammar);
        // The default branch serves ConflictWish::Any. A wish added to the cases above without a
        // branch of its own would be checked just for having some conflict.
        switch (wish) {
          case ConflictWish::None:
            EXPECT_TRUE(facts.Conflicts.empty());
            break;
          case ConflictWish::FirstFirst:
            EXPECT_TRUE(facts.AllFirstFirst());
            break;
          case ConflictWish::FirstFollow:
            EXPECT_TRUE(facts.AllFirstFollow());
            break;
          default:
            EXPECT_FALSE(facts.Conflicts.empty());
        }
      }
    }
  }
}

// Every two claims of a conflicting cell count, not each against the first alone.
TEST(ExerciseMake, AWishIsCheckedOnEveryTwoClaimsOfACell) {
  // For "A := # | a | a b" the first two claims of M[A,a] make a FIRST/FOLLOW pair, and the last
  // two a FIRST/FIRST pair. The cell is mixed, so it satisfies neither pure wish, but it does
  // satisfy Any. Without the alternative a b just the first pair is left, and the FIRST/FOLLOW
  // wish is kept.
  const struct {
    std::vector<std::string> Grammar;
    ConflictWish Wish;
    bool Kept;
  } cases[] = {
      // M[A,a]: A := # through FOLLOW, then A := a and A := a b through FIRST.
      {{"S := A a", "A := # | a | a b"}, ConflictWish::FirstFollow, false},
      {{"S := A a", "A := # | a | a b"}, ConflictWish::FirstFirst, false},
      {{"S := A a", "A := # | a | a b"}, ConflictWish::Any, true},
      {{"S := A a", "A := # | a"}, ConflictWish::FirstFollow, true},
      {{"S := a | a b"}, ConflictWish::FirstFirst, true},
      {{"S := a | a b"}, ConflictWish::None, false},
      {{"S := a | b"}, ConflictWish::None, true},
      {{"S := a | b"}, ConflictWish::Any, false},
  };
  for (const auto& c : cases) {
    // The predicate is called on grammars written by hand, so it is tested without the generator
    // and its choice of seeds.
    const CheckReport analysed = AnalyseGrammar(c.Grammar);
    EXPECT_EQ(ConflictsAsWished(analysed.Analysed, analysed.Conflicts, c.Wish), c.Kept)
        << Join(c.Grammar) << WishName(c.Wish);
  }
}

TEST(ExerciseMake, RequestsThatCannotBeMetSaySo) {
  // Two ways to ask for the impossible: a rewriting exercise without a FIRST/FIRST conflict to
  // remove, and the levels 0 and 6, just outside the range 1 to 5. The result then holds no
  // exercise and must carry a message.
  const ExerciseRequest cases[] = {
      {ExerciseKind::Fix, 2, 1, ConflictWish::None, false},
      {ExerciseKind::Fix, 2, 1, ConflictWish::FirstFollow, false},
      {ExerciseKind::Sets, 0, 1, ConflictWish::Unset, false},
      {ExerciseKind::Sets, 6, 1, ConflictWish::Unset, false},
  };
  for (const ExerciseRequest& request : cases) {
    const MadeExercise made = MakeExercise(request);
    EXPECT_FALSE(made.Made.has_value());
    EXPECT_FALSE(made.Error.empty());
  }
}

TEST(ExerciseMake, TheSameRequestGivesTheSameExerciseAndAnotherSeedAnother) {
  for (const ExerciseKind kind : kExerciseKinds) {
    // The whole text of the exercise is compared, so grammar, program and measures must all be
    // repeatable. The neighbouring seed 100 has to give another text, which catches a seed that is
    // ignored.
    const std::string once = ExerciseText(Make(kind, 4, 99));
    EXPECT_EQ(once, ExerciseText(Make(kind, 4, 99)));
    EXPECT_NE(once, ExerciseText(Make(kind, 4, 100)));
  }
}

TEST(ExerciseMake, DifficultyGrowsWithTheLevel) {
  for (const ExerciseKind kind : kExerciseKinds) {
    // The sums over eight seeds must grow strictly from level to level; single exercises are not
    // compared. As the first comparison is with 0, the easiest level must have some difficulty as
    // well.
    size_t previous = 0;
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      size_t sum = 0;
      for (std::uint64_t seed = 1; seed <= 8; ++seed)
        sum += Make(kind, level, seed).Measured.Difficulty();
      EXPECT_GT(sum, previous) << ExerciseKindName(kind) << " level " << level;
      previous = sum;
    }
  }
}

TEST(ExerciseFile, ReadsBackWhatItWrites) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      // The steps exercise is made with a program to be rejected, so Reject is carried through the
      // file once as true and not just with its default.
      const Exercise e = Make(kind, 3, 7, ConflictWish::Unset, kind == ExerciseKind::Steps);
      const ExerciseFile file = ReadExercise(ExerciseText(e, lang));
      ASSERT_TRUE(file.Read.has_value()) << file.Line << ": " << file.Error;
      EXPECT_EQ(file.Read->Kind, e.Kind);
      EXPECT_EQ(file.Read->Level, e.Level);
      EXPECT_EQ(file.Read->Seed, e.Seed);
      EXPECT_EQ(file.Read->Reject, e.Reject);
      EXPECT_EQ(file.Read->Grammar, e.Grammar);
      EXPECT_EQ(file.Read->Program, e.Program);
    }
  }
}

TEST(ExerciseFile, NamesTheLineThatCannotBeRead) {
  const struct {
    std::string Text;
    int Line;
    std::string Error;
  } cases[] = {
      {"kind: sets\nlevel: 9\ngrammar:\n  S := a\n", 2, "the level is a number from 1 to 5"},
      {"kind: trees\n", 1, "unknown kind trees (sets, table, ll1, steps, fix, recover)"},
      {"// heading\n\nkind: sets\nS := a\n", 4,
       "a rule outside the grammar: indent it under \"grammar:\""},
      {"kind: sets\ngrammar:\n  S := a\nplain words\n", 4, "expected \"name: value\""},
      {"grammar:\n  S := a\n", 0, "no \"kind:\" line"},
      {"kind: table\n", 0, "no grammar"},
      {"kind: sets\ncolour: red\n", 2, "unknown entry \"colour:\""},
      // A grammar that gives no rule, or a row no right side can use.
      {"kind: sets\ngrammar:\n  x\n", 0,
       "the grammar has no rules: write lines such as S := a S | #"},
      {"kind: sets\ngrammar:\n  // S := a\n", 0, "no grammar"},
      {"kind: sets\ngrammar:\n  S := a T\n\n  a := b\n", 5,
       "a heads a line but does not start with A to Z, so no right side can use it as a "
       "nonterminal"},
  };
  for (const auto& c : cases) {
    const ExerciseFile file = ReadExercise(c.Text);
    EXPECT_FALSE(file.Read.has_value()) << c.Text;
    EXPECT_EQ(file.Line, c.Line) << c.Text;
    EXPECT_EQ(file.Error, c.Error) << c.Text;
    // The same fault in the student's language, for the window and the page.
    EXPECT_EQ(Say(Lang::En, file.Says, file.Args), c.Error) << c.Text;
    EXPECT_NE(Say(Lang::Ja, file.Says, file.Args), c.Error) << c.Text;
  }
}

// What a teacher may write on the line of "grammar:" itself reads back the same once saved: a
// rule is the grammar's first line, a comment is dropped as on a line of its own.
TEST(ExerciseFile, TheGrammarLineItselfReadsBackTheSameOnceSaved) {
  const struct {
    std::string Text;
    std::vector<std::string> Grammar;
  } cases[] = {
      {"kind: sets\ngrammar: S := a B\n  B := b\n", {"S := a B", "B := b"}},
      {"kind: sets\ngrammar: // the usual one\n  S := a\n", {"S := a"}},
      {"kind: steps\ngrammar:\n  S := a\nprogram: // one token\n  a\n", {"S := a"}},
  };
  for (const auto& c : cases) {
    const ExerciseFile file = ReadExercise(c.Text);
    ASSERT_TRUE(file.Read.has_value()) << c.Text << file.Error;
    EXPECT_EQ(file.Read->Grammar, c.Grammar) << c.Text;
    // The measures are filled in before writing, as the text of an exercise includes a line of
    // them. Grammar and program are then compared between the first reading and the second, so the
    // saved form has to settle after one round.
    Exercise measured = *file.Read;
    MeasureExercise(measured);
    const ExerciseFile again = ReadExercise(ExerciseText(measured));
    ASSERT_TRUE(again.Read.has_value()) << again.Error;
    EXPECT_EQ(again.Read->Grammar, file.Read->Grammar) << c.Text;
    EXPECT_EQ(again.Read->Program, file.Read->Program) << c.Text;
  }
}

// Measuring takes any grammar, also one a file would be refused for: a left side whose text
// makes it a terminal still has its row, and a grammar without rules has no rows at all.
TEST(ExerciseFile, MeasuresAnyGrammar) {
  const struct {
    std::vector<std::string> Grammar;
    size_t Nonterminals, Rules, Passes;
  } cases[] = {
      {{"a := b"}, 1, 1, 3},            // FIRST(a) = { b } in one pass, then one to see it end
      {{"S := a", "a := b"}, 2, 2, 3},  // the right side's a is a terminal, not the row
      {{"x"}, 0, 0, 1},
      {{}, 0, 0, 1},
  };
  // The exercise is put together by hand with nothing but its grammar, so MeasureExercise must not
  // count on anything that reading a file or generating would have set.
  for (const auto& c : cases) {
    Exercise e;
    e.Grammar = c.Grammar;
    MeasureExercise(e);
    EXPECT_EQ(e.Measured.Nonterminals, c.Nonterminals) << Join(c.Grammar);
    EXPECT_EQ(e.Measured.Rules, c.Rules) << Join(c.Grammar);
    EXPECT_EQ(e.Measured.Passes, c.Passes) << Join(c.Grammar);
  }
}

// ---- grading the right answer and each single change of it

TEST(ExerciseGrading, TheRightAnswerScoresFullMarks) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        // Rejected programs are asked for on the even seeds, 2 and 2024, so the right answer is
        // tried with both endings of a parse.
        const Exercise e = Make(kind, level, seed, ConflictWish::Unset,
                                kind == ExerciseKind::Steps && seed % 2 == 0);
        for (const Lang lang : {Lang::En, Lang::Ja}) {
          const Grading grading = GradeAnswer(e, RightAnswer(e));
          EXPECT_TRUE(grading.AllRight()) << Name(e) << "\n" << GradingText(grading, lang);
          // An exercise without any item would count as all right, so there must be something to
          // grade.
          EXPECT_GT(grading.Total, 0u);
        }
      }
    }
  }
}

// One change of the right answer and the one item it must be caught on.
struct Change {
  std::string Answer;
  // Written as Faults writes it, an item's name and its verdict, so that the two can be compared
  // as strings.
  std::string Fault;  // "FIRST(A) wrong"
};

// Needs a generated exercise: each nonterminal of a reduced grammar has at least one member in
// FIRST and in FOLLOW, and the code relies on that when it takes the first member away.
std::vector<Change> SetChanges(const Exercise& e, const CheckReport& key) {
  const Grammar& g = key.Analysed;
  std::vector<Change> changes;
  const std::vector<std::string> lines = Lines(RightAnswer(e));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("nullable:")) {
      // Each nonterminal's fact flipped.
      for (size_t row = 0; row < g.Rows(); ++row) {
        std::vector<std::string> changed = lines;
        const std::string name = " " + g.RowName(row);
        // The blanks around the name keep a longer name from being hit: with "nullable: E' T'" the
        // search is for " E' ", which leaves "nullable: T' ". A name that is not in the list is
        // simply appended.
        changed[i] = g.Nullable[row] ? ReplaceAll(line + " ", name + " ", " ") : line + name;
        changes.push_back({Join(changed), "nullable(" + g.RowName(row) + ") wrong"});
      }
      continue;
    }
    // The members lie between "{ " and " }", two characters at each end. In "FIRST(E) = { ( id }"
    // the brace is at 11 of 19 characters, so 19 - 11 - 4 = 4 characters from position 13 give "(
    // id".
    const size_t open = line.find('{');
    const std::string item = line.substr(0, line.find(" ="));
    std::vector<std::string> members =
        SplitText(line.substr(open + 2, line.size() - open - 4), " ");
    // The first member removed, and a terminal the set lacks added.
    std::vector<std::string> changed = lines;
    changed[i] = item + " = " + MembersText({members.begin() + 1, members.end()});
    changes.push_back({Join(changed), item + " wrong"});
    // Runs up to and including the column of $. The first symbol the set lacks is put in before
    // the closing brace and the loop ends, so one addition is tried for each set. The line is
    // rebuilt from the right one, so the removal made above does not stay in it.
    for (size_t column = 0; column <= g.EndColumn(); ++column) {
      const std::string name = g.ColumnName(column);
      if (name == "#" || std::find(members.begin(), members.end(), name) != members.end()) continue;
      changed[i] = line.substr(0, line.size() - 1) + name + " }";
      changes.push_back({Join(changed), item + " wrong"});
      break;
    }
  }
  return changes;
}

std::vector<Change> TableChanges(const Exercise& e, const CheckReport& key) {
  const Grammar& g = key.Analysed;
  std::vector<Change> changes;
  const std::vector<std::string> lines = Lines(RightAnswer(e));
  const auto cells = CellRules(key);
  // The index i walks the answer's lines in step with the cells, so this depends on RightAnswer
  // writing one line for each filled cell in the order of the map's keys.
  size_t i = 0;
  for (const auto& [cell, rules] : cells) {
    const std::string item = CellItem(g.RowName(cell.first), g.ColumnName(cell.second));
    std::vector<std::string> changed = lines;
    changed.erase(changed.begin() + long(i));
    changes.push_back({Join(changed), item + " missing"});
    // Another rule of the row in place of the first.
    for (size_t r = 0; r < g.Rules.size(); ++r) {
      // Looks for a rule with the same left side other than the one in the cell. When the
      // nonterminal has a single rule there is none, and the cell gets no "wrong" change.
      if (g.Symbols.Row(g.Rules[r].Lhs) != std::int32_t(cell.first) || r == rules.front()) continue;
      changed = lines;
      changed[i] = item + " = " + RuleAnswerText(g, r);
      changes.push_back({Join(changed), item + " wrong"});
      break;
    }
    ++i;
  }
  // A rule in a cell that stays empty.
  for (size_t row = 0; row < g.Rows() && changes.size() < 40; ++row) {
    for (size_t column = 0; column <= g.EndColumn(); ++column) {
      if (cells.contains({row, column}) || g.ColumnName(column) == "#") continue;
      std::vector<std::string> changed = lines;
      const std::string item = CellItem(g.RowName(row), g.ColumnName(column));
      // The first rule of the row is written into the cell. It is a proper rule of that
      // nonterminal, so the fault lies in the cell alone and must be reported as extra and not as
      // unreadable.
      for (size_t r = 0; r < g.Rules.size(); ++r) {
        if (g.Symbols.Row(g.Rules[r].Lhs) == std::int32_t(row)) {
          changed.push_back(item + " = " + RuleAnswerText(g, r));
          break;
        }
      }
      changes.push_back({Join(changed), item + " extra"});
      break;
    }
  }
  return changes;
}

std::vector<Change> LL1Changes(const Exercise& e, const CheckReport& key) {
  const Grammar& g = key.Analysed;
  std::vector<Change> changes;
  // The first line is the verdict; the line of conflicts follows when there is one. Flipping the
  // verdict leaves the conflicts as they are, and the grading has to judge the two apart.
  std::vector<std::string> lines = Lines(RightAnswer(e));
  std::vector<std::string> changed = lines;
  changed[0] = key.Conflicts.empty() ? "LL(1): no" : "LL(1): yes";
  changes.push_back({Join(changed), "LL(1) wrong"});
  // A set, so a cell that several conflicts name is left out once and not once for each of them.
  std::set<std::string> conflicting;
  for (const CellConflict& c : key.Conflicts) conflicting.insert(CellName(g, c));
  for (const std::string& cell : conflicting) {
    // Builds the list anew without one cell. With a single conflicting cell the line becomes a
    // bare "conflicts:", which is still a readable answer that names none.
    changed = {lines[0], "conflicts:"};
    for (const std::string& other : conflicting) {
      if (other != cell) changed[1] += " " + other;
    }
    changes.push_back({Join(changed), cell + " missing"});
  }
  // The first $ cell without a conflict is added as a false one. The line is started here if the
  // right answer had no conflicts to list.
  for (size_t row = 0; row < g.Rows(); ++row) {
    const std::string cell = CellItem(g.RowName(row), "$");
    if (conflicting.contains(cell)) continue;
    changed = {lines[0], (lines.size() > 1 ? lines[1] : "conflicts:") + " " + cell};
    changes.push_back({Join(changed), cell + " extra"});
    break;
  }
  return changes;
}

std::vector<Change> StepChanges(const Exercise& e, const CheckReport& key) {
  const Grammar& g = key.Analysed;
  std::vector<Change> changes;
  const std::vector<std::string> lines = Lines(RightAnswer(e));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::vector<std::string> changed = lines;
    if (line.starts_with("accepted:")) {
      changed[i] = line == "accepted: yes" ? "accepted: no" : "accepted: yes";
      changes.push_back({Join(changed), "accepted wrong"});
      continue;
    }
    // Splits "step 2: match a" into "step 2" and "match a"; the + 2 skips the colon and the blank
    // after it.
    const std::string step = line.substr(0, line.find(':'));
    const std::string action = line.substr(line.find(':') + 2);
    if (action.starts_with("match")) {
      changed[i] = step + ": match " + (action == "match a" ? "b" : "a");
    } else if (action.starts_with("expand")) {
      // The left side stands between "expand ", seven characters, and " :=". For "expand E := T
      // E'" the assignment is found at 8, so one character, E, is taken.
      const std::string lhs = action.substr(7, action.find(" :=") - 7);
      // The fallback when the nonterminal has no second rule. Otherwise the loop puts another rule
      // with the same left side in its place, which reads as a plausible wrong step.
      changed[i] = step + ": reject";
      for (size_t r = 0; r < g.Rules.size(); ++r) {
        if (g.Name(g.Rules[r].Lhs) == lhs && "expand " + RuleAnswerText(g, r) != action) {
          changed[i] = step + ": expand " + RuleAnswerText(g, r);
          break;
        }
      }
    } else {
      // What is left is a line that rejects, and a match takes its place.
      changed[i] = step + ": match a";
    }
    changes.push_back({Join(changed), step + " wrong"});
  }
  return changes;
}

TEST(ExerciseGrading, EachSingleChangeIsCaughtOnThatItemAlone) {
  size_t tried = 0;
  for (const ExerciseKind kind :
       {ExerciseKind::Sets, ExerciseKind::Table, ExerciseKind::LL1, ExerciseKind::Steps}) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        // Rejected programs come with the odd seeds here, so StepChanges also meets parses that
        // end in a rejection.
        const Exercise e = Make(kind, level, seed, ConflictWish::Unset,
                                kind == ExerciseKind::Steps && seed % 2 == 1);
        const CheckReport key = AnalyseGrammar(e.Grammar);
        const std::vector<Change> changes = kind == ExerciseKind::Sets    ? SetChanges(e, key)
                                            : kind == ExerciseKind::Table ? TableChanges(e, key)
                                            : kind == ExerciseKind::LL1   ? LL1Changes(e, key)
                                                                          : StepChanges(e, key);
        EXPECT_FALSE(changes.empty()) << Name(e);
        for (const Change& change : changes) {
          for (const Lang lang : {Lang::En, Lang::Ja}) {
            const Grading grading = GradeAnswer(e, change.Answer);
            // The list must hold the one expected fault and no other, so an error does not spread
            // to neighbouring items. That matters most for steps, where one wrong step could shift
            // the ones after it.
            EXPECT_EQ(Faults(grading, lang), std::vector<std::string>{change.Fault})
                << Name(e) << "\n"
                << change.Answer;
            // One item short of full marks in each case. An extra entry adds an item of its own to
            // the total, so this holds for it just as for a wrong or a missing one.
            EXPECT_EQ(grading.Right + 1, grading.Total);
          }
          ++tried;
        }
      }
    }
  }
  // Guards the test itself: if the builders stopped producing changes, the loops above would pass
  // without having tried anything.
  EXPECT_GT(tried, 500u);
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// ---- a teacher's own exercises, graded whole

constexpr const char* kExpressions =
    "grammar:\n  E := T E'\n  E' := + T E' | #\n  T := F T'\n  T' := * F T' | #\n"
    "  F := ( E ) | id\n";

// A file that cannot be read is reported with its error and replaced by an empty exercise, so the
// test goes on to its own comparison.
Exercise Written(const std::string& text) {
  const ExerciseFile file = ReadExercise(text);
  EXPECT_TRUE(file.Read.has_value()) << file.Error;
  return file.Read.value_or(Exercise{});
}

// One entry as read, in a line: its kind, subject and column, then what it holds.
std::string Described(const AnswerEntry& entry) {
  // Indexed by the number of the entry's kind, so the order must follow the enumeration. A kind
  // inserted there without its name here would shift the names after it.
  static constexpr const char* kKinds[] = {"nullable",  "first", "follow",   "cell",  "verdict",
                                           "conflicts", "step",  "accepted", "synch", "unreadable"};
  std::string out = kKinds[size_t(entry.Kind)];
  if (entry.Kind == EntryKind::Unreadable) return out + ":";  // what was read on the way is moot
  if (!entry.Subject.empty()) out += " " + entry.Subject;
  if (!entry.Column.empty()) out += "," + entry.Column;
  // Step numbers begin at 1, so 0 marks an entry that is not a step.
  if (entry.Step > 0) out += " " + std::to_string(entry.Step) + " " + entry.Action;
  out += ":";
  for (const std::string& member : entry.Members) out += " " + member;
  for (const auto& [row, column] : entry.Cells) out += " M[" + row + "," + column + "]";
  for (const WrittenRule& rule : entry.Rules) out += " [" + WrittenRuleText(rule) + "]";
  // The answer yes or no is printed for the two kinds that hold one; for the others the flag would
  // say nothing.
  if (entry.Kind == EntryKind::Verdict || entry.Kind == EntryKind::Accepted) {
    out += entry.Yes ? " yes" : " no";
  }
  return out;
}

// Lines a student may well write: the notation's variants read as meant, an empty cell as an
// answer of no rule, and what is not the notation unreadable, never taken for something else.
TEST(ExerciseGrading, ReadsOddButPlausibleLines) {
  // The last alternative makes the comma a terminal, so it has to be told apart from the comma
  // that separates. In "{ ( id , }" it stands alone and is a member, while in "{ +, ε }" it clings
  // to the + and separates. In "M[F,,]" the first comma divides row and column, and the second is
  // the column.
  const Grammar g = AnalyseGrammar({"E := T E'", "E' := + T E' | #", "T := F T'",
                                    "T' := * F T' | #", "F := ( E ) | id | ,"})
                        .Analysed;
  // The kind of exercise decides which notation is accepted: "M[E,id] = E := T E'" is a cell in a
  // table exercise and unreadable in one about sets. A carriage return inside a line counts as a
  // blank, so "match\rid" reads as a match of id, while "match id\r+" has a symbol too many.
  const struct {
    ExerciseKind Kind;
    std::string Line;
    std::string Read;
  } cases[] = {
      {ExerciseKind::Sets, "nullable: E', T'", "nullable: E' T'"},
      {ExerciseKind::Sets, "NULLABLE = E' T'", "nullable: E' T'"},
      {ExerciseKind::Sets, "nullable:", "nullable:"},
      {ExerciseKind::Sets, "nullable E'", "unreadable:"},
      {ExerciseKind::Sets, "FIRST(E)={(,id}", "first E: ( id"},
      {ExerciseKind::Sets, "first ( E ) = ( id", "first E: ( id"},
      {ExerciseKind::Sets, "FIRST(E') = { +, ε }", "first E': + #"},
      {ExerciseKind::Sets, "FIRST(F) = { ( id , }", "first F: ( id ,"},
      {ExerciseKind::Sets, "FOLLOW(F) = {}", "follow F:"},
      {ExerciseKind::Sets, "FOLLOW(T') : + ) $\t", "follow T': + ) $"},
      {ExerciseKind::Sets,
       "\xEF\xBC\xA6\xEF\xBC\xA9\xEF\xBC\xB2\xEF\xBC\xB3\xEF\xBC\xB4\xEF\xBC\x88\xEF\xBC\xA5"
       "\xEF\xBC\x89\xE3\x80\x80\xEF\xBC\x9D\xE3\x80\x80\xEF\xBC\x88\xE3\x80\x81id",
       "first E: ( id"},
      {ExerciseKind::Sets, "FIRST(E)", "unreadable:"},
      {ExerciseKind::Sets, "FIRST E = ( id", "unreadable:"},
      {ExerciseKind::Sets, "M[E,id] = E := T E'", "unreadable:"},
      {ExerciseKind::Table, "M[E,id] = E := T E'", "cell E,id: [E := T E']"},
      {ExerciseKind::Table, "m[ E' , ) ] = #", "cell E',): [E' := #]"},
      {ExerciseKind::Table, "M[T',$] = ε", "cell T',$: [T' := #]"},
      {ExerciseKind::Table, "M[E',+] = E' := + T E' | E' := #",
       "cell E',+: [E' := + T E'] [E' := #]"},
      {ExerciseKind::Table, "M[E',)] = E' :=", "cell E',): [E' :=]"},
      {ExerciseKind::Table, "M[F,,] = F := ,", "cell F,,: [F := ,]"},
      // An empty cell, written out: no rule at all.
      {ExerciseKind::Table, "M[E,+] =", "cell E,+:"},
      {ExerciseKind::Table, "M[E,+] = |", "cell E,+:"},
      {ExerciseKind::Table, "M[E,id]", "unreadable:"},
      {ExerciseKind::Table, "M[E] = T E'", "unreadable:"},
      {ExerciseKind::Table, "E := T E'", "unreadable:"},
      {ExerciseKind::LL1, "LL(1): Yes", "verdict: yes"},
      {ExerciseKind::LL1, "ll(1) = \xE3\x81\x84\xE3\x81\x84\xE3\x81\x88", "verdict: no"},
      {ExerciseKind::LL1, "LL(1): maybe", "unreadable:"},
      {ExerciseKind::LL1, "LL(1): yes no", "unreadable:"},
      {ExerciseKind::LL1, "conflicts: M[E,id], M[T',+]", "conflicts: M[E,id] M[T',+]"},
      {ExerciseKind::LL1, "conflicts: M[F,,]", "conflicts: M[F,,]"},
      {ExerciseKind::LL1, "conflicts:", "conflicts:"},
      {ExerciseKind::LL1, "conflicts: E id", "unreadable:"},
      {ExerciseKind::Steps, "step 1: expand E := T E'", "step 1 expand: [E := T E']"},
      {ExerciseKind::Steps, "Step 2 = T := F T'", "step 2 expand: [T := F T']"},
      {ExerciseKind::Steps, "step 3: match id", "step 3 match: id"},
      {ExerciseKind::Steps, "step 4: $$ error", "step 4 reject:"},
      {ExerciseKind::Steps, "step 5: Reject", "step 5 reject:"},
      {ExerciseKind::Steps, "step 6: skip empty", "step 6 skip empty:"},
      {ExerciseKind::Steps, "step 12: match id +", "unreadable:"},
      {ExerciseKind::Steps, "step 0: match id", "unreadable:"},
      {ExerciseKind::Steps, "step x: match id", "unreadable:"},
      {ExerciseKind::Steps, "step 7 match id", "unreadable:"},
      {ExerciseKind::Steps, "step 8: match id\r+", "unreadable:"},
      {ExerciseKind::Steps, "step 8: match\rid", "step 8 match: id"},
      {ExerciseKind::Table, "M[E,id] = E\r:= T E'", "cell E,id: [E := T E']"},
      {ExerciseKind::Steps, "accepted: no", "accepted: no"},
      {ExerciseKind::Steps, "accepted: perhaps", "unreadable:"},
      {ExerciseKind::Recover, "M[T,+] = synch", "synch T,+:"},
      {ExerciseKind::Recover, "m[ T' , $ ]=SYNC", "synch T',$:"},
      {ExerciseKind::Recover, "M[T,+] = T := F T'", "unreadable:"},
      {ExerciseKind::Recover, "M[T,+] = synch synch", "unreadable:"},
      {ExerciseKind::Recover, "M[T,+] =", "unreadable:"},
      {ExerciseKind::Recover, "synch: M[T,+]", "unreadable:"},
  };
  for (const auto& c : cases) {
    // One line must give exactly one entry: nothing is dropped in silence, and nothing is split in
    // two.
    const std::vector<AnswerEntry> entries = ReadAnswer(c.Line + "\n", c.Kind, g);
    ASSERT_EQ(entries.size(), 1u) << c.Line;
    EXPECT_EQ(Described(entries[0]), c.Read) << ExerciseKindName(c.Kind) << ": " << c.Line;
    // An unreadable line must say which form was expected, since its explanation to the student is
    // built from that.
    if (entries[0].Kind == EntryKind::Unreadable) {
      EXPECT_NE(entries[0].Expected, Phrase::None) << c.Line;
    }
  }
}

TEST(ExerciseGrading, ReadsTheNotationInItsVariantsAndNamesUnreadableLines) {
  const Exercise e = Written(std::string("kind: sets\n") + kExpressions);
  const std::string answer =
      "nullable: E' T'\n"
      "FIRST(E) = { (, id }\n"
      "FIRST(E')={+,\xCE\xB5}\n"
      "FIRST(T) ( id\n"
      "FIRST\xEF\xBC\x88T'\xEF\xBC\x89\xEF\xBC\x9D\xEF\xBD\x9B\xEF\xBC\x8A\xE3\x80\x81\xEF\xBC\x83"
      "\xEF\xBD\x9D\r\n"
      "FIRST(F) = ( id\n"
      "FOLLOW(E) = { $ ) }\n"
      "follow(E') = { $ ) }\n"
      "FOLLOW(T) = + $ )\n"
      "FOLLOW(T') = + $ )\n"
      "FOLLOW(F) = * + $ ) id\n"
      "FOLLOW(F = x\n"
      "\n"
      "   // done\n"
      "step 3: match a\n";
  EXPECT_EQ(GradingText(GradeAnswer(e, answer)), R"txt(FIRST(T): missing
  expected: { ( id }
  ( is missing: T := F T', the right side begins with F
    1. ( ∈ FIRST(F) — F := ( E ), the right side begins with (
  id is missing: T := F T', the right side begins with F
    1. id ∈ FIRST(F) — F := id, the right side begins with id
FOLLOW(F): wrong (line 11)
  expected: { * + $ ) }
  given: { * + $ ) id }
  id does not belong: id ∉ FOLLOW(F): nothing that can follow F begins with id.
      T := F T': F is followed by *, and by FOLLOW(T) = + $ )
      T' := * F T': F is followed by *, and by FOLLOW(T') = + $ )
line 4: unreadable
  given: FIRST(T) ( id
  expected "=" after FIRST(T)
line 12: unreadable
  given: FOLLOW(F = x
  expected ")" after the nonterminal
line 15: unreadable
  given: step 3: match a
  expected "nullable: A B", "FIRST(A) = { a b }" or "FOLLOW(A) = { b $ }"
Score: 13 of 18 right
)txt");
}

TEST(ExerciseGrading, ExplainsEachWrongCellStepAndVerdict) {
  // The scores follow from the items. The table has 13 filled cells, and two extra cells and an
  // unreadable line make 16; one cell is wrong, so 12 are right. The parse has 11 steps and a
  // verdict, and three unreadable lines and a step 40 beyond the end make 16, of which steps 1, 2,
  // 3, 4 and 6 are right. Repeating M[E,$] costs an extra item even though the value is the right
  // one.
  const struct {
    std::string Exercise;
    std::string Answer;
    std::string Graded;
  } cases[] = {
      {std::string("kind: table\n") + kExpressions,
       "M[E,id] = E := T E'\nM[E,(] = T E'\nM[E',+] = E' := + T E'\nM[E',$] = E' := #\n"
       "M[E',)] = E' := \xCE\xB5\nM[T,id] = T := F T'\nM[T,(] = T := F T'\n"
       "M[T',*] = T' := * F T'\nM[T',+] = T' := #\nM[T',)] = T' := #\nM[F,id] = F := id\n"
       "M[F,(] = F := ( E )\nM[F,+] = F := id\nM[T',$] = T' := * F T'\nM[X,y] = X := y\n"
       "M[T,id] T := F\n",
       R"(M[T',$]: wrong (line 14)
  expected: T' := #
  given: T' := * F T'
  T' := # is in the cell: T' := #, the right side is empty and $ ∈ FOLLOW(T')
    1. E' can vanish — E' := #, the right side is empty
    2. $ ∈ FOLLOW(E) — E is the start symbol
    3. $ ∈ FOLLOW(T) — E := T E', what follows T can vanish: E' (by 1, 2)
    4. $ ∈ FOLLOW(T') — T := F T', T' ends the right side (by 3)
  T' := * F T' is not in the cell: $ is not in FIRST(* F T'), and the right side cannot vanish
M[F,+]: extra (line 13)
  given: F := id
  M[F,+] is empty: no alternative of F claims it.
    F := ( E ): FIRST of the right side is (, and it cannot vanish
    F := id: FIRST of the right side is id, and it cannot vanish
M[X,y]: extra (line 15)
  given: X := y
  X is no nonterminal of the grammar
line 16: unreadable
  given: M[T,id] T := F
  expected "=" after M[A,a]
Score: 12 of 16 right
)"},
      {"kind: ll1\ngrammar:\n  S := i E t S | i E t S e S | a\n  E := b\n",
       "LL(1): yes\nconflicts: M[S,i], M[E,b]\nLL(1) maybe\n",
       R"(LL(1): wrong (line 1)
  expected: no
  given: yes
  cells claimed more than once: M[S,i]
  M[S,i] is claimed twice: S := i E t S keeps it; S := i E t S e S loses (FIRST/FIRST)
M[E,b]: extra (line 2)
  given: M[E,b]
  M[E,b] is claimed once at most
line 3: unreadable
  given: LL(1) maybe
  expected ":" after LL(1)
Score: 1 of 4 right
)"},
      {std::string("kind: steps\n") + kExpressions + "program:\n  id * id\n",
       "step 1: expand E := T E'\nstep 2: T := F T'\nstep 3: expand F := id\nstep 4: match id\n"
       "step 5: expand T' := #\nstep 6: match *\nstep 9\nstep x: match a\naccepted: maybe\n"
       "step 40: reject\naccepted: no\n",
       R"(step 5: wrong (line 5)
  expected: expand T' := * F T'
  given: expand T' := #
    the stack is $ E' T' (top last) and the input * id $
step 7: missing
  expected: expand F := id
    the stack is $ E' T' F (top last) and the input id $
step 8: missing
  expected: match id
    the stack is $ E' T' id (top last) and the input id $
step 9: missing
  expected: expand T' := #
    the stack is $ E' T' (top last) and the input $
step 10: missing
  expected: expand E' := #
    the stack is $ E' (top last) and the input $
step 11: missing
  expected: match $
    the stack is $ (top last) and the input $
accepted: wrong (line 11)
  expected: yes
  given: no
    at step 11 the end marker meets the bottom of the stack
line 7: unreadable
  given: step 9
  expected ":" after step 9
line 8: unreadable
  given: step x: match a
  expected a step number from 1
line 9: unreadable
  given: accepted: maybe
  expected "yes" or "no" after "accepted:"
step 40: extra (line 10)
  given: reject
  the parse ends after step 11
Score: 5 of 16 right
)"},
      // A synch cell left out, an empty cell not under FOLLOW, a cell with a rule, a row and a
      // column the grammar lacks, one twice, and lines in another notation.
      {std::string("kind: recover\n") + kExpressions,
       "M[E,)] = synch\nM[E,$] = sync\nM[T,+] = SYNCH\nM[T,)] = synch\n"
       "M[T,$] = synch\nM[F,+] = synch\nM[F,)] = synch\nM[F,$] = synch\n"
       "M[E',*] = synch\nM[T',id] = synch\nM[X,a] = synch\nM[F,z] = synch\nM[E,$] = synch\n"
       "M[T,id] = T := F T'\nM[E,id] synch\n",
       R"(M[F,*]: missing
  expected: synch
  * is in FOLLOW(F) and M[F,*] is empty, so the cell is synch: T := F T', F is followed by T'
    1. * ∈ FIRST(T') — T' := * F T', the right side begins with *
M[E',*]: extra (line 9)
  given: synch
  M[E',*] is empty but not synch: * ∉ FOLLOW(E'): nothing that can follow E' begins with *.
      E := T E': E' ends it, so FOLLOW(E) = $ ) follows
      E' := + T E': E' ends it, so FOLLOW(E') = $ ) follows
M[T',id]: extra (line 10)
  given: synch
  M[T',id] is empty but not synch: id ∉ FOLLOW(T'): nothing that can follow T' begins with id.
      T := F T': T' ends it, so FOLLOW(T) = + $ ) follows
      T' := * F T': T' ends it, so FOLLOW(T') = + $ ) follows
M[X,a]: extra (line 11)
  given: synch
  X is no nonterminal of the grammar
M[F,z]: extra (line 12)
  given: synch
  z is no terminal of the grammar and not $
M[E,$]: extra (line 13)
  given: M[E,$] = synch
  already answered on line 2
line 14: unreadable
  given: M[T,id] = T := F T'
  expected "M[A,a] = synch"
line 15: unreadable
  given: M[E,id] synch
  expected "=" after M[A,a]
Score: 8 of 16 right
)"},
  };
  for (const auto& c : cases) {
    // The whole text is compared, so the order is pinned too: the exercise's items come first, and
    // extra and unreadable entries follow.
    EXPECT_EQ(GradingText(GradeAnswer(Written(c.Exercise), c.Answer)), c.Graded) << c.Answer;
  }
}

TEST(ExerciseGrading, FixAnswersAreGradedByLL1AndByTheirLanguage) {
  // The grammar is left recursive and so not LL(1). An answer has three items: it is LL(1), it
  // derives the same language and it keeps the start symbol. Handing the exercise back unchanged
  // earns the last two but not the first.
  const Exercise e = Written(
      "kind: fix\ngrammar:\n  E := E + T | T\n  T := T * F | F\n"
      "  F := ( E ) | id\n");
  // An unreadable line adds a fourth item, and the rules around it are still graded. An answer
  // without any rule has two items, as there is no start symbol to compare. A renamed start symbol
  // costs its own item while the language still counts as the same.
  const struct {
    std::string Answer;
    std::string Graded;
  } cases[] = {
      {"// left recursion removed\nE := T E'\nE' := + T E' | #\nT := F T'\nT' := * F T' | #\n"
       "F := ( E ) | id\n",
       R"(Every entry is right.
languages compared on every sentence of up to 10 tokens
Score: 3 of 3 right
)"},
      {"E := E + T | T\nT := T * F | F\nF := ( E ) | id\n", R"txt(LL(1): wrong
  expected: yes
  given: no
  your grammar is not LL(1): M[E,(] M[E,id] M[T,(] M[T,id]
  M[E,(]: E := E + T keeps the cell, since ( is in FIRST(E + T)
    e.g. "( id ) + id": E := E + T must be used at "("
    E := T loses it, since ( is in FIRST(T): FIRST/FIRST conflict
      e.g. "( id )": E := T must be used at "("
  M[E,id]: E := E + T keeps the cell, since id is in FIRST(E + T)
    e.g. "id + id": E := E + T must be used at the 1st "id"
    E := T loses it, since id is in FIRST(T): FIRST/FIRST conflict
      e.g. "id": E := T must be used at "id"
  M[T,(]: T := T * F keeps the cell, since ( is in FIRST(T * F)
    e.g. "( id ) * id": T := T * F must be used at "("
    T := F loses it, since ( is in FIRST(F): FIRST/FIRST conflict
      e.g. "( id )": T := F must be used at "("
  M[T,id]: T := T * F keeps the cell, since id is in FIRST(T * F)
    e.g. "id * id": T := T * F must be used at the 1st "id"
    T := F loses it, since id is in FIRST(F): FIRST/FIRST conflict
      e.g. "id": T := F must be used at "id"
languages compared on every sentence of up to 10 tokens
Score: 2 of 3 right
)txt"},
      {"E := T E'\nE' := + T E' | #\nT := F T'\nT' := * F T' | #\nF := ( E ) | id | - F\n"
       "and more\n",
       R"(same language: wrong
  expected: yes
  given: no
  "- id" is a sentence of your grammar but not of the exercise's
line 6: unreadable
  given: and more
  expected a rule "A := x | y"
languages compared on every sentence of up to 10 tokens
Score: 2 of 4 right
)"},
      // The same language, LL(1), but from another start symbol.
      {"S := T E'\nE' := + T E' | #\nT := F T'\nT' := * F T' | #\nF := ( S ) | id\n",
       R"(start symbol: wrong
  expected: E
  given: S
  the exercise's start symbol is E, the answer's S: the first rule's left side is the start symbol
languages compared on every sentence of up to 10 tokens
Score: 2 of 3 right
)"},
      {"// nothing yet\n", R"(LL(1): missing
  expected: yes
  your answer holds no rule
same language: missing
  expected: yes
  your answer holds no rule
Score: 0 of 2 right
)"},
  };
  for (const auto& c : cases) EXPECT_EQ(GradingText(GradeAnswer(e, c.Answer)), c.Graded);
}

// One budget of work for the whole comparison, over every length on the way: a dense language
// is compared up to the length that budget reaches.
TEST(SameLanguage, ADenseLanguageIsComparedAsFarAsTheBudgetReaches) {
  // The denser the language, the shorter the length reached. With three letters there are 3^n
  // sentences of length n and the comparison ends at 7, where there are 2187. With two letters it
  // ends at 11, where there are 2048. With one letter the limit of 12 asked for is reached.
  const struct {
    std::vector<std::string> First, Second;
    size_t UpTo;
  } cases[] = {
      {{"S := a S | b S | c S | #"}, {"S := S a | S b | S c | #"}, 7},
      {{"S := a S | b S | #"}, {"S := S a | S b | #"}, 11},
      {{"S := a S | #"}, {"S := S a | #"}, 12},
  };
  for (const auto& c : cases) {
    const CheckReport a = AnalyseGrammar(c.First), b = AnalyseGrammar(c.Second);
    const LanguageComparison compared = CompareLanguages(a.Analysed, b.Analysed, 12);
    EXPECT_TRUE(compared.Same) << c.First[0];
    EXPECT_EQ(compared.UpTo, c.UpTo) << c.First[0];
  }
}

TEST(SameLanguage, FindsTheShortestLeastSentenceThatTellsTwoGrammarsApart) {
  // The shortest sentence that belongs to just one grammar is reported, and among those of equal
  // length the least by text. For "c | b | d" against "d" both b and c would do, and b is given.
  // OnlyInFirst says whose sentence it is, and is false when no difference is found.
  const struct {
    std::vector<std::string> First, Second;
    bool Same;
    std::string Counterexample;
    bool OnlyInFirst;
  } cases[] = {
      {{"S := a S | #"}, {"S := S a | #"}, true, "", false},
      {{"S := a S b | #"}, {"S := a S b | a b"}, false, "", true},
      {{"S := a S | b"}, {"S := a S | b | a a b"}, true, "", false},
      {{"S := A B", "A := a | #", "B := b"}, {"S := a b"}, false, "b", true},
      {{"S := x S | y"}, {"S := x S | y | z"}, false, "z", false},
      // The least of the shortest by its text, whichever grammar it belongs to.
      {{"S := c | b | d"}, {"S := d"}, false, "b", true},
      {{"S := b | d"}, {"S := a | d"}, false, "a", false},
      {{"S := a | d"}, {"S := b | d"}, false, "a", true},
      {{"S := x x | y"}, {"S := y | z z | x"}, false, "x", false},
      // A cycle and a nonterminal that derives nothing add no sentence.
      {{"S := S | a | B", "B := B b"}, {"S := a"}, true, "", false},
  };
  for (const auto& c : cases) {
    const CheckReport a = AnalyseGrammar(c.First), b = AnalyseGrammar(c.Second);
    const LanguageComparison compared = CompareLanguages(a.Analysed, b.Analysed, 6);
    EXPECT_EQ(compared.Same, c.Same) << c.First[0];
    EXPECT_EQ(compared.Counterexample, c.Counterexample) << c.First[0];
    EXPECT_EQ(compared.OnlyInFirst, c.OnlyInFirst) << c.First[0];
    // A difference found at one token does not shorten the comparison: the length reported is the
    // full 6 for each pair here, the same as for equal languages.
    EXPECT_EQ(compared.UpTo, 6u);
  }
}

// Dense languages pass the bound of work before 10 tokens: the length compared up to is where
// the listings of every length so far, one after another, would pass it.
TEST(SameLanguage, StopsAtTheLengthWhereTheBoundOfWorkIsPassed) {
  // An empty counterexample has two meanings, told apart by Same. In the third pair the languages
  // differ by the empty sentence, which A A A derives and the other grammar does not, so the text
  // is empty although Same is false.
  const struct {
    std::vector<std::string> First, Second;
    size_t UpTo;
    bool Same;
    std::string Counterexample;
  } cases[] = {
      {{"S := S S | a | b | c"}, {"S := S S | a | b | c"}, 7, true, ""},
      {{"S := S S | a | b | c"}, {"S := S S | a"}, 8, false, "b"},
      {{"S := A A A", "A := a | b | c | d | #"}, {"S := S S | a | b | c"}, 8, false, ""},
      {{"S := a S | S b | c | #"}, {"S := A A A", "A := a | b | c | d | #"}, 10, false, "d"},
  };
  for (const auto& c : cases) {
    const CheckReport a = AnalyseGrammar(c.First), b = AnalyseGrammar(c.Second);
    // The limit is 10, but the first three pairs stop at 7 or 8. Same then speaks for the
    // sentences up to UpTo and says nothing about longer ones.
    const LanguageComparison compared = CompareLanguages(a.Analysed, b.Analysed, 10);
    EXPECT_EQ(compared.UpTo, c.UpTo) << c.First[0] << " / " << c.Second[0];
    EXPECT_EQ(compared.Same, c.Same) << c.First[0] << " / " << c.Second[0];
    EXPECT_EQ(compared.Counterexample, c.Counterexample) << c.First[0] << " / " << c.Second[0];
  }
}

// One listing of a grammar's sentences, compared with one grammar after another, gives what each
// comparison alone gives: with a budget that reaches 10 tokens and with one that does not.
TEST(SameLanguage, OneListingComparedWithManyGrammarsGivesWhatEachComparisonGives) {
  const std::vector<std::vector<std::string>> grammars = {
      {"S := a S | #"},
      {"S := S a | #"},
      {"S := a S b | #"},
      {"S := A B", "A := a | #", "B := b"},
      {"S := S S | a | b | c"},
      {"S := S S | a"},
      {"S := A A A", "A := a | b | c | d | #"},
      {"S := x x | y"},
      {"S := y | z z | x"},
      {"S := S | a | B", "B := B b"},
  };
  for (const auto& first : grammars) {
    const Grammar a = AnalyseGrammar(first).Analysed;
    // Built once for each first grammar and used for all ten second ones, itself included. A
    // comparison that changed the listing would show in the pairs after it.
    const LanguageListing listing(a, 10);
    for (const auto& second : grammars) {
      const Grammar b = AnalyseGrammar(second).Analysed;
      // The reference result starts afresh from the two grammars. All four fields are compared,
      // UpTo among them, since sharing the listing must not alter how far the budget reaches.
      const LanguageComparison alone = CompareLanguages(a, b, 10);
      const LanguageComparison listed = CompareLanguages(listing, b);
      const std::string pair = first[0] + " / " + second[0];
      EXPECT_EQ(listed.Same, alone.Same) << pair;
      EXPECT_EQ(listed.UpTo, alone.UpTo) << pair;
      EXPECT_EQ(listed.Counterexample, alone.Counterexample) << pair;
      EXPECT_EQ(listed.OnlyInFirst, alone.OnlyInFirst) << pair;
    }
  }
}

// Many answers graded with one key (the exercise analysed once, a fix exercise's sentences listed
// once) are graded each as alone, whatever came before.
TEST(ExerciseGrading, AKeySharedByManyAnswersGradesEachAsAlone) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (const std::uint64_t seed : {1, 2}) {
      const Exercise e = Make(kind, 3, seed);
      const std::string right = RightAnswer(e);
      std::vector<std::string> lines = SplitText(right, "\n");
      std::string dropped, changed;
      // Makes two faulty answers from the right one: dropped lacks the second line, and changed
      // has " a" added to the last written line. The text ends in a line break, so its last piece
      // is empty: "x\ny\n" gives three pieces, and i + 2 == 3 picks y.
      for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 1) dropped += lines[i] + "\n";
        changed += (i + 2 == lines.size() ? lines[i] + " a" : lines[i]) + "\n";
      }
      const GradingKey key = MakeGradingKey(e);
      // The right answer comes first and again last, so anything the faulty ones left behind in
      // the key would show in the final grading.
      for (const std::string& answer : {right, std::string(), dropped, changed, right}) {
        const Grading shared = GradeAnswer(e, key, answer);
        const Grading alone = GradeAnswer(e, answer);
        EXPECT_EQ(GradingText(shared), GradingText(alone)) << Name(e) << ":\n" << answer;
        EXPECT_EQ(shared.ComparedUpTo, alone.ComparedUpTo) << Name(e);
      }
    }
  }
}

// A teacher's own grammar may hold what a generated one never does: an undefined nonterminal
// has empty sets, and a missing entry for one still says what was to be written.
TEST(ExerciseGrading, EveryItemThatIsNotRightSaysWhy) {
  // The grammars include an undefined nonterminal, A in "S := A b", and the answers range from
  // none at all to partly right. Each must leave something to explain.
  struct Case {
    ExerciseKind Kind;
    std::vector<std::string> Grammar;
    std::string Answer;
  };
  const Case cases[] = {
      {ExerciseKind::Sets, {"S := A b"}, ""},
      {ExerciseKind::Sets, {"S := A b"}, "FIRST(S) = { b }\nFIRST(A) = { b }"},
      {ExerciseKind::Sets, {"S := ( S ) S | #"}, "nullable:\nFOLLOW(S) = { }"},
      {ExerciseKind::Table, {"S := A b", "S := b"}, "M[S,b] = S := A b"},
      {ExerciseKind::LL1, {"S := a | a b"}, "LL(1): yes"},
  };
  for (const Case& c : cases) {
    Exercise e;
    e.Kind = c.Kind;
    e.Grammar = c.Grammar;
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      const Grading grading = GradeAnswer(e, c.Answer);
      // Makes sure that the loop below has at least one item to look at.
      EXPECT_LT(grading.Right, grading.Total) << c.Answer;
      for (const GradedItem& item : grading.Items) {
        if (item.Says == Verdict::Right) continue;
        const auto why = WhyLines(grading, item, lang);
        EXPECT_FALSE(why.empty() || why.front().empty())
            << ItemName(item.Item) << " of " << c.Grammar.front() << " says nothing";
      }
    }
  }
}

// A teacher's grammar with the notation's quirks: a lowercase or quoted left side is a
// nonterminal all the same, an empty alternative has no "#".
TEST(ExerciseGrading, TheRightAnswerToATeachersGrammarScoresFullMarks) {
  // Among the oddities are a trailing bar that leaves an empty alternative, a left side that looks
  // like an entry of the answer notation, "FIRST(T) = E", and the same line written twice, which
  // gives the row its rules in duplicate.
  const std::vector<std::string> grammars[] = {
      {"S := a S | A", "a := b |", "A :="},
      {"S := 'x' y", "'x' := * F | #", "F := ( S )"},
      {"S := A", "A := FIRST(T) = E | #", "FIRST(T) = E := a"},
      {"S := T a", "T := * T | #", "T := * T | #"},
      // "#" before other symbols: a side that vanishes in part is not the empty one.
      {"S := T", "T := | # a"},
  };
  for (const auto& grammar : grammars) {
    for (const ExerciseKind kind :
         {ExerciseKind::Sets, ExerciseKind::Table, ExerciseKind::LL1, ExerciseKind::Steps}) {
      Exercise e;
      e.Kind = kind;
      e.Grammar = grammar;
      // One program serves all the grammars, whether or not it is a sentence of them. The right
      // answer to a steps exercise has to describe the parse in either case.
      e.Program = "b";
      const Grading grading = GradeAnswer(e, RightAnswer(e));
      EXPECT_TRUE(grading.AllRight()) << grammar[1] << "\n" << GradingText(grading);
    }
  }
}

TEST(ExerciseGrading, NoAnswerCanBreakTheGrading) {
  // Bytes of every kind, lines of every length, through every kind of exercise.
  std::string noise;
  // Repeatable noise: the formula gives the same bytes on each run, beginning with a zero byte,
  // and the next is 7919 % 256 = 239. The largest product is near 31.7 million and stays within
  // int.
  for (int i = 0; i < 4000; ++i) noise += char((i * 7919 + i / 13) % 256);
  // Besides the noise there are very long runs of one character, brackets that do not pair up, a
  // step number too large for 64 bits, a text that ends in the middle of a UTF-8 character, and an
  // answer of nothing but line breaks.
  const std::string answers[] = {
      noise,
      std::string(100000, '('),
      "FIRST(" + std::string(5000, ')') + " = {",
      "M[" + std::string(3000, ',') + "] = |||",
      "step 99999999999999999999999: match a",
      "conflicts: M[ M[ ]] ]",
      "\xEF\xBB\xBF\xEF\xBC",
      std::string(20000, '\n'),
  };
  for (const ExerciseKind kind : kExerciseKinds) {
    const Exercise e = Make(kind, 2, 5);
    for (const std::string& answer : answers) {
      const Grading grading = GradeAnswer(e, answer);
      // The score is merely required to be consistent; what counts is that grading returns for
      // each of these inputs.
      EXPECT_LE(grading.Right, grading.Total);
    }
  }
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

TEST(AnswerSlots, TheRightAnswerGoesIntoTheSlotsAndBackWhole) {
  // The rewriting exercise is left out, as its answer is a grammar of free form. The last check of
  // the test confirms that it has no slots.
  for (const ExerciseKind kind : {ExerciseKind::Sets, ExerciseKind::Table, ExerciseKind::LL1,
                                  ExerciseKind::Steps, ExerciseKind::Recover}) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      const Exercise e = Make(kind, level, 3);
      const std::vector<AnswerSlot> slots = AnswerSlots(e);
      std::vector<std::string> texts;
      std::vector<bool> checks;
      // Takes the answer apart into one text for each slot and a check mark for the slots answered
      // by yes or no. ComposeAnswer joins them again, and the result is graded instead of being
      // compared as text, so its spelling may differ from the original.
      FillSlots(e, slots, RightAnswer(e), texts, checks);
      const std::string composed = ComposeAnswer(e, slots, texts, checks);
      EXPECT_TRUE(GradeAnswer(e, composed).AllRight()) << Name(e) << "\n" << composed;
      // Every item the grading names has its slot.
      for (const GradedItem& item : GradeAnswer(e, composed).Items) {
        // The slot is matched by its reference and its name must agree with the grading's, since
        // results are shown beside the box they belong to.
        EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [&](const AnswerSlot& s) {
          return s.Ref == item.Item && s.Item == ItemName(item.Item);
        })) << ItemName(item.Item);
      }
    }
  }
  EXPECT_TRUE(AnswerSlots(Make(ExerciseKind::Fix, 1, 1)).empty());
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// Synch cells in Japanese, written as an input method types them; the hint starts from what
// makes a cell synch.
TEST(ExerciseGrading, RecoverSpeaksJapanese) {
  const Exercise e =
      *ReadExercise("kind: recover\ngrammar:\n  S := c A B | a a\n  A := c\n  B := c | #\n").Read;
  // The synch cells of this grammar are M[S,$] and M[A,$], as $ is in FOLLOW of both and both
  // cells are empty. The full-width line answers the second of them. M[A,a] is empty, but a does
  // not follow A, and M[B,c] holds a rule, so these two are extra, and one of four items is right.
  const Grading grading =
      GradeAnswer(e,
                  "\xEF\xBC\xAD\xEF\xBC\xBB\xEF\xBC\xA1\xEF\xBC\x8C\xEF\xBC\x84\xEF\xBC\xBD"
                  "\xE3\x80\x80\xEF\xBC\x9D\xE3\x80\x80synch\nM[A,a] = synch\nM[B,c] = synch\n");
  EXPECT_EQ(GradingText(grading, Lang::Ja), R"(M[S,$]: 未解答
  正答: synch
  $ は FOLLOW(S) に含まれ、M[S,$] は空欄なので、この欄は synch です（S は開始記号です）
M[A,a]: 余分（2 行目）
  解答: synch
  M[A,a] は空欄ですが synch ではありません（a ∉ FOLLOW(A) です。A の直後に来る可能性のある記号列は a で始まりません。）
      S := c A B: A の後に来るのは c と、FOLLOW(S) = $ です
M[B,c]: 余分（3 行目）
  解答: synch
  M[B,c] には B := c が入ります。規則の入る欄は synch になりません。
得点: 4 問中 1 問正解
)");
  // The missing cell comes first in the grading, ahead of the extra ones. The assertion on its
  // name makes sure that the hint below is the one for M[S,$].
  const GradedItem& missing = grading.Items.front();
  ASSERT_EQ(ItemName(missing.Item), "M[S,$]");
  EXPECT_EQ(HintLines(grading, missing, Lang::Ja).front(),
            "M[S,$] が空欄で、$ が FOLLOW(S) に含まれるとき、この欄は synch です。まず FOLLOW(S) "
            "を求めてください。");
}

TEST(ExerciseGrading, SpeaksJapanese) {
  // S := a S and S := a both claim M[S,a], so the verdict yes is wrong and that cell is missing
  // from the list. M[S,$] is extra and the third line cannot be read, which gives 0 of 4.
  const Exercise e = *ReadExercise("kind: ll1\ngrammar:\n  S := a S | a\n").Read;
  EXPECT_EQ(GradingText(GradeAnswer(e, "LL(1): yes\nconflicts: M[S,$]\nLL(1) かも\n"), Lang::Ja),
            R"(LL(1): 誤り（1 行目）
  正答: no
  解答: yes
  2 つ以上の規則が入る欄があります（M[S,a]）
  M[S,a] には 2 つの規則が入り、S := a S を採用します。S := a は不採用です（FIRST/FIRST 衝突）。
M[S,a]: 未解答
  正答: 衝突
  M[S,a]: S := a S を採用します（a が FIRST(a S) に含まれるため）。
    例「a a」: 先読み記号が 1 つ目の「a」のとき S := a S を適用する必要があります
    S := a もこの欄に入ります（a が FIRST(a) に含まれるため）が、不採用です。FIRST/FIRST 衝突です。
      例「a」: 先読み記号が「a」のとき S := a を適用する必要があります
M[S,$]: 余分（2 行目）
  解答: M[S,$]
  M[S,$] に入る規則は高々 1 つです
3 行目: 解釈できません
  解答: LL(1) かも
  LL(1) の後の「:」が必要です
得点: 4 問中 0 問正解
)");
  // A fix answer's items that the student did not write as words: said in Japanese.
  const Exercise fix =
      *ReadExercise("kind: fix\ngrammar:\n  S := b A\n  A := a b | a a | b b\n").Read;
  // X := a is LL(1) but derives another language from another start symbol, so one of three items
  // is right. The sentences of the exercise have three tokens, so "a" is the shortest that tells
  // the two apart.
  EXPECT_EQ(GradingText(GradeAnswer(fix, "X := a\n"), Lang::Ja), R"(同じ言語: 誤り
  正答: はい
  解答: いいえ
  「a」はあなたの文法の文ですが、問題の文法の文ではありません
開始記号: 誤り
  正答: S
  解答: X
  演習の開始記号は S ですが、解答の開始記号は X です。最初の規則の左辺が開始記号です
長さ 10 以下の文について 2 つの文法を比較しました（それより長い文は未確認です）
得点: 3 問中 1 問正解
)");
}

// The exercise file in Japanese: the heading names the kind in words, the measures are a
// comment, and the file reads back as the same exercise.
TEST(ExerciseFile, JapaneseHeadingAndMeasuresReadBack) {
  // The headings are written out for each kind, so a kind without a Japanese name would show here.
  const struct {
    ExerciseKind kind;
    const char* heading;
  } cases[] = {{ExerciseKind::Sets, "// 演習: 集合、レベル 2、シード 7\n"},
               {ExerciseKind::Table, "// 演習: 構文解析表、レベル 2、シード 7\n"},
               {ExerciseKind::LL1, "// 演習: LL(1) 判定、レベル 2、シード 7\n"},
               {ExerciseKind::Steps, "// 演習: 解析過程、レベル 2、シード 7\n"},
               {ExerciseKind::Fix, "// 演習: 文法の書き換え、レベル 2、シード 7\n"},
               {ExerciseKind::Recover, "// 演習: 誤り回復、レベル 2、シード 7\n"}};
  for (const auto& c : cases) {
    const Exercise e = Make(c.kind, 2, 7);
    const std::string ja = ExerciseText(e, Lang::Ja);
    // Searching backwards from position 0 can match at the very start alone, so this checks that
    // the text begins with the heading.
    EXPECT_EQ(ja.rfind(c.heading, 0), 0u) << ja;
    EXPECT_NE(ja.find("\n// 指標: 非終端記号 "), std::string::npos) << ja;
    EXPECT_EQ(ja.find("measures"), std::string::npos) << ja;
    const ExerciseFile back = ReadExercise(ja);
    ASSERT_TRUE(back.Read) << ja;
    // Both sides have been read from a file, one from the Japanese text and one from the English.
    // The comparison therefore covers what reading keeps, and the language of the file must leave
    // no trace in it.
    EXPECT_EQ(ExerciseText(*back.Read), ExerciseText(*ReadExercise(ExerciseText(e)).Read));
  }
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// A grading is facts: written in either language, its JSON differs only in the explanations
// and the note, and an unreadable line is named alike.
TEST(ExerciseGrading, TheJsonOfAGradingDiffersByLanguageOnlyInItsTexts) {
  // Empties the values under "why" and "note" and keeps their keys, so the structure is still
  // compared. The pattern steps over escaped characters, so a \" inside an explanation does not
  // end the match early.
  const auto withoutTexts = [](std::string json) {
    static const std::regex texts(R"re("(why|note)": "(?:[^"\\]|\\.)*")re");
    return std::regex_replace(json, texts, "\"$1\": \"\"");
  };
  for (const ExerciseKind kind : kExerciseKinds) {
    for (const int level : {1, 4}) {
      const Exercise e = Make(kind, level, 5);
      const std::string right = RightAnswer(e);
      // The third answer starts with a line that cannot be read and then breaks off halfway
      // through the right one, perhaps within a line. It gives right, missing and unreadable items
      // together.
      for (const std::string& answer :
           {right, std::string(), "no entry at all\n" + right.substr(0, right.size() / 2)}) {
        const Grading grading = GradeAnswer(e, answer);
        std::string en, ja;
        JsonWriter toEn(en), toJa(ja);
        WriteGradingJson(toEn, grading, Lang::En);
        WriteGradingJson(toJa, grading, Lang::Ja);
        EXPECT_EQ(withoutTexts(en), withoutTexts(ja)) << Name(e) << "\n" << answer;
        if (answer.starts_with("no entry")) {
          EXPECT_NE(en.find(R"("item": "line 1", "verdict": "unreadable")"), std::string::npos)
              << ja;
          EXPECT_NE(ja.find(R"("item": "line 1", "verdict": "unreadable")"), std::string::npos)
              << ja;
        }
        // Wherever there is something to explain, the two outputs must differ; otherwise the
        // explanations would have been left in one language.
        if (!grading.AllRight()) {
          EXPECT_NE(en, ja) << Name(e);
        }
      }
    }
  }
}

// An entry whose value begins with its own name, as a rule's left side may, goes into its box
// and back whole: the box keeps the name written once more.
TEST(AnswerSlots, AValueThatBeginsWithItsOwnNameComesBackWhole) {
  const Exercise e = *ReadExercise("kind: table\ngrammar:\n  S := c\n").Read;
  const std::vector<AnswerSlot> slots = AnswerSlots(e);
  // In the first two answers the value repeats "M[S,c]" after the equals sign. If the box dropped
  // that second name along with the first, the composed line would say something else than the
  // student wrote. The third answer is the ordinary form for comparison.
  for (const std::string answer :
       {"M[S,c] = M[S,c] = := c\n", "M[S,c] = M[S,c] := c\n", "M[S,c] = S := c\n"}) {
    std::vector<std::string> texts;
    std::vector<bool> checks;
    FillSlots(e, slots, answer, texts, checks);
    const std::string composed = ComposeAnswer(e, slots, texts, checks);
    // The gradings of both texts are compared and not the texts themselves, so composing may
    // change the spacing as long as the verdicts and the explanations stay the same.
    EXPECT_EQ(GradingText(GradeAnswer(e, composed)), GradingText(GradeAnswer(e, answer)))
        << answer << "composed as\n"
        << composed;
  }
}

// The right steps are the driver's: a grammar that holds one rule twice (the first copy keeps
// the cell) grades the rule written either way.
TEST(ExerciseGrading, StepsComeFromTheRulesTheDriverApplied) {
  // The two copies of B := b have the same text but are separate rules, and they conflict over
  // M[B,b]. An answer can name a rule by its text alone, so the grading must not insist on one
  // particular copy.
  const Exercise e =
      *ReadExercise("kind: steps\ngrammar:\n  S := a B\n  B := b | b\nprogram:\n  a b\n").Read;
  const std::string right = RightAnswer(e);
  EXPECT_EQ(right,
            "step 1: expand S := a B\nstep 2: match a\nstep 3: expand B := b\nstep 4: match b\n"
            "step 5: match $\naccepted: yes\n");
  EXPECT_TRUE(GradeAnswer(e, right).AllRight()) << GradingText(GradeAnswer(e, right));
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// Each box takes what a student writes there: the bare entry, the question's full form, other
// arrows, ε and eps, full-width forms, and the steps view's own words in both languages.
TEST(AnswerSlots, EachBoxTakesEveryFormAStudentWrites) {
  using Form = std::string (*)(const AnswerSlot&, const std::string&);
  // Static, so the lambdas in the list can use it without a capture; a lambda with a capture would
  // not convert to the plain function pointer Form.
  static const auto wide = [](const std::string& text) {
    std::string out;
    for (const char c : text) {
      if (c == ' ') {
        out += "\xE3\x80\x80";  // an ideographic space
      } else if (c > ' ' && c < 0x7F && c != '#' && c != '$') {
        // The printable ASCII characters from ! on have full-width twins in the same order from
        // U+FF01, written here as three bytes of UTF-8. For A the code is 0xFF01 + 0x20 = 0xFF21,
        // which gives EF BC A1. The signs # and $ are kept as they are, and so are bytes outside
        // ASCII.
        const unsigned code = 0xFF01 + unsigned(c - '!');
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
      } else {
        out += c;
      }
    }
    return out;
  };
  // Each form rewrites the right text of a box into another spelling of the same answer. A form
  // that has nothing to change in a box returns the text as it was.
  const std::vector<std::pair<const char*, Form>> forms = {
      {"bare", [](const AnswerSlot&, const std::string& t) { return t; }},
      {"full", [](const AnswerSlot& s, const std::string& t) { return s.Keyword + " " + t; }},
      {"braces",
       [](const AnswerSlot& s, const std::string& t) {
         // The items FIRST(A) and FOLLOW(A) begin with F and take a set in braces; the other boxes
         // keep their bare text.
         return s.Item.starts_with("F") ? s.Item + " = { " + t + " }" : t;
       }},
      {"arrows", [](const AnswerSlot&, const std::string& t) { return ReplaceAll(t, ":=", "->"); }},
      {"unicode arrows",
       [](const AnswerSlot&, const std::string& t) {
         return ReplaceAll(ReplaceAll(t, ":=", "\xE2\x86\x92"), " # ", " \xCE\xB5 ");
       }},
      {"bnf", [](const AnswerSlot&, const std::string& t) { return ReplaceAll(t, ":=", "::="); }},
      {"steps view",
       [](const AnswerSlot&, const std::string& t) {
         // Skips the seven characters of "expand ", leaving the bare rule. The step "match $"
         // becomes "accept", the word the steps view has for the end of a parse.
         if (t.starts_with("expand ")) return t.substr(7);
         if (t == "match $") return std::string("accept");
         return t;
       }},
      {"steps view in Japanese",
       [](const AnswerSlot&, const std::string& t) {
         if (t.starts_with("expand ")) return "\xE5\xB1\x95\xE9\x96\x8B " + t.substr(7);
         if (t.starts_with("match ")) return "\xE7\x85\xA7\xE5\x90\x88 " + t.substr(6);
         if (t == "reject") return std::string("\xE6\x8B\x92\xE5\x90\xA6");
         return t;
       }},
      {"full width",
       [](const AnswerSlot& s, const std::string& t) { return wide(s.Keyword + " " + t); }},
  };
  for (const ExerciseKind kind :
       {ExerciseKind::Sets, ExerciseKind::Table, ExerciseKind::LL1, ExerciseKind::Steps}) {
    for (const int level : {1, 4}) {
      for (const bool reject : {false, true}) {
        if (reject && kind != ExerciseKind::Steps) continue;
        const Exercise e = Make(kind, level, 6, ConflictWish::Unset, reject);
        const std::vector<AnswerSlot> slots = AnswerSlots(e);
        std::vector<std::string> texts;
        std::vector<bool> checks;
        FillSlots(e, slots, RightAnswer(e), texts, checks);
        for (const auto& [name, form] : forms) {
          // Each form starts again from the right texts, so the rewritings do not add up.
          std::vector<std::string> typed = texts;
          for (size_t r = 0; r < slots.size(); ++r) {
            // Boxes answered by a check mark have no text to rewrite. Empty ones are left empty,
            // because adding the keyword or braces would turn an unanswered box into an answer.
            if (!slots[r].YesNo && !texts[r].empty()) typed[r] = form(slots[r], texts[r]);
          }
          const std::string answer = ComposeAnswer(e, slots, typed, checks);
          const Grading grading = GradeAnswer(e, answer);
          EXPECT_TRUE(grading.AllRight()) << Name(e) << ", " << name << "\n"
                                          << answer << GradingText(grading);
        }
      }
    }
  }
}

// An entry that cannot be read says so in its own row, with the form the box expects.
TEST(AnswerSlots, AnUnreadableEntryIsGradedInItsOwnSlot) {
  const Exercise e =
      *ReadExercise("kind: steps\ngrammar:\n  S := a B\n  B := b | #\nprogram:\n  a b\n").Read;
  const std::vector<AnswerSlot> slots = AnswerSlots(e);
  // The boxes of steps 1 and 3 are filled and the one of step 2 stays empty, so the unreadable
  // text must be traced to its own box with a gap before it.
  std::vector<std::string> texts(slots.size());
  texts[0] = "S := a B";
  texts[2] = "what now";
  std::vector<int> lines;
  // Also returns, through lines, where each slot went in the composed text. An unreadable item is
  // known by its line alone, and SlotsOfItems needs these numbers to lead it back to a slot.
  const std::string answer =
      ComposeAnswer(e, slots, texts, std::vector<bool>(slots.size()), &lines);
  const Grading grading = GradeAnswer(e, answer);
  const std::vector<int> at = SlotsOfItems(slots, grading, lines);
  // The two lists run in parallel, one slot number for each graded item, and are indexed together
  // below.
  ASSERT_EQ(at.size(), grading.Items.size());
  // Without this flag the test would pass if the bad entry were not reported at all.
  bool found = false;
  for (size_t i = 0; i < at.size(); ++i) {
    if (grading.Items[i].Says != Verdict::Unreadable) continue;
    found = true;
    EXPECT_EQ(at[i], 2);
    EXPECT_EQ(WhyLines(grading, grading.Items[i], Lang::Ja),
              std::vector<std::string>{"「expand A := x」、「match a」または「reject」が必要です"});
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(at[0], 0);  // step 1, right, in its own row
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// A steps program not asked to be rejected is one the driver accepts, whatever the grammar's
// conflicts: where the table keeps another rule, a sentence of the grammar may still stop it.
TEST(ExerciseMake, AStepsProgramNotAskedRejectedIsAccepted) {
  // Two of the wishes put conflicts into the table. The driver then applies the rule that keeps
  // the cell, so a program the grammar derives could still be refused, and the generator has to
  // choose one that the driver takes to the end.
  for (const ConflictWish wish :
       {ConflictWish::Any, ConflictWish::FirstFirst, ConflictWish::Unset}) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const MadeExercise made = MakeExercise({ExerciseKind::Steps, level, seed, wish, false});
        // A request that could not be met is passed over here; other tests check that exercises
        // are made. This one looks just at the programs that were produced.
        if (!made.Made) continue;
        // The right answer is the record of the driver's own parse, so its last line shows whether
        // the program was accepted.
        EXPECT_TRUE(RightAnswer(*made.Made).ends_with("accepted: yes\n"))
            << "level " << level << " seed " << seed << "\n"
            << made.Made->Program;
      }
    }
  }
}

}  // namespace
}  // namespace Orvane
