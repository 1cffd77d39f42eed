/*
 * Checks that ReportFailure passes a failure's number and text to the installed handler, or with
 * no handler writes "Failure N: text" to stderr.
 */
#include "definition/FailureReport.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureReport, GoesToTheInstalledHandlerElseToStderr) {
  int number = 0;
  std::string description;
  SetFailureHandler([&](int n, const std::string& text) {
    number = n;
    description = text;
  });
  ReportFailure(kFailureDamagedList, "lost tokens");
  EXPECT_EQ(number, kFailureDamagedList);
  EXPECT_EQ(description, "lost tokens");

  SetFailureHandler(nullptr);
  testing::internal::CaptureStderr();
  ReportFailure(6, "Overflow");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failure 6: Overflow\n");
  // The cleared handler was not called again, so its last number remains.
  EXPECT_EQ(number, kFailureDamagedList);
}

}  // namespace
