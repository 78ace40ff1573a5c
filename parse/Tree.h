#pragma once

#include <memory>
#include <string>
#include <vector>

#include "parse/Token.h"

namespace Orvane {

class TTNode;
using TTNodePtr = std::shared_ptr<TTNode>;

// One node of the parse tree.
class TTNode {
 public:
  TTNode() = default;
  explicit TTNode(std::string label) : Label(std::move(label)) {}
  TTNode(const TTNode&) = delete;
  TTNode& operator=(const TTNode&) = delete;
  // Releases the subtree with a loop of its own: a tree a million nodes deep must not recurse.
  ~TTNode();

  std::string Label;               // grammar symbol; on the root after an error, the "$$ " message
  TokenPtr Token;                  // the matched token, terminal nodes only
  std::vector<TTNodePtr> SubNode;  // children in right-side order
};

}  // namespace Orvane
