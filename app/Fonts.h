#pragma once

#include <QFont>

namespace Orvane {

// The font with a face for Japanese text behind it, when the font has none of its own: the
// caption and the messages are Japanese. Without any Japanese face installed, the font as given.
QFont WithJapaneseFace(const QFont& font);

// The one font of grammars and programs in every window: the boxes of the main window, the
// study window's editors, the fix answer box, the how-to-start example. A monospace face made
// for Japanese, whose Latin letters are half as wide as its kana and kanji and drawn to match
// them, when one is installed; else the system's monospace face with a Japanese face behind it.
// The size of the windows' own text.
QFont ProgramFont();

}  // namespace Orvane
