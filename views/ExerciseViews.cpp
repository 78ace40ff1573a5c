/*
 * Turns exercises and their gradings into JSON, plain text and CSV rows. A grading holds its
 * explanations as Reason records; ReasonLines alone turns them into words, WhyLines joins them for
 * an item, and HintLines reorders those same lines. GradingText and WriteGradingJson then build on
 * WhyLines, so both give one explanation. The two-space indent that ReasonLines sets is also a
 * signal that HintLines reads.
 */
#include "views/ExerciseViews.h"

#include "analysis/Conflicts.h"
#include "proof/Proof.h"
#include "text/Text.h"
#include "views/ConflictText.h"
#include "views/TableCsv.h"

namespace Orvane {

void WriteExerciseJson(JsonWriter& json, const Exercise& exercise, Lang lang, AnswerForm form) {
  std::string grammar;
  for (const std::string& line : exercise.Grammar) grammar += line + "\n";
  const Measures& m = exercise.Measured;
  json.BeginObject();
  json.Key("kind").String(ExerciseKindName(exercise.Kind));
  json.Key("level").Integer(exercise.Level);
  // As a string: a seed may pass the 53 bits a JSON number keeps in most readers.
  json.Key("seed").String(std::to_string(exercise.Seed));
  json.Key("grammar").String(grammar);
  json.Key("program").String(exercise.Program);
  json.Key("measures").BeginObject();
  json.Key("nonterminals").Integer(std::int64_t(m.Nonterminals));
  json.Key("rules").Integer(std::int64_t(m.Rules));
  json.Key("nullable").Integer(std::int64_t(m.Nullable));
  json.Key("follow_depth").Integer(std::int64_t(m.FollowDepth));
  json.Key("passes").Integer(std::int64_t(m.Passes));
  json.Key("conflicts").Integer(std::int64_t(m.Conflicts));
  json.Key("tokens").Integer(std::int64_t(m.Tokens));
  json.Key("difficulty").Integer(std::int64_t(m.Difficulty()));
  json.EndObject();
  json.Key("questions").StringArray(ExerciseQuestions(exercise, lang, form));
  json.EndObject();
}

std::string VerdictText(Verdict verdict, Lang lang) {
  // Indexed by the verdict's value, so the phrases must stand in the order of Verdict's
  // enumerators; a verdict added there needs its phrase here.
  constexpr Phrase kPhrases[] = {Phrase::VerdictRight, Phrase::VerdictWrong, Phrase::VerdictMissing,
                                 Phrase::VerdictExtra, Phrase::VerdictUnreadable};
  return Say(lang, kPhrases[size_t(verdict)]);
}

std::string ItemName(const ItemRef& item) {
  switch (item.Kind) {
    case ItemKind::Nullable:
      return "nullable(" + item.Row + ")";
    case ItemKind::First:
      return "FIRST(" + item.Row + ")";
    case ItemKind::Follow:
      return "FOLLOW(" + item.Row + ")";
    case ItemKind::Cell:
    case ItemKind::Synch:
      // A synch cell is named like any other cell, so the name alone does not tell the two kinds
      // apart.
      return "M[" + item.Row + "," + item.Column + "]";
    case ItemKind::LL1:
      return "LL(1)";
    case ItemKind::Step:
      return "step " + std::to_string(item.Number);
    case ItemKind::Accepted:
      return "accepted";
    case ItemKind::Language:
      return Say(Lang::En, Phrase::ExItemLanguage);
    case ItemKind::Start:
      return "start symbol";
    case ItemKind::Line:
      return Say(Lang::En, Phrase::ExLine, {std::to_string(item.Number)});
  }
  return {};
}

std::string ItemText(const ItemRef& item, Lang lang) {
  if (item.Kind == ItemKind::Line) return Say(lang, Phrase::ExLine, {std::to_string(item.Number)});
  return ItemName(item);
}

namespace {

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string& line : SplitText(text, "\n")) {
    // Trim serves the test only: a kept line is moved out with its own leading spaces, and a line
    // of nothing but white space is dropped.
    if (!Trim(line, kSpace).empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Writes one reason as lines, calling itself for the parts of a phrase. The case chooses the
// lines, then Lines cuts them to the first or to all but the first, and Indented is applied last.
// reason.Index points into grading.Proofs or grading.Conflicts depending on the kind, so it must
// fit the list its kind uses.
std::vector<std::string> ReasonLines(const Grading& grading, const Reason& reason, Lang lang) {
  const Grammar& of = *grading.Of;
  const Grammar& conflictsOf = grading.Theirs ? *grading.Theirs : of;
  std::vector<std::string> lines;
  switch (reason.What) {
    case Reason::Kind::Phrase: {
      std::vector<std::string> args = reason.Args;
      for (const Reason& part : reason.Parts) {
        const std::vector<std::string> written = ReasonLines(grading, part, lang);
        // A part fills one argument, so just its first line is used. A part without lines still
        // pushes an empty string, which keeps the later arguments in their places.
        args.push_back(written.empty() ? std::string() : written.front());
      }
      lines.push_back(Say(lang, reason.Id, args));
      break;
    }
    case Reason::Kind::Plain:
      lines.push_back(reason.Args.empty() ? std::string() : reason.Args.front());
      break;
    case Reason::Kind::ProofReason: {
      const Proof& proof = grading.Proofs[reason.Index];
      // The reason of the proof's last step; Size() - 1 needs a proof of at least one step.
      lines.push_back(StepReason(of, proof, proof.Size() - 1, lang));
      break;
    }
    case Reason::Kind::ProofSteps:
      lines = NonEmptyLines(ProofText(of, grading.Proofs[reason.Index], lang));
      if (!lines.empty()) lines.pop_back();
      break;
    case Reason::Kind::WhyNot:
      lines = NonEmptyLines(WhyNotText(of, reason.Of, lang));
      break;
    case Reason::Kind::Conflict:
      lines.push_back(SummariseConflict(conflictsOf, grading.Conflicts[reason.Index], lang));
      break;
    case Reason::Kind::ConflictLines:
      lines = ExplainConflict(conflictsOf, grading.Conflicts[reason.Index], lang);
      break;
  }
  if (reason.Lines == Reason::Span::First && lines.size() > 1) lines.resize(1);
  // The offset is 0 for an empty list, as begin() + 1 would then lie past the end.
  if (reason.Lines == Reason::Span::Rest)
    lines.erase(lines.begin(), lines.begin() + (lines.empty() ? 0 : 1));
  if (reason.Indented) {
    for (std::string& line : lines) line = "  " + line;
  }
  return lines;
}

}  // namespace

std::vector<std::string> WhyLines(const Grading& grading, const GradedItem& item, Lang lang) {
  std::vector<std::string> lines;
  for (const Reason& reason : item.Why) {
    for (std::string& line : ReasonLines(grading, reason, lang)) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> HintLines(const Grading& grading, const GradedItem& item, Lang lang) {
  const ItemRef& ref = item.Item;
  std::vector<std::string> hints;
  switch (ref.Kind) {
    case ItemKind::Nullable:
      hints.push_back(Say(lang, Phrase::ExDefNullable, {ref.Row}));
      break;
    case ItemKind::First:
      hints.push_back(Say(lang, Phrase::ExDefFirst, {ref.Row}));
      break;
    case ItemKind::Follow:
      hints.push_back(Say(lang, Phrase::ExDefFollow, {ref.Row}));
      break;
    case ItemKind::Cell:
      hints.push_back(Say(lang, Phrase::ExDefCell, {ref.Row, ref.Column}));
      break;
    case ItemKind::Synch:
      hints.push_back(Say(lang, Phrase::ExDefSynch, {ref.Row, ref.Column}));
      break;
    case ItemKind::LL1:
      hints.push_back(Say(lang, grading.Theirs ? Phrase::ExDefFix : Phrase::ExDefLL1));
      break;
    case ItemKind::Step:
      hints.push_back(Say(lang, Phrase::ExDefStep));
      break;
    case ItemKind::Accepted:
      hints.push_back(Say(lang, Phrase::ExDefAccepted));
      break;
    case ItemKind::Language:
    case ItemKind::Start:
    case ItemKind::Line:
      break;
  }
  // The reasoning under each reason first, then the reasons, which name what the answer holds.
  const std::vector<std::string> why = WhyLines(grading, item, lang);
  // Two passes over the same lines: the indented ones first, with their two spaces cut off, then
  // the others. Lines "A", "  b", "  c" become the hints "b", "c", "A", so the student sees the
  // reasoning before the line it supports.
  for (const std::string& line : why) {
    if (line.starts_with("  ")) hints.push_back(line.substr(2));
  }
  for (const std::string& line : why) {
    if (!line.starts_with("  ")) hints.push_back(line);
  }
  if (!item.Expected.empty()) hints.push_back(Say(lang, Phrase::ExHintAnswer, {item.Expected}));
  return hints;
}

std::string NoteText(const Grading& grading, Lang lang) {
  // Tests whether a bound is present, not its value, so a bound of 0 still gives a note.
  if (!grading.ComparedUpTo) return {};
  return Say(lang, Phrase::ExFixNote, {std::to_string(*grading.ComparedUpTo)});
}

std::string GradingText(const Grading& grading, Lang lang) {
  std::string text;
  for (const GradedItem& item : grading.Items) {
    if (item.Says == Verdict::Right) continue;
    text += ItemText(item.Item, lang) + ": " + VerdictText(item.Says, lang);
    // An unreadable item is left out here because its own name already says which line it stands
    // on.
    if (item.Line > 0 && item.Says != Verdict::Unreadable)
      text += " (" + Say(lang, Phrase::ExLine, {std::to_string(item.Line)}) + ")";
    text += "\n";
    if (!item.Expected.empty())
      text += "  " + Say(lang, Phrase::ExExpected, {item.Expected}) + "\n";
    if (!item.Given.empty()) text += "  " + Say(lang, Phrase::ExGiven, {item.Given}) + "\n";
    for (const std::string& why : WhyLines(grading, item, lang)) text += "  " + why + "\n";
  }
  if (grading.AllRight()) text += Say(lang, Phrase::ExAllRight) + "\n";
  const std::string note = NoteText(grading, lang);
  if (!note.empty()) text += note + "\n";
  text +=
      Say(lang, Phrase::ExScore, {std::to_string(grading.Right), std::to_string(grading.Total)}) +
      "\n";
  return text;
}

void WriteGradingJson(JsonWriter& json, const Grading& grading, Lang lang, bool hints) {
  json.BeginObject();
  json.Key("score").Integer(std::int64_t(grading.Right));
  json.Key("total").Integer(std::int64_t(grading.Total));
  json.Key("items").BeginArray();
  for (const GradedItem& item : grading.Items) {
    std::string why;
    // The separator depends on why being non-empty, so no line break stands at the start or the
    // end of the joined text.
    for (const std::string& line : WhyLines(grading, item, lang))
      why += (why.empty() ? "" : "\n") + line;
    json.BeginObject();
    json.Key("item").String(ItemName(item.Item));
    json.Key("verdict").String(VerdictName(item.Says));
    json.Key("expected").String(item.Expected);
    json.Key("given").String(item.Given);
    json.Key("why").String(why);
    json.Key("line").Integer(item.Line);
    if (hints) json.Key("hints").StringArray(HintLines(grading, item, lang));
    json.EndObject();
  }
  json.EndArray();
  const std::string note = NoteText(grading, lang);
  if (!note.empty()) json.Key("note").String(note);
  json.EndObject();
}

std::string CsvHeader() {
  // The literal is split after the byte-order mark because a \x escape takes in every hex digit
  // that follows: joined, the "f" of "file" would be read as part of \xBF.
  return "\xEF\xBB\xBF"
         "file,score,total,wrong\r\n";
}

std::string CsvRow(std::string_view file, const Grading& grading) {
  std::string wrong;
  for (const GradedItem& item : grading.Items) {
    if (item.Says == Verdict::Right) continue;
    wrong += (wrong.empty() ? "" : "; ") + ItemName(item.Item) + " " +
             std::string(VerdictName(item.Says));
  }
  return CsvField(file) + "," + std::to_string(grading.Right) + "," +
         std::to_string(grading.Total) + "," + CsvField(wrong) + "\r\n";
}

}  // namespace Orvane
