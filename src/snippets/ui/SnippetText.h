#pragma once

#include <QString>
#include <string>

#include "core/LineBreaks.h"
#include "ui/Cp1252.h"

// Snippet texts are Windows-1252 bytes with CR LF breaks; the text boxes hold QString with LF.
inline QString ShownText(const std::string& bytes) {
  return FromCp1252(WithLf(bytes));
}
inline std::string TypedText(const QString& text) {
  return WithCrLf(ToCp1252(text));
}
