#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include <random>

#include "ui/RichEdit.h"

namespace {

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.resize(400, 300);
    edit.show();
    edit.setFocus();
  }
  void Type(const char* keys) { QTest::keyClicks(&edit, QString::fromLatin1(keys)); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&edit, key, modifiers);
  }
  // Characters beyond ASCII, as a keyboard layout types them.
  void TypeCharacters(const QString& characters) {
    for (QChar character : characters) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&edit, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&edit, &release);
    }
  }

  // What Scintilla itself holds, to check the control's copy against.
  std::string ScintillaText() {
    auto* data =
        static_cast<const char*>(edit.SendScintillaPtrResult(RichEdit::SCI_GETCHARACTERPOINTER));
    return std::string(data, size_t(edit.SendScintilla(RichEdit::SCI_GETLENGTH)));
  }

  RichEdit edit;
};

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    bytes.push_back(char(b));
  return bytes + "\r\nend";
}

TEST_F(RichEditTest, HoldsEveryByteOfTheText) {
  const std::string bytes = AllBytes();
  edit.LoadText(bytes);
  EXPECT_EQ(edit.Text(), bytes);
  EXPECT_EQ(edit.Length(), long(bytes.size()));
  edit.Select(10, 3);
  edit.ReplaceSelection(std::string("\0\x80\xFF", 3));
  EXPECT_EQ(edit.TextRange(9, 5), std::string("\x09\0\x80\xFF\x0D", 5));
  EXPECT_EQ(edit.Text(), ScintillaText());
  EXPECT_EQ(edit.SelStart(), 13);
  EXPECT_EQ(edit.SelLength(), 0);
}

TEST_F(RichEditTest, ClipsSelectionsAndRanges) {
  edit.LoadText("abcdef");
  edit.Select(4, 100);
  EXPECT_EQ(edit.SelStart(), 4);
  EXPECT_EQ(edit.SelLength(), 2);
  edit.SetSelStart(1);
  edit.SetSelLength(2);
  EXPECT_EQ(edit.SelText(), "bc");
  EXPECT_EQ(edit.TextRange(5, 10), "f");
  EXPECT_EQ(edit.TextRange(-3, 2), "ab");
}

TEST_F(RichEditTest, CountsLinesAtCrLfBreaks) {
  edit.LoadText("one\r\ntwo\r\n\r\nfour");
  EXPECT_EQ(edit.LineCount(), 4);
  EXPECT_EQ(edit.LineFromChar(3), 0);  // the CR
  EXPECT_EQ(edit.LineFromChar(4), 0);  // the LF
  EXPECT_EQ(edit.LineFromChar(5), 1);
  EXPECT_EQ(edit.LineStart(2), 10);
  EXPECT_EQ(edit.LineEnd(1), 8);
  EXPECT_EQ(edit.LineEnd(3), edit.Length());
}

TEST_F(RichEditTest, EnterTypesCrLf) {
  edit.LoadText("");
  Type("a");
  Press(Qt::Key_Return);
  Type("b");
  EXPECT_EQ(edit.Text(), "a\r\nb");
}

TEST_F(RichEditTest, NamesEachUndoStepByWhatTheUserDid) {
  edit.LoadText("");
  EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);
  Type("hello world");
  EXPECT_EQ(edit.UndoType(), UndoKind::Typing);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(edit.UndoType(), UndoKind::Delete);
  edit.Select(0, 5);
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit.UndoType(), UndoKind::Cut);
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.UndoType(), UndoKind::Paste);
  edit.ReplaceSelection("!");
  EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);

  // Undo walks back through the same kinds, and redo forward again.
  const UndoKind expected[] = {UndoKind::LastAction, UndoKind::Paste, UndoKind::Cut,
                               UndoKind::Delete, UndoKind::Typing};
  for (UndoKind kind : expected) {
    EXPECT_EQ(edit.UndoType(), kind);
    edit.Undo();
    EXPECT_EQ(edit.RedoType(), kind);
  }
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);
  edit.Redo();
  EXPECT_EQ(edit.Text(), "hello world");
  EXPECT_EQ(edit.UndoType(), UndoKind::Typing);
  EXPECT_EQ(edit.RedoType(), UndoKind::Delete);
  Type("x");
  EXPECT_EQ(edit.RedoType(), UndoKind::LastAction);
  EXPECT_EQ(edit.Text(), ScintillaText());
}

TEST_F(RichEditTest, TypingOverASelectionIsOneTypingStep) {
  edit.LoadText("abc");
  edit.Select(0, 3);
  Type("z");
  EXPECT_EQ(edit.UndoType(), UndoKind::Typing);
  edit.Undo();
  EXPECT_EQ(edit.Text(), "abc");
}

TEST_F(RichEditTest, ClipboardCarriesWindows1252AndBringsCrLf) {
  edit.LoadText("caf\xE9 \x80");
  edit.Select(0, 6);
  edit.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("café €"));
  QApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nc\rd€"));
  edit.Select(0, 6);
  edit.Paste();
  EXPECT_EQ(edit.Text(), "a\r\nb\r\nc\r\nd\x80");
  EXPECT_EQ(edit.UndoType(), UndoKind::Paste);
  EXPECT_TRUE(edit.CanPaste());
}

TEST_F(RichEditTest, StylesAreNumbersForFormatsAndStrikethroughIsDrawnOver) {
  edit.LoadText("red blue red plain");
  TextFormat red;
  red.color = 255;
  red.bold = true;
  TextFormat blue;
  blue.color = 0xFF0000;
  const char redStyle = char(edit.Styles().StyleFor(red));
  const char blueStyle = char(edit.Styles().StyleFor(blue));
  EXPECT_EQ(char(edit.Styles().StyleFor(red)), redStyle);  // one number per format
  const std::string styles = {redStyle,  redStyle,  redStyle, 0,        blueStyle, blueStyle,
                              blueStyle, blueStyle, 0,        redStyle, redStyle,  redStyle};
  edit.ApplyStyles(0, styles, {{4, 4, 0xFF0000}});
  EXPECT_EQ(edit.StyleAt(0), edit.StyleAt(9));
  EXPECT_NE(edit.StyleAt(0), edit.StyleAt(4));
  EXPECT_EQ(edit.StyleAt(13), StyleTable::kPlainStyle);
  EXPECT_EQ(edit.FormatAt(2).color, 255);
  EXPECT_TRUE(edit.FormatAt(2).bold);
  EXPECT_TRUE(edit.IsStruckAt(5));
  EXPECT_FALSE(edit.IsStruckAt(9));
  for (int style : {edit.StyleAt(0), edit.StyleAt(4)})
    EXPECT_TRUE((style >= 1 && style <= 31) || (style >= 40 && style <= 127)) << style;
  EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);
  EXPECT_FALSE(edit.IsModified());
  // Styling a stretch again clears the strikethrough it no longer has.
  edit.ApplyStyles(4, std::string(4, blueStyle), {});
  EXPECT_FALSE(edit.IsStruckAt(5));
  edit.SetBaseFont("Monospace", 12);
  EXPECT_EQ(edit.Styles().BaseFontSize(), 12);
}

TEST_F(RichEditTest, ReadOnlyKeepsTheUserOutButNotTheProgram) {
  edit.LoadText("abc");
  edit.SetReadOnly(true);
  edit.SetSelStart(3);
  Type("x");
  EXPECT_EQ(edit.Text(), "abc");
  edit.ReplaceSelection("y");
  edit.SetText("new");
  EXPECT_EQ(edit.Text(), "new");
  EXPECT_TRUE(edit.IsReadOnly());
}

TEST_F(RichEditTest, NotifiesOncePerOperation) {
  edit.LoadText("abc");
  QSignalSpy changed(&edit, &RichEdit::TextChanged);
  QSignalSpy moved(&edit, &RichEdit::SelectionChanged);
  edit.SetSelStart(1);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(moved.count(), 1);
  edit.SetSelStart(1);
  EXPECT_EQ(moved.count(), 1);
  Type("x");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(moved.count(), 2);
}

// Runs of typed characters are followed without Scintilla's costly change notifications; the
// copy of the text and the named undo steps must still match what Scintilla did.
TEST_F(RichEditTest, RunsOfTypingKeepTheCopyAndTheUndoStepsExact) {
  edit.LoadText("0123456789");
  edit.SetSelStart(10);
  Type("abc");
  EXPECT_EQ(edit.Text(), ScintillaText());
  edit.SetSelStart(2);  // away from the run: Scintilla starts a new step
  Type("xy");
  EXPECT_EQ(edit.Text(), "01xy23456789abc");
  EXPECT_EQ(edit.Text(), ScintillaText());
  edit.Select(0, 1);  // typing over a selection is a group of its own
  Type("Qr");
  EXPECT_EQ(edit.Text(), "Qr1xy23456789abc");
  EXPECT_EQ(edit.Text(), ScintillaText());

  const char* const afterEachUndo[] = {"Q1xy23456789abc", "01xy23456789abc", "0123456789abc",
                                       "0123456789"};
  for (const char* expected : afterEachUndo) {
    EXPECT_EQ(edit.UndoType(), UndoKind::Typing);
    edit.Undo();
    EXPECT_EQ(ScintillaText(), expected);
    EXPECT_EQ(edit.Text(), expected);
  }
  EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);
  EXPECT_FALSE(edit.SendScintilla(RichEdit::SCI_CANUNDO));
}

// Blocks that refer to the text follow it through these announcements, typing runs included.
// An undo, a redo or an edit list comes as one list of its changes once they are made, a
// removal and an insertion at one place as one change.
TEST_F(RichEditTest, AnnouncesEveryChangeBeforeItHappens) {
  edit.LoadText("0123456789");
  QSignalSpy announced(&edit, &RichEdit::TextChanging);
  std::vector<std::string> textWhenAnnounced;
  QObject::connect(&edit, &RichEdit::TextChanging,
                   [&] { textWhenAnnounced.emplace_back(edit.Text()); });
  std::vector<std::vector<TextChange>> groups;
  QObject::connect(&edit, &RichEdit::TextChangedMany,
                   [&](const std::vector<TextChange>& changes) { groups.push_back(changes); });
  edit.SetSelStart(10);
  Type("ab");  // the second key goes on a run of typing
  edit.Select(0, 2);
  edit.ReplaceSelection("X");  // removal, then insertion
  edit.Undo();                 // the same, reversed
  edit.Redo();
  edit.ApplyEdits({{0, 1, "yz"}, {5, 0, "-"}}, UndoKind::LastAction);
  edit.LoadText("new");
  const std::vector<std::vector<TextChange>> expectedGroups = {
      {{0, 1, 2}}, {{0, 2, 1}}, {{0, 1, 2}, {6, 0, 1}}};
  EXPECT_EQ(groups, expectedGroups);
  const std::vector<std::vector<long>> expected = {
      {10, 0, 1}, {11, 0, 1}, {0, 2, 0}, {0, 0, 1}, {0, 13, 3}};
  ASSERT_EQ(announced.count(), long(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ((std::vector<long>{announced[i][0].toLongLong(), announced[i][1].toLongLong(),
                                 announced[i][2].toLongLong()}),
              expected[i])
        << i;
  EXPECT_EQ(textWhenAnnounced[1], "0123456789a");
  EXPECT_EQ(textWhenAnnounced[4], "yz2345-6789ab");
}

// A re-indentation of thousands of lines is made as one replacement of the stretch they span;
// markers, folds, indicators and the selection come out as if each line had been changed on its
// own, and folded lines stay folded. Undo and redo do the same, and each announces the changes
// line by line.
class LineSpliceTest : public RichEditTest {
 protected:
  static constexpr long kLines = 3000;
  static constexpr int kMarker = 1;
  static constexpr int kIndicator = 8;

  void SetUp() override {
    RichEditTest::SetUp();
    for (long line = 0; line < kLines; ++line) {
      edits.push_back({original.size(), 2, "\t"});
      original += "  word" + std::to_string(line) + " value\r\n";
    }
    edit.LoadText(original);
    indented = WithEdits(original, edits);
    QObject::connect(&edit, &RichEdit::TextChangedMany,
                     [this](const std::vector<TextChange>& changes) { groups.push_back(changes); });
  }

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
    return edit.SendScintilla(message, wParam, lParam);
  }
  long WordAt(const std::string& text, long line) {
    return long(text.find("word" + std::to_string(line) + " "));
  }
  // Line 10 heads a fold of lines 11 to 20, folded; bookmarks on lines 1500 and 2999; an
  // indicator over the word of line 2000; the word of line 2500 selected.
  void MarkTheText() {
    Send(RichEdit::SCI_SETFOLDLEVEL, 10,
         RichEdit::SC_FOLDLEVELBASE | RichEdit::SC_FOLDLEVELHEADERFLAG);
    for (long line = 11; line <= 20; ++line)
      Send(RichEdit::SCI_SETFOLDLEVEL, line, RichEdit::SC_FOLDLEVELBASE + 1);
    Send(RichEdit::SCI_FOLDLINE, 10, RichEdit::SC_FOLDACTION_CONTRACT);
    Send(RichEdit::SCI_MARKERADD, 1500, kMarker);
    Send(RichEdit::SCI_MARKERADD, 2999, kMarker);
    Send(RichEdit::SCI_SETINDICATORCURRENT, kIndicator);
    Send(RichEdit::SCI_INDICATORFILLRANGE, WordAt(original, 2000), 8);
    edit.Select(WordAt(original, 2500), 8);
  }
  void ExpectMarksOn(const std::string& text) {
    EXPECT_EQ(edit.Text(), text);
    EXPECT_FALSE(Send(RichEdit::SCI_GETFOLDEXPANDED, 10));
    for (long line = 9; line <= 21; ++line)
      EXPECT_EQ(Send(RichEdit::SCI_GETLINEVISIBLE, line) != 0, line < 11 || line > 20) << line;
    std::vector<long> marked;
    for (long line = Send(RichEdit::SCI_MARKERNEXT, 0, 1 << kMarker); line >= 0;
         line = Send(RichEdit::SCI_MARKERNEXT, line + 1, 1 << kMarker))
      marked.push_back(line);
    EXPECT_EQ(marked, (std::vector<long>{1500, 2999}));
    const long word = WordAt(text, 2000);
    EXPECT_EQ(Send(RichEdit::SCI_INDICATORVALUEAT, kIndicator, word - 1), 0);
    EXPECT_EQ(Send(RichEdit::SCI_INDICATORVALUEAT, kIndicator, word), 1);
    EXPECT_EQ(Send(RichEdit::SCI_INDICATOREND, kIndicator, word), word + 8);
    EXPECT_EQ(edit.SelStart(), WordAt(text, 2500));
    EXPECT_EQ(edit.SelLength(), 8);
  }
  std::vector<TextChange> LineByLine(bool back) {
    std::vector<TextChange> changes;
    long shift = 0;
    for (const TextEdit& e : edits) {
      changes.push_back(back ? TextChange{e.position, 1, 2}
                             : TextChange{size_t(long(e.position) + shift), 2, 1});
      shift -= 1;
    }
    return changes;
  }

  std::string original;
  std::string indented;
  std::vector<TextEdit> edits;
  std::vector<std::vector<TextChange>> groups;
};

TEST_F(LineSpliceTest, KeepsWhatIsAnchoredToTheLinesThroughUndoAndRedo) {
  MarkTheText();
  QSignalSpy modified(&edit, &RichEdit::ModifiedChanged);
  edit.ApplyEdits(edits, UndoKind::LastAction);
  ExpectMarksOn(indented);
  EXPECT_TRUE(edit.IsModified());
  ASSERT_EQ(modified.count(), 1);
  EXPECT_TRUE(modified.takeFirst()[0].toBool());
  edit.Undo();
  EXPECT_FALSE(edit.IsModified());
  ASSERT_EQ(modified.count(), 1);
  EXPECT_FALSE(modified.takeFirst()[0].toBool());
  ExpectMarksOn(original);
  edit.Redo();
  ExpectMarksOn(indented);
  EXPECT_EQ(groups, (std::vector<std::vector<TextChange>>{LineByLine(false), LineByLine(true),
                                                          LineByLine(false)}));
}

// Scintilla's own keys for undo and redo go the control's way too.
TEST_F(LineSpliceTest, KeysUndoAndRedoIt) {
  const struct {
    QKeyCombination undo;
    QKeyCombination redo;
  } keys[] = {
      {Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::Key_Y},
      {Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z},
      {Qt::AltModifier | Qt::Key_Backspace,
       Qt::AltModifier | Qt::ShiftModifier | Qt::Key_Backspace},
  };
  MarkTheText();
  edit.ApplyEdits(edits, UndoKind::LastAction);
  for (const auto& [undo, redo] : keys) {
    SCOPED_TRACE(QKeySequence(undo).toString().toStdString());
    Press(undo.key(), undo.keyboardModifiers());
    ExpectMarksOn(original);
    Press(redo.key(), redo.keyboardModifiers());
    ExpectMarksOn(indented);
  }
}

// The splice is one undo step of its own: typing just before or after it does not merge with it.
TEST_F(LineSpliceTest, IsOneUndoStep) {
  edit.SetSelStart(edit.Length());
  Type("x");
  edit.ApplyEdits(edits, UndoKind::LastAction);
  Type("y");
  ASSERT_EQ(edit.Text(), indented + "xy");
  edit.Undo();
  EXPECT_EQ(edit.Text(), indented + "x");
  edit.Undo();
  EXPECT_EQ(edit.Text(), original + "x");
  edit.Undo();
  EXPECT_EQ(edit.Text(), original);
  EXPECT_FALSE(edit.SendScintilla(RichEdit::SCI_CANUNDO));
}

// Plain keys are followed from Scintilla's announcements alone; whether each starts an undo
// step is told from the change before it. Whatever the mix of keys, caret moves, saved states,
// program edits, undo and redo, the steps named must be Scintilla's: as many, and each undoing
// what its name says.
TEST_F(RichEditTest, UndoStepsOfPlainKeysAreScintillasOwn) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto below = [&](int bound) {
      return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    edit.LoadText("abc\r\ndef\r\nghi");
    for (int action = 0; action < 80; ++action) {
      switch (below(12)) {
        case 0:
          edit.SetSelStart(below(int(edit.Length()) + 1));
          break;
        case 1:
          Press(Qt::Key_Return);
          break;
        case 2:
        case 3:
          Press(Qt::Key_Backspace);
          break;
        case 4:
          Press(Qt::Key_Delete);
          break;
        case 5:
          if (below(4) == 0) edit.SetSavePoint();
          break;
        case 6:
          if (below(3) == 0) edit.ReplaceSelection("Z");
          break;
        case 7:
          if (below(3) == 0) edit.Undo();
          break;
        case 8:
          if (below(4) == 0) edit.Redo();
          break;
        default:
          Type("x");
          break;
      }
      ASSERT_EQ(edit.Text(), ScintillaText());
    }
    while (edit.SendScintilla(RichEdit::SCI_CANUNDO)) {
      const UndoKind kind = edit.UndoType();
      const long before = edit.Length();
      edit.Undo();
      if (kind == UndoKind::Delete)
        EXPECT_GT(edit.Length(), before);  // a removal came back
      else
        EXPECT_LT(edit.Length(), before) << int(kind);
    }
    EXPECT_EQ(edit.UndoType(), UndoKind::LastAction);
  }
}

// The bytes 0x80 to 0x9F of a Windows-1252 script look like their characters in a UTF-8
// script (drawn from the same outlines through another font file, so a pixel may differ in
// shade), and not like the control characters they are in Latin-1.
TEST_F(RichEditTest, Windows1252BytesBeyondLatin1ShowAsTheirCharacters) {
  auto picture = [](bool utf8, const std::string& bytes) {
    RichEdit shown;
    shown.SetBaseFont("DejaVu Sans Mono", 10);
    shown.resize(300, 60);
    shown.SetUtf8(utf8);
    shown.LoadText(bytes);
    shown.SendScintilla(RichEdit::SCI_SETCARETWIDTH, 0L);  // a caret blinks
    shown.show();
    QApplication::processEvents();
    return shown.viewport()->grab().toImage();
  };
  auto difference = [](const QImage& a, const QImage& b) {
    long sum = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum;
  };
  const QImage windows1252 = picture(false, "A \x80 \x93q\x94 \x96 \x85");
  const QImage utf8 =
      picture(true, "A \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6");
  const QImage controls = picture(false, "A \x81 \x81q\x81 \x81 \x81");
  EXPECT_LT(difference(windows1252, utf8) * 5, difference(windows1252, controls));
}

TEST_F(RichEditTest, UndoingBackToTheSavedTextClearsModified) {
  edit.LoadText("abc");
  QSignalSpy modified(&edit, &RichEdit::ModifiedChanged);
  EXPECT_FALSE(edit.IsModified());
  edit.SetSelStart(3);
  Type("de");
  EXPECT_TRUE(edit.IsModified());
  edit.Undo();
  EXPECT_FALSE(edit.IsModified());
  edit.Redo();
  edit.SetSavePoint();
  EXPECT_FALSE(edit.IsModified());
  Press(Qt::Key_Backspace);
  EXPECT_TRUE(edit.IsModified());
  ASSERT_EQ(modified.count(), 5);
  EXPECT_EQ(modified[0][0].toBool(), true);
  EXPECT_EQ(modified[1][0].toBool(), false);
  EXPECT_EQ(modified[4][0].toBool(), true);
}

// A Windows-1252 script shows and takes its own bytes, also those beyond Latin-1; a UTF-8
// script takes UTF-8.
TEST_F(RichEditTest, TypingAndTheClipboardFollowTheScriptsEncoding) {
  edit.LoadText("q");
  edit.SetSelStart(1);
  TypeCharacters(QString::fromUtf8("€“å"));
  EXPECT_EQ(edit.Text(), "q\x80\x93\xE5");
  EXPECT_EQ(edit.UndoType(), UndoKind::Typing);
  edit.Select(0, 4);
  edit.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("q€“å"));

  edit.SetUtf8(true);
  edit.LoadText("n\xC3\xA5r");  // "når"
  edit.SetSelStart(4);
  TypeCharacters(QString::fromUtf8("€"));
  EXPECT_EQ(edit.Text(), "n\xC3\xA5r\xE2\x82\xAC");
  edit.Select(0, 4);
  edit.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("når"));
  QApplication::clipboard()->setText(QString::fromUtf8("ø\n"));
  edit.SetSelStart(0);
  edit.Paste();
  EXPECT_EQ(edit.TextRange(0, 4), "\xC3\xB8\r\n");
}

// Typing where a program placed the caret never splits a line break or a UTF-8 character.
TEST_F(RichEditTest, SelectionsTakeCharactersWhole) {
  struct Case {
    bool utf8;
    long start, length;
    long selStart, selLength;
  };
  // "a", CR LF, "å" (two bytes in UTF-8), "€" (three), "z"
  const std::string utf8Text = "a\r\n\xC3\xA5\xE2\x82\xACz";
  const Case cases[] = {
      {false, 2, 0, 1, 0},  // between CR and LF: before the break
      {false, 1, 1, 1, 2},  // ending between them: the whole break
      {true, 4, 0, 3, 0},   // inside "å"
      {true, 6, 1, 5, 3},   // inside "€", to within it: the whole of it
      {true, 3, 5, 3, 5},   // whole characters stay as they are
  };
  for (const Case& c : cases) {
    edit.SetUtf8(c.utf8);
    edit.LoadText(utf8Text);
    edit.Select(c.start, c.length);
    EXPECT_EQ(edit.SelStart(), c.selStart) << c.start;
    EXPECT_EQ(edit.SelLength(), c.selLength) << c.start;
  }
  edit.SetUtf8(false);
  edit.LoadText("a\r\nb");
  edit.SetSelStart(2);
  TypeCharacters("x");
  EXPECT_EQ(edit.Text(), "ax\r\nb");
}

TEST_F(RichEditTest, LeavesTheProgramsCaseShortcutsToTheMenus) {
  edit.LoadText("Abc\r\nline two");
  edit.SetSelStart(0);
  edit.SetSelLength(3);
  Press(Qt::Key_U, Qt::ControlModifier);
  Press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
  Press(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(ScintillaText(), "Abc\r\nline two");
  edit.SetSelStart(2);
  Press(Qt::Key_Left, Qt::AltModifier);  // Navigate Back
  EXPECT_EQ(edit.SelStart(), 2);
}

// Scintilla would extend the selection by paragraphs on Ctrl+Shift+[ and ]: the fold commands
// own these keys, and Ctrl+Alt+[ and ].
TEST_F(RichEditTest, LeavesTheFoldShortcutsToTheMenus) {
  edit.LoadText("one\r\n\r\ntwo\r\n\r\nthree");
  edit.SetSelStart(8);
  for (Qt::KeyboardModifiers modifiers :
       {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier})
    for (Qt::Key key :
         {Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_BraceLeft, Qt::Key_BraceRight}) {
      Press(key, modifiers);
      EXPECT_EQ(edit.SelStart(), 8) << key;
      EXPECT_EQ(edit.SelLength(), 0) << key;
    }
  EXPECT_EQ(ScintillaText(), "one\r\n\r\ntwo\r\n\r\nthree");
}

TEST_F(RichEditTest, WholeWordsAreLettersDigitsAndUnderscores) {
  edit.LoadText("foo_bar foo2 foo");
  EXPECT_EQ(edit.Find("foo", 0, edit.Length(), true, false), 13);
  EXPECT_EQ(edit.SelStart(), 13);
  EXPECT_EQ(edit.Find("FOO", 0, edit.Length(), false, true), -1);
  EXPECT_EQ(edit.Find("FOO", 1, edit.Length(), false, false), 8);
}

// The completion list measures its entries the quick way: each is as wide as the view's own
// measure makes it, give or take a pixel of kerning, so no entry is cut off.
TEST_F(RichEditTest, CompletionEntriesAreMeasuredAsTheViewWould) {
  edit.RegisterListImage(1, QImage(16, 16, QImage::Format_ARGB32));
  const std::vector<RichEdit::ListEntry> entries = {
      {"ai", 1},
      {"ifpdistl", 1},
      {"A_VeryLongDefinedNameWithMixedCase_0123456789", 1},
      {"\xe9t\xe9", 1},
      {"WWWWWW", 1}};
  edit.ShowList(0, entries);
  ASSERT_TRUE(edit.IsListShown());
  auto* list = edit.findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->itemDelegate()->objectName(), "advanceSizedDelegate");
  QStyledItemDelegate plain;
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(16, 16);
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.font = list->font();
  for (int row = 0; row < list->count(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    const QSize quick = list->itemDelegate()->sizeHint(option, index);
    const QSize shaped = plain.sizeHint(option, index);
    EXPECT_NEAR(quick.width(), shaped.width(), 1) << list->item(row)->text().toStdString();
    EXPECT_EQ(quick.height(), shaped.height()) << list->item(row)->text().toStdString();
  }
  edit.CancelList();
}

TEST(UndoKinds, DisplayNames) {
  const char* names[] = {"Last Action", "Typing", "Delete", "Drag Drop", "Cut", "Paste"};
  for (int kind = 0; kind < 6; ++kind)
    EXPECT_EQ(UndoTypeName(kind), names[kind]);
  EXPECT_EQ(UndoTypeName(6), "");
  EXPECT_EQ(UndoTypeName(-1), "");
}

}  // namespace
