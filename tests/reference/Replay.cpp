#include "tests/reference/Replay.h"

namespace Orvane::Reference {

// Replays a witness as any reader would: from the start symbol, each rule on the leftmost
// nonterminal, "#" and the empty symbol deriving nothing. Returns "" when the witness is what it
// claims, else what is wrong.
std::string ReplayWitness(const Grammar& g, const TableClaim& claim, const Witness& w) {
  struct Item {
    SymbolId symbol;
    bool open;  // still to be expanded
  };
  std::vector<Item> form{{g.Symbols.RowSymbol(0), true}};
  for (size_t step = 0; step < w.Derivation.size(); ++step) {
    size_t at = 0;
    while (at < form.size() && !form[at].open) ++at;
    if (at == form.size()) return "no nonterminal left at step " + std::to_string(step);
    const Rule& rule = g.Rules[w.Derivation[step]];
    if (form[at].symbol != rule.Lhs) return "step " + std::to_string(step) + " expands another";
    if (step == w.Step) {
      if (w.Derivation[step] != claim.RuleIndex) return "the step is not the claim's rule";
      if (rule.Lhs != g.Symbols.RowSymbol(claim.Row)) return "the step is not in the row";
      if (at != w.At) return "the tokens before the step are not those before the lookahead";
      for (size_t k = 0; k < at; ++k) {
        if (form[k].symbol != w.Sentence[k]) return "a token before the step differs";
      }
    }
    std::vector<Item> replaced;
    // A side that starts with "#" is the empty side, whatever follows.
    for (const SymbolId s : PushesNothing(rule) ? std::vector<SymbolId>{} : rule.Rhs) {
      if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) continue;
      replaced.push_back({s, !SymbolTable::IsTerminal(s)});
    }
    form.erase(form.begin() + static_cast<std::ptrdiff_t>(at));
    form.insert(form.begin() + static_cast<std::ptrdiff_t>(at), replaced.begin(), replaced.end());
  }
  if (form.size() != w.Sentence.size()) return "the derivation gives another length";
  for (size_t k = 0; k < form.size(); ++k) {
    if (form[k].open || form[k].symbol != w.Sentence[k]) return "the derivation gives another text";
  }
  const bool end = claim.ViaFollow && claim.Symbol == SymbolTable::kEnd;
  if (end ? w.At != w.Sentence.size() : w.Sentence.at(w.At) != claim.Symbol) {
    return "the lookahead is not the cell's terminal";
  }
  return "";
}

}  // namespace Orvane::Reference
