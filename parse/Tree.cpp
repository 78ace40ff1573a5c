#include "parse/Tree.h"

namespace Orvane {

TTNode::~TTNode() {
  // First child first: the order the driver made the nodes in, which the memory follows.
  std::vector<TTNodePtr> pending(std::make_move_iterator(SubNode.rbegin()),
                                 std::make_move_iterator(SubNode.rend()));
  SubNode.clear();
  while (!pending.empty()) {
    TTNodePtr node = std::move(pending.back());
    pending.pop_back();
    // A node held elsewhere keeps its children; only a last reference hands them over, so the
    // node dies below with an empty SubNode and its destructor has nothing to walk.
    if (node.use_count() == 1) {
      for (auto child = node->SubNode.rbegin(); child != node->SubNode.rend(); ++child) {
        pending.push_back(std::move(*child));
      }
      node->SubNode.clear();
    }
  }
}

}  // namespace Orvane
