#include "analysis/Conflicts.h"

#include <iterator>

#include "analysis/Witness.h"

namespace Orvane {

ClaimObserver ConflictCollector::Observer() {
  return [this](const TableClaim& claim) { Add(claim); };
}

void ConflictCollector::Add(const TableClaim& claim) {
  if (cells_.size() <= claim.Row) cells_.resize(claim.Row + 1);
  std::vector<std::uint32_t>& row = cells_[claim.Row];
  if (row.size() <= claim.Column) row.resize(claim.Column + 1, 0);
  std::uint32_t& cell = row[claim.Column];
  if (claim.Won) {
    cell = static_cast<std::uint32_t>(claim.RuleIndex + 1) << 1 | (claim.ViaFollow ? 1u : 0u);
    return;
  }
  if ((cell & kConflict) == 0) {
    const auto place = static_cast<std::uint32_t>(conflicts_.size());
    CellConflict& conflict = conflicts_.emplace_back(CellConflict{claim.Row, claim.Column, {}, {}});
    if (cell != 0) {
      conflict.Claims.push_back(TableClaim{claim.Row, claim.Column, (cell >> 1) - 1, claim.Symbol,
                                           (cell & 1) != 0, true});
    }
    cell = kConflict | place;
  }
  conflicts_[cell & ~kConflict].Claims.push_back(claim);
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

namespace {

long RowOf(const Grammar& grammar, SymbolId symbol) {
  if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty ||
      SymbolTable::IsTerminal(symbol))
    return -1;
  return grammar.Symbols.Row(symbol);
}

bool Vanishes(const Grammar& grammar, SymbolId symbol) {
  if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) return true;
  const long row = RowOf(grammar, symbol);
  return row >= 0 && grammar.Nullable[size_t(row)] != 0;
}

// The first member of the right side whose FIRST holds terminal, or kNone.
SymbolId FirstHolder(const Grammar& grammar, const Rule& rule, SymbolId terminal) {
  for (const SymbolId member : rule.Rhs) {
    if (member == SymbolTable::kHash || member == SymbolTable::kEmpty) continue;
    const long row = RowOf(grammar, member);
    if (row < 0) return member == terminal ? member : SymbolTable::kNone;
    if (grammar.FirstSets[size_t(row)].Contains(terminal)) return member;
    if (!Vanishes(grammar, member)) break;
  }
  return SymbolTable::kNone;
}

bool AllVanish(const Grammar& grammar, const Rule& rule) {
  for (const SymbolId member : rule.Rhs) {
    if (!Vanishes(grammar, member)) return false;
  }
  return true;
}

}  // namespace

// A rule A := α that enters M[A,a] by FIRST and by FOLLOW holds the cell alone: α vanishes and
// begins with a, so its first member X whose FIRST holds a vanishes too, and a follows X. Then
// M[X,a] is entered by a rule through FIRST and by a rule that vanishes: two rules make it a
// conflict, the one behind; one rule entering both ways leads one level down. Only the rule each
// cell kept is looked at, so that a long chain costs its length.
std::string SameRuleCause(const Grammar& grammar, const TableClaim& claim) {
  size_t rule = claim.RuleIndex;
  const SymbolId terminal = claim.Symbol;
  for (size_t depth = 0; depth <= grammar.Rows(); ++depth) {
    const SymbolId holder = FirstHolder(grammar, grammar.Rules[rule], terminal);
    const long row = RowOf(grammar, holder);
    if (row < 0) return "";
    const std::int32_t kept = grammar.Table.At(size_t(row), claim.Column);
    if (kept == ParseTable::kNoRule) return "";
    const Rule& keptRule = grammar.Rules[size_t(kept)];
    const bool both = FirstHolder(grammar, keptRule, terminal) != SymbolTable::kNone &&
                      AllVanish(grammar, keptRule);
    if (!both) return "M[" + grammar.Name(holder) + "," + grammar.ColumnName(claim.Column) + "]";
    rule = size_t(kept);
  }
  return "";
}

std::string CellName(const Grammar& grammar, const CellConflict& conflict) {
  return "M[" + grammar.RowName(conflict.Row) + "," + grammar.ColumnName(conflict.Column) + "]";
}

}  // namespace Orvane
