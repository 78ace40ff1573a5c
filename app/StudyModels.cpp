/*
 * Answers Qt's questions about rows, columns and cells for the study window's grids out of one
 * shared analysis that the models only read. Show swaps the analysis and language in within a
 * model reset and calls Prepare, where the table and check models rebuild the index vectors that
 * lead from a model row or column to the underlying record. From then on, data follows those
 * indices and makes the cell's text on the spot. The entries model stands apart: it has no
 * language and is told which step's stack or remaining input to list.
 */
#include "app/StudyModels.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "app/ControlText.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"
#include "views/Recovery.h"
#include "views/Sets.h"
#include "views/Steps.h"
#include "views/TableGrid.h"
#include "views/Trace.h"

namespace Orvane {
// Prepare must run after both members are set, since the overrides read result_, and before
// endResetModel, since views ask for the new counts as soon as the reset ends. The reset also
// drops a view's current index and selection.
void StudyModel::Show(std::shared_ptr<const Analysis> result, Lang lang) {
  beginResetModel();
  result_ = std::move(result);
  lang_ = lang;
  Prepare();
  endResetModel();
}

// Sets

int SetsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a view is asking for the children of a cell; a flat table answers 0.
  if (parent.isValid() || !result_) return 0;
  return static_cast<int>(result_->Check.Analysed.Rows());
}

int SetsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant SetsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !result_) return {};
  const Grammar& g = result_->Check.Analysed;
  const auto row = static_cast<size_t>(index.row());
  switch (index.column()) {
    case 0:
      return Q(g.RowName(row));
    case 1:
      return Q(Say(lang_, g.Nullable[row] ? Phrase::Yes : Phrase::No));
    case 2:
      return Q(SetText(g, g.FirstSets[row]));
    case 3:
      return Q(SetText(g, g.FollowSets[row]));
  }
  return {};
}

QVariant SetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1 for the reader: section 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  static constexpr Phrase kHeads[] = {Phrase::SetsNonterminal, Phrase::SetsNullable,
                                      Phrase::SetsFirst, Phrase::SetsFollow};
  // The heads stand in the order of the cases in data, one per column, so a new column needs a
  // change here, in data and in columnCount.
  return Q(Say(lang_, kHeads[section]));
}

// Table

void TableModel::Prepare() {
  // Emptied before the null test, so that without an analysis columnCount gives 0 and no conflict
  // of an earlier grammar is left.
  columns_.clear();
  conflicts_ = {};
  if (!result_) return;
  const Grammar& g = result_->Check.Analysed;
  columns_ = GridColumns(g);
  conflicts_ = CellConflicts(g, result_->Check.Conflicts);
}

int TableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) return 0;
  return static_cast<int>(result_->Check.Analysed.Table.Rows);
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

size_t TableModel::TableColumn(int column) const { return columns_[static_cast<size_t>(column)]; }

int TableModel::ConflictAt(int row, int column) const {
  // An invalid index has row and column -1, and is turned away here before TableColumn would use
  // it as a subscript.
  if (row < 0 || column < 0 || static_cast<size_t>(column) >= columns_.size()) return -1;
  return conflicts_.At(static_cast<size_t>(row), TableColumn(column));
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!result_) return {};
  const Grammar& g = result_->Check.Analysed;
  if (role == Qt::DisplayRole) {
    const std::int32_t cell =
        g.Table.At(static_cast<size_t>(index.row()), TableColumn(index.column()));
    if (cell == ParseTable::kNoRule) {
      // While the views recover from errors, the empty cells under FOLLOW say so.
      const RecoveryRecord& recovery = result_->Recovery;
      // Only a cell without a rule gets this far, so a cell in both Table and Sync shows its rule.
      if (recovery.On &&
          recovery.Sync.At(static_cast<size_t>(index.row()), TableColumn(index.column()))) {
        return QStringLiteral("synch");
      }
      return {};
    }
    return Q(CellText(g, g.Rules[static_cast<size_t>(cell)], lang_));
  }
  // Greys the "synch" cells and the blank ones alike. It returns before the conflict colours
  // below, so for an empty cell the grey wins.
  if (role == Qt::ForegroundRole && result_->Recovery.On &&
      g.Table.At(static_cast<size_t>(index.row()), TableColumn(index.column())) ==
          ParseTable::kNoRule) {
    return QBrush(QColor(0x5f, 0x63, 0x68));
  }
  const bool conflict = ConflictAt(index.row(), index.column()) >= 0;
  if (role == Qt::BackgroundRole && conflict) return QBrush(QColor(0xfd, 0xe7, 0xe7));
  if (role == Qt::ForegroundRole && conflict) return QBrush(QColor(0xb7, 0x1c, 0x1c));
  return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !result_) return {};
  const Grammar& g = result_->Check.Analysed;
  if (orientation == Qt::Vertical) return Q(g.RowName(static_cast<size_t>(section)));
  return Q(g.ColumnName(TableColumn(section)));
}

// Check

void CheckModel::Prepare() {
  order_.clear();
  if (result_) order_ = FindingsByLine(result_->Check);
}

const Finding& CheckModel::FindingAt(int row) const {
  return result_->Check.Findings[order_[static_cast<size_t>(row)]];
}

int CheckModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int CheckModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant CheckModel::data(const QModelIndex& index, int role) const {
  if (!result_) return {};
  const Finding& finding = FindingAt(index.row());
  const bool warning = finding.Level == Severity::Warning;
  if (role == Qt::ForegroundRole && index.column() == 1) {
    return QBrush(warning ? QColor(0x8a, 0x5a, 0x00) : QColor(0xb7, 0x1c, 0x1c));
  }
  // The tooltip repeats the cell's text in full, which helps where the grid cuts a long finding
  // short.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case 0:
      // A finding without a line leaves the cell blank instead of showing 0.
      return finding.Line > 0 ? QVariant(finding.Line) : QVariant();
    case 1:
      return Q(Say(lang_, warning ? Phrase::LevelWarning : Phrase::LevelError));
    case 2:
      return Q(FindingText(result_->Check, finding, lang_));
  }
  return {};
}

QVariant CheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation == Qt::Vertical) return {};
  // Unlike the cells, these headings don't follow lang_: they come from the installed translator,
  // under the window's context, and that context string must stay the same for the lookup to
  // succeed.
  switch (section) {
    case 0:
      return QCoreApplication::translate("Orvane::StudyWin", "Line");
    case 1:
      return QCoreApplication::translate("Orvane::StudyWin", "Level");
    case 2:
      return QCoreApplication::translate("Orvane::StudyWin", "Finding");
  }
  return {};
}

// Steps

int StepsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) return 0;
  return static_cast<int>(result_->Run.Steps.size());
}

int StepsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant StepsModel::data(const QModelIndex& index, int role) const {
  // A recovering run's skips and pops stand out in the error colour of the tree.
  if (role == Qt::ForegroundRole && result_ && result_->Recovery.On &&
      result_->Run.Steps[static_cast<size_t>(index.row())].Kind == StepKind::Error) {
    return QColor(0xc6, 0x28, 0x28);
  }
  if (role != Qt::DisplayRole || !result_) return {};
  const StepRun& run = result_->Run;
  const Grammar& g = result_->Check.Analysed;
  const auto step = static_cast<size_t>(index.row());
  const StepRecord& record = run.Steps[step];
  std::string text;
  switch (index.column()) {
    case 0:
      // The explicit type gives QVariant an integer it knows on every platform, whatever size_t is
      // there.
      return QVariant::fromValue<qulonglong>(step + 1);
    case 1: {
      // The top of the stack at the right, as the trace writes it.
      const std::vector<std::int32_t> top = StackAt(run, step, kStackShown);
      // Depth is the full height of the stack. With a depth of 15 and 12 entries fetched, the text
      // starts with "…" for the three below.
      if (top.size() < record.Depth) text = "…";
      // Counts down because entry 0 is the top and has to be written last. The test decrements k
      // before the body runs, so 12 entries give k from 11 to 0, and an empty stack gives no pass
      // at all.
      for (size_t k = top.size(); k-- > 0;)
        AppendStepSymbol(text, g.Name(EntrySymbol(run, top[k])), text.empty());
      return Q(text);
    }
    case 2: {
      const auto& tokens = result_->Tokens;
      // With 20 tokens, a step at token 3 ends at 11, shows tokens 3 to 10 and adds "…"; a step at
      // token 15 is cut to 20 and shows the last five without it.
      const size_t end = std::min(tokens.size(), size_t{record.Token} + kInputShown);
      for (size_t i = record.Token; i < end; ++i)
        AppendStepSymbol(text, tokens[i].Symbol, text.empty());
      if (end < tokens.size()) text += " …";
      return Q(text);
    }
    case 3:
      if (result_->Recovery.On) {
        return Q(RecoveryStepText(g, run, result_->Recovery, result_->Tokens, step, lang_));
      }
      return Q(StepAction(g, run, step, lang_));
  }
  return {};
}

QVariant StepsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation == Qt::Vertical) return {};
  static constexpr Phrase kHeads[] = {Phrase::TraceStep, Phrase::TraceStack, Phrase::TraceInput,
                                      Phrase::TraceAction};
  return Q(Say(lang_, kHeads[section]));
}

// Entries

void EntriesModel::ShowStack(std::shared_ptr<const Analysis> result, size_t step) {
  // Needs a non-null result. The stack is rebuilt whole, once, and kept; the analysis is kept too,
  // because data needs its run and grammar to name the entries.
  beginResetModel();
  result_ = std::move(result);
  input_ = false;
  stack_ = StackAt(result_->Run, step);
  endResetModel();
}

void EntriesModel::ShowInput(std::shared_ptr<const Analysis> result, size_t step) {
  beginResetModel();
  result_ = std::move(result);
  input_ = true;
  stack_.clear();
  // A step beyond the run falls back to token 0, the whole input.
  from_ = step < result_->Run.Steps.size() ? result_->Run.Steps[step].Token : 0;
  endResetModel();
}

void EntriesModel::Clear() {
  // input_ and from_ may keep old values: with result_ null, rowCount gives 0 and neither is read.
  // Letting go of result_ also lets the analysis be freed once its other holders drop it.
  beginResetModel();
  result_.reset();
  stack_.clear();
  endResetModel();
}

int EntriesModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) return 0;
  if (!input_) return static_cast<int>(stack_.size());
  const size_t tokens = result_->Tokens.size();
  // The comparison keeps the unsigned subtraction from wrapping: from_ 10 of 14 tokens gives 4
  // rows, and from_ 10 of 8 gives 0.
  return static_cast<int>(from_ < tokens ? tokens - from_ : 0);
}

int EntriesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant EntriesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !result_) return {};
  std::string text;
  const auto row = static_cast<size_t>(index.row());
  if (input_) {
    AppendStepSymbol(text, result_->Tokens[from_ + row].Symbol, text.empty());
  } else {
    AppendStepSymbol(text, result_->Check.Analysed.Name(EntrySymbol(result_->Run, stack_[row])),
                     text.empty());
  }
  return Q(text);
}

}  // namespace Orvane
