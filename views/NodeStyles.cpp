/*
 * Writes the colours of kNodeStyles as text, once as CSS and once as the legend's JSON. The class
 * names in the style sheet and the legend's kinds both come from NodeKindName, so a change in the
 * table or in those names reaches both outputs.
 */
#include "views/NodeStyles.h"

#include "text/Json.h"
#include "views/TreeModel.h"

namespace Orvane {
namespace {

// The kinds' rules: the box's colours and dashes, then the label's colour where it is not the
// common one, written once for every kind that shares it.
std::string KindRules() {
  std::string out;
  // Marks the kinds whose label colour an earlier kind's rule already covers.
  std::array<bool, kNodeStyles.size()> labelled{};
  for (size_t k = 0; k < kNodeStyles.size(); ++k) {
    const NodeStyle& style = kNodeStyles[k];
    const std::string name = NodeKindName(style.Kind);
    out += '.' + name + " rect { fill: " + HexColour(style.Fill) +
           "; stroke: " + HexColour(style.Stroke) + ';';
    if (style.Dash[0] != 0) {
      out += " stroke-dasharray: " + std::to_string(style.Dash[0]) + ' ' +
             std::to_string(style.Dash[1]) + ';';
    }
    out += " }\n";
    if (style.Text == kLabelColour || labelled[k]) continue;
    std::string selectors;
    // Starting at k is enough, since an earlier kind of this colour would have marked k. Empty and
    // Unexpanded share 0x5f6368, so one rule with two selectors serves both.
    for (size_t later = k; later < kNodeStyles.size(); ++later) {
      if (kNodeStyles[later].Text != style.Text) continue;
      labelled[later] = true;
      if (!selectors.empty()) selectors += ", ";
      selectors += '.' + std::string(NodeKindName(kNodeStyles[later].Kind)) + " text";
    }
    out += selectors + " { fill: " + HexColour(style.Text) + "; }\n";
  }
  return out;
}

std::string StyleSheet() {
  const auto width = [](double w) {
    std::string text = std::to_string(w);
    // to_string gives six decimals: "1.400000" becomes "1.4", and "2.000000" becomes "2." and then
    // "2".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  // "text.eps" has to follow KindRules(): it is as specific as a kind's label rule, and between
  // equals CSS lets the later one win.
  return "<style>\n.edges path { stroke: " + HexColour(kEdgeColour) +
         "; stroke-width: " + width(kEdgeWidth) +
         "; fill: none; }\nrect { stroke-width: " + width(kBorderWidth) +
         "; }\ntext { font-family: 'DejaVu Sans Mono', Menlo, Consolas, monospace; font-size: "
         "12px; text-anchor: middle; fill: " +
         HexColour(kLabelColour) + "; }\n" + KindRules() +
         "text.eps { font-size: 11px; fill: " + HexColour(kEpsilonColour) + "; }\n</style>\n";
}

}  // namespace

std::string HexColour(Rgb colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  // Six digits from the highest down, leading zeros kept; bits above the lower 24 are ignored.
  for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(colour >> shift) & 0xf];
  return out;
}

const std::string& TreeStyleSheet() {
  // Built on the first call, then shared, so the reference stays valid until the program ends.
  static const std::string sheet = StyleSheet();
  return sheet;
}

void WriteLegendJson(JsonWriter& json, Lang lang) {
  json.BeginArray();
  for (const NodeStyle& style : kNodeStyles) {
    json.BeginObject();
    json.Key("kind").String(NodeKindName(style.Kind));
    json.Key("fill").String(HexColour(style.Fill));
    json.Key("stroke").String(HexColour(style.Stroke));
    json.Key("name").String(Say(lang, style.Name));
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace Orvane
