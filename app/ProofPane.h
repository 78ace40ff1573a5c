#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "proof/Proof.h"
#include "text/Phrases.h"
#include "views/Analysis.h"

class QLabel;
class QListWidget;

namespace Orvane {

// Why a figure of the analysis is what it is: the fact's shortest proof, one step a row, or in
// plain words why it does not hold. The rules of the steps are the lines it marks.
class ProofPane : public QWidget {
  Q_OBJECT

 public:
  explicit ProofPane(QWidget* parent = nullptr);

  // Proves the fact in the analysis shown; an empty pane for no fact.
  void ShowFact(const std::shared_ptr<const Analysis>& result, const Fact& fact, Lang lang);
  void Clear();

  QLabel* Heading() const { return heading_; }
  QListWidget* Steps() const { return steps_; }
  // The 1-based grammar lines of the steps' rules, each once, in the order of the steps.
  const std::vector<int>& Lines() const { return lines_; }

 signals:
  // The lines of every step's rule when a proof is shown; the one step's line when it is chosen.
  void LinesMarked(const std::vector<int>& lines);

 private:
  void StepChosen(int row);

  std::shared_ptr<const Analysis> shown_;
  std::vector<int> stepLines_;  // per step, 0 without a rule
  std::vector<int> lines_;
  QLabel* heading_;
  QListWidget* steps_;
};

}  // namespace Orvane
