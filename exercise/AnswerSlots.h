#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercise/Exercise.h"
#include "exercise/Grading.h"

namespace Orvane {

// One thing an exercise asks, as a form shows it: a check box ("can vanish", "is LL(1)",
// "conflicts", "accepted") or a text (a set, a cell, a step). The window and the page make
// their entries from these, and their answers with ComposeAnswer.
struct AnswerSlot {
  std::string Item;     // as the grading names it: "nullable(A)", "FIRST(A)", "M[A,a]", "step 3"
  bool YesNo = false;   // a check box
  std::string Keyword;  // what starts its line in the answer: "FIRST(A) =", "step 3:"
  ItemRef Ref;          // the item its verdict grades
};

// The slots of an exercise, in the grading's order: for sets each nonterminal's nullable fact,
// then its FIRST and FOLLOW sets; for the table and ll1 every cell but those under "#" (ll1
// first asks for the verdict); for recover a check box for every empty cell; for steps a few more steps than the parse takes, so that their
// number gives nothing away, then "accepted". A fix exercise has none: its answer is a grammar.
std::vector<AnswerSlot> AnswerSlots(const Exercise& exercise);

// What a slot's text says, without the item's name that the question writes before it: a box
// for FIRST(A) takes "FIRST(A) = { a }" as "{ a }", one for step 3 "step 3: match a" as
// "match a"; full-width forms read as ASCII.
std::string SlotValue(const AnswerSlot& slot, std::string_view written);

// The answer in the notation from what each slot holds: its text, or for a check box whether it
// is checked. Slots with an empty text are left out, as not answered. lineSlots, when given,
// receives the slot of each line of the answer (-1 for a line of many check boxes).
std::string ComposeAnswer(const Exercise& exercise, const std::vector<AnswerSlot>& slots,
                          const std::vector<std::string>& texts, const std::vector<bool>& checks,
                          std::vector<int>* lineSlots = nullptr);

// The slot each graded item belongs in, -1 for none: the slot whose line the item was read
// from (an unreadable entry, a cell filled that stays empty), else the slot of its item.
std::vector<int> SlotsOfItems(const std::vector<AnswerSlot>& slots, const Grading& grading,
                              const std::vector<int>& lineSlots);

// What each slot holds for an answer in the notation: its text and whether it is checked;
// lines of the answer that fit no slot are left out.
void FillSlots(const Exercise& exercise, const std::vector<AnswerSlot>& slots,
               const std::string& answer, std::vector<std::string>& texts,
               std::vector<bool>& checks);
// The same against the exercise's grammar as AnalyseGrammar(exercise.Grammar) gave it.
struct CheckReport;
void FillSlots(const Exercise& exercise, const CheckReport& key,
               const std::vector<AnswerSlot>& slots, const std::string& answer,
               std::vector<std::string>& texts, std::vector<bool>& checks);

}  // namespace Orvane
