/*
 * Keeps the tables of subcommands and global options, looks a subcommand up by its name and
 * composes the version line. Both tables are static arrays handed out as spans, so callers share
 * them without copying and the views stay valid while the program runs.
 */
#include "cli/Commands.h"

#include "OrvaneVersion.h"
#include "cli/CheckCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/ExerciseCommand.h"
#include "cli/FixCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/SentencesCommand.h"
#include "cli/SetsCommand.h"
#include "cli/TableCommand.h"
#include "cli/TraceCommand.h"
#include "cli/TreeCommand.h"
#include "cli/WhyCommand.h"

namespace Orvane::Cli {

namespace {

// A subcommand has to be listed here to be found by FindCommand. The entries are addresses, so
// filling the table does not depend on when the other files' objects are initialised.
const Command* const kCommands[] = {&kConvertCommand,  &kSetsCommand,      &kTableCommand,
                                    &kCheckCommand,    &kTraceCommand,     &kTreeCommand,
                                    &kFixCommand,      &kSentencesCommand, &kWhyCommand,
                                    &kExerciseCommand, &kGenerateCommand};

constexpr GlobalOption kGlobalOptions[] = {
    {"--encoding", "utf-8|cp932",
     "how the files are read: UTF-8 (UTF-16 when it starts with its byte-order mark), or "
     "Shift_JIS as Japanese Windows editors save it"},
    {"--lang", "ja|en", "the language of the study views; else LC_ALL, LC_MESSAGES or LANG"},
    {"--help", "", "the usage of orvane-cli, or of one command"},
    {"--version", "", "the version, and the commit when built from a checkout"},
};

}  // namespace

std::span<const Command* const> AllCommands() { return kCommands; }

// The name must match exactly, case included; an unknown one gives nullptr, which the caller has
// to test.
const Command* FindCommand(std::string_view name) {
  for (const Command* command : kCommands) {
    if (command->Name == name) return command;
  }
  return nullptr;
}

std::span<const GlobalOption> GlobalOptions() { return kGlobalOptions; }

std::string VersionLine(std::string_view program) {
  std::string line = std::string(program) + " " + kVersion;
  // With an empty kCommit the line ends after the version, without empty parentheses.
  if (kCommit[0] != '\0') line += std::string(" (") + kCommit + ")";
  return line;
}

}  // namespace Orvane::Cli
