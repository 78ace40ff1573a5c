/*
 * Puts findings, conflicts and witnesses into sentences of the chosen language. A conflict can be
 * told in two ways: as one running summary, or as an explanation of several lines with an example
 * under each claim that has a witness. The explaining functions share one template and differ in
 * where a line goes and where the witnesses come from. Throughout, a conflict's first claim is the
 * one that keeps the cell, and each later claim is judged against it.
 */
#include "views/ConflictText.h"

#include <algorithm>

namespace Orvane {

// A conflict finding is worded from the report's conflict rather than from its own phrase; if its
// index lies outside report.Conflicts, it falls through to the phrase like other findings.
std::string FindingText(const CheckReport& report, const Finding& finding, Lang lang) {
  if (finding.Kind == FindingKind::Conflict && finding.Conflict < report.Conflicts.size()) {
    return SummariseConflict(report.Analysed, report.Conflicts[finding.Conflict], lang);
  }
  // Detail is itself a phrase, so it is put into the language here and passed as the last
  // argument, after those the finding already carries.
  if (finding.Detail == Phrase::None) return Say(lang, finding.Says, finding.Args);
  std::vector<std::string> args = finding.Args;
  args.push_back(Say(lang, finding.Detail));
  return Say(lang, finding.Says, args);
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
  // Reached just for a value outside the cases above; the switch has no default.
  return "";
}

std::string ClaimReason(const Grammar& grammar, const TableClaim& claim, Lang lang) {
  const Rule& rule = grammar.Rules[claim.RuleIndex];
  const std::string& symbol = grammar.Name(claim.Symbol);
  if (!claim.ViaFollow)
    return Say(lang, Phrase::ReasonFirst, {symbol, JoinSymbols(grammar, rule.Rhs)});
  // Tells an alternative written as empty from one whose symbols can all vanish: a single kHash or
  // kEmpty counts as empty, while anything longer gets the other wording.
  const bool empty = rule.Rhs.size() == 1 && (rule.Rhs.front() == SymbolTable::kHash ||
                                              rule.Rhs.front() == SymbolTable::kEmpty);
  return Say(lang, empty ? Phrase::ReasonEmptyFollow : Phrase::ReasonVanishFollow,
             {symbol, grammar.Name(rule.Lhs)});
}

namespace {

std::string ClaimRule(const Grammar& grammar, const TableClaim& claim) {
  return RuleText(grammar, grammar.Rules[claim.RuleIndex]);
}

// The words for a rule that enters its cell a second time: one rule, and the conflict behind it.
std::string SameRuleWords(const Grammar& grammar, const TableClaim& losing, Lang lang) {
  // SameRuleCause may come back empty; the plain wording is used then, so that no sentence is left
  // with a blank cause.
  const std::string cause = SameRuleCause(grammar, losing);
  return cause.empty() ? Say(lang, Phrase::SameRuleTwice)
                       : Say(lang, Phrase::SameRuleCause, {cause});
}

}  // namespace

// Reads the witnesses held in the conflict itself; if it holds none, the lines come without
// examples.
std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         Lang lang) {
  return ExplainConflict(grammar, conflict, conflict.Witnesses, lang);
}

namespace {

// The explanation's lines written to out, the first after head and the others after indent
// spaces; ended(out) after each line.
template <typename Ended>
void WriteExplanation(std::string& out, const Grammar& grammar, const CellConflict& conflict,
                      const std::function<const Witness*(size_t)>& witnessOf, Lang lang,
                      std::string_view head, size_t indent, Ended&& ended) {
  // Without claims nothing is written, not even head, and front() below is not reached.
  if (conflict.Claims.empty()) return;
  const TableClaim& kept = conflict.Claims.front();
  // Under each claim, when the witnesses have been searched, a sentence that shows it.
  const auto example = [&](size_t k, std::string_view lead) {
    // Asked for once per claim and used up before the next call, so witnessOf may make each
    // witness on demand. Null leaves the example line out.
    const Witness* const witness = witnessOf(k);
    if (witness == nullptr) return;
    out.append(indent, ' ');
    out += lead;
    AppendWitnessText(out, grammar, conflict.Claims[k], *witness, lang);
    ended(out);
  };
  out += head;
  SayTo(out, lang, Phrase::KeepsCell,
        {CellName(grammar, conflict), ClaimRule(grammar, kept), ClaimReason(grammar, kept, lang)});
  ended(out);
  // With an indent of 2, the kept claim's example and the losing claims start at column 4 (counted
  // in spaces before them), and the losing claims' examples at 6.
  example(0, "  ");
  for (size_t i = 1; i < conflict.Claims.size(); ++i) {
    const TableClaim& losing = conflict.Claims[i];
    // Compared with the kept claim, not with the claim before it, so the third claim's kind does
    // not depend on the second.
    const ConflictKind kind = KindOf(grammar, kept, losing);
    const bool same = kind == ConflictKind::SameRule || kind == ConflictKind::Duplicate;
    // SameRule and Duplicate have wordings of their own because no second alternative is competing
    // for the cell; the other kinds are named through KindText.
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
    ended(out);
    example(i, "    ");
  }
}

}  // namespace

std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         const std::vector<Witness>& witnesses, Lang lang) {
  std::vector<std::string> lines;
  std::string line;
  const auto witnessOf = [&witnesses](size_t k) -> const Witness* {
    return k < witnesses.size() ? &witnesses[k] : nullptr;
  };
  // ended takes each finished line by move and then clears the buffer, because a moved-from string
  // has no promised content and the next line is appended to it.
  WriteExplanation(line, grammar, conflict, witnessOf, lang, "", 0, [&lines](std::string& out) {
    lines.push_back(std::move(out));
    out.clear();
  });
  return lines;
}

void AppendExplanation(std::string& out, const Grammar& grammar, const CellConflict& conflict,
                       const std::function<const Witness*(size_t)>& witnessOf, Lang lang,
                       std::string_view head, size_t indent) {
  WriteExplanation(out, grammar, conflict, witnessOf, lang, head, indent,
                   [](std::string& text) { text += '\n'; });
}

// Needs at least one claim, since front() is read unguarded. Three claims give the ClaimedTimes
// sentence with the number 3, followed by two clauses, one for each later claim.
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

// The arguments are the symbol names first and then the numbers, so a phrase with two symbols and
// one number finds the number in third place.
std::string WhyText(const Grammar& grammar, const Witness& witness, Lang lang) {
  std::vector<std::string> args;
  for (const SymbolId symbol : witness.WhySymbols) args.push_back(grammar.Name(symbol));
  for (const size_t number : witness.WhyNumbers) args.push_back(std::to_string(number));
  return Say(lang, witness.Why, args);
}

std::string Ordinal(size_t n, Lang lang) {
  const std::string number = std::to_string(n);
  if (lang == Lang::Ja) return number;
  // 11, 12 and 13 take "th" in each hundred, so they are tested before the last digit: 111 gives
  // 111th, while 121 gives 121st.
  const size_t tens = n % 100;
  if (tens >= 11 && tens <= 13) return number + "th";
  switch (n % 10) {
    case 1:
      return number + "st";
    case 2:
      return number + "nd";
    case 3:
      return number + "rd";
    default:
      return number + "th";
  }
}

std::string WitnessText(const Grammar& grammar, const TableClaim& claim, const Witness& witness,
                        Lang lang) {
  std::string text;
  AppendWitnessText(text, grammar, claim, witness, lang);
  return text;
}

void AppendWitnessText(std::string& out, const Grammar& grammar, const TableClaim& claim,
                       const Witness& witness, Lang lang) {
  // A search that found no sentence still gives a line, which says why; the fields for the example
  // are not read.
  if (!witness.Found) {
    SayTo(out, lang, Phrase::NoExample, {WhyText(grammar, witness, lang)});
    return;
  }
  // The sentence and the rule in buffers of the thread's own, kept from witness to witness.
  thread_local std::string sentence;
  thread_local std::string rule;
  // The buffer still holds the previous witness's text, so it is cleared before appending; rule
  // needs no clearing because it is assigned below.
  sentence.clear();
  for (size_t i = 0; i < witness.Sentence.size(); ++i) {
    if (i > 0) sentence += ' ';
    sentence += grammar.Name(witness.Sentence[i]);
  }
  const Rule& claimed = grammar.Rules[claim.RuleIndex];
  rule = grammar.Name(claimed.Lhs);
  rule += " :=";
  // As RuleText: an empty alternative's one empty symbol has no text and no space before it.
  const size_t lhsEnd = rule.size();
  for (const SymbolId symbol : claimed.Rhs) {
    rule += ' ';
    rule += grammar.Name(symbol);
  }
  // The loop has added a space and an empty name, so cutting back to lhsEnd leaves "S :=" without
  // the trailing space.
  if (claimed.Rhs.size() == 1 && grammar.Name(claimed.Rhs[0]).empty()) rule.resize(lhsEnd);
  // At is a position in the sentence; at or past its length it means the end of the input, which
  // has no token to name.
  if (witness.At < witness.Sentence.size()) {
    // A token that stands more than once is named by its place among its copies.
    const SymbolId token = witness.Sentence[witness.At];
    const auto begin = witness.Sentence.begin();
    const auto copies = std::count(begin, witness.Sentence.end(), token);
    const std::string& name = grammar.Name(token);
    if (copies == 1) return SayTo(out, lang, Phrase::ExampleAt, {sentence, rule, name});
    // Counts the copies before At and adds one for the token itself. In the sentence a b a with At
    // = 2 there are two copies, one of them earlier, so it is called the 2nd.
    const auto nth = std::count(begin, begin + static_cast<std::ptrdiff_t>(witness.At), token) + 1;
    return SayTo(out, lang, Phrase::ExampleAtNth,
                 {sentence, rule, name, Ordinal(static_cast<size_t>(nth), lang)});
  }
  SayTo(out, lang, Phrase::ExampleAtEnd, {sentence, rule});
}

}  // namespace Orvane
