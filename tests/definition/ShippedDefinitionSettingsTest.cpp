// The first-run settings shipped beside the program (data/settings-defaults.toml), checked
// against the shipped language definition they colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "definition/ShippedDefinition.h"
#include "tools/SettingsSource.h"

namespace {

// Reads the shipped settings source into name/value pairs; emplace keeps the first entry if a name
// repeats.
std::map<std::string, std::string> ShippedSettings() {
  const std::string source =
      ReadShippedFile(std::string(QM_SOURCE_DIR) + "/data/settings-defaults.toml");
  std::map<std::string, std::string> settings;
  for (const SettingsEntry& entry :
       ReadSettingsSource(source, "settings-defaults.toml").settings.entries)
    settings.emplace(entry.name, entry.value);
  return settings;
}

TEST(ShippedSettings, SwitchOnTheShippedDefinitionColouringAndParsing) {
  const auto settings = ShippedSettings();
  const std::map<std::string, std::string> expected = {
      {"Path_PrimitivesDef", "duke3d.qmp"},
      {"Code_AutoFormat", "yes"},
      {"AutoFormat_EnableKeywords", "yes"},
      {"Code_DynamicParsing", "yes"},
      {"Code_AutoIndent", "yes"},
      {"Code_EnableBackgroundParsing", "yes"},
      {"Code_BackgroundParsingInterval", "2"},
      {"EditorFontName", "DejaVu Sans Mono"},
      {"EditorFontSize", "10"},
      {"Recent_Count", "4"},
  };
  // Each expected setting must be present and hold exactly this value.
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(settings.count(key)) << key;
    EXPECT_EQ(settings.at(key), value) << key;
  }
}

// An element format as the Options window writes it: all seven tags in its order.
const std::regex kElementFormat(
    R"(\[fontname\]=DejaVu Sans Mono, \[fontsize\]=10, \[fontcolor\]=(\d+), )"
    R"(\[fontbold\]=(yes|no), \[fontitalic\]=(yes|no), \[fontunderline\]=no, )"
    R"(\[fontstrikethru\]=no)");

TEST(ShippedSettings, EveryStructureTheKeywordsAndTheCommentsHaveAnElementFormat) {
  const auto settings = ShippedSettings();
  const CDefinition definition = LoadShippedDefinition();
  std::set<std::string> elements = {"[Keywords]", "[Comments]"};
  // Every structure name needs a format under "AutoFormat_" plus that name, besides the keywords
  // and comments entries.
  for (const auto& structure : definition.Structures())
    elements.insert(structure->StructureName());
  for (const std::string& element : elements) {
    const std::string key = "AutoFormat_" + element;
    ASSERT_TRUE(settings.count(key)) << key;
    // The whole value must match, with the seven tags in fixed order and fixed font name and size.
    EXPECT_TRUE(std::regex_match(settings.at(key), kElementFormat)) << settings.at(key);
  }
}

// Blocks of different kinds are told apart at a glance, and keywords stand out from all of them.
TEST(ShippedSettings, BlockKindsHaveTheirOwnColoursAndKeywordsAreBold) {
  const auto settings = ShippedSettings();
  auto formatOf = [&](const std::string& element) {
    std::smatch match;
    const std::string& format = settings.at("AutoFormat_" + element);
    EXPECT_TRUE(std::regex_match(format, match, kElementFormat)) << element;
    // Group 1 is the colour number and group 2 the bold flag.
    return std::make_pair(match[1].str(), match[2].str());
  };
  const auto keywords = formatOf("[Keywords]");
  EXPECT_EQ(keywords.second, "yes");
  // Maps each colour to the element that claimed it first, starting with the keywords.
  std::map<std::string, std::string> kindByColour = {{keywords.first, "[Keywords]"}};
  for (const char* kind : {"Actor", "User Actor", "State", "Event", "Action", "Define", "Sound",
                           "Quote", "Level Name", "Game Variable", "[Comments]"}) {
    // emplace fails when the colour is already claimed, and the returned entry names the element
    // that holds it.
    const auto [colour, inserted] = kindByColour.emplace(formatOf(kind).first, kind);
    EXPECT_TRUE(inserted) << kind << " has the colour of " << colour->second;
  }
}

// Comments recede: grey-green italics, under their own element name only.
TEST(ShippedSettings, CommentsAreGreyGreenItalics) {
  const auto settings = ShippedSettings();
  EXPECT_FALSE(settings.count("AutoFormat_Comment"));
  std::smatch match;
  const std::string& format = settings.at("AutoFormat_[Comments]");
  ASSERT_TRUE(std::regex_match(format, match, kElementFormat)) << format;
  // The number packs red in the low byte, green in the next and blue above them: 8429696 gives red
  // 128, green 160 and blue 128.
  const long colour = std::stol(match[1].str());
  const long red = colour % 256, green = colour / 256 % 256, blue = colour / 65536;
  EXPECT_GT(green, std::max(red, blue));
  // Green must lead, yet red and blue must each stay above 64, so the colour reads grey-green
  // rather than pure green.
  EXPECT_GT(std::min(red, blue), 64) << "grey-green, not green";
  EXPECT_EQ(match[2].str(), "no");
  // Group 2 is the bold flag and group 3 the italic flag.
  EXPECT_EQ(match[3].str(), "yes");
}

}  // namespace
