#include "app/Fonts.h"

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

}  // namespace Orvane
