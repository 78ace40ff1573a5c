/*
 * Rewrites a grammar towards LL(1) and reports what came of it. The lines of the file go through
 * FixGrammar once, and the single FixResult then feeds either the JSON object or the text, which
 * is the optional steps, the new grammar and a verdict. The exit status comes from the same check
 * as the verdict, so the two agree. Texts for the reader follow the run's language, while the kind
 * names in the JSON do not.
 */
#include "cli/FixCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "repair/Fix.h"
#include "text/Text.h"
#include "views/ConflictText.h"
#include "views/Json.h"
#include "views/TableGrid.h"

namespace Orvane::Cli {
namespace {

// A step's kind in the student's language.
std::string KindText(FixStepKind kind, Lang lang) {
  switch (kind) {
    case FixStepKind::LeftRecursion:
      return Say(lang, Phrase::FixKindLeftRecursion);
    case FixStepKind::LeftFactor:
      return Say(lang, Phrase::FixKindLeftFactor);
    case FixStepKind::Substitute:
      return Say(lang, Phrase::FixKindSubstitute);
    case FixStepKind::Unreachable:
      return Say(lang, Phrase::FixKindUnreachable);
    case FixStepKind::Unproductive:
      return Say(lang, Phrase::FixKindUnproductive);
    case FixStepKind::Duplicate:
      return Say(lang, Phrase::FixKindDuplicate);
    case FixStepKind::Cycle:
      return Say(lang, Phrase::FixKindCycle);
  }
  // Reached only by a value that has no case above. The switch has no default, so a compiler that
  // warns of unhandled enumerators can point at a newly added kind.
  return KindName(kind);
}

// Each step gives a head numbered from 1, its reason, the rules before, and then the rules after,
// marked by an arrow.
std::string StepsText(const std::vector<FixStep>& steps) {
  std::string text;
  for (size_t i = 0; i < steps.size(); ++i) {
    const FixStep& step = steps[i];
    text += Say(OutputLang(), Phrase::FixStepHead,
                {std::to_string(i + 1), KindText(step.Kind, OutputLang()), step.Nonterminal}) +
            FixStepText(step, OutputLang()) + "\n";
    for (const std::string& line : step.Before) text += "     " + line + "\n";
    // A step that leaves its rules as they were (a cycle) shows them once, with no arrow.
    if (step.After != step.Before) {
      for (size_t k = 0; k < step.After.size(); ++k) {
        // The arrow stands before the first new rule only. "   → " and the five spaces are equally
        // wide, so the rules line up with each other and with those printed from Before.
        text += (k == 0 ? "   → " : "     ") + step.After[k] + "\n";
      }
      // After differs from Before here, so an empty After means that rules were there and are
      // gone; the arrow then points at a word for removal instead of a rule.
      if (step.After.empty()) {
        // Appended piece by piece: a chain of + makes GCC 12 warn (-Wrestrict).
        text += "   → ";
        text += Say(OutputLang(), Phrase::FixRemoved);
        text += '\n';
      }
    }
  }
  return text;
}

// Ends in one of three ways: the grammar is LL(1); it has conflicts and an ambiguity is shown,
// with advice when PreferFirstText has some; or it has conflicts and the closing line is
// FixNoFurther.
std::string Verdict(const FixResult& result) {
  const Lang lang = OutputLang();
  if (result.Check.IsLL1()) return Say(lang, Phrase::FixLL1Yes) + "\n";
  std::string text = Say(lang, Phrase::FixLL1No) + "\n\n" +
                     RenderConflicts(result.Check.Analysed, result.Check.Conflicts, lang);
  text += "\n";
  if (!result.Ambiguity.empty()) {
    text += Say(lang, Phrase::FixAmbiguousMark, {AmbiguityText(result, lang)}) + "\n";
    const std::string prefer = PreferFirstText(result, lang);
    if (!prefer.empty()) text += prefer + "\n";
  } else {
    text += Say(lang, Phrase::FixNoFurther) + "\n";
  }
  return text;
}

// "kind" uses the fixed names of KindName, so a program can compare them; "why", the conflicts and
// the ambiguity are worded in the run's language.
std::string FormatJson(const FixResult& result) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("grammar").String(ReplaceAll(result.Grammar, "\r\n", "\n"));
  json.Key("steps").BeginArray();
  for (const FixStep& step : result.Steps) {
    json.BeginObject();
    json.Key("kind").String(KindName(step.Kind));
    json.Key("nonterminal").String(step.Nonterminal);
    json.Key("before").StringArray(step.Before);
    json.Key("after").StringArray(step.After);
    json.Key("why").String(FixStepText(step, OutputLang()));
    json.EndObject();
  }
  json.EndArray();
  json.Key("ll1").Bool(result.Check.IsLL1());
  // WriteRulesJson writes the value that belongs to this key, so nothing may be written between
  // the two calls. The same holds for "conflicts" and "ambiguity".
  json.Key("rules");
  WriteRulesJson(json, result.Check.Analysed);
  json.Key("conflicts");
  WriteConflictsJson(json, result.Check.Analysed, result.Check.Conflicts, OutputLang());
  json.Key("ambiguity");
  // The key is written either way, with null for no ambiguity, so a reader need not test whether
  // it exists.
  if (result.Ambiguity.empty()) {
    json.Null();
  } else {
    json.String(AmbiguityText(result, OutputLang()));
  }
  json.EndObject();
  out += '\n';
  return out;
}

}  // namespace

const Command kFixCommand{
    "fix",
    "[--steps] [--json] GRAMMAR",
    "an equivalent grammar made LL(1) where the standard transformations reach (status 1 if not)",
    RunFix,
};

CommandOutput RunFix(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json", "--steps"});
  RequireOperands(arguments, {"GRAMMAR"});
  const std::vector<std::string> lines = GrammarLines(arguments.Operands[0]);
  CommandOutput output;
  const FixResult result = FixGrammar(lines);
  // A grammar without rules does not stop the command: the message goes to standard error, and the
  // result and status follow as for any other grammar.
  if (result.Check.Analysed.Nonterminals.Empty()) output.Err = NoRulesLine();
  output.Status = result.Check.IsLL1() ? kExitRan : kExitFinding;
  if (arguments.Has("--json")) {
    // The JSON always holds the steps, so --steps changes nothing when --json is given.
    output.Out = FormatJson(result);
    return output;
  }
  if (arguments.Has("--steps")) output.Out += StepsText(result.Steps) + "\n";
  output.Out += ReplaceAll(result.Grammar, "\r\n", "\n") + "\n" + Verdict(result);
  return output;
}

}  // namespace Orvane::Cli
