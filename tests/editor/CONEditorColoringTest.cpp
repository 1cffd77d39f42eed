#include "editor/EditorFixture.h"

namespace {

const std::string kColoringScript =
    "// intro\r\n"
    "actor A 10\r\n"
    "  move walk // moving on\r\n"
    "enda\r\n"
    "state S\r\n"
    "  killit\r\n"
    "ends\r\n"
    "killit\r\n";

// The colours are read back from the control's style numbers, as painted for the screen.
class ColoringTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    SetSetting("Code_AutoFormat", "yes");
    SetSetting("AutoFormat_[Comments]", "[fontcolor]=32768, [fontitalic]=yes");
  }
  long At(const std::string& piece, long from = 0) const {
    return long(editor.Text().find(piece, size_t(from)));
  }
  TextFormat Format(long position) { return Rtb().FormatAt(position); }
  int Style(long position) { return Rtb().StyleAt(position); }
  bool IsKeyword(long position) { return Format(position).color == 0xFF0000; }
};

TEST_F(ColoringTest, PaintsBlocksKeywordsAndCommentsWhenShown) {
  SetSetting("AutoFormat_EnableKeywords", "yes");
  Load(kColoringScript);
  Show();

  const TextFormat actor = Format(At("A 10"));
  EXPECT_EQ(actor.color, 255);
  EXPECT_TRUE(actor.bold);
  EXPECT_EQ(actor.fontName, "Serif");
  EXPECT_EQ(actor.fontSize, 11);
  const TextFormat state = Format(At("S\r\n"));
  EXPECT_EQ(state.color, 65280);
  EXPECT_TRUE(state.italic);
  EXPECT_TRUE(state.strikethrough);
  for (long keyword : {At("actor"), At("move"), At("killit"), At("killit", At("ends"))}) {
    EXPECT_TRUE(IsKeyword(keyword)) << keyword;
    EXPECT_TRUE(Format(keyword).underline) << keyword;
    EXPECT_FALSE(Format(keyword).strikethrough) << keyword;
  }
  EXPECT_EQ(Style(At("walk")), Style(At("A 10")));
  for (long comment : {At("intro"), At("// moving"), At("on\r\n")}) {
    EXPECT_EQ(Format(comment).color, 32768) << comment;
    EXPECT_TRUE(Format(comment).italic) << comment;
  }
  // Colouring changes neither text, selection nor history.
  EXPECT_EQ(editor.SelStart(), 0);
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_EQ(editor.UndoType(), 0);
  for (long i = 0; i < long(kColoringScript.size()); ++i) {
    const int style = Style(i);
    ASSERT_TRUE(style <= 31 || (style >= 40 && style <= 127)) << i;
  }
}

// Folded, the view shows lines far apart: those are coloured, not the lines that would fill
// the view unfolded.
TEST_F(ColoringTest, PaintsTheLinesShownBetweenFolds) {
  std::string script;
  for (int block = 0; block < 100; ++block)
    script += "state S" + std::to_string(block) + "\r\n  killit\r\n  killit\r\nends\r\n";
  Load(script);
  editor.FoldAll();
  Show();
  const long header = At("S15\r\n");  // shown 15th, 60 lines down
  ASSERT_TRUE(Rtb().IsLineVisible(Rtb().LineFromChar(header)));
  EXPECT_EQ(Format(header).color, 65280);
}

// Keywords are words of their own outside comments; markers in comments make no block.
TEST_F(ColoringTest, OnlyWholeWordsOutsideCommentsAreKeywords) {
  SetSetting("AutoFormat_EnableKeywords", "yes");
  const std::string script = "actor X\r\nmove AMOVEKILLIT // killit here\r\nenda\r\n";
  Load(script);
  Show();
  EXPECT_TRUE(IsKeyword(At("move")));
  for (long i = At("AMOVE"); i < At(" //"); ++i)
    EXPECT_EQ(Format(i).color, 255) << i;
  EXPECT_EQ(Format(At("killit here")).color, 32768);
}

// What follows a text-taking command is text: a cheat's letters may spell a command.
TEST_F(ColoringTest, AWordAfterATextTakingCommandIsNoKeyword) {
  SetSetting("AutoFormat_EnableKeywords", "yes");
  Load("definecheat 24 killit\r\nkillit\r\n");
  Show();
  EXPECT_FALSE(IsKeyword(At("killit")));
  EXPECT_TRUE(IsKeyword(At("killit", At("\n"))));
}

TEST_F(ColoringTest, WithoutKeywordsOnlyBlocksArePainted) {
  Load(kColoringScript);
  Show();
  EXPECT_EQ(Format(At("move")).color, 255);
  EXPECT_FALSE(Format(At("move")).underline);
  EXPECT_EQ(Style(At("killit", At("ends"))), StyleTable::kPlainStyle);
}

TEST_F(ColoringTest, AStyleNeverWrittenPaintsBlack) {
  SetSetting("AutoFormat_States", "");
  Load(kColoringScript);
  Show();
  const TextFormat state = Format(At("S\r\n"));
  EXPECT_EQ(state.color, 0);
  EXPECT_FALSE(state.italic);
  EXPECT_EQ(state.fontName, "Monospace");
}

// AutoFormat off shows a loaded script uncoloured; Re-format colours it anyway, Clear
// Formatting takes the colours away again, and neither touches the dirty flag, the caret or
// the view.
TEST_F(ColoringTest, ReformatAndClearFormattingAreStatesOfTheDocument) {
  SetSetting("Code_AutoFormat", "no");
  std::string script;
  for (int i = 0; i < 200; ++i)
    script += kColoringScript;
  Load(script);
  Show();
  EXPECT_EQ(Style(At("A 10")), StyleTable::kPlainStyle);
  const long caret = long(script.find("actor A 10", script.size() / 2));  // shown on its line
  editor.SetSelStart(caret);
  Show();
  const long firstLine = Rtb().SendScintilla(RichEdit::SCI_GETFIRSTVISIBLELINE);
  for (bool dirty : {false, true}) {
    editor.SetIsDirty(dirty);
    editor.FormatCode();
    Show();
    EXPECT_EQ(Format(At("A 10", caret)).color, 255);
    editor.ClearColoring();
    Show();
    EXPECT_EQ(Style(At("A 10", caret)), StyleTable::kPlainStyle);
    EXPECT_FALSE(Format(At("S\r\n", caret)).strikethrough);
    EXPECT_EQ(editor.IsDirty(), dirty);
  }
  EXPECT_EQ(editor.SelStart(), caret);
  EXPECT_EQ(editor.SelLength(), 0);
  EXPECT_EQ(Rtb().SendScintilla(RichEdit::SCI_GETFIRSTVISIBLELINE), firstLine);
}

TEST_F(ColoringTest, StruckKeywordsAreStruckInTheirColourAndOnlyThey) {
  SetSetting("AutoFormat_[Keywords]", "[fontcolor]=16711680, [fontstrikethru]=yes");
  SetSetting("AutoFormat_States", "[fontcolor]=65280");
  SetSetting("AutoFormat_EnableKeywords", "yes");
  Load(kColoringScript);
  Show();
  for (const char* keyword : {"actor", "move", "killit"})
    EXPECT_TRUE(Format(At(keyword)).strikethrough) << keyword;
  for (const char* plain : {"A 10", "walk", "S\r\n", "intro"})
    EXPECT_FALSE(Format(At(plain)).strikethrough) << plain;
  editor.FormatCode();  // painted again over its own strikethrough
  Show();
  EXPECT_TRUE(Format(At("move")).strikethrough);
  EXPECT_FALSE(Format(At("walk")).strikethrough);
}

// Whatever brings text in — typing, pasting, undo, redo — it is coloured as the script reads.
class EditColoringTest : public ColoringTest {
 protected:
  void SetUp() override {
    ColoringTest::SetUp();
    for (const char* key : {"Code_DynamicParsing", "AutoFormat_EnableKeywords"})
      SetSetting(key, "yes");
    Load(kColoringScript);
    Show();
  }
};

TEST_F(EditColoringTest, TypedTextIsColouredByItsPlace) {
  const long end = At("walk") + 4;
  editor.SetSelStart(end);
  Type(" xkillit killit");
  Show();
  EXPECT_EQ(Format(end + 2).color, 255);  // "xkillit" is no keyword
  EXPECT_TRUE(IsKeyword(end + 9));        // "killit" is
  editor.SetSelStart(At("intro"));
  Type("q");
  Show();
  EXPECT_EQ(Format(At("qintro")).color, 32768);
}

TEST_F(EditColoringTest, PastedAndRedoneTextIsColoured) {
  editor.SetSelStart(At("killit"));
  editor.SetSelLength(6);
  editor.Copy();
  editor.SetSelStart(At("walk"));
  editor.Paste();
  Show();
  EXPECT_FALSE(IsKeyword(At("killitwalk")));  // one word: no keyword
  EXPECT_EQ(Format(At("killitwalk")).color, 255);
  editor.SetSelStart(At("enda"));
  editor.Paste();
  Type(" ");
  Show();
  const long pasted = At("killit enda");
  EXPECT_TRUE(IsKeyword(pasted));
  editor.Undo();
  editor.Undo();
  Show();
  editor.Redo();
  editor.Redo();
  Show();
  EXPECT_TRUE(IsKeyword(pasted));
}

// "/*" makes the rest of the script a comment at once, "*/" ends it again.
TEST_F(EditColoringTest, ATypedCommentOpenerColoursWhatFollows) {
  editor.SetSelStart(At("state S"));
  Type("/*");
  Show();
  EXPECT_EQ(Format(At("killit\r\nends")).color, 32768);
  editor.SetSelStart(At("ends"));
  Type("*/");
  Show();
  EXPECT_EQ(Format(At("killit\r\n*/")).color, 32768);
  EXPECT_TRUE(IsKeyword(At("killit", At("ends"))));
}

// Twelve copies of a script: every copy's blocks have the same first lines, and each is
// coloured at its own place, the last one too.
TEST_F(ColoringTest, EveryCopyOfARepeatedScriptIsColoured) {
  std::string script;
  for (int copy = 0; copy < 12; ++copy)
    script += kColoringScript;
  Load(script);
  editor.SetSelStart(long(script.size()));
  Show();
  const long last = long(script.rfind("A 10"));
  EXPECT_EQ(Format(last).color, 255);
  editor.StyleText(0, long(script.size()));
  for (size_t at = script.find("S\r\n"); at != std::string::npos; at = script.find("S\r\n", at + 1))
    EXPECT_EQ(Format(long(at)).color, 65280) << at;
}

}  // namespace
