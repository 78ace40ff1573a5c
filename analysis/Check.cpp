#include "analysis/Check.h"

#include <iterator>

#include <algorithm>
#include <cassert>
#include <deque>

#include "analysis/GrammarGraph.h"
#include "analysis/Graph.h"
#include "analysis/Witness.h"
#include "grammar/GrammarLine.h"
#include "text/Text.h"
#include "text/Visible.h"

namespace Orvane {
namespace {

using Graph = std::vector<std::vector<size_t>>;  // by Nonterminals row

struct Context {
  const std::vector<std::string>& lines;
  CheckReport& report;
  std::vector<int> headLine;  // first line each row heads, 0 when it heads none
  size_t rows = 0;
  // The rules as written: a symbol after "#" is still used, as the student wrote it.
  GrammarGraph graph;
  std::vector<std::vector<size_t>> rulesOf;  // by row, the rules it heads

  const Grammar& G() const { return report.Analysed; }
  int Line(size_t rule) const { return G().Rules[rule].Line; }
  const std::string& Name(size_t row) const { return G().RowName(row); }
  // Row of a nonterminal member, or -1 for terminals, "#" and the empty symbol.
  long RowOf(SymbolId symbol) const {
    if (symbol == SymbolTable::kEmpty || G().Symbols.IsTerminal(symbol)) return -1;
    return G().Symbols.Row(symbol);
  }
  // Every left side has a row, whatever its first character.
  long LhsRow(const Rule& rule) const { return G().Symbols.Row(rule.Lhs); }
  std::string Text(const Rule& rule) const { return RuleText(G(), rule); }
  Finding& Add(Severity level, FindingKind kind, int line, Phrase says,
               std::vector<std::string> args = {}) {
    return report.Findings.emplace_back(
        Finding{level, kind, line, says, std::move(args), Phrase::None, 0});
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
Phrase InvisibleIn(std::string_view symbol) {
  const struct {
    std::string_view bytes;
    Phrase name;
  } kinds[] = {{"\t", Phrase::InvisibleTab},
               {"\r", Phrase::InvisibleCr},
               {"\n", Phrase::InvisibleLf},
               {"\u3000", Phrase::InvisibleIdeographicSpace},
               {"\u00A0", Phrase::InvisibleNoBreakSpace},
               {"\u200B", Phrase::InvisibleZeroWidthSpace},
               {"\uFEFF", Phrase::InvisibleByteOrderMark}};
  for (const auto& kind : kinds) {
    if (symbol.find(kind.bytes) != std::string_view::npos) return kind.name;
  }
  for (size_t at = 0; at < symbol.size();) {
    const char32_t code = FindInvisibleFormat(symbol, at);
    if (code != 0 && !IsBidiControl(code)) return Phrase::InvisibleFormat;
  }
  return Phrase::None;
}

// The code point of a bidirectional control or mark, "U+202E", or "" when the symbol has none:
// such a symbol is shown in another order than it is read.
std::string BidiControlIn(std::string_view symbol) {
  for (size_t at = 0; at < symbol.size();) {
    const char32_t code = FindInvisibleFormat(symbol, at);
    if (IsBidiControl(code)) return CodePointName(code);
  }
  return "";
}

// The notation's marks typed in full width, as a Japanese input method gives them: each read as
// part of a symbol (or, for the assignment, not at all), never as the mark meant.
constexpr struct {
  std::string_view wide;
  std::string_view meant;
} kFullWidthMarks[] = {{"\uFF1A\uFF1D", ":="}, {"\uFF1A=", ":="}, {":\uFF1D", ":="},
                       {"\uFF0D\uFF1E", "->"}, {"\uFF5C", "|"},   {"\uFF03", "#"}};

// True when the line holds a full-width mark meant as ":=" or "->": its slip says more than
// "ignored", and more than an arrow found in the half of it that is ASCII.
bool HasFullWidthArrow(std::string_view line) {
  for (const auto& mark : kFullWidthMarks) {
    if ((mark.meant == ":=" || mark.meant == "->") &&
        line.find(mark.wide) != std::string_view::npos)
      return true;
  }
  return false;
}

// Full-width marks of the line, in the order of the table, each named once with the ASCII mark
// it stands for.
void ReportFullWidth(Context& ctx, int number, std::string_view line) {
  for (const auto& mark : kFullWidthMarks) {
    if (line.find(mark.wide) == std::string_view::npos) continue;
    ctx.Add(Severity::Error, FindingKind::FullWidth, number, Phrase::FullWidth,
            {std::string(mark.wide), std::string(mark.meant)});
  }
}

// Slips of other notations, which read as something else: each named on its line with what to
// write instead. They are hints; the text is read as it always is.
void ReportSlips(Context& ctx) {
  for (size_t i = 0; i < ctx.lines.size(); ++i) {
    const std::string_view line = ctx.lines[i];
    const GrammarLine read = ReadLine(line);
    const int number = static_cast<int>(i) + 1;
    ReportFullWidth(ctx, number, line);
    const std::string arrow = HasFullWidthArrow(line) ? std::string() : ArrowOf(line);
    if (arrow == "::=") {
      ctx.Add(Severity::Error, FindingKind::Arrow, number, Phrase::ArrowDoubleColon,
              {std::string(read.Lhs.Of(line))});
    } else if (!arrow.empty()) {
      ctx.Add(Severity::Error, FindingKind::Arrow, number, Phrase::ArrowOther, {arrow});
    }
    if (read.Assign == GrammarLine::kNone) continue;
    if (read.Cut != GrammarLine::kNone) {
      ctx.Add(Severity::Error, FindingKind::SecondAssign, number, Phrase::SecondAssign,
              {VisibleText(Trim(line.substr(read.Cut), kSpace))});
    }
    // The left side, even an empty one, then every symbol of the right side.
    std::vector<std::string> symbols{std::string(read.Lhs.Of(line))};
    for (const std::vector<Span>& alternative : read.Alternatives) {
      for (const Span& symbol : alternative) symbols.emplace_back(symbol.Of(line));
    }
    for (size_t k = 0; k < symbols.size(); ++k) {
      const std::string& symbol = symbols[k];
      const Phrase invisible = InvisibleIn(symbol);
      if (invisible != Phrase::None) {
        ctx.Add(Severity::Error, FindingKind::Invisible, number, Phrase::Invisible,
                {VisibleText(symbol)})
            .Detail = invisible;
      }
      const std::string bidi = BidiControlIn(symbol);
      if (!bidi.empty()) {
        ctx.Add(Severity::Error, FindingKind::Bidi, number, Phrase::BidiControl,
                {VisibleText(symbol), bidi});
      }
      if (k == 0) continue;
      if (symbol == "ε" || symbol == "eps" || symbol == "epsilon" || symbol == "λ" ||
          symbol == "''" || symbol == "\"\"") {
        ctx.Add(Severity::Error, FindingKind::EpsilonWord, number, Phrase::EpsilonWord, {symbol});
      } else if (symbol.size() >= 3 && (symbol.front() == '\'' || symbol.front() == '"') &&
                 symbol.back() == symbol.front()) {
        ctx.Add(Severity::Error, FindingKind::QuotedTerminal, number, Phrase::QuotedTerminal,
                {symbol, symbol.substr(1, symbol.size() - 2)});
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
      ctx.Add(Severity::Error, FindingKind::DuplicateAlternative, ctx.Line(r),
              Phrase::DuplicateAlternative, {ctx.Text(rules[r])});
    }
    earlier.push_back(r);
  }
}

// Lines that give no rule, blank ones aside.
void ReportIgnored(Context& ctx) {
  for (size_t i = 0; i < ctx.lines.size(); ++i) {
    const GrammarLine read = ReadLine(ctx.lines[i]);
    if (read.GivesRules() || read.Why == GrammarLine::Ignored::Blank) continue;
    const bool noAssign = read.Why == GrammarLine::Ignored::NoAssign;
    // An arrow of another notation says more than "ignored"; ReportSlips names it.
    if (noAssign && (!ArrowOf(ctx.lines[i]).empty() || HasFullWidthArrow(ctx.lines[i]))) continue;
    ctx.Add(Severity::Error, FindingKind::IgnoredLine, static_cast<int>(i) + 1,
            noAssign ? Phrase::IgnoredNoAssign : Phrase::IgnoredNoLhs);
  }
}

void ReportConflicts(Context& ctx) {
  const auto& conflicts = ctx.report.Conflicts;
  for (size_t c = 0; c < conflicts.size(); ++c) {
    const int line = ctx.Line(conflicts[c].Claims.back().RuleIndex);
    ctx.Add(Severity::Error, FindingKind::Conflict, line, Phrase::None).Conflict = c;
  }
}

// Rows that head at least one rule, and the line where each row is first used on a right side.
void ReportUndefined(Context& ctx, const std::vector<bool>& defined) {
  std::vector<int> firstUse(ctx.rows, 0);
  for (size_t r = 0; r < ctx.G().Rules.size(); ++r) {
    for (const SymbolId symbol : ctx.G().Rules[r].Rhs) {
      const long row = ctx.RowOf(symbol);
      if (row >= 0 && firstUse[size_t(row)] == 0) firstUse[size_t(row)] = ctx.Line(r);
    }
  }
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (defined[row]) continue;
    ctx.Add(Severity::Error, FindingKind::Undefined, firstUse[row], Phrase::Undefined,
            {ctx.Name(row)});
  }
}

void ReportUnreachable(Context& ctx, const std::vector<bool>& defined) {
  const GrammarGraph::Flags seen = ctx.graph.Reachable(0);
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (seen[row] || !defined[row]) continue;
    ctx.Add(Severity::Warning, FindingKind::Unreachable, ctx.headLine[row], Phrase::Unreachable,
            {ctx.Name(row), ctx.Name(0)});
  }
}

void ReportUnproductive(Context& ctx, const std::vector<bool>& defined) {
  const GrammarGraph::Flags productive = ctx.graph.Productive();
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (productive[row] || !defined[row]) continue;
    ctx.Add(Severity::Error, FindingKind::Unproductive, ctx.headLine[row], Phrase::Unproductive,
            {ctx.Name(row)});
  }
}

// Line of the first rule of from that can begin with to. Every rule has a row, so the graph's
// productions are the rules.
int LeftEdgeLine(const Context& ctx, size_t from, size_t to) {
  for (const size_t r : ctx.rulesOf[from]) {
    bool found = false;
    ctx.graph.ForEachLeftCorner(r, ctx.G().Nullable, false,
                                [&](size_t row) { found |= row == to; });
    if (found) return ctx.Line(r);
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

// The first member of a right side that is not "#" or the empty symbol, or kEmpty.
SymbolId FirstMember(const Rule& rule) {
  for (const SymbolId member : rule.Rhs) {
    if (member != SymbolTable::kEmpty && member != SymbolTable::kHash) return member;
  }
  return SymbolTable::kEmpty;
}

// Where to stands among the members of rule that can begin it (those after members that all
// vanish), or the size of the right side when it cannot begin it.
size_t LeftPlace(const Context& ctx, const Rule& rule, size_t to) {
  for (size_t k = 0; k < rule.Rhs.size(); ++k) {
    const SymbolId member = rule.Rhs[k];
    if (member == SymbolTable::kEmpty || member == SymbolTable::kHash) continue;
    const long row = ctx.RowOf(member);
    if (row < 0) break;
    if (size_t(row) == to) return k;
    if (!ctx.G().Nullable[size_t(row)]) break;
  }
  return rule.Rhs.size();
}

// The first rule of from that can begin with to, preferring one where to stands first; the
// number of rules when there is none.
size_t LeftEdgeRule(const Context& ctx, size_t from, size_t to) {
  const auto& rules = ctx.G().Rules;
  size_t found = rules.size();
  for (const size_t r : ctx.rulesOf[from]) {
    const size_t at = LeftPlace(ctx, rules[r], to);
    if (at == rules[r].Rhs.size()) continue;
    if (rules[r].Rhs[at] == FirstMember(rules[r])) return r;
    if (found == rules.size()) found = r;
  }
  return found;
}

// The member that vanishes in front of the next row on some step of the cycle, or kEmpty when
// every step begins a right side outright.
SymbolId HiddenBy(const Context& ctx, const std::vector<size_t>& cycle) {
  for (size_t k = 0; k + 1 < cycle.size(); ++k) {
    const size_t r = LeftEdgeRule(ctx, cycle[k], cycle[k + 1]);
    if (r >= ctx.G().Rules.size()) continue;
    const SymbolId first = FirstMember(ctx.G().Rules[r]);
    if (ctx.RowOf(first) != long(cycle[k + 1])) return first;
  }
  return SymbolTable::kEmpty;
}

// One shortest cycle through each component of edges that has one, found from its first row.
std::vector<std::vector<size_t>> CyclesOf(const Graph& edges, const std::vector<size_t>& comp) {
  // Only rows on a cycle can start one: the search for each costs its component, not the grammar.
  const std::vector<bool> onCycle = OnCycle(edges, comp);
  std::vector<size_t> parent(edges.size(), kUnset);
  std::vector<bool> found(edges.size(), false);  // by component
  std::vector<std::vector<size_t>> cycles;
  for (size_t row = 0; row < edges.size(); ++row) {
    if (found[comp[row]] || !onCycle[row]) continue;
    std::vector<size_t> cycle = CycleThrough(edges, comp, row, parent);
    if (cycle.empty()) continue;
    found[comp[row]] = true;
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

// True when the symbol derives the empty string: "#", the empty symbol or a nullable row.
bool Vanishes(const Context& ctx, SymbolId symbol) {
  if (symbol == SymbolTable::kEmpty || symbol == SymbolTable::kHash) return true;
  const long row = ctx.RowOf(symbol);
  return row >= 0 && ctx.G().Nullable[size_t(row)];
}

// True when some rule of row is empty outright: it vanishes in one step.
bool EmptyRule(const Context& ctx, long row) {
  if (row < 0) return false;
  for (const size_t r : ctx.rulesOf[size_t(row)]) {
    const Rule& rule = ctx.G().Rules[r];
    if (std::all_of(rule.Rhs.begin(), rule.Rhs.end(),
                    [](SymbolId s) { return s == SymbolTable::kHash || s == SymbolTable::kEmpty; }))
      return true;
  }
  return false;
}

// One step of a cycle of left corners: the rule taken and where the next row stands in it.
struct CycleStep {
  size_t rule;
  size_t at;
};

// The rule of from that derives to alone (every other member vanishes), or with alone false,
// the first that can begin with to (LeftEdgeRule).
CycleStep StepTo(const Context& ctx, size_t from, size_t to, bool alone) {
  const auto& rules = ctx.G().Rules;
  if (!alone) {
    const size_t r = LeftEdgeRule(ctx, from, to);
    return {r, r < rules.size() ? LeftPlace(ctx, rules[r], to) : 0};
  }
  for (const size_t r : ctx.rulesOf[from]) {
    const auto& rhs = rules[r].Rhs;
    for (size_t k = 0; k < rhs.size(); ++k) {
      if (ctx.RowOf(rhs[k]) == long(to) &&
          std::all_of(rhs.begin() + long(k) + 1, rhs.end(),
                      [&](SymbolId s) { return Vanishes(ctx, s); }))
        return {r, k};
      if (!Vanishes(ctx, rhs[k])) break;
    }
  }
  return {rules.size(), 0};
}

// A sentential form: head, then tail. A long tail shows its first symbols and "…", so that the
// text of a long cycle grows with its length, not with its square.
std::string FormText(const Context& ctx, const std::vector<SymbolId>& head,
                     const std::vector<SymbolId>& tail) {
  constexpr size_t kShown = 4;
  std::string text;
  size_t shown = 0;
  const auto put = [&](SymbolId s) {
    if (shown == kShown) return;
    if (!text.empty()) text += ' ';
    text += ctx.G().Name(s);
    ++shown;
  };
  for (const SymbolId s : head) put(s);
  for (const SymbolId s : tail) put(s);
  if (head.size() + tail.size() > kShown) text += " …";
  return text;
}

// The derivation along a cycle of left corners, each sentential form written out: "E ⇒ E + T",
// "S ⇒ A ⇒ B ⇒ S", "S ⇒ B S ⇒ S" when B := #. A rule is one step, "⇒"; members that vanish are
// one step more when a single one goes by its empty rule, and "⇒⁺" when it takes several. For a
// cycle (alone) everything beside the next row vanishes; for a left recursion what follows it
// stays behind. vanishing gets the members that vanish on the way, each once.
std::string DerivationText(const Context& ctx, const std::vector<size_t>& cycle, bool alone,
                           std::vector<SymbolId>* vanishing = nullptr) {
  std::string text = ctx.Name(cycle.front());
  std::vector<SymbolId> tail;
  for (size_t k = 0; k + 1 < cycle.size(); ++k) {
    const CycleStep step = StepTo(ctx, cycle[k], cycle[k + 1], alone);
    if (step.rule >= ctx.G().Rules.size()) break;  // cannot happen for an edge of the graph
    const Rule& rule = ctx.G().Rules[step.rule];
    std::vector<SymbolId> before, next, after;
    for (size_t m = 0; m < rule.Rhs.size(); ++m) {
      const SymbolId s = rule.Rhs[m];
      if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) continue;
      (m < step.at ? before : m == step.at ? next : after).push_back(s);
    }
    std::vector<SymbolId> whole = before;
    whole.insert(whole.end(), next.begin(), next.end());
    whole.insert(whole.end(), after.begin(), after.end());
    text += " ⇒ " + FormText(ctx, whole, tail);
    std::vector<SymbolId> gone = before;
    if (alone) gone.insert(gone.end(), after.begin(), after.end());
    if (!gone.empty()) {
      const bool one = gone.size() == 1 && EmptyRule(ctx, ctx.RowOf(gone.front()));
      if (alone) after.clear();
      next.insert(next.end(), after.begin(), after.end());
      text += (one ? " ⇒ " : " ⇒⁺ ") + FormText(ctx, next, tail);
      if (vanishing != nullptr) {
        for (const SymbolId s : gone) {
          if (std::find(vanishing->begin(), vanishing->end(), s) == vanishing->end())
            vanishing->push_back(s);
        }
      }
    }
    tail.insert(tail.begin(), after.begin(), after.end());
  }
  return text;
}

// Symbols that derive one another alone. Every sentence through them has endlessly many
// derivations; rewriting to right recursion cannot mend that, so they are named apart, and the
// left recursion of their component is not reported again. Returns the rows of such components.
std::vector<bool> ReportCycles(Context& ctx) {
  const Graph edges = ctx.graph.LeftCorners(ctx.G().Nullable, true);
  const std::vector<size_t> comp = Components(edges);
  std::vector<bool> cyclicComp(ctx.rows, false);
  const GrammarGraph::Flags reached = ctx.graph.Reachable(0);
  const GrammarGraph::Flags productive = ctx.graph.Productive();
  for (const std::vector<size_t>& cycle : CyclesOf(edges, comp)) {
    cyclicComp[comp[cycle.front()]] = true;
    std::vector<SymbolId> vanishing;
    const std::string path = DerivationText(ctx, cycle, true, &vanishing);
    const int line = LeftEdgeLine(ctx, cycle[0], cycle[1]);
    const std::string& name = ctx.Name(cycle.front());
    // Only a sentence the grammar derives makes it ambiguous.
    const Phrase ambiguous =
        reached[cycle.front()] && productive[cycle.front()] ? Phrase::CycleAmbiguous : Phrase::None;
    if (!vanishing.empty()) {
      std::string names;
      for (const SymbolId s : vanishing) names += (names.empty() ? "" : " ") + ctx.G().Name(s);
      ctx.Add(Severity::Error, FindingKind::Cycle, line, Phrase::CycleVanishing,
              {path, names, name})
          .Detail = ambiguous;
    } else {
      ctx.Add(Severity::Error, FindingKind::Cycle, line,
              cycle.size() == 2 ? Phrase::CycleSelf : Phrase::Cycle, {path, name})
          .Detail = ambiguous;
    }
  }
  std::vector<bool> onCycle(ctx.rows, false);
  for (size_t row = 0; row < ctx.rows; ++row) onCycle[row] = cyclicComp[comp[row]];
  return onCycle;
}

void ReportLeftRecursion(Context& ctx, const std::vector<bool>& cyclic) {
  // Edges A -> B where B can begin a right side of A.
  const Graph edges = ctx.graph.LeftCorners(ctx.G().Nullable);
  const std::vector<size_t> comp = Components(edges);
  std::vector<bool> skip(ctx.rows, false);  // by component
  for (size_t row = 0; row < ctx.rows; ++row) {
    if (cyclic[row]) skip[comp[row]] = true;
  }
  for (const std::vector<size_t>& cycle : CyclesOf(edges, comp)) {
    if (skip[comp[cycle.front()]]) continue;
    const std::string path = DerivationText(ctx, cycle, false);
    const int line = LeftEdgeLine(ctx, cycle[0], cycle[1]);
    const SymbolId hidden = HiddenBy(ctx, cycle);
    if (hidden != SymbolTable::kEmpty) {
      ctx.Add(Severity::Error, FindingKind::LeftRecursion, line, Phrase::LeftRecursionHidden,
              {path, ctx.G().Name(hidden)});
    } else {
      ctx.Add(Severity::Error, FindingKind::LeftRecursion, line,
              cycle.size() == 2 ? Phrase::LeftRecursionDirect : Phrase::LeftRecursionIndirect,
              {path});
    }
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
      ctx.Add(Severity::Error, FindingKind::EmptyAlternative, ctx.Line(r), Phrase::EmptyAlternative,
              {lhs});
    }
    if (rule.Rhs.size() > 1 && count(SymbolTable::kHash) > 0) {
      ctx.Add(Severity::Error, FindingKind::HashNotAlone, ctx.Line(r), Phrase::HashNotAlone,
              {ctx.Text(rule)});
    }
    if (IsTerminal(lhs) && firstOfLhs) {
      ctx.Add(Severity::Error, FindingKind::TerminalLhs, ctx.Line(r), Phrase::TerminalLhs, {lhs});
    }
    if (count(SymbolTable::kEnd) > 0) {
      ctx.Add(Severity::Error, FindingKind::DollarTerminal, ctx.Line(r), Phrase::DollarTerminal,
              {ctx.Text(rule)});
    }
  }
}

}  // namespace

const char* KindName(FindingKind kind) {
  constexpr const char* kNames[] = {"conflict",
                                    "ignored-line",
                                    "undefined",
                                    "unreachable",
                                    "unproductive",
                                    "cycle",
                                    "left-recursion",
                                    "empty-alternative",
                                    "hash-not-alone",
                                    "terminal-lhs",
                                    "dollar-terminal",
                                    "no-rules",
                                    "arrow",
                                    "second-assign",
                                    "epsilon-word",
                                    "quoted-terminal",
                                    "invisible",
                                    "bidi",
                                    "duplicate-alternative",
                                    "full-width"};
  static_assert(std::size(kNames) == size_t(FindingKind::FullWidth) + 1,
                "one for every FindingKind");
  return kNames[size_t(kind)];
}

int CheckReport::Count(Severity level) const {
  return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                        [&](const Finding& f) { return f.Level == level; }));
}

CheckReport AnalyseGrammar(const std::vector<std::string>& lines, SetPasses* passes) {
  CheckReport report;
  ConflictCollector collector;
  report.Analysed = BuildGrammar(
      lines, [](const std::string&) {}, collector.Observer(), passes);
  report.Conflicts = collector.Take();
  return report;
}

CheckReport CheckGrammar(const std::vector<std::string>& lines, SetPasses* passes, bool witnesses) {
  CheckReport report = AnalyseGrammar(lines, passes);
  if (witnesses) FindWitnesses(report.Analysed, report.Conflicts);
  const auto rows = static_cast<size_t>(report.Analysed.Nonterminals.Count());
  Context ctx{lines, report, {}, rows, GraphOf(report.Analysed, Reading::Written), {}};
  assert(ctx.graph.Productions() == report.Analysed.Rules.size());
  ReportIgnored(ctx);
  if (ctx.rows == 0) {
    ReportSlips(ctx);
    ctx.Add(Severity::Error, FindingKind::NoRules, 0, Phrase::NoRules);
    return report;
  }
  std::vector<bool> defined(ctx.rows, false);
  ctx.headLine.assign(ctx.rows, 0);
  ctx.rulesOf.assign(ctx.rows, {});
  for (size_t r = 0; r < ctx.G().Rules.size(); ++r) {
    const long lhs = ctx.LhsRow(ctx.G().Rules[r]);
    if (lhs < 0) continue;
    if (!defined[size_t(lhs)]) ctx.headLine[size_t(lhs)] = ctx.Line(r);
    ctx.rulesOf[size_t(lhs)].push_back(r);
    defined[size_t(lhs)] = true;
  }
  // Conflicts first: they decide whether the grammar is LL(1).
  std::vector<Finding> lineFindings = std::move(report.Findings);
  report.Findings.clear();
  ReportConflicts(ctx);
  report.Findings.insert(report.Findings.end(), lineFindings.begin(), lineFindings.end());
  ReportUndefined(ctx, defined);
  ReportUnreachable(ctx, defined);
  ReportUnproductive(ctx, defined);
  ReportLeftRecursion(ctx, ReportCycles(ctx));
  ReportRuleShapes(ctx);
  ReportDuplicates(ctx);
  ReportSlips(ctx);
  return report;
}

}  // namespace Orvane
