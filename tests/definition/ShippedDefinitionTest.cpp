// The shipped language definition (data/duke3d.toml) checked against the language's needs and
// the real scripts of the shared test data.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "definition/CDefinition.h"
#include "definition/DefinitionFile.h"
#include "definition/ShippedDefinition.h"
#include "definition/ShippedScriptSets.h"
#include "tools/DefinitionSource.h"

namespace {

std::string CompiledBytes(const CDefinition& definition) {
  return EncodeDefinition(definition.ToRecord());
}

TEST(ShippedDefinition, DumpingAndCompilingAgainGivesTheSameBytes) {
  const CDefinition compiled = LoadShippedDefinition();
  CDefinition again;
  ReadDefinitionSource(WriteDefinitionSource(compiled), "dump", again);
  EXPECT_EQ(CompiledBytes(again), CompiledBytes(compiled));
}

// The build writes duke3d.qmp into the application folder; it must be the source's current
// compilation (a stale file would hide changes to the source).
TEST(ShippedDefinition, TheFileBesideTheProgramIsTheCompiledSource) {
  const std::string shipped = ReadShippedFile(std::string(QM_BINARY_DIR) + "/bin/duke3d.qmp");
  if (shipped.empty()) GTEST_SKIP() << "the build has not written bin/duke3d.qmp";
  EXPECT_TRUE(shipped == CompiledBytes(LoadShippedDefinition()));
}

// Where a word was first seen, for the failure message.
struct WordPlace {
  std::string file;
  int line = 0;
};

// The words of one script line, comments removed.
struct ScriptLine {
  std::string file;
  int number = 0;
  std::vector<std::string> words;
};

// The text with comments blanked out; line breaks stay, so line numbers do not move.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  while (i < out.size()) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n' && out[i] != '\r')
        out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t close = out.find("*/", i + 2);
      const size_t end = close == std::string::npos ? out.size() : close + 2;
      for (; i < end; ++i)
        if (out[i] != '\n' && out[i] != '\r') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// Commands whose last fixed word is followed by free text up to the line end.
int FixedWordsBeforeFreeText(const std::string& command) {
  static const std::map<std::string, int> kFixedWords = {
      {"definequote", 1},     {"redefinequote", 1},      {"definevolumename", 1},
      {"defineskillname", 1}, {"definegamefuncname", 1}, {"definelevelname", 5},
      {"betaname", 0},
  };
  const auto found = kFixedWords.find(command);
  return found == kFixedWords.end() ? -1 : found->second;
}

std::vector<ScriptLine> SplitIntoLines(const ShippedScriptFile& file) {
  std::vector<ScriptLine> lines;
  std::istringstream in(WithoutComments(file.bytes));
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ScriptLine line{file.name, ++number, {}};
    std::istringstream words(text);
    for (std::string word; words >> word;)
      line.words.push_back(word);
    if (!line.words.empty()) {
      const int fixed = FixedWordsBeforeFreeText(line.words.front());
      if (fixed >= 0 && line.words.size() > size_t(fixed) + 1) line.words.resize(fixed + 1);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The names the scripts give to things of their own: the word after a defining command.
std::set<std::string> NamesDefinedIn(const std::vector<ScriptLine>& lines) {
  static const std::set<std::string> kDefiners = {
      "define", "definesound", "action", "move", "ai", "state", "defstate", "gamevar", "gamearray"};
  std::set<std::string> names;
  for (const ScriptLine& line : lines)
    for (size_t i = 0; i + 1 < line.words.size(); ++i)
      if (kDefiners.count(line.words[i])) names.insert(line.words[i + 1]);
  return names;
}

// Words where a statement starts: the first word of a line and the word after a brace or an
// else on the same line.
std::vector<std::string> StatementWords(const ScriptLine& line) {
  std::vector<std::string> words;
  if (line.words.empty()) return words;
  words.push_back(line.words.front());
  for (size_t i = 0; i + 1 < line.words.size(); ++i) {
    const std::string& word = line.words[i];
    if (word == "{" || word == "}" || word == "else") words.push_back(line.words[i + 1]);
  }
  return words;
}

bool IsNumber(const std::string& word) {
  const size_t start = word.starts_with('-') ? 1 : 0;
  return word.size() > start && word.find_first_not_of("0123456789", start) == std::string::npos;
}

// Every line of every set: the two sets without a DEFS.CON of their own include the stock one,
// which the atomic set holds, so names are collected over all sets.
std::map<std::string, std::vector<ScriptLine>> LinesBySet() {
  std::map<std::string, std::vector<ScriptLine>> lines;
  for (const ShippedScriptSet& set : ShippedScriptSets())
    for (const ShippedScriptFile& file : set.files)
      for (ScriptLine& line : SplitIntoLines(file))
        lines[set.folder].push_back(std::move(line));
  return lines;
}

TEST(ShippedDefinition, EveryStatementWordOfTheSharedScriptsIsAPrimitive) {
  const CDefinition definition = LoadShippedDefinition();
  const auto linesBySet = LinesBySet();
  std::set<std::string> defined;
  for (const auto& [folder, lines] : linesBySet)
    defined.merge(NamesDefinedIn(lines));

  for (const auto& [folder, lines] : linesBySet) {
    std::map<std::string, WordPlace> missing;
    std::set<std::string> used;
    for (const ScriptLine& line : lines)
      for (const std::string& word : StatementWords(line)) {
        if (IsNumber(word) || word.find('.') != std::string::npos || defined.count(word)) continue;
        if (definition.Primitives().FindItem(word))
          used.insert(word);
        else
          missing.emplace(word, WordPlace{line.file, line.number});
      }
    std::string report;
    for (const auto& [word, place] : missing)
      report += "  " + word + " (" + place.file + " line " + std::to_string(place.line) + ")\n";
    EXPECT_TRUE(missing.empty()) << folder << ": statement words that are no primitive:\n"
                                 << report;
    EXPECT_GE(used.size(), 100u) << folder << ": too few command words recognised";
  }
}

// The command words of the language reference's command tables (sections 2 and 3): the first
// cell of every table row, written in backticks.
std::vector<std::string> ReferenceCommandWords() {
  const std::string reference = ReadShippedFile(std::string(QM_SHARED_DIR) + "/con-language.md");
  const size_t first = reference.find("## 2. Commands");
  const size_t last = reference.find("## 4. ");
  std::vector<std::string> words;
  std::istringstream in(reference.substr(first, last - first));
  for (std::string row; std::getline(in, row);) {
    if (!row.starts_with("| `")) continue;
    const size_t close = row.find("` |", 3);
    if (close != std::string::npos) words.push_back(row.substr(3, close - 3));
  }
  return words;
}

TEST(ShippedDefinition, EveryCommandOfTheLanguageReferenceIsAPrimitive) {
  const CDefinition definition = LoadShippedDefinition();
  const std::vector<std::string> commands = ReferenceCommandWords();
  ASSERT_EQ(commands.size(), 203u) << "the reference's tables 2 and 3 were not read whole";
  std::string missing;
  for (const std::string& command : commands)
    if (!definition.Primitives().FindItem(command)) missing += " " + command;
  EXPECT_EQ(missing, "") << "commands without a primitive:" << missing;
}

// The keyword scan and the begin-marker search take the first name that matches at a
// position: a name listed after a shorter name it starts with would never be found.
template <typename Collection, typename NameOf>
std::string HiddenNames(const Collection& collection, NameOf nameOf) {
  std::vector<std::string> earlier;
  std::string hidden;
  for (const auto& object : collection) {
    const std::string name = nameOf(*object);
    for (const std::string& shorter : earlier)
      if (name != shorter && name.starts_with(shorter))
        hidden += " " + name + " (after " + shorter + ")";
    earlier.push_back(name);
  }
  return hidden;
}

TEST(ShippedDefinition, NoNameIsHiddenByAShorterOneListedBeforeIt) {
  const CDefinition definition = LoadShippedDefinition();
  EXPECT_EQ(
      HiddenNames(definition.Primitives(), [](const CPrimitive& p) { return p.PrimitiveName(); }),
      "");
  std::vector<std::shared_ptr<CToken>> beginTokens;
  for (const auto& token : definition.Tokens())
    if (token->TokenType() == kTokenBegin) beginTokens.push_back(token);
  EXPECT_EQ(HiddenNames(beginTokens, [](const CToken& t) { return t.Text(); }), "");
}

// Each structure has its primitive, an image the tree and the Insert Structure window can
// show, and exactly one begin and one end marker: an empty block's template joins all of them.
TEST(ShippedDefinition, EveryStructureHasOnePrimitiveOneBeginAndOneEndMarker) {
  const CDefinition definition = LoadShippedDefinition();
  for (const auto& structure : definition.Structures()) {
    SCOPED_TRACE(structure->StructureName());
    EXPECT_NE(structure->Primitive(), nullptr);
    EXPECT_GE(structure->ImageID(), 1);
    EXPECT_LE(structure->ImageID(), 4);
    std::map<int, int> markers;
    for (const auto& token : definition.Tokens())
      if (token->Structure() == structure) ++markers[token->TokenType()];
    EXPECT_EQ(markers[kTokenBegin], 1);
    EXPECT_EQ(markers[kTokenEnd], 1);
  }
  for (const auto& token : definition.Tokens()) {
    SCOPED_TRACE(token->Text());
    EXPECT_NE(token->Structure(), nullptr);
    EXPECT_TRUE(token->IsCaseSensitive()) << "labels spell command words in capitals";
    if (token->TokenType() == kTokenBegin) {
      EXPECT_TRUE(token->BeginsOnNewLine());
    }
  }
}

// Builders 1 to 3 are the only pages of the builder window; data types 0 to 3 the only entry
// controls; the versions are the three the language reference uses.
TEST(ShippedDefinition, ParametersUseKnownDataTypesAndBuilders) {
  const CDefinition definition = LoadShippedDefinition();
  const std::set<std::string> versions = {"1.3D", "1.5", "EDuke32"};
  for (const auto& primitive : definition.Primitives()) {
    SCOPED_TRACE(primitive->PrimitiveName());
    EXPECT_TRUE(versions.count(primitive->DukeVersion()));
    EXPECT_FALSE(primitive->Category().empty());
    EXPECT_FALSE(primitive->Description().empty());
    for (const auto& parameter : primitive->Parameters()) {
      SCOPED_TRACE(parameter->ParameterName());
      EXPECT_GE(parameter->DataType(), kTypeText);
      EXPECT_LE(parameter->DataType(), kTypeChoice);
      EXPECT_GE(parameter->Builder(), -1);
      EXPECT_LE(parameter->Builder(), 3);
      if (parameter->DataType() == kTypeChoice) {
        EXPECT_GT(parameter->List().Count(), 1);
      }
    }
  }
}

}  // namespace
