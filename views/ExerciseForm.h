#pragma once

// An exercise as a form of boxes presents it, the page's: the exercise with its slots, a
// grading with the slot of each item, the slots' values, and what cannot be met, as JSON.

#include <string>
#include <string_view>
#include <vector>

#include "exercise/AnswerSlots.h"
#include "exercise/Exercise.h"
#include "exercise/Grading.h"
#include "text/Json.h"
#include "text/Phrases.h"

namespace Orvane {

// {"exercise": WriteExerciseJson in the boxes' form, "text": its file in the language given,
// "slots": [{"item", "check"}]}.
void WriteExerciseFormJson(JsonWriter& json, const Exercise& exercise, Lang lang);

// {"error": text}: a request that cannot be met.
void WriteErrorJson(JsonWriter& json, std::string_view error);
// {"error"}: why an exercise's file was not read, "line 3: …" where a line is to blame, in the
// language given.
void WriteExerciseFileErrorJson(JsonWriter& json, const ExerciseFile& file, Lang lang);

// {"grading": WriteGradingJson with each item's hints, "at": the slot of each item, -1 for
// none}, and "answer", the answer the slots' values made, when one is given.
void WriteFormGradingJson(JsonWriter& json, const Grading& grading, const std::vector<int>& at,
                          Lang lang, const std::string* answer = nullptr);

// The values of a form's slots, one a line: a check box's "1" or "0", else its text; and back,
// as many as there are slots, the missing ones empty and unchecked.
std::string SlotValuesText(const std::vector<AnswerSlot>& slots,
                           const std::vector<std::string>& texts, const std::vector<bool>& checks);
void ReadSlotValues(std::string_view values, size_t count, std::vector<std::string>& texts,
                    std::vector<bool>& checks);

}  // namespace Orvane
