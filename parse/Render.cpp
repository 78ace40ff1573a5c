#include "parse/Render.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "text/Cursor.h"
#include "text/Pages.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// What the renderings ask of a node: its label, and whether that label is a terminal's; looked
// up in arrays by symbol id, made once per rendering. Every symbol's text stands in one block,
// after a space and followed by "[]" and room enough that kPadded bytes can be read from it
// whatever its length: the walks write millions of labels of a few bytes, a copy of fixed
// length costs less than one that counts bytes, and a label with the space before it is one
// piece. The error root's label, the one text that is not a symbol's, is asked for apart.
class Labels {
 public:
  static constexpr size_t kPadded = 16;

  Labels(const Grammar& grammar, const ParseTree& tree) : tree_(tree) {
    pieces_.resize(grammar.Symbols.IdLimit());
    grammar.Symbols.ForEach([&](SymbolId id) {
      const std::string& name = grammar.Name(id);
      Piece& piece = pieces_[static_cast<size_t>(id)];
      text_ += ' ';
      piece.At = text_.size();
      piece.Size = name.size();
      piece.Terminal = SymbolTable::IsTerminal(id);
      text_ += name;
      text_ += "[]";
      text_.append(kPadded, '\0');
    });
  }

  // The text of a node other than the root, after a space when spaced.
  std::string_view Name(const TTNode& node, bool spaced = false) const {
    const Piece& piece = PieceOf(node);
    return {text_.data() + piece.At - (spaced ? 1 : 0), piece.Size + (spaced ? 1 : 0)};
  }
  // The labelled text of a node other than the root, after a space when spaced: a leaf whole,
  // "[]" after a nonterminal's name, else up to its "[".
  std::string_view LabelledPiece(const TTNode& node, bool spaced) const {
    const Piece& piece = PieceOf(node);
    const size_t tail = node.SubNodeCount != 0 ? 1 : piece.Terminal ? 0 : 2;
    return {text_.data() + piece.At - (spaced ? 1 : 0), piece.Size + tail + (spaced ? 1 : 0)};
  }
  bool IsTerminal(const TTNode& node) const { return PieceOf(node).Terminal; }

  // The same for any node, the root of an error tree included.
  std::string_view Text(size_t node) const {
    if (node == 0 && tree_.Failed()) return tree_.ErrorLabel;
    return Name(tree_.Nodes[node]);
  }
  bool Terminal(size_t node) const {
    if (node == 0 && tree_.Failed()) return Orvane::IsTerminal(tree_.ErrorLabel);
    return IsTerminal(tree_.Nodes[node]);
  }
  const TTNode& Node(size_t node) const { return tree_.Nodes[node]; }
  size_t Count() const { return tree_.Nodes.size(); }

 private:
  struct Piece {
    size_t At = 0;  // in text_, after the space
    size_t Size = 0;
    bool Terminal = false;
  };
  const Piece& PieceOf(const TTNode& node) const {
    return pieces_[static_cast<size_t>(node.Label)];
  }

  const ParseTree& tree_;
  std::vector<Piece> pieces_;  // by symbol id
  std::string text_;
};

// Writes a piece of Labels' text, of which kPadded bytes can be read, when write holds: in one
// copy of that length where the room allows, the bytes past the piece written over later or
// lying past the end, and where it does not hold, the copy made all the same and kept none of.
// So a walk writes a label, or not, without a branch.
void PutPadded(Cursor& out, std::string_view piece, bool write = true) {
  if (piece.size() <= Labels::kPadded && out.Left() >= Labels::kPadded) {
    out.PutFixed<Labels::kPadded>(piece.data(), write ? piece.size() : 0);
  } else if (write) {
    out.Put(piece);
  }
}

// What a walk from root needs to know beforehand: for the compact style, how each node renders
// (0 empty, 1 one piece passed up as it is, 2 two pieces or more, bracketed), and the length of
// each text. Children come after their parents, so one walk backwards over the nodes from root
// on settles every node after its children. The lengths count every node from root on: exact
// for the whole tree, at least the subtree's for another root.
struct Plan {
  std::vector<std::uint8_t> Pieces;  // by node - root; empty when the compact text is not asked
  size_t CompactSize = 0;
  size_t LabelledSize = 0;
};

Plan MakePlan(const Labels& labels, size_t root, bool compact) {
  Plan plan;
  if (compact) plan.Pieces.assign(labels.Count() - root, 0);
  std::uint8_t* const pieces = plan.Pieces.data();
  size_t compactSize = 0;
  size_t labelledSize = 0;
  // The root apart: its label may be the error's.
  for (size_t i = labels.Count(); i-- > root + 1;) {
    const TTNode& node = labels.Node(i);
    const size_t text = labels.Name(node).size();
    if (node.SubNodeCount == 0) {
      const bool terminal = labels.IsTerminal(node);
      labelledSize += text + (terminal ? 0 : 2);
      if (compact) {
        pieces[i - root] = terminal ? 1 : 0;
        compactSize += terminal ? text : 0;
      }
      continue;
    }
    labelledSize += text + node.SubNodeCount + 1;
    if (!compact) continue;
    const std::uint8_t* const children = pieces + (node.SubNode - root);
    size_t nonEmpty = 0;
    for (size_t c = 0; c < node.SubNodeCount; ++c) nonEmpty += children[c] != 0 ? 1 : 0;
    // Two pieces or more: brackets, and a space between each two.
    compactSize += nonEmpty >= 2 ? nonEmpty + 1 : 0;
    pieces[i - root] = static_cast<std::uint8_t>(nonEmpty < 2 ? nonEmpty : 2);
  }
  plan.CompactSize = compactSize;
  plan.LabelledSize = labelledSize;
  const TTNode& top = labels.Node(root);
  const size_t text = labels.Text(root).size();
  const bool terminal = labels.Terminal(root);
  if (top.SubNodeCount == 0) {
    plan.LabelledSize += text + (terminal ? 0 : 2);
    if (compact && terminal) {
      plan.Pieces[0] = 1;
      plan.CompactSize += text;
    }
    return plan;
  }
  plan.LabelledSize += text + top.SubNodeCount + 1;
  if (compact) {
    size_t nonEmpty = 0;
    for (size_t c = top.SubNode; c < top.SubNode + top.SubNodeCount; ++c) {
      nonEmpty += plan.Pieces[c - root] != 0 ? 1 : 0;
    }
    plan.CompactSize += nonEmpty >= 2 ? nonEmpty + 1 : 0;
    plan.Pieces[0] = static_cast<std::uint8_t>(nonEmpty < 2 ? nonEmpty : 2);
  }
  return plan;
}

struct Frame {
  std::uint32_t Node;
  std::uint32_t Next;  // index of the next child to visit
  bool Wrote;          // compact style: a piece of this node has been written
};

// One walk over the tree below root writing the texts asked for (compact needs the plan's
// pieces). Leaves are written where their parent meets them; only nodes with children take a
// frame. A node that renders empty in the compact style writes nothing there, and neither does
// any node below it.
template <bool kCompact, bool kLabelled>
void Write(Cursor& compact, Cursor& labelled, const Labels& labels, const Plan& plan, size_t root) {
  const auto piecesOf = [&](size_t node) -> std::uint8_t {
    return kCompact ? plan.Pieces[node - root] : 0;
  };
  if (kLabelled) labelled.Put(labels.Text(root));
  if (labels.Node(root).SubNodeCount == 0) {
    if (kLabelled && !labels.Terminal(root)) labelled.Put("[]");
    if (piecesOf(root) != 0) compact.Put(labels.Text(root));
    return;
  }
  if (kLabelled) labelled.Put('[');
  if (piecesOf(root) == 2) compact.Put('[');
  std::vector<Frame> stack{{static_cast<std::uint32_t>(root), 0, false}};
  while (!stack.empty()) {
    Frame frame = stack.back();
    stack.pop_back();
    const TTNode& node = labels.Node(frame.Node);
    // The children one after another, up to the next one with children of its own.
    bool descends = false;
    while (frame.Next < node.SubNodeCount && !descends) {
      const std::uint32_t at = node.SubNode + frame.Next++;
      const TTNode& child = labels.Node(at);
      if (kLabelled) PutPadded(labelled, labels.LabelledPiece(child, frame.Next > 1));
      const std::uint8_t pieces = piecesOf(at);
      if (!kLabelled && pieces == 0) continue;
      const bool spaced = frame.Wrote;
      frame.Wrote = frame.Wrote || pieces != 0;
      if (child.SubNodeCount == 0) {
        if (kCompact) PutPadded(compact, labels.Name(child, spaced), pieces != 0);
        continue;
      }
      if (pieces != 0 && spaced) compact.Put(' ');
      if (pieces == 2) compact.Put('[');
      stack.push_back(frame);
      stack.push_back({at, 0, false});
      descends = true;
    }
    if (descends) continue;
    if (kLabelled) labelled.Put(']');
    if (piecesOf(frame.Node) == 2) compact.Put(']');
  }
}

}  // namespace

void AppendTree(std::string& out, const Grammar& grammar, const ParseTree& tree, bool labelled,
                size_t node) {
  if (tree.Nodes.empty()) return;
  const Labels labels(grammar, tree);
  const Plan plan = MakePlan(labels, node, !labelled);
  // The room for the text at once, cut back to what was written.
  const size_t start = out.size();
  out.resize(start + (labelled ? plan.LabelledSize : plan.CompactSize));
  Cursor cursor(out.data() + start, out.data() + out.size());
  if (labelled) {
    Write<false, true>(cursor, cursor, labels, plan, node);
  } else {
    Write<true, false>(cursor, cursor, labels, plan, node);
  }
  out.resize(static_cast<size_t>(cursor.At() - out.data()));
}

std::string RenderBoth(const Grammar& grammar, const ParseTree& tree, std::string_view before,
                       std::string_view between) {
  std::string out;
  const Labels labels(grammar, tree);
  const Plan plan = tree.Nodes.empty() ? Plan{} : MakePlan(labels, 0, true);
  const size_t size = before.size() + plan.CompactSize + between.size() + plan.LabelledSize;
  // Room past the end for the last copies of fixed length, cut off when all is written.
  out.reserve(size + Labels::kPadded);
  AdviseHugePages(out.data(), out.capacity());
  out.resize(size + Labels::kPadded);
  char* const data = out.data();
  char* const compactEnd = data + before.size() + plan.CompactSize;
  Cursor compact(data + before.size(), compactEnd);
  Cursor labelled(compactEnd + between.size(), data + out.size());
  if (!tree.Nodes.empty()) Write<true, true>(compact, labelled, labels, plan, 0);
  // The lengths are exact for the whole tree: both texts fill their room. The texts around them
  // are copied last, as the copies of fixed length may have written past the compact text.
  assert(compact.Left() == 0 && labelled.Left() == Labels::kPadded);
  before.copy(data, before.size());
  between.copy(compactEnd, between.size());
  out.resize(size);
  return out;
}

std::string RenderTree(const Grammar& grammar, const ParseTree& tree, bool labelled, size_t node) {
  std::string out;
  AppendTree(out, grammar, tree, labelled, node);
  return out;
}

}  // namespace Orvane
