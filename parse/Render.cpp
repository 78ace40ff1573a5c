#include "parse/Render.h"

#include <cstdint>
#include <vector>

#include "text/Text.h"

namespace Orvane {
namespace {

struct Frame {
  const TTNode* node;
  size_t next;  // index of the next child to visit
};

std::string RenderLabelled(const TTNode& root) {
  std::string out;
  std::vector<Frame> stack{{&root, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const TTNode& node = *frame.node;
    if (frame.next == 0) {
      out += node.Label;
      if (node.SubNode.empty()) {
        if (!IsTerminal(node.Label)) out += "[]";
        stack.pop_back();
        continue;
      }
      out += '[';
    } else if (frame.next == node.SubNode.size()) {
      out += ']';
      stack.pop_back();
      continue;
    } else {
      out += ' ';
    }
    stack.push_back({node.SubNode[frame.next++].get(), 0});
  }
  return out;
}

// The compact style brackets a node only when two or more children render non-empty, which
// depends on the whole subtree. A first walk numbers the nodes in preorder and, from the leaves
// up, counts the non-empty children of each; the second walk writes the text in one pass.
std::string RenderCompact(const TTNode& root) {
  std::vector<const TTNode*> order;
  std::vector<std::uint32_t> parent;
  std::vector<const TTNode*> pending{&root};
  std::vector<std::uint32_t> pendingParent{0};
  while (!pending.empty()) {
    const TTNode* node = pending.back();
    const std::uint32_t up = pendingParent.back();
    pending.pop_back();
    pendingParent.pop_back();
    const auto self = static_cast<std::uint32_t>(order.size());
    order.push_back(node);
    parent.push_back(up);
    for (size_t i = node->SubNode.size(); i-- > 0;) {
      pending.push_back(node->SubNode[i].get());
      pendingParent.push_back(self);
    }
  }

  // pieces[i]: 0, 1, or 2 for "two or more" non-empty pieces under node i.
  std::vector<std::uint8_t> pieces(order.size(), 0);
  for (size_t i = order.size(); i-- > 0;) {
    if (order[i]->SubNode.empty()) pieces[i] = IsTerminal(order[i]->Label) ? 1 : 0;
    if (i > 0 && pieces[i] != 0 && pieces[parent[i]] < 2) ++pieces[parent[i]];
  }

  std::string out;
  struct CompactFrame {
    std::uint32_t index;
    size_t next;
    bool written;  // a non-empty child has been written
  };
  std::uint32_t counter = 0;
  std::vector<CompactFrame> stack{{counter++, 0, false}};
  while (!stack.empty()) {
    CompactFrame& frame = stack.back();
    const TTNode& node = *order[frame.index];
    const bool grouped = !node.SubNode.empty() && pieces[frame.index] == 2;
    if (node.SubNode.empty()) {
      if (pieces[frame.index] != 0) out += node.Label;
      stack.pop_back();
      continue;
    }
    if (frame.next == 0 && grouped) out += '[';
    if (frame.next == node.SubNode.size()) {
      if (grouped) out += ']';
      stack.pop_back();
      continue;
    }
    // The walk visits nodes in the same preorder as the first one, so a counter is the number.
    const std::uint32_t child = counter++;
    ++frame.next;
    if (pieces[child] != 0) {
      if (frame.written) out += ' ';
      frame.written = true;
    }
    stack.push_back({child, 0, false});
  }
  return out;
}

}  // namespace

std::string RenderTree(const TTNode& node, bool labelled) {
  return labelled ? RenderLabelled(node) : RenderCompact(node);
}

}  // namespace Orvane
