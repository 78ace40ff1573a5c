#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// The language of the texts a student reads. The system's own texts (the messages of a press,
// the listing, the error labels, the bracket renderings) are the same in every language.
enum class Lang { En, Ja };

// "ja" and "en", as --lang and the window's menu spell them.
std::string_view LangCode(Lang lang);
std::optional<Lang> ParseLang(std::string_view code);

// The language a locale's name asks for: Japanese for "ja", "ja_JP.UTF-8" and the like, English
// for every other name. The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, as the C library reads them; an unset locale is English.
Lang LangOfLocale(std::string_view name);
Lang LangFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// Every phrase of the study views. Each has one text per language, with {1}, {2}... where its
// parameters go.
enum class Phrase {
  None,
  // sets
  SetsNonterminal,
  SetsNullable,
  SetsFirst,
  SetsFollow,
  Yes,
  No,
  // table
  CellEmpty,
  GridNoHashColumn,
  NoConflicts,
  OneConflict,
  ConflictCount,
  ReasonFirst,
  ReasonEmptyFollow,
  ReasonVanishFollow,
  KeepsCell,
  ClaimsAgain,
  LosesCell,
  SameRuleTwice,
  SameAlternativeTwice,
  KindConflict,
  KindFirstFirst,
  KindFirstFollow,
  KindFollowFollow,
  KindSameRule,
  KindDuplicate,
  ClaimedTwice,
  ClaimedTimes,
  ClaimLoses,
  // witnesses
  NoExample,
  ExampleAt,
  ExampleAtEnd,
  WhyUnreachable,
  WhyUnproductive,
  WhyTooLong,
  // check
  CountConflict,
  CountConflicts,
  CountError,
  CountErrors,
  CountWarning,
  CountWarnings,
  CountSeparator,
  SummaryNoProblems,
  SummaryNotLL1,
  SummaryLL1But,
  SummaryLL1With,
  AtLine,
  LevelError,
  LevelWarning,
  WarningMark,
  ArrowDoubleColon,
  ArrowOther,
  SecondAssign,
  Invisible,
  InvisibleTab,
  InvisibleCr,
  InvisibleLf,
  InvisibleIdeographicSpace,
  InvisibleNoBreakSpace,
  InvisibleZeroWidthSpace,
  InvisibleByteOrderMark,
  InvisibleFormat,
  BidiControl,
  EpsilonWord,
  QuotedTerminal,
  DuplicateAlternative,
  IgnoredNoAssign,
  IgnoredNoLhs,
  Undefined,
  Unreachable,
  Unproductive,
  LeftRecursionDirect,
  LeftRecursionIndirect,
  EmptyAlternative,
  HashNotAlone,
  TerminalLhs,
  DollarTerminal,
  NoRules,
  // trace
  TraceStep,
  TraceStack,
  TraceInput,
  TraceAction,
  ActionMatch,
  ActionSkipEmpty,
  Accepted,
  Rejected,
  HintMark,
  WordHint,
  // fix
  FixStartUnproductive,
  FixUsesUnproductive,
  FixDuplicate,
  FixSubstituteHidden,
  FixSubstitute,
  FixSelfLoop,
  FixDirect,
  FixCycle,
  FixTooLarge,
  FixLeftFactor,
  FixAmbiguous,
  FixLL1Yes,
  FixLL1No,
  FixAmbiguousMark,
  FixNoFurther,
  FixRemoved,
  // tree
  TreeNonterminal,
  TreeTerminal,
  TreeUnmatched,
  TreeEmpty,
  TreeUnexpanded,
  TreeError,
  // proofs
  FactNullable,
  StepLine,
  StepUses,
  ReasonEmptyRight,
  ReasonAllVanish,
  ReasonBegins,
  ReasonBeginsOnce,
  ReasonStart,
  ReasonFollowedBy,
  ReasonFollowedByOnce,
  ReasonEndsRight,
  ReasonRestVanishes,
  CellEmptyFollow,
  CellVanishFollow,
  WhyNotNullable,
  WhyNotFirst,
  WhyNotFollow,
  WhyNotCell,
  WhyNotTerminal,
  WhyHash,
  NoAlternatives,
  NoMembers,
  AltEmpty,
  AltCannotVanish,
  AltStopsAt,
  AltVanishes,
  NotStartSymbol,
  NoPlaces,
  PlaceFollowedBy,
  PlaceFollowedByTail,
  PlaceEnds,
  AltFirstOnly,
  AltFirstFollow,
  Count  // not a phrase
};

// The phrase's text with its parameters in place; a parameter is inserted as it stands.
std::string Say(Lang lang, Phrase phrase, std::initializer_list<std::string_view> args = {});

// The same with parameters held in a list, as structured findings keep them.
std::string Say(Lang lang, Phrase phrase, const std::vector<std::string>& args);

// The phrase's text with its placeholders, as the table holds it.
std::string_view PhraseTemplate(Lang lang, Phrase phrase);

}  // namespace Orvane
