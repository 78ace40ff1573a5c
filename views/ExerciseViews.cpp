/*
 * Turns an exercise and its grading into output, either as JSON through a writer the caller owns
 * or as CSV lines returned as strings. Both JSON functions put exactly one object into the writer,
 * so a caller can place it in an array or after a key. On the CSV side the header has to come
 * first, since it carries the bytes that mark the encoding.
 */
#include "views/ExerciseViews.h"

#include "views/TableCsv.h"

namespace Orvane {

void WriteExerciseJson(JsonWriter& json, const Exercise& exercise, Lang lang) {
  std::string grammar;
  // Each line gets its own "\n", the last one too, so the text is empty only when there are no
  // lines.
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
  json.Key("questions").StringArray(ExerciseQuestions(exercise, lang));
  json.EndObject();
}

void WriteGradingJson(JsonWriter& json, const Grading& grading) {
  json.BeginObject();
  json.Key("score").Integer(std::int64_t(grading.Right));
  json.Key("total").Integer(std::int64_t(grading.Total));
  json.Key("items").BeginArray();
  for (const GradedItem& item : grading.Items) {
    std::string why;
    // The separator goes before a line, and only once there is text, so nothing trails the last
    // line.
    for (const std::string& line : item.Why) why += (why.empty() ? "" : "\n") + line;
    json.BeginObject();
    json.Key("item").String(item.Item);
    json.Key("verdict").String(VerdictName(item.Says));
    json.Key("expected").String(item.Expected);
    json.Key("given").String(item.Given);
    json.Key("why").String(why);
    json.Key("line").Integer(item.Line);
    json.EndObject();
  }
  json.EndArray();
  if (!grading.Note.empty()) json.Key("note").String(grading.Note);
  json.EndObject();
}

std::string CsvHeader() {
  // The literal is split because a hex escape takes all hex digits that follow: joined, the "f" of
  // "file" would be read as part of \xBF.
  return "\xEF\xBB\xBF"
         "file,score,total,wrong\r\n";
}

std::string CsvRow(std::string_view file, const Grading& grading) {
  std::string wrong;
  for (const GradedItem& item : grading.Items) {
    // A grading with nothing but right items leaves the last field empty.
    if (item.Says == Verdict::Right) continue;
    wrong += (wrong.empty() ? "" : "; ") + item.Item + " " + std::string(VerdictName(item.Says));
  }
  return CsvField(file) + "," + std::to_string(grading.Right) + "," +
         std::to_string(grading.Total) + "," + CsvField(wrong) + "\r\n";
}

}  // namespace Orvane
