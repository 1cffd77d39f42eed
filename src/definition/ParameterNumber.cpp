#include "definition/ParameterNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/ModString.h"
#include "core/ModTag.h"
#include "definition/CParameter.h"

namespace {

// The tag's value as a bound, or nothing when the tag is missing or not a number.
std::optional<double> Bound(const std::string& data, const char* tag) {
  const std::optional<double> value = NumericValue(GetTag(data, tag));
  if (!value || std::isnan(*value)) return std::nullopt;
  return std::nearbyint(*value);
}

}  // namespace

std::string TidyNumber(const std::string& text, const CParameter& parameter) {
  if (parameter.IsOptional() && IsBlankText(text)) return std::string();
  // nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
  double value = std::nearbyint(NumericValue(text).value_or(0.0));
  if (std::isnan(value)) value = 0.0;
  double low = std::numeric_limits<int32_t>::min();
  double high = std::numeric_limits<int32_t>::max();
  if (const auto min = Bound(parameter.Data(), "min")) low = std::clamp(*min, low, high);
  if (const auto max = Bound(parameter.Data(), "max")) high = std::clamp(*max, low, high);
  return std::to_string(static_cast<int32_t>(std::clamp(value, low, high)));
}
