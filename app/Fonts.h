#pragma once

#include <QFont>

namespace Orvane {

// The font with a face for Japanese text behind it, when the font has none of its own: the
// caption and the messages are Japanese. Without any Japanese face installed, the font as given.
QFont WithJapaneseFace(const QFont& font);

}  // namespace Orvane
