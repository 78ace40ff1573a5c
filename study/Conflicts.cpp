/*
 * Collects the claims that rules make on the cells of an LL(1) table and puts the contested cells
 * into words. Claims arrive one at a time through the observer; the first losing claim on a cell
 * opens a conflict record headed by the winner, and later losers are appended to it. The text
 * functions rely on that order: they take the first claim as the one that keeps the cell and
 * compare every later one with it.
 */
#include "study/Conflicts.h"

#include "study/Witness.h"

namespace Orvane {

ClaimObserver ConflictCollector::Observer() {
  // The closure holds a bare pointer to this collector, so the collector must stay alive and in
  // place for as long as the observer may be called.
  return [this](const TableClaim& claim) { Add(claim); };
}

void ConflictCollector::Add(const TableClaim& claim) {
  // Rows and columns grow on demand: a first claim on row 3 creates rows 0 to 3, with the cells in
  // them still unclaimed.
  if (cells_.size() <= claim.Row) cells_.resize(claim.Row + 1);
  std::vector<Cell>& row = cells_[claim.Row];
  if (row.size() <= claim.Column) row.resize(claim.Column + 1);
  Cell& cell = row[claim.Column];
  // A winner is only remembered in its cell, since most of the work is needed only if a loser
  // follows. It has to be reported before the losers to head their conflict.
  if (claim.Won) {
    cell.Rule = static_cast<std::int32_t>(claim.RuleIndex);
    cell.Symbol = claim.Symbol;
    cell.ViaFollow = claim.ViaFollow;
    return;
  }
  // A negative index means no conflict yet. An index is kept rather than a pointer because
  // conflicts_ grows and may move its elements.
  if (cell.Conflict < 0) {
    cell.Conflict = static_cast<std::int32_t>(conflicts_.size());
    CellConflict& conflict = conflicts_.emplace_back(CellConflict{claim.Row, claim.Column, {}, {}});
    if (cell.Rule >= 0) {
      conflict.Claims.push_back(TableClaim{claim.Row, claim.Column, static_cast<size_t>(cell.Rule),
                                           cell.Symbol, cell.ViaFollow, true});
    }
  }
  conflicts_[static_cast<size_t>(cell.Conflict)].Claims.push_back(claim);
}

ConflictKind KindOf(const Grammar& grammar, const TableClaim& kept, const TableClaim& losing) {
  const Rule& a = grammar.Rules[kept.RuleIndex];
  const Rule& b = grammar.Rules[losing.RuleIndex];
  // Tested before the sides are compared: a rule equals itself, so it would otherwise be reported
  // as a duplicate alternative.
  if (kept.RuleIndex == losing.RuleIndex) return ConflictKind::SameRule;
  if (a.Lhs == b.Lhs && a.Rhs == b.Rhs) return ConflictKind::Duplicate;
  if (!kept.ViaFollow && !losing.ViaFollow) return ConflictKind::FirstFirst;
  if (kept.ViaFollow && losing.ViaFollow) return ConflictKind::FollowFollow;
  return ConflictKind::FirstFollow;
}

const char* KindName(ConflictKind kind) {
  switch (kind) {
    case ConflictKind::FirstFirst:
      return "FIRST/FIRST";
    case ConflictKind::FirstFollow:
      return "FIRST/FOLLOW";
    case ConflictKind::FollowFollow:
      return "FOLLOW/FOLLOW";
    case ConflictKind::SameRule:
      return "same rule";
    case ConflictKind::Duplicate:
      return "duplicate alternative";
  }
  return "";
}

std::string CellName(const Grammar& grammar, const CellConflict& conflict) {
  return "M[" + grammar.RowName(conflict.Row) + "," + grammar.ColumnName(conflict.Column) + "]";
}

namespace {

std::string Reason(const Grammar& grammar, const TableClaim& claim) {
  const Rule& rule = grammar.Rules[claim.RuleIndex];
  const std::string& symbol = grammar.Name(claim.Symbol);
  if (!claim.ViaFollow) return symbol + " is in FIRST(" + JoinSymbols(grammar, rule.Rhs) + ")";
  // Separates a right side written as empty from one made of symbols that can each vanish.
  const bool empty = rule.Rhs.size() == 1 && (rule.Rhs.front() == SymbolTable::kHash ||
                                              rule.Rhs.front() == SymbolTable::kEmpty);
  return std::string(empty ? "the right side is empty" : "the right side can vanish") + " and " +
         symbol + " is in FOLLOW(" + grammar.Name(rule.Lhs) + ")";
}

std::string ClaimRule(const Grammar& grammar, const TableClaim& claim) {
  return RuleText(grammar, grammar.Rules[claim.RuleIndex]);
}

}  // namespace

std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict) {
  std::vector<std::string> lines;
  if (conflict.Claims.empty()) return lines;
  const TableClaim& kept = conflict.Claims.front();
  // Under each claim, when the witnesses have been searched, a sentence that shows it.
  const auto example = [&](size_t k, const char* indent) {
    // Witnesses run parallel to Claims, with index 0 for the winner; a claim without one gets no
    // example line.
    if (k < conflict.Witnesses.size()) {
      lines.push_back(indent + WitnessText(grammar, conflict.Claims[k], conflict.Witnesses[k]));
    }
  };
  lines.push_back(CellName(grammar, conflict) + ": " + ClaimRule(grammar, kept) +
                  " keeps the cell, since " + Reason(grammar, kept));
  example(0, "  ");
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    const ConflictKind kind = KindOf(grammar, kept, losing);
    const bool same = kind == ConflictKind::SameRule || kind == ConflictKind::Duplicate;
    const char* what =
        kind == ConflictKind::SameRule ? "same rule twice" : "the same alternative written twice";
    lines.push_back("  " + ClaimRule(grammar, losing) +
                    (same ? " claims it again, since " : " loses it, since ") +
                    Reason(grammar, losing) + ": " +
                    (same ? what : std::string(KindName(kind)) + " conflict"));
    example(i, "    ");
  }
  return lines;
}

// Needs at least one claim, as the winner is read without a check.
std::string SummariseConflict(const Grammar& grammar, const CellConflict& conflict) {
  const TableClaim& kept = conflict.Claims.front();
  // The count includes the winner: one loser gives "twice", two give "3 times".
  const size_t claims = conflict.Claims.size();
  std::string text = CellName(grammar, conflict) + " is claimed " +
                     (claims == 2 ? std::string("twice") : std::to_string(claims) + " times") +
                     ": " + ClaimRule(grammar, kept) + " keeps it";
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    text += "; " + ClaimRule(grammar, losing) + " loses (" +
            KindName(KindOf(grammar, kept, losing)) + ")";
  }
  return text;
}

}  // namespace Orvane
