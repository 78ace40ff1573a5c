#include "parse/Render.h"

#include <cstdint>
#include <vector>

#include "text/Text.h"

namespace Orvane {
namespace {

// What the renderings ask of a node: its label, and whether that label is a terminal's.
class Labels {
 public:
  Labels(const Grammar& grammar, const ParseTree& tree) : grammar_(grammar), tree_(tree) {}
  std::string_view Text(size_t node) const { return NodeLabel(grammar_, tree_, node); }
  bool Terminal(size_t node) const {
    if (node == 0 && tree_.Failed()) return IsTerminal(tree_.ErrorLabel);
    return grammar_.Symbols.IsTerminal(tree_.Nodes[node].Label);
  }
  const TTNode& Node(size_t node) const { return tree_.Nodes[node]; }

 private:
  const Grammar& grammar_;
  const ParseTree& tree_;
};

void AppendLabelled(std::string& out, const Labels& labels, size_t root) {
  struct Frame {
    size_t Node;
    std::uint32_t Next;  // index of the next child to visit
  };
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const TTNode& node = labels.Node(frame.Node);
    if (frame.Next == 0) {
      out += labels.Text(frame.Node);
      if (node.SubNodeCount == 0) {
        if (!labels.Terminal(frame.Node)) out += "[]";
        stack.pop_back();
        continue;
      }
      out += '[';
    } else if (frame.Next == node.SubNodeCount) {
      out += ']';
      stack.pop_back();
      continue;
    } else {
      out += ' ';
    }
    stack.push_back({node.SubNode + frame.Next++, 0});
  }
}

// The compact style brackets a node only when two or more of its children render non-empty,
// which is known only once the node is done. So one walk writes a placeholder byte where each
// node's text begins, and the node, when done, says whether it becomes "[" and gets its "]";
// a last pass drops the placeholders that stay unused. The placeholders are known by position,
// never by value: labels may hold any byte.
class CompactWriter {
 public:
  CompactWriter(std::string& out, const Labels& labels)
      : out_(out), labels_(labels), start_(out.size()) {}
  void Append(size_t root);

 private:
  struct Frame {
    size_t Node;
    std::uint32_t Next = 0;   // index of the next child
    std::uint8_t Pieces = 0;  // non-empty children so far, counted up to 2
    size_t Slot = 0;          // its placeholder, once its text has begun
  };

  void AddPiece(Frame& parent);
  void Begin();
  void Finish(const Frame& frame);
  void DropPlaceholders();

  std::string& out_;
  const Labels& labels_;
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

void CompactWriter::Append(size_t root) {
  if (labels_.Node(root).SubNodeCount == 0) {
    if (labels_.Terminal(root)) out_ += labels_.Text(root);
    return;
  }
  stack_.push_back(Frame{root});
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    const TTNode& node = labels_.Node(frame.Node);
    if (frame.Next == node.SubNodeCount) {
      Finish(frame);
      stack_.pop_back();
      continue;
    }
    const size_t child = node.SubNode + frame.Next++;
    if (labels_.Node(child).SubNodeCount != 0) {
      stack_.push_back(Frame{child});
    } else if (labels_.Terminal(child)) {
      Begin();
      AddPiece(stack_.back());
      out_ += labels_.Text(child);
    }
  }
  DropPlaceholders();
}

}  // namespace

void AppendTree(std::string& out, const Grammar& grammar, const ParseTree& tree, bool labelled,
                size_t node) {
  if (tree.Nodes.empty()) return;
  const Labels labels(grammar, tree);
  if (labelled) {
    AppendLabelled(out, labels, node);
  } else {
    CompactWriter(out, labels).Append(node);
  }
}

std::string RenderTree(const Grammar& grammar, const ParseTree& tree, bool labelled,
                       size_t node) {
  std::string out;
  AppendTree(out, grammar, tree, labelled, node);
  return out;
}

}  // namespace Orvane
