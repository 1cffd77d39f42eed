#include "analysis/ScriptFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptFilter, SummaryCountsEveryKindAndTheBlocksFollow) {
  struct Case {
    std::string fileName;
    std::vector<FilterSection> sections;
    const char* text;
  };
  const Case cases[] = {
      {"level.con",
       {{"A", {"actor X\r\nenda", "actor Y\r\nenda"}}, {"B", {}}},
       "/* Filter Results for \"level.con\"\r\n/* A: 2\r\n/* B: 0\r\n*/\r\n\r\n"
       "actor X\r\nenda\r\n\r\nactor Y\r\nenda\r\n\r\n"},
      // Nothing chosen: the counts, "*/" and a single empty line.
      {"", {{"A", {}}}, "/* Filter Results for \"\"\r\n/* A: 0\r\n*/\r\n\r\n"},
      // A "*/" in a name would end the comment.
      {"a*/b*/.con",
       {{"x*/", {}}},
       "/* Filter Results for \"a* /b* /.con\"\r\n/* x* /: 0\r\n*/\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterResults(c.fileName, c.sections), c.text);
}

}  // namespace
