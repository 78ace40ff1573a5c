/*
 * Holds the encoding of the run and applies it to each file the commands load. SetInputEncoding
 * must therefore run before the first LoadText, as a later change does not touch text already
 * read.
 */
#include "cli/Input.h"
#include "cli/Language.h"

namespace Orvane::Cli {
namespace {

Encoding inputEncoding = Encoding::Utf8;

}  // namespace

void SetInputEncoding(Encoding encoding) { inputEncoding = encoding; }

Encoding ParseEncoding(const std::string& name) {
  if (const std::optional<Encoding> encoding = EncodingNamed(name)) return *encoding;
  throw CliError(Tr("--encoding: unknown encoding {1} (utf-8 or cp932)",
                    "--encoding: 文字コード {1} には対応していません（utf-8 か cp932）", {name}));
}

std::string LoadText(const std::string& path) { return Orvane::LoadText(path, inputEncoding); }

std::string ShownName(const std::string& path) {
  return path == kStdinPath ? Tr("standard input", "標準入力") : path;
}

}  // namespace Orvane::Cli
