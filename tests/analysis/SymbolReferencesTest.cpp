// Where a name is written across files, and renaming it there.
#include "analysis/SymbolReferences.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Scripts by path, as a reader gives them.
class ScriptFiles {
 public:
  explicit ScriptFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  // The reader holds `this`, so the ScriptFiles must outlive every reader taken from it; a path
  // not in the map gives nullopt.
  ScriptReader Reader() const {
    return [this](const std::string& path) -> std::optional<std::string> {
      const auto found = files_.find(path);
      if (found == files_.end()) return std::nullopt;
      return found->second;
    };
  }
  // Paths come in the map's key order, so A.CON, B.CON, C.CON for kProject.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files_)
      paths.push_back(path);
    return paths;
  }

 private:
  std::map<std::string, std::string> files_;
};

// "path:line:column" of each reference.
std::vector<std::string> Places(const std::vector<SymbolReference>& references) {
  std::vector<std::string> places;
  // References count lines and columns from 0; one is added to each, so "A.CON:4:9" is line index
  // 3, column index 8.
  for (const SymbolReference& reference : references)
    places.push_back(reference.path + ":" + std::to_string(reference.line + 1) + ":" +
                     std::to_string(reference.column + 1));
  return places;
}

// Each line's comment says what the search must make of it; those numbers count lines from 1.
const ScriptFiles kProject({
    {"A.CON",
     "state walk\r\n"              // 1: the definition
     "ends // state walk\r\n"      // 2: a comment
     "actor X 0\r\n"
     "  state walk state walker\r\n"  // 4: one use, and a longer word
     "  state WALK\r\n"            // 5: another label: the case differs
     "/* walk\r\n walk */ state walk\r\n"  // 6-7: a block comment, then a use
     "enda\r\n"},
    {"B.CON",
     "definequote 5 walk here\r\n"  // the text of a text-taking command
     "gamevar walk2 0 0\r\n"
     "setarray ARR[walk] 1\n"       // inside brackets, after a lone LF line
     "  state walk"},               // at the end of the text
    {"C.CON", "define OTHER 1\r\n"},
});

TEST(SymbolReferences, EveryWordOfTheNameOutsideCommentsAndText) {
  const std::vector<SymbolReference> references =
      FindSymbolReferences(kProject.Paths(), kProject.Reader(), "walk");
  // Only whole words with the same case count: "walker", "walk2", "WALK" and the text after
  // definequote are left out. "A.CON:7:16" is the use after the block comment closes; "B.CON:3:14"
  // is inside the brackets, after a line that ends in a lone LF.
  EXPECT_EQ(Places(references), (std::vector<std::string>{"A.CON:1:7", "A.CON:4:9", "A.CON:7:16",
                                                          "B.CON:3:14", "B.CON:4:9"}));
  // lineText is the whole line of the reference without its line ending.
  EXPECT_EQ(references[1].lineText, "  state walk state walker");
  EXPECT_EQ(references[3].lineText, "setarray ARR[walk] 1");
  // OTHERS contains the written word OTHER but is not itself written, so nothing is found.
  EXPECT_TRUE(FindSymbolReferences(kProject.Paths(), kProject.Reader(), "OTHERS").empty());
  // A file the reader cannot give is left out.
  EXPECT_EQ(FindSymbolReferences({"GONE.CON", "C.CON"}, kProject.Reader(), "OTHER").size(), 1u);
}

TEST(SymbolReferences, TheWordAtAnOffset) {
  const std::string line = "getactor[THISACTOR].extra TEMP";
  struct Case {
    size_t offset;
    std::string word;
  };
  // An offset inside a word or just after its last letter gives that word: 18 is the ']' right
  // after THISACTOR, and 30 is the end of the line, right after TEMP.
  for (const Case& c : {Case{0, "getactor"}, Case{10, "THISACTOR"}, Case{18, "THISACTOR"},
                        Case{21, "extra"}, Case{30, "TEMP"}}) {
    const WordSpan span = SymbolWordAt(line, c.offset);
    EXPECT_EQ(line.substr(span.start, span.end - span.start), c.word) << c.offset;
  }
  // Offset 2 in "a  b" lies between two spaces, touching no word.
  EXPECT_TRUE(SymbolWordAt("a  b", 2).Empty());
}

TEST(SymbolReferences, ARenameIsRefusedWhereItWouldChangeWhatTheScriptsMean) {
  auto isLanguageWord = [](std::string_view word) { return word == "state" || word == "ifrnd"; };
  struct Case {
    std::string newName;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"stroll", ""},
      {"", "the new name is empty"},
      {"two words", "'two words' is not one word"},
      {"a[1]", "'a[1]' is not one word"},
      {"42", "'42' is a number"},
      {"ifrnd", "'ifrnd' is a word of the language"},
      {"OTHER", "'OTHER' is already written in C.CON on line 1"},
      {"walker", "'walker' is already written in A.CON on line 4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenameRefusal(kProject.Paths(), kProject.Reader(), c.newName, isLanguageWord),
              c.refusal)
        << c.newName;
}

TEST(SymbolReferences, RenamedTextChangesOnlyTheReferences) {
  const std::string text = "state walk\r\nends // walk\r\nactor X 0 state walk enda";
  const ScriptFiles files({{"A.CON", text}});
  const auto references = FindSymbolReferences(files.Paths(), files.Reader(), "walk");
  // The old name's length, 4, tells how much to replace at each reference; the "walk" in the
  // comment is no reference and stays.
  EXPECT_EQ(RenamedText(text, references, 4, "stroll"),
            "state stroll\r\nends // walk\r\nactor X 0 state stroll enda");
}

}  // namespace
