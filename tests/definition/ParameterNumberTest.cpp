#include "definition/ParameterNumber.h"

#include <gtest/gtest.h>

#include "definition/CParameter.h"

namespace {

struct NumberCase {
  const char* typed;
  const char* data;
  bool optional;
  const char* tidy;
};

TEST(ParameterNumberTest, TypedTextSettlesOnAWholeNumberWithinTheBounds) {
  const NumberCase cases[] = {
      {"12", "", false, "12"},
      {" 12 ", "", false, "12"},
      {"-7", "", false, "-7"},
      {"3.5", "", false, "4"},
      {"2.5", "", false, "2"},  // halves go to the even neighbour
      {"-2.5", "", false, "-2"},
      {"1e3", "", false, "1000"},
      {"x", "", false, "0"},
      {"-", "", false, "0"},  // in-between text of typing
      {"12-", "", false, "0"},
      {"", "", false, "0"},
      {"", "[min]=1", false, "1"},
      {"", "", true, ""},  // an optional number left empty is left out
      {"  ", "[min]=5", true, ""},
      {"x", "", true, "0"},
      {"0", "[min]=1, [max]=10", false, "1"},
      {"11", "[min]=1, [max]=10", false, "10"},
      {"-300", "[min]=-255", false, "-255"},
      {"5", "[min]=a, [max]=b", false, "5"},  // bounds that are not numbers bound nothing
      {"99999999999", "", false, "2147483647"},
      {"-99999999999", "", false, "-2147483648"},
      {"1e400", "", false, "2147483647"},
      {"7", "[min]=10, [max]=3", false, "10"},  // crossed bounds: the minimum wins
  };
  for (const NumberCase& c : cases) {
    CParameter parameter;
    parameter.SetDataType(kTypeNumber);
    parameter.SetIsOptional(c.optional);
    parameter.SetData(c.data);
    EXPECT_EQ(TidyNumber(c.typed, parameter), c.tidy)
        << '"' << c.typed << "\" with " << c.data << (c.optional ? " (optional)" : "");
  }
}

}  // namespace
