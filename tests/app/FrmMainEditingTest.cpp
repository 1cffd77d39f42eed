/*
 * Tests the main window's editing commands, driven through menu actions, code-toolbar buttons,
 * simulated keys and the Find/Replace window's named controls, with dialog answers queued in
 * advance. EditingTest's helpers open a new document with a chosen selection and reach the
 * RichEdit named "rtb" inside the current editor. Every check reads the editor's text and
 * selection afterwards. The cases cover line commands and their single undo step, case changes,
 * the rule for characters that Windows-1252 lacks, auto-indent, the bulk indenter, insertions,
 * find, replace, goto and line numbers.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "analysis/BulkIndenter.h"
#include "analysis/CParser.h"
#include "app/FrmFindReplace.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowFixture.h"
#include "core/LineBreaks.h"
#include "definition/BinaryFile.h"
#include "editor/ScriptFile.h"
#include "ui/RichEdit.h"

namespace {

class EditingTest : public MainWindowFixture {
 protected:
  // A new document holding the text, with [start, start + length) selected.
  CONEditor& Document(const std::string& text, long start = 0, long length = 0) {
    // Each call opens a fresh document, so a loop over cases never carries text over. Selection
    // offsets count characters of the text, with each CRLF counting two.
    window->NewDocument();
    CONEditor& editor = CurrentEditor();
    editor.SetText(text);
    Text().Select(start, length);
    return editor;
  }
  // Finds the RichEdit by its object name "rtb" inside the current editor; callers dereference the
  // result.
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>("rtb"); }
  void Trigger(const char* item) const { window->Commands().Item(item)->trigger(); }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(&Text(), Qt::Key(key), modifiers);
  }
  void Type(const QString& text) const { QTest::keyClicks(&Text(), text); }
  // Each character as a key of its own, as a keyboard with these letters types it (keyClicks
  // sends Latin-1 only).
  void TypeCharacters(const QString& text) const {
    // Key_unknown together with the character as key text makes the widget receive the character
    // itself, whatever its code point.
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, &Text(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // The bytes of the file.
  static std::string FileBytes(const QString& path) {
    QFile file(path);
    // The return value of open is not checked; readAll on a file that did not open gives an empty
    // string.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }
  std::string TextNow() const { return std::string(CurrentEditor().Text()); }

  FrmFindReplace& FindWindow() const {
    // The Find/Replace window is found by object name among the main window's children, and
    // Control and Click go through it.
    return *window->findChild<FrmFindReplace*>("FrmFindReplace");
  }
  template <typename Widget>
  Widget* Control(const char* name) const {
    return FindWindow().findChild<Widget*>(name);
  }
  void Click(const char* button) const {
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
  }
  QString LastMessage() const {
    // Returns a null QString when no message has been shown, so comparisons against expected text
    // fail instead of crashing.
    return dialogs.Messages().empty() ? QString() : dialogs.Messages().back().text;
  }
};

// --- Line commands from the menus and the code toolbar

TEST_F(EditingTest, LineCommandsActOnTheSelectedLines) {
  struct Case {
    const char* item;
    std::string text;
    long start, length;
    std::string expected;
    long selStart, selLength;
  };
  const std::vector<Case> cases = {
      {"mnuEditAdvancedIndent", "a\r\nb\r\nc\r\nd", 0, 9, "\ta\r\n\tb\r\n\tc\r\nd", 0, 12},
      {"mnuEditAdvancedOutdent", "\ta\r\nb\r\n\tc", 0, 9, "a\r\nb\r\nc", 0, 7},
      {"mnuEditAdvancedComment", "ab\r\ncd", 1, 0, "//ab\r\ncd", 3, 0},
      {"mnuEditAdvancedComment", "a\r\nb\r\nc", 0, 6, "//a\r\n//b\r\nc", 0, 10},
      {"mnuEditAdvancedUncomment", "//a\r\n\t//b\r\n", 0, 11, "a\r\n\t//b\r\n", 0, 9},
      {"mnuEditAdvancedUncomment", "x\r\n//ab", 6, 1, "x\r\nab", 4, 1},
      {"mnuEditAdvancedToUpper", "spawn caf\xE9 \xFF", 6, 6, "spawn CAF\xC9 \x9F", 6, 6},
      {"mnuEditAdvancedToLower", "ACTOR \xC4X", 0, 8, "actor \xE4x", 0, 8},
  };
  for (const Case& c : cases) {
    Document(c.text, c.start, c.length);
    Trigger(c.item);
    EXPECT_EQ(TextNow(), c.expected) << c.item << " on " << c.text;
    EXPECT_EQ(Text().SelStart(), c.selStart) << c.item;
    EXPECT_EQ(Text().SelLength(), c.selLength) << c.item;
    // Each command must undo in a single step.
    window->Commands().Item("mnuEditUndo")->trigger();
    EXPECT_EQ(TextNow(), c.text) << c.item << ": one undo step";
  }
}

TEST_F(EditingTest, CodeToolbarButtonsRunTheLineCommands) {
  Document("a\r\nb\r\n", 0, 6);
  // Toolbar buttons are looked up by a short key rather than by a menu name.
  const auto click = [this](const char* key) { window->Commands().Button(key)->trigger(); };
  click("Indent");
  EXPECT_EQ(TextNow(), "\ta\r\n\tb\r\n");
  click("Comment");
  // Comment puts the slashes at column 0, before the existing tab; Uncomment followed by Outdent
  // restores the text.
  EXPECT_EQ(TextNow(), "//\ta\r\n//\tb\r\n");
  click("Uncomment");
  click("Outdent");
  EXPECT_EQ(TextNow(), "a\r\nb\r\n");
}

TEST_F(EditingTest, UtfEightCaseChanges) {
  window->NewDocument();
  const QString path = WriteScript("u.con", "caf\xC3\xA9 \xD0\xB6\r\n");
  ASSERT_TRUE(window->LoadCON(path));
  // The file is UTF-8, and offsets count bytes: 0 to 8 spans the first line without its CRLF, the
  // two-byte characters counting two each.
  Text().Select(0, 8);
  Trigger("mnuEditAdvancedToUpper");
  EXPECT_EQ(TextNow(), "CAF\xC3\x89 \xD0\x96\r\n");
}

// --- Characters that Windows-1252 has no byte for: never stored as '?'

const QString kRussian = QString::fromUtf8(
    "// \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
    "\xD0\xBC\xD0\xB8\xD1\x80");  // "// Привет мир"
// The bytes the saved files are expected to hold for kRussian.
const std::string kRussianUtf8 = kRussian.toStdString();

TEST_F(EditingTest, TypingBeyondWindows1252AsksOnceThenSavesUtf8) {
  const QString path = WriteScript("cafe.con", "// caf\xE9\r\n");
  ASSERT_TRUE(window->LoadCON(path));
  ASSERT_FALSE(CurrentEditor().IsUtf8());
  // Text().size() is the length of the loaded text, so the caret sits after its final CRLF.
  Text().SetSelStart(CurrentEditor().Text().size());
  dialogs.AnswerMessage(Dialogs::Answer::Yes);
  TypeCharacters(kRussian);
  // The second run raises no question, because the document is already UTF-8.
  TypeCharacters(kRussian);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].text.contains("UTF-8"));
  EXPECT_TRUE(CurrentEditor().IsUtf8());
  // The save writes the whole text as UTF-8 and ends it with one line break.
  window->Commands().Item("mnuFileSave")->trigger();
  // The é typed before the switch is kept as the same character, now in UTF-8.
  EXPECT_EQ(FileBytes(path), "// caf\xC3\xA9\r\n" + kRussianUtf8 + kRussianUtf8 + "\r\n");
}

TEST_F(EditingTest, TypingBeyondWindows1252RefusedKeepsTheKeysOutWithAMessage) {
  const QString path = WriteScript("cafe.con", "// caf\xE9\r\n");
  ASSERT_TRUE(window->LoadCON(path));
  Text().SetSelStart(CurrentEditor().Text().size());
  // On No, characters the encoding lacks are dropped and the status bar names Windows-1252. Of
  // kRussian only the two slashes and two spaces survive; the euro sign is still typed.
  dialogs.AnswerMessage(Dialogs::Answer::No);
  TypeCharacters(kRussian);
  TypeCharacters(QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign has a byte: 80
  // One question only: the refusal holds for the rest of the document's life.
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(window->Status().StatusText().contains("Windows-1252"));
  EXPECT_FALSE(CurrentEditor().IsUtf8());
  // A replacement the encoding cannot hold replaces nothing.
  Trigger("mnuEditReplace");
  Control<QLineEdit>("txtReplaceFindWhat")->setText("caf");
  Control<QLineEdit>("txtReplaceReplaceWith")->setText(kRussian);
  Click("cmdReplaceAll");
  // No second message follows, and the text is unchanged, as the saved bytes show.
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  window->Commands().Item("mnuFileSave")->trigger();
  EXPECT_EQ(FileBytes(path), "// caf\xE9\r\n//  \x80\r\n");
}

TEST_F(EditingTest, PasteAndInsertFromFileFollowTheEncodingRule) {
  const QString utf8File = WriteScript("russian.con", kRussianUtf8 + "\n");
  // asked counts the messages from earlier passes, so each pass checks only its own.
  for (const auto answer : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
    const bool switched = answer == Dialogs::Answer::Yes;
    const size_t asked = dialogs.Messages().size();
    // Paste: asked once, then no more questions for the document.
    Document("ab", 1);
    QApplication::clipboard()->setText(kRussian);
    dialogs.AnswerMessage(answer);
    // The menu paste asks the question at offset 1. The Ctrl+V paste at offset 0 asks nothing
    // more.
    Trigger("mnuEditPaste");
    Text().SetSelStart(0);
    QTest::keyClick(&Text(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages().size(), asked + 1);
    // With Yes, the first paste gives "a", the text, "b", and the second puts another copy in
    // front. With No, neither paste inserts anything, and no '?' stands in.
    EXPECT_EQ(TextNow(), switched ? kRussianUtf8 + "a" + kRussianUtf8 + "b" : "ab");
    EXPECT_TRUE(TextNow().find('?') == std::string::npos);
    // Insert From File of a UTF-8 file into a Windows-1252 document.
    Document("ab", 1);
    dialogs.AnswerFile(utf8File);
    dialogs.AnswerMessage(answer);
    Trigger("mnuInsertFromFile");
    EXPECT_EQ(dialogs.Messages().size(), asked + 2);
    // The file's LF becomes CRLF when inserted.
    EXPECT_EQ(TextNow(), switched ? "a" + kRussianUtf8 + "\r\nb" : "ab");
    EXPECT_EQ(CurrentEditor().IsUtf8(), switched);
  }
}

// --- Typing

TEST_F(EditingTest, TabOverSeveralLinesIndentsThemOnce) {
  // Offsets 0 to 6 cover lines a and b up to the start of c, so two tabs grow the selection from 6
  // to 8.
  Document("a\r\nb\r\nc", 0, 6);
  Press(Qt::Key_Tab);
  EXPECT_EQ(TextNow(), "\ta\r\n\tb\r\nc");
  EXPECT_EQ(Text().SelLength(), 8);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(TextNow(), "a\r\nb\r\nc");
  Text().Select(0, 1);  // one line: the key types its TAB
  Press(Qt::Key_Tab);
  EXPECT_EQ(TextNow(), "\t\r\nb\r\nc");
}

TEST_F(EditingTest, EnterIndentsTheNewLineAndATypedBraceMovesLeft) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"\t\tifai 0 {", "\t\tifai 0 {\r\n\t\t\t"},
      {"\t\tspawn BLOOD", "\t\tspawn BLOOD\r\n\t\t"},
      {"abc", "abc\r\n"},
      // EDuke32's switch: the cases one level in, their statements one more.
      {"\tswitch x", "\tswitch x\r\n\t\t"},
      {"\t\tcase 1", "\t\tcase 1\r\n\t\t\t"},
      {"\t\tdefault:", "\t\tdefault:\r\n\t\t\t"},
      {"\tcaseless", "\tcaseless\r\n\t"},
  };
  AppSettings().WriteSetting("Code_AutoIndent", "yes");
  for (const Case& c : cases) {
    // The caret goes to the end of the single line before Return is pressed.
    Document(c.text, long(c.text.size()));
    Press(Qt::Key_Return);
    EXPECT_EQ(TextNow(), c.expected);
  }
  Document("x {\r\n\t\t", 7);
  // A brace typed right after two tabs drops one tab and is followed by a space, leaving the caret
  // at 8, past that space.
  Type("}");
  EXPECT_EQ(TextNow(), "x {\r\n\t} ");
  EXPECT_EQ(Text().SelStart(), 8);
  Type("}");  // a second brace: the two before the caret are not a TAB and a brace
  EXPECT_EQ(TextNow(), "x {\r\n\t} }");
  // With auto-indent off, Return inserts a bare CRLF and no tabs.
  AppSettings().WriteSetting("Code_AutoIndent", "no");
  Document("\t\tx {", 5);
  Press(Qt::Key_Return);
  EXPECT_EQ(TextNow(), "\t\tx {\r\n");
}

// --- Bulk indenter

TEST_F(EditingTest, BulkIndenterAsksThenReindentsAsOneStep) {
  const std::string script = "actor X\r\nifai 0 {\r\nkillit\r\n}\r\nenda";
  Document(script);
  // No leaves the text untouched, and the question is still recorded.
  dialogs.AnswerMessage(Dialogs::Answer::No);
  Trigger("mnuToolsBulkIndenter");
  EXPECT_EQ(TextNow(), script);
  EXPECT_EQ(LastMessage(),
            "This action will alter all indentation in the current document. Undo reverses "
            "it.\n\nDo you wish to proceed?");
  EXPECT_EQ(dialogs.Messages().back().icon, Dialogs::Icon::Question);
  dialogs.AnswerMessage(Dialogs::Answer::Yes);
  Trigger("mnuToolsBulkIndenter");
  EXPECT_EQ(TextNow(), "actor X\r\n\tifai 0 {\r\n\t\tkillit\r\n\t}\r\nenda");
  // The parser has run again on the new text.
  EXPECT_EQ(CurrentEditor().Parser().Blocks().Count(), 1);
  Trigger("mnuEditUndo");
  EXPECT_EQ(TextNow(), script);
  Trigger("mnuEditRedo");
  EXPECT_EQ(TextNow(), "actor X\r\n\tifai 0 {\r\n\t\tkillit\r\n\t}\r\nenda");
}

// A real script with LF line breaks, re-indented, undone, redone and saved: the file holds what
// `qmtool indent` prints for it, as a save writes it (with LF, and one line break at the end).
// A folded block stays folded, and the caret stays on its line.
TEST_F(EditingTest, BulkIndentOfARealScriptUndoneRedoneAndSaved) {
  UseShippedLanguage();
  const std::string original =
      ReadWholeFile(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON");
  const QString path = WriteScript("GAME.CON", original);
  ASSERT_TRUE(window->LoadCON(path));
  // A block folded, and the caret on a line below it: both stay throughout.
  const long header = Text().LineFromChar(long(WithCrLf(original).find("actor SHARK ")));
  Text().SetSelStart(Text().LineStart(header));
  Trigger("mnuViewFold");
  ASSERT_FALSE(Text().IsFoldExpanded(header));
  // The caret goes 2000 lines below the folded header, which assumes a script of at least that
  // length.
  Text().SetSelStart(Text().LineStart(header + 2000));
  const auto expectFoldAndCaretKept = [&](const char* when) {
    EXPECT_FALSE(Text().IsFoldExpanded(header)) << when;
    EXPECT_TRUE(Text().IsLineVisible(header)) << when;
    EXPECT_FALSE(Text().IsLineVisible(header + 1)) << when;
    EXPECT_EQ(Text().LineFromChar(Text().SelStart()), header + 2000) << when;
  };
  dialogs.AnswerMessage(Dialogs::Answer::Yes);
  Trigger("mnuToolsBulkIndenter");
  const std::string indented = TextNow();
  // The expected text is the original with BulkIndentEdits applied, then converted to CRLF as the
  // editor holds it.
  EXPECT_EQ(indented, WithCrLf(WithEdits(original, BulkIndentEdits(original))));
  expectFoldAndCaretKept("indented");
  EXPECT_TRUE(CurrentEditor().IsDirty());
  Trigger("mnuEditUndo");
  EXPECT_EQ(TextNow(), WithCrLf(original));
  expectFoldAndCaretKept("undone");
  // Undoing back to the loaded text clears the dirty flag, and Redo sets it again.
  EXPECT_FALSE(CurrentEditor().IsDirty());
  Trigger("mnuEditRedo");
  EXPECT_EQ(TextNow(), indented);
  expectFoldAndCaretKept("redone");
  EXPECT_TRUE(CurrentEditor().IsDirty());
  Trigger("mnuFileSave");
  EXPECT_EQ(ReadWholeFile(path.toStdString()), SavedScript(indented, true));
}

// --- Insertions

TEST_F(EditingTest, DateTimeAndCommentHeader) {
  Document("");
  const QLocale locale = QLocale::system();
  // The date is taken before the insert; the time part after it is not checked.
  const QString before = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
  Trigger("mnuInsertDateTime");  // F5
  const QString inserted = QString::fromStdString(TextNow());
  EXPECT_TRUE(inserted.startsWith(before + " ")) << inserted.toStdString();
  EXPECT_EQ(Text().SelLength(), 0);

  Document("");
  Trigger("mnuInsertCommentHeader");
  const std::string header = TextNow();
  const std::string dateLine = "\tDate: ";
  // The date line's content changes from run to run, so only the parts before and after it are
  // compared.
  const size_t date = header.find(dateLine);
  ASSERT_NE(date, std::string::npos);
  const size_t dateEnd = header.find("\r\n", date);
  EXPECT_EQ(header.substr(0, date), "/*\r\n\tName: \r\n\tAuthor: \r\n\tDescription: \r\n");
  EXPECT_EQ(header.substr(dateEnd), "\r\n\tCopyright: \r\n*/");
}

TEST_F(EditingTest, InsertFromFile) {
  Document("ab", 1);
  // Lone LF and lone CR both become CRLF: "x\ny\rz" turns into seven characters, all selected
  // after the caret position 1.
  dialogs.AnswerFile(WriteScript("lf.con", "x\ny\rz"));
  Trigger("mnuInsertFromFile");
  EXPECT_EQ(TextNow(), "ax\r\ny\r\nzb");
  EXPECT_EQ(Text().SelStart(), 1);
  EXPECT_EQ(Text().SelLength(), 7);
  EXPECT_EQ(dialogs.FileRequests().back().title, "Insert From");

  Document("ab", 1);
  // The NUL byte marks the file as binary, so a message is shown and nothing is inserted.
  dialogs.AnswerFile(WriteScript("binary.art", std::string("AB\0CD", 5)));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Trigger("mnuInsertFromFile");
  EXPECT_EQ(TextNow(), "ab");
  EXPECT_TRUE(LastMessage().contains("not a text file"));

  Document("ab", 1);
  // An empty file inserts nothing and selects nothing.
  dialogs.AnswerFile(WriteScript("empty.con", ""));
  Trigger("mnuInsertFromFile");
  EXPECT_EQ(TextNow(), "ab");
  EXPECT_EQ(Text().SelLength(), 0);

  dialogs.AnswerFile(std::nullopt);  // cancelled
  Trigger("mnuInsertFromFile");
  EXPECT_EQ(TextNow(), "ab");
}

// --- Find and Replace

TEST_F(EditingTest, FindNextFromTheWindowAndF3) {
  // Matches begin at 0, 9 (the upper-case SPAWN) and 18.
  Document("spawn x\r\nSPAWN y\r\nspawn z", 0);
  Trigger("mnuEditFind");
  ASSERT_TRUE(FindWindow().isVisible());
  Control<QLineEdit>("txtFindFindWhat")->setText("spawn");
  Click("cmdFindNext");
  EXPECT_EQ(Text().SelStart(), 0);
  Click("cmdFindNext");  // the selected occurrence is skipped; case is ignored
  EXPECT_EQ(Text().SelStart(), 9);
  Control<QCheckBox>("chkFindMatchCase")->setChecked(true);
  // Matching case skips SPAWN at 9, and the search goes on from the selection to 18.
  Click("cmdFindNext");
  EXPECT_EQ(Text().SelStart(), 18);
  // From 18 there is no further match, so a message is shown and the selection stays.
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Trigger("mnuEditFindNext");  // F3 searches on with the stored settings
  EXPECT_EQ(LastMessage(), "Quillmark has finished searching the document.");
  EXPECT_EQ(Text().SelStart(), 18);
  Text().SetSelStart(long(TextNow().size()));  // from the very end the search starts over
  Trigger("mnuEditFindNext");
  EXPECT_EQ(Text().SelStart(), 0);

  Control<QLineEdit>("txtFindFindWhat")->setText("");
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Click("cmdFindNext");  // an empty text finds nothing and says so
  EXPECT_EQ(LastMessage(), "Quillmark has finished searching the document.");
}

TEST_F(EditingTest, F3WithNothingSearchedOpensTheFindPage) {
  // With no earlier search, F3 opens the find page filled with the selected text, here "ab".
  Document("abc", 0, 2);
  Trigger("mnuEditFindNext");
  ASSERT_TRUE(FindWindow().isVisible());
  EXPECT_EQ(Control<QTabBar>("tabMain")->currentIndex(), 0);
  EXPECT_EQ(Control<QLineEdit>("txtFindFindWhat")->text(), "ab");
}

TEST_F(EditingTest, TabsCarryTheSearchOver) {
  Document("x");
  Trigger("mnuEditFind");
  Control<QLineEdit>("txtFindFindWhat")->setText("needle");
  Control<QCheckBox>("chkFindWholeWord")->setChecked(true);
  auto* tabs = Control<QTabBar>("tabMain");
  // Page 2 is the goto page: it shows cmdGoto and hides the find buttons.
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(Control<QPushButton>("cmdGoto")->isVisible());
  EXPECT_FALSE(Control<QPushButton>("cmdFindNext")->isVisible());
  tabs->setCurrentIndex(1);
  EXPECT_EQ(Control<QLineEdit>("txtReplaceFindWhat")->text(), "needle");
  EXPECT_TRUE(Control<QCheckBox>("chkReplaceWholeWord")->isChecked());
  EXPECT_TRUE(Control<QPushButton>("cmdReplaceAll")->isEnabled());
  Control<QLineEdit>("txtReplaceFindWhat")->setText("pin");
  tabs->setCurrentIndex(0);
  EXPECT_EQ(Control<QLineEdit>("txtFindFindWhat")->text(), "pin");
  // The replace buttons are enabled on the replace page and disabled on the find page.
  EXPECT_FALSE(Control<QPushButton>("cmdReplace")->isEnabled());
  QTest::keyClick(&FindWindow(), Qt::Key_Escape);
  EXPECT_FALSE(FindWindow().isVisible());
  Trigger("mnuEditReplace");
  EXPECT_EQ(Control<QLineEdit>("txtReplaceFindWhat")->text(), "pin");  // texts are kept
}

TEST_F(EditingTest, ReplaceAndReplaceAll) {
  Document("a b a\r\nA", 0);
  Trigger("mnuEditReplace");
  Control<QLineEdit>("txtReplaceFindWhat")->setText("a");
  Control<QLineEdit>("txtReplaceReplaceWith")->setText("aa");
  Click("cmdReplace");  // the first press finds
  EXPECT_EQ(TextNow(), "a b a\r\nA");
  EXPECT_EQ(Text().SelStart(), 0);
  Click("cmdReplace");  // then each replaces and finds the next
  EXPECT_EQ(TextNow(), "aa b a\r\nA");
  // After the first a at 0 becomes aa, the next a is at 5 in "aa b a".
  EXPECT_EQ(Text().SelStart(), 5);

  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Click("cmdReplaceAll");  // every occurrence once, in one pass
  // Matching ignores case: the two a's of "aa", the lone a and the A make 4, and the inserted text
  // is not searched again.
  EXPECT_EQ(TextNow(), "aaaa b aa\r\naa");
  EXPECT_EQ(LastMessage(),
            "Quillmark has completed its search of the document and has made 4 replacements.");
  // One Undo reverses the whole Replace All.
  Trigger("mnuEditUndo");
  EXPECT_EQ(TextNow(), "aa b a\r\nA");

  Control<QLineEdit>("txtReplaceFindWhat")->setText("");
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  // An empty search text makes 0 replacements, says so, and leaves the text as it was.
  Click("cmdReplaceAll");
  EXPECT_EQ(LastMessage(),
            "Quillmark has completed its search of the document and has made 0 replacements.");
  EXPECT_EQ(TextNow(), "aa b a\r\nA");
}

TEST_F(EditingTest, GotoCharacterLineAndBlock) {
  UseShippedLanguage();
  Document("actor A\r\nenda\r\nactor A\r\nenda\r\nstate s\r\nends");
  // The block list is built from the parser's blocks, so they are cleaned up first.
  CurrentEditor().CleanUpBlocks();
  Trigger("mnuEditGoto");
  auto* kind = Control<QComboBox>("cboGoto");
  auto* number = Control<QLineEdit>("txtGoto");
  EXPECT_EQ(kind->currentText(), "Line");  // what a user goes to most
  const auto gotoNumber = [&](const char* what, const QString& value) {
    kind->setCurrentText(what);
    number->setText(value);
    Click("cmdGoto");
  };
  // Character 0 puts the caret at 1, and a number past the end puts it at the text's length.
  gotoNumber("Character", "0");
  EXPECT_EQ(Text().SelStart(), 1);
  gotoNumber("Character", "999999");
  EXPECT_EQ(Text().SelStart(), long(TextNow().size()));
  gotoNumber("Line", "3");
  EXPECT_EQ(CurrentEditor().SelLine(), 3);
  gotoNumber("Line", "999999");
  // A line past the end goes to the last line, 6.
  EXPECT_EQ(CurrentEditor().SelLine(), 6);
  // The field accepts digits only, so '-' and 'x' are dropped and 5 is appended.
  QTest::keyClicks(number, "-x5");  // only digits go in
  EXPECT_EQ(number->text(), "9999995");

  kind->setCurrentText("Block");
  auto* blocks = Control<QComboBox>("cboGotoBlock");
  EXPECT_TRUE(blocks->isVisible());
  EXPECT_FALSE(number->isVisible());
  ASSERT_EQ(blocks->count(), 3);
  blocks->setCurrentIndex(1);  // the second of two blocks of one name
  Click("cmdGoto");
  EXPECT_EQ(CurrentEditor().SelLine(), 3);

  // The list follows the parser.
  Text().SetSelStart(0);
  // A new state goes in at the top. After the clean-up and a short wait, the list has four entries
  // and "t" first.
  CurrentEditor().SetSelText("state t\r\nends\r\n");
  CurrentEditor().CleanUpBlocks();
  QTest::qWait(1);
  EXPECT_EQ(blocks->count(), 4);
  EXPECT_EQ(blocks->itemText(0), "t");
}

}  // namespace

namespace {

TEST_F(EditingTest, LineNumbersFollowTheViewMenu) {
  AppSettings().WriteSetting("Editor_LineNumbers", "yes");
  Document("a\r\nb");
  QAction* item = window->Commands().Item("mnuViewLineNumbers");
  const auto marginWidth = [this] {
    // Margin 0 holds the line numbers; a width of 0 means they are hidden.
    return Text().SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0L);
  };
  // The setting starts as "yes", so the first trigger turns the numbers off and writes "no".
  window->Commands().Item("mnuViewLineNumbers")->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(marginWidth(), 0);
  EXPECT_EQ(AppSettings().ReadSetting("Editor_LineNumbers"), "no");
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  const long threeDigits = marginWidth();
  EXPECT_GT(threeDigits, 0);
  // 12000 line breaks make 12001 lines, which need five digits, so the margin widens.
  CurrentEditor().SetText(std::string(12000, '\n'));  // five digits now
  EXPECT_GT(marginWidth(), threeDigits);
  // A one-line document goes back to the three-digit width, which appears to be the narrowest the
  // margin gets.
  Document("x");  // a new document shows them too
  EXPECT_EQ(marginWidth(), threeDigits);
}

}  // namespace
