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

std::string KindText(ConflictKind kind, Lang lang) {
  switch (kind) {
    case ConflictKind::FirstFirst:
      return Say(lang, Phrase::KindFirstFirst);
    case ConflictKind::FirstFollow:
      return Say(lang, Phrase::KindFirstFollow);
    case ConflictKind::FollowFollow:
      return Say(lang, Phrase::KindFollowFollow);
    case ConflictKind::SameRule:
      return Say(lang, Phrase::KindSameRule);
    case ConflictKind::Duplicate:
      return Say(lang, Phrase::KindDuplicate);
  }
  return "";
}

std::string CellName(const Grammar& grammar, const CellConflict& conflict) {
  return "M[" + grammar.RowName(conflict.Row) + "," + grammar.ColumnName(conflict.Column) + "]";
}

std::string ClaimReason(const Grammar& grammar, const TableClaim& claim, Lang lang) {
  const Rule& rule = grammar.Rules[claim.RuleIndex];
  const std::string& symbol = grammar.Name(claim.Symbol);
  if (!claim.ViaFollow)
    return Say(lang, Phrase::ReasonFirst, {symbol, JoinSymbols(grammar, rule.Rhs)});
  const bool empty = rule.Rhs.size() == 1 && (rule.Rhs.front() == SymbolTable::kHash ||
                                              rule.Rhs.front() == SymbolTable::kEmpty);
  return Say(lang, empty ? Phrase::ReasonEmptyFollow : Phrase::ReasonVanishFollow,
             {symbol, grammar.Name(rule.Lhs)});
}

namespace {

std::string ClaimRule(const Grammar& grammar, const TableClaim& claim) {
  return RuleText(grammar, grammar.Rules[claim.RuleIndex]);
}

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

namespace {

// The words for a rule that enters its cell a second time: one rule, and the conflict behind it.
std::string SameRuleWords(const Grammar& grammar, const TableClaim& losing, Lang lang) {
  const std::string cause = SameRuleCause(grammar, losing);
  return cause.empty() ? Say(lang, Phrase::SameRuleTwice)
                       : Say(lang, Phrase::SameRuleCause, {cause});
}

}  // namespace

std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         Lang lang) {
  return ExplainConflict(grammar, conflict, conflict.Witnesses, lang);
}

std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         const std::vector<Witness>& witnesses, Lang lang) {
  std::vector<std::string> lines;
  if (conflict.Claims.empty()) return lines;
  const TableClaim& kept = conflict.Claims.front();
  // Under each claim, when the witnesses have been searched, a sentence that shows it.
  const auto example = [&](size_t k, const char* indent) {
    if (k < witnesses.size()) {
      lines.push_back(indent + WitnessText(grammar, conflict.Claims[k], witnesses[k], lang));
    }
  };
  lines.push_back(Say(
      lang, Phrase::KeepsCell,
      {CellName(grammar, conflict), ClaimRule(grammar, kept), ClaimReason(grammar, kept, lang)}));
  example(0, "  ");
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    const ConflictKind kind = KindOf(grammar, kept, losing);
    const bool same = kind == ConflictKind::SameRule || kind == ConflictKind::Duplicate;
    const std::string what = kind == ConflictKind::SameRule ? SameRuleWords(grammar, losing, lang)
                             : kind == ConflictKind::Duplicate
                                 ? Say(lang, Phrase::SameAlternativeTwice)
                                 : Say(lang, Phrase::KindConflict, {KindText(kind, lang)});
    lines.push_back("  " +
                    Say(lang,
                        kind == ConflictKind::SameRule ? Phrase::EntersAgain
                        : same                         ? Phrase::ClaimsAgain
                                                       : Phrase::LosesCell,
                        {ClaimRule(grammar, losing), ClaimReason(grammar, losing, lang), what}));
    example(i, "    ");
  }
  return lines;
}

void AppendExplanation(std::string& out, const Grammar& grammar, const CellConflict& conflict,
                       const std::function<const Witness*(size_t)>& witnessOf, Lang lang,
                       std::string_view head, size_t indent) {
  if (conflict.Claims.empty()) return;
  const TableClaim& kept = conflict.Claims.front();
  const auto example = [&](size_t k, std::string_view lead) {
    const Witness* const witness = witnessOf(k);
    if (witness == nullptr) return;
    out.append(indent, ' ');
    out += lead;
    AppendWitnessText(out, grammar, conflict.Claims[k], *witness, lang);
    out += '\n';
  };
  out += head;
  SayTo(out, lang, Phrase::KeepsCell,
        {CellName(grammar, conflict), ClaimRule(grammar, kept), ClaimReason(grammar, kept, lang)});
  out += '\n';
  example(0, "  ");
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    const ConflictKind kind = KindOf(grammar, kept, losing);
    const bool same = kind == ConflictKind::SameRule || kind == ConflictKind::Duplicate;
    const std::string what = kind == ConflictKind::SameRule ? SameRuleWords(grammar, losing, lang)
                             : kind == ConflictKind::Duplicate
                                 ? Say(lang, Phrase::SameAlternativeTwice)
                                 : Say(lang, Phrase::KindConflict, {KindText(kind, lang)});
    out.append(indent, ' ');
    out += "  ";
    SayTo(out, lang,
          kind == ConflictKind::SameRule ? Phrase::EntersAgain
          : same                         ? Phrase::ClaimsAgain
                                         : Phrase::LosesCell,
          {ClaimRule(grammar, losing), ClaimReason(grammar, losing, lang), what});
    out += '\n';
    example(i, "    ");
  }
}

std::string SummariseConflict(const Grammar& grammar, const CellConflict& conflict, Lang lang) {
  const TableClaim& kept = conflict.Claims.front();
  const size_t claims = conflict.Claims.size();
  std::string text =
      Say(lang, claims == 2 ? Phrase::ClaimedTwice : Phrase::ClaimedTimes,
          {CellName(grammar, conflict), ClaimRule(grammar, kept), std::to_string(claims)});
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    const ConflictKind kind = KindOf(grammar, kept, losing);
    text += kind == ConflictKind::SameRule
                ? Say(lang, Phrase::ClaimAgainSame,
                      {ClaimRule(grammar, losing), SameRuleWords(grammar, losing, lang)})
                : Say(lang, Phrase::ClaimLoses, {ClaimRule(grammar, losing), KindText(kind, lang)});
  }
  return text;
}

}  // namespace Orvane
