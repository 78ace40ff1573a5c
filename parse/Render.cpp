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

void AppendLabelled(std::string& out, const TTNode& root) {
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
}

// The compact style brackets a node only when two or more of its children render non-empty,
// which is known only once the node is done. So one walk writes a placeholder byte where each
// node's text begins, and the node, when done, says whether it becomes "[" and gets its "]";
// a last pass drops the placeholders that stay unused. The placeholders are known by position,
// never by value: labels may hold any byte.
class CompactWriter {
 public:
  explicit CompactWriter(std::string& out) : out_(out), start_(out.size()) {}
  void Append(const TTNode& root);

 private:
  struct Frame {
    const TTNode* Node;
    size_t Next = 0;          // index of the next child
    std::uint8_t Pieces = 0;  // non-empty children so far, counted up to 2
    size_t Slot = 0;          // its placeholder, once its text has begun
  };

  void AddPiece(Frame& parent);
  void Begin();
  void Finish(const Frame& frame);
  void DropPlaceholders();

  std::string& out_;
  const size_t start_;  // where this rendering begins in out_
  std::vector<Frame> stack_;
  size_t begun_ = 0;                 // stack_[0, begun_) have begun their text
  std::vector<size_t> places_;       // placeholder positions, in increasing order
  std::vector<std::uint8_t> group_;  // per placeholder: it becomes "["
};

void CompactWriter::AddPiece(Frame& parent) {
  if (parent.Pieces > 0) out_ += ' ';
  if (parent.Pieces < 2) ++parent.Pieces;
}

// A terminal is about to be written: every node above it that has not begun its text begins
// it now, as one more non-empty piece of its parent.
void CompactWriter::Begin() {
  for (; begun_ < stack_.size(); ++begun_) {
    if (begun_ > 0) AddPiece(stack_[begun_ - 1]);
    stack_[begun_].Slot = places_.size();
    places_.push_back(out_.size());
    group_.push_back(0);
    out_ += '[';
  }
}

void CompactWriter::Finish(const Frame& frame) {
  if (begun_ < stack_.size()) return;  // it rendered empty: nothing was written
  --begun_;
  if (frame.Pieces < 2) return;
  group_[frame.Slot] = 1;
  out_ += ']';
}

void CompactWriter::DropPlaceholders() {
  size_t write = start_;
  size_t read = start_;
  for (size_t k = 0; k < places_.size(); ++k) {
    const size_t length = places_[k] - read;
    std::char_traits<char>::move(out_.data() + write, out_.data() + read, length);
    write += length;
    if (group_[k]) out_[write++] = '[';
    read = places_[k] + 1;
  }
  std::char_traits<char>::move(out_.data() + write, out_.data() + read, out_.size() - read);
  out_.resize(write + out_.size() - read);
}

void CompactWriter::Append(const TTNode& root) {
  if (root.SubNode.empty()) {
    if (IsTerminal(root.Label)) out_ += root.Label;
    return;
  }
  stack_.push_back(Frame{&root});
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    if (frame.Next == frame.Node->SubNode.size()) {
      Finish(frame);
      stack_.pop_back();
      continue;
    }
    const TTNode& child = *frame.Node->SubNode[frame.Next++];
    if (!child.SubNode.empty()) {
      stack_.push_back(Frame{&child});
    } else if (IsTerminal(child.Label)) {
      Begin();
      AddPiece(stack_.back());
      out_ += child.Label;
    }
  }
  DropPlaceholders();
}

}  // namespace

void AppendTree(std::string& out, const TTNode& node, bool labelled) {
  if (labelled) {
    AppendLabelled(out, node);
  } else {
    CompactWriter(out).Append(node);
  }
}

std::string RenderTree(const TTNode& node, bool labelled) {
  std::string out;
  AppendTree(out, node, labelled);
  return out;
}

}  // namespace Orvane
