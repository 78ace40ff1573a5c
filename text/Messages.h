#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// Every text the system shows of its own: the message boxes and the parse error labels.

// The analysis met a rule or a symbol that is in no list.
inline const std::string kErrorMessage = "ERROR";
// A grammar text without a single rule.
inline constexpr std::string_view kNoRulesMessage = "文法に規則がありません";

// «M[A,a] で重複»: a table cell claimed a second time.
std::string ConflictMessage(std::string_view lhs, std::string_view symbol);

// The root's label after a parse error.
std::string MismatchLabel(std::string_view expected, std::string_view found);
std::string NotInGrammarLabel(std::string_view found);
std::string NoRuleLabel(std::string_view nonterminal, std::string_view found);
std::string EndlessLabel(std::string_view nonterminal, std::string_view found);
inline constexpr std::string_view kNoTokensLabel = "$$ エラー";
// Every error label begins with this.
inline constexpr std::string_view kErrorLabelStart = "$$ ";

}  // namespace Orvane
