#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Stored texts are Windows-1252 bytes; source files are UTF-8. The two conversions are exact
// inverses: the five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) map to the C1
// control characters of the same number.

std::string Utf8FromWindows1252(const std::string& bytes);

// The Windows-1252 bytes of a UTF-8 text, or nothing when a character has no byte; then
// `badCharacter` holds that character's code point.
std::optional<std::string> Windows1252FromUtf8(const std::string& utf8, char32_t& badCharacter);
