#include "analysis/Conflicts.h"

#include <iterator>

#include "analysis/Witness.h"

namespace Orvane {

ClaimObserver ConflictCollector::Observer() {
  return [this](const TableClaim& claim) { Add(claim); };
}

void ConflictCollector::Add(const TableClaim& claim) {
  if (cells_.size() <= claim.Row) cells_.resize(claim.Row + 1);
  std::vector<Cell>& row = cells_[claim.Row];
  if (row.size() <= claim.Column) row.resize(claim.Column + 1);
  Cell& cell = row[claim.Column];
  if (claim.Won) {
    cell.Rule = static_cast<std::int32_t>(claim.RuleIndex);
    cell.Symbol = claim.Symbol;
    cell.ViaFollow = claim.ViaFollow;
    return;
  }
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
  if (kept.RuleIndex == losing.RuleIndex) return ConflictKind::SameRule;
  if (a.Lhs == b.Lhs && a.Rhs == b.Rhs) return ConflictKind::Duplicate;
  if (!kept.ViaFollow && !losing.ViaFollow) return ConflictKind::FirstFirst;
  if (kept.ViaFollow && losing.ViaFollow) return ConflictKind::FollowFollow;
  return ConflictKind::FirstFollow;
}

const char* KindName(ConflictKind kind) {
  constexpr const char* kNames[] = {"FIRST/FIRST", "FIRST/FOLLOW", "FOLLOW/FOLLOW", "same rule",
                                    "duplicate alternative"};
  static_assert(std::size(kNames) == size_t(ConflictKind::Duplicate) + 1,
                "one for every ConflictKind");
  return kNames[size_t(kind)];
}

std::string CellName(const Grammar& grammar, const CellConflict& conflict) {
  return "M[" + grammar.RowName(conflict.Row) + "," + grammar.ColumnName(conflict.Column) + "]";
}

}  // namespace Orvane
