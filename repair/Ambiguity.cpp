/*
 * Searches the conflicts for a sentence with two derivations. From each short witness it takes the
 * input left at the conflict, then asks the recognizer whether another claim's rule, followed by
 * what the witness still has to derive after its step, gives that same input. The first success is
 * returned as texts.
 */
#include "repair/Ambiguity.h"

#include "analysis/Derivations.h"
#include "repair/Recognizer.h"
#include "analysis/Witness.h"

namespace Orvane {

std::vector<std::string> ProveAmbiguity(const CheckReport& report) {
  // The recognizer costs the rules times the cube of the length, passes aside: a few short
  // witnesses are tried, within a budget, so that fix stays quick on any grammar.
  constexpr size_t kLongest = 16;
  constexpr size_t kTries = 16;
  constexpr double kBudget = 5e6;
  const Grammar& g = report.Analysed;
  const ShortestDerivations min(g);
  size_t tries = 0;
  for (const CellConflict& conflict : report.Conflicts) {
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const Witness& w = conflict.Witnesses[k];
      if (!w.Found || w.Sentence.size() > kLongest) continue;
      // Positions in the remaining input, one more than its symbols: 16 symbols with At 4 give 13,
      // so about 2197 units of cost for each rule.
      const double n = static_cast<double>(w.Sentence.size() - w.At + 1);
      if (static_cast<double>(g.Rules.size()) * n * n * n > kBudget) continue;
      // Only witnesses that passed both limits count; the seventeenth ends the whole search
      // without a proof.
      if (++tries > kTries) return {};
      const std::vector<SymbolId> rest(w.Sentence.begin() + static_cast<std::ptrdiff_t>(w.At),
                                       w.Sentence.end());
      const Recognizer recognizer(g, rest);
      const std::vector<SymbolId> after = RestAfterStep(g, w);
      for (size_t other = 0; other < conflict.Claims.size(); ++other) {
        const size_t rule = conflict.Claims[other].RuleIndex;
        if (rule == conflict.Claims[k].RuleIndex) continue;
        std::vector<SymbolId> form = min.Rhs(rule);
        form.insert(form.end(), after.begin(), after.end());
        if (!recognizer.Sequence(form, 0, rest.size())) continue;
        return {JoinSymbols(g, w.Sentence), CellName(g, conflict),
                RuleText(g, g.Rules[conflict.Claims[k].RuleIndex]), RuleText(g, g.Rules[rule])};
      }
    }
  }
  return {};
}

}  // namespace Orvane
