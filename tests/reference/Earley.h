#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "grammar/Grammar.h"
#include "text/Text.h"

namespace Orvane::Reference {

// An Earley recognizer of the tests' own, independent of the code under test, over the grammar
// text: "#" and the empty symbol derive nothing, and a side that starts with "#" is empty, as the
// analysis reads it.
class Earley {
 public:
  explicit Earley(const std::string& text) {
    const Grammar g = BuildGrammar(SplitText(text, "\r\n"), [](const std::string&) {});
    for (const Rule& rule : g.Rules) {
      std::vector<std::string> rhs;
      if (!PushesNothing(rule)) {
        for (const SymbolId s : rule.Rhs) {
          if (s != SymbolTable::kHash && s != SymbolTable::kEmpty) rhs.push_back(g.Name(s));
        }
      }
      rules_.push_back({g.Name(rule.Lhs), rhs});
    }
    if (!rules_.empty()) start_ = rules_[0].first;
    for (const auto& [lhs, rhs] : rules_) {
      for (const std::string& s : rhs) {
        if (IsTerminal(s)) terminals_.insert(s);
      }
    }
  }
  const std::set<std::string>& Terminals() const { return terminals_; }

  bool Accepts(const std::vector<std::string>& words) const {
    struct Item {
      size_t rule, dot, origin;
      bool operator<(const Item& o) const {
        return std::tie(rule, dot, origin) < std::tie(o.rule, o.dot, o.origin);
      }
    };
    std::vector<std::set<Item>> sets(words.size() + 1);
    std::vector<std::vector<Item>> work(words.size() + 1);
    const auto add = [&](size_t k, Item item) {
      if (sets[k].insert(item).second) work[k].push_back(item);
    };
    for (size_t r = 0; r < rules_.size(); ++r) {
      if (rules_[r].first == start_) add(0, {r, 0, 0});
    }
    for (size_t k = 0; k <= words.size(); ++k) {
      for (size_t w = 0; w < work[k].size(); ++w) {
        const Item item = work[k][w];
        const auto& [lhs, rhs] = rules_[item.rule];
        if (item.dot == rhs.size()) {  // complete: advance what waited for lhs at the origin
          const std::vector<Item> waiting(sets[item.origin].begin(), sets[item.origin].end());
          for (const Item& parent : waiting) {
            const auto& prhs = rules_[parent.rule].second;
            // A terminal with the text of a left side is still a terminal.
            if (parent.dot < prhs.size() && prhs[parent.dot] == lhs &&
                !IsTerminal(prhs[parent.dot])) {
              add(k, {parent.rule, parent.dot + 1, parent.origin});
            }
          }
          continue;
        }
        const std::string& next = rhs[item.dot];
        if (IsTerminal(next)) {
          if (k < words.size() && words[k] == next)
            add(k + 1, {item.rule, item.dot + 1, item.origin});
          continue;
        }
        for (size_t r = 0; r < rules_.size(); ++r) {
          if (rules_[r].first == next) add(k, {r, 0, k});
        }
        // A nonterminal completed here already, empty, moves this item on too.
        for (const Item& done : std::vector<Item>(sets[k].begin(), sets[k].end())) {
          if (done.origin == k && rules_[done.rule].first == next &&
              done.dot == rules_[done.rule].second.size()) {
            add(k, {item.rule, item.dot + 1, item.origin});
          }
        }
      }
    }
    for (const Item& item : sets[words.size()]) {
      if (item.origin == 0 && rules_[item.rule].first == start_ &&
          item.dot == rules_[item.rule].second.size()) {
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> rules_;
  std::string start_;
  std::set<std::string> terminals_;
};

}  // namespace Orvane::Reference
