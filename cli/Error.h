#pragma once

#include <stdexcept>
#include <string>

#include "text/Visible.h"

namespace Orvane::Cli {

// A failure the user can mend (bad arguments, an unreadable or ill-formed input). Its text is
// the whole line that goes to standard error, without the program name: a line break, a control
// or an invisible character an argument brought into it is spelt out, so that it stays one line
// and shows what was given.
struct CliError : std::runtime_error {
  explicit CliError(const std::string& line) : std::runtime_error(VisibleText(line)) {}
};

}  // namespace Orvane::Cli
