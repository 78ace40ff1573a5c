#pragma once

#include <span>
#include <string>

namespace Orvane {

// An example the README shows, shipped in examples/ and built into the program; its title is
// translated in the study window's context.
struct Example {
  const char* Title;
  const char* Grammar;  // resource path; empty for the sample, which is the core's own
  const char* Program;  // likewise; empty with a grammar: the program is kept
};

// The examples of the study window's menu, in its order.
std::span<const Example> Examples();

// An example's text as installed beside the program (share/orvane/examples next to its bin/),
// so that the menu opens what the installation holds; else the copy built into the program;
// the sample's own text for an empty path.
std::string ReadExample(const char* path, bool grammar);

}  // namespace Orvane
