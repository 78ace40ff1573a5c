/*
 * Runs a table-driven parse over the words and records an error wherever the stack top and the
 * current word do not fit. The stack holds indices into nodes, and nodes keep their place after
 * being popped, so parent links stay valid for the endless-expansion test. Each turn pops, expands
 * or moves past a word, and the run ends when the words do.
 */
#include "tests/reference/PlainRecovery.h"

#include <algorithm>

#include "tests/reference/PlainAnalysis.h"

namespace Orvane::Reference {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

long Position(const std::vector<std::string>& list, const std::string& item) {
  const auto at = std::find(list.begin(), list.end(), item);
  return at == list.end() ? -1 : at - list.begin();
}

// The right side of "A := x y": {"x", "y"}; of "A :=" the one empty symbol.
std::vector<std::string> RightSide(const std::string& rule) {
  // For "A := x y" rest is " x y": "x" is cut at 1, "y" at 3, and at becomes 5, past the size of
  // 4, which ends the loop.
  const std::string rest = rule.substr(rule.find(":=") + 2);
  if (rest.empty()) return {""};
  std::vector<std::string> symbols;
  size_t at = 1;  // after the space that follows ":="
  while (at <= rest.size()) {
    const size_t end = std::min(rest.find(' ', at), rest.size());
    symbols.push_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return symbols;
}

bool Terminal(const std::string& symbol) {
  return !symbol.empty() && !(symbol[0] >= 'A' && symbol[0] <= 'Z');
}

struct Node {
  std::string Label;
  long Parent = -1;
  long ExpandedAt = -1;  // the count of consumed tokens when it was expanded
};

}  // namespace

std::vector<PlainRecoveryError> PlainRecover(const Grammar& grammar,
                                             const std::vector<std::string>& words,
                                             const std::vector<std::string>& sync) {
  const PlainSets sets = PlainAnalysis(grammar);
  const std::vector<std::string> terminals(grammar.Terminals.begin(), grammar.Terminals.end());
  const std::vector<std::string> nonterminals(grammar.Nonterminals.begin(),
                                              grammar.Nonterminals.end());
  std::vector<PlainRecoveryError> errors;
  std::vector<Node> nodes{{nonterminals.front()}};
  std::vector<long> stack{-1, 0};  // -1 is the bottom "$"
  long consumed = 0;
  size_t i = 0;
  // A skip raises consumed just as a match does, so nonterminals may be expanded afresh after it.
  // A pop leaves the word for the next symbol.
  auto error = [&](const std::string& top, char action) {
    errors.push_back({i, top, action});
    if (action == 's') {
      ++i;
      ++consumed;
    } else {
      stack.pop_back();
    }
  };
  while (i < words.size()) {
    const std::string& word = words[i];
    if (stack.empty()) {
      error("$", 's');
      continue;
    }
    const long top = stack.back();
    const std::string label = top < 0 ? "$" : nodes[static_cast<size_t>(top)].Label;
    if (label.empty()) {
      stack.pop_back();
      continue;
    }
    if (Terminal(label)) {
      if (label == word) {
        stack.pop_back();
        ++i;
        ++consumed;
      } else {
        // A missing terminal is dropped as if it had been read; the bottom stays, so surplus words
        // are skipped above it.
        error(label, top < 0 ? 's' : 'p');
      }
      continue;
    }
    const long column =
        word == "$" ? static_cast<long>(terminals.size()) : Position(terminals, word);
    if (column < 0) {
      error(label, 's');
      continue;
    }
    const long row = Position(nonterminals, label);
    const std::string& rule = sets.Table[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (rule.empty()) {
      // The end marker is not skipped here: that would end the loop with the rest of the stack
      // unreported.
      const bool synch =
          Contains(sets.Follow[static_cast<size_t>(row)], word) || Contains(sync, word);
      error(label, synch || word == "$" ? 'p' : 's');
      continue;
    }
    // With A := A x, the inner A finds its parent A expanded at the same consumed count, so it is
    // popped instead of growing without end.
    bool endless = false;
    for (long p = nodes[static_cast<size_t>(top)].Parent;
         p >= 0 && nodes[static_cast<size_t>(p)].ExpandedAt == consumed;
         p = nodes[static_cast<size_t>(p)].Parent) {
      endless = endless || nodes[static_cast<size_t>(p)].Label == label;
    }
    if (endless) {
      error(label, 'p');
      continue;
    }
    stack.pop_back();
    nodes[static_cast<size_t>(top)].ExpandedAt = consumed;
    const std::vector<std::string> right = RightSide(rule);
    if (right.front() == "#") continue;
    // Pushed from the last to the first, so that the leftmost symbol ends on top.
    for (size_t k = right.size(); k-- > 0;) {
      nodes.push_back({right[k], top});
      stack.push_back(static_cast<long>(nodes.size() - 1));
    }
  }
  return errors;
}

}  // namespace Orvane::Reference
