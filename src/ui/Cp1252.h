#pragma once

#include <QString>
#include <string>

// Scripts, settings and definitions hold single-byte Windows-1252 text; the windows show
// QString. These two conversions are exact inverses for every byte: the five bytes that
// Windows-1252 leaves undefined map to the C1 control characters of the same number.
QString FromCp1252(const std::string& bytes);
QString FromCp1252(const char* bytes, long length);
// Characters without a Windows-1252 byte become '?'.
std::string ToCp1252(const QString& text);
