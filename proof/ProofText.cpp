// Proofs and their absence in words.
#include <algorithm>
#include <string>
#include <vector>

#include "grammar/First.h"
#include "proof/Proof.h"

namespace Orvane {
namespace {

// The half-open range [begin, end) of a right side as text. Callers pass it only where at least
// one symbol lies in the range; a place with nothing before or after it has a phrase of its own.
std::string Span(const Grammar& grammar, const std::vector<SymbolId>& rhs, size_t begin,
                 size_t end) {
  return JoinSymbols(grammar,
                     std::vector<SymbolId>(rhs.begin() + static_cast<std::ptrdiff_t>(begin),
                                           rhs.begin() + static_cast<std::ptrdiff_t>(end)));
}

// Members one space apart, as the sets are written everywhere ("{" and "," are terminals of many
// grammars), or "nothing".
std::string Members(const Grammar& grammar, const SymbolSet& set, Lang lang) {
  std::vector<SymbolId> members;
  for (const SymbolId member : set) {
    // "#" in a set only says that the sequence can vanish and is no terminal one could read, so it
    // is dropped; a set holding nothing else is written as "nothing".
    if (member != SymbolTable::kHash) members.push_back(member);
  }
  return members.empty() ? Say(lang, Phrase::NoMembers) : JoinSymbols(grammar, members);
}

// A terminal where a right side stops vanishing: "the terminal x", or "$" as the end it is.
std::string Named(const Grammar& grammar, SymbolId terminal, Lang lang) {
  if (terminal == SymbolTable::kEnd) return Say(lang, Phrase::NamedEnd);
  return Say(lang, Phrase::NamedTerminal, {grammar.Name(terminal)});
}

// "the right side begins with x", with what vanishes before it.
std::string Begins(const Grammar& grammar, const Rule& rule, size_t position, Lang lang) {
  const std::string text = RuleText(grammar, rule);
  const std::string& symbol = grammar.Name(rule.Rhs[position]);
  if (position == 0) return Say(lang, Phrase::ReasonBegins, {text, symbol});
  return Say(lang, Phrase::ReasonBeginsOnce, {text, symbol, Span(grammar, rule.Rhs, 0, position)});
}

// Position is where the nonterminal stands and From where the follower comes from; From equal to
// the length means FOLLOW of the left side. In A → a B C D with B at 1, From 2 says C comes next,
// From 3 that D does once C vanishes, and From 4 that C D vanishes whole.
std::string FollowReason(const Grammar& grammar, const ProofStep& step, Lang lang) {
  const Rule& rule = grammar.Rules[static_cast<size_t>(step.Rule)];
  const std::string text = RuleText(grammar, rule);
  const std::string& b = grammar.Name(rule.Rhs[step.Position]);
  const size_t length = rule.Rhs.size();
  if (step.From < length) {
    const std::string& symbol = grammar.Name(rule.Rhs[step.From]);
    if (step.From == step.Position + 1)
      return Say(lang, Phrase::ReasonFollowedBy, {text, b, symbol});
    return Say(lang, Phrase::ReasonFollowedByOnce,
               {text, b, symbol, Span(grammar, rule.Rhs, step.Position + 1, step.From)});
  }
  // With B last there is no rest to name, so this case is split off before the span is built.
  if (step.Position + 1 == length) return Say(lang, Phrase::ReasonEndsRight, {text, b});
  return Say(lang, Phrase::ReasonRestVanishes,
             {text, b, Span(grammar, rule.Rhs, step.Position + 1, length)});
}

// Steps refer to each other by index from 0 but are numbered from 1 in the text, so uses 0 and 2
// are written "1, 3". A step that needs no other adds nothing to its line.
std::string Uses(const ProofStep& step, Lang lang) {
  if (step.Uses.empty()) return {};
  std::string list;
  for (const size_t use : step.Uses) {
    if (!list.empty()) list += ", ";
    list += std::to_string(use + 1);
  }
  return Say(lang, Phrase::StepUses, {list});
}

}  // namespace

// The row is checked before its name is looked up, and an unknown symbol is written as an empty
// name, so a fact asked about something outside the grammar still gives text.
std::string FactText(const Grammar& grammar, const Fact& fact, Lang lang) {
  if (fact.Row >= grammar.Rows()) return {};
  const std::string& a = grammar.RowName(fact.Row);
  const auto name = [&] {
    return grammar.Symbols.Has(fact.Symbol) ? grammar.Name(fact.Symbol) : "";
  };
  switch (fact.Kind) {
    case FactKind::Nullable:
      return Say(lang, Phrase::FactNullable, {a});
    case FactKind::First:
      return name() + " ∈ FIRST(" + a + ")";
    case FactKind::Follow:
      return name() + " ∈ FOLLOW(" + a + ")";
    case FactKind::Cell: {
      std::string text = "M[" + a + "," + name() + "]";
      const std::optional<size_t> column = CellColumn(grammar, fact);
      // Without a column for the symbol, or with no rule in the cell, only the cell's name is
      // written: there is no rule to put after the equals sign.
      if (!column) return text;
      const std::int32_t rule = grammar.Table.At(fact.Row, *column);
      if (rule == ParseTable::kNoRule) return text;
      return text + " = " + RuleText(grammar, grammar.Rules[static_cast<size_t>(rule)]);
    }
  }
  return {};
}

// The wording follows from the kind alone. Whether the fact really fails is not tested here, so
// the caller must know that it does before showing this text.
std::string NotFactText(const Grammar& grammar, const Fact& fact, Lang lang) {
  if (fact.Row >= grammar.Rows()) return {};
  const std::string& a = grammar.RowName(fact.Row);
  const std::string name = grammar.Symbols.Has(fact.Symbol) ? grammar.Name(fact.Symbol) : "";
  switch (fact.Kind) {
    case FactKind::Nullable:
      return Say(lang, Phrase::FactNotNullable, {a});
    case FactKind::First:
      return name + " ∉ FIRST(" + a + ")";
    case FactKind::Follow:
      return name + " ∉ FOLLOW(" + a + ")";
    case FactKind::Cell:
      return Say(lang, Phrase::FactCellEmpty, {a, name});
  }
  return {};
}

namespace {

std::string ReasonOf(const Grammar& grammar, const ProofStep& step, Lang lang) {
  const Fact& fact = step.Proves;
  // A negative rule marks the one fact no rule gives, "$" in FOLLOW of the start symbol. It must
  // be handled before the index is used on the rules.
  if (step.Rule < 0) return Say(lang, Phrase::ReasonStart, {grammar.RowName(fact.Row)});
  const Rule& rule = grammar.Rules[static_cast<size_t>(step.Rule)];
  const std::string text = RuleText(grammar, rule);
  switch (fact.Kind) {
    case FactKind::Nullable:
      return Say(lang, PushesNothing(rule) ? Phrase::ReasonEmptyRight : Phrase::ReasonAllVanish,
                 {text});
    case FactKind::First:
      return Begins(grammar, rule, step.Position, lang);
    case FactKind::Follow:
      return FollowReason(grammar, step, lang);
    case FactKind::Cell:
      // A position inside the right side means the rule is in the cell by FIRST; a position equal
      // to the length means the whole right side vanishes and the lookahead comes from FOLLOW. An
      // empty alternative takes the second way too.
      if (step.Position < rule.Rhs.size()) return Begins(grammar, rule, step.Position, lang);
      return Say(lang, PushesNothing(rule) ? Phrase::CellEmptyFollow : Phrase::CellVanishFollow,
                 {text, grammar.Name(fact.Symbol), grammar.RowName(fact.Row)});
  }
  return {};
}

}  // namespace

// The index counts from 0, one less than the number the step carries in the text, and must be
// below the number of steps.
std::string StepReason(const Grammar& grammar, const Proof& proof, size_t index, Lang lang) {
  return ReasonOf(grammar, proof.Steps()[index], lang);
}

std::string ProofText(const Grammar& grammar, const Proof& proof, Lang lang) {
  std::string text;
  const std::vector<ProofStep> steps = proof.Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    const ProofStep& step = steps[i];
    // The printed number is i + 1, the same shift the list of uses applies; change one and the
    // references point at wrong lines.
    text += Say(lang, Phrase::StepLine,
                {std::to_string(i + 1), FactText(grammar, step.Proves, lang),
                 ReasonOf(grammar, step, lang)}) +
            Uses(step, lang) + "\n";
  }
  return text;
}

namespace {

// One line for each alternative, naming only the first symbol that cannot vanish, since one is
// enough to block it. For A → B c D with B vanishing that is c, and D is not looked at. An
// alternative that vanishes whole would get no line.
std::string NotNullable(const Grammar& grammar, size_t row, Lang lang) {
  std::string text = Say(lang, Phrase::WhyNotNullable, {grammar.RowName(row)}) + "\n";
  for (const Rule& rule : grammar.Rules) {
    if (grammar.Symbols.Row(rule.Lhs) != static_cast<std::int32_t>(row)) continue;
    for (const SymbolId symbol : rule.Rhs) {
      if (Vanishes(grammar, symbol)) continue;
      const Phrase phrase =
          grammar.Symbols.IsTerminal(symbol) ? Phrase::AltHoldsTerminal : Phrase::AltCannotVanish;
      const std::string named =
          grammar.Symbols.IsTerminal(symbol) ? Named(grammar, symbol, lang) : grammar.Name(symbol);
      text += "  " + Say(lang, phrase, {RuleText(grammar, rule), named}) + "\n";
      break;
    }
  }
  return text;
}

// Each alternative, what it can begin with and where it stops being able to vanish.
std::string NotFirst(const Grammar& grammar, const Fact& fact, Lang lang) {
  const std::string& a = grammar.RowName(fact.Row);
  std::string text = Say(lang, Phrase::WhyNotFirst, {grammar.Name(fact.Symbol), a}) + "\n";
  for (const Rule& rule : grammar.Rules) {
    if (grammar.Symbols.Row(rule.Lhs) != static_cast<std::int32_t>(fact.Row)) continue;
    const std::string ruleText = RuleText(grammar, rule);
    if (PushesNothing(rule)) {
      text += "  " + Say(lang, Phrase::AltEmpty, {ruleText}) + "\n";
      continue;
    }
    const std::string members = Members(grammar, FirstOfSequence(grammar, rule.Rhs, 0), lang);
    // The index of the first symbol that cannot vanish, or the length when all can. In A → B C d
    // with B and C vanishing it is 2, and the line names B C as what vanishes before d; in A → d
    // it is 0 and the shorter phrase is used.
    size_t stop = 0;
    while (stop < rule.Rhs.size() && Vanishes(grammar, rule.Rhs[stop])) ++stop;
    // Where it stops: a nonterminal that cannot vanish, or a terminal, which is never empty.
    std::string line;
    if (stop == rule.Rhs.size()) {
      line = Say(lang, Phrase::AltVanishes, {ruleText, members});
    } else if (!grammar.Symbols.IsTerminal(rule.Rhs[stop])) {
      line = Say(lang, Phrase::AltStopsAt, {ruleText, members, grammar.Name(rule.Rhs[stop])});
    } else if (std::all_of(rule.Rhs.begin(), rule.Rhs.begin() + static_cast<std::ptrdiff_t>(stop),
                           [](SymbolId s) {
                             // Symbols that push nothing do not count as something before the
                             // terminal, so an alternative with only these in front still reads as
                             // beginning with it.
                             return s == SymbolTable::kHash || s == SymbolTable::kEmpty;
                           })) {
      line = Say(lang, Phrase::AltBeginsTerminal, {ruleText, Named(grammar, rule.Rhs[stop], lang)});
    } else {
      line = Say(lang, Phrase::AltStopsAtTerminal,
                 {ruleText, members, Span(grammar, rule.Rhs, 0, stop),
                  Named(grammar, rule.Rhs[stop], lang)});
    }
    text += "  " + line + "\n";
  }
  return text;
}

// Every place where the nonterminal stands, and what can follow it there.
std::string NotFollow(const Grammar& grammar, const Fact& fact, Lang lang) {
  const std::string& b = grammar.RowName(fact.Row);
  std::string text = Say(lang, Phrase::WhyNotFollow, {grammar.Name(fact.Symbol), b}) + "\n";
  // Row 0 is the start symbol, whose FOLLOW has "$" without any rule. For other rows the reader is
  // told that this source does not apply, before the places are listed.
  if (fact.Symbol == SymbolTable::kEnd && fact.Row != 0) {
    text += "  " + Say(lang, Phrase::NotStartSymbol, {b}) + "\n";
  }
  bool any = false;
  for (const Rule& rule : grammar.Rules) {
    const std::string& lhs = grammar.Name(rule.Lhs);
    const std::int32_t lhsRow = grammar.Symbols.Row(rule.Lhs);
    // A left side without a row has no FOLLOW set, and the index below would be out of range.
    if (lhsRow < 0) continue;
    // FOLLOW of the left side, written once the rule is found to hold a place.
    std::string follow;
    // A nonterminal standing twice in a rule gets a line for each place, as what follows may
    // differ: in A → B c B the first is followed by c, the second ends the rule.
    for (size_t i = 0; i < rule.Rhs.size(); ++i) {
      const SymbolId symbol = rule.Rhs[i];
      if (grammar.Symbols.IsTerminal(symbol) ||
          grammar.Symbols.Row(symbol) != static_cast<std::int32_t>(fact.Row)) {
        continue;
      }
      if (follow.empty()) {
        follow = Members(grammar, grammar.FollowSets[static_cast<size_t>(lhsRow)], lang);
      }
      any = true;
      const std::string ruleText = RuleText(grammar, rule);
      const SymbolSet after = FirstOfSequence(grammar, rule.Rhs, i + 1);
      if (i + 1 == rule.Rhs.size()) {
        text += "  " + Say(lang, Phrase::PlaceEnds, {ruleText, b, lhs, follow}) + "\n";
      } else if (after.Contains(SymbolTable::kHash)) {
        // "#" in FIRST of the rest means the rest can vanish, so FOLLOW of the left side counts
        // here as well and is written beside the members.
        text += "  " +
                Say(lang, Phrase::PlaceFollowedByTail,
                    {ruleText, b, Members(grammar, after, lang), lhs, follow}) +
                "\n";
      } else {
        text += "  " +
                Say(lang, Phrase::PlaceFollowedBy, {ruleText, b, Members(grammar, after, lang)}) +
                "\n";
      }
    }
  }
  if (!any) text += "  " + Say(lang, Phrase::NoPlaces, {b}) + "\n";
  return text;
}

std::string EmptyCell(const Grammar& grammar, const Fact& fact, Lang lang) {
  const std::string& a = grammar.RowName(fact.Row);
  std::string text = Say(lang, Phrase::WhyNotCell, {a, grammar.Name(fact.Symbol)}) + "\n";
  const std::string follow = Members(grammar, grammar.FollowSets[fact.Row], lang);
  for (const Rule& rule : grammar.Rules) {
    if (grammar.Symbols.Row(rule.Lhs) != static_cast<std::int32_t>(fact.Row)) continue;
    const SymbolSet first = FirstOfSequence(grammar, rule.Rhs, 0);
    const std::string ruleText = RuleText(grammar, rule);
    // An alternative enters the row under its FIRST, and under FOLLOW of the nonterminal only if
    // it can vanish; FOLLOW is therefore shown just for those with "#" in FIRST.
    text += "  " +
            (first.Contains(SymbolTable::kHash)
                 ? Say(lang, Phrase::AltFirstFollow,
                       {ruleText, Members(grammar, first, lang), a, follow})
                 : Say(lang, Phrase::AltFirstOnly, {ruleText, Members(grammar, first, lang)})) +
            "\n";
  }
  return text;
}

bool HasAlternative(const Grammar& grammar, size_t row) {
  for (const Rule& rule : grammar.Rules) {
    if (grammar.Symbols.Row(rule.Lhs) == static_cast<std::int32_t>(row)) return true;
  }
  return false;
}

}  // namespace

std::string WhyNotText(const Grammar& grammar, const Fact& fact, Lang lang) {
  if (fact.Row >= grammar.Rows()) return {};
  if (fact.Kind != FactKind::Nullable) {
    // "#" is answered before the test for terminals, which would otherwise give it the general
    // answer instead of its own.
    if (fact.Symbol == SymbolTable::kHash) {
      return Say(lang, Phrase::WhyHash, {grammar.RowName(fact.Row)}) + "\n";
    }
    if (!grammar.Symbols.Has(fact.Symbol) || !SymbolTable::IsTerminal(fact.Symbol)) {
      const std::string name = grammar.Symbols.Has(fact.Symbol) ? grammar.Name(fact.Symbol) : "";
      return Say(lang, Phrase::WhyNotTerminal, {name}) + "\n";
    }
  }
  const bool alternatives = HasAlternative(grammar, fact.Row);
  std::string text;
  switch (fact.Kind) {
    case FactKind::Nullable:
      text = NotNullable(grammar, fact.Row, lang);
      break;
    case FactKind::First:
      text = NotFirst(grammar, fact, lang);
      break;
    case FactKind::Follow:
      // FOLLOW is explained by places in right sides, not by the nonterminal's alternatives, so it
      // returns before the line on missing alternatives.
      return NotFollow(grammar, fact, lang);
    case FactKind::Cell:
      text = EmptyCell(grammar, fact, lang);
      break;
  }
  // Without alternatives the loops above add nothing under the heading, and this line gives the
  // reason.
  if (!alternatives)
    text += "  " + Say(lang, Phrase::NoAlternatives, {grammar.RowName(fact.Row)}) + "\n";
  return text;
}

}  // namespace Orvane
