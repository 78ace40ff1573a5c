/*
 * Writes JSON for an exercise answered through boxes, and carries the boxes' values as one text.
 * Each JSON writer emits one complete object into the caller's JsonWriter. SlotValuesText and
 * ReadSlotValues are a pair sharing one layout, a line a slot in slot order, so a change to one
 * must be made in the other.
 */
#include "views/ExerciseForm.h"

#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {

void WriteExerciseFormJson(JsonWriter& json, const Exercise& exercise, Lang lang) {
  json.BeginObject();
  json.Key("exercise");
  WriteExerciseJson(json, exercise, lang, AnswerForm::Boxes);
  json.Key("text").String(ExerciseText(exercise, lang));
  json.Key("slots").BeginArray();
  for (const AnswerSlot& slot : AnswerSlots(exercise)) {
    json.BeginObject();
    json.Key("item").String(slot.Item);
    json.Key("check").Bool(slot.YesNo);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteErrorJson(JsonWriter& json, std::string_view error) {
  json.BeginObject();
  json.Key("error").String(error);
  json.EndObject();
}

void WriteExerciseFileErrorJson(JsonWriter& json, const ExerciseFile& file, Lang lang) {
  const std::string error = Say(lang, file.Says, file.Args);
  WriteErrorJson(json, file.Line > 0
                           ? Say(lang, Phrase::ExLine, {std::to_string(file.Line)}) + ": " + error
                           : error);
}

void WriteFormGradingJson(JsonWriter& json, const Grading& grading, const std::vector<int>& at,
                          Lang lang, const std::string* answer) {
  json.BeginObject();
  json.Key("grading");
  WriteGradingJson(json, grading, lang, true);
  json.Key("at").BeginArray();
  for (const int slot : at) json.Integer(slot);
  json.EndArray();
  if (answer != nullptr) json.Key("answer").String(*answer);
  json.EndObject();
}

std::string SlotValuesText(const std::vector<AnswerSlot>& slots,
                           const std::vector<std::string>& texts, const std::vector<bool>& checks) {
  std::string out;
  for (size_t r = 0; r < slots.size(); ++r) {
    if (r > 0) out += '\n';
    // r indexes all three vectors, so texts and checks must both reach slots.size(). A line break
    // inside a text would read back as a slot boundary.
    out += slots[r].YesNo ? (checks[r] ? "1" : "0") : texts[r];
  }
  return out;
}

void ReadSlotValues(std::string_view values, size_t count, std::vector<std::string>& texts,
                    std::vector<bool>& checks) {
  texts = SplitText(values, "\n");
  // Surplus lines are dropped and short input is padded with empty strings. checks is then filled
  // for text boxes too: a box holding "1" gives true, so read it only where YesNo is set.
  texts.resize(count);
  checks.clear();
  for (const std::string& value : texts) checks.push_back(value == "1");
}

}  // namespace Orvane
