/*
 * Turns a link's fragment into one JSON object by trying two readers in turn, the exercise reader
 * first and the share-link reader second, whose fault code selects either the two texts or an
 * error key.
 */
#include "views/LinkJson.h"

#include <cstdint>

#include "exercise/Exercise.h"
#include "text/Json.h"

namespace Orvane {

std::string LinkJson(std::string_view fragment, const LinkLimits& limits) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  const auto exercise = ReadExerciseLink(fragment);
  if (exercise) {
    json.Key("exercise").BeginObject();
    json.Key("kind").String(ExerciseKindName(exercise->Kind));
    json.Key("level").Integer(exercise->Level);
    json.Key("seed").Integer(static_cast<std::int64_t>(exercise->Seed));
    json.EndObject();
  } else if (!fragment.empty()) {
    // Reached by non-empty text that the exercise reader refused; an empty fragment skips both
    // branches and leaves the object as {}.
    const LinkTexts link = ReadTextsLink(fragment, limits);
    switch (link.Fault) {
      case LinkFault::None:
        json.Key("g").String(link.Grammar);
        json.Key("p").String(link.Program);
        break;
      case LinkFault::TooLarge:
        json.Key("error").String("tooLarge");
        break;
      case LinkFault::NotALink:
        json.Key("error").String("notALink");
        break;
      case LinkFault::Broken:
        json.Key("error").String("brokenLink");
        break;
    }
  }
  json.EndObject();
  return out;
}

}  // namespace Orvane
