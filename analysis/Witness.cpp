#include "analysis/Witness.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_map>

#include "analysis/Derivations.h"
#include "analysis/Pool.h"

namespace Orvane {
namespace {

// How a shortest path reached a row; what the derivation does there.
struct Choice {
  Cost C;
  std::int32_t Rule = -1;  // -1: the row is a source (the start symbol of a context)
  std::uint32_t Pos = 0;   // the place in the rule's right side
  std::uint32_t J = 0;     // a context that starts in what follows: where the lookahead begins
  bool Through = false;    // a context whose lookahead comes from further up
};

using Queue = std::priority_queue<std::pair<Cost, size_t>, std::vector<std::pair<Cost, size_t>>,
                                  std::greater<>>;

// The lookahead of a claim: a terminal, or the end of the input.
constexpr SymbolId kEndOfInput = -2;

struct Place {
  std::uint32_t Rule;
  std::uint32_t Pos;
};

// A row's shortest derivation written out, for rows whose derivation is short: a witness copies
// its tokens and rules instead of walking it again. No rules: not written out.
struct Written {
  std::uint32_t Tokens = 0;  // where its tokens begin in SearchGraph::WrittenTokens
  std::uint32_t TokenCount = 0;
  std::uint32_t Rules = 0;  // where its rules begin in SearchGraph::WrittenRules
  std::uint32_t RuleCount = 0;
};
// The longest derivation written out, in tokens and rules: a bound on the copies of every row.
constexpr std::int64_t kWrittenOut = 64;

// What every lookahead's search reads and none changes: made once, shared by the searches of
// all threads.
struct SearchGraph {
  explicit SearchGraph(const Grammar& grammar)
      : Min(grammar),
        Prefix(grammar.Rules.size()),
        Suffix(grammar.Rules.size()),
        StartEdges(grammar.Rows()),
        ContextEdges(grammar.Rows()),
        ThroughEdges(grammar.Rows()),
        First(grammar.Rows()),
        Reachable(grammar.Rows(), 0),
        Short(grammar.Rows()) {}
  const ShortestDerivations Min;
  std::vector<std::vector<Cost>> Prefix;
  std::vector<std::vector<Cost>> Suffix;
  std::vector<std::vector<Place>> StartEdges;
  std::vector<std::vector<Place>> ContextEdges;
  std::vector<std::vector<Place>> ThroughEdges;  // the context edges after which the rest vanishes
  std::vector<Choice> First;
  std::vector<std::uint8_t> Reachable;
  // Per symbol: the rules whose right side uses it, each once, in order.
  std::unordered_map<SymbolId, std::vector<std::uint32_t>> Uses;
  // Per symbol: the places where it begins a rule's right side (what comes before vanishes).
  std::unordered_map<SymbolId, std::vector<Place>> Begins;
  std::vector<Written> Short;  // per row
  std::vector<SymbolId> WrittenTokens;
  std::vector<std::uint32_t> WrittenRules;
};

// Writes out the shortest derivations of at most kWrittenOut tokens and rules, each row after the
// rows its best rule uses: those take fewer steps, so they are written out before it.
void WriteOutShort(SearchGraph& graph, const Grammar& grammar) {
  const ShortestDerivations& min = graph.Min;
  std::vector<size_t> rows;
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    const Cost cost = min.OfRow(row);
    if (cost.Finite() && min.BestRule(row) >= 0 && cost.Tokens + cost.Steps <= kWrittenOut) {
      rows.push_back(row);
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&](size_t a, size_t b) { return min.OfRow(a).Steps < min.OfRow(b).Steps; });
  std::vector<SymbolId>& tokens = graph.WrittenTokens;
  std::vector<std::uint32_t>& rules = graph.WrittenRules;
  for (const size_t row : rows) {
    const auto rule = static_cast<size_t>(min.BestRule(row));
    const size_t tokensFrom = tokens.size();
    const size_t rulesFrom = rules.size();
    rules.push_back(static_cast<std::uint32_t>(rule));
    bool whole = true;
    for (const SymbolId symbol : min.Rhs(rule)) {
      const Part part = min.PartOf(symbol);
      if (part == Part::Terminal) tokens.push_back(symbol);
      if (part != Part::Nonterminal) continue;
      const Written& below = graph.Short[static_cast<size_t>(grammar.Symbols.Row(symbol))];
      whole = whole && below.RuleCount > 0;
      if (!whole) break;
      for (size_t k = 0; k < below.TokenCount; ++k) tokens.push_back(tokens[below.Tokens + k]);
      for (size_t k = 0; k < below.RuleCount; ++k) rules.push_back(rules[below.Rules + k]);
    }
    if (!whole) {
      tokens.resize(tokensFrom);
      rules.resize(rulesFrom);
      continue;
    }
    graph.Short[row] = Written{static_cast<std::uint32_t>(tokensFrom),
                               static_cast<std::uint32_t>(tokens.size() - tokensFrom),
                               static_cast<std::uint32_t>(rulesFrom),
                               static_cast<std::uint32_t>(rules.size() - rulesFrom)};
  }
}

// What the searches of one lookahead found, per row: all a witness with that lookahead is built
// from, beside the graph.
struct Searched {
  SymbolId Lookahead = SymbolTable::kNone;
  std::vector<Choice> Start;   // the cheapest string the row derives that starts with it
  std::vector<Choice> Follow;  // the cheapest context of the row whose rest starts with it
};

// The choices of one kind of one lookahead's search, as a witness reads them: one per row, or,
// where most rows have none, only those of the rows listed in Rows (in order).
struct Choices {
  const Choice* Of = nullptr;
  const std::uint32_t* Rows = nullptr;
  size_t Count = 0;     // of Rows
  bool Sparse = false;  // false: one choice per row, Rows unused

  const Choice& At(size_t row) const { return Sparse ? Listed(row) : Of[row]; }
  const Choice& Listed(size_t row) const;
};

const Choice kNoChoice;

const Choice& Choices::Listed(size_t row) const {
  const std::uint32_t* const end = Rows + Count;
  const std::uint32_t* const at = std::lower_bound(Rows, end, row);
  return at != end && *at == row ? Of[at - Rows] : kNoChoice;
}

// Where a witness reads the searches of its lookahead.
struct Found {
  SymbolId Lookahead = SymbolTable::kNone;
  Choices Starts;
  Choices Follows;
  explicit Found(const Searched& searched)
      : Lookahead(searched.Lookahead),
        Starts{searched.Start.data()},
        Follows{searched.Follow.data()} {}
  Found(SymbolId lookahead, Choices starts, Choices follows)
      : Lookahead(lookahead), Starts(starts), Follows(follows) {}
  const Choice& Start(size_t row) const {
    if (StartsRead != nullptr) StartsRead->push_back(static_cast<std::uint32_t>(row));
    return Starts.At(row);
  }
  const Choice& Follow(size_t row) const {
    if (FollowsRead != nullptr) FollowsRead->push_back(static_cast<std::uint32_t>(row));
    return Follows.At(row);
  }
  // Where set, the rows whose choices are read are added there, as often as they are read.
  std::vector<std::uint32_t>* StartsRead = nullptr;
  std::vector<std::uint32_t>* FollowsRead = nullptr;
};

// One kind of choices of one lookahead, kept: every row's, or where that takes less room, the
// rows that have one and theirs.
struct KeptChoices {
  std::vector<std::uint32_t> Rows;
  std::vector<Choice> Of;
  bool Sparse = false;

  // Only the choices of the rows in read (sorted and each once on return): the rows the
  // witnesses to be made read, so that no other is asked for.
  void Keep(const std::vector<Choice>& all, std::vector<std::uint32_t>& read) {
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    Sparse = true;
    for (const std::uint32_t row : read) {
      if (!all[row].C.Finite()) continue;
      Rows.push_back(row);
      Of.push_back(all[row]);
    }
    Rows.shrink_to_fit();
    Of.shrink_to_fit();
  }
  void Keep(const std::vector<Choice>& all) {
    size_t some = 0;
    for (const Choice& choice : all) some += choice.C.Finite() ? 1 : 0;
    Sparse = some * (sizeof(Choice) + sizeof(std::uint32_t)) < all.size() * sizeof(Choice);
    if (!Sparse) {
      Of.assign(all.begin(), all.end());
      return;
    }
    Rows.reserve(some);
    Of.reserve(some);
    for (size_t row = 0; row < all.size(); ++row) {
      if (!all[row].C.Finite()) continue;
      Rows.push_back(static_cast<std::uint32_t>(row));
      Of.push_back(all[row]);
    }
  }
  Choices View() const {
    return Sparse ? Choices{Of.data(), Rows.data(), Rows.size(), true} : Choices{Of.data()};
  }
};

// One search at a time per object: the first one made fills the shared graph, and a copy shares
// it with buffers of its own, so that searches of different lookaheads run side by side.
class WitnessSearch {
 public:
  WitnessSearch(const Grammar& grammar, SearchGraph& graph);
  WitnessSearch(const WitnessSearch& other) = default;
  // The searches that depend on the lookahead, into found (its buffers reused).
  void Lookahead(SymbolId a, Searched& found);
  // The claim's witness from the searches of its lookahead.
  Witness Make(const Found& found, const TableClaim& claim);
  // The same into witness, its buffers reused.
  void Make(const Found& found, const TableClaim& claim, Witness& witness);
  // Whether the witnesses made from here on hold their derivations (they do unless told).
  void KeepDerivations(bool keep) { derivations_ = keep; }

 private:
  enum class Mode : std::uint8_t { Min, Start, Chain, Target };
  struct Task {
    SymbolId Symbol;
    Mode How;
    std::uint32_t Level = 0;  // Chain: the level in chain_
  };
  struct Link {
    std::uint32_t Rule;
    std::uint32_t Pos;
    std::uint32_t J;
    bool StartsInRest;  // the lookahead begins after Pos, at J
  };

  std::int32_t RowOf(SymbolId symbol) const {
    return min_.PartOf(symbol) == Part::Nonterminal ? g_.Symbols.Row(symbol) : -1;
  }
  size_t LhsRow(size_t rule) const {
    return static_cast<size_t>(g_.Symbols.Row(g_.Rules[rule].Lhs));
  }
  Cost Prefix(size_t rule, size_t pos) const { return prefix_[rule][pos]; }
  Cost Suffix(size_t rule, size_t pos) const { return suffix_[rule][pos]; }
  // Derives the lookahead first: a terminal equal to it, or a nonterminal by its start path.
  Cost StartOf(SymbolId symbol) const;
  // Fills and returns rest_: the buffer is kept from rule to rule and lookahead to lookahead.
  const std::vector<std::pair<Cost, std::uint32_t>>& RestStarts(size_t rule);
  const std::vector<std::uint32_t>& RulesStartingA();
  void Settle(std::vector<Choice>& best, Queue& queue, size_t row, const Choice& choice);
  void Run(std::vector<Choice>& best, Queue& queue, const std::vector<std::vector<Place>>& edges,
           bool fromLhs, bool throughOnly);
  // The links of the chosen context down to row: one whose rest starts with the lookahead
  // (follow), or one with the row's own part free for it.
  bool BuildChain(size_t row, bool follow);
  void Build(const TableClaim& claim, bool follow, Witness& witness);
  void WhyNone(const TableClaim& claim, Witness& witness) const;

  const Grammar& g_;
  const ShortestDerivations& min_;
  std::vector<std::vector<Cost>>& prefix_;         // per rule: the cost of rhs[0, i), i from 0 to n
  std::vector<std::vector<Cost>>& suffix_;         // per rule: the cost of rhs[i, n)
  std::vector<std::vector<Place>>& startEdges_;    // per row Y: the places where Y starts a rule
  std::vector<std::vector<Place>>& contextEdges_;  // per row B: the nonterminals of B's rules
  std::vector<std::vector<Place>>& throughEdges_;  // those whose rest can vanish, in that order
  std::vector<Choice>& first_;  // the cheapest context of each row: tokens before it and after
  std::vector<std::uint8_t>& reachable_;
  std::unordered_map<SymbolId, std::vector<Place>>& begins_;
  std::unordered_map<SymbolId, std::vector<std::uint32_t>>& uses_;
  const SearchGraph& graph_;  // and the rows' short derivations written out
  std::vector<std::pair<Cost, std::uint32_t>> rest_;
  std::vector<std::uint32_t> candidates_;  // RulesStartingA's result
  std::vector<std::uint32_t> mark_;        // per rule: the stamp of the last search that took it
  std::uint32_t stamp_ = 0;
  SymbolId lookahead_ = SymbolTable::kNone;
  Found found_{Searched{}};  // the lookahead's searches, being made or read
  std::vector<Link> chain_;  // from the start symbol down to the claim's row
  std::vector<Task> tasks_;
  // The witness being built, copied out at its size.
  std::vector<SymbolId> sentence_;
  std::vector<std::uint32_t> derivation_;
  size_t steps_ = 0;  // rules applied so far; derivation_ holds them when derivations_ is set
  bool derivations_ = true;

  void Apply(std::uint32_t rule) {
    ++steps_;
    if (derivations_) derivation_.push_back(rule);
  }
  void Apply(const std::uint32_t* rules, size_t count) {
    steps_ += count;
    if (derivations_) derivation_.insert(derivation_.end(), rules, rules + count);
  }
};

Cost WitnessSearch::StartOf(SymbolId symbol) const {
  switch (min_.PartOf(symbol)) {
    case Part::Terminal:
      return symbol == lookahead_ ? Cost{1, 0} : Cost{};
    case Part::Nonterminal:
      return found_.Start(static_cast<size_t>(g_.Symbols.Row(symbol))).C;
    default:
      return {};
  }
}

// From the right: for each place k, the cheapest way rhs[k, n) derives a string that starts with
// the lookahead, and where the lookahead begins; the symbols before it vanish.
const std::vector<std::pair<Cost, std::uint32_t>>& WitnessSearch::RestStarts(size_t rule) {
  const std::vector<SymbolId>& rhs = min_.Rhs(rule);
  std::vector<std::pair<Cost, std::uint32_t>>& rest = rest_;
  rest.assign(rhs.size() + 1, {Cost{}, 0});
  for (size_t k = rhs.size(); k-- > 0;) {
    rest[k] = {StartOf(rhs[k]) + Suffix(rule, k + 1), static_cast<std::uint32_t>(k)};
    const Cost vanish = min_.Of(rhs[k]);
    if (vanish.Finite() && vanish.Tokens == 0) {
      const Cost later = vanish + rest[k + 1].first;
      if (later < rest[k].first) rest[k] = {later, rest[k + 1].second};
    }
  }
  return rest;
}

WitnessSearch::WitnessSearch(const Grammar& grammar, SearchGraph& graph)
    : g_(grammar),
      min_(graph.Min),
      prefix_(graph.Prefix),
      suffix_(graph.Suffix),
      startEdges_(graph.StartEdges),
      contextEdges_(graph.ContextEdges),
      throughEdges_(graph.ThroughEdges),
      first_(graph.First),
      reachable_(graph.Reachable),
      begins_(graph.Begins),
      uses_(graph.Uses),
      graph_(graph) {
  for (size_t r = 0; r < g_.Rules.size(); ++r) {
    const std::vector<SymbolId>& rhs = min_.Rhs(r);
    prefix_[r].assign(rhs.size() + 1, Cost::Zero());
    suffix_[r].assign(rhs.size() + 1, Cost::Zero());
    for (size_t i = 0; i < rhs.size(); ++i) prefix_[r][i + 1] = prefix_[r][i] + min_.Of(rhs[i]);
    for (size_t i = rhs.size(); i-- > 0;) suffix_[r][i] = min_.Of(rhs[i]) + suffix_[r][i + 1];
    if (g_.Symbols.Row(g_.Rules[r].Lhs) < 0) continue;
    for (size_t i = 0; i < rhs.size(); ++i) {
      const std::int32_t row = RowOf(rhs[i]);
      if (row < 0) continue;
      const Place place{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i)};
      contextEdges_[LhsRow(r)].push_back(place);
      if (suffix_[r][i + 1].Tokens == 0) throughEdges_[LhsRow(r)].push_back(place);
      if (prefix_[r][i].Finite() && prefix_[r][i].Tokens == 0) {
        startEdges_[static_cast<size_t>(row)].push_back(place);
      }
    }
    for (const SymbolId symbol : rhs) {
      std::vector<std::uint32_t>& uses = uses_[symbol];
      if (uses.empty() || uses.back() != r) uses.push_back(static_cast<std::uint32_t>(r));
    }
    for (size_t i = 0; i < rhs.size() && prefix_[r][i].Tokens == 0; ++i) {
      begins_[rhs[i]].push_back(
          Place{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i)});
    }
  }
  WriteOutShort(graph, g_);
  if (g_.Rows() == 0) return;
  // Which rows the start symbol reaches at all, to say why one has no witness.
  reachable_ = min_.Graph().Reachable(0);
  Queue queue;
  Settle(first_, queue, 0, Choice{Cost::Zero()});
  Run(first_, queue, contextEdges_, true, false);
}

void WitnessSearch::Settle(std::vector<Choice>& best, Queue& queue, size_t row,
                           const Choice& choice) {
  if (!choice.C.Finite() || !(choice.C < best[row].C)) return;
  best[row] = choice;
  queue.push({choice.C, row});
}

// Dijkstra over rows. fromLhs: edges go from a rule's left side to the nonterminal at the place
// (contexts); otherwise from that nonterminal to the left side (starts).
void WitnessSearch::Run(std::vector<Choice>& best, Queue& queue,
                        const std::vector<std::vector<Place>>& edges, bool fromLhs,
                        bool throughOnly) {
  while (!queue.empty()) {
    const auto [cost, row] = queue.top();
    queue.pop();
    if (best[row].C < cost) continue;
    for (const Place& place : edges[row]) {
      const size_t r = place.Rule;
      const size_t i = place.Pos;
      if (throughOnly && Suffix(r, i + 1).Tokens != 0) continue;
      const Cost step = Prefix(r, i) + Suffix(r, i + 1) + Cost{0, 1};
      const size_t to = fromLhs ? static_cast<size_t>(RowOf(min_.Rhs(r)[i])) : LhsRow(r);
      Settle(best, queue, to,
             Choice{cost + step, static_cast<std::int32_t>(r), place.Pos, 0, throughOnly});
    }
  }
}

void WitnessSearch::Lookahead(SymbolId a, Searched& found) {
  lookahead_ = a;
  found.Lookahead = a;
  std::vector<Choice>& start = found.Start;
  std::vector<Choice>& follow = found.Follow;
  start.assign(g_.Rows(), Choice{});
  follow.assign(g_.Rows(), Choice{});
  found_ = Found(found);
  if (g_.Rows() == 0) return;
  Queue queue;
  if (a != kEndOfInput) {
    // The places where a begins a right side, in the order of the rules and of their sides.
    const auto begins = begins_.find(a);
    if (begins != begins_.end()) {
      for (const Place& place : begins->second) {
        const size_t r = place.Rule;
        const size_t i = place.Pos;
        const Cost c = Prefix(r, i) + Cost{1, 1} + Suffix(r, i + 1);
        Settle(start, queue, LhsRow(r),
               Choice{c, static_cast<std::int32_t>(r), static_cast<std::uint32_t>(i)});
      }
    }
    Run(start, queue, startEdges_, false, false);
  } else {
    Settle(follow, queue, 0, Choice{Cost::Zero()});
  }
  // A context whose rest starts with a, below a context of the row's own.
  for (const std::uint32_t r : RulesStartingA()) {
    const Cost above = first_[LhsRow(r)].C;
    if (!above.Finite()) continue;
    const std::vector<SymbolId>& rhs = min_.Rhs(r);
    const std::vector<std::pair<Cost, std::uint32_t>>& rest = RestStarts(r);
    for (size_t i = 0; i < rhs.size(); ++i) {
      const std::int32_t row = RowOf(rhs[i]);
      if (row < 0) continue;
      const Cost c = above + Prefix(r, i) + rest[i + 1].first + Cost{0, 1};
      Settle(follow, queue, static_cast<size_t>(row),
             Choice{c, static_cast<std::int32_t>(r), static_cast<std::uint32_t>(i),
                    rest[i + 1].second, false});
    }
  }
  Run(follow, queue, throughEdges_, true, true);
}

// Only a rule with a symbol that derives a string starting with the lookahead can give a context
// whose rest starts with it: the rules that use the lookahead or a row whose start is found, in
// the order of the rules, as a walk over all of them would meet them.
const std::vector<std::uint32_t>& WitnessSearch::RulesStartingA() {
  candidates_.clear();
  if (lookahead_ == kEndOfInput) return candidates_;
  if (mark_.size() != g_.Rules.size()) mark_.assign(g_.Rules.size(), 0);
  if (++stamp_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 1;
  }
  const auto add = [&](SymbolId symbol) {
    const auto uses = uses_.find(symbol);
    if (uses == uses_.end()) return;
    for (const std::uint32_t r : uses->second) {
      if (mark_[r] == stamp_) continue;
      mark_[r] = stamp_;
      candidates_.push_back(r);
    }
  };
  add(lookahead_);
  for (size_t row = 0; row < g_.Rows(); ++row) {
    if (found_.Start(row).C.Finite()) add(g_.Symbols.RowSymbol(row));
  }
  std::sort(candidates_.begin(), candidates_.end());
  return candidates_;
}

// The links from the start symbol down to the claim's row, through the chosen contexts.
bool WitnessSearch::BuildChain(size_t row, bool follow) {
  chain_.clear();
  while (true) {
    const Choice& choice = follow ? found_.Follow(row) : first_[row];
    if (choice.Rule < 0) break;
    const bool startsInRest = follow && !choice.Through;
    chain_.push_back(
        Link{static_cast<std::uint32_t>(choice.Rule), choice.Pos, choice.J, startsInRest});
    if (startsInRest) follow = false;
    row = LhsRow(static_cast<size_t>(choice.Rule));
    if (chain_.size() > g_.Rows() + 1) return false;  // choices of shortest paths never loop
  }
  std::reverse(chain_.begin(), chain_.end());
  return row == 0;
}

void WitnessSearch::Build(const TableClaim& claim, bool follow, Witness& witness) {
  std::vector<Task>& tasks = tasks_;
  tasks.clear();
  sentence_.clear();
  derivation_.clear();
  steps_ = 0;
  const auto pushChildren = [&](size_t rule, size_t from, size_t startAt, size_t chainAt,
                                Mode chainMode, std::uint32_t level) {
    const std::vector<SymbolId>& rhs = min_.Rhs(rule);
    for (size_t k = rhs.size(); k-- > from;) {
      Mode how = Mode::Min;
      if (k == chainAt) how = chainMode;
      if (k == startAt) how = Mode::Start;
      tasks.push_back(Task{rhs[k], how, level});
    }
  };
  const SymbolId root = g_.Symbols.RowSymbol(0);
  tasks.push_back(Task{root, chain_.empty() ? Mode::Target : Mode::Chain, 0});
  constexpr size_t kNone = static_cast<size_t>(-1);
  while (!tasks.empty()) {
    const Task task = tasks.back();
    tasks.pop_back();
    // The chain and the claim's row are expanded by their rules, whatever their text says: the
    // start symbol heads a line even when it does not start with A to Z.
    const bool byRule = task.How == Mode::Chain || task.How == Mode::Target;
    const Part part = min_.PartOf(task.Symbol);
    if (!byRule && part == Part::Vanishes) continue;
    if (!byRule && part == Part::Terminal) {
      sentence_.push_back(task.Symbol);
      continue;
    }
    const auto row = static_cast<size_t>(std::max(g_.Symbols.Row(task.Symbol), 0));
    size_t rule = 0;
    switch (task.How) {
      case Mode::Min: {
        const Written& written = graph_.Short[row];
        if (written.RuleCount > 0) {
          const auto tokens = graph_.WrittenTokens.begin() + written.Tokens;
          sentence_.insert(sentence_.end(), tokens, tokens + written.TokenCount);
          Apply(graph_.WrittenRules.data() + written.Rules, written.RuleCount);
          break;
        }
        rule = static_cast<size_t>(min_.BestRule(row));
        Apply(static_cast<std::uint32_t>(rule));
        pushChildren(rule, 0, kNone, kNone, Mode::Min, 0);
        break;
      }
      case Mode::Start: {
        const Choice& choice = found_.Start(row);
        rule = static_cast<size_t>(choice.Rule);
        Apply(static_cast<std::uint32_t>(rule));
        pushChildren(rule, 0, choice.Pos, kNone, Mode::Min, 0);
        break;
      }
      case Mode::Chain: {
        const Link& link = chain_[task.Level];
        rule = link.Rule;
        Apply(static_cast<std::uint32_t>(rule));
        const bool last = task.Level + 1 == chain_.size();
        pushChildren(rule, 0, link.StartsInRest ? link.J : kNone, link.Pos,
                     last ? Mode::Target : Mode::Chain, task.Level + 1);
        break;
      }
      case Mode::Target: {
        rule = claim.RuleIndex;
        witness.At = sentence_.size();
        witness.Step = steps_;
        Apply(static_cast<std::uint32_t>(rule));
        const size_t startAt = follow ? kNone : RestStarts(rule)[0].second;
        pushChildren(rule, 0, startAt, kNone, Mode::Min, 0);
        break;
      }
    }
  }
  witness.Found = true;
  witness.Sentence.assign(sentence_.begin(), sentence_.end());
  witness.Derivation.assign(derivation_.begin(), derivation_.end());
}

void WitnessSearch::WhyNone(const TableClaim& claim, Witness& witness) const {
  const auto say = [&](Phrase why, std::vector<SymbolId> symbols) {
    witness.Why = why;
    witness.WhySymbols = std::move(symbols);
  };
  const auto row = [&](size_t r) { return g_.Symbols.RowSymbol(r); };
  if (!reachable_[claim.Row]) return say(Phrase::WhyUnreachable, {row(0), row(claim.Row)});
  const auto unproductive = [&](SymbolId symbol) {
    const std::int32_t row = RowOf(symbol);
    return min_.PartOf(symbol) == Part::Missing || (row >= 0 && !min_.Productive(size_t(row)));
  };
  for (const SymbolId symbol : min_.Rhs(claim.RuleIndex)) {
    if (unproductive(symbol)) return say(Phrase::WhyUnproductive, {symbol});
  }
  // A symbol beside the row in the rules that lead to it.
  for (const Rule& rule : g_.Rules) {
    const bool leads = std::find(rule.Rhs.begin(), rule.Rhs.end(),
                                 g_.Symbols.RowSymbol(claim.Row)) != rule.Rhs.end();
    if (!leads) continue;
    for (const SymbolId symbol : rule.Rhs) {
      if (unproductive(symbol)) return say(Phrase::WhyUnproductive, {symbol});
    }
  }
  for (size_t r = 0; r < g_.Rows(); ++r) {
    if (reachable_[r] && !min_.Productive(r)) return say(Phrase::WhyUnproductive, {row(r)});
  }
  say(Phrase::WhyTooLong, {});
  witness.WhyNumbers = {kWitnessTokens};
}

// Either the lookahead begins what the claim's rule derives (its right side starts with it), or
// the right side vanishes and the lookahead follows. A claim made through FIRST may still be
// shown shortest by the second way, and one made through FOLLOW by the first: both are tried.
Witness WitnessSearch::Make(const Found& found, const TableClaim& claim) {
  Witness witness;
  Make(found, claim, witness);
  return witness;
}

void WitnessSearch::Make(const Found& found, const TableClaim& claim, Witness& witness) {
  found_ = found;
  lookahead_ = found.Lookahead;
  witness.Found = false;
  witness.Sentence.clear();
  witness.At = 0;
  witness.Derivation.clear();
  witness.Step = 0;
  witness.Why = Phrase::None;
  witness.WhySymbols.clear();
  witness.WhyNumbers.clear();
  const Cost throughRule = first_[claim.Row].C + RestStarts(claim.RuleIndex)[0].first + Cost{0, 1};
  const Cost vanish = Suffix(claim.RuleIndex, 0);
  const Cost afterRule = vanish.Finite() && vanish.Tokens == 0
                             ? found.Follow(claim.Row).C + vanish + Cost{0, 1}
                             : Cost{};
  const bool follow = afterRule < throughRule;
  const Cost total = follow ? afterRule : throughRule;
  if (!total.Finite()) {
    WhyNone(claim, witness);
    return;
  }
  if (total.Tokens > static_cast<std::int64_t>(kWitnessTokens) ||
      total.Steps > static_cast<std::int64_t>(kWitnessSteps) || !BuildChain(claim.Row, follow)) {
    witness.Why = Phrase::WhyTooLong;
    witness.WhyNumbers = {kWitnessTokens};
    return;
  }
  Build(claim, follow, witness);
}

// The lookahead a claim is searched with.
SymbolId LookaheadOf(const TableClaim& claim) {
  return claim.ViaFollow && claim.Symbol == SymbolTable::kEnd ? kEndOfInput : claim.Symbol;
}

// Every claim of the conflicts by its lookahead, the lookaheads in the order first met.
struct ClaimsByLookahead {
  explicit ClaimsByLookahead(const std::vector<CellConflict>& conflicts) {
    for (size_t c = 0; c < conflicts.size(); ++c) {
      for (size_t k = 0; k < conflicts[c].Claims.size(); ++k) {
        const SymbolId a = LookaheadOf(conflicts[c].Claims[k]);
        auto [slot, isNew] = Of.try_emplace(a, Order.size());
        if (isNew) {
          Order.push_back(a);
          Claims.emplace_back();
        }
        Claims[slot->second].emplace_back(c, k);
      }
    }
  }
  std::vector<SymbolId> Order;
  std::unordered_map<SymbolId, size_t> Of;                     // a lookahead's place in Order
  std::vector<std::vector<std::pair<size_t, size_t>>> Claims;  // (conflict, claim) per lookahead
};

}  // namespace

void FindWitnesses(const Grammar& grammar, std::vector<CellConflict>& conflicts) {
  if (conflicts.empty() || grammar.Rows() == 0) return;
  SearchGraph graph(grammar);
  const WitnessSearch prepared(grammar, graph);
  // One search per lookahead, every claim with that lookahead in it.
  const ClaimsByLookahead claims(conflicts);
  for (CellConflict& conflict : conflicts) {
    conflict.Witnesses.assign(conflict.Claims.size(), Witness{});
  }
  // The lookaheads' searches side by side, each claim's witness in its own place: the same
  // witnesses in the same order whichever thread found them.
  Pool& pool = Pool::Shared();
  std::vector<WitnessSearch> searches(pool.Workers(), prepared);
  std::vector<Searched> found(pool.Workers());
  pool.ForEach(claims.Order.size(), [&](size_t item, size_t worker) {
    WitnessSearch& search = searches[worker];
    search.Lookahead(claims.Order[item], found[worker]);
    for (const auto& [c, k] : claims.Claims[item]) {
      conflicts[c].Witnesses[k] = search.Make(Found(found[worker]), conflicts[c].Claims[k]);
    }
  });
}

namespace {

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

}  // namespace

struct WitnessSearches::Kept {
  Kept(const Grammar& grammar, const std::vector<CellConflict>& conflicts)
      : Graph(grammar), Prepared(grammar, Graph), Claims(conflicts) {}
  SearchGraph Graph;
  const WitnessSearch Prepared;
  // Told apart from every other record, so that a thread's copy of Prepared is never taken for
  // another's.
  const std::uint64_t Serial = NextSerial();
  // The lookaheads and their places; the claims of each only while the searches are made.
  ClaimsByLookahead Claims;
  // The choices of every lookahead in the order of Order.
  std::vector<KeptChoices> Starts;
  std::vector<KeptChoices> Follows;
};

WitnessSearches::WitnessSearches(const Grammar& grammar,
                                 const std::vector<CellConflict>& conflicts) {
  if (conflicts.empty() || grammar.Rows() == 0) return;
  kept_ = std::make_unique<Kept>(grammar, conflicts);
  Kept& kept = *kept_;
  Pool& pool = Pool::Shared();
  std::vector<WitnessSearch> searches(pool.Workers(), kept.Prepared);
  std::vector<Searched> found(pool.Workers());
  const size_t lookaheads = kept.Claims.Order.size();
  kept.Starts.resize(lookaheads);
  kept.Follows.resize(lookaheads);
  // Every lookahead's choices for every row would outweigh the text of the witnesses (about a
  // kilobyte a claim) when the conflicts are few and every row has a choice: then each witness
  // is made once here, and only the choices it reads are kept.
  size_t claims = 0;
  for (const CellConflict& conflict : conflicts) claims += conflict.Claims.size();
  const bool onlyRead = lookaheads * grammar.Rows() * 2 * sizeof(Choice) > claims * 1024;
  std::vector<std::vector<std::uint32_t>> startsRead(onlyRead ? pool.Workers() : 0);
  std::vector<std::vector<std::uint32_t>> followsRead(startsRead.size());
  std::vector<Witness> made(startsRead.size());
  pool.ForEach(lookaheads, [&](size_t item, size_t worker) {
    Searched& mine = found[worker];
    WitnessSearch& search = searches[worker];
    search.Lookahead(kept.Claims.Order[item], mine);
    if (!onlyRead) {
      kept.Starts[item].Keep(mine.Start);
      kept.Follows[item].Keep(mine.Follow);
      return;
    }
    Found reading(mine);
    startsRead[worker].clear();
    followsRead[worker].clear();
    reading.StartsRead = &startsRead[worker];
    reading.FollowsRead = &followsRead[worker];
    for (const auto& [c, k] : kept.Claims.Claims[item]) {
      search.Make(reading, conflicts[c].Claims[k], made[worker]);
    }
    kept.Starts[item].Keep(mine.Start, startsRead[worker]);
    kept.Follows[item].Keep(mine.Follow, followsRead[worker]);
  });
  kept.Claims.Claims = {};
}

WitnessSearches::~WitnessSearches() = default;

const Witness* WitnessSearches::Made(const CellConflict& conflict, size_t claim,
                                     bool derivations) const {
  if (!kept_) return nullptr;
  // A copy of the prepared search per thread, made again only for another record, and one
  // witness whose buffers every later one reuses.
  struct Scratch {
    std::uint64_t Serial = 0;
    std::optional<WitnessSearch> Search;
    Witness Made;
  };
  thread_local Scratch scratch;
  if (scratch.Serial != kept_->Serial) {
    scratch.Search.emplace(kept_->Prepared);
    scratch.Serial = kept_->Serial;
  }
  WitnessSearch& search = *scratch.Search;
  search.KeepDerivations(derivations);
  const TableClaim& asked = conflict.Claims[claim];
  const SymbolId a = LookaheadOf(asked);
  const auto at = kept_->Claims.Of.find(a);
  if (at == kept_->Claims.Of.end()) {
    scratch.Made = Witness{};
    return &scratch.Made;
  }
  const Found found(a, kept_->Starts[at->second].View(), kept_->Follows[at->second].View());
  search.Make(found, asked, scratch.Made);
  return &scratch.Made;
}

std::vector<Witness> WitnessSearches::Of(const CellConflict& conflict, bool derivations) const {
  std::vector<Witness> witnesses;
  if (!kept_) return witnesses;
  witnesses.reserve(conflict.Claims.size());
  for (size_t k = 0; k < conflict.Claims.size(); ++k) {
    witnesses.push_back(*Made(conflict, k, derivations));
  }
  return witnesses;
}

std::vector<SymbolId> RestAfterStep(const Grammar& grammar, const Witness& witness) {
  const ShortestDerivations min(grammar);
  // Each symbol of the form, and whether it is a nonterminal, which a later step may expand.
  std::vector<std::pair<SymbolId, bool>> form{{grammar.Symbols.RowSymbol(0), true}};
  for (size_t step = 0; step < witness.Step; ++step) {
    size_t at = 0;
    while (at < form.size() && !form[at].second) ++at;
    std::vector<std::pair<SymbolId, bool>> replaced;
    for (const SymbolId s : min.Rhs(witness.Derivation[step])) {
      if (min.PartOf(s) != Part::Vanishes) replaced.push_back({s, !SymbolTable::IsTerminal(s)});
    }
    form.erase(form.begin() + static_cast<std::ptrdiff_t>(at));
    form.insert(form.begin() + static_cast<std::ptrdiff_t>(at), replaced.begin(), replaced.end());
  }
  size_t at = 0;
  while (at < form.size() && !form[at].second) ++at;
  std::vector<SymbolId> rest;
  for (size_t k = at + 1; k < form.size(); ++k) rest.push_back(form[k].first);
  return rest;
}

}  // namespace Orvane
