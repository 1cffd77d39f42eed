#pragma once

#include <string>
#include <string_view>

// A document holds CR LF line breaks; files and the clipboard may bring lone LFs.

// True when the text has a line feed and every line feed stands alone (no CR LF pair).
bool HasOnlyLfBreaks(std::string_view text);
// True when some LF does not follow a CR.
bool HasLoneLf(std::string_view text);
// The text with every lone LF turned into CR LF (CR LF pairs and lone CRs stay).
std::string WithCrLf(std::string_view text);
// Text from the clipboard as a document holds it: every line break, whether CR LF, a lone CR
// (old Mac text) or a lone LF, becomes CR LF.
std::string WithCrLfBreaksOnly(std::string_view text);
// The text with every CR LF pair turned into LF (lone CRs stay).
std::string WithLf(std::string_view text);
