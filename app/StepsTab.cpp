/*
 * Walks through the recorded steps of a parse, with the slider's value as the one record of which
 * step is chosen. The buttons, the table and GoToNode only set that value; its change runs
 * StepSelected, which fills the stack and input lists, moves the table's current row and emits
 * NodeMarked. The table and the slider thus drive each other, and this ends because neither
 * signals when its value stays the same. Show sets the range for a new analysis before the value,
 * then calls StepSelected itself.
 */
#include "app/StepsTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/StudyModels.h"
#include "text/Messages.h"
#include "views/Recovery.h"
#include "views/Trace.h"

namespace Orvane {

StepsTab::StepsTab(QWidget* parent) : StudyTab(parent) {
  model_ = new StepsModel(this);
  stack_ = new EntriesModel(this);
  input_ = new EntriesModel(this);
  auto* layout = new QVBoxLayout(this);
  view_ = MakeTable(this, model_);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  auto* controls = new QHBoxLayout();
  previous_ = new QPushButton(this);
  next_ = new QPushButton(this);
  slider_ = new QSlider(Qt::Horizontal, this);
  // Leaves the buttons and the slider nowhere to go until Show sets a range.
  slider_->setRange(0, 0);
  stepLabel_ = new QLabel(this);
  controls->addWidget(previous_);
  controls->addWidget(slider_, 1);
  controls->addWidget(next_);
  controls->addWidget(stepLabel_);
  recover_ = new QCheckBox(this);
  recover_->setObjectName(QStringLiteral("recover"));
  controls->addWidget(recover_);
  auto* whole = new QHBoxLayout();
  auto* stackBox = new QVBoxLayout();
  auto* inputBox = new QVBoxLayout();
  stackLabel_ = new QLabel(this);
  inputLabel_ = new QLabel(this);
  QTableView* stackView = MakeTable(this, stack_);
  QTableView* inputView = MakeTable(this, input_);
  for (QTableView* entries : {stackView, inputView}) {
    entries->horizontalHeader()->hide();
    entries->horizontalHeader()->setStretchLastSection(true);
    entries->setMaximumHeight(180);
  }
  stackBox->addWidget(stackLabel_);
  stackBox->addWidget(stackView);
  inputBox->addWidget(inputLabel_);
  inputBox->addWidget(inputView);
  whole->addLayout(stackBox);
  whole->addLayout(inputBox);
  layout->addWidget(view_, 1);
  layout->addLayout(controls);
  layout->addLayout(whole);
  connect(slider_, &QSlider::valueChanged, this, &StepsTab::StepSelected);
  connect(previous_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QPushButton::clicked, this, [this] { Step(1); });
  connect(recover_, &QCheckBox::toggled, this, &StepsTab::RecoverySwitched);
  // By the time this runs the clicked row is already current, so the StepSelected it leads to
  // finds the table in place and doesn't scroll it.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& index) {
            if (index.isValid()) slider_->setValue(index.row());
          });
}

void StepsTab::Retranslate() {
  previous_->setText(tr("◀ Previous"));
  next_->setText(tr("Next ▶"));
  stackLabel_->setText(tr("Whole stack, top first"));
  inputLabel_->setText(tr("Whole remaining input"));
  recover_->setText(tr("Recover from errors"));
  recover_->setToolTip(
      tr("Panic mode: after each error skip the token or pop the stack, and go on to find "
         "every error"));
}

void StepsTab::SetRecovery(bool on) {
  // toggled is wired straight to RecoverySwitched, so an unblocked setChecked would pass for a
  // click by the user.
  recover_->blockSignals(true);
  recover_->setChecked(on);
  recover_->blockSignals(false);
}

void StepsTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  // Compares pointers, before shown_ is overwritten: an analysis computed again counts as fresh
  // even if its content is equal.
  const bool fresh = result != shown_;
  shown_ = result;
  model_->Show(result, lang);
  FitColumns(*view_);
  if (fresh) {
    const int steps = shown_ ? static_cast<int>(shown_->Run.Steps.size()) : 0;
    // A smaller range can move the value and signal it; blocked, the tab doesn't pass through a
    // step that isn't the one to open.
    slider_->blockSignals(true);
    // 12 steps give the range 0 to 11, so a rejected run opens at 11, labelled "step 12 of 12"; no
    // steps give 0 to 0.
    slider_->setRange(0, std::max(0, steps - 1));
    // A rejected program opens at the step that failed, a recovering one at its first error.
    int open = shown_ && !shown_->Run.Parse.Accepted ? std::max(0, steps - 1) : 0;
    // Replaces the choice above, so a recovering run without errors opens at its first step
    // whatever Parse.Accepted says.
    if (shown_ && shown_->Recovery.On) {
      open = shown_->Recovery.Errors.empty() ? 0 : int(ErrorStep(shown_->Recovery, 0));
    }
    slider_->setValue(open);
    slider_->blockSignals(false);
  }
  // Called directly because the slider was blocked or, for the same analysis, didn't move; the
  // label still has to be set in the new language.
  StepSelected(slider_->value());
}

// The slider clamps to its range: Step(-1) at 0 leaves the value as it is and signals nothing.
void StepsTab::Step(int by) { slider_->setValue(slider_->value() + by); }

void StepsTab::GoToNode(std::int32_t node) {
  if (!shown_) return;
  const auto& steps = shown_->Run.Steps;
  for (size_t k = 0; k < steps.size(); ++k) {
    // The first match wins if the node is on top in several steps. SkipEmpty steps are passed
    // over, and without a match the chosen step stays.
    if (steps[k].Top == node && steps[k].Kind != StepKind::SkipEmpty) {
      slider_->setValue(int(k));
      return;
    }
  }
}

void StepsTab::StepSelected(int step) {
  // With no step to show, the lists and label are emptied so that nothing of an earlier run
  // remains, and -1 takes the mark off the tree.
  if (!shown_ || shown_->Run.Steps.empty()) {
    stack_->Clear();
    input_->Clear();
    stepLabel_->clear();
    emit NodeMarked(-1);
    return;
  }
  // The return above ensures at least one step, so the upper bound is never below 0, which
  // std::clamp requires.
  const auto at = static_cast<size_t>(std::clamp(step, 0, int(shown_->Run.Steps.size()) - 1));
  stack_->ShowStack(shown_, at);
  input_->ShowInput(shown_, at);
  stepLabel_->setText(tr("step %1 of %2").arg(at + 1).arg(shown_->Run.Steps.size()));
  const QModelIndex row = model_->index(int(at), 0);
  // Moves the table only when another row is current, which keeps the column the user chose in
  // this one.
  if (view_->currentIndex().row() != int(at)) {
    view_->setCurrentIndex(row);
    view_->scrollTo(row);
  }
  const StepRecord& record = shown_->Run.Steps[at];
  // An error of a recovering run marks the node it pops or skips before, not the root.
  const bool stops = record.Kind == StepKind::Error && !shown_->Recovery.On;
  // An error that ends the run marks node 0, the root; other steps mark their Top, or nothing if
  // it is negative.
  const std::int32_t node = stops ? 0 : (record.Top >= 0 ? record.Top : -1);
  emit NodeMarked(node);
}

std::string StepsTab::RunOutcome(const Analysis& shown, Lang lang) {
  // Has to come first, since without rules the run is empty and has no outcome to describe.
  if (!shown.HasRules()) return std::string(kNoRulesMessage);
  // A recovering run is described from its list of errors, not from Run.Parse.
  if (shown.Recovery.On) {
    return RecoveryStatusText(shown.Check.Analysed, shown.Tokens, shown.Recovery.Errors, lang);
  }
  return OutcomeLine(shown.Check.Analysed, shown.Run.Parse, lang);
}

}  // namespace Orvane
