#pragma once

#include <optional>
#include <string_view>

#include "grammar/Grammar.h"
#include "proof/Proof.h"
#include "text/Json.h"
#include "text/Phrases.h"

namespace Orvane {

// "nullable", "first", "follow", "cell": the kinds as orvane-cli why takes them.
std::string_view FactKindName(FactKind kind);

// {"kind", "nonterminal", "symbol"}; "symbol" is null for a nullable fact.
void WriteFactJson(JsonWriter& json, FactKind kind, std::string_view nonterminal,
                   std::string_view symbol);
void WriteFactJson(JsonWriter& json, const Grammar& grammar, const Fact& fact);

// The steps as an array of {"fact", "rule" (null for "$" after the start symbol), "position",
// "uses"}.
void WriteProofJson(JsonWriter& json, const Grammar& grammar, const Proof& proof);

// {"fact", "holds", "rules", "proof", "text"} for a fact that holds; {"fact", "holds", "rules",
// "proof": null, "why"} for one that does not.
void WriteWhyMembers(JsonWriter& json, const Grammar& grammar, const std::optional<Proof>& proof,
                     const std::string& text);

}  // namespace Orvane
