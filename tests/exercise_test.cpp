#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "study/Answer.h"
#include "study/ExerciseMake.h"
#include "study/Grading.h"
#include "study/GradingParts.h"
#include "study/SameLanguage.h"
#include "tests/reference/Earley.h"
#include "tests/reference/ExerciseCheck.h"
#include "text/Text.h"

namespace Orvane {
namespace {

constexpr std::uint64_t kSeeds[] = {1, 2, 3, 17, 2024};

Exercise Make(ExerciseKind kind, int level, std::uint64_t seed,
              ConflictWish wish = ConflictWish::Unset, bool reject = false) {
  const MadeExercise made = MakeExercise({kind, level, seed, wish, reject});
  EXPECT_TRUE(made.Made.has_value()) << ExerciseKindName(kind) << " level " << level << " seed "
                                     << seed << ": " << made.Error;
  return made.Made.value_or(Exercise{});
}

std::string Name(const Exercise& e) {
  return std::string(ExerciseKindName(e.Kind)) + " level " + std::to_string(e.Level) + " seed " +
         std::to_string(e.Seed);
}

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
std::vector<std::string> Faults(const Grading& grading) {
  std::vector<std::string> faults;
  for (const GradedItem& item : grading.Items) {
    if (item.Says == Verdict::Right) continue;
    faults.push_back(item.Item + " " + std::string(VerdictName(item.Says)));
    EXPECT_FALSE(item.Why.empty() || item.Why.front().empty()) << item.Item << " has no why";
  }
  return faults;
}

// ---- generation

TEST(ExerciseMake, EveryKindAndLevelKeepsItsGuarantees) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        for (const bool reject : {false, true}) {
          if (reject && kind != ExerciseKind::Steps) continue;
          const Exercise e = Make(kind, level, seed, ConflictWish::Unset, reject);
          SCOPED_TRACE(Name(e) + (reject ? " rejected" : ""));
          const auto facts = Reference::PlainGrammarFacts(e.Grammar);
          EXPECT_TRUE(facts.Reduced);
          EXPECT_TRUE(facts.Clean);
          const LevelBounds& bounds = BoundsOf(level);
          EXPECT_EQ(e.Measured.Nonterminals, bounds.Nonterminals);
          EXPECT_GE(e.Measured.Rules, bounds.MinRules);
          EXPECT_LE(e.Measured.Rules, bounds.MaxRules);
          EXPECT_GE(e.Measured.Nullable, bounds.MinNullable);
          EXPECT_GE(e.Measured.FollowDepth, bounds.MinFollowDepth);
          EXPECT_EQ(e.Measured.Conflicts, facts.Conflicts.size());
          if (kind == ExerciseKind::Table || kind == ExerciseKind::Steps) {
            EXPECT_TRUE(facts.Conflicts.empty());
          }
          if (kind == ExerciseKind::Fix) {
            EXPECT_TRUE(facts.AllFirstFirst());
          }
          if (kind == ExerciseKind::Steps) {
            const auto words = SplitText(e.Program, " ");
            EXPECT_GE(words.size(), bounds.MinTokens);
            EXPECT_LE(words.size(), bounds.MaxTokens);
            std::string text;
            for (const std::string& line : e.Grammar) text += line + "\r\n";
            EXPECT_EQ(Reference::Earley(text).Accepts(words), !reject) << e.Program;
          } else {
            EXPECT_TRUE(e.Program.empty());
          }
        }
      }
    }
  }
}

TEST(ExerciseMake, ConflictsAreWhatWasAskedFor) {
  const std::pair<ExerciseKind, ConflictWish> cases[] = {
      {ExerciseKind::Sets, ConflictWish::None},        {ExerciseKind::Sets, ConflictWish::Any},
      {ExerciseKind::LL1, ConflictWish::FirstFirst},   {ExerciseKind::LL1, ConflictWish::FirstFollow},
      {ExerciseKind::Table, ConflictWish::FirstFollow}, {ExerciseKind::Fix, ConflictWish::Any},
      {ExerciseKind::Fix, ConflictWish::FirstFirst},  {ExerciseKind::Steps, ConflictWish::Any},
  };
  for (const auto& [kind, wish] : cases) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        const Exercise e = Make(kind, level, seed, wish);
        SCOPED_TRACE(Name(e) + " " + std::string(WishName(wish)));
        const auto facts = Reference::PlainGrammarFacts(e.Grammar);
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

TEST(ExerciseMake, RequestsThatCannotBeMetSaySo) {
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
    const std::string once = ExerciseText(Make(kind, 4, 99));
    EXPECT_EQ(once, ExerciseText(Make(kind, 4, 99)));
    EXPECT_NE(once, ExerciseText(Make(kind, 4, 100)));
  }
}

TEST(ExerciseMake, DifficultyGrowsWithTheLevel) {
  for (const ExerciseKind kind : kExerciseKinds) {
    size_t previous = 0;
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      size_t sum = 0;
      for (std::uint64_t seed = 1; seed <= 8; ++seed) sum += Make(kind, level, seed).Measured.Difficulty();
      EXPECT_GT(sum, previous) << ExerciseKindName(kind) << " level " << level;
      previous = sum;
    }
  }
}

TEST(ExerciseFile, ReadsBackWhatItWrites) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (const Lang lang : {Lang::En, Lang::Ja}) {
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
      {"kind: trees\n", 1, "unknown kind trees (sets, table, ll1, steps, fix)"},
      {"// heading\n\nkind: sets\nS := a\n", 4,
       "a rule outside the grammar: indent it under «grammar:»"},
      {"kind: sets\ngrammar:\n  S := a\nplain words\n", 4, "expected «name: value»"},
      {"grammar:\n  S := a\n", 0, "no «kind:» line"},
      {"kind: table\n", 0, "no grammar"},
      {"kind: sets\ncolour: red\n", 2, "unknown entry «colour:»"},
  };
  for (const auto& c : cases) {
    const ExerciseFile file = ReadExercise(c.Text);
    EXPECT_FALSE(file.Read.has_value()) << c.Text;
    EXPECT_EQ(file.Line, c.Line) << c.Text;
    EXPECT_EQ(file.Error, c.Error) << c.Text;
  }
}

// ---- grading the right answer and each single change of it

TEST(ExerciseGrading, TheRightAnswerScoresFullMarks) {
  for (const ExerciseKind kind : kExerciseKinds) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        const Exercise e = Make(kind, level, seed, ConflictWish::Unset,
                                kind == ExerciseKind::Steps && seed % 2 == 0);
        for (const Lang lang : {Lang::En, Lang::Ja}) {
          const Grading grading = GradeAnswer(e, RightAnswer(e), lang);
          EXPECT_TRUE(grading.AllRight()) << Name(e) << "\n" << GradingText(grading, lang);
          EXPECT_GT(grading.Total, 0u);
        }
      }
    }
  }
}

// One change of the right answer and the one item it must be caught on.
struct Change {
  std::string Answer;
  std::string Fault;  // "FIRST(A) wrong"
};

std::vector<Change> SetChanges(const Exercise& e, const Analysed& key) {
  const Grammar& g = key.G;
  std::vector<Change> changes;
  const std::vector<std::string> lines = Lines(RightAnswer(e));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("nullable:")) {
      // Each nonterminal's fact flipped.
      for (size_t row = 0; row < g.Rows(); ++row) {
        std::vector<std::string> changed = lines;
        const std::string name = " " + g.RowName(row);
        changed[i] = g.Nullable[row] ? ReplaceAll(line + " ", name + " ", " ") : line + name;
        changes.push_back({Join(changed), "nullable(" + g.RowName(row) + ") wrong"});
      }
      continue;
    }
    const size_t open = line.find('{');
    const std::string item = line.substr(0, line.find(" ="));
    std::vector<std::string> members = SplitText(line.substr(open + 2, line.size() - open - 4), " ");
    // The first member removed, and a terminal the set lacks added.
    std::vector<std::string> changed = lines;
    changed[i] = item + " = " + MembersText({members.begin() + 1, members.end()});
    changes.push_back({Join(changed), item + " wrong"});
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

std::vector<Change> TableChanges(const Exercise& e, const Analysed& key) {
  const Grammar& g = key.G;
  std::vector<Change> changes;
  const std::vector<std::string> lines = Lines(RightAnswer(e));
  const auto cells = CellRules(key);
  size_t i = 0;
  for (const auto& [cell, rules] : cells) {
    const std::string item = CellItem(g.RowName(cell.first), g.ColumnName(cell.second));
    std::vector<std::string> changed = lines;
    changed.erase(changed.begin() + long(i));
    changes.push_back({Join(changed), item + " missing"});
    // Another rule of the row in place of the first.
    for (size_t r = 0; r < g.Rules.size(); ++r) {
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

std::vector<Change> LL1Changes(const Exercise& e, const Analysed& key) {
  const Grammar& g = key.G;
  std::vector<Change> changes;
  std::vector<std::string> lines = Lines(RightAnswer(e));
  std::vector<std::string> changed = lines;
  changed[0] = key.Conflicts.empty() ? "LL(1): no" : "LL(1): yes";
  changes.push_back({Join(changed), "LL(1) wrong"});
  std::set<std::string> conflicting;
  for (const CellConflict& c : key.Conflicts) conflicting.insert(CellName(g, c));
  for (const std::string& cell : conflicting) {
    changed = {lines[0], "conflicts:"};
    for (const std::string& other : conflicting) {
      if (other != cell) changed[1] += " " + other;
    }
    changes.push_back({Join(changed), cell + " missing"});
  }
  for (size_t row = 0; row < g.Rows(); ++row) {
    const std::string cell = CellItem(g.RowName(row), "$");
    if (conflicting.contains(cell)) continue;
    changed = {lines[0], (lines.size() > 1 ? lines[1] : "conflicts:") + " " + cell};
    changes.push_back({Join(changed), cell + " extra"});
    break;
  }
  return changes;
}

std::vector<Change> StepChanges(const Exercise& e, const Analysed& key) {
  const Grammar& g = key.G;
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
    const std::string step = line.substr(0, line.find(':'));
    const std::string action = line.substr(line.find(':') + 2);
    if (action.starts_with("match")) {
      changed[i] = step + ": match " + (action == "match a" ? "b" : "a");
    } else if (action.starts_with("expand")) {
      const std::string lhs = action.substr(7, action.find(" :=") - 7);
      changed[i] = step + ": reject";
      for (size_t r = 0; r < g.Rules.size(); ++r) {
        if (g.Name(g.Rules[r].Lhs) == lhs && "expand " + RuleAnswerText(g, r) != action) {
          changed[i] = step + ": expand " + RuleAnswerText(g, r);
          break;
        }
      }
    } else {
      changed[i] = step + ": match a";
    }
    changes.push_back({Join(changed), step + " wrong"});
  }
  return changes;
}

TEST(ExerciseGrading, EachSingleChangeIsCaughtOnThatItemAlone) {
  size_t tried = 0;
  for (const ExerciseKind kind : {ExerciseKind::Sets, ExerciseKind::Table, ExerciseKind::LL1,
                                  ExerciseKind::Steps}) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      for (const std::uint64_t seed : kSeeds) {
        const Exercise e = Make(kind, level, seed, ConflictWish::Unset,
                                kind == ExerciseKind::Steps && seed % 2 == 1);
        const Analysed key = Analyse(e.Grammar);
        const std::vector<Change> changes =
            kind == ExerciseKind::Sets    ? SetChanges(e, key)
            : kind == ExerciseKind::Table ? TableChanges(e, key)
            : kind == ExerciseKind::LL1   ? LL1Changes(e, key)
                                          : StepChanges(e, key);
        EXPECT_FALSE(changes.empty()) << Name(e);
        for (const Change& change : changes) {
          for (const Lang lang : {Lang::En, Lang::Ja}) {
            const Grading grading = GradeAnswer(e, change.Answer, lang);
            EXPECT_EQ(Faults(grading), std::vector<std::string>{change.Fault})
                << Name(e) << "\n" << change.Answer;
            EXPECT_EQ(grading.Right + 1, grading.Total);
          }
          ++tried;
        }
      }
    }
  }
  EXPECT_GT(tried, 500u);
}

}  // namespace
}  // namespace Orvane
