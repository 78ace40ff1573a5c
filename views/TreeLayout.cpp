#include "views/TreeLayout.h"

#include <algorithm>
#include <limits>

#include "text/Visible.h"
#include "views/Columns.h"

namespace Orvane {

double LabelBoxWidth(std::string_view shownLabel, const LayoutMetrics& metrics) {
  const auto columns = static_cast<double>(DisplayWidth(VisibleText(shownLabel)));
  return std::max(columns, 1.0) * metrics.CharWidth + 2 * metrics.Padding;
}

namespace {

constexpr std::uint32_t kNil = std::numeric_limits<std::uint32_t>::max();

// Walker's tidy layout in the linear time that Buchheim, Jünger and Leipert give it: subtrees are
// placed side by side as closely as their contours allow, each parent centred over its first and
// last child, and the space a push opens is spread over the subtrees between. The recursion of
// the published form becomes two loops over the node vector, where every node comes before its
// children: backwards, a node's children are done before it; forwards, its parent before it.
class Walker {
 public:
  Walker(const ParseTree& tree, std::vector<double> widths, double gap)
      : tree_(tree), width_(std::move(widths)), gap_(gap) {
    const size_t n = tree.Nodes.size();
    parent_.assign(n, kNil);
    for (size_t v = 0; v < n; ++v) {
      const TTNode& node = tree.Nodes[v];
      for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
        parent_[c] = static_cast<std::uint32_t>(v);
      }
    }
    prelim_.assign(n, 0);
    mod_.assign(n, 0);
    shift_.assign(n, 0);
    change_.assign(n, 0);
    mid_.assign(n, 0);
    thread_.assign(n, kNil);
    ancestor_.resize(n);
    for (size_t v = 0; v < n; ++v) ancestor_[v] = static_cast<std::uint32_t>(v);
  }

  // The centre of every node, relative to the root's.
  std::vector<double> Run();

 private:
  bool Leaf(std::uint32_t v) const { return tree_.Nodes[v].SubNodeCount == 0; }
  std::uint32_t First(std::uint32_t v) const { return tree_.Nodes[v].SubNode; }
  std::uint32_t Last(std::uint32_t v) const {
    return tree_.Nodes[v].SubNode + tree_.Nodes[v].SubNodeCount - 1;
  }
  // The left sibling, or kNil for a first child and the root.
  std::uint32_t LeftSibling(std::uint32_t v) const {
    return parent_[v] == kNil || v == First(parent_[v]) ? kNil : v - 1;
  }
  std::uint32_t Number(std::uint32_t v) const { return v - First(parent_[v]); }
  std::uint32_t NextLeft(std::uint32_t v) const { return Leaf(v) ? thread_[v] : First(v); }
  std::uint32_t NextRight(std::uint32_t v) const { return Leaf(v) ? thread_[v] : Last(v); }
  double Distance(std::uint32_t a, std::uint32_t b) const {
    return (width_[a] + width_[b]) / 2 + gap_;
  }
  void Place(std::uint32_t v);
  void Apportion(std::uint32_t v, std::uint32_t& defaultAncestor);
  void MoveSubtree(std::uint32_t wm, std::uint32_t wp, double shift);
  void ExecuteShifts(std::uint32_t v);

  const ParseTree& tree_;
  std::vector<double> width_;
  double gap_;
  std::vector<std::uint32_t> parent_;
  std::vector<double> prelim_, mod_, shift_, change_, mid_;
  std::vector<std::uint32_t> thread_, ancestor_;
};

// A node's preliminary place once its left sibling has its own: beside it, the subtree below
// moved along by mod; a first child at the centre of its children.
void Walker::Place(std::uint32_t v) {
  const std::uint32_t left = LeftSibling(v);
  if (left == kNil) {
    prelim_[v] = mid_[v];
  } else {
    prelim_[v] = prelim_[left] + Distance(left, v);
    mod_[v] = prelim_[v] - mid_[v];
  }
}

void Walker::MoveSubtree(std::uint32_t wm, std::uint32_t wp, double shift) {
  const double subtrees = static_cast<double>(Number(wp) - Number(wm));
  change_[wp] -= shift / subtrees;
  shift_[wp] += shift;
  change_[wm] += shift / subtrees;
  prelim_[wp] += shift;
  mod_[wp] += shift;
}

void Walker::ExecuteShifts(std::uint32_t v) {
  double shift = 0;
  double change = 0;
  for (std::uint32_t w = Last(v) + 1; w-- > First(v);) {
    prelim_[w] += shift;
    mod_[w] += shift;
    change += change_[w];
    shift += shift_[w] + change;
  }
}

void Walker::Apportion(std::uint32_t v, std::uint32_t& defaultAncestor) {
  const std::uint32_t w = LeftSibling(v);
  if (w == kNil) return;
  std::uint32_t vip = v, vop = v, vim = w, vom = First(parent_[v]);
  double sip = mod_[vip], sop = mod_[vop], sim = mod_[vim], som = mod_[vom];
  while (NextRight(vim) != kNil && NextLeft(vip) != kNil) {
    vim = NextRight(vim);
    vip = NextLeft(vip);
    vom = NextLeft(vom);
    vop = NextRight(vop);
    ancestor_[vop] = v;
    const double shift = (prelim_[vim] + sim) - (prelim_[vip] + sip) + Distance(vim, vip);
    if (shift > 0) {
      const std::uint32_t a =
          parent_[ancestor_[vim]] == parent_[v] ? ancestor_[vim] : defaultAncestor;
      MoveSubtree(a, v, shift);
      sip += shift;
      sop += shift;
    }
    sim += mod_[vim];
    sip += mod_[vip];
    som += mod_[vom];
    sop += mod_[vop];
  }
  if (NextRight(vim) != kNil && NextRight(vop) == kNil) {
    thread_[vop] = NextRight(vim);
    mod_[vop] += sim - sop;
  }
  if (NextLeft(vip) != kNil && NextLeft(vom) == kNil) {
    thread_[vom] = NextLeft(vip);
    mod_[vom] += sip - som;
    defaultAncestor = v;
  }
}

std::vector<double> Walker::Run() {
  const size_t n = tree_.Nodes.size();
  for (size_t i = n; i-- > 0;) {
    const auto v = static_cast<std::uint32_t>(i);
    if (Leaf(v)) continue;  // a leaf's centre is 0; Place puts it beside its left sibling
    std::uint32_t defaultAncestor = First(v);
    for (std::uint32_t c = First(v); c <= Last(v); ++c) {
      Place(c);
      Apportion(c, defaultAncestor);
    }
    ExecuteShifts(v);
    mid_[v] = (prelim_[First(v)] + prelim_[Last(v)]) / 2;
  }
  Place(0);
  // Forwards: each node's place is its preliminary one plus the mods of its ancestors.
  std::vector<double> x(n, 0);
  std::vector<double> above(n, 0);  // the sum of the mods of a node's ancestors
  for (size_t v = 0; v < n; ++v) {
    x[v] = prelim_[v] + above[v];
    const TTNode& node = tree_.Nodes[v];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      above[c] = above[v] + mod_[v];
    }
  }
  return x;
}

}  // namespace

TreeLayout LayOutTree(const Grammar& grammar, const ParseTree& tree, const LayoutMetrics& metrics,
                      const std::vector<std::uint8_t>* folded) {
  TreeLayout layout;
  const size_t count = tree.Nodes.size();
  if (count == 0) return layout;
  // Folded nodes become leaves of a copy; what hangs below them is then reached by no node.
  ParseTree pruned;
  const bool folding = folded != nullptr && folded->size() == count;
  if (folding) {
    pruned.Nodes = tree.Nodes;
    for (size_t i = 0; i < count; ++i) {
      if ((*folded)[i]) pruned.Nodes[i].SubNodeCount = 0;
    }
  }
  const ParseTree& shape = folding ? pruned : tree;
  std::vector<std::uint8_t> shown(count, folding ? 0 : 1);
  shown[0] = 1;
  std::vector<double> widths(count);
  for (size_t i = 0; i < count; ++i) {
    if (folding && shown[i]) {
      const TTNode& node = shape.Nodes[i];
      for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) shown[c] = 1;
    }
    widths[i] = shown[i] ? LabelBoxWidth(ShownLabel(grammar, tree, i), metrics) : 0;
  }
  const std::vector<double> x = Walker(shape, widths, metrics.Gap).Run();

  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  for (size_t i = 0; i < count; ++i) {
    if (!shown[i]) continue;
    left = std::min(left, x[i] - widths[i] / 2);
    right = std::max(right, x[i] + widths[i] / 2);
  }
  layout.Boxes.resize(count);
  std::vector<std::uint32_t> depth(count, 0);
  std::uint32_t deepest = 0;
  for (size_t i = 0; i < count; ++i) {
    const TTNode& node = tree.Nodes[i];
    if (shown[i]) {
      layout.Boxes[i] =
          NodeBox{x[i] - left + metrics.Margin,
                  metrics.Margin + static_cast<double>(depth[i]) * metrics.LevelHeight, widths[i]};
      deepest = std::max(deepest, depth[i]);
      layout.Widest = std::max(layout.Widest, widths[i]);
    }
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      depth[c] = depth[i] + 1;
      if (!shown[c]) layout.Boxes[c] = NodeBox{layout.Boxes[i].X, layout.Boxes[i].Y, 0};
    }
  }
  layout.Width = right - left + 2 * metrics.Margin;
  layout.Height = static_cast<double>(deepest) * metrics.LevelHeight + metrics.BoxHeight +
                  2 * metrics.Margin + metrics.LevelHeight / 2;
  return layout;
}

}  // namespace Orvane
