/*
 * Converts a document's bytes to Qt text and back, with a flag choosing UTF-8 or Windows-1252. The
 * encodability check, the Windows-1252 to UTF-8 conversion and the case change are all built from
 * these two conversions. For UTF-8, a case change goes through QString. For Windows-1252, each
 * byte is looked up in a 256-entry table built once from Qt's case mapping.
 */
#include "ui/TextEncoding.h"

#include <array>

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

bool IsEncodable(const QString& text, bool utf8) {
  // A character with no Windows-1252 byte comes back as '?', so any such character makes the round
  // trip differ from the text.
  return utf8 || FromCp1252(ToCp1252(text)) == text;
}

std::string Cp1252AsUtf8(std::string_view bytes) {
  return EncodedText(DecodedText(bytes, false), true);
}

namespace {

// Each Windows-1252 byte in upper or lower case; a byte whose other case has no byte of its
// own (ß, µ) stays as it is.
std::array<char, 256> Cp1252CaseTable(bool upper) {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = char(byte);
    const QString one = FromCp1252(&c, 1);
    const QString changed = upper ? one.toUpper() : one.toLower();
    // Only a one-character result can map to one byte; a result such as "SS" from ß leaves `back`
    // empty.
    const std::string back = changed.size() == 1 ? ToCp1252(changed) : std::string();
    // The byte must decode back to the changed character, so a character replaced by '?' on
    // encoding keeps the original byte.
    table[size_t(byte)] = back.size() == 1 && FromCp1252(back) == changed ? back[0] : c;
  }
  return table;
}

}  // namespace

std::string CaseChanged(std::string_view bytes, bool upper, bool utf8) {
  if (utf8) {
    const QString text = DecodedText(bytes, true);
    return EncodedText(upper ? text.toUpper() : text.toLower(), true);
  }
  // Built on the first Windows-1252 call and reused by every later one.
  static const std::array<char, 256> toUpper = Cp1252CaseTable(true);
  static const std::array<char, 256> toLower = Cp1252CaseTable(false);
  const std::array<char, 256>& table = upper ? toUpper : toLower;
  std::string changed(bytes);
  for (char& c : changed)
    c = table[static_cast<unsigned char>(c)];
  return changed;
}
