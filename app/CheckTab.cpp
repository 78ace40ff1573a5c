/*
 * Shows the findings of a grammar's check: a wrapped summary above a table with a row for each
 * finding. Show fills the model, and the other methods read the findings back through the model's
 * result, so they do nothing or answer empty until there is one. Activating a row sends its
 * grammar line out through LineChosen.
 */
#include "app/CheckTab.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/StudyModels.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"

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
  // A finding without a line (0 or less) has no place to go to, so activating it emits nothing.
  if (finding.Line > 0) emit LineChosen(finding.Line);
}

std::set<int> CheckTab::ProblemLines() const {
  std::set<int> lines;
  if (!model_->Result()) return lines;
  // Down the file, each line added at the end of the set.
  for (int row = 0; row < model_->rowCount(); ++row) {
    const int line = model_->FindingAt(row).Line;
    if (line > 0 && (lines.empty() || *lines.rbegin() != line)) lines.insert(lines.end(), line);
  }
  return lines;
}

QString CheckTab::FindingsOn(int line) const {
  // With 11 findings on the line, eight are written out and the other three are counted, ending in
  // "… and 3 more".
  constexpr int kShown = 8;
  if (!model_->Result()) return {};
  const CheckReport& check = model_->Result()->Check;
  QStringList texts;
  int more = 0;
  for (const Finding& finding : check.Findings) {
    if (finding.Line != line) continue;
    if (texts.size() < kShown) {
      texts.append(Q(FindingText(check, finding, model_->Language())));
    } else {
      ++more;
    }
  }
  if (more > 0) texts.append(tr("… and %1 more").arg(more));
  return texts.join(QLatin1Char('\n'));
}

}  // namespace Orvane
