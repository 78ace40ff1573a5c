/*
 * Turns a phrase, a language and a few arguments into the text shown to the user, and works out
 * which language that is from a code or a locale name. One table holds both languages, a row's
 * position being its phrase's enumeration value, so a lookup is plain indexing, and a compile-time
 * check keeps the table and the enumeration in step. A looked-up text is a template in which "{1}"
 * to "{9}" stand for arguments. Each function that fills a template ends in the same scanning
 * routine, whether the text comes from the table or from the caller. Nothing here keeps a current
 * language or any other changing state: the language is passed in on every lookup.
 */
#include "text/Phrases.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace Orvane {
namespace {

// One row of the phrase table. To add a phrase, put its enumerator and its row at the same
// position in both lists, since lookups go by position. The table is constexpr, so it is complete
// before any code runs and can be read from the initializer of another static object.
struct Entry {
  // Read by the compile-time check alone. PhraseTemplate does not search for it: it trusts that
  // the row at index n carries the phrase whose value is n.
  Phrase Id;
  // The English template. "{1}" to "{9}" mark arguments, and one may occur more than once, as {1}
  // does in QuotedTerminal. Braces in another shape are ordinary text, so "{ a, # }" in
  // ExQuestionSets is shown as written. Spaces at either end belong to the text: "warning: " and "
  // or " are made to be joined to what stands beside them, and trimming them would run words
  // together.
  const char* En;
  // The Japanese template, filled from the same arguments as En. A number must therefore mean the
  // same thing in both, but the order is free: ExampleAt names {1}, {2}, {3} in English and {1},
  // {3}, {2} in Japanese. Wording may move between phrases too: KindConflict adds "conflict" in
  // English but is a bare "{1}" here, because names such as "FIRST/FIRST 衝突" already hold the
  // word. Both texts must be given in a row, since one left out would be null, and no string_view
  // can be made from null.
  const char* Ja;
};

// Each phrase once, in both languages, side by side.
constexpr Entry kPhrases[] = {
    {Phrase::None, "", ""},
    {Phrase::SetsNonterminal, "nonterminal", "非終端記号"},
    {Phrase::SetsNullable, "nullable", "空列を導出"},
    {Phrase::SetsFirst, "FIRST", "FIRST 集合"},
    {Phrase::SetsFollow, "FOLLOW", "FOLLOW 集合"},
    {Phrase::Yes, "yes", "はい"},
    {Phrase::No, "no", "いいえ"},

    {Phrase::CellEmpty, "(empty)", "（空欄）"},
    {Phrase::GridNoHashColumn, "(no # column: # is never a lookahead, so its cells stay empty)",
     "（# の列は省略しています。# は先読み記号にならないため、この列は常に空欄です）"},
    {Phrase::NoConflicts, "No conflicts.", "衝突はありません。"},
    {Phrase::OneConflict, "1 conflict:", "衝突 1 件:"},
    {Phrase::ConflictCount, "{1} conflicts:", "衝突 {1} 件:"},
    {Phrase::ReasonFirst, "{1} is in FIRST({2})", "{1} が FIRST({2}) に含まれる"},
    {Phrase::ReasonEmptyFollow, "the right side is empty and {1} is in FOLLOW({2})",
     "空規則であり、{1} が FOLLOW({2}) に含まれる"},
    {Phrase::ReasonVanishFollow, "the right side can vanish and {1} is in FOLLOW({2})",
     "右辺から空列を導出でき、{1} が FOLLOW({2}) に含まれる"},
    {Phrase::KeepsCell, "{1}: {2} keeps the cell, since {3}", "{1}: {2} を採用します（{3}ため）。"},
    {Phrase::ClaimsAgain, "{1} claims it again, since {2}: {3}",
     "{1} がもう一度この欄に入ろうとします（{2}ため）。{3}です。"},
    {Phrase::EntersAgain, "{1} enters it again, since {2}: {3}",
     "{1} はもう一度この欄に入ります（{2}ため）。{3}。"},
    {Phrase::LosesCell, "{1} loses it, since {2}: {3}",
     "{1} もこの欄に入ろうとします（{2}ため）が、不採用です。{3}です。"},
    {Phrase::SameRuleTwice,
     "still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's definition",
     "FIRST と FOLLOW の両方から入っても規則は 1 つなので、教科書の定義では衝突ではありません"},
    {Phrase::SameRuleCause,
     "still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's definition; the "
     "conflict that causes it is {1}",
     "FIRST と FOLLOW の両方から入っても規則は 1 つなので、教科書の定義では衝突ではありません。"
     "原因は {1} の衝突です"},
    {Phrase::SameAlternativeTwice, "the same alternative written twice", "同じ選択肢の重複"},
    {Phrase::KindConflict, "{1} conflict", "{1}"},
    {Phrase::KindFirstFirst, "FIRST/FIRST", "FIRST/FIRST 衝突"},
    {Phrase::KindFirstFollow, "FIRST/FOLLOW", "FIRST/FOLLOW 衝突"},
    {Phrase::KindFollowFollow, "FOLLOW/FOLLOW", "FOLLOW/FOLLOW 衝突"},
    {Phrase::KindSameRule, "FIRST/FOLLOW inside one rule", "同一規則内の FIRST/FOLLOW 衝突"},
    {Phrase::KindDuplicate, "duplicate alternative", "選択肢の重複"},
    {Phrase::ClaimedTwice, "{1} is claimed twice: {2} keeps it",
     "{1} に入ろうとする候補が 2 つあり、{2} を採用します。"},
    {Phrase::ClaimedTimes, "{1} is claimed {3} times: {2} keeps it",
     "{1} に入ろうとする候補が {3} つあり、{2} を採用します。"},
    {Phrase::ClaimLoses, "; {1} loses ({2})", "{1} は不採用です（{2}）。"},
    {Phrase::ClaimAgainSame, "; {1} enters it again: {2}", "{1} はもう一度入ります。{2}。"},

    {Phrase::NoExample, "no example: {1}", "例はありません（{1}）"},
    {Phrase::ExampleAt, "e.g. \"{1}\": {2} must be used at \"{3}\"",
     "例「{1}」: 先読み記号が「{3}」のとき {2} を適用する必要があります"},
    {Phrase::ExampleAtNth, "e.g. \"{1}\": {2} must be used at the {4} \"{3}\"",
     "例「{1}」: 先読み記号が {4} つ目の「{3}」のとき {2} を適用する必要があります"},
    {Phrase::ExampleAtEnd, "e.g. \"{1}\": {2} must be used at the end of the input",
     "例「{1}」: 入力の終わり（$）で {2} を適用する必要があります"},
    {Phrase::WhyUnreachable, "the start symbol {1} cannot reach {2}",
     "開始記号 {1} から {2} に到達できないため"},
    {Phrase::WhyUnproductive, "{1} derives no string of terminals",
     "{1} から終端記号列を導出できないため"},
    {Phrase::WhyTooLong, "none found within {1} tokens", "{1} トークン以内には見つからないため"},

    {Phrase::CountConflict, "1 conflict", "衝突 1 件"},
    {Phrase::CountConflicts, "{1} conflicts", "衝突 {1} 件"},
    {Phrase::CountError, "1 error", "エラー 1 件"},
    {Phrase::CountErrors, "{1} errors", "エラー {1} 件"},
    {Phrase::CountWarning, "1 warning", "警告 1 件"},
    {Phrase::CountWarnings, "{1} warnings", "警告 {1} 件"},
    {Phrase::CountSeparator, ", ", "、"},
    {Phrase::SummaryNoProblems, "{1}: LL(1), no problems", "{1}: LL(1) 文法です。問題はありません"},
    {Phrase::SummaryNotLL1, "{1}: not LL(1): {2}", "{1}: LL(1) 文法ではありません（{2}）"},
    {Phrase::SummaryLL1But, "{1}: no conflict in the table, but {2} in the grammar",
     "{1}: 構文解析表に衝突はありませんが、文法に誤りがあります（{2}）"},
    {Phrase::SummaryLL1With, "{1}: LL(1), {2}", "{1}: LL(1) 文法です（{2}）"},
    {Phrase::AtLine, "line {1}: ", "{1} 行目: "},
    {Phrase::LevelError, "error", "エラー"},
    {Phrase::LevelWarning, "warning", "警告"},
    {Phrase::WarningMark, "warning: ", "警告: "},
    {Phrase::ArrowDoubleColon, "write \":=\" in place of \"::=\": the left side now reads \"{1}\"",
     "「::=」ではなく「:=」と書いてください（今は左辺が「{1}」と読まれています）"},
    {Phrase::ArrowOther, "write \":=\" in place of \"{1}\": this line is ignored",
     "「{1}」ではなく「:=」と書いてください。このままではこの行は無視されます。"},
    {Phrase::SecondAssign,
     "a second \":=\" hides the rest of the line, \"{1}\": was a line break lost?",
     "2 つ目の「:=」から後ろ（「{1}」）は読まれません。改行が抜けていないか確認してください。"},
    {Phrase::Invisible, "\"{1}\" holds {2}: symbols are separated by spaces only",
     "「{1}」に{2}が含まれています。記号は半角空白で区切ってください。"},
    {Phrase::InvisibleTab, "a TAB", "タブ"},
    {Phrase::InvisibleCr, "a lone CR", "単独の CR"},
    {Phrase::InvisibleLf, "a lone LF", "単独の LF"},
    {Phrase::InvisibleIdeographicSpace, "an ideographic space (U+3000)", "全角空白（U+3000）"},
    {Phrase::InvisibleNoBreakSpace, "a no-break space (U+00A0)", "ノーブレークスペース（U+00A0）"},
    {Phrase::InvisibleZeroWidthSpace, "a zero-width space (U+200B)", "ゼロ幅空白（U+200B）"},
    {Phrase::InvisibleByteOrderMark, "a byte-order mark (U+FEFF)", "バイト順マーク（U+FEFF）"},
    {Phrase::InvisibleFormat, "a character that shows nothing", "表示されない文字"},
    {Phrase::BidiControl,
     "\"{1}\" holds a bidirectional control ({2}): it is shown in another order than it is read",
     "「{1}」に双方向制御文字（{2}）が含まれています。読まれる順序と違う順序で表示されます。"},
    {Phrase::EpsilonWord, "write # for the empty right side: {1} is read as a terminal",
     "空規則の右辺は # と書いてください（{1} は終端記号として読まれます）"},
    {Phrase::QuotedTerminal,
     "the quotes are part of the terminal {1}: write {2} unless the program writes {1}",
     "引用符も記号の一部になり、終端記号は {1} と読まれます。そのつもりでなければ {2} "
     "と書いてください"},
    {Phrase::DuplicateAlternative,
     "{1} is written twice: the second adds nothing, and its cells conflict",
     "{1} が重複しています。2 つ目以降は言語に何も加えず、構文解析表に衝突を生みます"},
    {Phrase::FullWidth, "\"{1}\" is written in full-width characters: write \"{2}\"",
     "「{1}」は全角文字です。半角の「{2}」と書いてください"},
    {Phrase::IgnoredNoAssign, "ignored: it has no \":=\"",
     "「:=」がないため、この行は無視されます。"},
    {Phrase::IgnoredNoLhs, "ignored: nothing stands before \":=\"",
     "「:=」の前に何もないため、この行は無視されます。"},
    {Phrase::Undefined, "{1} is used but heads no line",
     "{1} は使われていますが、どの行の左辺にもありません（未定義）"},
    {Phrase::Unreachable, "{1} cannot be reached from the start symbol {2}",
     "{1} には開始記号 {2} から到達できません"},
    {Phrase::Unproductive,
     "{1} derives no string of terminals: every alternative uses a nonterminal that never "
     "finishes",
     "{1} "
     "からは終端記号列を導出できません。どの選択肢にも、終端記号列を導出できない非終端記号が含まれ"
     "ます"},
    {Phrase::LeftRecursionDirect, "direct left recursion: {1}; rewrite it with right recursion",
     "直接左再帰: {1}。右再帰に書き換えてください"},
    {Phrase::LeftRecursionIndirect, "indirect left recursion: {1}; rewrite it with right recursion",
     "間接左再帰: "
     "{1}。先頭の非終端記号に選択肢を代入して直接左再帰にし、右再帰に書き換えてください"},
    {Phrase::LeftRecursionHidden,
     "hidden left recursion: {1}, since {2} can vanish in front of it; put the alternatives of {2} "
     "in its place, then rewrite the left recursion with right recursion",
     "隠れた左再帰: {1}（{2} から空列を導出できるため）。{2} "
     "をその選択肢で置き換えてから、左再帰を右再帰に書き換えてください"},
    {Phrase::Cycle,
     "cycle: {1}; these nonterminals derive one another by single rules, so a sentence derived "
     "through them has endlessly many derivations (parse trees){3}: they derive the same strings, "
     "so make them one nonterminal and drop the rules that lead from one to another",
     "循環: {1}。これらの非終端記号は単一規則で互いを導出し合うため、そこを通る文には導出（構文木）"
     "が無数にあります{3}。同じ終端記号列を導出するので、1 つの非終端記号にまとめ、互いを導出し合う"
     "規則を削除してください"},
    {Phrase::CycleSelf,
     "cycle: {1}; {2} := {2} adds nothing to the language but endlessly many derivations (parse "
     "trees) to every sentence derived through {2}{3}: drop it",
     "循環: {1}。{2} := {2} は言語に何も加えず、{2} を通る文の導出（構文木）を無数にするだけです{3}"
     "。この規則を削除してください"},
    {Phrase::CycleVanishing,
     "cycle: {1}, since {2} can vanish; a sentence derived through {3} has endlessly many "
     "derivations (parse trees){4}: take the empty string out of {2} (write each right side that "
     "uses it both with and without it), then drop the rules that lead back to {3} alone",
     "循環: {1}（{2} が空列を導出できるため）。{3} を通る文には導出（構文木）が無数にあります{4}。"
     "{2} から空列を除き（{2} を使う右辺を、{2} があるものとないものの両方で書きます）、{3} "
     "だけに戻る規則を削除してください"},
    {Phrase::CycleAmbiguous, ", and the grammar is ambiguous", "。文法はあいまいです"},
    {Phrase::EmptyAlternative, "{1} has an empty alternative; write # for the empty right side",
     "{1} に空の選択肢があります。空規則の右辺は # と書いてください"},
    {Phrase::HashNotAlone, "# must stand alone as the whole right side: {1}",
     "# は単独で右辺全体として書いてください: {1}"},
    {Phrase::TerminalLhs,
     "{1} heads a line but does not start with A to Z, so no right side can use it as a "
     "nonterminal",
     "{1} "
     "は左辺にありますが、英大文字（A〜Z）で始まらないため、右辺では非終端記号として使えません"},
    {Phrase::DollarTerminal, "$ is the end marker and cannot be a terminal: {1}",
     "$ は入力の終わりを表す記号で、終端記号にはできません: {1}"},
    {Phrase::NoRules, "the grammar has no rules: write lines such as S := a S | #",
     "文法に規則がありません。「S := a S | #」のような行を書いてください"},
    {Phrase::Quoted, "\"{1}\"", "「{1}」"},

    {Phrase::TraceStep, "step", "ステップ"},
    {Phrase::TraceStack, "stack", "スタック"},
    {Phrase::TraceInput, "input", "入力"},
    {Phrase::TraceAction, "action", "動作"},
    {Phrase::ActionMatch, "match {1}", "照合 {1}"},
    {Phrase::ActionSkipEmpty, "skip empty", "空記号を取り除く"},
    {Phrase::Accepted, "accepted", "受理"},
    {Phrase::Rejected, "rejected", "拒否"},
    {Phrase::HintMark, "hint: ", "ヒント: "},
    {Phrase::WordHint,
     "\"{1}\" is not a terminal but \"{2}\" written together: separate them with spaces",
     "「{1}」という終端記号はありません。「{2}」のように半角空白で区切ってください"},

    {Phrase::FixStartUnproductive,
     "the start symbol {1} derives no string of terminals: the language is empty, and nothing is "
     "changed",
     "開始記号 {1} から終端記号列を導出できません。言語が空なので、何も変えません"},
    {Phrase::FixUsesUnproductive, "an alternative uses {1}, which derives no string of terminals",
     "選択肢に {1} が含まれますが、{1} からは終端記号列を導出できないため削除します"},
    {Phrase::FixDuplicate, "an alternative written twice adds nothing and makes the cell conflict",
     "重複した選択肢は言語に何も加えず、衝突を生むだけなので削除します"},
    {Phrase::FixSubstituteHidden,
     "{1} can vanish in front of {2}, so {2} may begin with itself (hidden left recursion)",
     "{2} の前にある {1} から空列を導出できるため、{2} が {2} 自身で始まりえます（隠れた左再帰）"},
    {Phrase::FixSubstitute,
     "an alternative of {2} begins with {1}, which leads back to {2} (indirect left recursion)",
     "{2} の選択肢が {1} で始まり、{1} から {2} に戻ります（間接左再帰）"},
    {Phrase::FixSelfLoop, "{1} := {1} adds nothing to the language",
     "{1} := {1} は言語に何も加えないので削除します"},
    {Phrase::FixDirect, "direct left recursion: some alternatives of {1} begin with {1} itself",
     "直接左再帰: {1} の選択肢の一部が {1} 自身で始まります"},
    {Phrase::FixCycle, "{1} ⇒⁺ {1}: a cycle, so its left recursion is left as it is",
     "{1} ⇒⁺ {1} の循環があるため、この左再帰は除去しません"},
    {Phrase::FixTooLarge,
     "left as it is: removing it here would make the grammar more than twenty times larger",
     "除去すると文法が 20 倍を超える大きさになるため、そのままにします"},
    {Phrase::FixLeftFactor, "alternatives of {1} begin alike (left factoring)",
     "{1} の選択肢に共通の接頭部があります（左くくり出し）"},
    {Phrase::FixInline,
     "{1} is put in place where it is used, so that the alternatives that clash at {2} can be "
     "factored",
     "{2} で衝突する選択肢をくくり出せるように、{1} を使われている箇所に代入します"},
    {Phrase::FixAmbiguous,
     "\"{1}\" has two leftmost derivations: {2} may expand by {3} or by {4}. The grammar is "
     "ambiguous, and no transformation here removes an ambiguity",
     "「{1}」には最左導出が 2 つあります。{2} では {3} と {4} "
     "のどちらでも展開できます。この文法はあいまいで、ここでの変換ではあいまいさを除去できません"},
    {Phrase::FixLL1Yes, "LL(1): yes", "結果: LL(1) 文法です"},
    {Phrase::FixLL1No, "LL(1): no", "結果: LL(1) 文法ではありません"},
    {Phrase::FixAmbiguousMark, "ambiguous: {1}.", "あいまいな文法です。{1}。"},
    {Phrase::FixNoFurther,
     "Tried: removing what derives nothing or cannot be reached, duplicate alternatives, left "
     "recursion (direct, indirect and hidden), left factoring, and putting a nonterminal of a "
     "conflict in place where it is used; none of them removes the conflicts left. An LL(1) "
     "grammar for the same language may still exist that these do not find, or the language may "
     "have none.",
     "試した変換: "
     "終端記号列を導出できない記号と到達できない記号の削除、重複した選択肢の削除、左再帰の"
     "除去（直接・間接・隠れた左再帰）、左くくり出し、衝突する非終端記号の代入。どれも残った衝突を"
     "解消できません。これらの変換では見つからない LL(1) 文法が存在する場合もあれば、言語自体が "
     "LL(1) 文法で書けない場合もあります。"},
    {Phrase::FixRemoved, "(removed)", "（削除）"},
    {Phrase::FixKindLeftRecursion, "left-recursion", "左再帰の除去"},
    {Phrase::FixKindLeftFactor, "left-factor", "左くくり出し"},
    {Phrase::FixKindSubstitute, "substitute", "代入"},
    {Phrase::FixKindUnreachable, "unreachable", "到達できない記号の削除"},
    {Phrase::FixKindUnproductive, "unproductive", "終端記号列を導出できない記号の削除"},
    {Phrase::FixKindDuplicate, "duplicate", "重複の削除"},
    {Phrase::FixKindCycle, "cycle", "循環"},

    {Phrase::TreeNonterminal, "nonterminal", "非終端記号"},
    {Phrase::TreeTerminal, "terminal", "終端記号"},
    {Phrase::TreeUnmatched, "unmatched terminal", "未照合の終端記号"},
    {Phrase::TreeEmpty, "empty", "空列（ε）"},
    {Phrase::TreeUnexpanded, "unexpanded", "未展開の非終端記号"},
    {Phrase::TreeError, "error", "エラー"},

    {Phrase::FactNullable, "{1} can vanish", "{1} は空列を導出できます"},
    {Phrase::FactNotNullable, "{1} cannot vanish", "{1} は空列を導出できません"},
    {Phrase::FactCellEmpty, "M[{1},{2}] is empty", "M[{1},{2}] は空欄です"},
    {Phrase::StepLine, "{1}. {2} — {3}", "{1}. {2} — {3}"},
    {Phrase::StepUses, " (by {1})", "（{1} より）"},
    {Phrase::ReasonEmptyRight, "{1}, the right side is empty", "{1} は空規則です"},
    {Phrase::ReasonAllVanish, "{1}, every symbol of the right side can vanish",
     "{1} の右辺の記号はどれも空列を導出できます"},
    {Phrase::ReasonBegins, "{1}, the right side begins with {2}", "{1} の右辺は {2} で始まります"},
    {Phrase::ReasonBeginsOnce, "{1}, the right side begins with {2} once {3} vanish",
     "{1} の右辺は、{3} が空列になると {2} で始まります"},
    {Phrase::ReasonStart, "{1} is the start symbol", "{1} は開始記号です"},
    {Phrase::ReasonFollowedBy, "{1}, {2} is followed by {3}", "{1} で、{2} の後に {3} が来ます"},
    {Phrase::ReasonFollowedByOnce, "{1}, {2} is followed by {3} once {4} vanish",
     "{1} で、{4} が空列になると {2} の後に {3} が来ます"},
    {Phrase::ReasonEndsRight, "{1}, {2} ends the right side", "{1} で、{2} は右辺の最後にあります"},
    {Phrase::ReasonRestVanishes, "{1}, what follows {2} can vanish: {3}",
     "{1} で、{2} の後の {3} は空列を導出できます"},
    {Phrase::CellEmptyFollow, "{1}, the right side is empty and {2} ∈ FOLLOW({3})",
     "{1} は空規則で、{2} ∈ FOLLOW({3}) です"},
    {Phrase::CellVanishFollow, "{1}, the right side can vanish and {2} ∈ FOLLOW({3})",
     "{1} の右辺は空列を導出でき、{2} ∈ FOLLOW({3}) です"},
    {Phrase::WhyNotNullable, "{1} cannot vanish: no alternative of it can.",
     "{1} は空列を導出できません。どの選択肢も空列を導出できません。"},
    {Phrase::WhyNotFirst, "{1} ∉ FIRST({2}): no alternative of {2} can begin with {1}.",
     "{1} ∉ FIRST({2}) です。{2} のどの選択肢も {1} で始まりません。"},
    {Phrase::WhyNotFollow, "{1} ∉ FOLLOW({2}): nothing that can follow {2} begins with {1}.",
     "{1} ∉ FOLLOW({2}) です。{2} の後に来うるものは {1} で始まりません。"},
    {Phrase::WhyNotCell, "M[{1},{2}] is empty: no alternative of {1} claims it.",
     "M[{1},{2}] は空欄です。{1} のどの選択肢もこの欄に入ろうとしません。"},
    {Phrase::WhyNotTerminal, "{1} is not a terminal of the grammar.",
     "{1} はこの文法の終端記号ではありません。"},
    {Phrase::WhyHash, "# stands for the empty string: ask whether {1} can vanish.",
     "# は空列を表します。{1} が空列を導出できるかを尋ねてください。"},
    {Phrase::NoAlternatives, "{1} heads no line, so it has no alternative.",
     "{1} はどの行の左辺にもないため、選択肢がありません。"},
    {Phrase::NoMembers, "nothing", "なし"},
    {Phrase::AltEmpty, "{1}: the right side is empty", "{1}: 空規則です"},
    {Phrase::AltCannotVanish, "{1}: {2} cannot vanish", "{1}: {2} は空列を導出できません"},
    {Phrase::AltHoldsTerminal, "{1}: it holds {2}, which is never empty",
     "{1}: {2} を含みます（空列にはなりません）"},
    {Phrase::AltStopsAt, "{1}: it begins with {2} only, and stops being able to vanish at {3}",
     "{1}: 始まりうるのは {2} だけで、{3} で空列を導出できなくなります"},
    {Phrase::AltBeginsTerminal, "{1}: it begins with {2}", "{1}: {2} で始まります"},
    {Phrase::AltStopsAtTerminal, "{1}: it begins with {2} only: {3} can vanish, and {4} comes next",
     "{1}: 始まりうるのは {2} だけです。{3} は空列を導出できますが、その次は{4} です"},
    {Phrase::NamedTerminal, "the terminal {1}", "終端記号 {1}"},
    {Phrase::NamedEnd, "$, the end of the input", "入力の終わりを表す $"},
    {Phrase::AltVanishes, "{1}: it begins with {2} only, and all of it can vanish",
     "{1}: 始まりうるのは {2} だけで、右辺全体が空列を導出できます"},
    {Phrase::NotStartSymbol, "{1} is not the start symbol, so $ does not follow it from there.",
     "{1} は開始記号ではないため、そこから $ は来ません。"},
    {Phrase::NoPlaces, "{1} stands on no right side.", "{1} はどの右辺にも現れません。"},
    {Phrase::PlaceFollowedBy, "{1}: {2} is followed by {3}", "{1}: {2} の後に来るのは {3} です"},
    {Phrase::PlaceFollowedByTail, "{1}: {2} is followed by {3}, and by FOLLOW({4}) = {5}",
     "{1}: {2} の後に来るのは {3} と、FOLLOW({4}) = {5} です"},
    {Phrase::PlaceEnds, "{1}: {2} ends it, so FOLLOW({3}) = {4} follows",
     "{1}: {2} が最後にあるため、後に来るのは FOLLOW({3}) = {4} です"},
    {Phrase::AltFirstOnly, "{1}: FIRST of the right side is {2}, and it cannot vanish",
     "{1}: 右辺の FIRST は {2} で、右辺は空列を導出できません"},
    {Phrase::AltFirstFollow,
     "{1}: FIRST of the right side is {2}; it can vanish, and FOLLOW({3}) = {4}",
     "{1}: 右辺の FIRST は {2} です。右辺は空列を導出でき、FOLLOW({3}) = {4} です"},
    {Phrase::ExQuestionNullable,
     "Which nonterminals can derive the empty string? Write \"nullable: A B\" (nothing after the "
     "colon for none).",
     "空列を導出できる非終端記号はどれですか。「nullable: A B」"
     "と書いてください（ないときはコロンの後に何も書きません）。"},
    {Phrase::ExQuestionSets,
     "Give FIRST and FOLLOW of every nonterminal: \"FIRST(A) = { a, # }\", \"FOLLOW(A) = { b, $ "
     "}\" (# "
     "or ε for the empty string).",
     "各非終端記号の FIRST 集合と FOLLOW 集合を求めてください: 「FIRST(A) = { a, # "
     "}」、「FOLLOW(A) = "
     "{ b, $ }」（空列は # か ε）。"},
    {Phrase::ExQuestionTable,
     "Fill in every non-empty cell of the LL(1) parse table, one a line: \"M[A,a] = A := a B\"; a "
     "cell with two rules: \"M[A,a] = A := x | A := y\".",
     "LL(1) 構文解析表の空でない欄をすべて、1 行に 1 つずつ書いてください: 「M[A,a] = A := a "
     "B」。規則が 2 つ入る欄は「M[A,a] = A := x | A := y」と書きます。"},
    {Phrase::ExQuestionLL1,
     "Is the grammar LL(1)? Answer \"LL(1): yes\" or \"LL(1): no\", and list the cells claimed "
     "more "
     "than once: \"conflicts: M[A,a] M[B,$]\".",
     "この文法は LL(1) ですか。「LL(1): yes」または「LL(1): no」と答え、2 "
     "つ以上の規則が入ろうとする欄を"
     "「conflicts: M[A,a] M[B,$]」のように挙げてください。"},
    {Phrase::ExQuestionSteps,
     "Run the LL(1) driver on the program from the start symbol. Write the action of each step, "
     "\"step 1: expand S := a B\", \"step 2: match a\", and \"step N: reject\" where it stops; "
     "then "
     "\"accepted: yes\" or \"accepted: no\".",
     "開始記号からプログラムを LL(1) 駆動部で解析してください。各ステップの動作を「step 1: expand "
     "S := a B」、「step 2: match a」のように書き、止まるステップは「step N: reject」"
     "とします。最後に「accepted: yes」または「accepted: no」と答えてください。"},
    {Phrase::ExQuestionFix,
     "The grammar is not LL(1). Write an LL(1) grammar for the same language, with the same start "
     "symbol, in the usual notation \"A := x B | #\".",
     "この文法は LL(1) ではありません。同じ言語を生成する LL(1) "
     "文法を、同じ開始記号で、いつもの記法「A := x B | #」で書いてください。"},
    {Phrase::ExQuestionRecover,
     "For panic-mode recovery, the empty cells of the LL(1) parse table in row A under a member "
     "of FOLLOW(A) are \"synch\". Write every synch cell, one a line: \"M[A,a] = synch\".",
     "パニックモードの誤り回復では、LL(1) 構文解析表の行 A の空欄のうち、FOLLOW(A) "
     "の記号の列にある欄が synch になります。synch になる欄をすべて、1 行に 1 つずつ"
     "「M[A,a] = synch」と書いてください。"},
    {Phrase::ExBoxNullable, "Which nonterminals can derive the empty string? Tick each of them.",
     "空列を導出できる非終端記号はどれですか。それぞれにチェックを付けてください。"},
    {Phrase::ExBoxSets,
     "Give FIRST and FOLLOW of every nonterminal: write the members in its box, \"a b $\" (# or ε "
     "for the empty string).",
     "各非終端記号の FIRST 集合と FOLLOW 集合を求め、要素を欄に「a b $」のように書いてください"
     "（空列は # か ε）。"},
    {Phrase::ExBoxTable,
     "Fill in every non-empty cell of the LL(1) parse table: write the cell's rule in its box, "
     "\"A := a B\"; a cell with two rules: \"A := x | A := y\". Leave the box of an empty cell "
     "empty.",
     "LL(1) 構文解析表の空でない欄をすべて埋めてください。欄には規則を「A := a B」のように書き、"
     "規則が 2 つ入る欄は「A := x | A := y」と書きます。空の欄には何も書きません。"},
    {Phrase::ExBoxLL1,
     "Is the grammar LL(1)? Tick \"LL(1)\" if it is, and tick each cell claimed more than once.",
     "この文法は LL(1) ですか。LL(1) なら「LL(1)」にチェックを付け、2 つ以上の規則が入ろうとする"
     "欄にもチェックを付けてください。"},
    {Phrase::ExBoxSteps,
     "Run the LL(1) driver on the program from the start symbol. Write each step's action as the "
     "steps view shows it: the rule of an expansion, \"S := a B\", \"match a\", and \"reject\" "
     "where it "
     "stops; the last step of an accepted program is \"match $\". Leave the boxes after the last "
     "step empty, and tick \"accepted\" if the driver accepts the program.",
     "開始記号からプログラムを LL(1) 駆動部で解析してください。各ステップの動作をステップ表示と"
     "同じように書きます。展開は規則「S := a B」、照合は「照合 a」、止まるステップは「拒否」です。"
     "受理されるプログラムの最後のステップは「照合 $」です。最後のステップより後の欄は空のままに"
     "し、受理されるなら「accepted」にチェックを付けてください。"},
    {Phrase::ExBoxFix,
     "The grammar is not LL(1). Write an LL(1) grammar for the same language, with the same start "
     "symbol, one rule a line: \"A := x B | #\".",
     "この文法は LL(1) ではありません。同じ言語を生成する LL(1) 文法を、同じ開始記号で、1 行に "
     "1 規則ずつ「A := x B | #」のように書いてください。"},
    {Phrase::ExBoxRecover,
     "For panic-mode recovery, the empty cells of the LL(1) parse table in row A under a member "
     "of FOLLOW(A) are synch. Tick each empty cell that is synch.",
     "パニックモードの誤り回復では、LL(1) 構文解析表の行 A の空欄のうち、FOLLOW(A) "
     "の記号の列にある欄が synch になります。synch になる空欄にチェックを付けてください。"},
    {Phrase::ExQuestionProgram, "The program: \"{1}\"", "プログラム: 「{1}」"},
    {Phrase::ExNotation, "One entry a line; blank lines and lines starting with // are ignored.",
     "1 行に 1 項目ずつ書きます。空行と // で始まる行は無視されます。"},
    {Phrase::ExHeading, "Exercise: {1}, level {2}, seed {3}", "演習: {1}、レベル {2}、シード {3}"},
    {Phrase::VerdictRight, "right", "正解"},
    {Phrase::VerdictWrong, "wrong", "誤り"},
    {Phrase::VerdictMissing, "missing", "未回答"},
    {Phrase::VerdictExtra, "extra", "余分"},
    {Phrase::VerdictUnreadable, "unreadable", "読めません"},
    {Phrase::ExScore, "Score: {1} of {2} right", "得点: 正解 {1} 問（全 {2} 問）です"},
    {Phrase::ExAllRight, "Every entry is right.", "すべて正解です。"},
    {Phrase::ExExpected, "expected: {1}", "正答: {1}"},
    {Phrase::ExGiven, "given: {1}", "回答: {1}"},
    {Phrase::ExMissingMember, "{1} is missing: {2}", "{1} が足りません: {2}"},
    {Phrase::ExExtraMember, "{1} does not belong: {2}", "{1} は含まれません: {2}"},
    {Phrase::ExIsNullable, "{1} can vanish: {2}", "{1} は空列を導出できます: {2}"},
    {Phrase::ExCellHolds, "{1} is in the cell: {2}", "{1} がこの欄に入ります: {2}"},
    {Phrase::ExCellNotHolds, "{1} is not in the cell: {2}", "{1} はこの欄に入りません: {2}"},
    {Phrase::ExNotInFirstRhs, "{1} is not in FIRST({2}), and the right side cannot vanish",
     "{1} は FIRST({2}) に含まれず、右辺は空列を導出できません"},
    {Phrase::ExNotInFirstNorFollow, "{1} is in neither FIRST({2}) nor FOLLOW({3})",
     "{1} は FIRST({2}) にも FOLLOW({3}) にも含まれません"},
    {Phrase::ExOtherRow, "{1} is a rule of {2}, not of {3}",
     "{1} は {2} の規則で、{3} の規則ではありません"},
    {Phrase::ExNoSuchRule, "\"{1}\" is no rule of the grammar",
     "「{1}」は文法の規則ではありません"},
    {Phrase::ExNoSuchNonterminal, "{1} is no nonterminal of the grammar",
     "{1} は文法の非終端記号ではありません"},
    {Phrase::ExNoSuchColumn, "{1} is no terminal of the grammar and not $",
     "{1} は文法の終端記号でも $ でもありません"},
    {Phrase::ExSynchCell,
     "{1} is in FOLLOW({2}) and M[{2},{1}] is empty, so the cell is synch: {3}",
     "{1} は FOLLOW({2}) に含まれ、M[{2},{1}] は空欄なので、この欄は synch です: {3}"},
    {Phrase::ExSynchHasRule, "{1} holds {2}: a cell with a rule is never synch",
     "{1} には {2} が入ります。規則の入る欄は synch になりません。"},
    {Phrase::ExSynchNotFollow, "M[{2},{1}] is empty but not synch: {3}",
     "M[{2},{1}] は空欄ですが synch ではありません: {3}"},
    {Phrase::ExIsLL1, "no cell is claimed more than once",
     "2 つ以上の規則が入ろうとする欄はありません"},
    {Phrase::ExNotLL1, "cells claimed more than once: {1}",
     "2 つ以上の規則が入ろうとする欄があります（{1}）"},
    {Phrase::ExNoConflictHere, "{1} is claimed once at most",
     "{1} に入ろうとする規則は高々 1 つです"},
    {Phrase::ExConflictItem, "conflict", "衝突"},
    {Phrase::ExStepState, "the stack is {1} (top last) and the input {2}",
     "スタックは {1}（右端が上）、入力は {2} です"},
    {Phrase::ExStepAfterEnd, "the parse ends after step {1}", "解析はステップ {1} で終わります"},
    {Phrase::ExAcceptedYes, "at step {1} the end marker meets the bottom of the stack",
     "ステップ {1} で終端記号 $ がスタックの底と照合されます"},
    {Phrase::ExAcceptedNo, "the driver stops at step {1}: {2}",
     "駆動部はステップ {1} で止まります: {2}"},
    {Phrase::ExItemLanguage, "same language", "同じ言語"},
    {Phrase::ExFixNotLL1, "your grammar is not LL(1): {1}",
     "あなたの文法は LL(1) ではありません: {1}"},
    {Phrase::ExFixNoRules, "your answer holds no rule", "回答に規則がありません"},
    {Phrase::ExFixOnlyGiven, "\"{1}\" is a sentence of your grammar but not of the exercise's",
     "「{1}」はあなたの文法の文ですが、問題の文法の文ではありません"},
    {Phrase::ExFixOnlyExercise, "\"{1}\" is a sentence of the exercise's grammar but not of yours",
     "「{1}」は問題の文法の文ですが、あなたの文法の文ではありません"},
    {Phrase::ExFixNote, "languages compared on every sentence of up to {1} tokens",
     "{1} トークン以下のすべての文で言語を比べました"},
    {Phrase::ExEmptySentence, "(the empty sentence)", "（空の文）"},
    {Phrase::ExTwice, "already answered on line {1}", "{1} 行目で回答済みです"},
    {Phrase::ExLine, "line {1}", "{1} 行目"},
    {Phrase::ExExpect, "expected {1}", "{1}が必要です"},
    {Phrase::ExExpectSets, "\"nullable: A B\", \"FIRST(A) = { a b }\" or \"FOLLOW(A) = { b $ }\"",
     "「nullable: A B」、「FIRST(A) = { a b }」または「FOLLOW(A) = { b $ }」"},
    {Phrase::ExExpectTable, "\"M[A,a] = A := x\"", "「M[A,a] = A := x」"},
    {Phrase::ExExpectLL1, "\"LL(1): yes\", \"LL(1): no\" or \"conflicts: M[A,a] ...\"",
     "「LL(1): yes」、「LL(1): no」または「conflicts: M[A,a] ...」"},
    {Phrase::ExExpectSteps,
     "\"step N: expand A := x\", \"step N: match a\", \"step N: reject\" or \"accepted: yes\"",
     "「step N: expand A := x」、「step N: match a」、「step N: reject」または「accepted: yes」"},
    {Phrase::ExExpectFix, "a rule \"A := x | y\"", "規則「A := x | y」"},
    {Phrase::ExExpectRecover, "\"M[A,a] = synch\"", "「M[A,a] = synch」"},
    {Phrase::ExExpectClose, "\")\" after the nonterminal", "非終端記号の後の「)」"},
    {Phrase::ExExpectEquals, "\"=\" after {1}", "{1} の後の「=」"},
    {Phrase::ExExpectColon, "\":\" after {1}", "{1} の後の「:」"},
    {Phrase::ExExpectYesNo, "\"yes\" or \"no\" after \"{1}\"", "「{1}」の後の「yes」または「no」"},
    {Phrase::ExExpectCell, "a cell \"M[A,a]\"", "欄「M[A,a]」"},
    {Phrase::ExExpectRule, "a rule \"{1} := ...\" or #", "規則「{1} := ...」または「#」"},
    {Phrase::ExExpectStepNumber, "a step number from 1", "1 以上のステップ番号"},
    {Phrase::ExExpectAction, "\"expand A := x\", \"match a\" or \"reject\"",
     "「expand A := x」、「match a」または「reject」"},
    {Phrase::ExHintNone, "no more hints for this entry", "この項目のヒントはこれ以上ありません"},
    {Phrase::ExDefNullable,
     "Look at the rules of {1}: it can vanish when a right side is # or each of its symbols can "
     "vanish.",
     "{1} の規則を見てください。右辺が # か、右辺の記号がどれも空列を導出できるなら、{1} は空列を"
     "導出できます。"},
    {Phrase::ExDefFirst,
     "Look at the rules of {1}: FIRST({1}) holds the terminal each right side begins with, and "
     "FIRST of a nonterminal it begins with; past a symbol that can vanish, the next one counts "
     "too.",
     "{1} の規則を見てください。FIRST({1}) には各右辺の先頭の終端記号と、先頭の非終端記号の "
     "FIRST が入ります。空列を導出できる記号の後は、次の記号も数えます。"},
    {Phrase::ExDefFollow,
     "Look at where {1} stands in the right sides: FOLLOW({1}) holds FIRST of what follows it "
     "there, and FOLLOW of the left side where all of that can vanish; $ when {1} is the start "
     "symbol.",
     "右辺で {1} が現れる場所を見てください。FOLLOW({1}) にはその後に続く記号列の FIRST が入り、"
     "後ろがすべて空列を導出できるときは左辺の FOLLOW も入ります。{1} が開始記号なら $ "
     "も入ります。"},
    {Phrase::ExDefCell,
     "Look at the rules of {1}: M[{1},{2}] holds {1} := α when {2} is in FIRST(α), or when α "
     "can vanish and {2} is in FOLLOW({1}).",
     "{1} の規則を見てください。{2} が FIRST(α) に入るとき、または α が空列を導出でき {2} が "
     "FOLLOW({1}) に入るとき、M[{1},{2}] に {1} := α が入ります。"},
    {Phrase::ExDefLL1,
     "The grammar is LL(1) when no cell of its table is claimed by two rules: compare the FIRST "
     "sets of each nonterminal's right sides, and FOLLOW where one of them can vanish.",
     "表のどの欄にも 2 つの規則が入ろうとしないとき、文法は LL(1) です。各非終端記号の右辺の "
     "FIRST 集合どうしを比べ、空列を導出できる右辺があれば FOLLOW とも比べてください。"},
    {Phrase::ExDefStep,
     "Look at the top of the stack and the current token: a terminal on top is matched, a "
     "nonterminal is expanded by the rule of its cell M[top,token]; an empty cell stops the "
     "parse.",
     "スタックの先頭と現在のトークンを見てください。先頭が終端記号なら照合し、非終端記号なら欄 "
     "M[先頭,トークン] の規則で展開します。欄が空なら解析は止まります。"},
    {Phrase::ExDefAccepted,
     "The driver accepts when the end marker $ meets the bottom of the stack with no error on "
     "the way.",
     "途中でエラーにならずに終端記号 $ がスタックの底に達すると、駆動部は受理します。"},
    {Phrase::ExDefFix,
     "Take out left recursion, then factor the common beginnings of a nonterminal's right sides "
     "into a new nonterminal.",
     "まず左再帰を取り除き、次に同じ非終端記号の右辺に共通する先頭部分を新しい非終端記号にくくり"
     "出してください。"},
    {Phrase::ExDefSynch,
     "M[{1},{2}] is synch when it holds no rule and {2} is in FOLLOW({1}): find FOLLOW({1}) "
     "first.",
     "M[{1},{2}] が空欄で、{2} が FOLLOW({1}) に含まれるとき、この欄は synch です。まず "
     "FOLLOW({1}) を求めてください。"},
    {Phrase::ExHintAnswer, "The answer, the last hint: {1}", "答えです（最後のヒント）: {1}"},
    {Phrase::ExFixOtherStart,
     "the exercise's start symbol is {1}, the answer's {2}: the first rule's left side is the "
     "start symbol",
     "演習の開始記号は {1} ですが、回答の開始記号は {2} です。最初の規則の左辺が開始記号です"},
    {Phrase::ExNextLevel, "{1} right in a row: try level {2}?",
     "{1} 回続けて正解です。レベル {2} に挑戦しますか?"},
    {Phrase::ExFileRuleOutside, "a rule outside the grammar: indent it under \"grammar:\"",
     "文法の外に規則があります。「grammar:」の下に字下げして書いてください"},
    {Phrase::ExFileNameValue, "expected \"name: value\"", "「名前: 値」の形で書いてください"},
    {Phrase::ExFileUnknownKind, "unknown kind {1} (sets, table, ll1, steps, fix, recover)",
     "種類 {1} はありません（sets、table、ll1、steps、fix、recover のいずれかです）"},
    {Phrase::ExFileLevel, "the level is a number from 1 to 5",
     "レベルは 1 から 5 までの数で書いてください"},
    {Phrase::ExFileSeed, "the seed is a whole number", "シードは 0 以上の整数で書いてください"},
    {Phrase::ExFileUnknownConflict, "unknown conflict {1}",
     "衝突の指定 {1} はありません（none、first-first、first-follow、any のいずれかです）"},
    {Phrase::ExFileUnknownEntry, "unknown entry \"{1}:\"", "項目「{1}:」はありません"},
    {Phrase::ExFileNoKind, "no \"kind:\" line", "「kind:」の行がありません"},
    {Phrase::ExFileNoGrammar, "no grammar",
     "文法がありません。「grammar:」の下に規則を書いてください"},

    {Phrase::PassesFirst, "FIRST, what each pass adds:", "FIRST 集合、各パスで加わる記号:"},
    {Phrase::PassesFollow, "FOLLOW, what each pass adds:", "FOLLOW 集合、各パスで加わる記号:"},
    {Phrase::PassColumn, "pass {1}", "パス {1}"},
    {Phrase::PassStart, "start", "初期"},

    {Phrase::ExpectedAt, "line {1}, column {2}: expected {3}",
     "{1} 行目 {2} 列目: ここで受け付けるのは {3} です"},
    {Phrase::ExpectedAtMore, "line {1}, column {2}: expected {3} and {4} more",
     "{1} 行目 {2} 列目: ここで受け付けるのは {3} ほか {4} 個です"},
    {Phrase::ExpectedOr, " or ", " または "},
    {Phrase::RejectNoRule, "line {1}, column {2}: M[{3},{4}] is empty; row {3} has rules under {5}",
     "{1} 行目 {2} 列目: M[{3},{4}] は空欄です（{3} の行で空でない欄: {5}）"},
    {Phrase::RejectNoRuleNone,
     "line {1}, column {2}: M[{3},{4}] is empty, and so is every cell of row {3}",
     "{1} 行目 {2} 列目: M[{3},{4}] は空欄です（{3} の行はすべて空欄です）"},
    {Phrase::RejectNotInGrammar,
     "line {1}, column {2}: the token is no terminal of the grammar; row {3} has rules under {4}",
     "{1} 行目 {2} 列目: このトークンは文法の終端記号ではありません（{3} の行で空でない欄: {4}）"},
    {Phrase::RejectNotInGrammarNone,
     "line {1}, column {2}: the token is no terminal of the grammar, and every cell of row {3} is "
     "empty",
     "{1} 行目 {2} 列目: このトークンは文法の終端記号ではありません（{3} の行はすべて空欄です）"},
    {Phrase::RejectEndlessLeft,
     "line {1}, column {2}: the expansion of {3} does not end at {4}: its cells there lead back "
     "to {3} with more behind it (left recursion)",
     "{1} 行目 {2} 列目: {4}の位置で {3} の展開が終わりません。その列の欄をたどると、後ろに記号を"
     "残したまま {3} に戻ります（左再帰）"},
    {Phrase::RejectEndlessCycle,
     "line {1}, column {2}: the expansion of {3} does not end at {4}: its cells there lead back "
     "to {3} alone (a cycle)",
     "{1} 行目 {2} 列目: {4}の位置で {3} の展開が終わりません。その列の欄をたどると、{3} だけに"
     "戻ります（循環）"},
    {Phrase::ListLastSeparator, " and ", "、"},
    {Phrase::ExpectedMore, " and {1} more", " ほか {1} 個"},
    {Phrase::StatusRejectedAt, "rejected at line {1}, column {2}: expected {3}",
     "{1} 行目 {2} 列目で拒否（ここで受け付けるのは {3} です）"},
    {Phrase::OutlineEmpty, "(empty)", "（空列）"},
    {Phrase::OutlineUnmatched, "(not matched)", "（未照合）"},
    {Phrase::OutlineUnexpanded, "(not expanded)", "（未展開）"},

    {Phrase::SentencesShortest, "shortest sentence", "最短の文"},
    {Phrase::SentencesNoShortest, "none: it derives no string of terminals",
     "なし（終端記号列を導出できません）"},
    {Phrase::SentencesHeading, "Sentences of {1}, at most {2} tokens (seed {3}):",
     "{1} の文（{2} トークン以内、シード {3}）:"},
    {Phrase::SentencesNoneShort, "No sentence of {1} has at most {2} tokens.",
     "{2} トークン以内の {1} の文はありません。"},
    {Phrase::SentencesNone, "{1} derives no sentence.", "{1} からは文を導出できません。"},
    // How to start: a heading line, paragraphs, "- " items and four-space example lines.
    {Phrase::Intro,
     "How to start\n"
     "Type a grammar into the grammar box, one rule a line, and a program into the program box: "
     "the study views follow as you type, and 変換 runs the whole conversion.\n"
     "The notation, with an example:\n"
     "    E := T E'\n"
     "    E' := + T E' | #\n"
     "    T := ( E ) | id\n"
     "- \":=\" parts a rule's left side from its right side; \"|\" parts the alternatives; spaces "
     "part the symbols.\n"
     "- A symbol whose first letter is a capital A to Z is a nonterminal (E, E', T); every other "
     "symbol is a terminal (\"+\", \"(\", \"id\"). The first rule's left side is the start "
     "symbol.\n"
     "- \"#\" alone as an alternative is the empty string: E' := # lets E' vanish.\n"
     "- The program is the terminals, parted by spaces: ( id + id ); the end marker $ is added.\n"
     "What each part shows:\n"
     "- List: every cell of the parse table, \"M[E,id] ： E := T E'\"; an empty cell has no rule.\n"
     "- Result: the parse tree twice, each under \"----RESULT----\": first the terminals alone, in "
     "brackets; then every node with its label. A program the parser rejects gives a root whose "
     "label begins \"$$ \".\n"
     "- Sets: FIRST and FOLLOW of each nonterminal, and whether it can vanish; choose a member to "
     "see why it is there.\n"
     "- Table: the parse table; a cell two rules claim (⚠) is a conflict, and the grammar is not "
     "LL(1).\n"
     "- Check: what is wrong with the grammar, line by line, and how to mend it.\n"
     "- Steps and Tree: the parser's stack and input at each step, and the tree it builds.",
     "はじめに\n"
     "文法の入力欄に 1 行に 1 "
     "つずつ規則を書き、プログラムの入力欄に解析する記号列を書きます。学習用の表示は入力に合わせて"
     "更新され、「変換」を押すと変換の全体を実行します。\n"
     "記法（例）:\n"
     "    E := T E'\n"
     "    E' := + T E' | #\n"
     "    T := ( E ) | id\n"
     "- 「:=」の左に左辺、右に右辺を書きます。「|」で選択肢を区切り、記号は空白で区切ります。\n"
     "- "
     "先頭の文字が英大文字（A～Z）の記号は非終端記号（E、E'、T）、それ以外の記号は終端記号（「+"
     "」「(」「id」）です。最初の規則の左辺が開始記号です。\n"
     "- 選択肢に「#」だけを書くと空列を表します。E' := # で E' は空列を導出できます。\n"
     "- プログラムは終端記号を空白で区切って書きます（例: ( id + id "
     ")）。末尾には入力の終わりを表す $ が加わります。\n"
     "各欄と表示の内容:\n"
     "- 一覧: 構文解析表のすべての欄を「M[E,id] ： E := T "
     "E'」の形で示します。規則のない欄は空です。\n"
     "- 結果: 構文木を「----RESULT----」の下に 2 回示します。1 回目は終端記号だけを括弧で、2 "
     "回目はすべての節点をラベル付きで示します。構文エラーのときは、根のラベルが「$$ "
     "」で始まります。\n"
     "- 集合: 各非終端記号の FIRST 集合と FOLLOW "
     "集合、空列を導出できるかを示します。要素を選ぶと、その要素が入る理由が表示されます。\n"
     "- 構文解析表: 2 つ以上の規則が入る欄（⚠）は衝突で、その文法は LL(1) 文法ではありません。\n"
     "- 検査: 文法の問題を行ごとに示し、直し方を説明します。\n"
     "- 解析過程と構文木: 各ステップのスタックと入力、作られる構文木を示します。"},
};

// Walks the table at compile time and tells whether row i holds the phrase with value i, for every
// i, and whether the rows end where Phrase::Count says. This needs enumerators that run from 0
// without gaps, with Count right after the last real phrase. It looks at the Ids only: whether two
// texts of a row use the same argument numbers, or use them in the same sense, has to be checked
// by reading.
constexpr bool InOrder() {
  // The first mismatch ends the walk. A row missing in the middle is noticed at its own place,
  // because the next row has moved up into it; a row written twice is noticed at the second copy.
  for (size_t i = 0; i < std::size(kPhrases); ++i) {
    // For example, with the rows of SetsNullable (value 2) and SetsFirst (value 3) swapped, i = 2
    // finds an Id of 3 and the answer is false.
    if (static_cast<size_t>(kPhrases[i].Id) != i) return false;
  }
  // The loop cannot see rows missing at the end: a table that stops ten phrases early still has
  // each of its rows in place. Comparing the number of rows with Count catches that case.
  return std::size(kPhrases) == static_cast<size_t>(Phrase::Count);
}
// Stops the build when a phrase is added, moved or dropped on one side only. PhraseTemplate
// depends on this: without it, a single misplaced row would make that lookup, and possibly all
// that follow it, return another phrase's text with no error at run time.
static_assert(InOrder(), "every phrase once, in the order of the enumeration");

}  // namespace

// The short code of a language, which ParseLang reads back to the same value for both Ja and En.
// The view refers to a string literal, so it stays valid for the whole run. A value other than Ja
// gives "en", the same default that PhraseTemplate uses.
std::string_view LangCode(Lang lang) { return lang == Lang::Ja ? "ja" : "en"; }

// Accepts exactly the two codes LangCode gives. The comparison covers the whole text and minds
// case, so "JA", "ja_JP" and the empty string are all refused. Use LangOfLocale for names that
// carry a territory or an encoding.
std::optional<Lang> ParseLang(std::string_view code) {
  if (code == "ja") return Lang::Ja;
  if (code == "en") return Lang::En;
  // An unknown code is reported and not turned into English, so that a caller can tell a mistyped
  // code from a real "en". LangOfLocale differs here: it has an answer for every name.
  return std::nullopt;
}

// Picks the language for a locale name and falls back to English for whatever is not Japanese:
// "C", "POSIX", "de_DE.UTF-8" and the empty name all give En. The name is cut at the first
// separator; when it has none, find_first_of returns npos and substr keeps the whole name, so a
// plain "ja" works by the same path.
Lang LangOfLocale(std::string_view name) {
  // "ja", "ja_JP", "ja_JP.UTF-8", "ja_JP@...": the language is what comes before "_", "." or "@".
  const std::string_view language = name.substr(0, name.find_first_of("_.@"));
  // The part before the separator has to equal "ja", not just begin with it, so a longer language
  // code that starts with the same two letters is not taken for Japanese. A hyphen is not among
  // the separators: "ja-JP" stays whole, differs from "ja" and gives English.
  return language == "ja" ? Lang::Ja : Lang::En;
}

// Chooses the language from the values of three locale variables, which the caller has already
// read; a null pointer, as getenv returns for an unset variable, is allowed for each. The
// parameters stand in the order POSIX gives them, LC_ALL over LC_MESSAGES over LANG, and swapping
// two arguments at a call would compile but change which one wins.
Lang LangFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  // The order in this list is the order of precedence. Only the pointers are copied into it; the
  // strings stay the caller's and are needed no longer than the call.
  for (const char* value : {lcAll, lcMessages, lang}) {
    // An empty value counts as unset, as POSIX has it, so the search goes on: "", "ja_JP.UTF-8",
    // "en_US.UTF-8" gives Ja from the second. The first value that is set decides even when it is
    // not Japanese: "C" for LC_ALL gives En although LANG may be "ja_JP.UTF-8". The null test has
    // to come first, since the second test reads through the pointer.
    if (value != nullptr && *value != '\0') return LangOfLocale(value);
  }
  // Reached when all three values are null or empty. English is also what LangOfLocale gives for a
  // name it does not know, so the two fallbacks agree.
  return Lang::En;
}

// The unfilled text of a phrase, its "{n}" marks still in it; the Say functions pass it on to be
// filled. It can be used directly for phrases without arguments, which spares building a string.
// The view refers to a literal in the table and may be kept for as long as the program runs.
std::string_view PhraseTemplate(Lang lang, Phrase phrase) {
  // The same conversion that InOrder compares with the row numbers, so the index it gives is the
  // very position that was checked at compile time.
  const auto index = static_cast<size_t>(phrase);
  // Phrase::Count is a value of the enumeration but no phrase: it equals the number of rows and so
  // fails here. The static_assert vouches for the table, not for the argument, and with NDEBUG
  // defined this test is gone, so callers must pass a real phrase.
  assert(index < std::size(kPhrases));
  // Indexing without a search takes the same time for each phrase, however long the table grows.
  // The reference avoids copying the row.
  const Entry& entry = kPhrases[index];
  // English is the default for a value other than Ja, so a third language would need a column in
  // Entry and a branch here, or it would silently read as English. Making the view counts the
  // characters up to the terminating zero, so a text in the table cannot hold a zero character of
  // its own.
  return lang == Lang::Ja ? entry.Ja : entry.En;
}

namespace {

// Appends text to out, putting arguments in place of their marks, in one pass from left to right.
// Args may be an initializer_list of views or a vector of strings: the code needs just size(), a
// begin() that can be advanced, and elements a string can append. Searching by bytes is sound for
// UTF-8, where each byte of a multi-byte character is 0x80 or above and so cannot be mistaken for
// a brace or a digit. Neither text nor the arguments may point into out, because an append can
// move its buffer.
template <typename Args>
void FillTo(std::string& out, std::string_view text, const Args& args) {
  // The start of the run not yet copied. Everything in text before it is already in out or was a
  // mark, and it moves only when a mark is replaced. In "{1}: {2} keeps the cell, since {3}" it
  // goes from 0 to 3 after the first mark and to 8 after the second.
  size_t from = 0;
  // "{n}" for a digit n that names a parameter; anything else is copied, a run at a time.
  for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    // The length test comes first and guards the reads that follow it. It adds to i and does not
    // subtract from the size, which would wrap around for a text shorter than two characters.
    // Exactly one digit from 1 to 9 has to stand between the braces: "{0}", "{10}", "{}" and "{ a
    // b }" all fail here and are kept as text.
    if (i + 2 >= text.size() || text[i + 2] != '}' || text[i + 1] < '1' || text[i + 1] > '9') {
      // Leaves the start of the run where it was, so this brace is copied later with the
      // characters around it. The search resumes at the very next character, which may open a real
      // mark: "{{1}" with the argument "x" gives "{x".
      continue;
    }
    // Copies the plain text between the previous mark and this one. The run is empty when a mark
    // opens the text or directly follows another, as in "{2}{3}" of CycleSelf.
    out.append(text, from, i - from);
    // Marks count from 1 and arguments from 0, so "{1}" gives 0 and "{9}" gives 8. The digit was
    // checked above, so the difference cannot be negative and the cast cannot wrap.
    const auto n = static_cast<size_t>(text[i + 1] - '1');
    // A mark without an argument is dropped and leaves nothing: "{1} conflicts" with no arguments
    // becomes " conflicts". Arguments that no mark names are ignored. The argument goes straight
    // to out and is never scanned, so a grammar symbol that happens to be written "{2}" is shown
    // as it is and does not pull in another argument. The iterator is advanced because
    // initializer_list has no operator[].
    if (n < args.size()) out += *(args.begin() + static_cast<std::ptrdiff_t>(n));
    // Steps over the three characters of the mark, also when no argument was found for it, so that
    // the mark itself does not reach the output. The length test above keeps this at or below
    // text.size().
    from = i + 3;
    // Puts i on the closing brace, so that the loop's next search begins at i + 1, the same place
    // where the next run starts. The skipped digit and brace could not open a mark anyway.
    i += 2;
  }
  // Copies what follows the last mark, or the whole text when it has none. When the text ends with
  // a mark, the start equals text.size(); append accepts that position and adds nothing, and would
  // throw only for one beyond it.
  out.append(text, from, std::string_view::npos);
}

// FillTo into a string of its own, for the callers that want a value back. It is a template for
// the same reason: the one body serves both kinds of argument list.
template <typename Args>
std::string Fill(std::string_view text, const Args& args) {
  std::string out;
  // Room for the template and some short arguments, so that a typical phrase needs a single
  // allocation. The 16 is no limit: longer arguments make the string grow as usual, and the marks
  // that drop out leave a little room to spare.
  out.reserve(text.size() + 16);
  // The string was made a moment ago, so no argument can point into it, and the rule that FillTo
  // sets for its output is met here whatever the caller passes.
  FillTo(out, text, args);
  return out;
}

}  // namespace

// The filled phrase as a new string, for a call that lists its arguments in place: ExNextLevel in
// English with {"3", "2"} gives "3 right in a row: try level 2?". Arguments are texts, so numbers
// have to be converted before the call. They are only viewed, and need to live until the call
// returns; the result owns its characters.
std::string Say(Lang lang, Phrase phrase, std::initializer_list<std::string_view> args) {
  return Fill(PhraseTemplate(lang, phrase), args);
}

// The same for arguments gathered at run time, when their number is not fixed where the call is
// written: CountErrors in Japanese with one element "4" gives "エラー 4 件". Elements after the ninth
// can be passed but no mark can name them.
std::string Say(Lang lang, Phrase phrase, const std::vector<std::string>& args) {
  return Fill(PhraseTemplate(lang, phrase), args);
}

void SayTo(std::string& out, Lang lang, Phrase phrase,
           std::initializer_list<std::string_view> args) {
  // The arguments must not be views of out itself: the text before the first mark is appended
  // before any argument is read, and if that makes the buffer move, such a view would refer to
  // freed memory. Copy the part into another string first.
  FillTo(out, PhraseTemplate(lang, phrase), args);
}

// Fills a template the caller supplies, with no language and no table lookup, by the same rules as
// the phrases: "{2}-{1}" with {"a", "b"} gives "b-a". The text is treated as a template
// throughout, so text from a user that may hold "{1}" belongs among the arguments, where it is
// copied unread, and not in this parameter.
std::string SayText(std::string_view text, std::initializer_list<std::string_view> args) {
  return Fill(text, args);
}

}  // namespace Orvane
