// What a share link opens, as the page asks for it.
#pragma once

#include <string>
#include <string_view>

#include "text/Link.h"

namespace Orvane {

// The address's fragment (without its "#") read: {} for none, {"exercise": {"kind", "level",
// "seed"}} for an exercise's link, {"g", "p"} for the texts of a share link, or {"error"} with
// why it opens nothing: "tooLarge", "notALink" or "brokenLink", the page's keys of its texts.
std::string LinkJson(std::string_view fragment, const LinkLimits& limits = {});

}  // namespace Orvane
