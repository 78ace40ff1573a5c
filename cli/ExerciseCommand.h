#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// exercise new: an exercise made from (kind, level, seed); exercise grade: answers graded
// against an exercise file. The status is 1 when an answer has an item that is not right.
extern const Command kExerciseCommand;
CommandOutput RunExercise(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
