// Grading of recover: which empty cells of the parse table are synch. A cell is synch when its
// column is in FOLLOW of its row and it holds no rule; each synch cell is asked, and a cell
// marked that is not synch is extra.
#include <map>

#include "exercise/ExerciseWhy.h"
#include "exercise/GradingParts.h"
#include "parse/Recovery.h"

namespace Orvane {
namespace {

// Gives -1 for a name the grammar does not know, so the caller must test the sign before using the
// result as an index.
std::int32_t RowNamed(const Grammar& grammar, const std::string& name) {
  const SymbolId id = grammar.Symbols.Find(name);
  return id < 0 ? -1 : grammar.Symbols.Row(id);
}

// "$" is settled before the symbol lookup and gets the end column. "#" is refused with -1 even
// when the grammar has it as a symbol, so marking it is reported as an unknown column.
std::int32_t ColumnNamed(const Grammar& grammar, const std::string& name) {
  if (name == "$") return std::int32_t(grammar.EndColumn());
  const SymbolId id = grammar.Symbols.Find(name);
  return id < 0 || id == SymbolTable::kHash ? -1 : grammar.Symbols.Column(id);
}

// Goes the other way from ColumnNamed: a column from EndColumn() on has no terminal behind it and
// becomes the end marker, which lets FOLLOW be asked about "$" like any terminal.
SymbolId ColumnSymbol(const Grammar& grammar, size_t column) {
  return column < grammar.EndColumn() ? grammar.Symbols.ColumnSymbol(column) : SymbolTable::kEnd;
}

// The head on the first line with the first step of what it rests on, the rest under it.
void AddReasons(std::vector<Reason>& why, Reason head, std::vector<Reason> steps) {
  // The head always takes one part, so an empty list gets Nothing() before front() is read.
  if (steps.empty()) steps.push_back(Nothing());
  head.Parts.push_back(steps.front());
  why.push_back(std::move(head));
  for (size_t i = 1; i < steps.size(); ++i) why.push_back(Indent(steps[i]));
}

}  // namespace

// Works in two passes. The first goes through the answer, reports unknown names, repeats and
// wrongly marked cells, and files each marked cell in given. The second goes through the table and
// reports each synch cell as right or missing. A wrongly marked cell is filed too, but the second
// pass skips it because it is not synch, so it yields no second item.
void GradeRecover(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  const SyncTable sync = BuildSyncTable(g);
  Prover prover(g);
  std::map<std::pair<size_t, size_t>, const AnswerEntry*> given;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind != EntryKind::Synch) continue;
    const ItemRef name = Item(ItemKind::Synch, entry.Subject, entry.Column);
    const std::int32_t row = RowNamed(g, entry.Subject);
    const std::int32_t column = ColumnNamed(g, entry.Column);
    if (row < 0 || column < 0) {
      out.Items.push_back(ExtraItem(name, entry, "synch",
                                    {row < 0 ? Said(Phrase::ExNoSuchNonterminal, {entry.Subject})
                                             : Said(Phrase::ExNoSuchColumn, {entry.Column})}));
      continue;
    }
    const std::pair<size_t, size_t> cell{size_t(row), size_t(column)};
    const ItemRef ref = Item(ItemKind::Synch, g.RowName(cell.first), g.ColumnName(cell.second));
    // emplace leaves the first entry in place, so a repeat is reported against the line of the
    // first mark. This test comes before the synch test, so a wrong cell marked twice is explained
    // once and then only called a repeat.
    if (const auto [at, fresh] = given.emplace(cell, &entry); !fresh) {
      out.Items.push_back(TwiceItem(ref, entry, at->second->Line));
    } else if (!sync.At(cell.first, cell.second)) {
      std::vector<Reason> why;
      const std::string& a = g.ColumnName(cell.second);
      const std::string& A = g.RowName(cell.first);
      // A cell fails to be synch in one of two ways: it already holds a rule, which is then
      // quoted, or its column is not in FOLLOW of its row, which WhyNot explains.
      if (g.Table.Filled(cell.first, cell.second)) {
        const size_t rule = size_t(g.Table.At(cell.first, cell.second));
        why.push_back(Said(Phrase::ExSynchHasRule, {CellItem(A, a), RuleAnswerText(g, rule)}));
      } else {
        AddReasons(why, Said(Phrase::ExSynchNotFollow, {a, A}),
                   WhyNot(AskedFact::Follow, cell.first, ColumnSymbol(g, cell.second)));
      }
      out.Items.push_back(ExtraItem(ref, entry, "synch", std::move(why)));
    }
  }
  for (size_t row = 0; row < sync.Rows; ++row) {
    for (size_t column = 0; column < sync.Columns; ++column) {
      if (!sync.At(row, column)) continue;
      GradedItem item;
      item.Item = Item(ItemKind::Synch, g.RowName(row), g.ColumnName(column));
      item.Expected = "synch";
      const auto at = given.find({row, column});
      if (at != given.end()) {
        item.Line = at->second->Line;
        item.Given = "synch";
        item.Says = Verdict::Right;
      } else {
        item.Says = Verdict::Missing;
        AddReasons(item.Why, Said(Phrase::ExSynchCell, {g.ColumnName(column), g.RowName(row)}),
                   WhyHolds(prover, g, AskedFact::Follow, row, ColumnSymbol(g, column), out));
      }
      out.Items.push_back(std::move(item));
    }
  }
}

}  // namespace Orvane
