#include "app/SetsTab.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "app/StudyModels.h"

namespace Orvane {

SetsTab::SetsTab(QWidget* parent) : StudyTab(parent) {
  model_ = new SetsModel(this);
  view_ = MakeTable(this, model_);
  view_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
}

void SetsTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  model_->Show(result, lang);
  FitColumns(*view_);
}

}  // namespace Orvane
