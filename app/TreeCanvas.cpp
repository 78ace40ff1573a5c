#include "app/TreeCanvas.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ControlText.h"
#include "views/NodeStyles.h"
#include "views/TreeModel.h"

namespace Orvane {
namespace {

// Shared by the layout of folded trees, the drawing and the search for the node under the pointer.
// The last two turn heights into levels with it, so a layout drawn here must be built with the
// same measures.
const LayoutMetrics kMetrics;

QColor Colour(Rgb colour) { return QColor(QRgb(colour)); }

// A kind's border, its dashes as long as the SVG picture's whatever the pen's width.
QPen Border(const NodeStyle& style, double width) {
  QPen pen(Colour(style.Stroke), width);
  // Qt counts dashes in pen widths, hence the division: a dash of 4 with a pen 2 wide is passed as
  // 2 and comes out 4 long.
  if (style.Dash[0] != 0) pen.setDashPattern({style.Dash[0] / width, style.Dash[1] / width});
  return pen;
}

const QColor kMark(0xf5, 0x7c, 0x00);
const QColor kEdge = Colour(kEdgeColour);

QFont LabelFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(12);
  return font;
}

}  // namespace

namespace {

// The range of one level's nodes whose boxes may meet [left, right] of the scene.
std::pair<size_t, size_t> LevelRange(const TreeDrawing& view, size_t level, double left,
                                     double right) {
  // LevelNodes holds the nodes level by level, ordered by X within a level, and LevelStart has one
  // entry more than there are levels, so level + 1 is valid for the last one. Boxes are centred on
  // X, so the search widens by half the widest box: for 100 to 300 and a widest box of 80 it keeps
  // centres from 60 to 340. The result is a half-open range of positions in LevelNodes, and may
  // include narrow boxes that fall short of the view.
  const std::vector<std::uint32_t>& nodes = *view.LevelNodes;
  const auto begin = nodes.begin() + (*view.LevelStart)[level];
  const auto end = nodes.begin() + (*view.LevelStart)[level + 1];
  const auto& boxes = view.Layout->Boxes;
  const double reach = view.Widest / 2;
  const auto first = std::lower_bound(begin, end, left - reach,
                                      [&](std::uint32_t v, double x) { return boxes[v].X < x; });
  const auto last = std::upper_bound(first, end, right + reach,
                                     [&](double x, std::uint32_t v) { return x < boxes[v].X; });
  return {size_t(first - nodes.begin()), size_t(last - nodes.begin())};
}

// Boxes of a pixel or two: each level's nodes are written into an image, one pixel column a
// node at most, jumping over the nodes that would fall on a column already drawn.
bool DrawOverview(QPainter& painter, const TreeDrawing& view, QRectF scene, double scale,
                  QSize size, const TreeProgress& progress) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto& boxes = view.Layout->Boxes;
  const auto& nodes = view.Result->Run.Parse.Tree.Nodes;
  const size_t levels = view.LevelStart->size() - 1;
  const double top = scene.top(), left = scene.left();
  const auto firstLevel = static_cast<long>(std::max(
      0.0, std::floor((top - kMetrics.Margin - kMetrics.BoxHeight) / kMetrics.LevelHeight)));
  long lastRow = -1;
  for (size_t level = size_t(firstLevel); level < levels; ++level) {
    const double y = kMetrics.Margin + double(level) * kMetrics.LevelHeight;
    const int row = static_cast<int>((y - top) * scale);
    if (row >= size.height()) break;
    if (row < 0) continue;
    if (progress && !progress(level, levels)) return false;
    // Levels that fall on one pixel row: the first drawn stands for them (a deep spine).
    if (row == lastRow && (*view.LevelStart)[level + 1] - (*view.LevelStart)[level] < 2) continue;
    lastRow = row;
    const int rows = std::max(1, static_cast<int>(kMetrics.BoxHeight * scale));
    const auto [from, to] = LevelRange(view, level, left, scene.right());
    size_t i = from;
    while (i < to) {
      const std::uint32_t v = (*view.LevelNodes)[i];
      const NodeBox& box = boxes[v];
      const int x0 = std::max(0, static_cast<int>((box.X - box.Width / 2 - left) * scale));
      const int x1 =
          std::min(size.width() - 1, static_cast<int>((box.X + box.Width / 2 - left) * scale));
      const QRgb colour = (view.Marked >= 0 && v == std::uint32_t(view.Marked))
                              ? kMark.rgb()
                              : QRgb(StyleOf(nodes[v].Kind).Stroke);
      for (int r = row; r < std::min(size.height(), row + rows); ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int x = x0; x <= x1; ++x) line[x] = colour;
      }
      // The next node that starts right of this pixel column.
      const double nextX = left + (x1 + 1) / scale;
      const auto next = std::lower_bound(
          view.LevelNodes->begin() + static_cast<std::ptrdiff_t>(i) + 1,
          view.LevelNodes->begin() + static_cast<std::ptrdiff_t>(to), nextX,
          [&](std::uint32_t w, double x) { return boxes[w].X + boxes[w].Width / 2 < x; });
      i = size_t(next - view.LevelNodes->begin());
    }
  }
  painter.drawImage(0, 0, image);
  return true;
}

bool DrawBoxes(QPainter& painter, const TreeDrawing& view, QRectF scene, double scale, bool labels,
               const TreeProgress& progress) {
  const auto& boxes = view.Layout->Boxes;
  const ParseTree& tree = view.Result->Run.Parse.Tree;
  const Grammar& grammar = view.Result->Check.Analysed;
  const size_t levels = view.LevelStart->size() - 1;
  const double h = kMetrics.BoxHeight;
  const long firstLevel = std::max(
      0L,
      static_cast<long>(std::floor((scene.top() - kMetrics.Margin - h) / kMetrics.LevelHeight)));
  const long lastLevel = std::min(
      long(levels) - 1,
      static_cast<long>(std::ceil((scene.bottom() - kMetrics.Margin) / kMetrics.LevelHeight)) + 1);
  const std::int32_t marked = view.Marked;
  painter.setRenderHint(QPainter::Antialiasing, scale >= 0.5);
  // Edges first, each from a node in view to its parent.
  QPen edge(kEdge, kEdgeWidth);
  edge.setCosmetic(scale < 1);
  painter.setPen(edge);
  for (long level = std::max(1L, firstLevel); level <= lastLevel + 1 && level < long(levels);
       ++level) {
    const auto [from, to] = LevelRange(view, size_t(level), scene.left(), scene.right());
    for (size_t i = from; i < to; ++i) {
      const std::uint32_t v = (*view.LevelNodes)[i];
      const NodeBox& child = boxes[v];
      const NodeBox& parent = boxes[size_t((*view.Parent)[v])];
      painter.drawLine(QPointF(parent.X, parent.Y + h), QPointF(child.X, child.Y));
    }
  }
  QFont font = LabelFont();
  painter.setFont(font);
  for (long level = firstLevel; level <= lastLevel; ++level) {
    if (progress && !progress(size_t(level), levels)) return false;
    const auto [from, to] = LevelRange(view, size_t(level), scene.left(), scene.right());
    for (size_t i = from; i < to; ++i) {
      const std::uint32_t v = (*view.LevelNodes)[i];
      const NodeBox& box = boxes[v];
      const TTNode& node = tree.Nodes[v];
      const NodeStyle& style = StyleOf(node.Kind);
      const QRectF rect(box.X - box.Width / 2, box.Y, box.Width, h);
      const bool folded = view.Folded != nullptr && (*view.Folded)[v] != 0;
      painter.setPen(std::int32_t(v) == marked ? QPen(kMark, 3) : Border(style, kBorderWidth));
      painter.setBrush(Colour(style.Fill));
      if (folded) {
        // A folded subtree: a second box behind the node.
        painter.drawRoundedRect(rect.translated(3, 3), 3, 3);
      }
      const double radius = style.Round ? h / 2 : 3;
      painter.drawRoundedRect(rect, radius, radius);
      if (!labels) continue;
      painter.setPen(Colour(style.Text));
      const std::string_view label = ShownLabel(grammar, tree, v);
      painter.drawText(rect, Qt::AlignCenter, Q(label));
      if (ShowsEpsilon(node)) {
        painter.setPen(Colour(kEpsilonColour));
        painter.drawText(QRectF(rect.left(), rect.bottom() + 1, rect.width(), h * 0.8),
                         Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("ε"));
      }
      if (folded) {
        // How many nodes the fold hides, under the box and never cut to its width.
        painter.setPen(Colour(style.Stroke));
        const size_t hidden = v < view.Hidden->size() ? (*view.Hidden)[v] : 0;
        painter.drawText(QRectF(rect.left(), rect.bottom() + 3, rect.width(), h),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         QStringLiteral("▸ +%1").arg(hidden));
      }
    }
  }
  return true;
}

}  // namespace

bool DrawTree(QPainter& painter, const TreeDrawing& view, QRectF scene, double scale, QSize size,
              const TreeProgress& progress) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  // Layout is tested first because the canvas sets LevelStart to null along with it. A blank
  // picture counts as finished, so the answer is true.
  if (view.Layout == nullptr || view.LevelStart->size() < 2) return true;
  // The height of a box on screen picks the detail. For a box 20 units high, scale 0.1 gives 2
  // pixels and the overview, 0.3 gives 6 and boxes without text, and 0.5 gives 10 and labels.
  const double boxPixels = kMetrics.BoxHeight * scale;
  if (boxPixels < 3) return DrawOverview(painter, view, scene, scale, size, progress);
  painter.save();
  // The clip is set in pixels, before the transform. Scaling comes before the shift so that the
  // shift is in scene units: with the scene's left at 100 and scale 2, x = 150 lands on pixel 100.
  painter.setClipRect(QRect(QPoint(0, 0), size));
  painter.scale(scale, scale);
  painter.translate(-scene.topLeft());
  const bool done = DrawBoxes(painter, view, scene, scale, boxPixels >= 9, progress);
  painter.restore();
  return done;
}

QImage TreePicture(const std::shared_ptr<const Analysis>& result, double maxPixels,
                   const TreeProgress& progress) {
  if (!result || result->Run.Parse.Tree.Nodes.empty()) return {};
  const TreeLayout& layout = result->Layout;
  // The picture of the SVG: the analysis's own layout, no folds and no mark.
  const std::vector<std::uint32_t> none;
  TreeDrawing view;
  view.Result = result.get();
  view.Layout = &layout;
  view.LevelNodes = &result->LevelNodes;
  view.LevelStart = &result->LevelStart;
  view.Parent = &result->Parents;
  view.Hidden = &none;
  view.Widest = layout.Widest;
  double scale = 1;
  const double pixels = layout.Width * layout.Height;
  if (pixels > maxPixels) scale = std::sqrt(maxPixels / pixels);
  scale = std::min({scale, 32000 / layout.Width, 32000 / layout.Height});
  const QSize size(std::max(1, int(std::ceil(layout.Width * scale))),
                   std::max(1, int(std::ceil(layout.Height * scale))));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  const bool done =
      DrawTree(painter, view, QRectF(0, 0, size.width() / scale, size.height() / scale), scale,
               size, progress);
  painter.end();
  return done ? image : QImage();
}

TreeCanvas::TreeCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // Qt does not clear the background with this attribute, so paintEvent must fill the whole
  // widget: DrawTree whitens the tree's area and DrawLegend fills its strip.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  // ToggleFold copies this function into its job, so it works from its arguments and touches no
  // member of the canvas.
  LayOut = [](const Grammar& grammar, const ParseTree& tree,
              const std::vector<std::uint8_t>& folded) {
    return LayOutTree(grammar, tree, kMetrics, &folded);
  };
}

void TreeCanvas::Show(std::shared_ptr<const Analysis> result, Lang lang) {
  const bool hadTree = layout_ != nullptr;
  result_ = std::move(result);
  lang_ = lang;
  marked_ = -1;
  // The parents and the counts below each node come with the analysis, made on its thread.
  const size_t count = result_ ? result_->Run.Parse.Tree.Nodes.size() : 0;
  folded_.assign(count, 0);
  foldedCount_ = 0;
  anchor_ = -1;
  Relayout();
  // An edit keeps the zoom and the place the user chose; a view never touched fits the tree.
  if (hadTree && userView_ && layout_ != nullptr) {
    SetScale(scale_, QPointF(0, 0));
    // The step the views mark next, as they show this analysis, does not move the view either.
    holdView_ = true;
    QTimer::singleShot(0, this, [this] { holdView_ = false; });
    return;
  }
  fitPending_ = !isVisible();
  Fit();
}

void TreeCanvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fitPending_) {
    fitPending_ = false;
    Fit();
    // The fit changed scale and origin, so the mark is set again to test whether its node is in
    // view.
    if (marked_ >= 0) MarkNode(marked_);
  }
}

void TreeCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitPending_ && isVisible()) {
    fitPending_ = false;
    Fit();
    if (marked_ >= 0) MarkNode(marked_);
  }
}

// The language affects the legend alone, so a repaint is enough.
void TreeCanvas::SetLang(Lang lang) {
  lang_ = lang;
  update();
}

void TreeCanvas::Relayout() {
  // A fold layout still being made is given up first, or it could replace the analysis's own
  // layout chosen on the next line.
  relayout_.Supersede();
  UseLayout(nullptr);
}

void TreeCanvas::UseLayout(std::shared_ptr<const Folding> folding) {
  const bool anchored = anchor_ >= 0 && layout_ != nullptr;
  const NodeBox before = anchored ? layout_->Boxes[size_t(anchor_)] : NodeBox{};
  // The old layout, a box a node, is freed off the interface thread.
  relayout_.Free(std::exchange(folding_, std::move(folding)));
  layout_ = nullptr;
  levelNodes_ = levelStart_ = nullptr;
  widest_ = 0;
  if (result_ && !result_->Run.Parse.Tree.Nodes.empty()) {
    layout_ = folding_ ? &folding_->Layout : &result_->Layout;
    levelNodes_ = folding_ ? &folding_->LevelNodes : &result_->LevelNodes;
    levelStart_ = folding_ ? &folding_->LevelStart : &result_->LevelStart;
    widest_ = layout_->Widest;
    // The node folded or unfolded stays where the eye is.
    if (anchored) {
      const NodeBox after = layout_->Boxes[size_t(anchor_)];
      origin_ += QPointF(after.X - before.X, after.Y - before.Y);
    }
  }
  update();
  emit LayoutChanged();
}

// Tells what the user has asked for, which can run ahead of the picture while a layout is being
// made; DrawnFolded tells what the current layout shows.
bool TreeCanvas::IsFolded(std::int32_t node) const {
  return node >= 0 && static_cast<size_t>(node) < folded_.size() && folded_[size_t(node)] != 0;
}

bool TreeCanvas::DrawnFolded(std::uint32_t node) const {
  return folding_ && folding_->Folded[node] != 0;
}

void TreeCanvas::ToggleFold(std::int32_t node) {
  if (!result_ || node < 0 || static_cast<size_t>(node) >= folded_.size()) return;
  const auto at = static_cast<size_t>(node);
  if (!folded_[at] && result_->Run.Parse.Tree.Nodes[at].SubNodeCount == 0) return;
  folded_[at] = folded_[at] ? 0 : 1;
  foldedCount_ += folded_[at] ? 1 : size_t(-1);
  anchor_ = node;
  if (foldedCount_ == 0) {
    Relayout();
    return;
  }
  // A newer fold supersedes this one's layout, made or not; the folds travel with it.
  relayout_.Run(
      this,
      [this, result = result_, folded = folded_,
       layOut = LayOut](std::uint64_t generation) mutable -> std::unique_ptr<Folding> {
        if (!relayout_.IsNewest(generation)) return nullptr;
        auto made = std::make_unique<Folding>();
        made->Layout = layOut(result->Check.Analysed, result->Run.Parse.Tree, folded);
        IndexLevels(result->Run.Parse.Tree, made->Layout, made->LevelNodes, made->LevelStart);
        made->Folded = std::move(folded);
        return made;
      },
      [this](std::shared_ptr<const Folding> made) { UseLayout(std::move(made)); });
}

std::int32_t TreeCanvas::ShownNode(std::int32_t node) const {
  // The highest folded ancestor hides the node; without one the node shows itself.
  std::int32_t shown = node;
  // The walk goes right up to the root, so the last folded ancestor met wins: for node 9 under 5
  // under 2, with 5 and 2 folded, the answer is 2.
  for (std::int32_t v = node; v >= 0; v = Parents()[size_t(v)]) {
    if (v != node && DrawnFolded(std::uint32_t(v))) shown = v;
  }
  return shown;
}

QRectF TreeCanvas::SceneInView() const {
  // Pixels divided by the scale give scene units: 800 pixels at 0.5 show 1600 units. The legend's
  // strip is left out.
  return {origin_, QSizeF(width() / scale_, TreeHeight() / scale_)};
}

void TreeCanvas::SetScale(double scale, QPointF anchor) {
  // Large trees lower the limit to half the scale that fits them, so the whole tree can be seen:
  // 40000 units in 800 pixels fit at 0.02 and may shrink to 0.01. Other trees stop at 0.05.
  const double low =
      layout_ ? std::min(0.05, 0.5 * std::min(width() / std::max(1.0, layout_->Width),
                                              TreeHeight() / std::max(1.0, layout_->Height)))
              : 0.05;
  scale = std::clamp(scale, std::max(low, 1e-6), 8.0);
  userView_ = true;
  // The scene point under anchor stays under it. With origin 100 and anchor 200, going from scale
  // 1 to 2 holds point 300 by moving the origin to 200.
  const QPointF scene = origin_ + anchor / scale_;
  scale_ = scale;
  origin_ = scene - anchor / scale_;
  update();
}

void TreeCanvas::ZoomIn() { SetScale(scale_ * 1.25, QPointF(width() / 2.0, TreeHeight() / 2.0)); }
void TreeCanvas::ZoomOut() { SetScale(scale_ / 1.25, QPointF(width() / 2.0, TreeHeight() / 2.0)); }

void TreeCanvas::Fit() {
  if (!layout_ || layout_->Width <= 0) {
    scale_ = 1;
    origin_ = {};
    update();
    return;
  }
  // Marks the view as untouched, so the next analysis is fitted too instead of keeping this place.
  userView_ = false;
  const double w = std::max(1, width()), h = TreeHeight();
  // Capped at 1, so a small tree is not blown up.
  scale_ = std::min({1.0, w / layout_->Width, h / layout_->Height});
  // Centres the tree; the origin goes negative where the view is larger: 400 units in a view of
  // 1000 give -300.
  origin_ = QPointF((layout_->Width - w / scale_) / 2, (layout_->Height - h / scale_) / 2);
  update();
}

// Leaves userView_ alone, so a move made to follow a mark does not count as the user's choice.
void TreeCanvas::CentreOn(QPointF scene) {
  origin_ = scene - QPointF(width() / 2.0, TreeHeight() / 2.0) / scale_;
  update();
}

void TreeCanvas::MarkNode(std::int32_t node) {
  if (!layout_ || node < 0 || static_cast<size_t>(node) >= layout_->Boxes.size()) {
    marked_ = -1;
    update();
    return;
  }
  marked_ = node;
  // marked_ keeps the node asked for, even inside a fold; the view follows the box that stands for
  // it.
  const NodeBox& box = layout_->Boxes[size_t(ShownNode(node))];
  const QPointF centre(box.X, box.Y + kMetrics.BoxHeight / 2);
  // Moved only when the node is out of view, so that stepping does not shake the picture.
  if (!holdView_ && !SceneInView()
                         .adjusted(20 / scale_, 20 / scale_, -20 / scale_, -20 / scale_)
                         .contains(centre)) {
    CentreOn(centre);
  }
  update();
}

std::int32_t TreeCanvas::NodeAt(QPoint point) const {
  if (!layout_ || levelStart_->size() < 2 || point.y() >= TreeHeight()) return -1;
  const QPointF scene = origin_ + QPointF(point) / scale_;
  // Kept as a double until checked, since a point above the tree gives a negative level, which
  // must not become a size_t.
  const double level = std::floor((scene.y() - kMetrics.Margin) / kMetrics.LevelHeight);
  if (level < 0 || level >= double(levelStart_->size() - 1)) return -1;
  // The range is a rough choice by the widest box, so each candidate's own box is tested. A point
  // in the gap between boxes gives -1.
  const auto [from, to] = LevelRange(View(), size_t(level), scene.x(), scene.x());
  for (size_t i = from; i < to; ++i) {
    const std::uint32_t v = (*levelNodes_)[i];
    const NodeBox& box = layout_->Boxes[v];
    if (std::abs(scene.x() - box.X) <= box.Width / 2 && scene.y() >= box.Y &&
        scene.y() <= box.Y + kMetrics.BoxHeight) {
      return static_cast<std::int32_t>(v);
    }
  }
  return -1;
}

// The pointers are borrowed from result_ and folding_, so the drawing is made afresh for each use
// and must not be kept past a change of layout.
TreeDrawing TreeCanvas::View() const {
  TreeDrawing view;
  view.Result = result_.get();
  view.Layout = layout_;
  view.LevelNodes = levelNodes_;
  view.LevelStart = levelStart_;
  view.Parent = &Parents();
  view.Folded = folding_ ? &folding_->Folded : nullptr;
  view.Hidden = &Below();
  // A marked node hidden by a fold is shown by marking the fold.
  view.Marked = marked_ >= 0 ? ShownNode(marked_) : -1;
  view.Widest = widest_;
  return view;
}

void TreeCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSize area(width(), TreeHeight());
  DrawTree(painter, View(), SceneInView(), scale_, area);
  if (legendShown_) DrawLegend(painter, QRect(0, area.height(), width(), height() - area.height()));
}

void TreeCanvas::DrawLegend(QPainter& painter, QRect strip) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(strip, QColor(0xf7, 0xf8, 0xfa));
  painter.setPen(QColor(0xd0, 0xd4, 0xda));
  painter.drawLine(strip.topLeft(), strip.topRight());
  const QFontMetrics metrics(font());
  painter.setFont(font());
  // One row under the tree, so that it covers no node.
  int x = strip.left() + 8;
  for (const NodeStyle& style : kNodeStyles) {
    painter.setPen(Border(style, kBorderWidth));
    painter.setBrush(Colour(style.Fill));
    const double radius = style.Round ? 6 : 2;
    const QRectF sample(x, strip.top() + (strip.height() - 14) / 2.0, 22, 14);
    painter.drawRoundedRect(sample, radius, radius);
    const QString name = Q(Say(lang_, style.Name));
    painter.setPen(Colour(kLabelColour));
    const int textWidth = metrics.horizontalAdvance(name);
    painter.drawText(QRect(x + 28, strip.top(), textWidth + 4, strip.height()), Qt::AlignVCenter,
                     name);
    x += 28 + textWidth + 16;
  }
  painter.restore();
}

int TreeCanvas::LegendHeight() const { return legendShown_ ? fontMetrics().height() + 12 : 0; }
// At least 1, so that a very low widget still gives Fit a scale above zero, by which other methods
// divide.
int TreeCanvas::TreeHeight() const { return std::max(1, height() - LegendHeight()); }

void TreeCanvas::SetLegendShown(bool shown) {
  legendShown_ = shown;
  update();
}

// Takes the analysis's own layout, so the picture ignores the folds, zoom and mark on screen.
QImage TreeCanvas::Picture(double maxPixels) const {
  return result_ ? TreePicture(result_, maxPixels) : QImage();
}

void TreeCanvas::wheelEvent(QWheelEvent* event) {
  // A wheel notch is 120 units and zooms by 1.25, like ZoomIn; half a notch gives about 1.12. A
  // purely sideways scroll gives 0 and does not count as the user choosing a view.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) SetScale(scale_ * std::pow(1.25, steps), event->position());
  event->accept();
}

void TreeCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressedAt_ = event->pos();
  // Moves are measured from the press rather than from the last event, so rounding does not add up
  // during a drag.
  pressedOrigin_ = origin_;
  dragged_ = false;
  setCursor(Qt::ClosedHandCursor);
}

void TreeCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint moved = event->pos() - pressedAt_;
  // Small shakes still count as a click: 2 across and 1 down make 3, while 4 in all make a drag,
  // which it stays until the next press.
  if (moved.manhattanLength() > 3) dragged_ = true;
  origin_ = pressedOrigin_ - QPointF(moved) / scale_;
  userView_ = true;
  update();
}

void TreeCanvas::mouseReleaseEvent(QMouseEvent* event) {
  unsetCursor();
  if (event->button() != Qt::LeftButton || dragged_) return;
  const std::int32_t node = NodeAt(event->pos());
  if (node >= 0) {
    // Set directly instead of through MarkNode, so the view does not move under the pointer.
    marked_ = node;
    update();
    emit NodeSelected(node);
  }
}

void TreeCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::int32_t node = NodeAt(event->pos());
  if (node >= 0) ToggleFold(node);
}

void TreeCanvas::keyPressEvent(QKeyEvent* event) {
  // 60 pixels on screen at whatever zoom.
  const double step = 60 / scale_;
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ||
      event->key() == Qt::Key_Down) {
    userView_ = true;
  }
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomIn();
      break;
    case Qt::Key_Minus:
      ZoomOut();
      break;
    case Qt::Key_0:
    case Qt::Key_F:
      Fit();
      break;
    case Qt::Key_Left:
      origin_.rx() -= step;
      update();
      break;
    case Qt::Key_Right:
      origin_.rx() += step;
      update();
      break;
    case Qt::Key_Up:
      origin_.ry() -= step;
      update();
      break;
    case Qt::Key_Down:
      origin_.ry() += step;
      update();
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // When the mark is hidden, the fold that hides it is opened, not the marked node itself.
      if (marked_ >= 0) ToggleFold(ShownNode(marked_));
      break;
    default:
      // Other keys go to the base class, so that they can pass on to the parent.
      QWidget::keyPressEvent(event);
  }
}

}  // namespace Orvane
