#include "app/CheckTab.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/StudyModels.h"
#include "views/CheckText.h"

namespace Orvane {

CheckTab::CheckTab(QWidget* parent) : StudyTab(parent) {
  model_ = new CheckModel(this);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  view_ = MakeTable(this, model_);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->verticalHeader()->hide();
  layout->addWidget(summary_);
  layout->addWidget(view_);
  connect(view_, &QTableView::activated, this, &CheckTab::FindingActivated);
}

void CheckTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  model_->Show(result, lang);
  FitColumns(*view_);
  view_->horizontalHeader()->setStretchLastSection(true);
  std::string summary = CheckSummary(std::string(), result->Check, lang);
  if (summary.starts_with(": ")) summary.erase(0, 2);
  summary_->setText(Q(summary));
}

void CheckTab::FindingActivated(const QModelIndex& index) {
  if (!model_->Result() || !index.isValid()) return;
  const Finding& finding = model_->FindingAt(index.row());
  if (finding.Line > 0) emit LineChosen(finding.Line);
}

}  // namespace Orvane
