#include "app/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace Orvane {
namespace {

// Faces made for Japanese draw the Han characters shared with Chinese and Korean in their
// Japanese forms; any other face that covers Japanese beats boxes.
QString PickJapaneseFamily(const QStringList& families) {
  for (const QString& family : families) {
    if (family.contains(u"JP") || family.contains(u"Japanese")) return family;
  }
  return families.first();
}

}  // namespace

QFont WithJapaneseFace(const QFont& font) {
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  if (japanese.isEmpty() || japanese.contains(font.family())) return font;
  QFont result = font;
  // Latin text keeps the given face; what it lacks comes from the Japanese one.
  result.setFamilies({font.family(), PickJapaneseFamily(japanese)});
  return result;
}

QFont ProgramFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  const QFont text = QApplication::font();
  if (text.pointSizeF() > 0) {
    font.setPointSizeF(text.pointSizeF());
  } else if (text.pixelSize() > 0) {
    font.setPixelSize(text.pixelSize());
  }
  // A Japanese monospace face draws both scripts at one size and keeps the columns: "文" as
  // wide as "ab". Faces made for Japanese first, as for the windows' text.
  QStringList mono;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (family.contains(u"Mono") || QFontDatabase::isFixedPitch(family)) mono.append(family);
  }
  if (!mono.isEmpty()) {
    font.setFamilies({PickJapaneseFamily(mono)});
    return font;
  }
  return WithJapaneseFace(font);
}

}  // namespace Orvane
