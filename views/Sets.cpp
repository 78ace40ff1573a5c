#include "views/Sets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "views/Columns.h"

namespace Orvane {

std::string SetText(const Grammar& grammar, const SymbolSet& set) {
  return JoinSymbols(grammar, std::vector<SymbolId>(set.begin(), set.end()));
}

std::string RenderSets(const Grammar& grammar, Lang lang) {
  std::string out;
  RenderSets(out, grammar, lang, {});
  return out;
}

void RenderSets(std::string& out, const Grammar& grammar, Lang lang,
                const std::function<void()>& flush) {
  // Members are written one space apart and never in braces: "{", "}" and "," are terminals of
  // many classroom grammars. The columns are aligned as AlignColumns aligns them, each set's
  // width added up from its members' so that no row is held as text.
  const std::string& yes = Say(lang, Phrase::Yes);
  const std::string& no = Say(lang, Phrase::No);
  const std::array<std::string, 4> heading{
      Say(lang, Phrase::SetsNonterminal), Say(lang, Phrase::SetsNullable),
      Say(lang, Phrase::SetsFirst), Say(lang, Phrase::SetsFollow)};
  // Each member's text and width, looked up once.
  constexpr size_t kUnmeasured = ~size_t{0};
  std::vector<size_t> symbolWidth(grammar.Symbols.IdLimit(), kUnmeasured);
  std::vector<std::string_view> names(symbolWidth.size());
  const auto widthOf = [&](SymbolId id) {
    const auto i = static_cast<size_t>(id);
    if (symbolWidth[i] == kUnmeasured) {
      names[i] = grammar.Name(id);
      symbolWidth[i] = DisplayWidth(names[i]);
    }
    return symbolWidth[i];
  };
  // Only for a member widthOf has seen: every member is measured before any line is written.
  const auto nameOf = [&](SymbolId id) { return names[static_cast<size_t>(id)]; };
  const auto setWidth = [&](const SymbolSet& set) {
    size_t width = set.Empty() ? 0 : set.Size() - 1;
    for (const SymbolId id : set) width += widthOf(id);
    return width;
  };
  std::array<size_t, 4> widths{};
  for (size_t c = 0; c < 4; ++c) widths[c] = DisplayWidth(heading[c]);
  const size_t yesWidth = DisplayWidth(yes);
  const size_t noWidth = DisplayWidth(no);
  std::vector<size_t> rowWidths(grammar.Rows() * 3);
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    rowWidths[3 * row] = DisplayWidth(grammar.RowName(row));
    rowWidths[3 * row + 1] = setWidth(grammar.FirstSets[row]);
    rowWidths[3 * row + 2] = setWidth(grammar.FollowSets[row]);
    widths[0] = std::max(widths[0], rowWidths[3 * row]);
    widths[1] = std::max(widths[1], grammar.Nullable[row] ? yesWidth : noWidth);
    widths[2] = std::max(widths[2], rowWidths[3 * row + 1]);
    widths[3] = std::max(widths[3], rowWidths[3 * row + 2]);
  }
  // A cell as AlignColumns writes it: the padding owed is written only before a cell that is
  // not empty, so that no line ends in spaces.
  size_t pending = 0;
  const auto cell = [&](size_t c, size_t width, bool empty, const auto& write) {
    if (c > 0) pending += 2;
    if (!empty) {
      out.append(pending, ' ');
      write();
      pending = 0;
    }
    pending += widths[c] - width;
  };
  const auto endLine = [&] {
    out += '\n';
    pending = 0;
    if (flush) flush();
  };
  const auto text = [&](const std::string& t) { return [&out, &t] { out += t; }; };
  for (size_t c = 0; c < 4; ++c) {
    cell(c, DisplayWidth(heading[c]), heading[c].empty(), text(heading[c]));
  }
  endLine();
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    const std::string& name = grammar.RowName(row);
    cell(0, rowWidths[3 * row], name.empty(), text(name));
    const bool nullable = grammar.Nullable[row] != 0;
    const std::string& says = nullable ? yes : no;
    cell(1, nullable ? yesWidth : noWidth, says.empty(), text(says));
    for (size_t k = 0; k < 2; ++k) {
      const SymbolSet& set = k == 0 ? grammar.FirstSets[row] : grammar.FollowSets[row];
      // A set's text is empty when it has no member or only members without text.
      cell(2 + k, rowWidths[3 * row + 1 + k],
           set.Empty() || (set.Size() == 1 && grammar.Name(set[0]).empty()), [&] {
             // Sized once, then copied member by member.
             size_t bytes = set.Size() - 1;
             for (const SymbolId id : set) bytes += nameOf(id).size();
             const size_t at = out.size();
             out.resize(at + bytes);
             char* to = out.data() + at;
             for (size_t i = 0; i < set.Size(); ++i) {
               if (i > 0) *to++ = ' ';
               const std::string_view name = nameOf(set[i]);
               std::memcpy(to, name.data(), name.size());
               to += name.size();
             }
           });
    }
    endLine();
  }
}

}  // namespace Orvane
