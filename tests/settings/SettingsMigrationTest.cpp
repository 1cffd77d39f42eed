// Settings renamed since older settings files were written.
#include "settings/SettingsMigration.h"

#include <gtest/gtest.h>

#include "settings/CApplicationSettings.h"

namespace {

// Each case puts its `before` entries into a settings record, runs the migration and expects
// exactly `after`. Entries other than the old comment key keep their place and value. The old key
// is matched in any letter case and takes the new spelling, an empty value included. When the new
// key is already held, here as "autoformat_[comments]", nothing is renamed.
TEST(SettingsMigration, TheOldCommentFormatBecomesTheCommentsFormat) {
  struct Case {
    const char* name;
    std::vector<SettingsEntry> before, after;
  };
  const std::vector<Case> cases = {
      {"renamed in place",
       {{"Recent_Count", "4"}, {"AutoFormat_Comment", "old"}, {"Path_Cons", ""}},
       {{"Recent_Count", "4"}, {"AutoFormat_[Comments]", "old"}, {"Path_Cons", ""}}},
      {"any spelling", {{"autoformat_COMMENT", "old"}}, {{"AutoFormat_[Comments]", "old"}}},
      {"empty value kept", {{"AutoFormat_Comment", ""}}, {{"AutoFormat_[Comments]", ""}}},
      {"new name already held",
       {{"AutoFormat_Comment", "old"}, {"autoformat_[comments]", "new"}},
       {{"AutoFormat_Comment", "old"}, {"autoformat_[comments]", "new"}}},
      {"nothing to rename", {{"AutoFormat_Comments", "x"}}, {{"AutoFormat_Comments", "x"}}},
  };
  for (const Case& c : cases) {
    CApplicationSettings settings;
    // Only the entries list changes from case to case; the other parts of the record are the same
    // each time.
    settings.SetRecord({{true, 0, c.before}, {}});
    MigrateSettings(settings);
    // The case name goes into the failure message so a failing case can be found among the five.
    EXPECT_EQ(settings.Record().settings.entries, c.after) << c.name;
  }
}

}  // namespace
