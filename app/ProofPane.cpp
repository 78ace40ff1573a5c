/*
 * Fills a heading and a list with the proof of one fact, or with the reasons it does not hold, and
 * reports the grammar lines that belong to what is shown. ShowFact rebuilds the pane from empty
 * and keeps stepLines_ index for index with the rows of the list; StepChosen depends on that to
 * turn a row number into a line. A row without a line of its own brings back the marks of the
 * whole proof.
 */
#include "app/ProofPane.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/StudyTab.h"

namespace Orvane {

ProofPane::ProofPane(QWidget* parent) : QWidget(parent) {
  heading_ = new QLabel(this);
  heading_->setWordWrap(true);
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  steps_ = new QListWidget(this);
  steps_->setObjectName(QStringLiteral("proofSteps"));
  steps_->setWordWrap(true);
  steps_->setAlternatingRowColors(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(heading_);
  layout->addWidget(steps_);
  connect(steps_, &QListWidget::currentRowChanged, this, &ProofPane::StepChosen);
}

void ProofPane::Clear() {
  shown_.reset();
  steps_->clear();
  heading_->clear();
  stepLines_.clear();
  lines_.clear();
}

void ProofPane::ShowFact(const std::shared_ptr<const Analysis>& result, const Fact& fact,
                         Lang lang) {
  Clear();
  if (!result || !result->HasRules()) return;
  shown_ = result;
  const Grammar& g = result->Check.Analysed;
  // Filling the list can change its current row, which would reach StepChosen with stepLines_ and
  // lines_ half built; listeners get the single LinesMarked at the end instead.
  steps_->blockSignals(true);
  const std::optional<Proof> proof = Prove(g, fact);
  // The heading says what the rows below show: the fact proved, or the fact denied.
  heading_->setText(Q(proof ? FactText(g, fact, lang) : NotFactText(g, fact, lang)));
  if (proof) {
    const QStringList rows =
        Q(ProofText(g, *proof, lang)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const std::vector<ProofStep> steps = proof->Steps();
    for (size_t k = 0; k < steps.size() && k < size_t(rows.size()); ++k) {
      steps_->addItem(rows[qsizetype(k)]);
      const ProofStep& step = steps[k];
      const int at = g.RuleLine(step.Rule);
      stepLines_.push_back(at);
      if (at > 0 && std::find(lines_.begin(), lines_.end(), at) == lines_.end()) {
        lines_.push_back(at);
      }
    }
  } else {
    const QString why = Q(WhyNotText(g, fact, lang)).trimmed();
    for (const QString& line : why.split(QLatin1Char('\n'))) {
      steps_->addItem(line.trimmed());
      stepLines_.push_back(0);
    }
  }
  steps_->blockSignals(false);
  emit LinesMarked(lines_);
}

void ProofPane::StepChosen(int row) {
  if (row < 0 || static_cast<size_t>(row) >= stepLines_.size()) return;
  const int line = stepLines_[static_cast<size_t>(row)];
  emit LinesMarked(line > 0 ? std::vector<int>{line} : lines_);
}

}  // namespace Orvane
