#include <gtest/gtest.h>

#include <set>

#include "study/Fix.h"
#include "study/Sentences.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

// An Earley recognizer of the tests' own over the grammar text: "#" and the empty symbol derive
// nothing, and a side that starts with "#" is empty, as the analysis reads it.
class Earley {
 public:
  explicit Earley(const std::string& text) {
    const Grammar g = Testing::Build(text);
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
            if (parent.dot < prhs.size() && prhs[parent.dot] == lhs) {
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

// Every word up to length over the alphabet is in both languages or in neither.
void ExpectSameLanguage(const std::string& before, const std::string& after, size_t length) {
  const Earley a(before);
  const Earley b(after);
  std::vector<std::string> alphabet(a.Terminals().begin(), a.Terminals().end());
  for (const std::string& t : b.Terminals()) {
    if (!a.Terminals().count(t)) alphabet.push_back(t);
  }
  std::vector<std::vector<std::string>> words{{}};
  for (size_t n = 0; n <= length; ++n) {
    std::vector<std::vector<std::string>> longer;
    for (const auto& word : words) {
      ASSERT_EQ(a.Accepts(word), b.Accepts(word)) << testing::PrintToString(word) << "\n"
                                                  << before << "\n->\n"
                                                  << after;
      if (n == length) continue;
      for (const std::string& t : alphabet) {
        auto next = word;
        next.push_back(t);
        longer.push_back(std::move(next));
      }
    }
    words = std::move(longer);
  }
}

TEST(Fix, KeepsTheLanguageAndReachesLL1WhereItCan) {
  const struct {
    std::string grammar;
    bool ll1;
    bool ambiguous;
  } cases[] = {
      {"E := E + T | T\r\nT := T * F | F\r\nF := ( E ) | id", true, false},
      {"S := A a | b\r\nA := S c | d", false, false},
      {"S := a b | a c | a", true, false},
      {"S := a | B\r\nB := B b\r\nC := c", true, false},
      // Ambiguous («a y x x» is A(a) S(y x) x and A() S(a y x) x), but no witness of the
      // result shows it.
      {"S := A S x | y\r\nA := # | a", false, false},
      {"S := if E then S | if E then S else S | id\r\nE := id", false, true},
      {"E := E + E | id", false, true},
      // A cycle gives every sentence endless derivations.
      {"S := A | a\r\nA := S | b", false, true},
      {"S := x | x | S y", true, false},
      {"S := a A | a B\r\nA := b | c\r\nB := b d", false, false},
  };
  for (const auto& c : cases) {
    const FixResult result = FixGrammar(SplitText(c.grammar, "\r\n"));
    SCOPED_TRACE(c.grammar + "\n->\n" + result.Grammar);
    EXPECT_EQ(result.Check.IsLL1(), c.ll1);
    EXPECT_EQ(!result.Ambiguity.empty(), c.ambiguous);
    ExpectSameLanguage(c.grammar, result.Grammar, 6);
  }
}

TEST(Fix, ExactResultsAndSteps) {
  const FixResult left = FixGrammar(SplitText("E := E + T | T\r\nT := id", "\r\n"));
  EXPECT_EQ(left.Grammar, "E := T E'\r\nE' := + T E' | #\r\nT := id\r\n");
  ASSERT_EQ(left.Steps.size(), 1u);
  EXPECT_EQ(left.Steps[0].Kind, "left-recursion");
  EXPECT_EQ(left.Steps[0].Before, (std::vector<std::string>{"E := E + T | T"}));
  // New names never clash with the user's own.
  const FixResult clash = FixGrammar(SplitText("E := E x | y\r\nE' := z", "\r\n"));
  EXPECT_EQ(clash.Grammar, "E := y E''\r\nE'' := x E'' | #\r\n");
  // A cycle is named and left.
  const FixResult cycle = FixGrammar(SplitText("S := A | a\r\nA := S | b", "\r\n"));
  EXPECT_EQ(cycle.Steps.front().Kind, "cycle");
  // An empty language is said so and left.
  const FixResult empty = FixGrammar(SplitText("S := S a", "\r\n"));
  EXPECT_EQ(empty.Grammar, "S := S a\r\n");
  EXPECT_EQ(empty.Steps.front().Kind, "unproductive");
}

TEST(Sentences, ShortestAndRandomAreSentences) {
  const std::string text = "E := T E'\r\nE' := + T E' | #\r\nT := ( E ) | id\r\nX := X x";
  const Grammar g = Testing::Build(text);
  const auto shortest = ShortestSentences(g);
  ASSERT_EQ(shortest.size(), 4u);
  EXPECT_EQ(Testing::Names(g, *shortest[0]), (std::vector<std::string>{"id"}));
  EXPECT_FALSE(shortest[3].has_value());
  const Earley earley(text);
  const auto one = RandomSentences(g, 0, 50, 12, 7);
  ASSERT_EQ(one.size(), 50u);
  for (const auto& sentence : one) {
    EXPECT_LE(sentence.size(), 12u);
    EXPECT_TRUE(earley.Accepts(Testing::Names(g, sentence)));
  }
  EXPECT_EQ(RandomSentences(g, 0, 50, 12, 7), one);  // the same seed, the same sentences
  EXPECT_NE(RandomSentences(g, 0, 50, 12, 8), one);
  EXPECT_TRUE(RandomSentences(g, 3, 5, 12, 7).empty());  // X derives nothing
  // Choices that add no token end all the same.
  const Grammar loop = Testing::Build("S := S | A | a\r\nA := S | #");
  EXPECT_EQ(RandomSentences(loop, 0, 20, 3, 1).size(), 20u);
}

}  // namespace
}  // namespace Orvane
