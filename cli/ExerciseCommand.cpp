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

CommandOutput WriteOut(std::string text, const std::optional<std::string>& path) {
  CommandOutput output;
  if (!path || *path == "-") {
    output.Out = std::move(text);
    return output;
  }
  std::ofstream file(*path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) throw CliError("cannot write " + *path);
  return output;
}

CommandOutput RunNew(std::vector<std::string> rest) {
  const auto kind = TakeOption(rest, "--kind");
  const auto level = TakeOption(rest, "--level");
  const auto seed = TakeOption(rest, "--seed");
  const auto conflict = TakeOption(rest, "--conflict");
  const auto path = TakeOption(rest, "-o");
  const Arguments arguments = ParseArguments(rest, {"--json", "--rejected", "--answer"});
  RequireOperands(arguments, {});
  if (!kind) throw UsageError("--kind is needed (sets, table, ll1, steps, fix)");
  ExerciseRequest request;
  const auto parsedKind = ParseExerciseKind(*kind);
  if (!parsedKind)
    throw UsageError("--kind: unknown kind " + *kind + " (sets, table, ll1, steps, fix)");
  request.Kind = *parsedKind;
  request.Level = level ? int(NumberOption(*level, "--level", kMaxLevel)) : kMinLevel;
  if (request.Level < kMinLevel) throw UsageError("--level takes a level from 1 to 5");
  // Without a seed, any: the exercise names the one it took.
  request.Seed =
      seed ? NumberOption(*seed, "--seed", UINT64_MAX / 2) : std::random_device{}() % 1000000;
  if (conflict) {
    const auto wish = ParseWish(*conflict);
    if (!wish)
      throw UsageError("--conflict: none, first-first, first-follow or any, not " + *conflict);
    request.Conflict = *wish;
  }
  request.Reject = arguments.Has("--rejected");
  if (request.Reject && request.Kind != ExerciseKind::Steps) {
    throw UsageError("--rejected is for steps exercises");
  }
  const MadeExercise made = MakeExercise(request);
  if (!made.Made) throw CliError("exercise: " + made.Error);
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
    throw CliError(DisplayName(path) + (file.Line > 0 ? ":" + std::to_string(file.Line) : "") +
                   ": " + file.Error);
  }
  return *file.Read;
}

CommandOutput RunGrade(const std::vector<std::string>& rest) {
  const Arguments arguments = ParseArguments(rest, {"--json", "--csv"});
  if (arguments.Operands.size() < 2)
    throw UsageError("give the exercise, then one or more answers");
  if (arguments.Has("--json") && arguments.Has("--csv")) {
    throw UsageError("--json and --csv cannot be given together");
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
  if (json && answers.size() > 1) writer.BeginArray();
  for (const std::string& path : answers) {
    const Grading grading = GradeAnswer(exercise, LoadText(path));
    if (!grading.AllRight()) output.Status = kExitFinding;
    if (csv) {
      output.Out += CsvRow(DisplayName(path), grading);
    } else if (json) {
      WriteGradingJson(writer, grading, lang);
    } else {
      if (answers.size() > 1) output.Out += "== " + DisplayName(path) + "\n";
      output.Out += GradingText(grading, lang);
    }
  }
  if (json && answers.size() > 1) writer.EndArray();
  if (json) output.Out = body + "\n";
  return output;
}

}  // namespace

const Command kExerciseCommand{
    "exercise",
    "new --kind K --level L [--seed S] [--conflict C] [--rejected] [--answer] [--json] [-o FILE]"
    " | grade EXERCISE ANSWER... [--json | --csv]",
    "an exercise made from kind, level and seed; or answers graded, every mistake explained",
    RunExercise,
};

CommandOutput RunExercise(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("new or grade is needed");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "new") return RunNew(rest);
  if (args[0] == "grade") return RunGrade(rest);
  throw UsageError("unknown subcommand " + args[0] + " (new or grade)");
}

}  // namespace Orvane::Cli
