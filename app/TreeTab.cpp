/*
 * Lays out a drawing canvas under a row of tools and keeps both in step with the analysis shown.
 * Zoom, fit and legend controls act straight on the canvas, while recovery, export and node clicks
 * leave the tab as signals for its owner to answer. The constructor gives the controls no text, so
 * Retranslate has to run before they can be read, and again after a language change.
 */
#include "app/TreeTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TreeCanvas.h"
#include "views/Recovery.h"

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
  // Checked before the connection to the canvas is made, so the canvas is not told of this first
  // state.
  legend_->setChecked(true);
  hint_ = new QLabel(this);
  hint_->setWordWrap(true);
  for (QPushButton* button : {zoomOut_, zoomIn_, fit_}) tools->addWidget(button);
  tools->addWidget(legend_);
  recover_ = new QCheckBox(this);
  recover_->setObjectName(QStringLiteral("recover"));
  tools->addWidget(recover_);
  // The stretch gives the hint the spare width, which keeps the export buttons at the right end.
  tools->addWidget(hint_, 1);
  tools->addWidget(exportSvg_);
  tools->addWidget(exportPng_);
  canvas_ = new TreeCanvas(this);
  layout->addLayout(tools);
  layout->addWidget(canvas_, 1);
  errors_ = new QLabel(this);
  errors_->setObjectName(QStringLiteral("errors"));
  errors_->setWordWrap(true);
  errors_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errors_->hide();
  layout->addWidget(errors_);
  connect(recover_, &QCheckBox::toggled, this, &TreeTab::RecoverySwitched);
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
  recover_->setText(tr("Recover from errors"));
  recover_->setToolTip(
      tr("Panic mode: after each error skip the token or pop the stack, and go on to find "
         "every error"));
}

void TreeTab::SetRecovery(bool on) {
  // Without the block, toggled would be passed on as RecoverySwitched, as if the user had clicked.
  recover_->blockSignals(true);
  recover_->setChecked(on);
  recover_->blockSignals(false);
}

namespace {

// A recovering run's errors under the tree, the first few: a missing symbol is a dashed leaf of
// the tree, a skipped token stands before the node named.
constexpr size_t kErrorsListed = 12;

// With 15 errors this gives the status, errors 1 to 12 and an ellipsis; with exactly 12, no
// ellipsis.
QString ErrorLines(const Analysis& shown, Lang lang) {
  const Grammar& g = shown.Check.Analysed;
  const std::vector<RecoveryError>& errors = shown.Recovery.Errors;
  QStringList lines;
  lines << Q(RecoveryStatusText(g, shown.Tokens, errors, lang));
  for (size_t e = 0; e < errors.size() && e < kErrorsListed; ++e) {
    // The error text goes in last, so a "%1" inside it is not taken for a place to fill.
    lines << QStringLiteral("%1. %2").arg(e + 1).arg(
        Q(RecoveryErrorText(g, shown.Tokens, errors[e], lang)));
  }
  if (errors.size() > kErrorsListed) lines << QStringLiteral("…");
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TreeTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  canvas_->SetLang(lang);
  // Compares identity, not content: the same analysis in another language only passes through
  // SetLang.
  if (canvas_->Result() != result.get()) canvas_->Show(result, lang);
  // A null result or one without rules hides the list; its old text stays in the hidden label.
  const bool recovering = result && result->Recovery.On && result->HasRules();
  errors_->setVisible(recovering);
  if (recovering) errors_->setText(ErrorLines(*result, lang));
}

}  // namespace Orvane
