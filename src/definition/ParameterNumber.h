#pragma once

#include <string>

class CParameter;

// The value a number parameter takes from what was typed into its box. A text that reads as
// a number is rounded to a whole number (halves to the even neighbour, so 2.5 gives 2); any
// other text gives 0. The result is kept within 32 bits and within the parameter's [min] and
// [max] tags (a tag that is not a number sets no bound). A blank text of an optional
// parameter stays empty: the parameter is left out of the line.
std::string TidyNumber(const std::string& text, const CParameter& parameter);
