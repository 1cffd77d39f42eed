#include <QSignalSpy>

#include "editor/EditorFixture.h"

namespace {

// Every kind of block, braces nested in them, and braces and markers where they do not count:
// in comments, in quote text and outside blocks. Each line with the level it folds at ("+"
// where a fold opens).
const std::vector<std::pair<const char*, const char*>> kEveryStructure = {
    {"define FOO 1", "0"},
    {"// actor in a comment {", "0"},
    {"actor FOO 0", "0+"},
    {"  ifpdistl 1024 {", "1+"},
    {"    ifrnd 8 {", "2+"},
    {"      killit // }", "3"},
    {"    }", "3"},
    {"  } /* { */", "2"},
    {"enda", "1"},
    {"definequote 1 open { brace", "0"},
    {"state walk", "0+"},
    {"  {", "1+"},
    {"    nullop", "2"},
    {"  }", "2"},
    {"ends", "1"},
    {"/* block comment", "0"},
    {"{ still comment", "0"},
    {"*/ { outside every block", "0"},
    {"onevent EVENT_GAME", "0+"},
    {"  ifrnd 1 { killit }", "1"},
    {"endevent", "1"},
    {"useractor notenemy MOP 0 enda", "0"},
    {"appendevent EVENT_GAME", "0+"},
    {"endevent", "1"},
    {"eventloadactor FOO", "0+"},
    {"enda", "1"},
    {"defstate other", "0+"},
    {"ends", "1"},
    {"", "0"},
};

std::string ScriptOf(const std::vector<std::pair<const char*, const char*>>& lines) {
  std::string script;
  for (const auto& [line, level] : lines)
    script += std::string(line) + (&line == &lines.back().first ? "" : "\r\n");
  return script;
}

std::vector<std::string> LevelsOf(const std::vector<std::pair<const char*, const char*>>& lines) {
  std::vector<std::string> levels;
  for (const auto& [line, level] : lines)
    levels.push_back(level);
  return levels;
}

class FoldingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    shipped.LoadBinary(QM_BINARY_DIR "/bin/duke3d.qmp");
    editor.Parser().SetDefinition(&shipped);
  }

  static std::vector<std::string> Levels(RichEdit& control) {
    std::vector<std::string> levels;
    for (long line = 0; line < control.LineCount(); ++line)
      levels.push_back(std::to_string(control.FoldDepth(line)) +
                       (control.IsFoldHeader(line) ? "+" : ""));
    return levels;
  }
  std::vector<std::string> Levels() { return Levels(Rtb()); }
  // The levels a fresh load of the editor's text gives.
  std::vector<std::string> LevelsOfAFreshLoad() {
    CONEditor fresh;
    fresh.Parser().SetDefinition(&shipped);
    WriteBytes(Path("fresh.con"), std::string(editor.Text()));
    fresh.LoadFile(Path("fresh.con"));
    fresh.UpdateFoldLevels();
    return Levels(*fresh.findChild<RichEdit*>(QStringLiteral("rtb")));
  }
  // After the clean-up the levels follow the blocks it found.
  void CleanUp() {
    editor.CleanUpBlocks();
    QApplication::processEvents();
  }
  long At(const std::string& piece, size_t from = 0) const {
    return long(editor.Text().find(piece, from));
  }
  long LineOf(const std::string& piece) { return Rtb().LineFromChar(At(piece)); }

  CDefinition shipped;
};

TEST_F(FoldingTest, EveryBlockAndEveryBracePairInsideOneFolds) {
  Load(ScriptOf(kEveryStructure));
  EXPECT_EQ(Levels(), LevelsOf(kEveryStructure));
}

// Depths start again with every block: what one block leaves open or closes too often does not
// reach past it.
TEST_F(FoldingTest, UnbalancedBracesStayInsideTheirBlock) {
  const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
      {{"state a", "0+"}, {"  {", "1+"}, {"ends", "2"}, {"state b", "0+"}, {"ends", "1"}},
      {{"actor X", "0+"}, {"  }", "1"}, {"  }", "1"}, {"  killit", "1"}, {"enda", "1"}},
      {{"{", "0"}, {"actor X", "0+"}, {"enda", "1"}, {"}", "0"}},
      {{"actor X", "0+"}, {"  {", "1+"}, {"    {", "2+"}, {"  }", "3"}, {"enda", "2"}},
  };
  for (const auto& lines : cases) {
    Load(ScriptOf(lines));
    EXPECT_EQ(Levels(), LevelsOf(lines)) << ScriptOf(lines);
  }
}

// After every kind of edit, inside blocks and around them, the levels are those of a fresh
// load of the text.
TEST_F(FoldingTest, TheLevelsFollowEveryEdit) {
  SetSetting("Code_DynamicParsing", "yes");
  Load(ScriptOf(kEveryStructure));
  auto caretAt = [&](const char* piece, long offset = 0) {
    editor.SetSelStart(At(piece) + offset);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"brace typed in a block",
       [&] {
         caretAt("nullop");
         Type("{\r");
       }},
      {"closing brace typed",
       [&] {
         caretAt("nullop");
         Type("}");
       }},
      {"brace typed outside blocks",
       [&] {
         caretAt("define FOO");
         Type("{\r");
       }},
      {"comment opened",
       [&] {
         caretAt("ifrnd 8");
         Type("/*");
       }},
      {"comment closed",
       [&] {
         caretAt("killit //");
         Type("*/");
       }},
      {"end marker removed",
       [&] {
         caretAt("enda\r\ndefinequote");
         Press(Qt::Key_Delete);
       }},
      {"new block typed",
       [&] {
         caretAt("/* block");
         Type("state typed\r{\rends\r");
       }},
      {"line joined",
       [&] {
         caretAt("\r\n  {");
         Press(Qt::Key_Delete);
       }},
      {"block cut",
       [&] {
         caretAt("onevent");
         editor.SetSelLength(At("useractor") - At("onevent"));
         editor.Cut();
       }},
      {"block pasted",
       [&] {
         caretAt("defstate");
         editor.Paste();
       }},
      {"undo", [&] { editor.Undo(); }},
      {"whole text replaced", [&] { editor.SetText(ScriptOf(kEveryStructure)); }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    CleanUp();
    EXPECT_EQ(Levels(), LevelsOfAFreshLoad()) << name;
  }
}

// A large script gets the levels of the lines in view at once, those of a line the view
// reaches when it is drawn, and the others while the user pauses. Edits made before all are
// there, before, across and after the lines that have them, leave the levels of a fresh load.
TEST_F(FoldingTest, ALargeScriptsLevelsComeLaterAndFollowEditsMeanwhile) {
  std::string script;
  for (int block = 0; block < 8000; ++block)
    script +=
        "actor A" + std::to_string(block) + "\r\n  ifrnd 8 {\r\n    killit\r\n  }\r\nenda\r\n";
  auto headerAt = [&](long fraction) {
    return Rtb().LineFromChar(At("actor A" + std::to_string(8000 * fraction / 100) + "\r\n"));
  };
  Load(script);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Rtb().IsFoldHeader(LineOf("actor A7999")); }))
      << "worked out while the user pauses";
  Load(script);
  editor.SetSelStart(At("actor A7999"));
  Show();
  EXPECT_TRUE(Rtb().IsFoldHeader(LineOf("actor A7999"))) << "drawn";

  Load(script);
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"braces typed",
       [&] {
         for (long fraction : {5, 45, 55, 95}) {
           editor.SetSelStart(At("killit", At("actor A" + std::to_string(80 * fraction))));
           Type("{\r");
         }
       }},
      {"lines joined",
       [&] {
         for (long fraction : {10, 50, 60, 90}) {
           editor.SetSelStart(Rtb().LineEnd(headerAt(fraction) + 1));
           Press(Qt::Key_Delete);
         }
       }},
      {"stretch cut across the middle",
       [&] {
         editor.SetSelStart(At("killit", At("actor A3000")));
         editor.SetSelLength(At("actor A5000") - editor.SelStart());
         editor.Cut();
       }},
      {"every line re-indented", [&] { editor.BulkIndent(); }},
      {"every opening brace replaced",
       [&] {
         editor.SetFindWhat("{");
         editor.ReplaceAll("");
       }},
      {"re-indented and undone",
       [&] {
         editor.BulkIndent();
         CleanUp();
         editor.Undo();
       }},
      {"stretch cut and put back",
       [&] {
         editor.SetSelStart(At("killit", At("actor A3000")));
         editor.SetSelLength(At("actor A5000") - editor.SelStart());
         editor.Cut();
         CleanUp();
         editor.Undo();
       }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    CleanUp();
    editor.UpdateFoldLevels();
    EXPECT_EQ(Levels(), LevelsOfAFreshLoad()) << name;
    Load(std::string(editor.Text()));
  }
}

// Typing a brace changes the levels at once, before any clean-up.
TEST_F(FoldingTest, TypingABraceFoldsAtOnce) {
  Load("actor A\r\n  killit\r\n  killit\r\nenda\r\n");
  editor.SetSelStart(At("killit"));
  Type("{");
  EXPECT_EQ(Levels(), (std::vector<std::string>{"0+", "1+", "2", "2", "0"}));
}

// Undo and redo come as a group of changes: the levels follow them at once too.
TEST_F(FoldingTest, UndoAndRedoChangeTheLevelsAtOnce) {
  Load("actor A\r\n  killit\r\n  killit\r\nenda\r\n");
  editor.SetSelStart(At("killit"));
  Type("{");
  const std::vector<std::string> braced = {"0+", "1+", "2", "2", "0"};
  editor.Undo();
  EXPECT_EQ(Levels(), (std::vector<std::string>{"0+", "1", "1", "1", "0"}));
  editor.Redo();
  EXPECT_EQ(Levels(), braced);
}

// A folded block stays folded while the text around it and in other blocks changes.
TEST_F(FoldingTest, AFoldSurvivesEditsAroundIt) {
  SetSetting("Code_DynamicParsing", "yes");
  Load(ScriptOf(kEveryStructure));
  const long header = LineOf("state walk");
  Rtb().SetFoldExpanded(header, false);
  ASSERT_FALSE(Rtb().IsLineVisible(header + 2));
  for (const char* before : {"definequote", "onevent", "/* block"}) {
    editor.SetSelStart(At(before));
    Type("x\r");
    CleanUp();
    const long moved = LineOf("state walk");
    EXPECT_FALSE(Rtb().IsFoldExpanded(moved)) << before;
    EXPECT_FALSE(Rtb().IsLineVisible(moved + 2)) << before;
    EXPECT_TRUE(Rtb().IsLineVisible(moved)) << before;
  }
}

// No text stays hidden where the user works: an edit inside a fold, and a selection made there
// by Find, Goto, the object tree or a bookmark, show it.
TEST_F(FoldingTest, HiddenLinesAreShownWhenTheSelectionOrAnEditReachesThem) {
  Load(ScriptOf(kEveryStructure));
  const long nullop = LineOf("nullop");
  editor.FoldAll();
  ASSERT_FALSE(Rtb().IsLineVisible(nullop));
  editor.SetSelStart(At("nullop"));
  EXPECT_TRUE(Rtb().IsLineVisible(nullop));

  editor.FoldAll();
  editor.SetFindWhat("killit //");
  editor.SetSelStart(0);
  editor.FindNext();
  EXPECT_TRUE(Rtb().IsLineVisible(LineOf("killit //")));

  editor.FoldAll();
  Rtb().Select(At("nullop"), 0);
  EXPECT_TRUE(Rtb().IsLineVisible(nullop));

  editor.FoldAll();
  Rtb().SendScintilla(RichEdit::SCI_DELETERANGE, At("nullop"), 2L);
  EXPECT_TRUE(Rtb().IsLineVisible(nullop));
}

TEST_F(FoldingTest, FoldCommandsFoldTheInnermostFoldAroundTheCaret) {
  Load(ScriptOf(kEveryStructure));
  const long actor = LineOf("actor FOO");
  const long inner = LineOf("ifrnd 8");
  editor.SetSelStart(At("killit //"));
  editor.FoldAtCaret();
  EXPECT_FALSE(Rtb().IsFoldExpanded(inner));
  EXPECT_TRUE(Rtb().IsFoldExpanded(actor));
  // The caret leaves the hidden line for the line of its fold.
  EXPECT_EQ(editor.SelStart(), Rtb().LineStart(inner));
  editor.FoldAtCaret();  // folded already: the fold around it
  EXPECT_FALSE(Rtb().IsFoldExpanded(inner - 1));
  editor.UnfoldAtCaret();
  EXPECT_TRUE(Rtb().IsLineVisible(inner));
  editor.SetSelStart(At("enda"));
  editor.ToggleFoldAtCaret();
  EXPECT_FALSE(Rtb().IsFoldExpanded(actor));
  EXPECT_EQ(editor.SelStart(), Rtb().LineStart(actor));
  editor.ToggleFoldAtCaret();
  EXPECT_TRUE(Rtb().IsFoldExpanded(actor));

  editor.FoldAll();
  for (const char* header : {"actor FOO", "state walk", "onevent", "appendevent", "defstate"})
    EXPECT_FALSE(Rtb().IsFoldExpanded(LineOf(header))) << header;
  EXPECT_FALSE(Rtb().IsLineVisible(LineOf("nullop")));
  EXPECT_TRUE(Rtb().IsLineVisible(LineOf("definequote")));
  editor.UnfoldAll();
  for (long line = 0; line < Rtb().LineCount(); ++line)
    EXPECT_TRUE(Rtb().IsLineVisible(line)) << line;
}

// The brace beside the caret (before it first) and its partner; one without a partner in its
// own block in the error colour; braces in comments and quote text are no braces.
TEST_F(FoldingTest, TheBraceAtTheCaretIsShownWithItsPartner) {
  const std::string script =
      "actor A\r\n"
      "  ifrnd 1 { killit // }\r\n"
      "  }\r\n"
      "  {\r\n"
      "enda\r\n"
      "definequote 1 {\r\n"
      "state s\r\n"
      "  /* { */ }\r\n"
      "ends\r\n";
  Load(script);
  const long open = At("{ killit");
  const long close = At("}\r\n  {");
  const long unclosed = At("{\r\nenda");
  const long quoted = At("{\r\nstate");
  const long stray = At("}\r\nends");
  struct Case {
    long caret;
    std::vector<long> matched;
    std::vector<long> unmatched;
  };
  const std::vector<Case> cases = {
      {open + 1, {open, close}, {}},  // just after the opening brace
      {open, {open, close}, {}},      // just before it
      {close, {open, close}, {}},
      {unclosed + 1, {}, {unclosed}},  // the next block's braces do
                                       // not count
      {quoted + 1, {}, {}},
      {At("{ */"), {}, {}},
      {stray + 1, {}, {stray}},
      {At("killit"), {}, {}},
  };
  for (const Case& c : cases) {
    editor.SetSelStart(c.caret);
    for (long position = 0; position < long(script.size()); ++position) {
      const bool matched = std::count(c.matched.begin(), c.matched.end(), position) > 0;
      const bool unmatched = std::count(c.unmatched.begin(), c.unmatched.end(), position) > 0;
      EXPECT_EQ(Rtb().IsBraceHighlighted(position), matched) << c.caret << " at " << position;
      EXPECT_EQ(Rtb().IsBraceUnmatched(position), unmatched) << c.caret << " at " << position;
    }
  }
  // A selection shows no brace.
  editor.SetSelStart(open);
  editor.SetSelLength(3);
  EXPECT_FALSE(Rtb().IsBraceHighlighted(open));
}

// Typing the partner of an unmatched brace turns its highlight from the error colour.
TEST_F(FoldingTest, TypingThePartnerMatchesTheBrace) {
  Load("actor A\r\n  {\r\n  killit\r\nenda\r\n");
  editor.SetSelStart(At("killit") + 6);
  Type("\r}");
  const long open = At("{");
  const long close = At("}");
  EXPECT_TRUE(Rtb().IsBraceHighlighted(open));
  EXPECT_TRUE(Rtb().IsBraceHighlighted(close));
  EXPECT_FALSE(Rtb().IsBraceUnmatched(open));
  Press(Qt::Key_Backspace);
  editor.SetSelStart(open + 1);
  EXPECT_TRUE(Rtb().IsBraceUnmatched(open));
}

}  // namespace
