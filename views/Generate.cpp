/*
 * Writes the source of a standalone parser in C, Python or Java from a grammar and its parse
 * table, and marks lines of such source for colouring. GenerateParser has MakePlan number the
 * labels, choose names and gather what the cases need; one generator per target then sends fixed
 * blocks of runtime text and generated data through a Writer. Labels, rules and columns keep one
 * numbering throughout, so data lists and emitted calls agree. The Writer's line count fills the
 * result's RowLines and Cases. Plan points into the grammar and the conflicts, which must outlive
 * it.
 */
#include "views/Generate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "parse/Driver.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// ---------------------------------------------------------------------------------------------
// Names

constexpr std::pair<char, const char*> kCharNames[] = {
    {'\'', "prime"},     {'+', "plus"},     {'-', "minus"},  {'*', "star"},    {'/', "slash"},
    {'(', "lparen"},     {')', "rparen"},   {'{', "lbrace"}, {'}', "rbrace"},  {'[', "lbracket"},
    {']', "rbracket"},   {',', "comma"},    {';', "semi"},   {':', "colon"},   {'=', "eq"},
    {'<', "lt"},         {'>', "gt"},       {'!', "bang"},   {'&', "amp"},     {'|', "bar"},
    {'.', "dot"},        {'#', "hash"},     {'$', "dollar"}, {'%', "percent"}, {'^', "caret"},
    {'~', "tilde"},      {'?', "question"}, {'@', "at"},     {'"', "quote"},   {'`', "backquote"},
    {'\\', "backslash"},
};

// Written out as ASCII ranges so that the locale plays no part. Bytes from 0x80 up are not
// identifier bytes here; SafeName spells such characters by code point instead, which keeps the
// generated names plain ASCII in all three targets.
bool IdentifierByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The code point of the UTF-8 sequence at text[at], and its length; a byte that starts none
// stands for itself.
std::pair<std::uint32_t, size_t> CodePointAt(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  // The lead byte gives the length: 0xF0 and up is 4, 0xE0 is 3, 0xC0 is 2. A continuation byte
  // (0x80 to 0xBF) in lead position counts as 1, so the caller moves on by at least one byte
  // whatever the input.
  size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text falls back to its single byte, which keeps the loop
  // below from reading past the end.
  if (at + length > text.size()) length = 1;
  if (length == 1) return {c, 1};
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E3 81 82 gives 3, then 3 << 6 | 1, then that << 6 | 2, which is 0x3042. The continuation
  // bytes are masked but not checked to be continuation bytes.
  std::uint32_t point = c & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return {point, length};
}

// Unique names under one prefix: a second text that maps to the same name gets "_2", "_3", ...
class NameSet {
 public:
  std::string Take(std::string name) {
    std::string unique = name;
    // insert both tests and records, so the suffixed name is taken as well. After "T_a" has been
    // given out twice, the names "T_a" and "T_a_2" are in the set, and a text that itself maps to
    // "T_a_2" gets "T_a_2_2". The count starts at 2 again on each call, and the order of the calls
    // decides who keeps the plain name.
    for (int n = 2; !taken_.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
    return unique;
  }

 private:
  std::set<std::string> taken_;
};

// ---------------------------------------------------------------------------------------------
// What every target is written from

// A text safe inside a comment of the target (see below).
std::string CommentText(std::string_view text, CodeTarget target);

// What a symbol on the stack asks of the generated parser: a Terminal is matched against the
// current token, a Nonterminal is expanded through its row, and Empty takes a node in the tree but
// consumes no token.
enum class LabelKind { Terminal, Nonterminal, Empty };

// One entry for each distinct symbol that can stand in the tree. The generated parsers store just
// the label's index in a node and find its text, row and token through lists written in this
// order. Match and Row are valid for their own kind alone; -1 elsewhere is what the table drivers
// test for.
struct Label {
  SymbolId Symbol = SymbolTable::kNone;
  std::string Text;
  LabelKind Kind = LabelKind::Empty;
  int Match = -1;  // Terminal: the token id it matches
  int Row = -1;    // Nonterminal: its row
};

// Everything the generators need, worked out once by MakePlan and read-only afterwards. G is a
// reference and Conflicts holds pointers, so the grammar and the conflict list given to MakePlan
// must live as long as the plan; Options is a copy. The lists by rule, row and column use the
// grammar's own indices, with no entry left out, so an index into G fits them too.
struct Plan {
  Plan(const Grammar& g, const CodeOptions& options) : G(g), Options(options) {}
  const Grammar& G;
  CodeOptions Options;
  size_t Terminals = 0;  // the columns of terminals; the end marker's column comes after them
  int End = 0;           // the end marker's token id, its column
  int StartWord = -1;    // the token id of a start symbol that is a terminal with no column
  std::vector<std::string> ColumnNames;  // T_ names by column, the end marker's last
  std::string StartWordName;
  std::vector<Label> Labels;                 // label 0 is the root's, the start symbol
  std::vector<std::vector<int>> RuleLabels;  // by rule; empty for a rule that pushes nothing
  std::vector<std::string> RowNames;         // parse_ names, rows whose symbol is a nonterminal
  std::vector<int> RowIndex;                 // by row: its index among those, or -1
  std::map<std::pair<size_t, size_t>, const CellConflict*> Conflicts;
  bool Guard = false;       // a conflict can make an expansion repeat forever at one token
  bool EndMatch = false;    // some case matches "$", which can match the end marker early
  bool OtherMatch = false;  // some case matches another terminal
  bool Expands = false;     // some case expands a right side that is not empty
  // Rows each of whose cases calls the row's own function again: their functions never return
  // (every program is rejected), which compilers warn of.
  std::vector<size_t> EndlessRows;
  size_t Functions = 0;

  // Each rule's, row's and column's text as the comments give it, made once: a dense table
  // names them hundreds of thousands of times.
  std::vector<std::string> RuleComments;
  std::vector<std::string> RowComments;
  std::vector<std::string> ColumnComments;

  std::string RuleText(size_t rule) const { return Orvane::RuleText(G, G.Rules[rule]); }
  // "M[A,a]: A := x", safe in a comment: no piece can join the next into a comment's end.
  std::string CaseComment(size_t row, size_t column, std::int32_t rule) const {
    std::string text = "M[";
    text += RowComments[row];
    text += ',';
    text += ColumnComments[column];
    text += "]: ";
    text += RuleComments[size_t(rule)];
    return text;
  }
  std::string CellName(size_t row, size_t column) const {
    return "M[" + G.RowName(row) + "," + G.ColumnName(column) + "]";
  }
  // The rules of a row's filled cells, each with its cells in column order, rules in order.
  std::vector<std::pair<std::int32_t, std::vector<size_t>>> RowCases(size_t row) const {
    std::vector<std::pair<std::int32_t, std::vector<size_t>>> cases;
    // Maps a rule to its place in cases while the row is scanned. Columns are visited in rising
    // order, so each rule's list comes out sorted. With rule 4 in columns 0 and 3 and rule 2 in
    // column 1, cases is {4: 0, 3}, {2: 1} after the scan and {2: 1}, {4: 0, 3} after the sort.
    // The places in the map no longer hold after the sort, so it must not be used below it.
    std::map<std::int32_t, size_t> at;
    for (size_t c = 0; c < G.Table.Columns; ++c) {
      const std::int32_t rule = G.Table.At(row, c);
      if (rule == ParseTable::kNoRule) continue;
      auto [it, added] = at.emplace(rule, cases.size());
      if (added) cases.push_back({rule, {}});
      cases[it->second].second.push_back(c);
    }
    std::sort(cases.begin(), cases.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return cases;
  }
  // What a conflict's comment says of the cell, safe in a comment; empty for a cell claimed once.
  std::string ConflictText(size_t row, size_t column) const {
    const auto it = Conflicts.find({row, column});
    if (it == Conflicts.end()) return {};
    // The first claim is taken as the one the table keeps and the rest as the losers, so the order
    // of Claims matters and there must be at least one. KindOf compares each loser with that first
    // claim.
    const CellConflict& conflict = *it->second;
    std::string text = "M[" + RowComments[row] + "," + ColumnComments[column] + "] is claimed " +
                       std::to_string(conflict.Claims.size()) + " times: the table keeps " +
                       RuleComments[conflict.Claims.front().RuleIndex] + "; also claimed by ";
    for (size_t i = 1; i < conflict.Claims.size(); ++i) {
      if (i > 1) text += ", ";
      text += RuleComments[conflict.Claims[i].RuleIndex];
      text += " (";
      text += KindName(KindOf(G, conflict.Claims.front(), conflict.Claims[i]));
      text += ")";
    }
    return text;
  }
  // Whether the row's function loops (a rule ends in its own nonterminal), whether some case
  // ends it, and whether some case expands a right side.
  std::tuple<bool, bool, bool> Shape(size_t row) const {
    // A row can both loop and end, as a list does whose one rule ends in the list itself and whose
    // other rule is empty. A row without filled cells gives false three times. RowFunction relies
    // on that: it then writes no loop, no saved count and no code after the choice, because
    // nothing could reach it.
    bool loops = false;
    bool ends = false;
    bool expands = false;
    for (const auto& [rule, columns] : RowCases(row)) {
      loops = loops || SelfTail(row, rule);
      ends = ends || !SelfTail(row, rule);
      expands = expands || !RuleLabels[size_t(rule)].empty();
    }
    return {loops, ends, expands};
  }
  // Whether the case of a rule names its children (a nonterminal among them), or of a row's
  // cases one does.
  bool NeedsFirstChild(std::int32_t rule) const {
    for (const int l : RuleLabels[size_t(rule)]) {
      if (Labels[size_t(l)].Kind == LabelKind::Nonterminal) return true;
    }
    return false;
  }
  // The two overloads differ in the argument's type alone: std::int32_t means a rule, size_t means
  // a row. A caller that passes the wrong integer type picks the other question without any error,
  // so keep rule numbers and row numbers in their own types.
  bool NeedsFirstChild(size_t row) const {
    for (const auto& [rule, columns] : RowCases(row)) {
      if (NeedsFirstChild(rule)) return true;
    }
    return false;
  }
  bool SelfTail(size_t row, std::int32_t rule) const {
    // True when the rule's last label is the nonterminal of this very row. For a row E', the rule
    // E' := + T E' qualifies and E' := T does not; an empty rule never does. A rule whose whole
    // right side is its own nonterminal qualifies too, and its endless loop is then stopped by the
    // guard.
    const std::vector<int>& labels = RuleLabels[size_t(rule)];
    return !labels.empty() && Labels[size_t(labels.back())].Kind == LabelKind::Nonterminal &&
           Labels[size_t(labels.back())].Row == int(row);
  }
};

// Builds the plan in an order that later steps depend on: column names, then labels, then each
// rule's labels, then the rows' names and indices, and after those the facts about which cases
// match or expand, which read all of them through RowCases. The comment texts depend on the
// target, as each language has its own way to end or bend a comment.
Plan MakePlan(const Grammar& g, const std::vector<CellConflict>& conflicts,
              const CodeOptions& options) {
  Plan plan(g, options);
  const SymbolTable& symbols = g.Symbols;
  plan.Terminals = symbols.Columns();
  // The end marker takes the number after the last terminal, so terminals keep their table columns
  // as token ids. With three terminals they are 0, 1 and 2, and End is 3.
  plan.End = int(plan.Terminals);
  NameSet terminalNames;
  for (size_t c = 0; c < plan.Terminals; ++c) {
    plan.ColumnNames.push_back(terminalNames.Take("T_" + SafeName(g.ColumnName(c))));
  }
  plan.ColumnNames.push_back(terminalNames.Take("T_END"));

  std::unordered_map<SymbolId, int> labelOf;
  const auto label = [&](SymbolId id) {
    // Tries the next free number; a symbol already seen keeps its first one and returns at once.
    // Nothing else is inserted into labelOf before the end, so the iterator stays valid. For E :=
    // T E' followed by T := x the labels are E 0, T 1, E' 2 and x 3.
    const auto [it, added] = labelOf.emplace(id, int(plan.Labels.size()));
    if (!added) return it->second;
    Label made;
    made.Symbol = id;
    made.Text = id == SymbolTable::kEmpty ? std::string() : g.Name(id);
    if (id == SymbolTable::kEmpty) {
      made.Kind = LabelKind::Empty;
    } else if (SymbolTable::IsTerminal(id)) {
      made.Kind = LabelKind::Terminal;
      if (id == SymbolTable::kEnd) {
        made.Match = plan.End;
      } else if (symbols.Column(id) >= 0) {
        made.Match = symbols.Column(id);
      } else {
        // Only the start symbol reaches the stack without a column: a line's left side that is
        // a terminal by its text and stands on no right side.
        plan.StartWord = plan.End + 1;
        plan.StartWordName = terminalNames.Take("T_WORD_" + SafeName(made.Text));
        made.Match = plan.StartWord;
      }
    } else {
      made.Kind = LabelKind::Nonterminal;
      made.Row = symbols.Row(id);
    }
    plan.Labels.push_back(std::move(made));
    return it->second;
  };
  // Must be the first call. The generated parsers label their root node 0 before they read
  // anything, so label 0 has to be the start symbol, also when no rule has it on its right side.
  label(StartSymbol(g));
  for (const Rule& rule : g.Rules) {
    std::vector<int> labels;
    if (!PushesNothing(rule)) {
      for (const SymbolId s : rule.Rhs) labels.push_back(label(s));
    }
    // A rule that pushes nothing still gets its entry, an empty one: the lists are indexed by rule
    // number, and leaving one out would shift all later rules.
    plan.RuleLabels.push_back(std::move(labels));
  }
  // What the cases match: "$" ends the parse at once when it matches the end marker, the root
  // alone matching "$" as well.
  const auto matches = [&plan](int l) {
    const Label& made = plan.Labels[size_t(l)];
    if (made.Kind != LabelKind::Terminal) return;
    (made.Match == plan.End ? plan.EndMatch : plan.OtherMatch) = true;
  };
  // A start symbol that is a terminal is matched by RootStatement and not by any case, so the loop
  // over the rows below would not see it. Without this call the C target could leave out the match
  // function that its main calls.
  matches(0);

  NameSet functionNames;
  plan.RowIndex.assign(g.Table.Rows, -1);
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    // A row whose symbol counts as a terminal is never expanded, as the terminal is matched
    // instead. It gets an empty name and no index, and the loops that write functions skip it by
    // that empty name. The indices of the others run without gaps from 0, since they index the
    // emitted "entered" array.
    const bool function = !SymbolTable::IsTerminal(symbols.RowSymbol(r));
    plan.RowNames.push_back(function ? functionNames.Take("parse_" + SafeName(g.RowName(r)))
                                     : std::string());
    if (function) plan.RowIndex[r] = int(plan.Functions++);
  }
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    if (plan.RowIndex[r] < 0) continue;
    // Looks at the rules in filled cells alone, since those are the ones that become cases. A rule
    // that lost all its cells to conflicts adds no match and no expansion, and a helper that it
    // alone would need is not called for.
    for (const auto& [rule, columns] : plan.RowCases(r)) {
      plan.Expands = plan.Expands || !plan.RuleLabels[size_t(rule)].empty();
      for (const int l : plan.RuleLabels[size_t(rule)]) matches(l);
    }
  }
  // The nonterminals that derive some sentence. With one that derives none, or a conflict, a
  // function can return only through a call of itself, which compilers warn of.
  std::vector<std::uint8_t> productive(g.Table.Rows, 0);
  // Repeats until a round marks nothing new. For S := A b and A := a, the first round skips S, as
  // A is unmarked, and marks A; the second marks S; the third finds nothing and ends the loop. An
  // empty rule qualifies at once. All the grammar's rules count here, not just those in the table.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t r = 0; r < g.Rules.size(); ++r) {
      const auto row = size_t(symbols.Row(g.Rules[r].Lhs));
      if (productive[row] != 0) continue;
      bool all = true;
      for (const int l : plan.RuleLabels[r]) {
        const Label& made = plan.Labels[size_t(l)];
        all = all && (made.Kind != LabelKind::Nonterminal || productive[size_t(made.Row)] != 0);
      }
      if (all) productive[row] = 1;
      grew = grew || all;
    }
  }
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    if (productive[r] == 0 && plan.RowIndex[r] >= 0) plan.EndlessRows.push_back(r);
  }
  for (const CellConflict& conflict : conflicts) {
    // Stores the address of the caller's element, not a copy, so the list must not be resized
    // while the plan is in use.
    plan.Conflicts[{conflict.Row, conflict.Column}] = &conflict;
  }
  // Any conflict turns the guard on, without a test of whether this one could really loop. Without
  // conflicts the guard's code is left out of the C parser and out of the recursive functions.
  plan.Guard = !conflicts.empty();
  for (size_t r = 0; r < g.Rules.size(); ++r) {
    plan.RuleComments.push_back(CommentText(plan.RuleText(r), options.Target));
  }
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    plan.RowComments.push_back(CommentText(g.RowName(r), options.Target));
  }
  for (size_t c = 0; c < g.Table.Columns; ++c) {
    plan.ColumnComments.push_back(CommentText(g.ColumnName(c), options.Target));
  }
  return plan;
}

// ---------------------------------------------------------------------------------------------
// Writing lines

class Writer {
 public:
  // Writes one line at the current indent, four spaces a step. An empty line gets no indent, so no
  // trailing spaces appear. The count rises by one per call whatever the text holds, so text with
  // a line break inside belongs in Block; through Line it would put all later recorded line
  // numbers off.
  void Line(std::string_view text = {}) {
    if (!text.empty()) text_.append(indent_ * 4, ' ');
    text_ += text;
    text_ += '\n';
    ++line_;
  }
  // A block of lines as it stands, each ended by a line break.
  void Block(std::string_view block) {
    // Counts the breaks in the block but adds no indent: the runtime texts carry their own. A
    // caller may therefore be at any indent level when it writes one.
    for (const char c : block) line_ += c == '\n' ? 1 : 0;
    text_ += block;
  }
  // The number, from 1, of the line that the next call will write. Callers take it just before
  // writing the line they want to point to, so no other line may be written in between.
  size_t NextLine() const { return line_; }
  void In() { ++indent_; }
  void Out() { --indent_; }
  // Moves the text out, so it is the last thing to do with a writer.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  size_t line_ = 1;
  size_t indent_ = 0;
};

// A text safe inside a comment of the target: control characters written as escapes, and what
// would end or bend the comment broken apart.
std::string CommentText(std::string_view text, CodeTarget target) {
  // A quick test first, as most texts need no change. It errs towards the slow path: any
  // backslash, "*" or "?" goes there, even where the loop below would then leave it alone. Bytes
  // from 0x80 up pass, so UTF-8 text stays readable in the comments.
  bool plain = text.empty() || text.back() != '\\';
  for (size_t i = 0; plain && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    plain = c >= 0x20 && c != 0x7F && c != '\\' && c != '*' && c != '?';
  }
  if (plain) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      char escape[8];
      // A line break becomes the four characters \x0A, so a comment stays on the one line that the
      // Writer counts for it. Four characters and the terminating zero fit well within the buffer.
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
      continue;
    }
    if (target == CodeTarget::Java && c == '\\') {
      out += "\\\\";  // no \u escape can form
      continue;
    }
    out += char(c);
    if (target != CodeTarget::Python && c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
      out += ' ';  // "*/" would end the comment
    }
    if (target == CodeTarget::C && c == '?' && i + 1 < text.size() && text[i + 1] == '?') {
      out += ' ';  // no trigraph
    }
  }
  // A line comment ending in a backslash would go on to the next line.
  if (!out.empty() && out.back() == '\\') out += ' ';
  return out;
}

// A string literal of the target holding the text's bytes exactly.
std::string Literal(std::string_view text, CodeTarget target) {
  // Python gets a bytes literal, as its parser compares raw bytes of the input. Every byte outside
  // printable ASCII is written as an escape, so the generated source does not depend on how its
  // file is encoded, and text.size() stays the true length in bytes for the C lists of sizes.
  std::string out = target == CodeTarget::Python ? "b\"" : "\"";
  char escape[12];
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '?' && target == CodeTarget::C) {
      // Escaping each question mark keeps two in a row from starting a trigraph. The other two
      // languages have none, and \? is not an escape of theirs.
      out += "\\?";
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      // C: three octal digits, which never take in a following digit as \x would; Java: the byte
      // as the char of the same number, read back through ISO-8859-1.
      // Java: a control character as octal, as \u000a would be a line break to its lexer.
      std::snprintf(escape, sizeof escape,
                    target == CodeTarget::C || c < 0x80 ? "\\%03o"
                    : target == CodeTarget::Python      ? "\\x%02x"
                                                        : "\\u%04x",
                    c);
      out += escape;
    }
  }
  out += '"';
  return out;
}

std::string Header(const Plan& plan, std::string_view open, std::string_view prefix,
                   std::string_view close) {
  const CodeTarget target = plan.Options.Target;
  // The three pieces fit both comment styles: C opens and closes one block around all the lines,
  // while Python and Java pass empty strings and rely on the prefix of each line. All text taken
  // from the grammar or the options goes through CommentText before it is added.
  std::string out(open);
  const auto line = [&](std::string_view text) {
    out += prefix;
    out += text;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  };
  const bool recursive = plan.Options.Style == CodeStyle::Recursive;
  line(std::string(recursive ? "A recursive-descent parser" : "A table-driven LL(1) parser") +
       " written by orvane-cli generate" +
       (plan.Options.Source.empty() ? "" : " from " + CommentText(plan.Options.Source, target)) +
       ".");
  line(recursive ? "Each nonterminal has a function; the cases of its switch are its row of the "
                   "parse table."
                 : "The parse table is data; one loop expands the nonterminal on top of a stack "
                   "or matches the terminal.");
  line("It reads a program on standard input, cuts it into words at spaces, TABs and line breaks,");
  line("and prints both renderings of the parse tree under ----RESULT---- (exit status 0), or");
  line(
      "\"line L, column C: unexpected TOKEN\" at the token where the LL(1) driver stops (status "
      "1).");
  switch (target) {
    case CodeTarget::C:
      line("Build: cc -std=c99 -O2 -o parser parser.c; run: ./parser < program.txt");
      break;
    case CodeTarget::Python:
      line("Run: python3 parser.py < program.txt");
      break;
    case CodeTarget::Java:
      line("Build: javac -d classes " + plan.Options.ClassName + ".java; run: java -cp classes " +
           plan.Options.ClassName + " < program.txt");
      break;
  }
  if (recursive) {
    line("A rule whose last symbol is its own nonterminal loops instead of calling itself: a list");
    line("of any length takes no stack.");
    line(target == CodeTarget::C
             ? "Nesting deeper than ORVANE_DEPTH calls stops with exit status 2."
             : "The parse runs on a thread with a large stack; nesting deeper than it holds stops "
               "with exit status 2.");
  }
  if (!plan.Conflicts.empty()) {
    // Counts the entries of the map, which has one for each conflicting cell however many rules
    // claim it.
    line("The grammar is not LL(1): " + std::to_string(plan.Conflicts.size()) +
         " cells are claimed more than once; each keeps the rule the table keeps.");
  }
  line("");
  line("The grammar:");
  // Lists all the rules, also those that no cell of the table holds, so the reader sees the
  // grammar as a whole.
  for (const Rule& rule : plan.G.Rules) line("  " + CommentText(RuleText(plan.G, rule), target));
  out += close;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Each target's syntax, and what every target writes through it: its functions, constants, lists

// What the source writes differently in each target; "" where the target writes nothing.
struct Syntax {
  CodeTarget Target;
  const char* Comment;      // a comment line's opening: "/* ", "// ", "# "
  const char* CommentEnd;   // its closing: " */" or ""
  const char* Aside;        // between a statement and a comment beside it: " /* ", " // ", "  # "
  const char* End;          // a statement's end: ";" or ""
  const char* Self;         // before the parser's own functions and fields: "" or "self."
  const char* Head;         // a function's first line, before its name
  const char* Params;       // and after it
  const char* Open;         // a line of its own that opens the function's body
  const char* Close;        // the line that closes a body, a loop or a switch
  const char* First;        // the declaration of the first child's node
  const char* Saved;        // the declaration of the saved count, before its value
  const char* Unused;       // what keeps a node no case expands from a compiler's warning
  const char* Descend;      // the depth's count on the way in
  const char* Ascend;       // and on the way out
  const char* Loop;         // the loop of a row whose rule ends in its own nonterminal
  const char* Choose;       // the line before the cases
  const char* Pass;         // a statement that does nothing, where a case must have one
  const char* Reject;       // what a token no case takes does
  const char* MatchEnd;     // the name of the function that matches the end marker
  const char* Constant;     // a constant's declaration, before its name
  const char* Is;           // between its name and its value
  const char* ConstantEnd;  // after its value
  int ListIndent;           // steps a list's items stand inside its brackets
  bool Switch;              // the cases are a switch's (C, Java), else a chain of ifs (Python)
  bool IndentCases;         // the cases stand one step inside the switch
};

// Each target's syntax, a row a target in the order of CodeTarget; the columns as Syntax's.
// clang-format off
constexpr Syntax kSyntaxes[] = {
    // Target, Comment, CommentEnd, Aside, End, Self, Head, Params, Open, Close,
    // First, Saved, Unused, Descend, Ascend, Loop,
    // Choose, Pass, Reject, MatchEnd, Constant, Is, ConstantEnd, ListIndent, Switch, IndentCases
    {CodeTarget::C, "/* ", " */", " /* ", ";", "", "void ", "(int node)", "{", "}",
     "int k;", "long saved = ", "(void)node;", "descend();", "ascend();", "for (;;) {",
     "switch (look) {", "", "reject();", "match_end", "#define ", " ", "", 1, true, false},
    {CodeTarget::Python, "# ", "", "  # ", "", "self.", "def ", "(self, node):", "", "",
     "", "saved = ", "", "", "", "while True:",
     "look = self.look", "pass", "raise Reject()", "match_end", "", " = ", "", 1, false, false},
    {CodeTarget::Java, "// ", "", " // ", ";", "", "void ", "(int node) {", "", "}",
     "int k;", "int saved = ", "", "", "", "for (;;) {",
     "switch (look) {", "", "throw new Reject();", "matchEnd", "static final int ", " = ", ";", 2,
     true, true},
};
// clang-format on
static_assert(kSyntaxes[size_t(CodeTarget::C)].Target == CodeTarget::C &&
              kSyntaxes[size_t(CodeTarget::Python)].Target == CodeTarget::Python &&
              kSyntaxes[size_t(CodeTarget::Java)].Target == CodeTarget::Java);

// A plain index by the target's value. The static_assert above ties each row to its enumerator, so
// swapping rows stops the build; a new target needs its row here and its own term in that
// assertion.
const Syntax& SyntaxOf(CodeTarget target) { return kSyntaxes[static_cast<size_t>(target)]; }

// A line that is a comment, and a statement with a comment beside it.
std::string Note(const Syntax& s, const std::string& text) {
  return s.Comment + text + s.CommentEnd;
}
std::string Beside(const Syntax& s, const std::string& statement, const std::string& text) {
  return statement + s.Aside + text + s.CommentEnd;
}

// A statement on the parser's own functions and fields, which Python reaches through "self.".
std::string Own(const Syntax& s, const std::string& text) { return s.Self + text + s.End; }

// A constant: "#define NAME 1", "NAME = 1", "static final int NAME = 1;".
std::string Constant(const Syntax& s, const std::string& name, size_t value) {
  // The value is a plain decimal number in all the targets. C's form is a macro without a
  // semicolon, so the constants can size arrays and serve as case labels.
  return s.Constant + name + s.Is + std::to_string(value) + s.ConstantEnd;
}

// Each terminal's token, then the end marker's and the start symbol's own word's, as constants,
// and the number of columns.
void TokenConstants(Writer& w, const Syntax& s, const Plan& p) {
  w.Line(Note(s, "Tokens: each terminal's column of the table, then the end marker."));
  // The value of a terminal's constant is its column. The generated parsers use the current
  // token's id directly as an index into the table, so no second mapping is needed and this
  // numbering must not change on its own.
  for (size_t t = 0; t < p.Terminals; ++t) {
    w.Line(Beside(s, Constant(s, p.ColumnNames[t], t), CommentText(p.G.ColumnName(t), s.Target)));
  }
  w.Line(
      Beside(s, Constant(s, "T_END", size_t(p.End)), "$, the end marker: the table's last column"));
  if (p.StartWord >= 0) {
    w.Line(Beside(s, Constant(s, p.StartWordName, size_t(p.StartWord)),
                  CommentText(p.Labels[0].Text, s.Target) +
                      ": the start symbol's own word, which no column has"));
  }
  // Counts the terminals and the end marker but not the start symbol's own word. With three
  // terminals, COLUMNS is 4 and that word, if there is one, has id 4. The table drivers reject any
  // token with look >= COLUMNS before they index the table, and that covers this word.
  w.Line(Constant(s, "COLUMNS", size_t(p.End) + 1));
}

// The labels' texts, a label a line, in a list that open and close enclose.
void LabelTexts(Writer& w, const Syntax& s, const Plan& p, const char* open, const char* close) {
  w.Line(Note(s, "The labels of the tree's nodes; label 0 is the start symbol's, the root's."));
  w.Line(open);
  for (int i = 0; i < s.ListIndent; ++i) w.In();
  // Written in label order, as the position in the list is the label's number. Each entry ends in
  // a comma, the last one too, which C, Python and Java all allow. The empty symbol has an empty
  // text, so its comment is what tells the reader why the string is blank.
  for (size_t l = 0; l < p.Labels.size(); ++l) {
    w.Line(Beside(s, Literal(p.Labels[l].Text, s.Target) + ",",
                  std::to_string(l) + (p.Labels[l].Kind == LabelKind::Empty
                                           ? ": the empty symbol of an empty alternative"
                                           : "")));
  }
  for (int i = 0; i < s.ListIndent; ++i) w.Out();
  w.Line(close);
}

std::string MatchStatement(const Syntax& s, const Plan& p, int label) {
  const Label& l = p.Labels[size_t(label)];
  // The end marker needs a function of its own, since matching it may finish the whole parse. The
  // start symbol's word is tested next because its id lies one past the end of ColumnNames and
  // must not be used as an index there.
  if (l.Match == p.End) return Own(s, std::string(s.MatchEnd) + "()");
  return Own(
      s,
      "match(" + (l.Match == p.StartWord ? p.StartWordName : p.ColumnNames[size_t(l.Match)]) + ")");
}

// The root's step: its function, or the match of a start symbol that is a terminal.
std::string RootStatement(const Syntax& s, const Plan& p) {
  const Label& root = p.Labels[0];
  // The root is node 0. When the start symbol is a terminal there is no function to call, so the
  // whole program must be that one word. With a nonterminal E the statement is parse_E(0), which
  // Python writes self.parse_E(0).
  if (root.Kind == LabelKind::Terminal) return MatchStatement(s, p, 0);
  return Own(s, p.RowNames[size_t(root.Row)] + "(0)");
}

// The rules whose left side is the row's symbol, as one comment line.
std::string RowRules(const Plan& p, size_t row, CodeTarget target) {
  // Joins the alternatives of one left side: E := T and E := E + T give "E := T | E + T". The part
  // after " :=" keeps its leading space, which is why the bar is added without one behind it. The
  // whole line goes through CommentText at the end, so characters that meet at a seam are covered
  // too.
  std::string text = p.G.RowName(row) + " :=";
  bool first = true;
  for (size_t r = 0; r < p.G.Rules.size(); ++r) {
    if (p.G.Rules[r].Lhs != p.G.Symbols.RowSymbol(row)) continue;
    const std::string rule = RuleText(p.G, p.G.Rules[r]);
    const size_t cut = rule.find(" :=");
    text += std::string(first ? "" : " |") + rule.substr(cut + 3);
    first = false;
  }
  return CommentText(text, target);
}

// Python's test of a case: the token is one of its columns.
std::string PyCondition(const Plan& p, const std::vector<size_t>& columns) {
  // One column needs a plain comparison: (T_x) without a comma is a number in Python, not a tuple,
  // and "in" would fail on it. Several columns give "look in (T_a, T_b)". RowCases makes no entry
  // without a column, so columns[0] exists.
  if (columns.size() == 1) return "look == " + p.ColumnNames[columns[0]];
  std::string text = "look in (";
  for (size_t i = 0; i < columns.size(); ++i) {
    text += (i > 0 ? ", " : "") + p.ColumnNames[columns[i]];
  }
  return text + ")";
}

// The function of a row: a case for each filled cell, the last symbol of its own nonterminal a
// loop instead of a call.
void RowFunction(Writer& w, const Syntax& s, const Plan& p, size_t row, GeneratedCode& code) {
  // Writes a piece of syntax when the target has one. Many fields of Syntax are "" for some
  // target, and a direct w.Line would leave a blank line in the output for each of them.
  const auto line = [&w](const char* text) {
    if (*text != '\0') w.Line(text);
  };
  const auto cases = p.RowCases(row);
  const auto [loops, ends, expands] = p.Shape(row);
  const std::string index = std::to_string(p.RowIndex[row]);
  // Taken before the comment with the row's rules, so the recorded line is that comment and not
  // the function's first line.
  code.RowLines[row] = w.NextLine();
  w.Line(Note(s, RowRules(p, row, s.Target)));
  w.Line(s.Head + p.RowNames[row] + s.Params);
  line(s.Open);
  w.In();
  if (p.NeedsFirstChild(row)) line(s.First);
  // guard overwrites the entry of this function, so a nested call would wipe out the mark of the
  // outer one. The old value is kept here and put back before the return. A function without a
  // case that ends never gets that far, and a saved value would just be an unused variable.
  if (p.Guard && ends) w.Line(s.Saved + Own(s, "entered[" + index + "]"));
  if (!expands) line(s.Unused);
  // Stands before the loop, so a list of any length counts as one call towards the depth; ascend
  // at the end balances it. A reject in between leaves the count as it is, which does not matter,
  // as the program ends there.
  line(s.Descend);
  if (loops) {
    w.Line(s.Loop);
    w.In();
  }
  // Inside the loop on purpose: going round is a new expansion of the same nonterminal. If no
  // token was matched since the last round, the entry still equals the current token's index + 1
  // and the parser rejects instead of turning forever.
  if (p.Guard) w.Line(Own(s, "guard(" + index + ")"));
  // Also inside the loop. For Python this line copies the current token into a local that the
  // conditions test, so it must run again on each round, after the matches of the last one have
  // moved on.
  w.Line(s.Choose);
  if (s.IndentCases) w.In();
  bool first = true;
  for (const auto& [rule, columns] : cases) {
    // One rule may fill several cells. C and Java get a case label for each, stacked over one
    // body; Python gets a comment for each and then a single test that covers them all.
    for (const size_t column : columns) {
      const std::string conflict = p.ConflictText(row, column);
      if (!conflict.empty()) w.Line(Note(s, "Conflict: " + conflict + "."));
      // Recorded after the conflict's comment is written and before the case itself, so the line
      // belongs to the cell's own label, or in Python to its comment.
      code.Cases.push_back({w.NextLine(), row, column, rule, !conflict.empty()});
      const std::string comment = p.CaseComment(row, column, rule);
      w.Line(s.Switch ? Beside(s, "case " + p.ColumnNames[column] + ":", comment)
                      : Note(s, comment));
    }
    if (!s.Switch) w.Line(std::string(first ? "if " : "elif ") + PyCondition(p, columns) + ":");
    first = false;
    w.In();
    const std::vector<int>& labels = p.RuleLabels[size_t(rule)];
    // Nothing to expand, so the node keeps its child count of 0 and is drawn as a leaf. The break
    // leaves the switch; if the function loops, the break written after the switch then leaves the
    // loop as well.
    if (labels.empty()) {
      w.Line(Beside(s, s.Switch ? std::string("break") + s.End : s.Pass,
                    "an empty rule: the node stays a leaf"));
      w.Out();
      continue;
    }
    // expand runs even when all the children are terminals, since it adds their leaves to the
    // tree. Its result is kept just when a child's number is needed, which spares the C and Java
    // code an unused value.
    w.Line(std::string(p.NeedsFirstChild(rule) ? "k = " : "") +
           Own(s, "expand(node, " + std::to_string(rule) + ")"));
    bool tail = false;
    for (size_t i = 0; i < labels.size(); ++i) {
      const Label& l = p.Labels[size_t(labels[i])];
      // Children are adjacent nodes, so the third one is "k + 2". Matching does not need the
      // number, as expand has already made the leaf.
      const std::string child = i == 0 ? "k" : "k + " + std::to_string(i);
      if (l.Kind == LabelKind::Terminal) {
        w.Line(MatchStatement(s, p, labels[i]));
      } else if (l.Kind == LabelKind::Empty) {
        const char* const empty = "the empty symbol of an empty alternative: nothing to match";
        // A Python block must hold a statement, and this could be the only line beyond the
        // expansion, so Pass goes there with the comment beside it. In C and Java a comment on its
        // own line is enough.
        w.Line(*s.Pass != '\0' ? Beside(s, s.Pass, empty) : Note(s, empty));
      } else if (i + 1 == labels.size() && p.SelfTail(row, rule)) {
        // The child becomes the node to expand and the loop starts over, in place of a call that
        // would use stack. This works because nothing follows the last symbol. "continue" inside a
        // switch acts on the enclosing loop in both C and Java, and Shape has made sure that a
        // loop was opened.
        w.Line(Beside(s, "node = " + child + s.End,
                      CommentText(l.Text, s.Target) +
                          " again, last on the right side: the loop goes round instead of a call"));
        w.Line(std::string("continue") + s.End);
        tail = true;
      } else {
        w.Line(Own(s, p.RowNames[size_t(l.Row)] + "(" + child + ")"));
      }
    }
    // After a "continue" a break could not be reached, which Java refuses to compile. Python has
    // no switch to leave, so its branches just end.
    if (s.Switch && !tail) w.Line(std::string("break") + s.End);
    w.Out();
  }
  // Python with no case at all has written no "if", and an "else:" alone would be a syntax error,
  // so the function then holds the bare raise. A switch can always have its default.
  if (s.Switch || !first) {
    w.Line(s.Switch ? "default:" : "else:");
    w.In();
    w.Line(s.Reject);
    w.Out();
  } else {
    w.Line(s.Reject);
  }
  if (s.IndentCases) w.Out();
  line(s.Close);
  if (loops) {
    // Reached by the cases that do not go round. When all of them do, the line is left out: in
    // Java it would be unreachable and the class would not compile. The same holds for the
    // statements that restore the guard and the depth below.
    if (ends) w.Line(std::string("break") + s.End);
    w.Out();
    line(s.Close);
  }
  if (ends) {
    if (p.Guard) w.Line(Own(s, "entered[" + index + "] = saved"));
    line(s.Ascend);
  }
  w.Out();
  line(s.Close);
  w.Line();
}

// The recursive style's methods of Python's and Java's class: parse, which calls the root's and
// matches the bottom "$", then a method a nonterminal under a heading.
void Methods(Writer& w, const Syntax& s, const Plan& p, GeneratedCode& code, const char* parse,
             const char* bottom, const std::string& heading) {
  w.Line();
  w.In();
  w.Line(parse);
  w.In();
  // The root first, then the bottom "$" of the stack under it. Without the second step a program
  // with words left over after a complete sentence would be accepted.
  w.Line(RootStatement(s, p));
  w.Line(bottom);
  w.Out();
  if (*s.Close != '\0') w.Line(s.Close);
  w.Line();
  w.Line(Note(s, "---- " + heading + " ----"));
  w.Line();
  for (size_t r = 0; r < p.RowNames.size(); ++r) {
    // Rows without a name have no function. The indent is one step, as the methods stand inside a
    // class that the runtime text opened and left open.
    if (!p.RowNames[r].empty()) RowFunction(w, s, p, r, code);
  }
  w.Out();
}

// ---------------------------------------------------------------------------------------------
// C

const char* const kCRuntime = R"(
/* ---- The program's text and its words ---- */

static unsigned char *text;  /* standard input, without a UTF-8 byte-order mark */
static size_t text_size;
static size_t scan;          /* where the next word is looked for */
static size_t word_at;       /* the current token: its offset and size in the text */
static size_t word_size;
static int look;             /* its id: a column of the table, T_END, or -1 for no terminal */
static int at_end;           /* it is the end marker */
static int words_seen;
static long token_index = -1; /* its index among the tokens */

static void read_input(void)
{
    size_t room = 1 << 16;
    text = malloc(room);
    if (!text) exit(2);
    for (;;) {
        size_t got = fread(text + text_size, 1, room - text_size, stdin);
        text_size += got;
        if (text_size < room) break;
        room *= 2;
        text = realloc(text, room);
        if (!text) exit(2);
    }
    if (text_size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
        memmove(text, text + 3, text_size - 3);
        text_size -= 3;
    }
}

/* Words are separated by spaces, TABs and line breaks (LF, or CR LF); a lone CR stays inside
   its word. */
static int separator(size_t i)
{
    unsigned char c = text[i];
    return c == ' ' || c == '\t' || c == '\n' || (c == '\r' && i + 1 < text_size && text[i + 1] == '\n');
}

/* The terminals' words in a hash table: each slot holds a word's index + 1, or 0. */
static int *slots;
static size_t slot_mask;

static size_t hash(const unsigned char *word, size_t size)
{
    size_t h = 2166136261u, i;
    for (i = 0; i < size; ++i) h = (h ^ word[i]) * 16777619u;
    return h;
}

static void add_word(int w)
{
    size_t at = hash((const unsigned char *)word_text[w], word_size_of[w]) & slot_mask;
    while (slots[at] != 0) at = (at + 1) & slot_mask;
    slots[at] = w + 1;
}

static void init_words(void)
{
    size_t room = 16;
    int w;
    while (room < 2 * (size_t)WORD_COUNT) room *= 2;
    slots = calloc(room, sizeof *slots);
    if (!slots) exit(2);
    slot_mask = room - 1;
    for (w = 0; w < WORD_COUNT; ++w) {
        /* Every "$" is the end marker, also where the grammar has a "$" of its own. */
        if (!(word_size_of[w] == 1 && word_text[w][0] == '$')) add_word(w);
    }
}

static int find_word(const unsigned char *word, size_t size)
{
    size_t at;
    if (size == 1 && word[0] == '$') return T_END;
    at = hash(word, size) & slot_mask;
    while (slots[at] != 0) {
        int w = slots[at] - 1;
        if (word_size_of[w] == size && memcmp(word_text[w], word, size) == 0) return word_id[w];
        at = (at + 1) & slot_mask;
    }
    return -1;
}

/* Moves to the next token: a word, then the end marker. A text without words has one empty
   word. */
static void advance(void)
{
    ++token_index;
    while (scan < text_size && separator(scan)) ++scan;
    if (scan == text_size) {
        word_at = words_seen ? text_size : 0;
        word_size = 0;
        look = words_seen ? T_END : -1;
        at_end = words_seen;
        words_seen = 1;
        return;
    }
    words_seen = 1;
    word_at = scan;
    while (scan < text_size && !separator(scan)) ++scan;
    word_size = scan - word_at;
    look = find_word(text + word_at, word_size);
}

/* The line and column of the current token, both from 1, a column per character. */
static void print_place(void)
{
    unsigned long line = 1, column = 1;
    size_t i;
    for (i = 0; i < word_at; ++i) {
        unsigned char c = text[i];
        if (c == '\n' || (c == '\r' && !(i + 1 < text_size && text[i + 1] == '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++column;
        }
    }
    printf("line %lu, column %lu: ", line, column);
}

/* The driver stops at the current token. */
#if defined(__GNUC__)
__attribute__((noreturn))
#endif
static void reject(void)
{
    print_place();
    fputs("unexpected ", stdout);
    if (at_end) {
        fputs("$", stdout);
    } else {
        fwrite(text + word_at, 1, word_size, stdout);
    }
    putchar('\n');
    exit(1);
}

/* ---- The parse tree: a node's children are adjacent ---- */

static int *node_label, *node_first, *node_count;
static size_t nodes, node_room;

static int new_nodes(int count)
{
    size_t first = nodes;
    if (nodes + (size_t)count > node_room) {
        while (nodes + (size_t)count > node_room) node_room = node_room ? 2 * node_room : 1024;
        node_label = realloc(node_label, node_room * sizeof *node_label);
        node_first = realloc(node_first, node_room * sizeof *node_first);
        node_count = realloc(node_count, node_room * sizeof *node_count);
        if (!node_label || !node_first || !node_count) exit(2);
    }
    nodes += (size_t)count;
    return (int)first;
}

/* ---- The two renderings, with a stack of their own ---- */

/* The output, made whole before it is written: room for its longest length is taken once. */
static char *out;
static size_t out_size;

static void put(const char *bytes, size_t size)
{
    while (size-- > 0) out[out_size++] = *bytes++;
}

static void put_label(int node)
{
    int label = node_label[node];
    put(label_text[label], label_size[label]);
}

/* Writes the node's own part; true when its children come next. */
static int open_node(int node, int labelled, const unsigned char *pieces)
{
    int terminal = label_terminal[node_label[node]];
    if (node_count[node] == 0) {
        if (labelled || terminal) put_label(node);
        if (labelled && !terminal) put("[]", 2);
        return 0;
    }
    if (labelled) {
        put_label(node);
        put("[", 1);
    } else if (pieces[node] == 2) {
        put("[", 1);
    }
    return 1;
}

/* compact: the terminal leaves only, bracketed where a node has two or more non-empty pieces;
   labelled: every node's label, a nonterminal leaf with "[]". */
static void render(int labelled)
{
    unsigned char *pieces = NULL; /* per node: how many non-empty pieces it has, at most 2 */
    int *stack = malloc((nodes + 1) * 3 * sizeof *stack); /* node, next child, pieces written */
    size_t depth = 0, i;
    if (!stack) exit(2);
    if (!labelled) {
        pieces = malloc(nodes);
        if (!pieces) exit(2);
        for (i = nodes; i-- > 0;) {
            int c, n = 0;
            if (node_count[i] == 0) {
                pieces[i] = label_terminal[node_label[i]];
                continue;
            }
            for (c = 0; c < node_count[i]; ++c) n += pieces[node_first[i] + c] != 0;
            pieces[i] = (unsigned char)(n < 2 ? n : 2);
        }
    }
    if (open_node(0, labelled, pieces)) {
        stack[0] = 0;
        stack[1] = 0;
        stack[2] = 0;
        depth = 1;
    }
    while (depth > 0) {
        int *frame = stack + 3 * (depth - 1), node = frame[0], child;
        if (frame[1] == node_count[node]) {
            if (labelled || pieces[node] == 2) put("]", 1);
            --depth;
            continue;
        }
        child = node_first[node] + frame[1]++;
        if (!labelled && pieces[child] == 0) continue;
        if (frame[2]++ > 0) put(" ", 1);
        if (open_node(child, labelled, pieces)) {
            frame += 3;
            frame[0] = child;
            frame[1] = 0;
            frame[2] = 0;
            ++depth;
        }
    }
    free(stack);
    free(pieces);
}

static void print_result(void)
{
    size_t room = 64, i;
    for (i = 0; i < nodes; ++i) room += 2 * (label_size[node_label[i]] + 3);
    out = malloc(room);
    if (!out) exit(2);
    put("----RESULT----\n\n", 16);
    render(0);
    put("\n\n----RESULT----\n\n", 18);
    render(1);
    put("\n", 1);
    fwrite(out, 1, out_size, stdout);
}
)";

// The data of the symbols and rules, which both styles read.
void CData(Writer& w, const Plan& p) {
  const CodeTarget c = CodeTarget::C;
  w.Line("/* ---- The grammar's symbols and rules ---- */");
  w.Line();
  TokenConstants(w, SyntaxOf(CodeTarget::C), p);
  w.Line();
  std::vector<std::pair<std::string, std::string>> words;  // text, id
  // Text and id are kept as pairs so that the three C arrays built from them stay parallel. The
  // ids are written by name, so the start symbol's own word needs no special case later on.
  for (size_t t = 0; t < p.Terminals; ++t) words.push_back({p.G.ColumnName(t), p.ColumnNames[t]});
  if (p.StartWord >= 0) words.push_back({p.Labels[0].Text, p.StartWordName});
  w.Line("/* The words a token is looked up among (the last entry is none). */");
  w.Line("#define WORD_COUNT " + std::to_string(words.size()));
  std::string texts = "static const char *const word_text[] = {";
  std::string sizes = "static const size_t word_size_of[] = {";
  std::string ids = "static const int word_id[] = {";
  for (const auto& [text, id] : words) {
    texts += Literal(text, c) + ", ";
    sizes += std::to_string(text.size()) + ", ";
    ids += id + ", ";
  }
  // Each array ends with one extra entry, outside WORD_COUNT. It lets every real entry end in ", "
  // and keeps the arrays from being empty when the grammar has no terminals, which standard C does
  // not allow.
  w.Line(texts + "\"\"};");
  w.Line(sizes + "0};");
  w.Line(ids + "-1};");
  w.Line();
  LabelTexts(w, SyntaxOf(CodeTarget::C), p, "static const char *const label_text[] = {", "};");
  std::string labelSizes = "static const size_t label_size[] = {";
  std::string terminal = "static const unsigned char label_terminal[] = {";
  // Sizes are written out because a text may hold bytes that strlen would misread. label_terminal
  // tells the renderer which leaves are words; a nonterminal leaf and the empty symbol are both 0.
  for (size_t l = 0; l < p.Labels.size(); ++l) {
    labelSizes += std::to_string(p.Labels[l].Text.size()) + (l + 1 < p.Labels.size() ? ", " : "");
    terminal += std::string(p.Labels[l].Kind == LabelKind::Terminal ? "1" : "0") +
                (l + 1 < p.Labels.size() ? ", " : "");
  }
  w.Line(labelSizes + "};");
  w.Line(terminal + "};");
  // The same condition decides in GenerateC whether expand is written, and expand is the one
  // reader of the arrays below. Keep the two in step, or C gets either unused arrays or a function
  // without its data.
  if (p.Options.Style == CodeStyle::Recursive && !p.Expands) return;  // no case expands
  w.Line();
  w.Line(
      "/* Each rule's right side as labels: rule r's from rule_start[r] to rule_start[r + 1]; an");
  w.Line("   empty rule has none. */");
  // Running totals with one entry more than there are rules. Right sides of 2, 0 and 3 labels give
  // 0, 2, 2, 5: rule 1 spans 2 to 2 and is empty, and rule 2 spans 2 to 5. The extra entry lets
  // the last rule find its end the same way.
  std::string starts = "static const int rule_start[] = {0";
  size_t at = 0;
  for (const auto& labels : p.RuleLabels) {
    at += labels.size();
    starts += ", " + std::to_string(at);
  }
  w.Line(starts + "};");
  w.Line("static const int rule_label[] = {");
  w.In();
  for (size_t r = 0; r < p.RuleLabels.size(); ++r) {
    std::string line = "/* " + std::to_string(r) + ": " + CommentText(p.RuleText(r), c) + " */";
    for (const int l : p.RuleLabels[r]) line += " " + std::to_string(l) + ",";
    w.Line(line);
  }
  // Closes the list without a comma and gives the array an element even if all the rules are
  // empty.
  w.Line("0 /* (end) */");
  w.Out();
  w.Line("};");
}

// Takes all the children in one call of new_nodes, which is what makes them adjacent. That call
// may move the node arrays, so the labels and the parent's fields are written after it. A child's
// node_first stays unset; its count of 0 says that it must not be read.
const char* const kCExpand = R"(
/* Gives node the children of rule's right side; returns the first child. */
static int expand(int node, int rule)
{
    int begin = rule_start[rule], count = rule_start[rule + 1] - begin, k = new_nodes(count), i;
    for (i = 0; i < count; ++i) {
        node_label[k + i] = rule_label[begin + i];
        node_count[k + i] = 0;
    }
    node_first[node] = k;
    node_count[node] = count;
    return k;
}
)";

// Written for the recursive style when some case, or the root, matches an ordinary terminal.
// Otherwise a static function that nobody calls would draw a warning. The test comes before
// advance, so a reject reports the token that did not fit.
const char* const kCMatch = R"(
/* The terminal on top must be the current token. */
static void match(int terminal)
{
    if (look != terminal) reject();
    advance();
}
)";

// The real end marker may be matched deep inside nested calls, and longjmp leaves them all at once
// for the setjmp in main. The tree lives in static storage, so it survives the jump. CIncludes
// brings in setjmp.h under the same EndMatch condition.
const char* const kCMatchEnd = R"(
/* "$" on a right side matches a "$" of the text, or the end marker, which ends the parse at
   once: what is left of the tree stays as it is. */
static jmp_buf finished;

static void match_end(void)
{
    if (look != T_END) reject();
    if (at_end) longjmp(finished, 1);
    advance();
}
)";

// After a written "$" this moves on once before it rejects, so the message names the token behind
// the "$". There is always one, as the end marker itself follows the last word. The real end
// marker returns normally and main goes on to print the tree.
const char* const kCBottom = R"(
/* The bottom of the stack, "$": the end marker must come. A "$" written in the program matches
   it too, and then nothing may follow. */
static void match_bottom(void)
{
    if (look != T_END) reject();
    if (!at_end) {
        advance();
        reject();
    }
}
)";

const char* const kCDepth = R"(
/* Nesting deeper than this many calls stops with exit status 2 instead of overflowing the stack
   (about 50 bytes a call unoptimised: 2.5 MB of the 8 MB that Linux and macOS give); build with
   -DORVANE_DEPTH=N and a larger stack for more. */
#ifndef ORVANE_DEPTH
#define ORVANE_DEPTH 50000
#endif
static long depth;

static void descend(void)
{
    if (++depth > ORVANE_DEPTH) {
        print_place();
        printf("nesting deeper than %ld calls\n", (long)ORVANE_DEPTH);
        exit(2);
    }
}

static void ascend(void)
{
    --depth;
}
)";

// The offset of 1 leaves 0 free to mean that no call is active. A call at token 4 stores 5; a
// nested call of the same function still at token 4 finds 5 and rejects, while one at token 5
// stores 6 and goes on. The array needs the FUNCTIONS constant, which GenerateC writes just before
// this text.
const char* const kCGuard = R"(
/* With a conflict the table can send a nonterminal back to itself at the same token, forever:
   per function, 1 + the token index at which its innermost active call began, or 0. */
static long entered[FUNCTIONS];

static void guard(int function)
{
    if (entered[function] == token_index + 1) reject();
    entered[function] = token_index + 1;
}
)";

void CIncludes(Writer& w, const Plan& p, bool jump) {
  w.Line("#include <stdio.h>");
  w.Line("#include <stdlib.h>");
  w.Line("#include <string.h>");
  // Needed for the jump out of match_end alone. The table style passes false, because its driver
  // is a single loop that a break can leave.
  if (jump && p.EndMatch) w.Line("#include <setjmp.h>");
  w.Line();
}

void CMain(Writer& w, const std::string& parse) {
  w.Line("int main(void)");
  w.Line("{");
  w.In();
  w.Line("read_input();");
  w.Line("init_words();");
  // Node 0 must exist before the parse, with label 0 and no children. init_words has to come
  // before advance, since advance looks the first word up in the hash table.
  for (const std::string& line :
       {std::string("new_nodes(1); /* the root */"), std::string("node_label[0] = 0;"),
        std::string("node_count[0] = 0;"), std::string("advance();")}) {
    w.Line(line);
  }
  // parse is text with its own indent, so it goes through Block. It may leave the setjmp block
  // early, but it comes back here, or the program has exited through reject.
  w.Block(parse);
  w.Line("print_result();");
  w.Line("return 0;");
  w.Out();
  w.Line("}");
}

// Each filled cell as an entry of the table's data, rows in order.
template <typename EntryFn>
void TableEntries(Writer& w, const Plan& p, GeneratedCode& code, CodeTarget target,
                  const std::string& rowOpen, const std::string& close, EntryFn&& entry) {
  // Goes through the table row by row and hands each filled cell to entry, which writes it in the
  // target's form. The comment line of a row is recorded as the row's line, and a row without
  // filled cells still gets that comment.
  for (size_t r = 0; r < p.G.Table.Rows; ++r) {
    if (!p.RowNames[r].empty()) {
      code.RowLines[r] = w.NextLine();
      w.Line(rowOpen + "row " + std::to_string(r) + ": " + RowRules(p, r, target) + close);
    }
    for (size_t c = 0; c < p.G.Table.Columns; ++c) {
      const std::int32_t rule = p.G.Table.At(r, c);
      if (rule == ParseTable::kNoRule) continue;
      if (p.RowNames[r].empty()) continue;  // a row whose symbol is a terminal is never expanded
      const std::string conflict = p.ConflictText(r, c);
      if (!conflict.empty()) w.Line(rowOpen + "Conflict: " + conflict + "." + close);
      code.Cases.push_back({w.NextLine(), r, c, rule, !conflict.empty()});
      entry(r, c, rule, p.CaseComment(r, c, rule));
    }
  }
}

// The table style's lists of each label's row (a nonterminal's) and token (a terminal's), -1
// where it has none, under a comment each; rows and matches come in as their openings, and close
// ends them.
void LabelRowsAndMatches(Writer& w, const Syntax& s, const Plan& p, std::string rows,
                         std::string matches, const char* close) {
  // Both lists have an entry for each label, so a driver can index them with a node's label. Row 0
  // and token 0 are real values, hence -1 for none. The empty symbol has -1 in both, which is how
  // a driver knows that it can just pop it.
  for (size_t l = 0; l < p.Labels.size(); ++l) {
    const Label& label = p.Labels[l];
    const char* const comma = l > 0 ? ", " : "";
    rows += comma + std::to_string(label.Kind == LabelKind::Nonterminal ? label.Row : -1);
    matches += comma + std::to_string(label.Kind == LabelKind::Terminal ? label.Match : -1);
  }
  w.Line(Note(s, "Each label's row, for a nonterminal; -1 for a terminal or the empty symbol."));
  w.Block(rows + close + "\n");
  w.Line(Note(s, "Each label's token, for a terminal; -1 otherwise."));
  w.Block(matches + close + "\n");
}

// Spreads the triples of table_cells into a full array of rows times columns, so a lookup is one
// index. Unfilled cells hold -1, as 0 is a rule. A negative number where a row is expected ends
// the list, and the source stays as short as the number of filled cells.
const char* const kCDriver = R"(
static int *table;

static void init_table(void)
{
    size_t i;
    table = malloc((size_t)ROWS * COLUMNS * sizeof *table);
    if (!table) exit(2);
    for (i = 0; i < (size_t)ROWS * COLUMNS; ++i) table[i] = -1;
    for (i = 0; table_cells[i] >= 0; i += 3) {
        table[(size_t)table_cells[i] * COLUMNS + (size_t)table_cells[i + 1]] = table_cells[i + 2];
    }
}
)";

// A mark means that a row was expanded when the stack had that height. Take A := A b at some
// token: A is expanded at height 2 and marked, b and A are pushed, and the new A stands at height
// 3. The mark of height 2 is not above 3, so the row is still active and the driver rejects. Once
// the stack drops below a mark's height, that expansion is finished and the mark goes.
const char* const kCMarks = R"(
/* With a conflict the table can expand a row again at the same token while its earlier
   expansion is still in progress, forever: each expansion since the last match is marked with
   the stack's height, and marks fall away as the stack falls below them. */
static size_t *mark_height;
static int *mark_row, *active_rows;
static size_t marks, mark_room;

static int repeats(int row, size_t height)
{
    while (marks > 0 && mark_height[marks - 1] > height) --active_rows[mark_row[--marks]];
    if (active_rows[row]) return 1;
    if (marks == mark_room) {
        mark_room = mark_room ? 2 * mark_room : 64;
        mark_height = realloc(mark_height, mark_room * sizeof *mark_height);
        mark_row = realloc(mark_row, mark_room * sizeof *mark_row);
        if (!mark_height || !mark_row) exit(2);
    }
    mark_height[marks] = height;
    mark_row[marks++] = row;
    ++active_rows[row];
    return 0;
}

static void clear_marks(void)
{
    while (marks > 0) --active_rows[mark_row[--marks]];
}
)";

void CTable(Writer& w, const Plan& p, GeneratedCode& code) {
  const CodeTarget c = CodeTarget::C;
  w.Line();
  w.Line("/* ---- The parse table as data ---- */");
  w.Line();
  w.Line("#define ROWS " + std::to_string(p.G.Table.Rows));
  w.Line("/* Each filled cell: its row, its column and the rule it holds (-1 ends the list). */");
  w.Line("static const int table_cells[] = {");
  w.In();
  TableEntries(w, p, code, c, "/* ", " */",
               [&](size_t r, size_t col, std::int32_t rule, const std::string& comment) {
                 w.Line(std::to_string(r) + ", " + p.ColumnNames[col] + ", " +
                        std::to_string(rule) + ", /* " + comment + " */");
               });
  w.Line("-1");
  w.Out();
  w.Line("};");
  LabelRowsAndMatches(w, SyntaxOf(CodeTarget::C), p, "static const int label_row[] = {",
                      "static const int label_match[] = {", "};");
  w.Block(kCDriver);
  if (p.Guard) w.Block(kCMarks);
  w.Line();
  w.Line("/* The LL(1) driver: a stack of nodes over the bottom \"$\" (-1). */");
  w.Line("static void parse(void)");
  w.Line("{");
  // The driver is put together from blocks with single lines between them that depend on the
  // guard. Those lines carry their spaces themselves, so the Writer must be at indent 0 here.
  w.Block(R"(    size_t room = 64, sp = 0;
    int *stack = malloc(room * sizeof *stack);
    if (!stack) exit(2);
)");
  if (p.Guard) w.Line("    active_rows = calloc(ROWS, sizeof *active_rows);");
  if (p.Guard) w.Line("    if (!active_rows) exit(2);");
  // Pushes the bottom first and the root over it. The stack holds node numbers, which are never
  // negative, so -1 can stand for the bottom "$". It runs empty just when a written "$" has
  // matched the bottom and tokens still follow.
  w.Block(R"(    stack[sp++] = -1;
    stack[sp++] = 0;
    for (;;) {
        int top, label, rule, count, k, i;
        /* A "$" written in the program matched the bottom, and tokens remain. */
        if (sp == 0) reject();
        top = stack[sp - 1];
        label = top < 0 ? -1 : node_label[top];
        if (top < 0 || label_match[label] >= 0) {
            /* Match: the terminal on top must be the current token. */
            if (look != (top < 0 ? T_END : label_match[label])) reject();
            --sp;
)");
  // A match uses up a token, so expanding the same row again afterwards is progress and not a
  // repetition. All the marks go, whatever their height.
  if (p.Guard) w.Line("            clear_marks();");
  // Matching the real end marker ends the parse even when nodes remain on the stack, whether the
  // bottom or a "$" of a right side took it. The nodes left over stay leaves in the tree.
  w.Block(R"(            if (at_end) break; /* the end marker is matched: the parse is over */
            advance();
            continue;
        }
        if (label_row[label] < 0) {
            --sp; /* the empty symbol of an empty alternative */
            continue;
        }
        /* Expand: the rule in the cell of the top's row and the token's column. */
        if (look < 0 || look >= COLUMNS) reject();
        rule = table[(size_t)label_row[label] * COLUMNS + (size_t)look];
        if (rule < 0) reject();
)");
  // Comes before the pop, so sp still counts the node that is being expanded. A mark made after
  // the pop would be one too low and would outlive its expansion.
  if (p.Guard) w.Line("        if (repeats(label_row[label], sp)) reject();");
  // Children are pushed from the last to the first, which puts the first one on top to be handled
  // next. The room is grown to twice its size plus count, so one growth is enough however long the
  // right side is. expand runs before that and touches the tree alone.
  w.Block(R"(        --sp;
        count = rule_start[rule + 1] - rule_start[rule];
        if (count == 0) continue; /* an empty rule: the node stays a leaf */
        k = expand(top, rule);
        if (sp + (size_t)count > room) {
            room = 2 * room + (size_t)count;
            stack = realloc(stack, room * sizeof *stack);
            if (!stack) exit(2);
        }
        for (i = count; i-- > 0;) stack[sp++] = k + i;
    }
    free(stack);
}

)");
}

GeneratedCode GenerateC(const Plan& p) {
  GeneratedCode code;
  // One entry for each row from the start; a row that gets no function or heading keeps 0, which
  // is no line number, as lines count from 1.
  code.RowLines.assign(p.G.Table.Rows, 0);
  Writer w;
  w.Block(Header(p, "/*\n", " * ", " */\n"));
  const bool recursive = p.Options.Style == CodeStyle::Recursive;
  CIncludes(w, p, recursive);
  if (recursive && (!p.EndlessRows.empty() || !p.Conflicts.empty())) {
    std::string names;
    for (const size_t r : p.EndlessRows) names += (names.empty() ? "" : ", ") + p.G.RowName(r);
    w.Line(names.empty()
               ? "/* With the conflicts' rules a function may return only through a call of "
                 "itself, which compilers warn of. */"
               : "/* " + CommentText(names, CodeTarget::C) +
                     " derive no sentence: their functions return only through calls of "
                     "themselves, which compilers warn of. */");
    w.Block(R"(#if defined(__clang__)
#pragma clang diagnostic ignored "-Winfinite-recursion"
#elif defined(__GNUC__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Winfinite-recursion"
#endif

)");
  }
  CData(w, p);
  w.Block(kCRuntime);
  if (recursive) {
    // Each helper is written under the condition that something calls it, as unused static
    // functions draw warnings. C needs them declared before use, so they all come before the
    // functions of the rows.
    if (p.Expands) w.Block(kCExpand);
    if (p.OtherMatch) w.Block(kCMatch);
    if (p.EndMatch) w.Block(kCMatchEnd);
    w.Block(kCBottom);
    if (p.Functions > 0) w.Block(kCDepth);
    if (p.Guard) {
      w.Line();
      w.Line("#define FUNCTIONS " + std::to_string(p.Functions));
      w.Block(kCGuard);
    }
    w.Line();
    w.Line(
        "/* ---- One function per nonterminal: the cases of its switch are its row of the table "
        "---- */");
    w.Line();
    for (size_t r = 0; r < p.RowNames.size(); ++r) {
      // Nonterminals may call each other in a circle, so no order of the definitions would do
      // without these declarations.
      if (!p.RowNames[r].empty()) w.Line("void " + p.RowNames[r] + "(int node);");
    }
    w.Line();
    for (size_t r = 0; r < p.RowNames.size(); ++r) {
      if (!p.RowNames[r].empty()) RowFunction(w, SyntaxOf(CodeTarget::C), p, r, code);
    }
    std::string parse;
    if (p.EndMatch) {
      // setjmp returns 0 at first and the parse runs. If match_end jumps back, it returns 1, and
      // the root's call and match_bottom are both skipped, since the end marker has been matched
      // already.
      parse = "    if (setjmp(finished) == 0) {\n        " +
              RootStatement(SyntaxOf(CodeTarget::C), p) + "\n        match_bottom();\n    }\n";
    } else {
      parse = "    " + RootStatement(SyntaxOf(CodeTarget::C), p) + "\n    match_bottom();\n";
    }
    CMain(w, parse);
  } else {
    // The driver has its matches written into its loop, so the table style needs expand alone of
    // the helpers above. The table's data must come after it and before main, which fills the
    // table and then parses.
    w.Block(kCExpand);
    CTable(w, p, code);
    CMain(w, "    init_table();\n    parse();\n");
  }
  code.Text = w.Take();
  return code;
}

// ---------------------------------------------------------------------------------------------
// Python

const char* const kPythonRuntime = R"PY(
# Words are separated by spaces, TABs and line breaks (LF, or CR LF); a lone CR stays inside its
# word.
WORD = re.compile(rb"(?:[^ \t\r\n]|\r(?!\n))+")
LINE_BREAK = re.compile(rb"\r\n|\n|\r")


class Reject(Exception):
    """The driver stops at the current token."""


class Finished(Exception):
    """The end marker is matched by a "$" of a right side: the parse is over."""


class Parser:
    def __init__(self, text):
        self.text = text
        self.words = WORD.finditer(text)
        self.seen = False
        self.at_end = False
        self.index = -1  # the current token's index among the tokens
        self.start = 0  # its offset in the text
        self.word = b""
        self.look = -1  # its id: a column of the table, T_END, or -1 for no terminal
        # The parse tree: each node's label, first child and number of children; a node's
        # children are adjacent. Node 0 is the root.
        self.label = [0]
        self.first = [0]
        self.count = [0]
        self.entered = [0] * FUNCTIONS
        self.advance()

    def advance(self):
        """Moves to the next token: a word, then the end marker. A text without words has one
        empty word."""
        self.index += 1
        found = next(self.words, None)
        if found is None:
            if self.seen:
                self.start, self.word, self.look, self.at_end = len(self.text), b"$", T_END, True
            else:
                self.start, self.word, self.look = 0, b"", -1
            self.seen = True
            return
        self.seen = True
        self.start = found.start()
        self.word = found.group()
        self.look = T_END if self.word == b"$" else WORDS.get(self.word, -1)

    def place(self):
        """The line and column of the current token, both from 1, a column per character."""
        line, last = 1, 0
        for found in LINE_BREAK.finditer(self.text, 0, self.start):
            line, last = line + 1, found.end()
        return line, 1 + sum(1 for c in self.text[last:self.start] if c & 0xC0 != 0x80)

    def expand(self, node, rule):
        """Gives node the children of rule's right side; returns the first child."""
        labels = RULE_LABELS[rule]
        k = len(self.label)
        self.label.extend(labels)
        self.first.extend([0] * len(labels))
        self.count.extend([0] * len(labels))
        self.first[node] = k
        self.count[node] = len(labels)
        return k

    def render(self, labelled):
        """compact: the terminal leaves only, bracketed where a node has two or more non-empty
        pieces; labelled: every node's label, a nonterminal leaf with "[]". A stack of its own
        walks the tree, however deep."""
        label, first, count = self.label, self.first, self.count
        pieces = bytearray(len(label))  # per node: how many non-empty pieces it has, at most 2
        if not labelled:
            for i in range(len(label) - 1, -1, -1):
                if count[i] == 0:
                    pieces[i] = LABEL_TERMINAL[label[i]]
                else:
                    n = sum(1 for c in range(first[i], first[i] + count[i]) if pieces[c])
                    pieces[i] = n if n < 2 else 2
        out = []

        def open_node(node):
            terminal = LABEL_TERMINAL[label[node]]
            if count[node] == 0:
                if labelled or terminal:
                    out.append(LABEL_TEXT[label[node]])
                if labelled and not terminal:
                    out.append(b"[]")
                return False
            if labelled:
                out.append(LABEL_TEXT[label[node]] + b"[")
            elif pieces[node] == 2:
                out.append(b"[")
            return True

        stack = [[0, 0, 0]] if open_node(0) else []  # node, next child, pieces written
        while stack:
            frame = stack[-1]
            node = frame[0]
            if frame[1] == count[node]:
                if labelled or pieces[node] == 2:
                    out.append(b"]")
                stack.pop()
                continue
            child = first[node] + frame[1]
            frame[1] += 1
            if not labelled and pieces[child] == 0:
                continue
            if frame[2] > 0:
                out.append(b" ")
            frame[2] += 1
            if open_node(child):
                stack.append([child, 0, 0])
        return b"".join(out)
)PY";

// Continues the class that the runtime text opens, so it must follow it directly. Unlike in C, all
// the methods are written whatever the grammar needs, as an unused method draws no warning.
// Finished travels up through the nested calls in the way that longjmp does in C.
const char* const kPythonMatch = R"PY(
    def match(self, terminal):
        """The terminal on top must be the current token."""
        if self.look != terminal:
            raise Reject()
        self.advance()

    def match_end(self):
        """"$" on a right side matches a "$" of the text, or the end marker, which ends the parse
        at once: what is left of the tree stays as it is."""
        if self.look != T_END:
            raise Reject()
        if self.at_end:
            raise Finished()
        self.advance()

    def match_bottom(self):
        """The bottom of the stack, "$": the end marker must come. A "$" written in the program
        matches it too, and then nothing may follow."""
        if self.look != T_END:
            raise Reject()
        if not self.at_end:
            self.advance()
            raise Reject()

    def guard(self, function):
        """With a conflict the table can send a nonterminal back to itself at the same token,
        forever: per function, 1 + the token index at which its innermost active call began."""
        if self.entered[function] == self.index + 1:
            raise Reject()
        self.entered[function] = self.index + 1
)PY";

// Finished is caught inside, so the tree is still printed, while Reject and RecursionError are
// caught outside and return their status. The stack size must be set before the thread is made, as
// it applies to threads started later. The thread hands back its status through a list; if it ends
// without one, the list is empty and the program exits with 2.
const char* const kPythonMain = R"PY(

def main(text):
    if text.startswith(b"\xef\xbb\xbf"):
        text = text[3:]
    parser = Parser(text)
    try:
        try:
            parser.parse()
        except Finished:
            pass
    except Reject:
        line, column = parser.place()
        sys.stdout.buffer.write(b"line %d, column %d: unexpected %s\n" % (line, column, parser.word))
        return 1
    except RecursionError:
        line, column = parser.place()
        sys.stdout.buffer.write(b"line %d, column %d: nesting deeper than the stack holds\n"
                                % (line, column))
        return 2
    sys.stdout.buffer.write(b"----RESULT----\n\n" + parser.render(False) + b"\n\n----RESULT----\n\n"
                            + parser.render(True) + b"\n")
    return 0


def run():
    """The parse runs on a thread with a large stack, as deep nesting recurses deeply."""
    text = sys.stdin.buffer.read()
    threading.stack_size(512 * 1024 * 1024)
    sys.setrecursionlimit(200000)
    status = []
    thread = threading.Thread(target=lambda: status.append(main(text)))
    thread.start()
    thread.join()
    sys.stdout.flush()
    return status[0] if status else 2


if __name__ == "__main__":
    sys.exit(run())
)PY";

void PyData(Writer& w, const Plan& p) {
  const CodeTarget py = CodeTarget::Python;
  TokenConstants(w, SyntaxOf(py), p);
  w.Line(Constant(SyntaxOf(py), "FUNCTIONS", p.Functions));
  w.Line();
  w.Line("# The words a token is looked up among; every \"$\" is the end marker.");
  w.Line("WORDS = {");
  w.In();
  for (size_t t = 0; t < p.Terminals; ++t) {
    // A "$" of the grammar's own keeps its constant and its column but no entry here, because
    // advance turns every "$" into T_END before it looks at this dictionary.
    if (p.G.ColumnName(t) == "$") continue;
    w.Line(Literal(p.G.ColumnName(t), py) + ": " + p.ColumnNames[t] + ",");
  }
  if (p.StartWord >= 0) w.Line(Literal(p.Labels[0].Text, py) + ": " + p.StartWordName + ",");
  w.Out();
  w.Line("}");
  w.Line();
  LabelTexts(w, SyntaxOf(py), p, "LABEL_TEXT = [", "]");
  std::string terminal = "LABEL_TERMINAL = [";
  for (size_t l = 0; l < p.Labels.size(); ++l) {
    terminal +=
        std::string(l > 0 ? ", " : "") + (p.Labels[l].Kind == LabelKind::Terminal ? "1" : "0");
  }
  w.Line(terminal + "]");
  w.Line();
  w.Line("# Each rule's right side as labels; an empty rule has none.");
  w.Line("RULE_LABELS = [");
  w.In();
  for (size_t r = 0; r < p.RuleLabels.size(); ++r) {
    std::string line = "(";
    for (const int l : p.RuleLabels[r]) line += std::to_string(l) + ",";
    // Python needs the comma in a tuple of one, so just longer ones lose their last comma. Labels
    // 1 and 2 give "(1,2),", a single 3 gives "(3,),", and an empty rule gives "(),".
    if (p.RuleLabels[r].size() > 1) line.pop_back();
    w.Line(line + "),  # " + std::to_string(r) + ": " + CommentText(p.RuleText(r), py));
  }
  w.Out();
  w.Line("]");
}

void PyTable(Writer& w, const Plan& p, GeneratedCode& code) {
  const CodeTarget py = CodeTarget::Python;
  w.Line();
  w.Line("# The parse table as data: the row, the column and the rule of each filled cell.");
  w.Line("ROWS = " + std::to_string(p.G.Table.Rows));
  w.Line("TABLE_CELLS = [");
  w.In();
  // No closing entry is needed, as the driver loops over the list itself. The columns are written
  // as T_ constants, so TokenConstants must have been written earlier in the module.
  TableEntries(w, p, code, py, "# ", "",
               [&](size_t r, size_t col, std::int32_t rule, const std::string& comment) {
                 w.Line("(" + std::to_string(r) + ", " + p.ColumnNames[col] + ", " +
                        std::to_string(rule) + "),  # " + comment);
               });
  w.Out();
  w.Line("]");
  LabelRowsAndMatches(w, SyntaxOf(CodeTarget::Python), p, "LABEL_ROW = [", "LABEL_MATCH = [", "]");
}

// The marks are kept even without conflicts, where they never cause a reject. The local name label
// stays valid through the whole parse because expand extends that very list and does not replace
// it. The range counts down from the last child to k, so the first child ends up on top.
const char* const kPythonDriver = R"PY(
    def parse(self):
        """The LL(1) driver: a stack of nodes over the bottom "$" (-1)."""
        table = [-1] * (ROWS * COLUMNS)
        for row, column, rule in TABLE_CELLS:
            table[row * COLUMNS + column] = rule
        label = self.label
        stack = [-1, 0]
        marks = []  # (height, row) of each expansion since the last match
        active = [0] * ROWS
        while True:
            if not stack:
                raise Reject()  # a "$" written in the program matched the bottom
            top = stack[-1]
            symbol = -1 if top < 0 else label[top]
            if top < 0 or LABEL_MATCH[symbol] >= 0:
                # Match: the terminal on top must be the current token.
                if self.look != (T_END if top < 0 else LABEL_MATCH[symbol]):
                    raise Reject()
                stack.pop()
                for _, row in marks:
                    active[row] -= 1
                marks.clear()
                if self.at_end:
                    return  # the end marker is matched: the parse is over
                self.advance()
                continue
            row = LABEL_ROW[symbol]
            if row < 0:
                stack.pop()  # the empty symbol of an empty alternative
                continue
            # Expand: the rule in the cell of the top's row and the token's column.
            look = self.look
            if look < 0 or look >= COLUMNS:
                raise Reject()
            rule = table[row * COLUMNS + look]
            if rule < 0:
                raise Reject()
            # With a conflict the table can expand a row again at the same token while its
            # earlier expansion is still in progress, forever.
            while marks and marks[-1][0] > len(stack):
                active[marks.pop()[1]] -= 1
            if active[row]:
                raise Reject()
            marks.append((len(stack), row))
            active[row] += 1
            stack.pop()
            labels = RULE_LABELS[rule]
            if labels:
                k = self.expand(top, rule)
                stack.extend(range(k + len(labels) - 1, k - 1, -1))
)PY";

GeneratedCode GeneratePython(const Plan& p) {
  GeneratedCode code;
  code.RowLines.assign(p.G.Table.Rows, 0);
  Writer w;
  // Has to be the first line of the file for the system to find the interpreter, so it goes ahead
  // of the header.
  w.Line("#!/usr/bin/env python3");
  w.Block(Header(p, "", "# ", ""));
  const bool recursive = p.Options.Style == CodeStyle::Recursive;
  w.Line();
  w.Line("import re");
  w.Line("import sys");
  w.Line("import threading");
  w.Line();
  PyData(w, p);
  if (!recursive) PyTable(w, p, code);
  // The module's constants come before this class and the rest of the class after it. Either style
  // adds its parse method by indentation alone, so no unindented line may be written between this
  // block and the next.
  w.Block(kPythonRuntime);
  if (recursive) {
    w.Block(kPythonMatch);
    Methods(w, SyntaxOf(CodeTarget::Python), p, code, "def parse(self):", "self.match_bottom()",
            "One method per nonterminal: the cases of its choice are its row of the table");
  } else {
    w.Block(kPythonDriver);
  }
  w.Block(kPythonMain);
  code.Text = w.Take();
  return code;
}
// ---------------------------------------------------------------------------------------------
// Java

const char* const kJavaRuntime = R"JAVA(
    // ---- The program's text and its words ----

    /** The driver stops at the current token. */
    static final class Reject extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Reject() {
            super(null, null, false, false);
        }
    }

    /** The end marker is matched by a "$" of a right side: the parse is over. */
    static final class Finished extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Finished() {
            super(null, null, false, false);
        }
    }

    private static final HashMap<String, Integer> WORDS = new HashMap<>();
    private static final byte[][] LABEL_BYTES = new byte[LABEL_TEXT.length][];
    private static final int[][] RULE_LABELS;

    static {
        for (int w = 0; w < WORD_TEXT.length; ++w) {
            WORDS.put(WORD_TEXT[w], WORD_ID[w]);
        }
        for (int l = 0; l < LABEL_TEXT.length; ++l) {
            LABEL_BYTES[l] = LABEL_TEXT[l].getBytes(StandardCharsets.ISO_8859_1);
        }
        String[] rules = String.join("", RULE_DATA).split("\n", -1);
        RULE_LABELS = new int[rules.length - 1][];
        for (int r = 0; r + 1 < rules.length; ++r) {
            RULE_LABELS[r] = numbers(rules[r]);
        }
    }

    static int[] numbers(String line) {
        if (line.isEmpty()) {
            return new int[0];
        }
        String[] parts = line.split(" ");
        int[] values = new int[parts.length];
        for (int i = 0; i < parts.length; ++i) {
            values[i] = Integer.parseInt(parts[i]);
        }
        return values;
    }

    private final byte[] text;
    private int scan;
    private int wordAt; // the current token: its offset and size in the text
    private int wordSize;
    private int look = -1; // its id: a column of the table, T_END, or -1 for no terminal
    private boolean atEnd; // it is the end marker
    private boolean wordsSeen;
    private int tokenIndex = -1; // its index among the tokens

    Parser(byte[] text) {
        this.text = text;
        advance();
    }

    // Words are separated by spaces, TABs and line breaks (LF, or CR LF); a lone CR stays
    // inside its word.
    private boolean separator(int i) {
        byte c = text[i];
        return c == ' ' || c == '\t' || c == '\n' || (c == '\r' && i + 1 < text.length && text[i + 1] == '\n');
    }

    /** Moves to the next token: a word, then the end marker. A text without words has one empty word. */
    void advance() {
        ++tokenIndex;
        while (scan < text.length && separator(scan)) {
            ++scan;
        }
        if (scan == text.length) {
            wordAt = wordsSeen ? text.length : 0;
            wordSize = 0;
            look = wordsSeen ? T_END : -1;
            atEnd = wordsSeen;
            wordsSeen = true;
            return;
        }
        wordsSeen = true;
        wordAt = scan;
        while (scan < text.length && !separator(scan)) {
            ++scan;
        }
        wordSize = scan - wordAt;
        if (wordSize == 1 && text[wordAt] == '$') {
            look = T_END; // every "$" is the end marker
        } else {
            Integer id = WORDS.get(new String(text, wordAt, wordSize, StandardCharsets.ISO_8859_1));
            look = id == null ? -1 : id;
        }
    }

    /** "line L, column C: " for the current token, both from 1, a column per character. */
    String place() {
        int line = 1;
        int column = 1;
        for (int i = 0; i < wordAt; ++i) {
            int c = text[i] & 0xFF;
            if (c == '\n' || (c == '\r' && !(i + 1 < text.length && text[i + 1] == '\n'))) {
                ++line;
                column = 1;
            } else if (c != '\r' && (c & 0xC0) != 0x80) {
                ++column;
            }
        }
        return "line " + line + ", column " + column + ": ";
    }

    byte[] word() {
        return atEnd ? new byte[] {'$'} : Arrays.copyOfRange(text, wordAt, wordAt + wordSize);
    }

    // ---- The parse tree: a node's children are adjacent ----

    private int[] label = new int[1024];
    private int[] first = new int[1024];
    private int[] count = new int[1024];
    private int nodes = 1; // node 0 is the root, labelled with the start symbol

    /** Gives node the children of rule's right side; returns the first child. */
    int expand(int node, int rule) {
        int[] labels = RULE_LABELS[rule];
        if (nodes + labels.length > label.length) {
            int room = Math.max(2 * label.length, nodes + labels.length);
            label = Arrays.copyOf(label, room);
            first = Arrays.copyOf(first, room);
            count = Arrays.copyOf(count, room);
        }
        int k = nodes;
        for (int i = 0; i < labels.length; ++i) {
            label[k + i] = labels[i];
            count[k + i] = 0;
        }
        nodes += labels.length;
        first[node] = k;
        count[node] = labels.length;
        return k;
    }

    // ---- The two renderings, with a stack of their own ----

    private ByteArrayOutputStream out;
    private byte[] pieces; // per node: how many non-empty pieces it has, at most 2

    private boolean openNode(int node, boolean labelled) {
        boolean terminal = LABEL_TERMINAL.charAt(label[node]) == '1';
        if (count[node] == 0) {
            if (labelled || terminal) {
                out.write(LABEL_BYTES[label[node]], 0, LABEL_BYTES[label[node]].length);
            }
            if (labelled && !terminal) {
                out.write('[');
                out.write(']');
            }
            return false;
        }
        if (labelled) {
            out.write(LABEL_BYTES[label[node]], 0, LABEL_BYTES[label[node]].length);
            out.write('[');
        } else if (pieces[node] == 2) {
            out.write('[');
        }
        return true;
    }

    /** compact: the terminal leaves only, bracketed where a node has two or more non-empty
        pieces; labelled: every node's label, a nonterminal leaf with "[]". */
    void render(boolean labelled) {
        if (!labelled) {
            pieces = new byte[nodes];
            for (int i = nodes - 1; i >= 0; --i) {
                if (count[i] == 0) {
                    pieces[i] = (byte) (LABEL_TERMINAL.charAt(label[i]) == '1' ? 1 : 0);
                    continue;
                }
                int n = 0;
                for (int c = first[i]; c < first[i] + count[i]; ++c) {
                    n += pieces[c] != 0 ? 1 : 0;
                }
                pieces[i] = (byte) Math.min(n, 2);
            }
        }
        int[] stack = new int[3 * (nodes + 1)]; // node, next child, pieces written
        int depth = 0;
        if (openNode(0, labelled)) {
            depth = 1;
        }
        while (depth > 0) {
            int frame = 3 * (depth - 1);
            int node = stack[frame];
            if (stack[frame + 1] == count[node]) {
                if (labelled || pieces[node] == 2) {
                    out.write(']');
                }
                --depth;
                continue;
            }
            int child = first[node] + stack[frame + 1]++;
            if (!labelled && pieces[child] == 0) {
                continue;
            }
            if (stack[frame + 2]++ > 0) {
                out.write(' ');
            }
            if (openNode(child, labelled)) {
                stack[frame + 3] = child;
                stack[frame + 4] = 0;
                stack[frame + 5] = 0;
                ++depth;
            }
        }
    }

    byte[] result() {
        out = new ByteArrayOutputStream();
        byte[] mark = "----RESULT----\n\n".getBytes(StandardCharsets.ISO_8859_1);
        out.write(mark, 0, mark.length);
        render(false);
        out.write('\n');
        out.write('\n');
        out.write(mark, 0, mark.length);
        render(true);
        out.write('\n');
        return out.toByteArray();
    }
)JAVA";

// Throws where the C code exits or jumps; the two exceptions carry no stack trace, and run tells
// them apart. All the methods are written whatever the grammar needs. entered starts out as zeros,
// which means that no call is active, as stored values begin at 1.
const char* const kJavaMatch = R"JAVA(
    /** The terminal on top must be the current token. */
    void match(int terminal) {
        if (look != terminal) {
            throw new Reject();
        }
        advance();
    }

    /** "$" on a right side matches a "$" of the text, or the end marker, which ends the parse
        at once: what is left of the tree stays as it is. */
    void matchEnd() {
        if (look != T_END) {
            throw new Reject();
        }
        if (atEnd) {
            throw new Finished();
        }
        advance();
    }

    /** The bottom of the stack, "$": the end marker must come. A "$" written in the program
        matches it too, and then nothing may follow. */
    void matchBottom() {
        if (look != T_END) {
            throw new Reject();
        }
        if (!atEnd) {
            advance();
            throw new Reject();
        }
    }

    // With a conflict the table can send a nonterminal back to itself at the same token,
    // forever: per function, 1 + the token index at which its innermost active call began.
    private final int[] entered = new int[FUNCTIONS];

    void guard(int function) {
        if (entered[function] == tokenIndex + 1) {
            throw new Reject();
        }
        entered[function] = tokenIndex + 1;
    }
)JAVA";

// The static block reads TABLE_DATA, which JavaData writes higher up in the class; Java runs
// static initialisers from top to bottom, so that order must stay. label is read as a field on
// each round, because expand may replace the array with a larger copy.
const char* const kJavaDriver = R"JAVA(
    private static final int[] TABLE = new int[ROWS * COLUMNS];

    static {
        Arrays.fill(TABLE, -1);
        for (String line : String.join("", TABLE_DATA).split("\n")) {
            if (line.isEmpty()) {
                continue;
            }
            int[] cell = numbers(line);
            TABLE[cell[0] * COLUMNS + cell[1]] = cell[2];
        }
    }

    /** The LL(1) driver: a stack of nodes over the bottom "$" (-1). */
    void parse() {
        int[] stack = new int[64];
        int sp = 0;
        int[] markHeight = new int[64]; // each expansion since the last match: its stack height
        int[] markRow = new int[64]; // and its row
        int marks = 0;
        int[] active = new int[ROWS];
        stack[sp++] = -1;
        stack[sp++] = 0;
        for (;;) {
            if (sp == 0) {
                throw new Reject(); // a "$" written in the program matched the bottom
            }
            int top = stack[sp - 1];
            int symbol = top < 0 ? -1 : label[top];
            if (top < 0 || LABEL_MATCH[symbol] >= 0) {
                // Match: the terminal on top must be the current token.
                if (look != (top < 0 ? T_END : LABEL_MATCH[symbol])) {
                    throw new Reject();
                }
                --sp;
                while (marks > 0) {
                    --active[markRow[--marks]];
                }
                if (atEnd) {
                    return; // the end marker is matched: the parse is over
                }
                advance();
                continue;
            }
            int row = LABEL_ROW[symbol];
            if (row < 0) {
                --sp; // the empty symbol of an empty alternative
                continue;
            }
            // Expand: the rule in the cell of the top's row and the token's column.
            if (look < 0 || look >= COLUMNS) {
                throw new Reject();
            }
            int rule = TABLE[row * COLUMNS + look];
            if (rule < 0) {
                throw new Reject();
            }
            // With a conflict the table can expand a row again at the same token while its
            // earlier expansion is still in progress, forever.
            while (marks > 0 && markHeight[marks - 1] > sp) {
                --active[markRow[--marks]];
            }
            if (active[row] > 0) {
                throw new Reject();
            }
            if (marks == markHeight.length) {
                markHeight = Arrays.copyOf(markHeight, 2 * marks);
                markRow = Arrays.copyOf(markRow, 2 * marks);
            }
            markHeight[marks] = sp;
            markRow[marks++] = row;
            ++active[row];
            --sp;
            int n = RULE_LABELS[rule].length;
            if (n == 0) {
                continue; // an empty rule: the node stays a leaf
            }
            int k = expand(top, rule);
            if (sp + n > stack.length) {
                stack = Arrays.copyOf(stack, 2 * stack.length + n);
            }
            for (int i = n - 1; i >= 0; --i) {
                stack[sp++] = k + i;
            }
        }
    }
)JAVA";

// Ends the class with its last brace, so it must be the final block. A one-element array carries
// the status out of the lambda, which cannot assign a local variable. It starts at 2, the exit
// status that remains if the thread dies before run returns.
const char* const kJavaMain = R"JAVA(
    static int run(byte[] input) {
        int skip = input.length >= 3 && (input[0] & 0xFF) == 0xEF && (input[1] & 0xFF) == 0xBB
                && (input[2] & 0xFF) == 0xBF ? 3 : 0;
        Parser parser = new Parser(Arrays.copyOfRange(input, skip, input.length));
        try {
            try {
                parser.parse();
            } catch (Finished finished) {
                // the tree stays as it is
            }
        } catch (Reject reject) {
            byte[] head = (parser.place() + "unexpected ").getBytes(StandardCharsets.ISO_8859_1);
            System.out.write(head, 0, head.length);
            byte[] word = parser.word();
            System.out.write(word, 0, word.length);
            System.out.write('\n');
            System.out.flush();
            return 1;
        } catch (StackOverflowError overflow) {
            System.out.println(parser.place() + "nesting deeper than the stack holds");
            System.out.flush();
            return 2;
        }
        byte[] result = parser.result();
        System.out.write(result, 0, result.length);
        System.out.flush();
        return 0;
    }

    public static void main(String[] args) throws Exception {
        byte[] input = System.in.readAllBytes();
        // The parse runs on a thread with a large stack, as deep nesting recurses deeply.
        int[] status = {2};
        Thread thread = new Thread(null, () -> status[0] = run(input), "parser", 1L << 29);
        thread.start();
        thread.join();
        System.exit(status[0]);
    }
}
)JAVA";

// Data as string constants of the class, a line each, every constant well under the 65,535
// bytes a class file allows one: a large table as array initialisers would outgrow the 64 KB
// of bytecode a static initialiser may have.
class JavaChunks {
 public:
  JavaChunks(Writer& w, std::string name) : w_(w) {
    w_.Line("private static final String[] " + name + " = {");
    // Two steps in, to match the ListIndent that Java's other lists use; End takes both back.
    w_.In();
    w_.In();
  }
  void Add(const std::string& line, const std::string& comment) {
    // The limit is tested before a line is added, so a constant holds at most 40000 bytes and one
    // more line. The "" finishes the running concatenation and its comma starts the next array
    // element. With lines of 9 bytes, 4445 of them make 40005, and the next line opens a new
    // constant.
    if (size_ > 40000) {
      w_.Line("\"\",");
      size_ = 0;
    }
    size_ += line.size() + 1;
    // Each line ends in "+", so the compiler joins the literals into one constant. The line break
    // is part of the data: the generated class joins all the chunks and splits the result at these
    // breaks, so where a chunk ends has no effect on the lines.
    w_.Line(Literal(line + "\n", CodeTarget::Java) + " + // " + comment);
  }
  void Comment(const std::string& comment) { w_.Line("// " + comment); }
  void End() {
    // Gives the last "+" its right operand; without it the list would not compile, and a list
    // without lines is still valid.
    w_.Line("\"\"");
    w_.Out();
    w_.Out();
    w_.Line("};");
  }

 private:
  Writer& w_;
  size_t size_ = 0;
};

void JavaData(Writer& w, const Plan& p, GeneratedCode& code) {
  const CodeTarget j = CodeTarget::Java;
  TokenConstants(w, SyntaxOf(j), p);
  w.Line(Constant(SyntaxOf(j), "ROWS", p.G.Table.Rows));
  w.Line(Constant(SyntaxOf(j), "FUNCTIONS", p.Functions));
  w.Line();
  w.Line("// The words a token is looked up among, a byte a char; every \"$\" is the end marker.");
  std::string texts = "private static final String[] WORD_TEXT = {";
  std::string ids = "private static final int[] WORD_ID = {";
  bool first = true;
  // Appends to both arrays in one place, so WORD_TEXT and WORD_ID stay parallel. "$" is left out
  // because advance turns it into T_END without a lookup.
  const auto word = [&](const std::string& text, const std::string& id) {
    if (text == "$") return;
    texts += (first ? "" : ", ") + Literal(text, j);
    ids += (first ? "" : ", ") + id;
    first = false;
  };
  for (size_t t = 0; t < p.Terminals; ++t) word(p.G.ColumnName(t), p.ColumnNames[t]);
  if (p.StartWord >= 0) word(p.Labels[0].Text, p.StartWordName);
  w.Line(texts + "};");
  w.Line(ids + "};");
  w.Line();
  LabelTexts(w, SyntaxOf(j), p, "private static final String[] LABEL_TEXT = {", "};");
  std::string terminal;
  for (const Label& l : p.Labels) terminal += l.Kind == LabelKind::Terminal ? '1' : '0';
  // One character a label, read with charAt. A string costs a single constant, where an array
  // initialiser would cost bytecode for each element.
  w.Line("private static final String LABEL_TERMINAL = \"" + terminal + "\";");
  w.Line();
  w.Line("// Each rule's right side as labels, a rule a line; an empty rule has none.");
  JavaChunks rules(w, "RULE_DATA");
  for (size_t r = 0; r < p.RuleLabels.size(); ++r) {
    std::string line;
    // Numbers separated by single spaces, as the generated numbers() expects; an empty rule gives
    // an empty line, which it turns into an array of length 0. Every rule must have its line, as
    // the line's position is the rule's number.
    for (const int l : p.RuleLabels[r]) line += (line.empty() ? "" : " ") + std::to_string(l);
    rules.Add(line, std::to_string(r) + ": " + CommentText(p.RuleText(r), j));
  }
  rules.End();
  if (p.Options.Style != CodeStyle::Table) return;
  w.Line();
  w.Line("// The parse table as data: the row, the column and the rule of each filled cell.");
  JavaChunks table(w, "TABLE_DATA");
  TableEntries(w, p, code, j, "// ", "",
               [&](size_t r, size_t col, std::int32_t rule, const std::string& comment) {
                 // The column goes in as a number and not as its T_ name, because this text is
                 // parsed when the class is loaded and the names mean nothing there.
                 table.Add(
                     std::to_string(r) + " " + std::to_string(col) + " " + std::to_string(rule),
                     comment);
               });
  table.End();
  LabelRowsAndMatches(w, SyntaxOf(CodeTarget::Java), p, "private static final int[] LABEL_ROW = {",
                      "private static final int[] LABEL_MATCH = {", "};");
}

GeneratedCode GenerateJava(const Plan& p) {
  GeneratedCode code;
  code.RowLines.assign(p.G.Table.Rows, 0);
  Writer w;
  w.Block(Header(p, "", "// ", ""));
  w.Line();
  w.Line("import java.io.ByteArrayOutputStream;");
  w.Line("import java.nio.charset.StandardCharsets;");
  w.Line("import java.util.Arrays;");
  w.Line("import java.util.HashMap;");
  w.Line();
  w.Line("final class " + p.Options.ClassName + " {");
  w.In();
  JavaData(w, p, code);
  // Back to indent 0 before the runtime text, which carries its own indent. The class stays open
  // until the end of kJavaMain.
  w.Out();
  std::string runtime = kJavaRuntime;
  // The constructor must bear the class's name. The replacement searches for this exact text,
  // spaces included, so a change of that line in kJavaRuntime has to be made here too. The same
  // holds for the line of kJavaMain replaced below.
  w.Block(ReplaceAll(runtime, "    Parser(byte[] text) {",
                     "    " + p.Options.ClassName + "(byte[] text) {"));
  if (p.Options.Style == CodeStyle::Recursive) {
    w.Block(kJavaMatch);
    Methods(w, SyntaxOf(CodeTarget::Java), p, code, "void parse() {", "matchBottom();",
            "One method per nonterminal: the cases of its switch are its row of the table");
  } else {
    w.Block(kJavaDriver);
  }
  w.Block(
      ReplaceAll(kJavaMain, "        Parser parser = new Parser(",
                 "        " + p.Options.ClassName + " parser = new " + p.Options.ClassName + "("));
  code.Text = w.Take();
  return code;
}

}  // namespace

// Names must match exactly, in lower case; anything else gives nullopt and the caller decides what
// to say. These are the words that CodeTargetName gives back.
std::optional<CodeTarget> CodeTargetNamed(std::string_view name) {
  if (name == "c") return CodeTarget::C;
  if (name == "python") return CodeTarget::Python;
  if (name == "java") return CodeTarget::Java;
  return std::nullopt;
}

std::optional<CodeStyle> CodeStyleNamed(std::string_view name) {
  if (name == "recursive") return CodeStyle::Recursive;
  if (name == "table") return CodeStyle::Table;
  return std::nullopt;
}

const char* CodeTargetName(CodeTarget target) {
  switch (target) {
    case CodeTarget::C:
      return "c";
    case CodeTarget::Python:
      return "python";
    case CodeTarget::Java:
      return "java";
  }
  return "c";
}

const char* CodeStyleName(CodeStyle style) {
  return style == CodeStyle::Recursive ? "recursive" : "table";
}

// Turns a symbol into part of an identifier: runs of letters, digits and "_" stay as they are,
// other characters become words, and "_" joins the pieces. E' gives E_prime, <= gives lt_eq, and
// an empty text gives "empty". The result may start with a digit, as both callers here put T_ or
// parse_ in front. Different texts can meet, as a+ and a_plus do, which is why NameSet follows.
std::string SafeName(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IdentifierByte(c)) {
      size_t j = i;
      while (j < text.size() && IdentifierByte(static_cast<unsigned char>(text[j]))) ++j;
      if (!out.empty()) out += '_';
      out += text.substr(i, j - i);
      i = j;
      continue;
    }
    const auto [point, length] = CodePointAt(text, i);
    std::string name;
    for (const auto& [ch, word] : kCharNames) {
      if (point == static_cast<unsigned char>(ch)) name = word;
    }
    if (name.empty()) {
      char hex[16];
      // At least four hex digits: the code point 0x3042 becomes u3042. A stray byte stands for its
      // own value, so 0xFF becomes u00FF, and input that is not valid UTF-8 still gets a usable
      // name.
      std::snprintf(hex, sizeof hex, "u%04X", static_cast<unsigned>(point));
      name = hex;
    }
    if (!out.empty()) out += '_';
    out += name;
    i += length;
  }
  if (out.empty()) out = "empty";
  return out;
}

// The plan refers to grammar and conflicts without copying them, which is fine here as it does not
// outlive this call. The result holds text and numbers of its own. conflicts should belong to the
// same grammar, since their rows, columns and rule numbers are used as indices into it.
GeneratedCode GenerateParser(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                             const CodeOptions& options) {
  const Plan plan = MakePlan(grammar, conflicts, options);
  switch (options.Target) {
    case CodeTarget::C:
      return GenerateC(plan);
    case CodeTarget::Python:
      return GeneratePython(plan);
    case CodeTarget::Java:
      return GenerateJava(plan);
  }
  return {};
}

}  // namespace Orvane

namespace Orvane {
namespace {

// The sets are built on first use and hold views of literals, so they stay valid. C's include
// directives with their "#", because MarkCodeLine reads that sign as the start of a word there.
// Some entries are type names or macros, such as size_t and NULL, that are to be coloured in the
// same way.
bool IsKeyword(std::string_view word, CodeTarget target) {
  static const std::set<std::string_view> c = {
      "break",  "case",    "char",   "const",    "continue", "default", "do",       "else",
      "enum",   "for",     "if",     "int",      "long",     "return",  "size_t",   "sizeof",
      "static", "struct",  "switch", "unsigned", "void",     "while",   "#include", "#define",
      "#if",    "#ifndef", "#elif",  "#endif",   "#pragma",  "defined", "jmp_buf",  "NULL"};
  static const std::set<std::string_view> python = {
      "and",  "as",    "break",  "class",  "continue", "def", "elif",   "else", "except", "False",
      "for",  "from",  "if",     "import", "in",       "is",  "lambda", "None", "not",    "or",
      "pass", "raise", "return", "self",   "True",     "try", "while",  "with"};
  static const std::set<std::string_view> java = {
      "boolean", "break",   "byte",   "case",   "catch",  "class",  "continue", "default", "else",
      "extends", "false",   "final",  "for",    "if",     "import", "int",      "long",    "new",
      "null",    "private", "public", "return", "static", "super",  "switch",   "this",    "throw",
      "throws",  "true",    "try",    "void",   "while",  "String"};
  switch (target) {
    case CodeTarget::C:
      return c.contains(word);
    case CodeTarget::Python:
      return python.contains(word);
    case CodeTarget::Java:
      return java.contains(word);
  }
  return false;
}

}  // namespace

// Scans one line from left to right and returns ranges of bytes, the end exclusive, in rising
// order and without overlap; text without a colour gets no mark. inComment carries an open block
// comment from one line to the next, so the lines must be passed in order with the same variable,
// false at the first. Comments are tested before strings, and strings before words, as each branch
// swallows its whole piece.
std::vector<CodeMark> MarkCodeLine(std::string_view line, CodeTarget target, bool& inComment) {
  std::vector<CodeMark> marks;
  const auto word = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up belong to words, so a UTF-8 character is not cut apart and a keyword next
    // to one is not taken for a word of its own.
    return IdentifierByte(c) || c >= 0x80;
  };
  size_t i = 0;
  if (inComment) {
    // The line began inside a block comment. Either it ends here and the scan goes on behind it,
    // or the whole line is comment and inComment stays true.
    const size_t end = line.find("*/");
    if (end == std::string_view::npos) {
      marks.push_back({0, line.size(), CodeMarkKind::Comment});
      return marks;
    }
    marks.push_back({0, end + 2, CodeMarkKind::Comment});
    inComment = false;
    i = end + 2;
  }
  while (i < line.size()) {
    const char c = line[i];
    const bool python = target == CodeTarget::Python;
    if ((python && c == '#') || (!python && line.substr(i, 2) == "//")) {
      marks.push_back({i, line.size(), CodeMarkKind::Comment});
      break;
    }
    if (!python && line.substr(i, 2) == "/*") {
      const size_t end = line.find("*/", i + 2);
      if (end == std::string_view::npos) {
        marks.push_back({i, line.size(), CodeMarkKind::Comment});
        inComment = true;
        break;
      }
      marks.push_back({i, end + 2, CodeMarkKind::Comment});
      i = end + 2;
      continue;
    }
    // A "b" directly before a quote belongs to the Python literal and is coloured with it. A "b"
    // at the end of a longer word does not get here, since the word branch has taken that word
    // whole.
    if (c == '"' || c == '\'' ||
        (python && c == 'b' && i + 1 < line.size() &&
         (line[i + 1] == '"' || line[i + 1] == '\''))) {
      const size_t begin = i;
      if (c == 'b') ++i;
      const char quote = line[i++];
      while (i < line.size() && line[i] != quote) i += line[i] == '\\' ? 2 : 1;
      // A backslash skips two bytes, which may lead past the end of the line, and a string without
      // its closing quote stops at the end. Both are cut back to the line's length, so the mark
      // stays within the line.
      i = std::min(i + 1, line.size());
      marks.push_back({begin, i, CodeMarkKind::String});
      continue;
    }
    if (c >= '0' && c <= '9') {
      const size_t begin = i;
      while (i < line.size() && word(line[i])) ++i;
      // Letters straight after the digits count as part of the number, so 0x1F and 16777619u are
      // one mark each.
      marks.push_back({begin, i, CodeMarkKind::Number});
      continue;
    }
    if (word(c) || (c == '#' && target == CodeTarget::C)) {
      const size_t begin = i++;
      while (i < line.size() && word(line[i])) ++i;
      // The word is taken whole before it is looked up, so "int" inside "print" is not marked and
      // the digits of T_2 are not read as a number. Other names are passed over without a mark.
      if (IsKeyword(line.substr(begin, i - begin), target)) {
        marks.push_back({begin, i, CodeMarkKind::Keyword});
      }
      continue;
    }
    ++i;
  }
  return marks;
}

}  // namespace Orvane
