/*
 * Writes facts about a grammar, and the proofs of them, as JSON. WriteWhyMembers calls
 * WriteProofJson, which hands each step's fact to the WriteFactJson overload that resolves names,
 * and that one ends in the overload taking plain text.
 */
#include "views/ProofJson.h"

#include <iterator>

#include "views/Json.h"

namespace Orvane {

std::string_view FactKindName(FactKind kind) {
  constexpr std::string_view kNames[] = {"nullable", "first", "follow", "cell"};
  // A kind added after Cell without a name stops the build here instead of reading past the array.
  static_assert(std::size(kNames) == size_t(FactKind::Cell) + 1, "one for every FactKind");
  return kNames[size_t(kind)];
}

void WriteFactJson(JsonWriter& json, FactKind kind, std::string_view nonterminal,
                   std::string_view symbol) {
  json.BeginObject();
  json.Key("kind").String(FactKindName(kind));
  json.Key("nonterminal").String(nonterminal);
  json.Key("symbol");
  // The symbol argument is ignored for a nullable fact, so callers may pass an empty one.
  if (kind == FactKind::Nullable) {
    json.Null();
  } else {
    json.String(symbol);
  }
  json.EndObject();
}

void WriteFactJson(JsonWriter& json, const Grammar& grammar, const Fact& fact) {
  const std::string_view symbol =
      fact.Kind == FactKind::Nullable ? std::string_view{} : grammar.Name(fact.Symbol);
  WriteFactJson(json, fact.Kind, grammar.RowName(fact.Row), symbol);
}

void WriteProofJson(JsonWriter& json, const Grammar& grammar, const Proof& proof) {
  json.BeginArray();
  for (const ProofStep& step : proof.Steps()) {
    json.BeginObject();
    json.Key("fact");
    WriteFactJson(json, grammar, step.Proves);
    json.Key("rule");
    // A negative rule marks a step that no grammar rule justifies.
    if (step.Rule < 0) {
      json.Null();
    } else {
      json.Integer(step.Rule);
    }
    json.Key("position").Integer(static_cast<std::int64_t>(step.Position));
    json.Key("uses").BeginArray();
    for (const size_t use : step.Uses) json.Integer(static_cast<std::int64_t>(use));
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

// Adds members to an object the caller has already opened and must close; "fact" is not written
// here, so that is the caller's to add.
void WriteWhyMembers(JsonWriter& json, const Grammar& grammar, const std::optional<Proof>& proof,
                     const std::string& text) {
  json.Key("holds").Bool(proof.has_value());
  json.Key("rules");
  WriteRulesJson(json, grammar);
  json.Key("proof");
  if (proof) {
    WriteProofJson(json, grammar, *proof);
  } else {
    json.Null();
  }
  json.Key(proof ? "text" : "why").String(text);
}

}  // namespace Orvane
