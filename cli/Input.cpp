/*
 * Keeps the run's input encoding in one file-local variable that LoadText passes to the outer
 * namespace's reader, so a change affects only later reads.
 */
#include "cli/Input.h"

namespace Orvane::Cli {
namespace {

Encoding inputEncoding = Encoding::Utf8;

}  // namespace

void SetInputEncoding(Encoding encoding) { inputEncoding = encoding; }

Encoding ParseEncoding(const std::string& name) {
  if (const std::optional<Encoding> encoding = EncodingNamed(name)) return *encoding;
  throw CliError("--encoding: unknown encoding " + name + " (utf-8 or cp932)");
}

std::string LoadText(const std::string& path) { return Orvane::LoadText(path, inputEncoding); }

}  // namespace Orvane::Cli
