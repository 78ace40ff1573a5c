#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvane::Bench {

// A small fixed generator (splitmix64), so that every run and every machine sees the same texts.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, bound); bound > 0.
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
  // True with probability percent / 100.
  bool Chance(unsigned percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

// A grammar text of about `rules` rules, a third as many nonterminals and a tenth as many
// terminals, lines in CR LF. See Generator.cpp for its shape.
std::string GenerateGrammar(std::size_t rules);

// A grammar of `rules` rules over rules / 3 nonterminals and rules / 10 terminals with right sides
// of one to five symbols drawn uniformly, or "#": no module structure, so FIRST and FOLLOW sets
// grow nearly full and the table dense, as in the worst grammars a class hands in.
std::string GenerateRandomGrammar(std::size_t rules);

// `rules` alternatives, one a line, over 1,000 reduced nonterminals (each reached from the first
// and deriving a sentence; fewer below 2,000 rules) and 100 terminals. Every alternative starts
// with a terminal: the conflicts are alternatives that start alike, and as a nonterminal gets
// more alternatives they grow with the square of the rules.
std::string GenerateReducedGrammar(std::size_t rules);

// The random grammar's shape (rules / 3 nonterminals, rules / 10 terminals, right sides of one
// to five symbols, about half of them nonterminals, some "#"), reduced: every nonterminal is
// reached from the first and derives a sentence. With `gnf`, every alternative starts with a
// terminal and none is "#".
std::string GenerateRandomReducedGrammar(std::size_t rules, bool gnf);

// An LL(1) grammar of `rows` nullable nonterminals in a chain, followed by one terminal of
// `symbolBytes` bytes that ends up in every FOLLOW set: one long name met everywhere.
std::string GenerateLongSymbol(std::size_t rows, std::size_t symbolBytes);

// About `lines` lines in two chains: FIRST climbs one rule of the A chain per whole pass over
// the rules, FOLLOW one rule of the B chain.
std::string GenerateChain(std::size_t lines);

// The expression grammar the generated programs are written in.
extern const char* const kExpressionGrammar;

// A program of at least `tokens` tokens (the last expression is closed off) over
// kExpressionGrammar, words separated by spaces, TABs and CR LF.
std::string GenerateExpression(std::size_t tokens);

// The same program with an error every `every` words, at the next operand: by turns the operand
// replaced by a word that is not in the grammar, a "+" put before it, the operand dropped; the
// words joined by single spaces.
std::string GenerateExpressionWithErrors(std::size_t tokens, std::size_t every);

}  // namespace Orvane::Bench
