/*
 * Sorts a command's raw arguments into options and operands and checks them, throwing UsageError
 * with a message from Tr when they do not fit. Options that carry a value have to be pulled out
 * with TakeOption before ParseArguments runs, because the latter accepts bare flags only. Its
 * result then goes to the operand checks.
 */
#include "cli/Args.h"

#include <algorithm>

#include "cli/Input.h"
#include "cli/Language.h"

namespace Orvane::Cli {
namespace {

// The size test also keeps front() off an empty argument, which therefore counts as an operand.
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
    // Once "--" has been seen, everything is an operand, even "--json" or a second "--".
    if (optionsEnded || !IsOption(arg)) {
      arguments.Operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (std::find(known.begin(), known.end(), arg) != known.end()) {
      arguments.Options.push_back(arg);
    } else {
      throw UsageError(Tr("unknown option {1}", "{1} というオプションはありません", {arg}));
    }
  }
  return arguments;
}

void RequireOperands(const Arguments& arguments, const std::vector<std::string_view>& names) {
  const std::vector<std::string>& operands = arguments.Operands;
  // The index picks the first surplus operand: with one name and operands a and b, the message
  // names b.
  if (operands.size() > names.size()) {
    throw UsageError(
        Tr("unexpected argument {1}", "余分な引数 {1} があります", {operands[names.size()]}));
  }
  if (operands.size() < names.size()) {
    throw UsageError(Tr("missing {1}", "{1} が指定されていません", {names[operands.size()]}));
  }
}

void RequireStdinOnce(const std::vector<std::string>& paths) {
  if (std::count(paths.begin(), paths.end(), kStdinPath) > 1) {
    throw UsageError(
        Tr("standard input (-) can be given only once", "標準入力（-）は 1 回しか指定できません"));
  }
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name) {
  std::optional<std::string> value;
  std::vector<std::string> rest;
  const std::string prefix = std::string(name) + "=";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      // The "--" is kept along with what follows, so that ParseArguments still sees where the
      // options end.
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (args[i].starts_with(prefix)) {
      // "NAME=" with nothing after it gives an empty value, not an error.
      value = args[i].substr(prefix.size());
    } else if (args[i] == name) {
      if (i + 1 == args.size())
        throw UsageError(Tr("{1} needs a value", "{1} には値が必要です", {name}));
      // The next argument is taken whatever it looks like, even "--" or another option.
      value = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return value;
}

std::uint64_t NumberOption(const std::string& value, std::string_view name, std::uint64_t limit) {
  std::uint64_t number = 0;
  // Nineteen digits are at most 9,999,999,999,999,999,999, which fits in 64 bits, so stoull cannot
  // overflow. Signs, spaces and longer runs, even of zeros, are refused.
  const bool digits = !value.empty() && value.size() <= 19 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  if (digits) number = std::stoull(value);
  if (!digits || number > limit) {
    throw UsageError(Tr("{1} takes a whole number from 0 to {2}, not {3}",
                        "{1} には 0 から {2} までの整数を指定してください（{3} は指定できません）",
                        {name, std::to_string(limit), value}));
  }
  return number;
}

}  // namespace Orvane::Cli
