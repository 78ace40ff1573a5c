#include "study/Check.h"

#include <algorithm>
#include <deque>

#include "study/Graph.h"
#include "study/Witness.h"
#include "text/Text.h"
#include "text/Visible.h"

namespace Orvane {
namespace {

using Graph = std::vector<std::vector<size_t>>;  // by Nonterminals row

struct Context {
  const std::vector<std::string>& lines;
  CheckReport& report;
  std::vector<int> ruleLine;  // line of each rule, 1-based
  std::vector<int> headLine;  // first line each row heads, 0 when it heads none
  size_t rows = 0;

  const Grammar& G() const { return report.Analysed; }
  const std::string& Name(size_t row) const { return G().RowName(row); }
  // Row of a nonterminal member, or -1 for terminals, "#" and the empty symbol.
  long RowOf(SymbolId symbol) const {
    if (symbol == SymbolTable::kEmpty || G().Symbols.IsTerminal(symbol)) return -1;
    return G().Symbols.Row(symbol);
  }
  // Every left side has a row, whatever its first character.
  long LhsRow(const Rule& rule) const { return G().Symbols.Row(rule.Lhs); }
  std::string Text(const Rule& rule) const { return RuleText(G(), rule); }
  void Add(Severity level, const char* kind, int line, std::string text) {
    report.Findings.push_back(Finding{level, kind, line, std::move(text)});
  }
};

// The arrow of another notation written where ":=" belongs, or "" when there is none.
std::string ArrowOf(std::string_view line) {
  if (line.find("::=") != std::string_view::npos) return "::=";
  if (line.find(":=") != std::string_view::npos) return "";
  for (const char* arrow : {"->", "→", "="}) {
    if (line.find(arrow) != std::string_view::npos) return arrow;
  }
  return "";
}

// Characters that look like a space, or nothing at all, inside a symbol.
std::string InvisibleIn(std::string_view symbol) {
  const struct {
    std::string_view bytes;
    const char* name;
  } kinds[] = {{"\t", "a TAB"},
               {"\r", "a lone CR"},
               {"\n", "a lone LF"},
               {"\u3000", "an ideographic space (U+3000)"},
               {"\u00A0", "a no-break space (U+00A0)"},
               {"\u200B", "a zero-width space (U+200B)"},
               {"\uFEFF", "a byte-order mark (U+FEFF)"}};
  for (const auto& kind : kinds) {
    if (symbol.find(kind.bytes) != std::string_view::npos) return kind.name;
  }
  return "";
}

// Slips of other notations, which read as something else: each named on its line with what to
// write instead. They are hints; the text is read as it always is.
void ReportSlips(Context& ctx) {
  for (size_t i = 0; i < ctx.lines.size(); ++i) {
    const std::string& line = ctx.lines[i];
    const int number = static_cast<int>(i) + 1;
    const std::string arrow = ArrowOf(line);
    if (arrow == "::=") {
      ctx.Add(Severity::Error, "arrow", number,
              "write \":=\" in place of \"::=\": the left side now reads \"" +
                  TrimSpaces(std::string_view(line).substr(0, line.find(":="))) + "\"");
    } else if (!arrow.empty() && !TrimSpaces(line).empty()) {
      ctx.Add(Severity::Error, "arrow", number,
              "write \":=\" in place of \"" + arrow + "\": this line is ignored");
    }
    const size_t assign = line.find(":=");
    if (assign == std::string::npos) continue;
    const size_t second = line.find(":=", assign + 2);
    if (second != std::string::npos) {
      ctx.Add(Severity::Error, "second-assign", number,
              "a second \":=\" hides the rest of the line, \"" +
                  VisibleText(TrimSpaces(std::string_view(line).substr(second))) +
                  "\": was a line break lost?");
    }
    const std::string lhs = TrimSpaces(std::string_view(line).substr(0, assign));
    std::string_view rhs = std::string_view(line).substr(assign + 2);
    rhs = rhs.substr(0, rhs.find(":="));
    std::vector<std::string> symbols{lhs};
    for (const std::string& alternative : SplitText(rhs, "|")) {
      for (const std::string& symbol : SplitText(CollapseSpaces(TrimSpaces(alternative)), " ")) {
        if (!symbol.empty()) symbols.push_back(symbol);
      }
    }
    for (size_t k = 0; k < symbols.size(); ++k) {
      const std::string& symbol = symbols[k];
      const std::string invisible = InvisibleIn(symbol);
      if (!invisible.empty()) {
        ctx.Add(Severity::Error, "invisible", number,
                "\"" + VisibleText(symbol) + "\" holds " + invisible +
                    ": symbols are separated by spaces only");
      }
      if (k == 0) continue;
      if (symbol == "ε" || symbol == "eps" || symbol == "epsilon" || symbol == "λ" ||
          symbol == "''" || symbol == "\"\"") {
        ctx.Add(Severity::Error, "epsilon-word", number,
                "write # for the empty right side: " + symbol + " is read as a terminal");
      } else if (symbol.size() >= 3 && (symbol.front() == '\'' || symbol.front() == '"') &&
                 symbol.back() == symbol.front()) {
        ctx.Add(Severity::Error, "quoted-terminal", number,
                "the quotes are part of the terminal " + symbol + ": write " +
                    symbol.substr(1, symbol.size() - 2) + " unless the program writes " + symbol);
      }
    }
  }
}

// An alternative written twice for one left side: named on the line of the second.
void ReportDuplicates(Context& ctx) {
  const auto& rules = ctx.G().Rules;
  std::vector<std::vector<size_t>> byRow(ctx.rows);
  for (size_t r = 0; r < rules.size(); ++r) {
    const long row = ctx.LhsRow(rules[r]);
    if (row < 0) continue;
    std::vector<size_t>& earlier = byRow[size_t(row)];
    const bool again = std::any_of(earlier.begin(), earlier.end(),
                                   [&](size_t e) { return rules[e].Rhs == rules[r].Rhs; });
    if (again) {
      ctx.Add(Severity::Error, "duplicate-alternative", ctx.ruleLine[r],
              ctx.Text(rules[r]) +
                  " is written twice: the second adds nothing, and its cells "
                  "conflict");
    }
    earlier.push_back(r);
  }
}

// Reads each line on its own, as the whole text is read, to learn which rules it gave.
void ScanLines(Context& ctx) {
  for (size_t i = 0; i < ctx.lines.size(); ++i) {
    const std::string& line = ctx.lines[i];
    Grammar one;
    ReadRules({line}, one);
    const int number = static_cast<int>(i) + 1;
    ctx.ruleLine.insert(ctx.ruleLine.end(), one.Rules.size(), number);
    if (!one.Rules.empty() || TrimSpaces(line).empty()) continue;
    const bool noAssign = line.find(":=") == std::string::npos;
    // An arrow of another notation says more than "ignored"; ReportSlips names it.
    if (noAssign && !ArrowOf(line).empty()) continue;
    ctx.Add(Severity::Error, "ignored-line", number,
            std::string("ignored: ") +
                (noAssign ? "it has no \":=\"" : "nothing stands before \":=\""));
  }
}

void ReportConflicts(Context& ctx) {
  for (const CellConflict& conflict : ctx.report.Conflicts) {
    const int line = ctx.ruleLine[conflict.Claims.back().RuleIndex];
    ctx.Add(Severity::Error, "conflict", line, SummariseConflict(ctx.G(), conflict));
  }
}

// Rows that head at least one rule, and the line where each row is first used on a right side.
void ReportUndefined(Context& ctx, const std::vector<bool>& defined) {
  std::vector<int> firstUse(ctx.rows, 0);
  for (size_t r = 0; r < ctx.G().Rules.size(); ++r) {
    for (const SymbolId symbol : ctx.G().Rules[r].Rhs) {
      const long row = ctx.RowOf(symbol);
      if (row >= 0 && firstUse[size_t(row)] == 0) firstUse[size_t(row)] = ctx.ruleLine[r];
    }
  }
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (defined[row]) continue;
    ctx.Add(Severity::Error, "undefined", firstUse[row],
            ctx.Name(row) + " is used but heads no line");
  }
}

void ReportUnreachable(Context& ctx, const Graph& uses, const std::vector<bool>& defined) {
  std::vector<bool> seen(ctx.rows, false);
  std::vector<size_t> work{0};
  seen[0] = true;
  while (!work.empty()) {
    const size_t row = work.back();
    work.pop_back();
    for (const size_t next : uses[row]) {
      if (!seen[next]) {
        seen[next] = true;
        work.push_back(next);
      }
    }
  }
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (seen[row] || !defined[row]) continue;
    ctx.Add(Severity::Warning, "unreachable", ctx.headLine[row],
            ctx.Name(row) + " cannot be reached from the start symbol " + ctx.Name(0));
  }
}

// A nonterminal is productive once one of its rules has only terminals and productive members.
void ReportUnproductive(Context& ctx, const std::vector<bool>& defined) {
  const auto& rules = ctx.G().Rules;
  std::vector<size_t> missing(rules.size(), 0);
  std::vector<std::vector<size_t>> waitingOn(ctx.rows);
  std::vector<bool> productive(ctx.rows, false);
  std::vector<size_t> work;
  const auto settle = [&](size_t r) {
    const long row = ctx.LhsRow(rules[r]);
    if (row >= 0 && !productive[size_t(row)]) {
      productive[size_t(row)] = true;
      work.push_back(size_t(row));
    }
  };
  for (size_t r = 0; r < rules.size(); ++r) {
    for (const SymbolId symbol : rules[r].Rhs) {
      const long row = ctx.RowOf(symbol);
      if (row < 0) continue;
      ++missing[r];
      waitingOn[size_t(row)].push_back(r);
    }
    if (missing[r] == 0) settle(r);
  }
  while (!work.empty()) {
    const size_t row = work.back();
    work.pop_back();
    for (const size_t r : waitingOn[row]) {
      if (--missing[r] == 0) settle(r);
    }
  }
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (productive[row] || !defined[row]) continue;
    ctx.Add(Severity::Error, "unproductive", ctx.headLine[row],
            ctx.Name(row) +
                " derives no string of terminals: every alternative uses a nonterminal that "
                "never finishes");
  }
}

// Calls visit with the row of every nonterminal that can begin the right side of rule, that is,
// that stands after members which all vanish.
template <typename Visit>
void ForEachLeftMember(const Context& ctx, const Rule& rule, Visit visit) {
  for (const SymbolId member : rule.Rhs) {
    if (member == SymbolTable::kEmpty || member == SymbolTable::kHash) continue;
    const long row = ctx.RowOf(member);
    if (row < 0) break;
    visit(size_t(row));
    if (!ctx.G().Nullable[size_t(row)]) break;
  }
}

// Edges A -> B where B can begin a right side of A.
Graph LeftEdges(const Context& ctx) {
  Graph edges(ctx.rows);
  for (const Rule& rule : ctx.G().Rules) {
    const long lhs = ctx.LhsRow(rule);
    if (lhs < 0) continue;
    ForEachLeftMember(ctx, rule, [&](size_t row) { edges[size_t(lhs)].push_back(row); });
  }
  return edges;
}

// Line of the first rule of from that can begin with to.
int LeftEdgeLine(const Context& ctx, size_t from, size_t to) {
  const auto& rules = ctx.G().Rules;
  for (size_t r = 0; r < rules.size(); ++r) {
    if (ctx.LhsRow(rules[r]) != long(from)) continue;
    bool found = false;
    ForEachLeftMember(ctx, rules[r], [&](size_t row) { found |= row == to; });
    if (found) return ctx.ruleLine[r];
  }
  return 0;
}

// The shortest cycle from start back to itself inside its component. parent is all kUnset on
// entry and is left so: only the entries set are reset, so that one search costs its component.
constexpr size_t kUnset = static_cast<size_t>(-1);
std::vector<size_t> CycleThrough(const Graph& edges, const std::vector<size_t>& comp, size_t start,
                                 std::vector<size_t>& parent) {
  std::vector<size_t> touched;
  std::deque<size_t> queue{start};
  std::vector<size_t> cycle;
  while (!queue.empty() && cycle.empty()) {
    const size_t v = queue.front();
    queue.pop_front();
    for (const size_t w : edges[v]) {
      if (comp[w] != comp[start]) continue;
      if (w == start) {
        cycle.push_back(start);
        for (size_t u = v; u != start; u = parent[u]) cycle.push_back(u);
        cycle.push_back(start);
        std::reverse(cycle.begin() + 1, cycle.end() - 1);
        break;
      }
      if (parent[w] == kUnset) {
        parent[w] = v;
        touched.push_back(w);
        queue.push_back(w);
      }
    }
  }
  for (const size_t w : touched) parent[w] = kUnset;
  return cycle;
}

void ReportLeftRecursion(Context& ctx) {
  const Graph edges = LeftEdges(ctx);
  const std::vector<size_t> comp = Components(edges);
  // Only rows on a cycle can start one: the search for each costs its component, not the grammar.
  const std::vector<bool> onCycle = OnCycle(edges, comp);
  std::vector<size_t> parent(ctx.rows, kUnset);
  std::vector<bool> reported(ctx.rows, false);  // by component
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (reported[comp[row]] || !onCycle[row]) continue;
    const std::vector<size_t> cycle = CycleThrough(edges, comp, row, parent);
    if (cycle.empty()) continue;
    reported[comp[row]] = true;
    std::string path;
    for (const size_t r : cycle) path += (path.empty() ? "" : " -> ") + ctx.Name(r);
    const bool direct = cycle.size() == 2;
    ctx.Add(Severity::Error, "left-recursion", LeftEdgeLine(ctx, cycle[0], cycle[1]),
            std::string(direct ? "direct" : "indirect") + " left recursion: " + path +
                "; rewrite it with right recursion");
  }
}

void ReportRuleShapes(Context& ctx) {
  const auto& rules = ctx.G().Rules;
  std::vector<bool> lhsSeen(ctx.rows, false);
  for (size_t r = 0; r < rules.size(); ++r) {
    const Rule& rule = rules[r];
    const size_t lhsRow = size_t(ctx.LhsRow(rule));
    const bool firstOfLhs = !lhsSeen[lhsRow];
    lhsSeen[lhsRow] = true;
    const std::string& lhs = ctx.G().Name(rule.Lhs);
    const auto count = [&](SymbolId s) { return std::count(rule.Rhs.begin(), rule.Rhs.end(), s); };
    if (rule.Rhs.size() == 1 && rule.Rhs.front() == SymbolTable::kEmpty) {
      ctx.Add(Severity::Error, "empty-alternative", ctx.ruleLine[r],
              lhs + " has an empty alternative; write # for the empty right side");
    }
    if (rule.Rhs.size() > 1 && count(SymbolTable::kHash) > 0) {
      ctx.Add(Severity::Error, "hash-not-alone", ctx.ruleLine[r],
              "# must stand alone as the whole right side: " + ctx.Text(rule));
    }
    if (IsTerminal(lhs) && firstOfLhs) {
      ctx.Add(Severity::Error, "terminal-lhs", ctx.ruleLine[r],
              lhs +
                  " heads a line but does not start with A to Z, so no right side "
                  "can use it as a nonterminal");
    }
    if (count(SymbolTable::kEnd) > 0) {
      ctx.Add(Severity::Error, "dollar-terminal", ctx.ruleLine[r],
              "$ is the end marker and cannot be a terminal: " + ctx.Text(rule));
    }
  }
}

}  // namespace

int CheckReport::Count(Severity level) const {
  return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                        [&](const Finding& f) { return f.Level == level; }));
}

CheckReport CheckGrammar(const std::vector<std::string>& lines) {
  CheckReport report;
  ConflictCollector collector;
  report.Analysed = BuildGrammar(
      lines, [](const std::string&) {}, collector.Observer());
  report.Conflicts = collector.Take();
  FindWitnesses(report.Analysed, report.Conflicts);
  Context ctx{lines, report, {}, {}, static_cast<size_t>(report.Analysed.Nonterminals.Count())};
  ScanLines(ctx);
  if (ctx.rows == 0) {
    ReportSlips(ctx);
    ctx.Add(Severity::Error, "no-rules", 0, "no line has the form A := ...");
    return report;
  }
  std::vector<bool> defined(ctx.rows, false);
  ctx.headLine.assign(ctx.rows, 0);
  Graph uses(ctx.rows);
  for (size_t r = 0; r < ctx.G().Rules.size(); ++r) {
    const Rule& rule = ctx.G().Rules[r];
    const long lhs = ctx.LhsRow(rule);
    if (lhs < 0) continue;
    if (!defined[size_t(lhs)]) ctx.headLine[size_t(lhs)] = ctx.ruleLine[r];
    defined[size_t(lhs)] = true;
    for (const SymbolId symbol : rule.Rhs) {
      const long row = ctx.RowOf(symbol);
      if (row >= 0) uses[size_t(lhs)].push_back(size_t(row));
    }
  }
  // Conflicts first: they decide whether the grammar is LL(1).
  std::vector<Finding> lineFindings = std::move(report.Findings);
  report.Findings.clear();
  ReportConflicts(ctx);
  report.Findings.insert(report.Findings.end(), lineFindings.begin(), lineFindings.end());
  ReportUndefined(ctx, defined);
  ReportUnreachable(ctx, uses, defined);
  ReportUnproductive(ctx, defined);
  ReportLeftRecursion(ctx);
  ReportRuleShapes(ctx);
  ReportDuplicates(ctx);
  ReportSlips(ctx);
  return report;
}

}  // namespace Orvane
