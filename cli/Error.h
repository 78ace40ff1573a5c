#pragma once

#include <stdexcept>

namespace Orvane::Cli {

// A failure the user can mend (bad arguments, an unreadable or ill-formed input). Its text is
// the whole line that goes to standard error, without the program name.
struct CliError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace Orvane::Cli
