#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "text/Phrases.h"
#include "views/Analysis.h"
#include "views/StudyIndex.h"

namespace Orvane {

// The models of the study window's tabs read one analysis, shared by all of them, and make each
// cell's text when it is shown: a million rows cost no more than their records.
class StudyModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void Show(std::shared_ptr<const Analysis> result, Lang lang);
  const Analysis* Result() const { return result_.get(); }
  Lang Language() const { return lang_; }

 protected:
  virtual void Prepare() {}
  std::shared_ptr<const Analysis> result_;
  Lang lang_ = Lang::En;
};

// Per nonterminal: its name, whether it is nullable, FIRST and FOLLOW.
class SetsModel : public StudyModel {
 public:
  using StudyModel::StudyModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// The parse table: a row per nonterminal, a column per terminal and "$" ("#" is never a
// lookahead and has no column); conflict cells are marked.
class TableModel : public StudyModel {
 public:
  using StudyModel::StudyModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The table column of a model column.
  size_t TableColumn(int column) const;
  // The conflict of a cell, or -1.
  int ConflictAt(int row, int column) const;

 protected:
  void Prepare() override;

 private:
  std::vector<size_t> columns_;  // the table column of each model column (GridColumns)
  CellConflicts conflicts_;
};

// The findings of the check, down the file: line, level, text.
class CheckModel : public StudyModel {
 public:
  using StudyModel::StudyModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  const Finding& FindingAt(int row) const;

 protected:
  void Prepare() override;

 private:
  std::vector<size_t> order_;  // findings by line, those without one last
};

// The driver's run: a row per step with its number, the top of the stack, the next tokens and
// the action.
class StepsModel : public StudyModel {
 public:
  using StudyModel::StudyModel;
  static constexpr size_t kStackShown = 12;
  static constexpr size_t kInputShown = 8;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// One step's whole stack (top first) or whole remaining input, an entry a row.
class EntriesModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void ShowStack(std::shared_ptr<const Analysis> result, size_t step);
  void ShowInput(std::shared_ptr<const Analysis> result, size_t step);
  void Clear();
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::shared_ptr<const Analysis> result_;
  std::vector<std::int32_t> stack_;
  bool input_ = false;
  size_t from_ = 0;  // the first token shown
};

}  // namespace Orvane
