// orvane-manual: writes the manual pages and the bash completion of the build, made from the
// commands of orvane-cli.   orvane-manual OUTDIR DATE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/Manual.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps each newline a single byte on platforms that would otherwise translate it.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Output is buffered, so a full disk may show only when it is flushed; testing the stream after
  // the flush catches that as well as a file that did not open.
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Orvane;
  using Cli::ManualOf;
  if (argc != 3) {
    std::fputs("usage: orvane-manual OUTDIR DATE\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::string date = argv[2];
  // The && chain stops at the first file that fails: later ones are not written, and those already
  // written stay in place.
  const bool ok =
      Write(dir / "man1/orvane-cli.1", Cli::ManualPage(ManualOf::Cli, Lang::En, date)) &&
      Write(dir / "man1/orvane.1", Cli::ManualPage(ManualOf::Window, Lang::En, date)) &&
      Write(dir / "ja/man1/orvane-cli.1", Cli::ManualPage(ManualOf::Cli, Lang::Ja, date)) &&
      Write(dir / "ja/man1/orvane.1", Cli::ManualPage(ManualOf::Window, Lang::Ja, date)) &&
      Write(dir / "completions/orvane-cli", Cli::BashCompletion());
  if (!ok) {
    std::fprintf(stderr, "orvane-manual: cannot write into %s\n", argv[1]);
    return 2;
  }
  return 0;
}
