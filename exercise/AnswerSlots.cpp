/*
 * Turns an exercise into form slots and moves answers between those slots and the line notation.
 * AnswerSlots lists what is asked, ComposeAnswer writes the slots' contents as text, and FillSlots
 * goes the other way through ReadAnswer. SlotsOfItems then leads graded items back to their slots,
 * using the line-to-slot list that ComposeAnswer filled. The texts, checks and slots are parallel
 * lists joined by index, and the spelling of a slot's Item is the key that the functions compare,
 * so a change to it in AnswerSlots must be repeated in ComposeAnswer and FillSlots.
 */
#include "exercise/AnswerSlots.h"

#include <algorithm>

#include "exercise/Answer.h"
#include "exercise/ExerciseMake.h"
#include "exercise/GradingParts.h"
#include "parse/Token.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// Takes the name out of an item such as "nullable(A)": the bracket is at 8, so the result starts
// at 9 and has 11 - 8 - 2 = 1 character, "A". The item must hold a "(" and end in ")". The first
// "(" counts, so brackets within the name stay.
std::string Inside(const std::string& item) {
  return item.substr(item.find('(') + 1, item.size() - item.find('(') - 2);
}

}  // namespace

std::vector<AnswerSlot> AnswerSlots(const Exercise& exercise) {
  std::vector<AnswerSlot> slots;
  const CheckReport key = AnalyseGrammar(exercise.Grammar);
  const Grammar& g = key.Analysed;
  switch (exercise.Kind) {
    case ExerciseKind::Sets:
      // These slots have no keyword, because ComposeAnswer gathers their names into one
      // "nullable:" line.
      for (size_t r = 0; r < g.Rows(); ++r)
        slots.push_back(
            {"nullable(" + g.RowName(r) + ")", true, {}, Item(ItemKind::Nullable, g.RowName(r))});
      for (const char* set : {"FIRST", "FOLLOW"}) {
        const ItemKind kind = set[1] == 'I' ? ItemKind::First : ItemKind::Follow;
        for (size_t r = 0; r < g.Rows(); ++r) {
          const std::string item = std::string(set) + "(" + g.RowName(r) + ")";
          slots.push_back({item, false, item + " =", Item(kind, g.RowName(r))});
        }
      }
      break;
    case ExerciseKind::Table:
    case ExerciseKind::LL1: {
      // The two kinds share their cells. For ll1 a cell is a check box that marks a conflict; for
      // the table it is a text holding rules.
      const bool ll1 = exercise.Kind == ExerciseKind::LL1;
      if (ll1) slots.push_back({"LL(1)", true, "LL(1):", Item(ItemKind::LL1)});
      for (size_t r = 0; r < g.Rows(); ++r) {
        // The bound is inclusive, so the end column gets its slots too.
        for (size_t c = 0; c <= g.EndColumn(); ++c) {
          if (g.ColumnName(c) == "#") continue;
          const std::string item = "M[" + g.RowName(r) + "," + g.ColumnName(c) + "]";
          slots.push_back(
              {item, ll1, item + " =", Item(ItemKind::Cell, g.RowName(r), g.ColumnName(c))});
        }
      }
      break;
    }
    case ExerciseKind::Steps: {
      size_t steps = 0;
      // The program is run only when the grammar has rows. Without them steps stays 0 and three
      // step slots are still made.
      if (g.Rows() > 0) {
        steps = RunProgram(g, exercise.Program).Steps.size();
      }
      // A parse of 7 steps gives slots 1 to 10.
      for (size_t k = 1; k <= steps + 3; ++k) {
        slots.push_back({"step " + std::to_string(k), false, "step " + std::to_string(k) + ":",
                         Item(ItemKind::Step, {}, {}, k)});
      }
      slots.push_back({"accepted", true, "accepted:", Item(ItemKind::Accepted)});
      break;
    }
    case ExerciseKind::Recover:
      // A check box for every empty cell: which of them are synch.
      for (size_t r = 0; r < g.Rows(); ++r) {
        for (size_t c = 0; c <= g.EndColumn(); ++c) {
          if (g.ColumnName(c) == "#" || g.Table.Filled(r, c)) continue;
          const std::string item = "M[" + g.RowName(r) + "," + g.ColumnName(c) + "]";
          slots.push_back(
              {item, true, item + " =", Item(ItemKind::Synch, g.RowName(r), g.ColumnName(c))});
        }
      }
      break;
    case ExerciseKind::Fix:
      break;
  }
  return slots;
}

// Walks the item's name and the text together, skipping spaces in both and folding ASCII case, so
// "STEP3 : match a" for step 3 gives "match a". Whenever the name does not match in full, the
// whole trimmed text is the value. The view rest points into text, which must outlive it.
std::string SlotValue(const AnswerSlot& slot, std::string_view written) {
  const std::string text = NormaliseAnswerLine(written);
  std::string_view rest = text;
  // The item's name, in any case and with any spaces, then ":" or "=".
  const auto skipSpaces = [&] {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  };
  skipSpaces();
  for (const char c : slot.Item) {
    if (c == ' ') continue;
    skipSpaces();
    const auto lower = [](char x) { return x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x; };
    if (rest.empty() || lower(rest.front()) != lower(c)) return std::string(Trim(text, kSpace));
    rest.remove_prefix(1);
  }
  skipSpaces();
  // A name with no sign after it is part of the value. This also keeps step 1 from claiming "step
  // 12: match a", where "2" follows the matched name.
  if (rest.empty() || (rest.front() != ':' && rest.front() != '=')) {
    return std::string(Trim(text, kSpace));
  }
  rest.remove_prefix(1);
  // One name and one sign are removed, no more, and FillSlots relies on that when it writes the
  // name a second time.
  return std::string(Trim(rest, kSpace));
}

// Each line added to text goes with one number added to lines, which keeps the two in step. A slot
// beyond the end of texts or checks counts as empty or unchecked. The order of the branches
// matters: nullable and recover slots are check boxes too, and would otherwise be written as
// yes/no lines or as conflicts.
std::string ComposeAnswer(const Exercise& exercise, const std::vector<AnswerSlot>& slots,
                          const std::vector<std::string>& texts, const std::vector<bool>& checks,
                          std::vector<int>* lineSlots) {
  std::string text, nullable = "nullable:", conflicts = "conflicts:";
  std::vector<int> lines;
  for (size_t r = 0; r < slots.size(); ++r) {
    const AnswerSlot& slot = slots[r];
    const bool checked = r < checks.size() && checks[r];
    const std::string written = r < texts.size() ? SlotValue(slot, texts[r]) : "";
    if (slot.Item.starts_with("nullable(")) {
      if (checked) nullable += " " + Inside(slot.Item);
    } else if (exercise.Kind == ExerciseKind::Recover) {
      if (checked) {
        text += slot.Keyword + " synch\n";
        lines.push_back(int(r));
      }
    } else if (slot.YesNo && slot.Item.starts_with("M[")) {
      if (checked) conflicts += " " + slot.Item;
    } else if (slot.YesNo) {
      // What is left here are the "LL(1)" and "accepted" boxes. An unchecked one still writes its
      // line, as "no".
      text += slot.Keyword + (checked ? " yes\n" : " no\n");
      lines.push_back(int(r));
    } else if (!written.empty()) {
      // One line, however the box was filled.
      std::string line = written;
      // A line break inside a box would start an answer line that lines does not count, and shift
      // the slots of those after it.
      for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
      }
      text += slot.Keyword + " " + line + "\n";
      lines.push_back(int(r));
    }
  }
  if (exercise.Kind == ExerciseKind::Sets) {
    text = nullable + "\n" + text;
    lines.insert(lines.begin(), -1);
  }
  if (exercise.Kind == ExerciseKind::LL1) {
    text += conflicts + "\n";
    lines.push_back(-1);
  }
  if (lineSlots != nullptr) *lineSlots = std::move(lines);
  return text;
}

// Returns one slot index for each graded item, in the grading's order. The line is tried first; a
// line shared by many boxes holds -1 and falls through to the search by Ref.
std::vector<int> SlotsOfItems(const std::vector<AnswerSlot>& slots, const Grading& grading,
                              const std::vector<int>& lineSlots) {
  std::vector<int> at;
  for (const GradedItem& item : grading.Items) {
    int slot = -1;
    if (item.Line > 0 && size_t(item.Line) <= lineSlots.size())
      slot = lineSlots[size_t(item.Line) - 1];
    // Extra and unreadable items are placed by their line alone, and stay at -1 without one.
    if (slot < 0 && item.Says != Verdict::Extra && item.Says != Verdict::Unreadable) {
      for (size_t r = 0; r < slots.size() && slot < 0; ++r) {
        if (slots[r].Ref == item.Item) slot = int(r);
      }
    }
    at.push_back(slot);
  }
  return at;
}

void FillSlots(const Exercise& exercise, const std::vector<AnswerSlot>& slots,
               const std::string& answer, std::vector<std::string>& texts,
               std::vector<bool>& checks) {
  FillSlots(exercise, AnalyseGrammar(exercise.Grammar), slots, answer, texts, checks);
}

void FillSlots(const Exercise& exercise, const CheckReport& key,
               const std::vector<AnswerSlot>& slots, const std::string& answer,
               std::vector<std::string>& texts, std::vector<bool>& checks) {
  // Both lists are reset to the slots' size, so nothing of an earlier answer remains. When an
  // answer gives the same set, cell or step twice, the later entry replaces the earlier.
  texts.assign(slots.size(), {});
  checks.assign(slots.size(), false);
  for (const AnswerEntry& entry : ReadAnswer(answer, exercise.Kind, key.Analysed)) {
    // The slot the entry answers, and what it shows there.
    std::string name, shown;
    switch (entry.Kind) {
      case EntryKind::First:
      case EntryKind::Follow:
        name = std::string(entry.Kind == EntryKind::First ? "FIRST(" : "FOLLOW(") + entry.Subject +
               ")";
        for (const std::string& m : entry.Members) shown += (shown.empty() ? "" : " ") + m;
        break;
      case EntryKind::Cell:
        name = "M[" + entry.Subject + "," + entry.Column + "]";
        for (const WrittenRule& rule : entry.Rules) {
          shown += (shown.empty() ? "" : " | ") + WrittenRuleText(rule);
        }
        break;
      case EntryKind::Step:
        name = "step " + std::to_string(entry.Step);
        // A match step must carry its token in Members and an expand step its rule in Rules, since
        // front() needs an element.
        shown = entry.Action == "match"    ? "match " + entry.Members.front()
                : entry.Action == "expand" ? "expand " + WrittenRuleText(entry.Rules.front())
                                           : entry.Action;
        break;
      // The other kinds leave name empty, which keeps them out of the text branch below.
      default:
        break;
    }
    for (size_t r = 0; r < slots.size(); ++r) {
      const std::string& item = slots[r].Item;
      if (entry.Kind == EntryKind::Nullable && item.starts_with("nullable(")) {
        // Sets the box both ways, so a second nullable line replaces the first instead of adding
        // to it.
        checks[r] = std::find(entry.Members.begin(), entry.Members.end(), Inside(item)) !=
                    entry.Members.end();
      } else if (entry.Kind == EntryKind::Synch && slots[r].YesNo &&
                 item == "M[" + entry.Subject + "," + entry.Column + "]") {
        checks[r] = true;
      } else if (entry.Kind == EntryKind::Conflicts && slots[r].YesNo && item.starts_with("M[")) {
        for (const auto& [row, column] : entry.Cells) {
          // Conflict lines add up: a box that is checked stays checked.
          checks[r] = checks[r] || "M[" + row + "," + column + "]" == item;
        }
      } else if ((entry.Kind == EntryKind::Verdict && item == "LL(1)") ||
                 (entry.Kind == EntryKind::Accepted && item == "accepted")) {
        checks[r] = entry.Yes;
      } else if (!name.empty() && item == name && !slots[r].YesNo) {
        // A box takes its entry's name written before the value away, so a value that itself
        // begins with the name ("M[S,c] = := c" as a rule) keeps it written once more.
        const std::string named = slots[r].Keyword + " " + shown;
        // For FIRST(A) showing "a b" both forms read back as "a b", so the short one is kept. They
        // differ when SlotValue would cut the start of the shown value, and then the named form
        // goes in the box.
        texts[r] = SlotValue(slots[r], shown) == SlotValue(slots[r], named) ? shown : named;
      }
    }
  }
}

}  // namespace Orvane
