/*
 * Holds the table of examples and reads the text of one, trying the installed copy before the
 * built-in resource.
 */
#include "app/Examples.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "convert/Convert.h"

namespace Orvane {
namespace {

// QT_TRANSLATE_NOOP only marks a title for translation; the table keeps the source text, and
// whoever shows it must translate it in the same context.
constexpr Example kExamples[] = {
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Sample (expressions and statements)"), "", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Balanced parentheses"), ":/examples/parens.txt", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "A clash of FIRST and FOLLOW"), ":/examples/clash.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "A first draft with mistakes"), ":/examples/draft.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Left-recursive expressions"), ":/examples/expr.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "The dangling else"), ":/examples/if.txt", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Sample with a broken program"), "",
     ":/examples/loop.txt"},
};

}  // namespace

std::span<const Example> Examples() { return kExamples; }

std::string ReadExample(const char* path, bool grammar) {
  const QString resource = QString::fromLatin1(path);
  // An empty path stands for the sample, and the flag picks which of its two texts is returned.
  if (resource.isEmpty()) return std::string(grammar ? kSampleGrammar : kSampleProgram);
  // Only the file name is taken from the resource path: ":/examples/if.txt" looks for if.txt in
  // the installed folder.
  QFile installed(QCoreApplication::applicationDirPath() +
                  QStringLiteral("/../share/orvane/examples/") +
                  resource.section(QLatin1Char('/'), -1));
  if (installed.open(QIODevice::ReadOnly)) return installed.readAll().toStdString();
  QFile file(resource);
  // If neither copy opens, the result is an empty text, with no error reported.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

}  // namespace Orvane
