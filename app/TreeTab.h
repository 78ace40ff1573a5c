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
  // Sets the recovery switch without asking for a new analysis.
  void SetRecovery(bool on);
  QCheckBox* RecoverySwitch() const { return recover_; }

 signals:
  // A node was clicked.
  void NodeSelected(std::int32_t node);
  // The tree should be written to a file of this kind ("svg" or "png").
  void ExportAsked(const QString& suffix);
  // The user turned recovery from errors on or off.
  void RecoverySwitched(bool on);

 private:
  TreeCanvas* canvas_;
  QPushButton* zoomIn_;
  QPushButton* zoomOut_;
  QPushButton* fit_;
  QPushButton* exportSvg_;
  QPushButton* exportPng_;
  QCheckBox* legend_;  // shows the legend under the tree
  QCheckBox* recover_;
  QLabel* errors_;  // a recovering run's errors, each missing symbol and skipped token
  QLabel* hint_;
};

}  // namespace Orvane
