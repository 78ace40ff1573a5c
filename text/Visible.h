#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// The text with control characters spelt out ("\r", "\n", "\t", "\x1b"), so that one cell of a
// table stays on its line and an XML text stays valid; backslashes stay as they are.
std::string VisibleText(std::string_view text);
void AppendVisible(std::string& out, std::string_view text);

}  // namespace Orvane
