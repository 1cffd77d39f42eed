#include "editor/BlockPlaces.h"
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

// Blocks with the same first line are all placed at its first occurrence; their keywords are
// painted there, one block's over another's, and the last block's last keyword stays
// selected even when an earlier block has the same text.
TEST_F(ColoringTest, BlocksSharingAFirstLinePaintTheirKeywordsAtItsFirstPlace) {
  const std::string block = "actor A\r\n  move x\r\nenda\r\n";
  const std::string script = block + "actor A\r\n  killit\r\nenda\r\n" + block;
  Load(script);
  SetSetting("AutoFormat_EnableKeywords", "yes");
  editor.FormatCode();
  for (long i : {0L, 4L, 11L, 16L})  // "actor", then "killit" over "move x"
    EXPECT_EQ(Format(i).color, 0xFF0000) << i;
  for (long i : {5L, 17L, 22L})
    EXPECT_EQ(Format(i).color, 255) << i;
  EXPECT_EQ(Rtb().StyleAt(long(script.find("killit"))), StyleTable::kPlainStyle);
  EXPECT_EQ(editor.SelStart(), 11);  // "move" of the third block
  EXPECT_EQ(editor.SelLength(), 4);
}

TEST_F(ColoringTest, StruckKeywordsAreStruckInTheirColourAndOnlyThey) {
  SetSetting("AutoFormat_[Keywords]", "[fontcolor]=16711680, [fontstrikethru]=yes");
  SetSetting("AutoFormat_States", "[fontcolor]=65280");
  Load(kScript);
  SetSetting("AutoFormat_EnableKeywords", "yes");
  editor.FormatCode();
  for (const char* keyword : {"actor", "move", "killit"})
    EXPECT_TRUE(Format(At(keyword)).strikethrough) << keyword;
  for (const char* plain : {"A 10", "walk", "S\r\n", "intro"})
    EXPECT_FALSE(Format(At(plain)).strikethrough) << plain;
  editor.FormatCode();  // painted again over its own strikethrough
  EXPECT_TRUE(Format(At("move")).strikethrough);
  EXPECT_FALSE(Format(At("walk")).strikethrough);
}

// Ranges painted in one go end as if painted one after another: clipped the same way (a range
// before the text keeps its length from the text's start), the styles between them kept, far
// apart ones and long ones too.
TEST_F(ColoringTest, RangesPaintedTogetherEndAsIfPaintedOneByOne) {
  using Ranges = std::vector<RichEdit::Range>;
  const Ranges cases[] = {
      {},
      {{3, 4}},
      {{-2, 5}, {6, 2}, {20, 3}},
      {{10, 0}, {12, 1}},
      {{10, 3}, {70000, 5}, {70010, 2}},
      {{70010, 2}, {10, 3}, {14, 1}},
      {{5, 70000}},
      {{69990, 30}, {70060, 10}, {70090, 3}},  // runs past the end; the last one lies after it
  };
  TextFormat keyword;
  keyword.color = 0xFF0000;
  keyword.strikethrough = true;
  TextFormat block;
  block.color = 255;
  Load(kScript + std::string(70000, 'x'));
  RichEdit& rtb = Rtb();
  auto formats = [&] {
    std::vector<std::pair<int, bool>> all;
    for (long i = 0; i < rtb.Length(); ++i)
      all.push_back({rtb.StyleAt(i), rtb.IsStruckAt(i)});
    return all;
  };
  for (const Ranges& ranges : cases) {
    editor.ClearColoring();
    rtb.FormatRange(5, 69990, block);
    for (const RichEdit::Range& range : ranges)
      rtb.FormatRange(range.start, range.length, keyword);
    const auto expected = formats();
    editor.ClearColoring();
    rtb.FormatRange(5, 69990, block);
    rtb.FormatRanges(ranges, keyword);
    EXPECT_EQ(formats(), expected) << "case " << &ranges - cases;
  }
}

// The first-line search goes through a long text piece by piece: an occurrence across the
// border of two pieces counts, and the search ends early only once every line is found exactly.
TEST(BlockPlacesTest, FirstOccurrencesInALongText) {
  std::string text(65530, ' ');
  text += "ACTOR b\r\n";
  const long upper = 65530;
  text += std::string(140000 - text.size(), ' ');
  const long lower = long(text.size());
  text += "actor b\r\nend";
  const std::vector<std::string_view> signatures = {"actor b\r", "state s\r", "actor b\r",
                                                    "ACTOR b\r", "end"};
  const SignaturePlaces places = FirstOccurrences(signatures, text);
  EXPECT_EQ(places.exact, (std::vector<long>{lower, -1, lower, upper, lower + 9}));
  EXPECT_EQ(places.ignoringCase, (std::vector<long>{upper, -1, upper, upper, lower + 9}));
  const std::string longLine = std::string(70000, 'y') + "\r";  // longer than a piece
  EXPECT_EQ(FirstOccurrences({longLine}, "ab" + longLine + "\n").exact, (std::vector<long>{2}));
}

TEST(BlockPlacesTest, EarlierTwinsHaveTheSamePlaceAndText) {
  const std::vector<long> places = {5, 5, 7, 5, -1, -1, 5};
  const std::vector<std::string> texts = {"a b", "a c", "a b", "a b", "x", "x", "a c"};
  const std::vector<int> twins =
      EarlierTwins(places, [&](size_t i) { return std::string_view(texts[i]); });
  EXPECT_EQ(twins, (std::vector<int>{-1, -1, -1, 0, -1, -1, 1}));
}

}  // namespace
