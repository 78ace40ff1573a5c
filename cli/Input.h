#pragma once

#include <string>

#include "cli/Error.h"
#include "text/Input.h"

namespace Orvane::Cli {

// How the files of one run are read, whichever command reads them: set once before the command
// runs (--encoding), UTF-8 otherwise.
void SetInputEncoding(Encoding encoding);
// "utf-8" or "cp932" as EncodingNamed reads them, else a CliError.
Encoding ParseEncoding(const std::string& name);

// The name a text for a person gives a file: its path, or standard input in the run's language
// for "-". JSON names files by DisplayName, the same in every language.
std::string ShownName(const std::string& path);

// A file read as the run reads files; an InputError when it cannot be.
std::string LoadText(const std::string& path);

}  // namespace Orvane::Cli
