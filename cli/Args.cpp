#include "cli/Args.h"

#include <algorithm>

#include "cli/Input.h"

namespace Orvane::Cli {
namespace {

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

}  // namespace

bool Arguments::Has(std::string_view option) const {
  return std::find(Options.begin(), Options.end(), option) != Options.end();
}

Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::vector<std::string_view>& known) {
  Arguments arguments;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || !IsOption(arg)) {
      arguments.Operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (std::find(known.begin(), known.end(), arg) != known.end()) {
      arguments.Options.push_back(arg);
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  return arguments;
}

void RequireOperands(const Arguments& arguments, const std::vector<std::string_view>& names) {
  const std::vector<std::string>& operands = arguments.Operands;
  if (operands.size() > names.size()) {
    throw UsageError("unexpected argument " + operands[names.size()]);
  }
  if (operands.size() < names.size()) {
    throw UsageError("missing " + std::string(names[operands.size()]));
  }
}

void RequireStdinOnce(const std::vector<std::string>& paths) {
  if (std::count(paths.begin(), paths.end(), kStdinPath) > 1) {
    throw UsageError("standard input (-) can be given only once");
  }
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace Orvane::Cli
