#include "editor/EditorFixture.h"

namespace {

const std::string kScript =
    "// intro\r\n"
    "actor A 10\r\n"
    "  move walk\r\n"
    "enda\r\n"
    "state S\r\n"
    "  killit\r\n"
    "ends\r\n"
    "killit\r\n";

class ColoringTest : public EditorTest {
 protected:
  long At(const std::string& piece, long from = 0) const {
    return long(kScript.find(piece, size_t(from)));
  }
  TextFormat Format(long position) { return Rtb().FormatAt(position); }
};

TEST_F(ColoringTest, PaintsBlocksThenKeywordsInsideThem) {
  Load(kScript);
  SetSetting("AutoFormat_EnableKeywords", "yes");
  editor.FormatCode();

  const TextFormat actor = Format(At("A 10"));
  EXPECT_EQ(actor.color, 255);
  EXPECT_TRUE(actor.bold);
  EXPECT_EQ(actor.fontName, "Serif");
  EXPECT_EQ(actor.fontSize, 11);
  EXPECT_EQ(Format(At("enda")).color, 255);
  const TextFormat state = Format(At("S\r\n"));
  EXPECT_EQ(state.color, 65280);
  EXPECT_TRUE(state.italic);
  EXPECT_TRUE(state.strikethrough);
  for (const char* keyword : {"actor", "move", "killit"}) {
    const TextFormat format = Format(At(keyword));
    EXPECT_EQ(format.color, 0xFF0000) << keyword;
    EXPECT_TRUE(format.underline) << keyword;
    EXPECT_FALSE(format.strikethrough) << keyword;
  }
  EXPECT_EQ(Rtb().StyleAt(At("walk")), Rtb().StyleAt(At("A 10")));
  // Outside every block nothing is painted, keywords included.
  EXPECT_EQ(Rtb().StyleAt(At("intro")), StyleTable::kPlainStyle);
  EXPECT_EQ(Rtb().StyleAt(At("killit", At("ends"))), StyleTable::kPlainStyle);
  // The last keyword painted stays selected; colouring changes neither text nor history.
  EXPECT_EQ(editor.SelStart(), At("killit"));
  EXPECT_EQ(editor.SelLength(), 6);
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_EQ(editor.UndoType(), 0);
  for (long i = 0; i < long(kScript.size()); ++i) {
    const int style = Rtb().StyleAt(i);
    ASSERT_TRUE(style <= 31 || (style >= 40 && style <= 127)) << i;
  }
}

TEST_F(ColoringTest, WithoutKeywordsOnlyBlocksArePaintedAndTheSelectionStays) {
  Load(kScript);
  editor.SetSelStart(3);
  editor.FormatCode();
  EXPECT_EQ(Format(At("move")).color, 255);
  EXPECT_FALSE(Format(At("move")).underline);
  EXPECT_EQ(editor.SelStart(), 3);
  EXPECT_EQ(editor.SelLength(), 0);
}

TEST_F(ColoringTest, AStyleNeverWrittenPaintsBlack) {
  SetSetting("AutoFormat_States", "");
  Load(kScript);
  editor.FormatCode();
  const TextFormat state = Format(At("S\r\n"));
  EXPECT_EQ(state.color, 0);
  EXPECT_FALSE(state.italic);
  EXPECT_EQ(state.fontName, "Monospace");
}

TEST_F(ColoringTest, AutoFormatColoursWhenLoading) {
  SetSetting("Code_AutoFormat", "yes");
  Load(kScript);
  EXPECT_EQ(Format(At("A 10")).color, 255);
  SetSetting("Code_AutoFormat", "no");
  Load(kScript);
  EXPECT_EQ(Rtb().StyleAt(At("A 10")), StyleTable::kPlainStyle);
}

TEST_F(ColoringTest, ClearColoringKeepsTheDirtyFlag) {
  for (bool dirty : {false, true}) {
    Load(kScript);
    editor.FormatCode();
    editor.SetIsDirty(dirty);
    editor.ClearColoring();
    EXPECT_EQ(editor.IsDirty(), dirty);
    for (long i = 0; i < long(kScript.size()); ++i)
      ASSERT_EQ(Rtb().StyleAt(i), StyleTable::kPlainStyle) << i;
    EXPECT_FALSE(Format(At("S\r\n")).strikethrough);
  }
}

class TypingColorTest : public ColoringTest {
 protected:
  void SetUp() override {
    ColoringTest::SetUp();
    for (const char* key : {"Code_AutoFormat", "Code_DynamicParsing", "AutoFormat_EnableKeywords"})
      SetSetting(key, "yes");
    Load(kScript);
  }
};

TEST_F(TypingColorTest, TypedTextTakesTheStyleOfTheBlockUnderTheCaret) {
  editor.SetSelStart(At("walk") + 4);
  Type("er");
  EXPECT_EQ(Format(At("walk") + 4).color, 255);
  EXPECT_EQ(Format(At("walk") + 5).color, 255);
  editor.SetSelStart(At("intro"));
  Type("q");
  EXPECT_EQ(Rtb().StyleAt(At("intro")), StyleTable::kPlainStyle);
  EXPECT_EQ(Format(At("intro")).fontName, "Monospace");
}

TEST_F(TypingColorTest, ATypedPrimitiveNameIsPaintedEvenAtTheEndOfAWord) {
  const long end = At("walk") + 4;
  editor.SetSelStart(end);
  Type(" xkillit");
  EXPECT_EQ(Format(end + 2).color, 0xFF0000);  // "k"
  EXPECT_EQ(Format(end + 7).color, 0xFF0000);  // "t"
  EXPECT_EQ(Format(end + 1).color, 255);       // "x" keeps the block style
  EXPECT_EQ(editor.SelStart(), end + 8);
  EXPECT_EQ(editor.SelLength(), 0);
  Type("z");  // typing goes on in the block style
  EXPECT_EQ(Format(end + 8).color, 255);
}

TEST_F(TypingColorTest, NothingIsPaintedWithKeywordsOff) {
  SetSetting("AutoFormat_EnableKeywords", "no");
  const long end = At("walk") + 4;
  editor.SetSelStart(end);
  Type(" killit");
  EXPECT_EQ(Format(end + 1).color, 255);
}

// A first line that occurs earlier in another letter case: the block is painted where its
// exact text is, its keywords relative to the earlier place.
TEST_F(ColoringTest, BlocksAreFoundExactlyAndKeywordsIgnoringCase) {
  const std::string script = "ACTOR A\r\nenda\r\nactor A\r\n  killit\r\nenda\r\n";
  Load(script);
  SetSetting("AutoFormat_EnableKeywords", "yes");
  editor.FormatCode();
  EXPECT_EQ(Format(long(script.find("A\r\n  killit"))).color, 255);
  EXPECT_EQ(Format(11).color, 0xFF0000);  // "killit" placed from the first line's first place
  EXPECT_EQ(Format(long(script.find("killit"))).color, 255);
}

TEST_F(ColoringTest, KeywordsFarIntoABlockArePainted) {
  const std::string filler(40000, 'x');
  const std::string script = "actor Big\r\n" + filler + "\r\n  killit\r\nenda\r\n";
  Load(script);
  SetSetting("AutoFormat_EnableKeywords", "yes");
  editor.FormatCode();
  const long killit = long(script.find("killit"));
  EXPECT_EQ(Format(killit).color, 0xFF0000);
  EXPECT_EQ(Format(killit - 1).color, 255);
}

}  // namespace
