#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Convert.h"

class QListWidget;
class QPlainTextEdit;

namespace Orvane {

class ProgramEditor;
class ResultBox;

// The core's UTF-8 text as Qt's text, character for character: the one conversion from the core's
// strings to the window's.
inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A Qt text box ends its lines with LF; the core reads and writes lines ended by CR LF. These
// convert at the window's edge, so the core never sees a lone LF from a box.

// The core's form of a box text: every LF becomes CR LF.
std::string ToCoreText(const QString& boxText);

// The box's form of a core text: every CR LF becomes LF.
QString ToBoxText(std::string_view coreText);

// The whole text of a box, exactly as typed, lines separated by CR LF.
std::string ReadBox(const QPlainTextEdit& box);
// ReadBox in two halves: a copy of the box's text, taken on the interface thread, and its
// conversion, which any thread can make.
QString RawBoxText(const QPlainTextEdit& box);
QString RawBoxText(const ProgramEditor& box);
std::string RawToCoreText(QString raw);
std::string ReadBox(const ResultBox& box);
std::string ReadBox(const ProgramEditor& box);

// Replaces the whole text of a box with a core text.
void WriteBox(QPlainTextEdit& box, std::string_view coreText);
void WriteBox(ResultBox& box, std::string_view coreText);
void WriteBox(ProgramEditor& box, std::string_view coreText);

// Replaces the items of a list, keeping their order; empty items stay as empty rows.
void RefillList(QListWidget& list, const ListItemText& items);

}  // namespace Orvane
