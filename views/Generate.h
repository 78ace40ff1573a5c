#pragma once

// A parser of the grammar written out as one source file: a recursive-descent parser (a function
// per nonterminal whose switch is its row of the table) or the table-driven loop with the table
// as data, in C99, Python 3.8 or Java 11, each needing only its language's standard library.
//
//   GeneratedCode code = GenerateParser(grammar, conflicts, {.Target = CodeTarget::C});
//   code.Text                 // the source
//   code.Cases[i].Line        // the line of a case (recursive) or a table entry (table)
//
// The program reads a program text on standard input, cuts it into words as the convert pass
// does, and prints both renderings of the tree under "----RESULT----" (exit status 0), or
// "line L, column C: unexpected TOKEN" at the token where the LL(1) driver stops (status 1).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Conflicts.h"
#include "grammar/Grammar.h"

namespace Orvane {

enum class CodeTarget { C, Python, Java };
enum class CodeStyle { Recursive, Table };

// "c", "python", "java"; "recursive", "table".
std::optional<CodeTarget> CodeTargetNamed(std::string_view name);
std::optional<CodeStyle> CodeStyleNamed(std::string_view name);
const char* CodeTargetName(CodeTarget target);
const char* CodeStyleName(CodeStyle style);

struct CodeOptions {
  CodeTarget Target = CodeTarget::C;
  CodeStyle Style = CodeStyle::Recursive;
  std::string ClassName = "Parser";  // Java's class; another one is mapped to a safe name
  std::string Source;                // what the header says the grammar came from, or empty
};

// One filled cell of the table where the source takes it: its case in the recursive style, its
// entry in the table's data in the table style.
struct CodeCase {
  size_t Line = 0;  // from 1
  size_t Row = 0;
  size_t Column = 0;  // the table's column; the last one is "$"
  std::int32_t Rule = -1;
  bool Conflict = false;  // the cell was claimed more than once; the source says so beside it
};

struct GeneratedCode {
  std::string Text;
  std::vector<CodeCase> Cases;  // in the order of the source
  // The line where each row's function (recursive) or first entry (table) begins, by row; 0 for
  // a row the source has none for.
  std::vector<size_t> RowLines;
};

// The source of a parser for the analysed grammar, which has rules; conflicts are those of its
// table, in the order of the messages. A cell claimed twice is generated with the rule the table
// keeps, and a comment says which other rules claimed it.
GeneratedCode GenerateParser(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                             const CodeOptions& options = {});

// The identifier a symbol's text becomes in generated code: ASCII letters, digits and "_" kept,
// every other character named ("'" prime, "+" plus, a character beyond ASCII by its code point),
// joined by "_". Not unique by itself; the generator adds a number where two texts meet.
std::string SafeName(std::string_view text);

}  // namespace Orvane

namespace Orvane {

// What a piece of a generated source's line is, for colouring it.
enum class CodeMarkKind : std::uint8_t { Keyword, Comment, String, Number };

struct CodeMark {
  size_t Begin = 0;  // bytes of the line
  size_t End = 0;
  CodeMarkKind Kind = CodeMarkKind::Keyword;
};

// The marks of one line of a source in the target's language; inComment carries a block comment
// (C, Java) from one line to the next.
std::vector<CodeMark> MarkCodeLine(std::string_view line, CodeTarget target, bool& inComment);

}  // namespace Orvane
