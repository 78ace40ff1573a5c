/*
 * Byte-wise string helpers that share no state; Trim alone returns a view into the caller's text,
 * so that text must outlive the result.
 */
#include "text/Text.h"

namespace Orvane {

std::vector<std::string> SplitText(std::string_view text, std::string_view delim) {
  std::vector<std::string> pieces;
  // An empty delim would match at start again and again, and the loop would never end.
  if (delim.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  size_t start = 0;
  for (size_t hit = text.find(delim); hit != std::string_view::npos;
       hit = text.find(delim, start)) {
    pieces.emplace_back(text.substr(start, hit - start));
    start = hit + delim.size();
  }
  // When text ends in delim, start equals its size and substr yields the empty last piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t hit = text.find(find); hit != std::string_view::npos; hit = text.find(find, start)) {
    out.append(text.substr(start, hit - start));
    out.append(replacement);
    // The search resumes in text, not in out: "aaa" with "aa" replaced by "b" gives "ba".
    start = hit + find.size();
  }
  out.append(text.substr(start));
  return out;
}

bool IsTerminal(std::string_view symbol) {
  if (symbol.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(symbol.front());
  return first < 'A' || first > 'Z';
}

std::string_view Trim(std::string_view text, std::string_view atStart, std::string_view atEnd) {
  const size_t first = text.find_first_not_of(atStart);
  if (first == std::string_view::npos) return text.substr(text.size());
  text.remove_prefix(first);
  const size_t last = text.find_last_not_of(atEnd);
  // Nothing remains when atEnd covers characters atStart lacks, as in Trim("ab", " ", "ab").
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Comparing with the last character kept leaves one space even of a leading run.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace Orvane
