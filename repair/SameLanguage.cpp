#include "repair/SameLanguage.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Orvane {
namespace {

// The work one comparison may take: sentences joined, over every pass of every listing of both
// grammars (each length's listing starts again from nothing). About a tenth of a second on a
// common machine. The fuzz build sets a smaller one (ORVANE_FUZZ_LANGUAGE_WORK): its runs reach
// the bound, and every way to it, on smaller listings, in a fraction of the time.
#ifdef ORVANE_FUZZ_LANGUAGE_WORK
constexpr size_t kWorkBudget = ORVANE_FUZZ_LANGUAGE_WORK;
#else
constexpr size_t kWorkBudget = 250'000;
#endif

// A set of 64-bit keys, open addressing; the key ~0 is never stored.
class KeySet {
 public:
  // True when key was absent and is now in.
  bool Insert(std::uint64_t key) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    size_t at = Slot(key);
    while (slots_[at] != kFree) {
      if (slots_[at] == key) return false;
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = key;
    ++count_;
    return true;
  }

 private:
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};
  size_t Slot(std::uint64_t key) const {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key >> 20) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<std::uint64_t> old(std::max<size_t>(64, 2 * slots_.size()), kFree);
    old.swap(slots_);
    count_ = 0;
    for (const std::uint64_t key : old) {
      if (key != kFree) Insert(key);
    }
  }
  std::vector<std::uint64_t> slots_;
  size_t count_ = 0;
};

// A map of 64-bit keys to 32-bit values, open addressing; the key ~0 is never stored.
class KeyMap {
 public:
  // The value of key, given value first when key was absent; and whether it was.
  std::pair<std::uint32_t, bool> TryEmplace(std::uint64_t key, std::uint32_t value) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    size_t at = Slot(key);
    while (slots_[at].Key != kFree) {
      if (slots_[at].Key == key) return {slots_[at].Value, false};
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = {key, value};
    ++count_;
    return {value, true};
  }

 private:
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};
  struct Entry {
    std::uint64_t Key;
    std::uint32_t Value;
  };
  size_t Slot(std::uint64_t key) const {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key >> 20) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Entry> old(std::max<size_t>(64, 2 * slots_.size()), Entry{kFree, 0});
    old.swap(slots_);
    count_ = 0;
    for (const Entry& slot : old) {
      if (slot.Key != kFree) TryEmplace(slot.Key, slot.Value);
    }
  }
  std::vector<Entry> slots_;
  size_t count_ = 0;
};

// Every sentence of a comparison, made once: a sentence is a node, its first token and the node
// of the rest; node 0 is the empty sentence. The same tokens make the same node, so two
// sentences are equal when their nodes are, in either grammar: tokens are numbered by their text
// across both.
class SentenceArena {
 public:
  using Node = std::uint32_t;
  static constexpr Node kEmpty = 0;

  SentenceArena() : nodes_(1, {0, 0}) {}

  // The token number of a terminal's text.
  std::uint32_t Token(std::string_view text) {
    if (const auto at = tokens_.find(text); at != tokens_.end()) return at->second;
    const auto token = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(text);
    tokens_.emplace(names_.back(), token);
    return token;
  }
  Node Cons(std::uint32_t token, Node rest) {
    const std::uint64_t key = std::uint64_t{token} << 32 | rest;
    const auto [node, added] = cons_.TryEmplace(key, static_cast<Node>(nodes_.size()));
    if (added) nodes_.push_back({token, rest});
    return node;
  }
  // The tokens of head, then those of rest.
  Node Join(Node head, Node rest) {
    if (head == kEmpty) return rest;
    if (rest == kEmpty) return head;
    buffer_.clear();
    for (Node n = head; n != kEmpty; n = nodes_[n].Rest) buffer_.push_back(nodes_[n].Token);
    for (size_t i = buffer_.size(); i-- > 0;) rest = Cons(buffer_[i], rest);
    return rest;
  }
  size_t Size() const { return nodes_.size(); }
  // The sentence's text: tokens one space apart.
  std::string Text(Node node) const {
    std::string text;
    for (Node n = node; n != kEmpty; n = nodes_[n].Rest) {
      if (!text.empty()) text += ' ';
      text += names_[nodes_[n].Token];
    }
    return text;
  }

 private:
  struct Cell {
    std::uint32_t Token;
    Node Rest;
  };
  std::vector<Cell> nodes_;
  KeyMap cons_;
  // Its own copies of the names, so that it outlives the grammars it was made from.
  std::map<std::string, std::uint32_t, std::less<>> tokens_;
  std::vector<std::string> names_;
  std::vector<std::uint32_t> buffer_;
};

using Node = SentenceArena::Node;
using Sentences = std::vector<Node>;  // each once, in no order

// What a listing did, pass by pass: the work spent on the sentences of each length, and the
// lengths (bit k for length k) to which the pass added a sentence.
struct PassLog {
  std::vector<std::vector<size_t>> Work;
  std::vector<std::uint64_t> Added;

  // The work of the same listing up to fewer tokens. The sentences of a length are made from
  // shorter ones only, so that listing makes the same sentences of each length in the same
  // passes; it stops after the first pass that adds none of up to its length.
  size_t WorkUpTo(size_t maxTokens) const {
    const std::uint64_t lengths = (std::uint64_t{2} << maxTokens) - 1;
    size_t work = 0;
    for (size_t pass = 0; pass < Work.size(); ++pass) {
      for (size_t length = 0; length <= maxTokens; ++length) work += Work[pass][length];
      if ((Added[pass] & lengths) == 0) break;
    }
    return work;
  }
};

// Every sentence of up to maxTokens tokens that each row derives, by length: passes over the
// rules until a pass adds nothing, each right side's sentences built from its end, so that
// nothing recurses on a long side. Nothing when the work would pass the budget.
// spent counts the work of the comparison so far, this listing's included.
// log, when given, receives what each pass did.
std::optional<std::vector<Sentences>> ListSentences(const Grammar& grammar, size_t maxTokens,
                                                    size_t& spent, SentenceArena& arena,
                                                    PassLog* log = nullptr) {
  const size_t lengths = maxTokens + 1;
  // rows[row * lengths + length]; rowHas holds (row * lengths + length, node) of each.
  std::vector<Sentences> rows(grammar.Rows() * lengths);
  KeySet rowHas;
  const auto over = [&](size_t more, size_t length) {
    spent += more;
    if (log != nullptr) log->Work.back()[length] += more;
    return spent > kWorkBudget;
  };
  // Each terminal's token, numbered on first use.
  std::vector<std::int64_t> tokens(grammar.Symbols.IdLimit(), -1);
  const auto tokenOf = [&](SymbolId symbol) {
    std::int64_t& token = tokens[static_cast<size_t>(symbol)];
    if (token < 0) token = arena.Token(grammar.Name(symbol));
    return static_cast<std::uint32_t>(token);
  };
  // A terminal's row is -1; so is that of a symbol without one, which stands for itself.
  const auto RowOf = [&](SymbolId symbol) {
    return SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
  };
  static const Sentences kEmptyOnly{SentenceArena::kEmpty};
  // Bit k: the row has sentences of length k.
  std::vector<std::uint64_t> rowMask(grammar.Rows(), 0);
  // The set being made of one length: each node marked with the set's number once in it.
  std::vector<std::uint32_t> mark;
  std::uint32_t making = 0;
  const auto add = [&](Sentences& set, Node node) {
    if (mark.size() <= node) mark.resize(std::max<size_t>(2 * mark.size(), node + 1), 0);
    if (mark[node] == making) return;
    mark[node] = making;
    set.push_back(node);
  };
  std::vector<Sentences> tail(lengths), next(lengths);
  const std::vector<SymbolId> none;
  for (bool changed = true; changed;) {
    changed = false;
    if (log != nullptr) {
      log->Work.emplace_back(lengths, 0);
      log->Added.push_back(0);
    }
    for (const Rule& rule : grammar.Rules) {
      const auto lhs = size_t(grammar.Symbols.Row(rule.Lhs));
      const std::vector<SymbolId>& rhs = PushesNothing(rule) ? none : rule.Rhs;
      // tail[len]: the sentences of the side from position i on.
      for (Sentences& t : tail) t.clear();
      tail[0].push_back(SentenceArena::kEmpty);
      std::uint64_t tailMask = 1;
      for (size_t i = rhs.size(); i-- > 0;) {
        // Only the lengths that have sentences on both sides are joined: bit k of a mask says
        // that length k has some.
        std::uint64_t headMask = 0;
        const SymbolId symbol = rhs[i];
        const std::int32_t row = RowOf(symbol);
        if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) {
          headMask = 1;
        } else if (row >= 0) {
          headMask = rowMask[size_t(row)];
        } else {
          headMask = 2;  // a terminal: itself, of length one
        }
        std::uint64_t nextMask = 0;
        for (size_t length = 0; length <= maxTokens; ++length) {
          Sentences& into = next[length];
          into.clear();
          ++making;
          for (std::uint64_t restBits = tailMask & ((std::uint64_t{2} << length) - 1); restBits;
               restBits &= restBits - 1) {
            const auto restLength = static_cast<size_t>(std::countr_zero(restBits));
            const size_t own = length - restLength;
            if ((headMask >> own & 1) == 0) continue;
            const Sentences& rest = tail[restLength];
            if (row < 0 && symbol != SymbolTable::kHash && symbol != SymbolTable::kEmpty) {
              const std::uint32_t token = tokenOf(symbol);
              for (const Node r : rest) add(into, arena.Cons(token, r));
              if (over(rest.size(), length)) return std::nullopt;
              continue;
            }
            const Sentences& from = row >= 0 ? rows[size_t(row) * lengths + own] : kEmptyOnly;
            for (const Node h : from) {
              for (const Node r : rest) add(into, arena.Join(h, r));
            }
            if (over(from.size() * rest.size(), length)) return std::nullopt;
          }
          if (!into.empty()) nextMask |= std::uint64_t{1} << length;
        }
        tail.swap(next);
        tailMask = nextMask;
      }
      for (size_t length = 0; length <= maxTokens; ++length) {
        const size_t at = lhs * lengths + length;
        for (const Node s : tail[length]) {
          if (rowHas.Insert(std::uint64_t{at} << 32 | s)) {
            rows[at].push_back(s);
            rowMask[lhs] |= std::uint64_t{1} << length;
            if (log != nullptr) log->Added.back() |= std::uint64_t{1} << length;
            changed = true;
          }
        }
      }
    }
  }
  // Only the start symbol's are compared.
  rows.resize(lengths);
  return rows;
}

}  // namespace

// One grammar's sentences as they were listed once: the arena that holds them, the longest
// listing and what each of its passes did.
struct LanguageListing::Listed {
  Grammar First;
  size_t MaxTokens = 0;
  SentenceArena Arena;
  std::optional<std::vector<Sentences>> Longest;
  size_t Spent = 0;
  PassLog Log;
};

LanguageListing::LanguageListing(const Grammar& first, size_t maxTokens) {
  assert(maxTokens < 64);  // a length's bit in a 64-bit mask
  auto listed = std::make_shared<Listed>();
  listed->First = first;
  listed->MaxTokens = maxTokens;
  if (first.Rows() > 0) {
    listed->Longest =
        ListSentences(listed->First, maxTokens, listed->Spent, listed->Arena, &listed->Log);
  }
  listed_ = std::move(listed);
}

LanguageComparison CompareLanguages(const Grammar& first, const Grammar& second, size_t maxTokens) {
  return CompareLanguages(LanguageListing(first, maxTokens), second);
}

LanguageComparison CompareLanguages(const LanguageListing& listing, const Grammar& second) {
  const LanguageListing::Listed& made = *listing.listed_;
  const Grammar& first = made.First;
  const size_t maxTokens = made.MaxTokens;
  LanguageComparison result;
  if (first.Rows() == 0 || second.Rows() == 0) {
    result.Same = first.Rows() == second.Rows();
    return result;
  }
  // Longer and longer, while the work stays within its bound: the last lists that were made
  // whole decide. Each length's listing is the longest one's up to fewer tokens, and its work
  // the longest one's log tells: the longest are listed once, when each takes no more than the
  // bound, and the others are listed one after another only when one does. The first grammar's
  // longest listing was made once; this comparison adds the second's to a copy of its arena.
  SentenceArena arena = made.Arena;
  std::optional<std::vector<Sentences>> ownA, b;
  const std::vector<Sentences>* a = nullptr;
  size_t spentB = 0;
  PassLog logB;
  const std::optional<std::vector<Sentences>>& longestA = made.Longest;
  auto longestB = longestA ? ListSentences(second, maxTokens, spentB, arena, &logB) : std::nullopt;
  if (longestA && longestB) {
    size_t spent = 0;
    bool listed = false;
    for (size_t upTo = 0; upTo <= maxTokens; ++upTo) {
      spent += made.Log.WorkUpTo(upTo);
      if (spent > kWorkBudget) break;
      spent += logB.WorkUpTo(upTo);
      if (spent > kWorkBudget) break;
      listed = true;
      result.UpTo = upTo;
    }
    if (listed) {
      a = &*longestA;
      b = std::move(longestB);
    }
  } else {
    size_t spent = 0;
    for (size_t upTo = 0; upTo <= maxTokens; ++upTo) {
      auto longerA = ListSentences(first, upTo, spent, arena);
      auto longerB = longerA ? ListSentences(second, upTo, spent, arena) : std::nullopt;
      if (!longerA || !longerB) break;
      ownA = std::move(longerA);
      a = &*ownA;
      b = std::move(longerB);
      result.UpTo = upTo;
    }
  }
  if (!a) return result;
  for (size_t length = 0; length <= result.UpTo; ++length) {
    Sentences x = (*a)[length];
    Sentences y = (*b)[length];
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    std::vector<Node> onlyX, onlyY;
    std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(onlyX));
    std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(onlyY));
    if (onlyX.empty() && onlyY.empty()) continue;
    // The least by text of each side's own.
    const auto least = [&](const std::vector<Node>& nodes) {
      std::optional<std::string> best;
      for (const Node node : nodes) {
        std::string text = arena.Text(node);
        if (!best || text < *best) best = std::move(text);
      }
      return best;
    };
    const std::optional<std::string> leastX = least(onlyX), leastY = least(onlyY);
    result.Same = false;
    result.OnlyInFirst = leastX && (!leastY || *leastX < *leastY);
    result.Counterexample = result.OnlyInFirst ? *leastX : *leastY;
    return result;
  }
  return result;
}

}  // namespace Orvane
