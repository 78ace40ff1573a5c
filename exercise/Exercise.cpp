/*
 * Names the exercise kinds and conflict wishes, weighs a grammar's difficulty, and converts
 * exercises to and from text. ExerciseText writes a file of "name: value" lines with the grammar
 * and program indented below their names, and ReadExercise reads that layout back line by line,
 * stopping at the first error. The two must change together: a new entry written by one is refused
 * as unknown by the other until it is added there. ReadExerciseLink is a separate, stricter reader
 * for share links.
 */
#include "exercise/Exercise.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "grammar/GrammarLine.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// In the order of ExerciseKind, because an enumerator's number is the index here and an index
// found here is cast back. A new kind needs its name at the same place.
constexpr std::string_view kKindNames[] = {"sets", "table", "ll1", "steps", "fix", "recover"};
// In the order of ConflictWish. The empty first name stands for Unset.
constexpr std::string_view kWishNames[] = {"", "none", "first-first", "first-follow", "any"};

// Folds A to Z alone, so other bytes, such as those of UTF-8 text, pass unchanged whatever the
// locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return out;
}

// An exercise file's line and its parts lose spaces and TABs at both ends, and the CR of a
// CR LF at the end.
constexpr std::string_view kBlank = " \t";
constexpr std::string_view kBlankOrCr = " \t\r";

// Tokens are left out when 0. ReadExercise skips this line, so its wording can change without
// breaking saved files.
std::string MeasuresLine(const Measures& m) {
  std::string line = "measures: nonterminals " + std::to_string(m.Nonterminals) + ", rules " +
                     std::to_string(m.Rules) + ", nullable " + std::to_string(m.Nullable) +
                     ", follow-depth " + std::to_string(m.FollowDepth) + ", passes " +
                     std::to_string(m.Passes) + ", conflicts " + std::to_string(m.Conflicts);
  if (m.Tokens > 0) line += ", tokens " + std::to_string(m.Tokens);
  return line + ", difficulty " + std::to_string(m.Difficulty());
}

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" fails on the end check. Empty text, a leading "+" and a value too large for the type fail
// as well.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string_view ExerciseKindName(ExerciseKind kind) { return kKindNames[size_t(kind)]; }

std::optional<ExerciseKind> ParseExerciseKind(std::string_view name) {
  const std::string lower = Lower(name);
  for (size_t i = 0; i < std::size(kKindNames); ++i) {
    if (kKindNames[i] == lower) return ExerciseKind(i);
  }
  return std::nullopt;
}

// For "exercise=sets.2.17" the head is removed, the first dot splits off "sets", and "2.17" is
// left: the level at index 0, a dot at 1, the seed from 2.
std::optional<ExerciseLink> ReadExerciseLink(std::string_view fragment) {
  constexpr std::string_view kHead = "exercise=";
  if (!fragment.starts_with(kHead)) return std::nullopt;
  fragment.remove_prefix(kHead.size());
  const size_t dot = fragment.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view name = fragment.substr(0, dot);
  // Compared exactly and not through ParseExerciseKind, which would also take "Sets".
  const auto kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                 [&](std::string_view known) { return known == name; });
  if (kind == std::end(kKindNames)) return std::nullopt;
  fragment.remove_prefix(dot + 1);
  // Three characters are the least that hold a level, a dot and one digit of seed, and the check
  // lets the lines below index without looking.
  if (fragment.size() < 3 || fragment[1] != '.') return std::nullopt;
  // A character that is no digit falls outside the level range, as "a" gives 49, so the range
  // check refuses it too.
  const int level = fragment[0] - '0';
  if (level < kMinLevel || level > kMaxLevel) return std::nullopt;
  const std::string_view seed = fragment.substr(2);
  // Nine digits always fit in 64 bits, so the from_chars call below needs no check of its result.
  if (seed.empty() || seed.size() > 9 ||
      !std::all_of(seed.begin(), seed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  ExerciseLink link;
  link.Kind = ExerciseKind(kind - std::begin(kKindNames));
  link.Level = level;
  std::from_chars(seed.data(), seed.data() + seed.size(), link.Seed);
  return link;
}

std::string_view WishName(ConflictWish wish) { return kWishNames[size_t(wish)]; }

std::optional<ConflictWish> ParseWish(std::string_view name) {
  const std::string lower = Lower(name);
  // Starts at 1 so that an empty name is refused and does not read as Unset.
  for (size_t i = 1; i < std::size(kWishNames); ++i) {
    if (kWishNames[i] == lower) return ConflictWish(i);
  }
  return std::nullopt;
}

// With 3 nonterminals, 6 rules, 1 nullable, a FOLLOW depth of 2, 3 passes and no conflicts or
// tokens, this is 12 + 12 + 3 + 6 + 6 = 39.
size_t Measures::Difficulty() const {
  // A nonterminal asks for three sets and a row; a FOLLOW chain and a pass each make the
  // student go over the rules once more.
  return 4 * Nonterminals + 2 * Rules + 3 * Nullable + 3 * FollowDepth + 2 * Passes +
         2 * Conflicts + Tokens;
}

std::vector<std::string> ExerciseQuestions(const Exercise& exercise, Lang lang, AnswerForm form) {
  const bool boxes = form == AnswerForm::Boxes;
  std::vector<std::string> lines;
  switch (exercise.Kind) {
    case ExerciseKind::Sets:
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxNullable : Phrase::ExQuestionNullable));
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxSets : Phrase::ExQuestionSets));
      break;
    case ExerciseKind::Table:
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxTable : Phrase::ExQuestionTable));
      break;
    case ExerciseKind::LL1:
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxLL1 : Phrase::ExQuestionLL1));
      break;
    case ExerciseKind::Steps:
      lines.push_back(Say(lang, Phrase::ExQuestionProgram, {exercise.Program}));
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxSteps : Phrase::ExQuestionSteps));
      break;
    case ExerciseKind::Fix:
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxFix : Phrase::ExQuestionFix));
      break;
    case ExerciseKind::Recover:
      lines.push_back(Say(lang, boxes ? Phrase::ExBoxRecover : Phrase::ExQuestionRecover));
      break;
  }
  // A form's boxes already carry the item names, so the notation is explained for files alone.
  if (!boxes) lines.push_back(Say(lang, Phrase::ExNotation));
  return lines;
}

// The heading and the questions go out as "//" lines, which ReadExercise passes over, so their
// language does not affect reading back.
std::string ExerciseText(const Exercise& exercise, Lang lang) {
  std::string text = "// " +
                     Say(lang, Phrase::ExHeading,
                         {ExerciseKindName(exercise.Kind), std::to_string(exercise.Level),
                          std::to_string(exercise.Seed)}) +
                     "\n";
  text += "kind: " + std::string(ExerciseKindName(exercise.Kind)) + "\n";
  text += "level: " + std::to_string(exercise.Level) + "\n";
  text += "seed: " + std::to_string(exercise.Seed) + "\n";
  // Unset has no name to write, and ParseWish would refuse an empty value on the way back.
  if (exercise.Conflict != ConflictWish::Unset) {
    text += "conflict: " + std::string(WishName(exercise.Conflict)) + "\n";
  }
  if (exercise.Reject) text += "reject: yes\n";
  text += MeasuresLine(exercise.Measured) + "\n";
  text += "grammar:\n";
  // The indent is what makes ReadExercise take the line as part of the grammar and not as an entry
  // of its own.
  for (const std::string& line : exercise.Grammar) text += "  " + line + "\n";
  if (exercise.Kind == ExerciseKind::Steps) text += "program:\n  " + exercise.Program + "\n";
  text += "\n";
  for (const std::string& line : ExerciseQuestions(exercise, lang)) text += "// " + line + "\n";
  return text;
}

// First sorts the lines into entries and blocks, then checks the exercise as a whole. An
// unindented line ends the open block, while blank lines and comments leave it open.
ExerciseFile ReadExercise(std::string_view text) {
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Exercise exercise;
  bool haveKind = false;
  std::vector<std::string>* block = nullptr;  // the grammar or the program, while indented
  std::vector<std::string> program;
  std::vector<int> grammarLines;  // the file's line of each line of the grammar
  int number = 0;
  // Reports whatever number holds at the time of the call, so number must be set before failing.
  // The English message is made first because args is moved away in the return.
  const auto fail = [&](Phrase says, std::vector<std::string> args = {}) {
    std::string error = Say(Lang::En, says, args);
    return ExerciseFile{std::nullopt, number, says, std::move(args), std::move(error)};
  };
  // Keeps grammarLines parallel to the grammar, so that a later error can name the line in the
  // file. Call it only while block is set.
  const auto add = [&](std::string_view line) {
    block->emplace_back(line);
    if (block == &exercise.Grammar) grammarLines.push_back(number);
  };
  for (const std::string& raw : SplitText(text, "\n")) {
    ++number;
    const std::string_view line = Trim(raw, kBlank, kBlankOrCr);
    if (line.empty() || line.starts_with("//")) continue;
    // The trimmed line is not empty here, so raw has a first character to look at.
    if (block != nullptr && (raw.front() == ' ' || raw.front() == '\t')) {
      add(line);
      continue;
    }
    block = nullptr;
    const size_t colon = line.find(':');
    // Without this test an unindented "A := x" would split at its colon into the entry "a" with
    // the value "= x", and be reported as an unknown entry.
    if (colon != std::string_view::npos && line.substr(colon).starts_with(":=")) {
      return fail(Phrase::ExFileRuleOutside);
    }
    if (colon == std::string_view::npos) return fail(Phrase::ExFileNameValue);
    const std::string key = Lower(Trim(line.substr(0, colon), kBlank, kBlankOrCr));
    const std::string_view value = Trim(line.substr(colon + 1), kBlank, kBlankOrCr);
    if (key == "grammar" || key == "program") {
      // A repeated name adds to the same block instead of starting it again.
      block = key == "grammar" ? &exercise.Grammar : &program;
      // A comment there is one as on a line of its own: what is saved reads back the same.
      if (!value.empty() && !value.starts_with("//")) add(value);
    } else if (key == "kind") {
      const auto kind = ParseExerciseKind(value);
      if (!kind) return fail(Phrase::ExFileUnknownKind, {std::string(value)});
      exercise.Kind = *kind;
      haveKind = true;
    } else if (key == "level") {
      if (!ReadNumber(value, exercise.Level) || exercise.Level < kMinLevel ||
          exercise.Level > kMaxLevel) {
        return fail(Phrase::ExFileLevel);
      }
    } else if (key == "seed") {
      if (!ReadNumber(value, exercise.Seed)) return fail(Phrase::ExFileSeed);
    } else if (key == "conflict") {
      const auto wish = ParseWish(value);
      if (!wish) return fail(Phrase::ExFileUnknownConflict, {std::string(value)});
      exercise.Conflict = *wish;
    } else if (key == "reject") {
      // Any value other than "yes" counts as no, without an error.
      exercise.Reject = Lower(value) == "yes";
    } else if (key != "measures") {
      return fail(Phrase::ExFileUnknownEntry, {key});
    }
  }
  // From here a failure concerns the file as a whole, unless the loop below sets number to a
  // rule's line.
  number = 0;
  if (!haveKind) return fail(Phrase::ExFileNoKind);
  if (exercise.Grammar.empty()) return fail(Phrase::ExFileNoGrammar);
  // The grammar gives rules, each headed by a nonterminal: a row that no right side can use
  // asks nothing a student could work out.
  bool rules = false;
  for (size_t i = 0; i < exercise.Grammar.size(); ++i) {
    const std::string_view line = exercise.Grammar[i];
    const GrammarLine read = ReadLine(line);
    if (!read.GivesRules()) continue;
    rules = true;
    const std::string_view lhs = read.Lhs.Of(line);
    if (IsTerminal(lhs)) {
      number = grammarLines[i];
      return fail(Phrase::TerminalLhs, {std::string(lhs)});
    }
  }
  if (!rules) return fail(Phrase::NoRules);
  // Lines are joined by one space, so a program written as "( a" and ")" on two lines becomes "( a
  // )".
  for (size_t i = 0; i < program.size(); ++i) {
    exercise.Program += (i > 0 ? " " : "") + program[i];
  }
  return ExerciseFile{std::move(exercise), 0, Phrase::None, {}, {}};
}

}  // namespace Orvane
