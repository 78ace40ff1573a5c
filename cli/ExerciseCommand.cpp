/*
 * Makes exercises and grades answers to them; the first argument picks which, and the remaining
 * arguments go to that branch. Making turns the options into an ExerciseRequest, has MakeExercise
 * build from it, and sends one text (exercise, right answer or JSON) to standard output or a file.
 * Grading loads the exercise, derives one key from its grammar and holds each answer file against
 * that key. Bad arguments and unreadable files leave as exceptions, while a mistake in an answer
 * is a result and shows only in the report and the exit status.
 */
#include "cli/ExerciseCommand.h"

#include <fstream>
#include <random>

#include "cli/Args.h"
#include "cli/Input.h"
#include "cli/Language.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "views/ExerciseViews.h"

namespace Orvane::Cli {
namespace {

// Without a path, or with "-", the text becomes the command's output; otherwise it goes to the
// file and Out stays empty, so nothing is printed beside it.
CommandOutput WriteOut(std::string text, const std::optional<std::string>& path) {
  CommandOutput output;
  if (!path || *path == "-") {
    output.Out = std::move(text);
    return output;
  }
  // Binary mode keeps the LF line breaks as they are on every platform. Opening empties an
  // existing file at once, so its old content is gone even when the write then fails.
  std::ofstream file(*path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // Tested after close, because buffered text may reach the disk only then and a full disk would
  // show no earlier. A file that could not be opened leaves the stream failed too, so this one
  // test covers opening, writing and closing.
  if (!file) throw CliError(Tr("cannot write {1}", "{1} に書き込めません", {*path}));
  return output;
}

// The options that carry a value are taken out of rest, a copy of the caller's, before
// ParseArguments, which is told only of the three flags.
CommandOutput RunNew(std::vector<std::string> rest) {
  const auto kind = TakeOption(rest, "--kind");
  const auto level = TakeOption(rest, "--level");
  const auto seed = TakeOption(rest, "--seed");
  const auto conflict = TakeOption(rest, "--conflict");
  const auto path = TakeOption(rest, "-o");
  const Arguments arguments = ParseArguments(rest, {"--json", "--rejected", "--answer"});
  RequireOperands(arguments, {});
  if (!kind)
    throw UsageError(Tr("--kind is needed ({1})", "--kind を指定してください（{1}）",
                        {"sets, table, ll1, steps, fix, recover"}));
  ExerciseRequest request;
  const auto parsedKind = ParseExerciseKind(*kind);
  if (!parsedKind)
    throw UsageError(Tr("--kind: unknown kind {1} ({2})",
                        "--kind: 演習の種類 {1} はありません（{2}）",
                        {*kind, "sets, table, ll1, steps, fix, recover"}));
  request.Kind = *parsedKind;
  // NumberOption is handed only the upper bound, so the lower one is tested after it. Without
  // --level the lowest level is used.
  request.Level = level ? int(NumberOption(*level, "--level", kMaxLevel)) : kMinLevel;
  if (request.Level < kMinLevel)
    throw UsageError(Tr("--level takes a level from 1 to 5",
                        "--level には 1 から 5 までのレベルを指定してください"));
  // Without a seed, any: the exercise names the one it took.
  request.Seed =
      seed ? NumberOption(*seed, "--seed", UINT64_MAX / 2) : std::random_device{}() % 1000000;
  // Without --conflict the request keeps the default wish of ExerciseRequest.
  if (conflict) {
    const auto wish = ParseWish(*conflict);
    if (!wish)
      throw UsageError(Tr("--conflict: {1}, not {2}",
                          "--conflict: {1} のいずれかを指定してください（{2} は指定できません）",
                          {"none, first-first, first-follow, any", *conflict}));
    request.Conflict = *wish;
  }
  request.Reject = arguments.Has("--rejected");
  // The kind must be parsed by now, since only a steps exercise has a program that can be
  // rejected.
  if (request.Reject && request.Kind != ExerciseKind::Steps) {
    throw UsageError(
        Tr("--rejected is for steps exercises", "--rejected は steps の演習にだけ指定できます"));
  }
  const MadeExercise made = MakeExercise(request);
  if (!made.Made) throw CliError("exercise: " + made.Error);
  // --answer is looked at before --json, so with both given the right answer is written as plain
  // text.
  if (arguments.Has("--answer")) return WriteOut(RightAnswer(*made.Made), path);
  if (!arguments.Has("--json")) return WriteOut(ExerciseText(*made.Made, OutputLang()), path);
  std::string out;
  JsonWriter json(out);
  WriteExerciseJson(json, *made.Made, OutputLang());
  return WriteOut(out + "\n", path);
}

Exercise LoadExercise(const std::string& path) {
  const ExerciseFile file = ReadExercise(LoadText(path));
  if (!file.Read) {
    throw CliError(ShownName(path) + (file.Line > 0 ? ":" + std::to_string(file.Line) : "") + ": " +
                   file.Error);
  }
  return *file.Read;
}

// Grades every answer even after a wrong one. An answer that cannot be read ends the run by an
// exception, and the results gathered so far are lost with it, since output is returned only at
// the end.
CommandOutput RunGrade(const std::vector<std::string>& rest) {
  const Arguments arguments = ParseArguments(rest, {"--json", "--csv"});
  if (arguments.Operands.size() < 2)
    throw UsageError(Tr("give the exercise, then one or more answers",
                        "演習ファイルに続けて、解答ファイルを 1 つ以上指定してください"));
  if (arguments.Has("--json") && arguments.Has("--csv")) {
    throw UsageError(
        Tr("--json and --csv cannot be given together", "--json と --csv は同時に指定できません"));
  }
  RequireStdinOnce(arguments.Operands);
  const Exercise exercise = LoadExercise(arguments.Operands[0]);
  const std::vector<std::string> answers(arguments.Operands.begin() + 1, arguments.Operands.end());
  CommandOutput output;
  const Lang lang = OutputLang();
  const bool json = arguments.Has("--json");
  const bool csv = arguments.Has("--csv");
  if (csv) output.Out = CsvHeader();
  std::string body;
  JsonWriter writer(body);
  // One answer gives a bare JSON object, two or more an array of them. The same test must guard
  // EndArray below, or the brackets would not match.
  if (json && answers.size() > 1) writer.BeginArray();
  // The exercise's grammar is analysed once for all its answers.
  const GradingKey key = MakeGradingKey(exercise);
  for (const std::string& path : answers) {
    const Grading grading = GradeAnswer(exercise, key, LoadText(path));
    // The status is only ever raised here, so a single wrong answer among many decides it,
    // wherever it stands.
    if (!grading.AllRight()) output.Status = kExitFinding;
    if (csv) {
      output.Out += CsvRow(DisplayName(path), grading);
    } else if (json) {
      // The grading holds no path, so the order of the array, that of the arguments, is what ties
      // a result to its answer file.
      WriteGradingJson(writer, grading, lang);
    } else {
      if (answers.size() > 1) output.Out += "== " + ShownName(path) + "\n";
      output.Out += GradingText(grading, lang);
    }
  }
  if (json && answers.size() > 1) writer.EndArray();
  if (json) output.Out = body + "\n";
  return output;
}

}  // namespace

// The usage string is read by code as well: cli/Manual.cpp picks the option names out of it for
// the help and the completion, so each name must follow a space or "[".
const Command kExerciseCommand{
    "exercise",
    "new --kind K --level L [--seed S] [--conflict C] [--rejected] [--answer] [--json] [-o FILE]"
    " | grade EXERCISE ANSWER... [--json | --csv]",
    "an exercise made from kind, level and seed; or answers graded, every mistake explained",
    RunExercise,
};

CommandOutput RunExercise(const std::vector<std::string>& args) {
  // Must come before rest is built and args[0] is read, as neither is valid on an empty list.
  if (args.empty())
    throw UsageError(Tr("new or grade is needed", "new か grade を指定してください"));
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "new") return RunNew(rest);
  if (args[0] == "grade") return RunGrade(rest);
  throw UsageError(Tr("unknown subcommand {1} (new or grade)",
                      "{1} というサブコマンドはありません（new か grade）", {args[0]}));
}

}  // namespace Orvane::Cli
