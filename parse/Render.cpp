#include "parse/Render.h"

#include <cstdint>
#include <vector>

#include "text/Cursor.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// What the renderings ask of a node: its label, and whether that label is a terminal's; looked
// up in arrays by symbol id, made once per rendering.
class Labels {
 public:
  Labels(const Grammar& grammar, const ParseTree& tree) : tree_(tree) {
    const size_t limit = grammar.Symbols.IdLimit();
    names_.resize(limit);
    leaf_.resize(limit);
    open_.resize(limit);
    grammar.Symbols.ForEach([&](SymbolId id) {
      const auto i = static_cast<size_t>(id);
      names_[i] = grammar.Name(id);
      leaf_[i] = names_[i];
      if (!SymbolTable::IsTerminal(id)) leaf_[i] += "[]";
      open_[i] = names_[i];
      open_[i] += '[';
    });
  }
  // The labelled text of a node other than the root: a leaf whole, else up to its "[".
  std::string_view LabelledPiece(size_t node) const {
    const TTNode& n = tree_.Nodes[node];
    return (n.SubNodeCount == 0 ? leaf_ : open_)[static_cast<size_t>(n.Label)];
  }
  std::string_view Text(size_t node) const {
    if (node == 0 && tree_.Failed()) return tree_.ErrorLabel;
    return names_[static_cast<size_t>(tree_.Nodes[node].Label)];
  }
  bool Terminal(size_t node) const {
    if (node == 0 && tree_.Failed()) return IsTerminal(tree_.ErrorLabel);
    return SymbolTable::IsTerminal(tree_.Nodes[node].Label);
  }
  const TTNode& Node(size_t node) const { return tree_.Nodes[node]; }
  size_t Count() const { return tree_.Nodes.size(); }

 private:
  const ParseTree& tree_;
  std::vector<std::string_view> names_;  // by symbol id
  std::vector<std::string> leaf_;        // the label of a leaf, "[]" after a nonterminal's
  std::vector<std::string> open_;        // the label of a node with children, and "["
};

// The length of the labelled text of the subtrees of the nodes from root on: an upper bound for
// the compact text too, which writes fewer labels, spaces and brackets.
size_t LabelledSize(const Labels& labels, size_t root) {
  size_t size = 0;
  for (size_t i = root; i < labels.Count(); ++i) {
    const TTNode& node = labels.Node(i);
    size += labels.Text(i).size();
    size += node.SubNodeCount > 0 ? node.SubNodeCount + 1 : labels.Terminal(i) ? 0 : 2;
  }
  return size;
}

struct Frame {
  size_t Node;
  std::uint32_t Next;  // index of the next child to visit
  bool Wrote;          // compact style: a piece of this node has been written
};

// Leaves are written where their parent meets them; only nodes with children take a frame.
void WriteLabelled(Cursor& out, const Labels& labels, size_t root) {
  out.Put(labels.Text(root));
  if (labels.Node(root).SubNodeCount == 0) {
    if (!labels.Terminal(root)) out.Put("[]");
    return;
  }
  out.Put('[');
  std::vector<Frame> stack{{root, 0, false}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const TTNode& node = labels.Node(frame.Node);
    if (frame.Next == node.SubNodeCount) {
      out.Put(']');
      stack.pop_back();
      continue;
    }
    if (frame.Next > 0) out.Put(' ');
    const size_t child = node.SubNode + frame.Next++;
    out.Put(labels.LabelledPiece(child));
    if (labels.Node(child).SubNodeCount != 0) stack.push_back({child, 0, false});
  }
}

// How each node renders in the compact style: 0 empty, 1 one piece passed up as it is, 2 two
// pieces or more, bracketed. Children come after their parents, so one walk backwards settles
// every node after its children.
std::vector<std::uint8_t> CompactPieces(const Labels& labels, size_t root) {
  std::vector<std::uint8_t> pieces(labels.Count() - root, 0);
  for (size_t i = labels.Count(); i-- > root;) {
    const TTNode& node = labels.Node(i);
    if (node.SubNodeCount == 0) {
      pieces[i - root] = labels.Terminal(i) ? 1 : 0;
      continue;
    }
    unsigned nonEmpty = 0;
    for (size_t c = node.SubNode; c < node.SubNode + node.SubNodeCount && nonEmpty < 2; ++c) {
      nonEmpty += pieces[c - root] != 0 ? 1 : 0;
    }
    pieces[i - root] = static_cast<std::uint8_t>(nonEmpty);
  }
  return pieces;
}

void WriteCompact(Cursor& out, const Labels& labels, size_t root) {
  const std::vector<std::uint8_t> pieces = CompactPieces(labels, root);
  const auto piecesOf = [&](size_t node) { return pieces[node - root]; };
  if (piecesOf(root) == 0) return;
  if (labels.Node(root).SubNodeCount == 0) {
    out.Put(labels.Text(root));
    return;
  }
  if (piecesOf(root) == 2) out.Put('[');
  std::vector<Frame> stack{{root, 0, false}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const TTNode& node = labels.Node(frame.Node);
    if (frame.Next == node.SubNodeCount) {
      if (piecesOf(frame.Node) == 2) out.Put(']');
      stack.pop_back();
      continue;
    }
    const size_t child = node.SubNode + frame.Next++;
    if (piecesOf(child) == 0) continue;
    if (frame.Wrote) out.Put(' ');
    frame.Wrote = true;
    if (labels.Node(child).SubNodeCount == 0) {
      out.Put(labels.Text(child));
      continue;
    }
    if (piecesOf(child) == 2) out.Put('[');
    stack.push_back({child, 0, false});
  }
}

}  // namespace

void AppendTree(std::string& out, const Grammar& grammar, const ParseTree& tree, bool labelled,
                size_t node) {
  if (tree.Nodes.empty()) return;
  const Labels labels(grammar, tree);
  // The room for the text at once, cut back to what was written.
  const size_t start = out.size();
  out.resize(start + LabelledSize(labels, node));
  Cursor cursor(out.data() + start, out.data() + out.size());
  if (labelled) {
    WriteLabelled(cursor, labels, node);
  } else {
    WriteCompact(cursor, labels, node);
  }
  out.resize(static_cast<size_t>(cursor.At() - out.data()));
}

size_t RenderedSizeBound(const Grammar& grammar, const ParseTree& tree) {
  if (tree.Nodes.empty()) return 0;
  return LabelledSize(Labels(grammar, tree), 0);
}

std::string RenderTree(const Grammar& grammar, const ParseTree& tree, bool labelled, size_t node) {
  std::string out;
  AppendTree(out, grammar, tree, labelled, node);
  return out;
}

}  // namespace Orvane
