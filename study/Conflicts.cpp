#include "study/Conflicts.h"

namespace Orvane {

ClaimObserver ConflictCollector::Observer() {
  return [this](const TableClaim& claim) { Add(claim); };
}

void ConflictCollector::Add(const TableClaim& claim) {
  const std::uint64_t key = Key(claim);
  if (claim.Won) {
    winners_.emplace(key, claim);
    return;
  }
  auto [slot, isNew] = conflictOfCell_.try_emplace(key, conflicts_.size());
  if (isNew) {
    CellConflict conflict{claim.Row, claim.Column, {}};
    const auto winner = winners_.find(key);
    if (winner != winners_.end()) conflict.Claims.push_back(winner->second);
    conflicts_.push_back(std::move(conflict));
  }
  conflicts_[slot->second].Claims.push_back(claim);
}

ConflictKind KindOf(const Grammar& grammar, const TableClaim& kept, const TableClaim& losing) {
  const Rule& a = grammar.Rules[kept.RuleIndex];
  const Rule& b = grammar.Rules[losing.RuleIndex];
  if (kept.RuleIndex == losing.RuleIndex || a.Rhs == b.Rhs) return ConflictKind::SameRule;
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
  }
  return "";
}

const std::string& ColumnName(const Grammar& grammar, size_t column) {
  static const std::string kEndMarker = "$";
  const auto count = static_cast<size_t>(grammar.Terminals.Count());
  return column < count ? grammar.Terminals.At(static_cast<int>(column) + 1) : kEndMarker;
}

namespace {

std::string RhsText(const Rule& rule) {
  std::string text;
  for (const std::string& symbol : rule.Rhs) {
    if (!text.empty()) text += ' ';
    text += symbol;
  }
  return text;
}

std::string Reason(const Grammar& grammar, const TableClaim& claim) {
  const Rule& rule = grammar.Rules[claim.RuleIndex];
  if (!claim.ViaFollow) return claim.Symbol + " is in FIRST(" + RhsText(rule) + ")";
  const bool empty = rule.Rhs.size() == 1 && (rule.Rhs.front() == "#" || rule.Rhs.front().empty());
  return std::string(empty ? "the right side is empty" : "the right side can vanish") + " and " +
         claim.Symbol + " is in FOLLOW(" + rule.Lhs + ")";
}

}  // namespace

std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict) {
  std::vector<std::string> lines;
  if (conflict.Claims.empty()) return lines;
  const std::string cell = "M[" + grammar.Nonterminals.At(static_cast<int>(conflict.Row) + 1) +
                           "," + ColumnName(grammar, conflict.Column) + "]";
  const TableClaim& kept = conflict.Claims.front();
  lines.push_back(cell + ": " + RuleText(grammar.Rules[kept.RuleIndex]) +
                  " keeps the cell, since " + Reason(grammar, kept));
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    const ConflictKind kind = KindOf(grammar, kept, losing);
    const bool same = kind == ConflictKind::SameRule;
    lines.push_back("  " + RuleText(grammar.Rules[losing.RuleIndex]) +
                    (same ? " claims it again, since " : " loses it, since ") +
                    Reason(grammar, losing) + ": " +
                    (same ? "same rule twice" : std::string(KindName(kind)) + " conflict"));
  }
  return lines;
}

}  // namespace Orvane
