#include "ui/TextEncoding.h"

#include "ui/Cp1252.h"

QString DecodedText(std::string_view bytes, bool utf8) {
  if (utf8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  return FromCp1252(bytes.data(), long(bytes.size()));
}

std::string EncodedText(const QString& text, bool utf8) {
  if (!utf8) return ToCp1252(text);
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), size_t(bytes.size()));
}
