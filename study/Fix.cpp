#include "study/Fix.h"

#include "study/Ambiguity.h"
#include "study/Rewrite.h"
#include "text/Text.h"

namespace Orvane {

const char* KindName(FixStepKind kind) {
  switch (kind) {
    case FixStepKind::Unproductive:
      return "unproductive";
    case FixStepKind::Unreachable:
      return "unreachable";
    case FixStepKind::Duplicate:
      return "duplicate";
    case FixStepKind::Substitute:
      return "substitute";
    case FixStepKind::LeftRecursion:
      return "left-recursion";
    case FixStepKind::Cycle:
      return "cycle";
    case FixStepKind::LeftFactor:
      return "left-factor";
  }
  return "";
}

std::string FixStepText(const FixStep& step, Lang lang) {
  return Say(lang, step.Why, step.WhyArgs);
}

std::string AmbiguityText(const FixResult& result, Lang lang) {
  return result.Ambiguity.empty() ? std::string()
                                  : Say(lang, Phrase::FixAmbiguous, result.Ambiguity);
}

FixResult FixGrammar(const std::vector<std::string>& lines) {
  FixResult result;
  // The grammar as read, rewritten over its symbols and written out as text.
  Rewriting rewriting = RewriteTowardsLL1(BuildGrammar(lines, [](const std::string&) {}));
  result.Grammar = std::move(rewriting.Grammar);
  result.Steps = std::move(rewriting.Steps);
  // The new grammar read back and checked like any other, witnesses included.
  result.Check = CheckGrammar(SplitText(result.Grammar, "\r\n"));
  // A conflict left may be proven ambiguous.
  if (!result.Check.Conflicts.empty()) result.Ambiguity = ProveAmbiguity(result.Check);
  return result;
}

}  // namespace Orvane
