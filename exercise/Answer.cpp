/*
 * Turns the typed text of an exercise answer into entries that say what each line states, or what
 * was expected where a line cannot be read. ReadAnswer splits the text and gives each line that is
 * not skipped to one LineReader, whose Read normalises it and picks a reader by exercise kind.
 * Those readers fill the shared entry_, which Read resets at the start of each line and returns at
 * the end. The grammar settles doubtful punctuation, since its symbols may themselves hold commas,
 * brackets or parentheses. ReadGrammarAnswer takes another path: it rewrites whole lines into the
 * grammar's notation and lets ReadLine judge them.
 */
#include "exercise/Answer.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "grammar/GrammarLine.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// What an input method may type for the punctuation of the notation, besides the full-width
// forms of ASCII (U+FF01 to U+FF5E).
constexpr std::pair<std::string_view, std::string_view> kWide[] = {
    {"\xE3\x80\x80", " "},  // ideographic space
    {"\xE3\x80\x81", ","},  // ideographic comma
    {"\t", " "},
    // A carriage return inside a line (a lone one, pasted from an old file) parts words as a
    // space does; the answer boxes write it as one too.
    {"\r", " "},
};
constexpr std::string_view kEpsilon = "\xCE\xB5";
// What else stands for the empty string: the lunate epsilon, and the word a keyboard gives.
constexpr std::string_view kEmptyWords[] = {"\xCE\xB5", "\xCF\xB5", "eps", "epsilon"};
// What a rule is written with besides ":=": the notations of textbooks and the steps view's.
constexpr std::string_view kArrows[] = {"::=", ":=", "->", "\xE2\x86\x92", "\xE2\x9F\xB6"};

// Where the first arrow of a rule stands, and how long it is; npos when there is none.
std::pair<size_t, size_t> FindArrow(std::string_view text) {
  // npos is the largest size_t, so the first hit replaces it and later ones win only by standing
  // further left. In "A ::= b" the arrow "::=" at 2 beats the ":=" inside it at 3, giving {2, 3}.
  std::pair<size_t, size_t> found{std::string_view::npos, 0};
  for (const std::string_view arrow : kArrows) {
    const size_t at = text.find(arrow);
    if (at < found.first) found = {at, arrow.size()};
  }
  return found;
}

std::string Normalise(std::string_view line) {
  std::string text(line);
  // The carriage return of a CR LF ending goes first, as the table below would turn it into a
  // space.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  for (const auto& [wide, ascii] : kWide) text = ReplaceAll(text, wide, ascii);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 == 0xEF && i + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      // Joins the payload bits of a three-byte UTF-8 sequence. EF BC 9D gives F000 + F00 + 1D =
      // U+FF1D, and taking away FEE0 leaves 3D, a plain "=".
      const unsigned code = (unsigned(b0 & 0x0F) << 12) | (unsigned(b1 & 0x3F) << 6) | (b2 & 0x3F);
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && code >= 0xFF01 && code <= 0xFF5E) {
        out += char(code - 0xFEE0);
        // Together with the loop's own step this passes all three bytes of the sequence.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A prefix test that ignores the case of ASCII letters in text only, so word must be given in
// lower case. It does not ask for a word boundary: "firstly" starts with "first", and the callers
// check what follows.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (lower != word[i]) return false;
  }
  return true;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (const std::string& word : SplitText(CollapseSpaces(Trim(text, kSpace)), " ")) {
    // Empty pieces are dropped, so a blank text gives no words at all.
    if (!word.empty()) words.push_back(word == kEpsilon ? "#" : word);
  }
  return words;
}

// Reads one line at a time into entry_ and can be used again for the next. It keeps only a
// reference to the grammar, which must outlive it.
class LineReader {
 public:
  LineReader(ExerciseKind kind, const Grammar& grammar) : kind_(kind), grammar_(grammar) {}
  AnswerEntry Read(int number, std::string_view raw);

 private:
  // Marks the entry unreadable but keeps what was already stored, such as Subject or earlier
  // Rules, so those fields mean nothing unless Kind says the line was read. A later call replaces
  // the earlier phrase.
  AnswerEntry& Fail(Phrase expected, std::vector<std::string> args = {}) {
    entry_.Kind = EntryKind::Unreadable;
    entry_.Expected = expected;
    entry_.ExpectedArgs = std::move(args);
    return entry_;
  }
  Phrase KindExpected() const;
  bool Known(std::string_view word) const { return grammar_.Symbols.Find(word) >= 0; }
  std::vector<std::string> Members(std::string_view text) const;
  // A word as a symbol: ε, ϵ, eps and epsilon stand for "#" unless the grammar has them.
  std::string Symbol(const std::string& word) const;
  std::vector<std::string> Symbols(std::string_view text) const;
  std::optional<std::string_view> Value(std::string_view rest, std::string_view after,
                                        Phrase expected = Phrase::ExExpectColon);
  bool ReadCellName(std::string_view text, std::string& row, std::string& column) const;
  std::optional<bool> YesNo(std::string_view text) const;
  void ReadSets(std::string_view line);
  void ReadSet(std::string_view line, EntryKind kind, size_t keyword);
  void ReadCell(std::string_view line);
  void ReadSynch(std::string_view line);
  void ReadLL1(std::string_view line);
  void ReadSteps(std::string_view line);
  std::optional<WrittenRule> ReadRule(std::string_view text, const std::string& row) const;

  ExerciseKind kind_;
  const Grammar& grammar_;
  // The line being read. The readers set Kind last, after every part has been accepted, so a
  // return halfway does not leave a half-read line looking complete.
  AnswerEntry entry_;
};

Phrase LineReader::KindExpected() const {
  constexpr Phrase kExpected[] = {Phrase::ExExpectSets, Phrase::ExExpectTable,
                                  Phrase::ExExpectLL1,  Phrase::ExExpectSteps,
                                  Phrase::ExExpectFix,  Phrase::ExExpectRecover};
  // This catches a missing or extra phrase, not a wrong order: the phrases are indexed by the
  // enum's value and must follow its order.
  static_assert(std::size(kExpected) == size_t(ExerciseKind::Recover) + 1,
                "one for every ExerciseKind");
  return kExpected[size_t(kind_)];
}

std::string LineReader::Symbol(const std::string& word) const {
  if (Known(word)) return word;
  for (const std::string_view empty : kEmptyWords) {
    // The equal sizes make the prefix test a whole-word match in any case: "EPS" becomes "#",
    // while "epsilons" stays a symbol of its own.
    if (StartsWithWord(word, empty) && word.size() == empty.size()) return "#";
  }
  return word;
}

std::vector<std::string> LineReader::Symbols(std::string_view text) const {
  std::vector<std::string> symbols = Words(text);
  for (std::string& symbol : symbols) symbol = Symbol(symbol);
  return symbols;
}

std::vector<std::string> LineReader::Members(std::string_view text) const {
  text = Trim(text, kSpace);
  // The braces are optional, but only a matching outer pair is removed. "{}" leaves nothing and
  // gives an empty set, which is a readable answer.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, text.size() - 2);
  }
  std::vector<std::string> members;
  for (const std::string& word : Words(text)) {
    // A whole word the grammar knows is kept before any split at commas, so a terminal "," or one
    // containing a comma survives. An unknown "a,b" becomes the two members a and b; duplicates
    // are kept.
    if (Known(word)) {
      members.push_back(word);
      continue;
    }
    for (const std::string& piece : SplitText(word, ",")) {
      if (!piece.empty()) members.push_back(Symbol(piece));
    }
  }
  return members;
}

// The text after the separator ":" or "=" that must open rest; none when it does not.
std::optional<std::string_view> LineReader::Value(std::string_view rest, std::string_view after,
                                                  Phrase expected) {
  // On a missing separator the failure is already recorded with after as its argument, so callers
  // just return. The result is a view into the caller's text and may be empty.
  rest = Trim(rest, kSpace);
  if (rest.empty() || (rest.front() != ':' && rest.front() != '=')) {
    Fail(expected, {std::string(after)});
    return std::nullopt;
  }
  return Trim(rest.substr(1), kSpace);
}

std::optional<bool> LineReader::YesNo(std::string_view text) const {
  const std::string word = Words(text).empty() ? "" : Words(text).front();
  std::string lower = word;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  // Exactly one word is accepted, so "yes no" and a blank answer both give no verdict. The
  // lowering above touches ASCII letters only and leaves the Japanese words as they are.
  if (Words(text).size() != 1) return std::nullopt;
  // はい, 受理 and the steps view's own words for an accepted program; いいえ, 拒否 and its words
  // for a rejected one.
  for (const char* yes : {"yes", "y", "true", "accepted", "accept", "\xE3\x81\xAF\xE3\x81\x84",
                          "\xE5\x8F\x97\xE7\x90\x86"}) {
    if (lower == yes) return true;
  }
  for (const char* no : {"no", "n", "false", "rejected", "reject",
                         "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88", "\xE6\x8B\x92\xE5\x90\xA6"}) {
    if (lower == no) return false;
  }
  return std::nullopt;
}

// "M[A,a]": the row is the longest text before a comma that names a nonterminal, else the text
// before the first comma.
bool LineReader::ReadCellName(std::string_view text, std::string& row, std::string& column) const {
  text = Trim(text, kSpace);
  if (!StartsWithWord(text, "m[") || text.size() < 5 || text.back() != ']') return false;
  // Drops "M[" and the last "]": the 6 characters of "M[A,a]" leave 3, "A,a".
  const std::string_view inside = text.substr(2, text.size() - 3);
  size_t split = inside.find(',');
  if (split == std::string_view::npos) return false;
  // Each comma is tried, and the last one whose left side names a nonterminal wins. In "A,," with
  // nonterminal A, the comma at 1 fits and the one at 2 does not, so the column is ",".
  for (size_t at = split; at != std::string_view::npos; at = inside.find(',', at + 1)) {
    const SymbolId id = grammar_.Symbols.Find(Trim(inside.substr(0, at), kSpace));
    if (id >= 0 && grammar_.Symbols.Row(id) >= 0) split = at;
  }
  row = Trim(inside.substr(0, split), kSpace);
  column = Trim(inside.substr(split + 1), kSpace);
  return !row.empty() && !column.empty();
}

// Reads "A := x y", or the right side alone, which then takes row as its left side. With an empty
// row an arrow is therefore required.
std::optional<WrittenRule> LineReader::ReadRule(std::string_view text,
                                                const std::string& row) const {
  WrittenRule rule;
  const auto [assign, arrow] = FindArrow(text);
  rule.Lhs =
      assign == std::string_view::npos ? row : std::string(Trim(text.substr(0, assign), kSpace));
  rule.Rhs = Symbols(assign == std::string_view::npos ? text : text.substr(assign + arrow));
  // "A :=" with nothing after it is the empty rule, as the grammar's notation writes it.
  if (rule.Lhs.empty() || (rule.Rhs.empty() && assign == std::string_view::npos)) {
    return std::nullopt;
  }
  return rule;
}

void LineReader::ReadSet(std::string_view line, EntryKind kind, size_t keyword) {
  std::string_view rest = Trim(line.substr(keyword), kSpace);
  const std::string name = kind == EntryKind::First ? "FIRST" : "FOLLOW";
  if (rest.empty() || rest.front() != '(') return (void)Fail(Phrase::ExExpectSets);
  // The search starts after the opening parenthesis; npos here means no ")" at all and ends in
  // ExExpectClose below.
  const size_t close = rest.find(')', 1);
  // A nonterminal may hold ")", even ") =": take the ")" that the separator follows, and of
  // those the one that closes a nonterminal of the grammar, else the first.
  size_t at = close;
  bool separated = false;
  for (size_t next = close; next != std::string_view::npos; next = rest.find(')', next + 1)) {
    const std::string_view after = Trim(rest.substr(next + 1), kSpace);
    if (after.empty() || (after.front() != '=' && after.front() != ':')) continue;
    const SymbolId id = grammar_.Symbols.Find(Trim(rest.substr(1, next - 1), kSpace));
    if (id >= 0 && grammar_.Symbols.Row(id) >= 0) {
      at = next;
      break;
    }
    // Keeps the first ")" with a separator after it as the fallback when no candidate names a
    // nonterminal. If none has a separator, at stays on the first ")" and Value reports the
    // missing one.
    if (!separated) at = next;
    separated = true;
  }
  if (at == std::string_view::npos) return (void)Fail(Phrase::ExExpectClose);
  entry_.Subject = Trim(rest.substr(1, at - 1), kSpace);
  const auto value =
      Value(rest.substr(at + 1), name + "(" + entry_.Subject + ")", Phrase::ExExpectEquals);
  if (!value) return;
  entry_.Kind = kind;
  entry_.Members = Members(*value);
}

void LineReader::ReadSets(std::string_view line) {
  if (StartsWithWord(line, "nullable")) {
    // 8 is the length of "nullable", as 5 and 6 below are those of "first" and "follow"; a changed
    // keyword needs its number changed too.
    const auto value = Value(line.substr(8), "nullable");
    if (!value) return;
    entry_.Kind = EntryKind::Nullable;
    entry_.Members = Members(*value);
  } else if (StartsWithWord(line, "first")) {
    ReadSet(line, EntryKind::First, 5);
  } else if (StartsWithWord(line, "follow")) {
    ReadSet(line, EntryKind::Follow, 6);
  } else {
    Fail(Phrase::ExExpectSets);
  }
}

void LineReader::ReadCell(std::string_view line) {
  // The cell's name ends at the "]" before the first "=" after it.
  size_t equals = std::string_view::npos;
  // A column may itself hold "]", so the search goes on until only spaces stand between a "]" and
  // "=". In "M[A,]] = b" the first "]" is followed by another and passed over.
  for (size_t close = line.find(']'); close != std::string_view::npos;
       close = line.find(']', close + 1)) {
    const std::string_view after = Trim(line.substr(close + 1), kSpace);
    if (!after.empty() && after.front() == '=') {
      equals = line.find('=', close);
      break;
    }
  }
  if (!StartsWithWord(line, "m[")) return (void)Fail(Phrase::ExExpectTable);
  if (equals == std::string_view::npos) return (void)Fail(Phrase::ExExpectEquals, {"M[A,a]"});
  if (!ReadCellName(line.substr(0, equals), entry_.Subject, entry_.Column)) {
    return (void)Fail(Phrase::ExExpectCell);
  }
  for (const std::string& piece : SplitText(line.substr(equals + 1), "|")) {
    // Blank alternatives are skipped, so "M[A,a] =" reads as a cell with no rules. In "M[A,a] = A
    // := b | c" the second piece has no arrow and takes the row, giving A := c.
    if (Trim(piece, kSpace).empty()) continue;
    const auto rule = ReadRule(piece, entry_.Subject);
    if (!rule) return (void)Fail(Phrase::ExExpectRule, {entry_.Subject});
    entry_.Rules.push_back(*rule);
  }
  entry_.Kind = EntryKind::Cell;
}

// "M[A,a] = synch": the cell read as the table's, its value the one word.
void LineReader::ReadSynch(std::string_view line) {
  ReadCell(line);
  if (entry_.Kind != EntryKind::Cell) {
    // Only the phrases that ask for a table line or a rule are replaced; one about a missing "="
    // or a bad cell name fits this kind as well and is kept.
    if (entry_.Expected == Phrase::ExExpectTable || entry_.Expected == Phrase::ExExpectRule) {
      entry_.Expected = Phrase::ExExpectRecover;
    }
    return;
  }
  // The one word, as a rule with no arrow reads it: "synch", or "sync", in any case.
  std::string word =
      entry_.Rules.size() == 1 && entry_.Rules.front().Rhs.size() == 1 &&
              FindArrow(line.substr(line.find('=') + 1)).first == std::string_view::npos
          ? entry_.Rules.front().Rhs.front()
          : "";
  std::transform(word.begin(), word.end(), word.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  // ReadCell stored the word as a rule of the row, A := synch, which must not stay in the entry as
  // a rule.
  entry_.Rules.clear();
  if (word != "synch" && word != "sync") return (void)Fail(Phrase::ExExpectRecover);
  entry_.Kind = EntryKind::Synch;
  entry_.Yes = true;
}

void LineReader::ReadLL1(std::string_view line) {
  if (StartsWithWord(line, "ll(1)")) {
    const auto value = Value(line.substr(5), "LL(1)");
    if (!value) return;
    const auto yes = YesNo(*value);
    if (!yes) return (void)Fail(Phrase::ExExpectYesNo, {"LL(1):"});
    entry_.Kind = EntryKind::Verdict;
    entry_.Yes = *yes;
    return;
  }
  if (!StartsWithWord(line, "conflicts")) return (void)Fail(Phrase::ExExpectLL1);
  const auto value = Value(line.substr(9), "conflicts");
  if (!value) return;
  std::string_view rest = *value;
  // Each pass takes off one comma or one cell, so the loop ends. Commas between cells are
  // optional, and "conflicts:" with nothing after it is a readable list of no cells.
  while (!(rest = Trim(rest, kSpace)).empty()) {
    if (rest.front() == ',') {
      rest.remove_prefix(1);
      continue;
    }
    // A cell's "]" is the one a separator or the end follows.
    size_t close = rest.find(']');
    // In "M[A,]], M[B,b]" the first "]" is followed by "]" and passed over; the second is followed
    // by a comma and ends the cell, whose column is "]".
    while (close != std::string_view::npos && close + 1 < rest.size() && rest[close + 1] != ' ' &&
           rest[close + 1] != ',') {
      close = rest.find(']', close + 1);
    }
    std::pair<std::string, std::string> cell;
    if (close == std::string_view::npos ||
        !ReadCellName(rest.substr(0, close + 1), cell.first, cell.second)) {
      return (void)Fail(Phrase::ExExpectCell);
    }
    entry_.Cells.push_back(cell);
    rest.remove_prefix(close + 1);
  }
  entry_.Kind = EntryKind::Conflicts;
}

void LineReader::ReadSteps(std::string_view line) {
  // This has to come before the step test, as "accepted: yes" is a line about the whole run and
  // carries no step number.
  if (StartsWithWord(line, "accepted")) {
    const auto value = Value(line.substr(8), "accepted");
    if (!value) return;
    const auto yes = YesNo(*value);
    if (!yes) return (void)Fail(Phrase::ExExpectYesNo, {"accepted:"});
    entry_.Kind = EntryKind::Accepted;
    entry_.Yes = *yes;
    return;
  }
  if (!StartsWithWord(line, "step")) return (void)Fail(Phrase::ExExpectSteps);
  std::string_view rest = Trim(line.substr(4), kSpace);
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Only the run of digits is parsed: "step 12: match a" gives 12 with 2 digits. A number too
  // large for Step comes back as an error, and 0 is refused because steps count from 1.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, entry_.Step);
  if (digits == 0 || error != std::errc() || end != rest.data() + digits || entry_.Step == 0) {
    return (void)Fail(Phrase::ExExpectStepNumber);
  }
  const auto value = Value(rest.substr(digits), "step " + std::string(rest.substr(0, digits)));
  if (!value) return;
  std::string_view action = *value;
  // The notation's words, the steps view's own in either language (照合, 展開, 受理, 拒否, the
  // rule alone for an expansion, the error label for a reject), and "accept" for the last match.
  const auto starts = [&](std::initializer_list<std::string_view> words) {
    // The first word that fits is cut off the front of action, so a longer word must be listed
    // before its own prefix: with "accept" ahead of "accepted", "ed" would be left over.
    for (const std::string_view word : words) {
      if (StartsWithWord(action, word)) {
        action.remove_prefix(word.size());
        return true;
      }
    }
    return false;
  };
  // Whatever follows the word is ignored, so a reason or label after a reject does not matter.
  if (starts({"reject", "\xE6\x8B\x92\xE5\x90\xA6", "error"}) || action.starts_with("$$")) {
    entry_.Action = "reject";
  } else if (starts({"skip empty", "skip", "\xE7\xA9\xBA\xE8\xA8\x98\xE5\x8F\xB7"})) {
    entry_.Action = "skip empty";
  } else if (starts({"accepted", "accept", "\xE5\x8F\x97\xE7\x90\x86"}) &&
             Trim(action, kSpace).empty()) {
    entry_.Action = "accept";
  } else if (starts({"match ", "\xE7\x85\xA7\xE5\x90\x88"})) {
    entry_.Action = "match";
    entry_.Members = Symbols(action);
    // A match names one symbol; none or several make the line unreadable.
    if (entry_.Members.size() != 1) return (void)Fail(Phrase::ExExpectAction);
  } else if (FindArrow(action).first != std::string_view::npos) {
    // The result is not needed: the call only drops a leading "expand " if there is one, so
    // "expand A -> b" and "A -> b" read alike.
    starts({"expand ", "\xE5\xB1\x95\xE9\x96\x8B"});
    // An arrow is known to be present, so the empty row is not used and only a rule with nothing
    // left of its arrow, such as "-> b", fails.
    const auto rule = ReadRule(Trim(action, kSpace), "");
    if (!rule) return (void)Fail(Phrase::ExExpectAction);
    entry_.Action = "expand";
    entry_.Rules.push_back(*rule);
  } else {
    return (void)Fail(Phrase::ExExpectAction);
  }
  entry_.Kind = EntryKind::Step;
}

AnswerEntry LineReader::Read(int number, std::string_view raw) {
  // Clears the previous line's members, rules and cells, which the readers append to and do not
  // empty first.
  entry_ = AnswerEntry{};
  entry_.Line = number;
  // line is a view into normal, so normal must live until the reader returns; Text takes its own
  // copy, in normalised form.
  const std::string normal = Normalise(raw);
  const std::string_view line = Trim(normal, kSpace);
  entry_.Text = std::string(line);
  switch (kind_) {
    case ExerciseKind::Sets:
      ReadSets(line);
      break;
    case ExerciseKind::Table:
      ReadCell(line);
      break;
    case ExerciseKind::LL1:
      ReadLL1(line);
      break;
    case ExerciseKind::Steps:
      ReadSteps(line);
      break;
    case ExerciseKind::Recover:
      ReadSynch(line);
      break;
    case ExerciseKind::Fix:
      // Corrected grammars are read by ReadGrammarAnswer, so under this kind each line given here
      // is reported as unreadable.
      Fail(KindExpected());
      break;
  }
  if (entry_.Kind == EntryKind::Unreadable && entry_.Expected == Phrase::None) {
    entry_.Expected = KindExpected();
  }
  return entry_;
}

bool Skipped(std::string_view line) {
  line = Trim(line, kSpace);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\t')) line.remove_suffix(1);
  // Blank lines and lines that open with "//" carry no answer.
  return Trim(line, kSpace).empty() || Trim(line, kSpace).starts_with("//");
}

std::vector<std::string> Lines(std::string_view text) {
  // A byte order mark would otherwise stick to the first word and hide its keyword. Splitting at
  // "\n" alone leaves the "\r" of CR LF on each line for the callers to drop.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return SplitText(text, "\n");
}

}  // namespace

std::string NormaliseAnswerLine(std::string_view line) { return Normalise(line); }

std::string WrittenRuleText(const WrittenRule& rule) {
  std::string text = rule.Lhs + " :=";
  // An empty right side adds nothing, so the empty rule is written "A :=", which ReadRule accepts
  // again.
  for (const std::string& symbol : rule.Rhs) text += " " + symbol;
  return text;
}

std::vector<AnswerEntry> ReadAnswer(std::string_view text, ExerciseKind kind,
                                    const Grammar& grammar) {
  std::vector<AnswerEntry> entries;
  LineReader reader(kind, grammar);
  int number = 0;
  for (const std::string& line : Lines(text)) {
    // Counted before the skip test, so entry numbers are the 1-based lines of the typed text even
    // after blanks and comments.
    ++number;
    if (!Skipped(line)) entries.push_back(reader.Read(number, line));
  }
  return entries;
}

GrammarAnswer ReadGrammarAnswer(std::string_view text) {
  GrammarAnswer answer;
  int number = 0;
  for (const std::string& raw : Lines(text)) {
    ++number;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Skipped(line)) {
      // A skipped line still takes an empty place, so Lines[n - 1] belongs to line n of the text.
      answer.Lines.emplace_back();
      continue;
    }
    // A rule written with another arrow, or ε for the empty side, as the grammar's notation
    // writes it.
    if (line.find(":=") == std::string::npos) {
      // Done only when the line has no ":=" yet, so "A -> b" becomes "A := b" while a "->" among
      // the symbols of "A := -> b" is left alone.
      const auto [at, arrow] = FindArrow(line);
      if (at != std::string::npos) line.replace(at, arrow, ":=");
    }
    // The added spaces let an epsilon at either end match as a whole word: "A := ε" becomes " A :=
    // # " and loses the two spaces again below.
    std::string spaced = " " + line + " ";
    // Only the two epsilon characters are replaced; the words "eps" and "epsilon" stay ordinary
    // symbol names here.
    for (const std::string_view empty : {kEmptyWords[0], kEmptyWords[1]}) {
      spaced = ReplaceAll(spaced, " " + std::string(empty) + " ", " # ");
    }
    line = spaced.substr(1, spaced.size() - 2);
    // A line that gives no rule, as the grammar's one line reader judges it.
    if (!ReadLine(line).GivesRules()) {
      AnswerEntry entry;
      entry.Line = number;
      entry.Text = std::string(Trim(line, kSpace));
      entry.Expected = Phrase::ExExpectFix;
      answer.Unreadable.push_back(std::move(entry));
    }
    // An unreadable line is kept here as well as reported, so the line numbering holds.
    answer.Lines.push_back(line);
  }
  return answer;
}

}  // namespace Orvane
