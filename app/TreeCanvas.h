#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/NewestWins.h"
#include "text/Phrases.h"
#include "views/Analysis.h"

namespace Orvane {

// What a drawing of the tree reads: the analysis, the layout drawn and its index by level, the
// nodes' parents, the folds drawn and how many nodes each node has below it, the marked node.
struct TreeDrawing {
  const Analysis* Result = nullptr;
  const TreeLayout* Layout = nullptr;
  const std::vector<std::uint32_t>* LevelNodes = nullptr;
  const std::vector<std::uint32_t>* LevelStart = nullptr;
  const std::vector<std::int32_t>* Parent = nullptr;
  const std::vector<std::uint8_t>* Folded = nullptr;  // null when nothing is folded
  const std::vector<std::uint32_t>* Hidden = nullptr;
  std::int32_t Marked = -1;
  double Widest = 0;  // the widest box
};

// Called with the level reached and the number of levels; false stops the drawing.
using TreeProgress = std::function<bool(size_t level, size_t levels)>;

// Draws the part of the scene in view into an area of size; false when progress stopped it.
bool DrawTree(QPainter& painter, const TreeDrawing& view, QRectF scene, double scale, QSize size,
              const TreeProgress& progress = {});

// The whole tree as an image, as the SVG picture shows it (no folds, no mark), at scale 1 unless
// that would pass maxPixels. It reads only the analysis, so that it may run on any thread; a
// null image when progress stopped it.
QImage TreePicture(const std::shared_ptr<const Analysis>& result, double maxPixels = 64e6,
                   const TreeProgress& progress = {});

// The parse tree drawn with the layout of the SVG picture, its node kinds styled alike, with a
// legend in a row under it, which can be hidden. Zoom with the wheel or + and -, fit with 0, pan by
// dragging or with the arrow keys; a click selects a node, a double click (or Space) folds its
// subtree into it and unfolds it. A fold's new layout is made off the interface thread, under the
// analysis's rule: a newer fold supersedes it. Meanwhile the canvas draws the layout it has. Only
// what is in view is painted: each level's nodes are found by binary search on x, and when boxes
// are smaller than a few pixels, levels are drawn pixel by pixel into an image.
class TreeCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TreeCanvas(QWidget* parent = nullptr);

  void Show(std::shared_ptr<const Analysis> result, Lang lang);
  const Analysis* Result() const { return result_.get(); }
  void SetLang(Lang lang);

  void ZoomIn();
  void ZoomOut();
  void Fit();
  double Scale() const { return scale_; }
  void SetScale(double scale, QPointF anchor);
  // Centres the view on the scene point.
  void CentreOn(QPointF scene);

  // The node of the selected step, or -1: marked, and brought into view.
  void MarkNode(std::int32_t node);
  std::int32_t MarkedNode() const { return marked_; }
  // Folds a node that has children, or unfolds it; the layout is redone, and shown once it is
  // made (LayoutChanged) with the node where it stood.
  void ToggleFold(std::int32_t node);
  // Whether the node is folded, or asked to be while its layout is made.
  bool IsFolded(std::int32_t node) const;
  // The layout drawn, or nothing without a tree.
  const TreeLayout* Layout() const { return layout_; }
  // The node drawn at a point of the widget, or -1.
  std::int32_t NodeAt(QPoint point) const;

  // The whole tree as TreePicture draws it.
  QImage Picture(double maxPixels = 64e6) const;

  void SetLegendShown(bool shown);
  bool LegendShown() const { return legendShown_; }
  // The height the tree is drawn in, above the legend.
  int TreeHeight() const;
  // The scene point drawn at a point of the widget.
  QPointF SceneAt(QPointF point) const { return origin_ + point / scale_; }
  // How many nodes a node has below it, which its fold hides.
  size_t NodesBelow(std::int32_t node) const {
    return node >= 0 && size_t(node) < Below().size() ? Below()[size_t(node)] : 0;
  }

  // The layout of a tree with folds, made on a thread; replaced by the tests to hold one.
  std::function<TreeLayout(const Grammar& grammar, const ParseTree& tree,
                           const std::vector<std::uint8_t>& folded)>
      LayOut;

 signals:
  void NodeSelected(std::int32_t node);
  // The layout drawn is another: a fold's new layout has come, or a new tree.
  void LayoutChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A layout with folds and its level index.
  struct Folding {
    std::vector<std::uint8_t> Folded;
    TreeLayout Layout;
    std::vector<std::uint32_t> LevelNodes, LevelStart;
  };
  void Relayout();
  // Draws a layout made with folds, or the analysis's own without any.
  void UseLayout(std::shared_ptr<const Folding> folding);
  bool DrawnFolded(std::uint32_t node) const;
  std::int32_t ShownNode(std::int32_t node) const;  // the node or its folded ancestor
  QRectF SceneInView() const;
  TreeDrawing View() const;
  void DrawLegend(QPainter& painter, QRect strip) const;
  int LegendHeight() const;

  std::shared_ptr<const Analysis> result_;
  Lang lang_ = Lang::En;
  // The analysis's parents and counts below each node, or empty ones before an analysis.
  const std::vector<std::int32_t>& Parents() const {
    return result_ ? result_->Parents : kNoParents;
  }
  const std::vector<std::uint32_t>& Below() const { return result_ ? result_->Below : kNoneBelow; }
  static inline const std::vector<std::int32_t> kNoParents{};
  static inline const std::vector<std::uint32_t> kNoneBelow{};
  // The folds asked for; those of the layout drawn are its own.
  std::vector<std::uint8_t> folded_;
  size_t foldedCount_ = 0;
  std::int32_t anchor_ = -1;  // the node last folded or unfolded, kept in place on screen
  // The layout drawn: the analysis's own, or one redone with folds.
  std::shared_ptr<const Folding> folding_;
  const TreeLayout* layout_ = nullptr;
  const std::vector<std::uint32_t>* levelNodes_ = nullptr;
  const std::vector<std::uint32_t>* levelStart_ = nullptr;
  double widest_ = 0;  // the widest box

  double scale_ = 1;
  QPointF origin_;  // the scene point at the widget's top left
  QPoint pressedAt_;
  QPointF pressedOrigin_;
  bool dragged_ = false;
  std::int32_t marked_ = -1;
  bool fitPending_ = false;  // a new tree is fitted once the canvas has its size
  bool legendShown_ = true;
  bool userView_ = false;  // zoomed or moved since the tree was last fitted
  bool holdView_ = false;  // a new tree kept the view: marking its node leaves the view alone
  NewestWins relayout_;    // last, so that it is stopped before the rest is destroyed
};

}  // namespace Orvane
