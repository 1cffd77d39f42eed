#pragma once

#include <string_view>

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF) and hold at least one byte above 127: such a script is shown as UTF-8, any other
// as Windows-1252.
bool IsUtf8Script(std::string_view bytes);
