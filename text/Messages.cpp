/*
 * Builds the conflict message and the parse error labels by joining fixed Japanese wording with
 * the caller's names, unaltered.
 */
#include "text/Messages.h"

namespace Orvane {
namespace {

// The result owns its bytes, so it may outlive the viewed pieces.
std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

std::string ConflictMessage(std::string_view lhs, std::string_view symbol) {
  return Joined({"M[", lhs, ",", symbol, "] で重複"});
}

// The labels spell out the "$$ " of kErrorLabelStart themselves, so both must change together.
std::string MismatchLabel(std::string_view expected, std::string_view found) {
  return Joined({"$$ [ ", expected, " ]が来るべきところに [ ", found, " ]が来ています"});
}

std::string NotInGrammarLabel(std::string_view found) {
  return Joined({"$$ トークン[ ", found, " ]は文法中に存在しません"});
}

std::string NoRuleLabel(std::string_view nonterminal, std::string_view found) {
  return Joined({"$$ M[", nonterminal, ",", found, "]に対応するルールがありません"});
}

// E and + give "$$ M[E,+]の展開が左再帰で終わりません".
std::string EndlessLabel(std::string_view nonterminal, std::string_view found) {
  return Joined({"$$ M[", nonterminal, ",", found, "]の展開が左再帰で終わりません"});
}

}  // namespace Orvane
