#pragma once

#include <QString>
#include <cstdint>

#include "app/StudyTab.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Orvane {

class TreeCanvas;

// The parse tree on a canvas, with buttons to zoom, fit and export it.
class TreeTab : public StudyTab {
  Q_OBJECT

 public:
  explicit TreeTab(QWidget* parent = nullptr);

  // A new analysis shows its tree unfolded, fitted unless the user has zoomed or moved the view,
  // which it keeps; the same one in another language keeps the view and its folds.
  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override;

  TreeCanvas* Canvas() const { return canvas_; }

 signals:
  // A node was clicked.
  void NodeSelected(std::int32_t node);
  // The tree should be written to a file of this kind ("svg" or "png").
  void ExportAsked(const QString& suffix);

 private:
  TreeCanvas* canvas_;
  QPushButton* zoomIn_;
  QPushButton* zoomOut_;
  QPushButton* fit_;
  QPushButton* exportSvg_;
  QPushButton* exportPng_;
  QCheckBox* legend_;  // shows the legend under the tree
  QLabel* hint_;
};

}  // namespace Orvane
