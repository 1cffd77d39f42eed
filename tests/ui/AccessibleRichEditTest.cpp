/*
 * Tests the accessibility bridge of RichEdit through the interfaces an assistive tool would query.
 * The fixture subscribes to the editor's text events and replays every insert, remove and update
 * on a UTF-32 copy of the text. Each replay asserts that the removed text really sat at the
 * reported offset, and the tests then compare that copy with what the interface returns. Between
 * them the tests check character offsets against byte positions, caret and selection, boundary
 * queries, style attributes, editing through the interface, geometry, many random edits, typed
 * keys, and the case where no tool is listening.
 */
#include "ui/AccessibleRichEdit.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <random>
#include <string>
#include <vector>

#include "core/LineCharacterCounts.h"
#include "ui/RichEdit.h"

namespace {

// An assistive tool's view of the editor: the interface, and a copy of the text kept from the
// change events alone, in code points as the tools count characters.
class AccessibleRichEditTest : public ::testing::Test {
 protected:
  // One event as the tool received it; offset stays -1 for event types that carry no position, and
  // removed or inserted stay empty where the event has none.
  struct Heard {
    QAccessible::Event type;
    int offset;
    QString removed;
    QString inserted;
  };

  void SetUp() override {
    edit.resize(500, 300);
    edit.show();
    edit.setFocus();
    TextAccessibility::Observe([this](QAccessibleEvent& event) { Hear(event); });
    access = QAccessible::queryAccessibleInterface(&edit);
    text = access->textInterface();
    editable = access->editableTextInterface();
  }
  void TearDown() override { TextAccessibility::Observe(nullptr); }

  // Records every event, and for the three change types patches the copy in code points: an update
  // first checks and removes its old text, then inserts the new, so an update at offset 4 that
  // removes "ab" and inserts "xyz" leaves the copy three long there.
  void Hear(QAccessibleEvent& event) {
    Heard heard{event.type(), -1, {}, {}};
    switch (event.type()) {
      case QAccessible::TextInserted: {
        auto& inserted = static_cast<QAccessibleTextInsertEvent&>(event);
        heard = {event.type(), inserted.changePosition(), {}, inserted.textInserted()};
        break;
      }
      case QAccessible::TextRemoved: {
        auto& removed = static_cast<QAccessibleTextRemoveEvent&>(event);
        heard = {event.type(), removed.changePosition(), removed.textRemoved(), {}};
        break;
      }
      case QAccessible::TextUpdated: {
        auto& updated = static_cast<QAccessibleTextUpdateEvent&>(event);
        heard = {event.type(), updated.changePosition(), updated.textRemoved(),
                 updated.textInserted()};
        break;
      }
      case QAccessible::TextCaretMoved:
        heard.offset = static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition();
        break;
      default:
        break;
    }
    // A caret or selection event has both strings empty and leaves the copy alone; ASSERT_EQ here
    // only ends this handler, so the test fails but the edit still runs.
    if (!heard.removed.isEmpty() || !heard.inserted.isEmpty()) {
      const std::u32string removed = heard.removed.toStdU32String();
      ASSERT_EQ(copy.substr(size_t(heard.offset), removed.size()), removed);
      copy.replace(size_t(heard.offset), removed.size(), heard.inserted.toStdU32String());
    }
    heardEvents.push_back(heard);
  }

  // Seeds the copy from the interface instead of from the bytes, so later events are replayed onto
  // the interface's own view; clearing the events keeps the load itself out of later checks.
  void Load(const std::string& bytes, bool utf8) {
    edit.SetUtf8(utf8);
    edit.LoadText(bytes);
    copy = text->text(0, text->characterCount()).toStdU32String();
    heardEvents.clear();
  }

  // Every offset and every character position against a count from the start of the text.
  void ExpectOffsetsOf(const std::string& bytes) {
    ASSERT_EQ(std::string(edit.Text()), bytes);
    const bool utf8 = edit.IsUtf8();
    ASSERT_EQ(text->characterCount(), int(CountCharacters(bytes, utf8)));
    // Positions run through one past the last byte, so the end of the text must map both ways too.
    for (long position = 0; position <= long(bytes.size()); ++position) {
      // Skips byte positions that split a character, but still checks the position just before a
      // '\n', so carriage return and line feed each count as a character of their own.
      if (edit.IsInsideCharacter(position) && bytes[size_t(position)] != '\n') continue;
      const long character = long(CountCharacters(bytes.substr(0, size_t(position)), utf8));
      ASSERT_EQ(edit.Accessibility().CharacterOf(position), character) << position;
      ASSERT_EQ(edit.Accessibility().PositionOf(character), position) << character;
    }
  }

  RichEdit edit;
  QAccessibleInterface* access = nullptr;
  QAccessibleTextInterface* text = nullptr;
  QAccessibleEditableTextInterface* editable = nullptr;
  std::u32string copy;
  std::vector<Heard> heardEvents;
};

// Mixes CRLF, a lone CR and a lone LF, with multi-byte sequences on the first line, so a count
// that treated every byte or every line break alike would drift.
const std::string kAccessibleUtf8Script =
    "// caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xF0\x9F\x98\x80\r\n"
    "define FOO 1\r\n"
    "\r"  // an old Mac line break
    "actor BAR 0\n"
    "  ifrnd 16 spawn SMOKE\r\n"
    "enda";

TEST_F(AccessibleRichEditTest, OffsetsCountCharactersOfUtf8AndWindows1252) {
  Load(kAccessibleUtf8Script, true);
  ExpectOffsetsOf(kAccessibleUtf8Script);
  EXPECT_EQ(text->text(3, 7), QString::fromUtf8("caf\xC3\xA9"));
  // In the single-byte mode each byte is one character, so the quoted word with its two quote
  // bytes spans offsets 3 to 11 and comes back in the interface's own encoding.
  const std::string windows1252 = "// \x93quoted\x94\r\nactor A\r\n";
  Load(windows1252, false);
  ExpectOffsetsOf(windows1252);
  EXPECT_EQ(text->text(3, 11), QString::fromUtf8("\xE2\x80\x9Cquoted\xE2\x80\x9D"));
}

TEST_F(AccessibleRichEditTest, CaretAndSelectionInCharacters) {
  Load(kAccessibleUtf8Script, true);
  const long define = long(kAccessibleUtf8Script.find("define"));
  const int defineOffset = int(CountCharacters(kAccessibleUtf8Script.substr(0, size_t(define)), true));
  text->setCursorPosition(defineOffset);
  EXPECT_EQ(edit.Caret(), define);
  EXPECT_EQ(text->cursorPosition(), defineOffset);
  ASSERT_FALSE(heardEvents.empty());
  EXPECT_EQ(heardEvents.back().type, QAccessible::TextCaretMoved);
  EXPECT_EQ(heardEvents.back().offset, defineOffset);

  text->setSelection(0, defineOffset, defineOffset + 6);
  EXPECT_EQ(edit.SelText(), "define");
  int start = 0;
  int end = 0;
  ASSERT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(start, defineOffset);
  EXPECT_EQ(end, defineOffset + 6);
  EXPECT_EQ(heardEvents.back().type, QAccessible::TextSelectionChanged);
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);

  // The arrow keys go on from the caret a tool set, not from the column the caret had before.
  edit.SetSelStart(long(kAccessibleUtf8Script.find("SMOKE")));
  // Makes the editor remember the column of the caret at SMOKE, so the Down key below would land
  // on that column if setting the caret through the interface did not reset it.
  edit.SendScintilla(RichEdit::SCI_CHOOSECARETX);
  text->setCursorPosition(0);
  QTest::keyClick(&edit, Qt::Key_Down);
  EXPECT_EQ(edit.Caret(), define);
}

TEST_F(AccessibleRichEditTest, TextAtBeforeAndAfterAnOffset) {
  const std::string script = "define FOO 1\r\nactor BAR 0\r\nenda";
  Load(script, true);
  struct Case {
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* at;
    const char* before;
    const char* after;
  };
  // In the script "actor" starts at offset 14, so 16 is its 't'; "enda" runs from 27 to 31, so 31
  // is the end of the text and has no line after it.
  const Case cases[] = {
      {16, QAccessible::LineBoundary, "actor BAR 0\r\n", "define FOO 1\r\n", "enda"},
      {16, QAccessible::WordBoundary, "actor", "\r\n", " "},
      {7, QAccessible::WordBoundary, "FOO", " ", " "},
      {6, QAccessible::WordBoundary, " ", "define", "FOO"},
      {16, QAccessible::CharBoundary, "t", "c", "o"},
      {16, QAccessible::SentenceBoundary, "actor BAR 0\r\n", "define FOO 1\r\n", "enda"},
      {0, QAccessible::LineBoundary, "define FOO 1\r\n", "", "actor BAR 0\r\n"},
      {31, QAccessible::LineBoundary, "enda", "actor BAR 0\r\n", ""},  // at the very end
  };
  // The start and end filled by textAtOffset must select exactly the returned text again.
  for (const Case& c : cases) {
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(c.offset, c.boundary, &start, &end), c.at) << c.offset;
    EXPECT_EQ(text->text(start, end), c.at);
    EXPECT_EQ(text->textBeforeOffset(c.offset, c.boundary, &start, &end), c.before) << c.offset;
    EXPECT_EQ(text->textAfterOffset(c.offset, c.boundary, &start, &end), c.after) << c.offset;
  }
}

// The colouring the user sees, and a squiggle's meaning, over the run of text that shares them.
TEST_F(AccessibleRichEditTest, AttributesOfTheColouringAndOfASquiggle) {
  Load("actor BAR\r\n", true);
  TextFormat keyword;
  // The colour value keeps red in its low byte, which is why the attribute string further down
  // reports rgb(0,0,255).
  keyword.color = 0xFF0000;  // blue
  keyword.bold = true;
  const int keywordStyle = edit.Styles().StyleFor(keyword);
  const int plain = StyleTable::kPlainStyle;
  // One style byte for each of the 11 bytes: the 5 of "actor" take the keyword style, the space,
  // "BAR" and the line break stay plain.
  edit.ApplyStyles(0, std::string{char(keywordStyle), char(keywordStyle), char(keywordStyle),
                                  char(keywordStyle), char(keywordStyle), char(plain),
                                  char(plain), char(plain), char(plain), char(plain), char(plain)},
                   {});
  // The squiggle covers bytes 6 to 9, "BAR", and carries the attribute text the interface must
  // pass on for that run only.
  constexpr int kErrorSquiggle = RichEdit::INDIC_CONTAINER + 1;
  edit.SetIndicatorAttribute(kErrorSquiggle, "invalid:error");
  edit.SendScintilla(RichEdit::SCI_SETINDICATORCURRENT, kErrorSquiggle);
  edit.SendScintilla(RichEdit::SCI_INDICATORFILLRANGE, 6, 3L);

  int start = -1;
  int end = -1;
  const QString actor = text->attributes(2, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  EXPECT_TRUE(actor.contains("font-weight:bold;")) << actor.toStdString();
  EXPECT_TRUE(actor.contains("color:rgb(0,0,255);")) << actor.toStdString();
  EXPECT_FALSE(actor.contains("invalid")) << actor.toStdString();
  // The run stops at 6 and 9 even though the style is plain from 5 to 11, because the squiggle
  // changes at both ends.
  const QString bar = text->attributes(7, &start, &end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 9);
  EXPECT_TRUE(bar.contains("font-weight:normal;")) << bar.toStdString();
  EXPECT_TRUE(bar.contains("invalid:error;")) << bar.toStdString();
}

TEST_F(AccessibleRichEditTest, EditingThroughTheInterfaceIsUndoableAndKeepsCrLf) {
  Load("actor A\r\nenda", true);
  // Offset 7 is before the line break; the lone "\n" inserted there comes out as "\r\n", matching
  // the line breaks already in the text.
  editable->insertText(7, QString::fromUtf8("\n\xC3\xA9"));
  EXPECT_EQ(edit.Text(), "actor A\r\n\xC3\xA9\r\nenda");
  editable->replaceText(0, 5, "useractor");
  EXPECT_EQ(edit.Text(), "useractor A\r\n\xC3\xA9\r\nenda");
  // Offset 10 is the "A" after "useractor ".
  editable->deleteText(10, 11);
  EXPECT_EQ(edit.Text(), "useractor \r\n\xC3\xA9\r\nenda");
  EXPECT_EQ(copy, text->text(0, text->characterCount()).toStdU32String());
  // Undo takes back only the last interface edit, the deletion, so each interface call is its own
  // undo step.
  edit.Undo();
  EXPECT_EQ(edit.Text(), "useractor A\r\n\xC3\xA9\r\nenda");
  // In read-only mode a deletion through the interface leaves the text as it was.
  edit.SetReadOnly(true);
  editable->deleteText(0, 4);
  EXPECT_EQ(edit.Text(), "useractor A\r\n\xC3\xA9\r\nenda");
}

TEST_F(AccessibleRichEditTest, GeometryOfACharacterLeadsBackToIt) {
  Load("actor A\r\n  ifrnd 16\r\nenda", true);
  // Offsets at the start, inside the first line, at the start of the indented line ("actor A\r\n"
  // is 9 characters and two spaces follow) and inside "enda".
  for (int offset : {0, 3, 11, 22}) {
    const QRect rect = text->characterRect(offset);
    ASSERT_TRUE(rect.isValid()) << offset;
    EXPECT_EQ(text->offsetAtPoint(rect.center()), offset);
  }
}

// Whatever the program does to the text, the tools' copy kept from the events alone stays the
// text, and every offset stays right: typing, the clipboard, many edits at once (line by line
// and as one splice), undo and redo.
TEST_F(AccessibleRichEditTest, EventsKeepTheToolsCopyOfTheTextThroughEveryEdit) {
  std::string script;
  // Every seventh line ends with a lone CR after a multi-byte sequence, so edits cross mixed line
  // breaks and characters of several widths.
  for (int line = 0; line < 1500; ++line)
    script += "  w\xC3\xA9rd" + std::to_string(line) + (line % 7 == 0 ? " \xE2\x80\x9C\r" : "\r\n");
  Load(script, true);
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(11);
  auto draw = [&](long below) { return long(random() % size_t(below)); };
  for (int round = 0; round < 60; ++round) {
    const long length = edit.Length();
    switch (draw(6)) {
      case 0:
        edit.Select(draw(length), draw(40));
        edit.ReplaceSelection(draw(2) ? "new\r\nline" : "\xC3\xA9");
        break;
      case 1: {  // edits at many places, some adding lines
        std::vector<TextEdit> edits;
        // Each edit replaces 2 bytes and is skipped where either end would split a character, and
        // the at + 3 bound keeps every edit inside the text.
        for (size_t at = size_t(draw(50)); at + 3 < size_t(length); at += size_t(50 + draw(900)))
          if (!edit.IsInsideCharacter(long(at)) && !edit.IsInsideCharacter(long(at) + 2))
            edits.push_back({at, 2, draw(3) == 0 ? "x\r\ny" : "\xC3\xB6"});
        edit.ApplyEdits(edits, UndoKind::LastAction);
        break;
      }
      case 2: {  // a re-indentation: thousands of edits inside lines, made as one splice
        std::vector<TextEdit> edits;
        // Turns the first space of every line that starts with one into a tab, which over 1500
        // lines gives over a thousand edits in one call.
        for (long line = 0; line < edit.LineCount(); ++line)
          if (edit.CharAt(edit.LineStart(line)) == ' ')
            edits.push_back({size_t(edit.LineStart(line)), 1, "\t"});
        edit.ApplyEdits(edits, UndoKind::LastAction);
        break;
      }
      case 3:
        edit.Undo();
        break;
      case 4:
        edit.Redo();
        break;
      default:
        edit.SetSelStart(draw(length));
        QApplication::clipboard()->setText(QString::fromUtf8("p\xC3\xA4ste\nd"));
        edit.Paste();
        break;
    }
    // The copy rebuilt from events alone must equal the interface's text after each round, not
    // just at the end.
    ASSERT_EQ(copy, text->text(0, text->characterCount()).toStdU32String()) << "round " << round;
    const long position = draw(edit.Length());
    // A random byte position that splits a character has no character offset of its own, so only
    // whole positions are checked.
    if (!edit.IsInsideCharacter(position)) {
      ASSERT_EQ(edit.Accessibility().CharacterOf(position),
                long(CountCharacters(edit.Text().substr(0, size_t(position)), true)));
    }
  }
}

TEST_F(AccessibleRichEditTest, TypedKeysAreHeardAtTheirOffsets) {
  Load("\xC3\xA9t\xC3\xA9\r\nactor", true);
  // Byte 9 is character 7, because each of the two two-byte sequences before it counts once.
  edit.Select(9, 0);  // after "ac"
  edit.ReplaceSelection("");  // a fresh undo step: the keys that follow go on it
  heardEvents.clear();
  // Typing goes through key events, not the interface, so each key must still be heard at its
  // character offset and the caret event must come last.
  QTest::keyClicks(&edit, "xy");
  std::vector<std::pair<int, QString>> inserted;
  for (const Heard& heard : heardEvents)
    if (heard.type == QAccessible::TextInserted) inserted.emplace_back(heard.offset, heard.inserted);
  EXPECT_EQ(inserted, (std::vector<std::pair<int, QString>>{{7, "x"}, {8, "y"}}));
  EXPECT_EQ(heardEvents.back().type, QAccessible::TextCaretMoved);
  EXPECT_EQ(heardEvents.back().offset, 9);
}

TEST_F(AccessibleRichEditTest, NothingIsHeardWhileNoToolListens) {
  Load("actor A\r\nenda", true);
  // Dropping the observer stops events reaching Hear; the edit after it must still be reflected in
  // the offsets, since "X\r\n" makes the 13-character text 16.
  TextAccessibility::Observe(nullptr);
  edit.SetSelStart(3);
  edit.ReplaceSelection("X\r\n");
  EXPECT_TRUE(heardEvents.empty());
  // A tool that starts listening later finds the offsets right.
  EXPECT_EQ(text->characterCount(), 16);
  EXPECT_EQ(text->text(0, 6), "actX\r\n");
}

}  // namespace
