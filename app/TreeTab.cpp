/*
 * Lays out a row of tools above the tree canvas and wires the two together. Zoom, fit and legend
 * controls act straight on the canvas, while node selections and export requests leave the tab as
 * signals for its owner to handle. The constructor gives the controls no texts, so Retranslate has
 * to run before they can be read.
 */
#include "app/TreeTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TreeCanvas.h"

namespace Orvane {

TreeTab::TreeTab(QWidget* parent) : StudyTab(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout();
  zoomIn_ = new QPushButton(this);
  zoomOut_ = new QPushButton(this);
  fit_ = new QPushButton(this);
  exportSvg_ = new QPushButton(this);
  exportPng_ = new QPushButton(this);
  legend_ = new QCheckBox(this);
  legend_->setObjectName(QStringLiteral("legend"));
  // Set before the connection below, so the canvas hears nothing of it; it has to agree with the
  // canvas's own starting value of legendShown_, which is true.
  legend_->setChecked(true);
  hint_ = new QLabel(this);
  hint_->setWordWrap(true);
  for (QPushButton* button : {zoomOut_, zoomIn_, fit_}) tools->addWidget(button);
  tools->addWidget(legend_);
  tools->addWidget(hint_, 1);
  tools->addWidget(exportSvg_);
  tools->addWidget(exportPng_);
  canvas_ = new TreeCanvas(this);
  layout->addLayout(tools);
  layout->addWidget(canvas_, 1);
  connect(zoomIn_, &QPushButton::clicked, canvas_, &TreeCanvas::ZoomIn);
  connect(zoomOut_, &QPushButton::clicked, canvas_, &TreeCanvas::ZoomOut);
  connect(fit_, &QPushButton::clicked, canvas_, &TreeCanvas::Fit);
  connect(canvas_, &TreeCanvas::NodeSelected, this, &TreeTab::NodeSelected);
  connect(legend_, &QCheckBox::toggled, canvas_, &TreeCanvas::SetLegendShown);
  connect(exportSvg_, &QPushButton::clicked, this,
          [this] { emit ExportAsked(QStringLiteral("svg")); });
  connect(exportPng_, &QPushButton::clicked, this,
          [this] { emit ExportAsked(QStringLiteral("png")); });
}

void TreeTab::Retranslate() {
  zoomIn_->setText(tr("Zoom in"));
  zoomOut_->setText(tr("Zoom out"));
  fit_->setText(tr("Fit"));
  exportSvg_->setText(tr("Export SVG…"));
  exportPng_->setText(tr("Export PNG…"));
  legend_->setText(tr("Legend"));
  hint_->setText(tr("Wheel or +/− zooms, dragging pans, a double click folds a subtree"));
}

void TreeTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  canvas_->SetLang(lang);
  // Analyses are compared by address: the same object only changes language and keeps its view and
  // folds, while an equal one made anew replaces the tree.
  if (canvas_->Result() != result.get()) canvas_->Show(result, lang);
}

}  // namespace Orvane
