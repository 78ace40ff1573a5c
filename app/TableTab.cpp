/*
 * Joins a table view to a detail pane below it. When the view's current cell moves, CellSelected
 * rewrites the label, the claims and the proof. It gathers the grammar lines of the cell's rules
 * and hands them to ShowProof, which adds the proof's lines and sends them in one signal. Show
 * supplies the analysis that CellSelected reads, then sets the former position again or empties
 * the pane.
 */
#include "app/TableTab.h"

#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/Witness.h"
#include "app/ProofPane.h"
#include "app/StudyModels.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"

namespace Orvane {

TableTab::TableTab(QWidget* parent) : StudyTab(parent) {
  model_ = new TableModel(this);
  auto* pane = new QSplitter(Qt::Vertical, this);
  view_ = MakeTable(pane, model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  auto* claimsPane = new QWidget(pane);
  auto* claimsLayout = new QVBoxLayout(claimsPane);
  claimsLayout->setContentsMargins(0, 4, 0, 0);
  cellLabel_ = new QLabel(claimsPane);
  cellLabel_->setWordWrap(true);
  cellLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  claims_ = new QTreeWidget(claimsPane);
  claims_->setColumnCount(4);
  claims_->setRootIsDecorated(false);
  claims_->setWordWrap(true);
  claims_->setAlternatingRowColors(true);
  proof_ = new ProofPane(claimsPane);
  claimsLayout->addWidget(cellLabel_);
  claimsLayout->addWidget(claims_);
  claimsLayout->addWidget(proof_);
  pane->addWidget(view_);
  pane->addWidget(claimsPane);
  pane->setStretchFactor(0, 3);
  pane->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pane);
  // This listens to the selection model the view has now; setting another model on the view would
  // replace it and leave this connection behind.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableTab::CellSelected);
  connect(proof_, &ProofPane::LinesMarked, this, &TableTab::LinesMarked);
}

// Only the headers change here; the label, the claims and the proof are rewritten through Show and
// CellSelected.
void TableTab::Retranslate() {
  claims_->setHeaderLabels({tr("Rule"), tr("Via"), tr("Why"), tr("Verdict")});
}

void TableTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  // The cell chosen stays chosen while it is in the table.
  const QModelIndex cell = view_->currentIndex();
  // Stored before setCurrentIndex below, which can run CellSelected, and that reads shown_ and
  // lang_.
  shown_ = result;
  lang_ = lang;
  model_->Show(result, lang);
  FitColumns(*view_);
  // Only the old index's row and column numbers are used, and a new index is made from them. Row 5
  // fails this test in a table of 5 rows, and the pane is emptied.
  if (cell.isValid() && cell.row() < model_->rowCount() && cell.column() < model_->columnCount()) {
    view_->setCurrentIndex(model_->index(cell.row(), cell.column()));
  } else {
    claims_->clear();
    proof_->Clear();
    cellLabel_->setText(tr("Select a cell to see the rules that claim it."));
  }
}

// The claims' lines and the lines of the proof's rules, each once.
void TableTab::ShowProof(const Fact& cell, std::vector<int> lines) {
  // Unblocked, any LinesMarked from the proof pane would pass straight on through the
  // constructor's connection, without the claims' lines.
  proof_->blockSignals(true);
  proof_->ShowFact(shown_, cell, lang_);
  proof_->blockSignals(false);
  for (const int line : proof_->Lines()) {
    // Lines {4, 7} with proof lines {7, 9} give {4, 7, 9}.
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  emit LinesMarked(lines);
}

void TableTab::CellSelected(const QModelIndex& index) {
  claims_->clear();
  proof_->Clear();
  if (!shown_ || !index.isValid()) return;
  const Grammar& g = shown_->Check.Analysed;
  const auto row = static_cast<size_t>(index.row());
  // The view's column is mapped to the table's own, which At, CellName and CellFact take;
  // ConflictAt takes the view's.
  const size_t column = model_->TableColumn(index.column());
  // CellName takes a conflict, so a temporary one carries just the row and column.
  const std::string cell = CellName(g, CellConflict{row, column, {}, {}});
  const int conflict = model_->ConflictAt(index.row(), index.column());
  std::vector<int> lines;
  if (conflict < 0) {
    const std::int32_t rule = g.Table.At(row, column);
    // Tested before the rule indexes Rules; an empty cell adds no line of its own, so only the
    // proof's lines are marked.
    if (rule == ParseTable::kNoRule) {
      cellLabel_->setText(
          tr("%1 is empty: a parse that meets it stops with an error.").arg(Q(cell)));
    } else {
      cellLabel_->setText(tr("%1 holds %2.").arg(Q(cell), Q(RuleText(g, g.Rules[size_t(rule)]))));
      lines.push_back(g.RuleLine(rule));
    }
    ShowProof(CellFact(g, row, column), std::move(lines));
    return;
  }
  const CellConflict& c = shown_->Check.Conflicts[size_t(conflict)];
  cellLabel_->setText(Q(SummariseConflict(g, c, lang_)));
  for (size_t k = 0; k < c.Claims.size(); ++k) {
    const TableClaim& claim = c.Claims[k];
    auto* item = new QTreeWidgetItem(claims_);
    item->setText(0, Q(RuleText(g, g.Rules[claim.RuleIndex])));
    item->setText(1, claim.ViaFollow ? QStringLiteral("FOLLOW") : QStringLiteral("FIRST"));
    item->setText(2, Q(ClaimReason(g, claim, lang_)));
    // Claim 0 is the kept one, and each later claim is judged against it, not against its
    // neighbour.
    item->setText(3, k == 0 ? tr("kept") : Q(KindText(KindOf(g, c.Claims[0], claim), lang_)));
    // Witnesses match claims by position and may be fewer: 3 claims with 2 witnesses make 5 rows.
    if (k < c.Witnesses.size()) {
      const QString example = Q(WitnessText(g, claim, c.Witnesses[k], lang_));
      for (int col = 0; col < 4; ++col) item->setToolTip(col, example);
      auto* under = new QTreeWidgetItem(claims_);
      // The item must already be in the tree for the span to take effect, so it is created with
      // claims_ as its parent.
      under->setFirstColumnSpanned(true);
      under->setText(0, QStringLiteral("    ") + example);
      under->setForeground(0, QColor(0x5f, 0x63, 0x68));
    }
    lines.push_back(g.RuleLine(std::int64_t(claim.RuleIndex)));
  }
  for (int col = 0; col < 3; ++col) claims_->resizeColumnToContents(col);
  ShowProof(CellFact(g, row, column), std::move(lines));
}

}  // namespace Orvane
