#include "parse/Tree.h"

namespace Orvane {

TTNode::~TTNode() {
  std::vector<TTNodePtr> pending = std::move(SubNode);
  while (!pending.empty()) {
    TTNodePtr node = std::move(pending.back());
    pending.pop_back();
    // A node held elsewhere keeps its children; only a last reference hands them over, so the
    // node dies below with an empty SubNode and its destructor has nothing to walk.
    if (node.use_count() == 1) {
      for (TTNodePtr& child : node->SubNode) pending.push_back(std::move(child));
      node->SubNode.clear();
    }
  }
}

}  // namespace Orvane
