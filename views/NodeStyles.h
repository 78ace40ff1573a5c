#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parse/Tree.h"
#include "text/Phrases.h"

namespace Orvane {

class JsonWriter;

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// How one kind of node is drawn. Every picture of a tree takes its colours from the one table
// below: the window's canvas, the SVG picture (whose style sheet is written from it), the
// Graphviz text and the page's legend.
struct NodeStyle {
  NodeKind Kind;
  Rgb Fill;
  Rgb Stroke;  // the border
  Rgb Text;    // the label
  // The border's dash and gap in pixels; {0, 0} for a solid border.
  std::array<std::uint8_t, 2> Dash;
  bool Round;   // a pill rather than a box with rounded corners: the terminals
  Phrase Name;  // in the legends
};

// In the order of NodeKind, which is the legends' order too.
inline constexpr std::array<NodeStyle, 6> kNodeStyles = {{
    {NodeKind::Nonterminal, 0xe3ecfb, 0x3b64b3, 0x1b1f24, {0, 0}, false, Phrase::TreeNonterminal},
    {NodeKind::Terminal, 0xfff4d6, 0xb07d00, 0x1b1f24, {0, 0}, true, Phrase::TreeTerminal},
    {NodeKind::Unmatched, 0xffffff, 0xc62828, 0xc62828, {4, 3}, true, Phrase::TreeUnmatched},
    // The grey borders stand at 4.6:1 against white.
    {NodeKind::Empty, 0xf3f3f3, 0x757575, 0x5f6368, {2, 2}, false, Phrase::TreeEmpty},
    {NodeKind::Unexpanded, 0xf3f3f3, 0x757575, 0x5f6368, {6, 3}, false, Phrase::TreeUnexpanded},
    {NodeKind::Error, 0xfde7e7, 0xc62828, 0xb71c1c, {0, 0}, false, Phrase::TreeError},
}};

inline const NodeStyle& StyleOf(NodeKind kind) { return kNodeStyles[static_cast<size_t>(kind)]; }

// What the kinds share.
inline constexpr Rgb kLabelColour = 0x1b1f24;    // a label whose kind says nothing else
inline constexpr Rgb kEdgeColour = 0x8a8f98;     // from a parent to its children
inline constexpr Rgb kEpsilonColour = 0x5f6368;  // the small "ε" below an empty nonterminal
inline constexpr double kBorderWidth = 1.4;
inline constexpr double kEdgeWidth = 1.2;

// "#e3ecfb".
std::string HexColour(Rgb colour);

// The SVG picture's style sheet, <style> to </style>: the edges, the labels, and the box and
// the label of each kind of node, by class (NodeKindName).
const std::string& TreeStyleSheet();

// The legend of the kinds in a language, in the table's order:
// [{"kind": "nonterminal", "fill": "#e3ecfb", "stroke": "#3b64b3", "name": "nonterminal"}, ...].
void WriteLegendJson(JsonWriter& json, Lang lang);

}  // namespace Orvane
