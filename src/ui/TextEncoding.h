#pragma once

#include <QString>
#include <string>
#include <string_view>

// A document's bytes as the windows show them, and back: UTF-8 for a script whose bytes are
// UTF-8, Windows-1252 for any other (see Cp1252.h: characters without a byte become '?').
QString DecodedText(std::string_view bytes, bool utf8);
std::string EncodedText(const QString& text, bool utf8);
// Every character of the text has bytes in the encoding (UTF-8 holds them all).
bool IsEncodable(const QString& text, bool utf8);
// Windows-1252 bytes as UTF-8: each byte beyond ASCII becomes its character's UTF-8 bytes.
std::string Cp1252AsUtf8(std::string_view bytes);
// The text in upper or lower case, in its encoding.
std::string CaseChanged(std::string_view bytes, bool upper, bool utf8);
