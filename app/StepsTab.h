#pragma once

#include <cstdint>
#include <string>

#include "app/StudyTab.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace Orvane {

class EntriesModel;
class StepsModel;

// The driver's run step by step: the steps, a slider and buttons to walk them, and the whole
// stack and remaining input of the step chosen.
class StepsTab : public StudyTab {
  Q_OBJECT

 public:
  explicit StepsTab(QWidget* parent = nullptr);

  // A new analysis starts at its first step (a rejected one at its failing step, a recovering one
  // at its first error); the same one in another language keeps its step.
  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override;

  // Moves by steps from the one chosen; stops at the first and the last.
  void Step(int by);
  // Sets the recovery switch without asking for a new analysis.
  void SetRecovery(bool on);
  QCheckBox* RecoverySwitch() const { return recover_; }

  // Goes to the step that expanded or matched a node of the tree.
  void GoToNode(std::int32_t node);

  // The run's outcome: accepted, or rejected with the driver's error and a hint when the word
  // that stopped it is close to one of the grammar's; for a recovering run the count of errors
  // and the first.
  static std::string RunOutcome(const Analysis& shown, Lang lang);

  StepsModel* Model() const { return model_; }
  QTableView* View() const { return view_; }
  QSlider* Slider() const { return slider_; }
  EntriesModel* Stack() const { return stack_; }
  EntriesModel* Input() const { return input_; }

 signals:
  // The node the chosen step works on (the root for an error), or -1.
  void NodeMarked(std::int32_t node);
  // The user turned recovery from errors on or off.
  void RecoverySwitched(bool on);

 private:
  void StepSelected(int step);

  std::shared_ptr<const Analysis> shown_;
  StepsModel* model_;
  EntriesModel* stack_;
  EntriesModel* input_;
  QTableView* view_;
  QSlider* slider_;
  QPushButton* previous_;
  QPushButton* next_;
  QCheckBox* recover_;
  QLabel* stepLabel_;
  QLabel* stackLabel_;
  QLabel* inputLabel_;
};

}  // namespace Orvane
