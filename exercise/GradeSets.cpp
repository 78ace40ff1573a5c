// Grading of the sets and of the table: each nonterminal's nullable fact, FIRST and FOLLOW set,
// and each cell, against the analysis of the exercise's grammar.
#include <algorithm>
#include <map>

#include "exercise/ExerciseWhy.h"
#include "exercise/GradingParts.h"

namespace Orvane {
namespace {

// A left side is a row whatever its first character: "a := b" gives the terminal a a row too.
std::int32_t RowNamed(const Grammar& grammar, const std::string& name) {
  // Find gives a negative id for a name the grammar does not hold. That becomes -1, and callers
  // test for a negative row before they use it as an index.
  const SymbolId id = grammar.Symbols.Find(name);
  return id < 0 ? -1 : grammar.Symbols.Row(id);
}

// "$" is the last column; a terminal its own.
std::int32_t ColumnNamed(const Grammar& grammar, const std::string& name) {
  // "$" is answered from EndColumn before the name is looked up among the symbols.
  if (name == "$") return std::int32_t(grammar.EndColumn());
  const SymbolId id = grammar.Symbols.Find(name);
  return id < 0 ? -1 : grammar.Symbols.Column(id);
}

std::vector<std::string> Names(const Grammar& grammar, const SymbolSet& set) {
  std::vector<std::string> names;
  for (const SymbolId s : set) names.push_back(grammar.Name(s));
  return names;
}

bool Has(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The first step of a proof on the member's line, the rest under it.
void AddReason(std::vector<Reason>& why, Phrase head, const std::string& member,
               std::vector<Reason> steps) {
  // The head phrase takes the first step as its part, and front() needs one, so an empty proof
  // gets an empty line instead. Three steps give one line that names the member with step one,
  // then two indented lines for steps two and three.
  if (steps.empty()) steps.push_back(Nothing());
  why.push_back(Said(head, {member}, {steps.front()}));
  for (size_t i = 1; i < steps.size(); ++i) why.push_back(Indent(steps[i]));
}

ItemKind SetKind(AskedFact fact) {
  // Whatever is not First becomes Follow, so callers pass only these two facts.
  return fact == AskedFact::First ? ItemKind::First : ItemKind::Follow;
}

// Compares one written set with the analysed one by membership, so order and repeats do not count.
// With { a b } expected, "b a a" leaves Why empty and is right, while "a c" gets a reason for the
// missing b and another for the extra c and is wrong. A null entry means the set was not written.
GradedItem CompareSet(const GradeInput& in, Prover& prover, AskedFact fact, size_t row,
                      const AnswerEntry* entry, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  const SymbolSet& set = fact == AskedFact::First ? g.FirstSets[row] : g.FollowSets[row];
  GradedItem item;
  item.Item = Item(SetKind(fact), g.RowName(row));
  const std::vector<std::string> expected = Names(g, set);
  item.Expected = MembersText(expected);
  if (entry == nullptr) {
    item.Says = Verdict::Missing;
    for (const std::string& member : expected) {
      AddReason(item.Why, Phrase::ExMissingMember, member,
                WhyHolds(prover, g, fact, row, g.Symbols.Find(member), out));
    }
    // An empty set has no member to explain: the verdict still says what was to be written.
    if (item.Why.empty()) item.Why.push_back(Said(Phrase::ExExpected, {item.Expected}));
    return item;
  }
  item.Line = entry->Line;
  item.Given = MembersText(entry->Members);
  // Missing members are explained before extra ones, so the first reason, which stands for the
  // whole verdict, names a missing member if there is one.
  for (const std::string& member : expected) {
    if (Has(entry->Members, member)) continue;
    AddReason(item.Why, Phrase::ExMissingMember, member,
              WhyHolds(prover, g, fact, row, g.Symbols.Find(member), out));
  }
  // An extra member written several times is explained once.
  std::vector<std::string> told;
  for (const std::string& member : entry->Members) {
    if (Has(expected, member) || Has(told, member)) continue;
    told.push_back(member);
    const SymbolId id = g.Symbols.Find(member);
    // WhyNot is asked only about a real terminal. An unknown name, a nonterminal or the empty
    // symbol gets the no-such-column reason instead, and the sign of the id is tested before
    // IsTerminal sees it.
    const bool member_ok = id >= 0 && SymbolTable::IsTerminal(id) && id != SymbolTable::kEmpty;
    AddReason(item.Why, Phrase::ExExtraMember, member,
              member_ok ? WhyNot(fact, row, id)
                        : std::vector<Reason>{Said(Phrase::ExNoSuchColumn, {member})});
  }
  // Each difference found above added at least one reason, so an empty Why means that the sets
  // agree.
  item.Says = item.Why.empty() ? Verdict::Right : Verdict::Wrong;
  return item;
}

}  // namespace

// Sorts the written lines by what they answer, then walks the grammar's rows so that each fact
// gets one item whether it was written or not. Extra items are pushed along the way, ahead of
// asked ones; Graded puts them in order later. The maps and nullableLine point into in.Entries,
// which must stay unchanged meanwhile.
void GradeSets(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  Prover prover(g);
  // The nullable lines together; FIRST and FOLLOW by nonterminal, the first line of each.
  const AnswerEntry* nullableLine = nullptr;
  std::vector<std::string> nullable;
  std::map<std::pair<EntryKind, std::string>, const AnswerEntry*> sets;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind == EntryKind::Nullable) {
      // Several nullable lines add up to one answer, so a second one is not a repeat; items carry
      // the first line's number. A nullable line without members still counts as written and
      // answers "no" for every row.
      if (nullableLine == nullptr) nullableLine = &entry;
      nullable.insert(nullable.end(), entry.Members.begin(), entry.Members.end());
    } else if (entry.Kind == EntryKind::First || entry.Kind == EntryKind::Follow) {
      const ItemRef name =
          Item(entry.Kind == EntryKind::First ? ItemKind::First : ItemKind::Follow, entry.Subject);
      // Unknown names are turned away before the map is touched, so two lines for the same unknown
      // name both get the no-such-nonterminal reason.
      if (RowNamed(g, entry.Subject) < 0) {
        out.Items.push_back(ExtraItem(name, entry, MembersText(entry.Members),
                                      {Said(Phrase::ExNoSuchNonterminal, {entry.Subject})}));
      } else if (const auto [at, fresh] =
                     sets.emplace(std::pair{entry.Kind, entry.Subject}, &entry);
                 !fresh) {
        // emplace leaves the first line in place, so that one is graded and the later line is
        // reported with the first one's number.
        out.Items.push_back(TwiceItem(name, entry, at->second->Line));
      }
    }
  }
  for (size_t row = 0; row < g.Rows(); ++row) {
    GradedItem item;
    item.Item = Item(ItemKind::Nullable, g.RowName(row));
    const bool is = g.Nullable[row] != 0;
    item.Expected = Say(Lang::En, is ? Phrase::Yes : Phrase::No);
    // Built on demand, for missing and wrong items only, because WhyHolds works with the shared
    // Prover and Grading and a right item needs no reason.
    const auto why = [&] {
      return is ? WhyHolds(prover, g, AskedFact::Nullable, row, 0, out)
                : WhyNot(AskedFact::Nullable, row, 0);
    };
    if (nullableLine == nullptr) {
      item.Says = Verdict::Missing;
      item.Why = why();
    } else {
      // With a nullable line present, leaving a name out is itself an answer. If A and B are both
      // nullable and only A is written, A is right and B is wrong with "no" given.
      const bool given = Has(nullable, g.RowName(row));
      item.Line = nullableLine->Line;
      item.Given = Say(Lang::En, given ? Phrase::Yes : Phrase::No);
      item.Says = given == is ? Verdict::Right : Verdict::Wrong;
      if (given != is) item.Why = why();
    }
    out.Items.push_back(std::move(item));
  }
  std::vector<std::string> told;
  for (const std::string& name : nullable) {
    if (RowNamed(g, name) >= 0 || Has(told, name)) continue;
    told.push_back(name);
    // Names get into nullable only after nullableLine is set, so there is a line to refer to here.
    out.Items.push_back(ExtraItem(Item(ItemKind::Nullable, name), *nullableLine, name,
                                  {Said(Phrase::ExNoSuchNonterminal, {name})}));
  }
  // All FIRST sets come before all FOLLOW sets, both in row order, which is the order the items
  // keep.
  for (const AskedFact fact : {AskedFact::First, AskedFact::Follow}) {
    const EntryKind kind = fact == AskedFact::First ? EntryKind::First : EntryKind::Follow;
    for (size_t row = 0; row < g.Rows(); ++row) {
      const auto at = sets.find({kind, g.RowName(row)});
      out.Items.push_back(
          CompareSet(in, prover, fact, row, at == sets.end() ? nullptr : at->second, out));
    }
  }
}

// Collects the rules that belong in each cell: the one the table holds, then those that only a
// conflict claims. If the table holds rule 2 and a conflict claims 2 and 3, the cell gets 2, 3. A
// cell with neither has no key, and GradeTable reads a missing key as a cell that must stay empty.
std::map<std::pair<size_t, size_t>, std::vector<size_t>> CellRules(const CheckReport& key) {
  std::map<std::pair<size_t, size_t>, std::vector<size_t>> cells;
  const ParseTable& table = key.Analysed.Table;
  for (size_t row = 0; row < table.Rows; ++row) {
    for (size_t column = 0; column < table.Columns; ++column) {
      if (table.Filled(row, column)) cells[{row, column}].push_back(size_t(table.At(row, column)));
    }
  }
  for (const CellConflict& conflict : key.Conflicts) {
    // operator[] makes the cell when the table left it unfilled, so a conflict's claims are kept
    // in that case too.
    std::vector<size_t>& rules = cells[{conflict.Row, conflict.Column}];
    for (const TableClaim& claim : conflict.Claims) {
      if (std::find(rules.begin(), rules.end(), claim.RuleIndex) == rules.end()) {
        rules.push_back(claim.RuleIndex);
      }
    }
  }
  return cells;
}

namespace {

std::string RulesText(const Grammar& grammar, const std::vector<size_t>& rules) {
  std::string text;
  for (const size_t r : rules) text += (text.empty() ? "" : " | ") + RuleAnswerText(grammar, r);
  return text;
}

std::string WrittenText(const AnswerEntry& entry) {
  std::string text;
  for (const WrittenRule& rule : entry.Rules) {
    text += (text.empty() ? "" : " | ") + WrittenRuleText(rule);
  }
  return text;
}

}  // namespace

// Works in two passes: the first files the written cells by row and column and reports those that
// answer nothing asked, the second grades each cell that CellRules lists.
void GradeTable(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  Prover prover(g);
  const auto cells = CellRules(in.Key);
  std::map<std::pair<size_t, size_t>, const AnswerEntry*> given;
  for (const AnswerEntry& entry : in.Entries) {
    // A cell written without rules counts as not written: it is missing if the key has rules there
    // and passes without an item otherwise.
    if (entry.Kind != EntryKind::Cell || entry.Rules.empty()) continue;
    const ItemRef name = Item(ItemKind::Cell, entry.Subject, entry.Column);
    const std::int32_t row = RowNamed(g, entry.Subject);
    const std::int32_t column = ColumnNamed(g, entry.Column);
    if (row < 0 || column < 0) {
      out.Items.push_back(ExtraItem(name, entry, WrittenText(entry),
                                    {row < 0 ? Said(Phrase::ExNoSuchNonterminal, {entry.Subject})
                                             : Said(Phrase::ExNoSuchColumn, {entry.Column})}));
      continue;
    }
    const std::pair<size_t, size_t> cell{size_t(row), size_t(column)};
    // The cell is recorded before it is checked against the key, so a second line for a cell that
    // should be empty is reported as a repeat, not explained again.
    if (const auto [at, fresh] = given.emplace(cell, &entry); !fresh) {
      out.Items.push_back(TwiceItem(name, entry, at->second->Line));
    } else if (!cells.contains(cell)) {
      out.Items.push_back(
          ExtraItem(Item(ItemKind::Cell, g.RowName(cell.first), g.ColumnName(cell.second)), entry,
                    WrittenText(entry), WhyEmptyCell(g, cell.first, cell.second)));
    }
  }
  for (const auto& [cell, rules] : cells) {
    GradedItem item;
    item.Item = Item(ItemKind::Cell, g.RowName(cell.first), g.ColumnName(cell.second));
    item.Expected = RulesText(g, rules);
    const auto at = given.find(cell);
    std::vector<size_t> written;
    std::vector<std::string> unknown;
    if (at != given.end()) {
      item.Line = at->second->Line;
      item.Given = WrittenText(*at->second);
      for (const WrittenRule& rule : at->second->Rules) {
        // Passing written lets identical grammar rules be matched one by one. If rules 1 and 4
        // read the same, writing the rule twice gives 1, then 4. A third copy finds none free, but
        // the search without written still finds the rule, so the copy is ignored and not called
        // unknown.
        const std::int32_t r = FindRule(g, rule, written);
        if (r >= 0) {
          written.push_back(size_t(r));
        } else if (FindRule(g, rule) < 0) {
          unknown.push_back(WrittenRuleText(rule));
        }
      }
    }
    // For a cell that was not written, written is empty, so each of its rules is explained.
    for (const size_t r : rules) {
      if (std::find(written.begin(), written.end(), r) != written.end()) continue;
      const auto steps = WhyInCell(prover, g, cell.first, cell.second, r, out);
      for (size_t k = 0; k < steps.size(); ++k)
        item.Why.push_back(k > 0 ? Indent(steps[k]) : steps[k]);
    }
    for (const size_t r : written) {
      if (std::find(rules.begin(), rules.end(), r) != rules.end()) continue;
      item.Why.push_back(WhyNotInCell(g, cell.first, cell.second, r));
    }
    for (const std::string& text : unknown) {
      item.Why.push_back(Said(Phrase::ExNoSuchRule, {text}));
    }
    // The missing case is tested first, because such a cell also has reasons in Why and would
    // otherwise count as wrong.
    item.Says = at == given.end()  ? Verdict::Missing
                : item.Why.empty() ? Verdict::Right
                                   : Verdict::Wrong;
    out.Items.push_back(std::move(item));
  }
}

}  // namespace Orvane
