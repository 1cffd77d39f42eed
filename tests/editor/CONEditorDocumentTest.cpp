/*
 * Tests the editor document against the EditorTest fixture, which writes scripts under Path(),
 * loads them and types or presses keys into the editor. On load, LF breaks become CRLF in memory.
 * A save writes the breaks the file had and ends with exactly one final break. Other tests check
 * the order and count of load, dirty and change signals, and the dirty flag across undo, redo and
 * locking. They also cover byte-exact encodings, kept permissions, failed saves, the caption, and
 * how offsets map to lines and columns.
 */
#include <sys/stat.h>
#include <QClipboard>
#include <QSignalSpy>

#include "definition/BinaryFile.h"
#include "editor/EditorFixture.h"
#include "editor/ScriptFile.h"

namespace {

// file holds the bytes written to disk, inMemory what Text() returns after LoadFile, and saved the
// bytes SaveAs then writes; name becomes the test's suffix.
struct LineBreakCase {
  const char* name;
  std::string file;
  std::string inMemory;
  std::string saved;  // by SaveAs of the unchanged document
};

class LoadSaveTest : public EditorTest, public ::testing::WithParamInterface<LineBreakCase> {};

// LfOnly shows the rule: "actor A\n\nenda\n" is held as CRLF throughout but saved as LF again,
// because the file had no CRLF. Mixed has one, so it saves as CRLF. SeveralFinalBreaks collapses
// to one break, NoFinalBreak and Empty gain one, and NUL, high and lone CR bytes pass through
// untouched.
TEST_P(LoadSaveTest, KeepsEveryByteButTheFinalBreakRule) {
  const LineBreakCase& c = GetParam();
  WriteBytes(Path("in.con"), c.file);
  editor.LoadFile(Path("in.con"));
  EXPECT_EQ(editor.Text(), c.inMemory);
  EXPECT_FALSE(editor.IsDirty());
  editor.SaveAs(Path("out.con"));
  EXPECT_EQ(ReadBytes(Path("out.con")), c.saved);
}

// GoogleTest requires each returned name to be unique and made of letters, digits or underscores,
// which every name field here is.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, LoadSaveTest,
    ::testing::Values(
        LineBreakCase{"CrLf", "actor A\r\nenda\r\n", "actor A\r\nenda\r\n", "actor A\r\nenda\r\n"},
        LineBreakCase{"LfOnly", "actor A\n\nenda\n", "actor A\r\n\r\nenda\r\n",
                      "actor A\n\nenda\n"},
        LineBreakCase{"Mixed", "a\r\nb\nc\r\n", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n"},
        LineBreakCase{"NoFinalBreak", "a\r\nb", "a\r\nb", "a\r\nb\r\n"},
        LineBreakCase{"LfNoFinalBreak", "a\nb", "a\r\nb", "a\nb\n"},
        LineBreakCase{"SeveralFinalBreaks", "a\r\n\r\n\r\n", "a\r\n\r\n\r\n", "a\r\n"},
        LineBreakCase{"NulBytes", std::string("a\0b\r\n\0\r\n", 8),
                      std::string("a\0b\r\n\0\r\n", 8), std::string("a\0b\r\n\0\r\n", 8)},
        LineBreakCase{"HighBytes", "caf\xE9 \x80\x81\x9D\xFF\n", "caf\xE9 \x80\x81\x9D\xFF\r\n",
                      "caf\xE9 \x80\x81\x9D\xFF\n"},
        LineBreakCase{"LoneCr", "a\rb\r\n", "a\rb\r\n", "a\rb\r\n"},
        LineBreakCase{"Empty", "", "", "\r\n"}),
    [](const auto& info) { return info.param.name; });

// The second argument picks LF breaks when true. Trailing breaks of either kind collapse, so
// "\r\n\n" with false becomes a single "\r\n", and empty text still gets one break.
TEST(SavedScript, EndsWithExactlyOneBreakOfTheFilesKind) {
  EXPECT_EQ(SavedScript("a\r\nb\r\n\r\n", false), "a\r\nb\r\n");
  EXPECT_EQ(SavedScript("a\r\nb\r\n\r\n", true), "a\nb\n");
  EXPECT_EQ(SavedScript("\r\n\n", false), "\r\n");
  EXPECT_EQ(SavedScript("", true), "\n");
}

// Change is connected only to prove that loading never raises it. The dirty event comes between
// begin and end, and the parser already holds the script's one block.
TEST_F(EditorTest, LoadingRaisesItsEventsInOrderAndLeavesTheDocumentClean) {
  std::vector<std::string> events;
  QObject::connect(&editor, &CONEditor::FileLoadBegin, [&] { events.push_back("begin"); });
  QObject::connect(&editor, &CONEditor::DirtyStateChanged, [&] { events.push_back("dirty"); });
  QObject::connect(&editor, &CONEditor::FileLoadEnd, [&] { events.push_back("end"); });
  QObject::connect(&editor, &CONEditor::Change, [&] { events.push_back("change"); });
  Load("actor A\r\nenda\r\n");
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "dirty", "end"}));
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_TRUE(editor.Enabled());
  EXPECT_EQ(editor.Parser().Blocks().Count(), 1);
  EXPECT_EQ(editor.Filename(), Path("loaded.con"));
}

// Typing at caret 0 gives "xkept\r\n". The failing load throws FileError and leaves text, name,
// dirty flag and enabled state as they were.
TEST_F(EditorTest, AFileThatCannotBeReadLeavesTheDocumentAsItWas) {
  Load("kept\r\n");
  Type("x");
  EXPECT_THROW(editor.LoadFile(Path("missing.con")), FileError);
  EXPECT_EQ(editor.Text(), "xkept\r\n");
  EXPECT_EQ(editor.Filename(), Path("loaded.con"));
  EXPECT_TRUE(editor.IsDirty());
  EXPECT_TRUE(editor.Enabled());
}

// Two keystrokes raise Change twice but DirtyStateChanged only once, for the first edit. The two
// SetIsDirty(false) calls then bring the dirty count from 1 to 3.
TEST_F(EditorTest, TypingMarksDirtyOnceAndRaisesChangeEveryTime) {
  Load("abc\r\n");
  QSignalSpy dirty(&editor, &CONEditor::DirtyStateChanged);
  QSignalSpy change(&editor, &CONEditor::Change);
  Type("xy");
  EXPECT_TRUE(editor.IsDirty());
  EXPECT_EQ(dirty.count(), 1);
  EXPECT_EQ(change.count(), 2);
  editor.SetIsDirty(false);
  editor.SetIsDirty(false);
  EXPECT_EQ(dirty.count(), 3);  // every write raises it
}

// A locked document keeps the user out; what the program changes is a change of the text all
// the same, and the document is dirty.
TEST_F(EditorTest, ChangesWhileLockedAreTheProgramsAlone) {
  Load("abc\r\n");
  QSignalSpy change(&editor, &CONEditor::Change);
  // While locked, Type has no effect, but SetSelText still edits the text and makes it dirty
  // without raising Change. After unlocking, the same call raises Change once.
  editor.SetLocked(true);
  Type("x");
  EXPECT_EQ(editor.Text(), "abc\r\n");
  EXPECT_FALSE(editor.IsDirty());
  editor.SetSelText("program");
  EXPECT_TRUE(editor.IsDirty());
  EXPECT_EQ(change.count(), 0);
  editor.SetLocked(false);
  editor.SetSelText("y");
  EXPECT_EQ(change.count(), 1);
}

// The dirty flag follows the saved text: undoing or redoing back to it clears "*".
TEST_F(EditorTest, UndoingBackToTheSavedTextClearsTheDirtyFlag) {
  // The six dirty events are: typing, undo, redo, save, undo, redo. One Undo removes both typed
  // characters, so "de" forms a single step, and after the save the saved text is "abcde".
  Load("abc\r\n");
  QSignalSpy dirty(&editor, &CONEditor::DirtyStateChanged);
  editor.SetSelStart(3);
  Type("de");
  EXPECT_TRUE(editor.IsDirty());
  editor.Undo();
  EXPECT_FALSE(editor.IsDirty());
  editor.Redo();
  EXPECT_TRUE(editor.IsDirty());
  editor.Save();
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_EQ(ReadBytes(Path("loaded.con")), "abcde\r\n");
  editor.Undo();
  EXPECT_TRUE(editor.IsDirty());
  editor.Redo();
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_EQ(dirty.count(), 6);
}

// A script whose bytes are UTF-8 is shown as UTF-8; its bytes come back unchanged from an
// open and a save, as do those of a Windows-1252 script.
TEST_F(EditorTest, EncodingsKeepTheBytesOfTheFile) {
  // The UTF-8 line's bytes are "//", space, "n", two bytes for the ring-a, "r". The Windows-1252
  // line uses one byte for it.
  const std::string utf8 = "// n\xC3\xA5r \xE2\x82\xAC\r\nactor A\r\nenda\r\n";
  const std::string cp1252 = "// n\xE5r \x80\x93\r\nactor A\r\nenda\r\n";
  for (const std::string& bytes : {utf8, cp1252}) {
    Load(bytes);
    editor.SetSelStart(3);
    // Typing then deleting a character leaves the text unchanged but dirty, so Save really writes
    // and the bytes can be compared.
    Type("x");
    Press(Qt::Key_Backspace);
    editor.Save();
    EXPECT_EQ(ReadBytes(Path("loaded.con")), bytes);
    editor.SetSelStart(3);
    // The length is counted in the file's bytes up to the first space after offset 3: 4 for the
    // UTF-8 line and 3 for the Windows-1252 one. Both copy as the same text.
    editor.SetSelLength(long(bytes.find(' ', 3)) - 3);
    editor.SelCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("når"));
  }
}

// The disk file is overwritten behind the editor's back, so an unchanged file proves that a clean
// document's Save writes nothing.
TEST_F(EditorTest, SaveWritesOnlyADirtyTitledDocument) {
  Load("one\r\n");
  const std::string file = Path("loaded.con");
  WriteBytes(file, "changed on disk\r\n");
  editor.Save();
  EXPECT_EQ(ReadBytes(file), "changed on disk\r\n");  // not dirty: nothing written
  Type("x");
  editor.Save();
  EXPECT_EQ(ReadBytes(file), "xone\r\n");
  EXPECT_FALSE(editor.IsDirty());
}

// The mode is set to 0640 after loading; a dirty save must leave those permission bits as they
// are.
TEST_F(EditorTest, SaveKeepsTheFilesPermissions) {
  Load("one\r\n");
  const std::string file = Path("loaded.con");
  chmod(file.c_str(), 0640);
  Type("x");
  editor.Save();
  struct stat saved {};
  stat(file.c_str(), &saved);
  EXPECT_EQ(saved.st_mode & 0777, 0640u);
}

// The target folder does not exist, so SaveAs throws FileError. The document keeps its dirty flag
// and old name, raises no FilenameChanged and leaves the old file untouched.
TEST_F(EditorTest, AFailedSaveKeepsTheDocumentDirtyUnderItsOldName) {
  Load("one\r\n");
  Type("x");
  QSignalSpy renamed(&editor, &CONEditor::FilenameChanged);
  EXPECT_THROW(editor.SaveAs(Path("no-such-folder/out.con")), FileError);
  EXPECT_TRUE(editor.IsDirty());
  EXPECT_EQ(editor.Filename(), Path("loaded.con"));
  EXPECT_EQ(renamed.count(), 0);
  EXPECT_EQ(ReadBytes(Path("loaded.con")), "one\r\n");
}

// For an untitled document, SaveCopyAs writes only the copy, adding the final break. Once titled,
// SaveCopyAs first saves the document to its own file, clearing the dirty flag, and then writes
// the same bytes to the copy. Empty text saves as a lone "\r\n".
TEST_F(EditorTest, SaveAsTakesTheNameAndSaveCopyAsSavesFirst) {
  QSignalSpy renamed(&editor, &CONEditor::FilenameChanged);
  Type("new");
  editor.SaveCopyAs(Path("copy.con"));  // untitled: a copy, and the document stays as it is
  EXPECT_EQ(ReadBytes(Path("copy.con")), "new\r\n");
  EXPECT_EQ(editor.Filename(), "");
  EXPECT_TRUE(editor.IsDirty());
  editor.SetText("");
  editor.SaveAs(Path("named.con"));
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(ReadBytes(Path("named.con")), "\r\n");
  Type("abc");
  editor.SaveCopyAs(Path("copy.con"));
  EXPECT_FALSE(editor.IsDirty());
  EXPECT_EQ(ReadBytes(Path("named.con")), "abc\r\n");
  EXPECT_EQ(ReadBytes(Path("copy.con")), "abc\r\n");
}

// Without a file, the caption shows the untitled number. With a file, it shows the part after the
// last separator, and a backslash counts as one, so "old\name.con" gives "name.con".
TEST_F(EditorTest, CaptionIsTheFileNamePartOrTheUntitledNumber) {
  editor.SetUntitledID(2);
  EXPECT_EQ(editor.Caption(), "[Untitled 2]");
  Load("");
  EXPECT_EQ(editor.Caption(), "loaded.con");
  WriteBytes(Path("old\\name.con"), "");
  editor.LoadFile(Path("old\\name.con"));
  EXPECT_EQ(editor.Caption(), "name.con");
}

// Lines and columns -------------------------------------------------------------------

class LinesTest : public EditorTest {
 protected:
  // Offsets: "first" starts at 0, "second line" at 7, "third one" at 20, the empty line at 31 and
  // "last" at 33, which has no final break.
  void SetUp() override {
    EditorTest::SetUp();
    Load("first\r\nsecond line\r\nthird one\r\n\r\nlast");
  }
};

TEST_F(LinesTest, CaretLineColumnAndLineText) {
  // Lines and columns are both 1-based: offset 22 is 2 past the line start 20, so it gives column
  // 3.
  editor.SetSelStart(22);  // "third one" starts at 20
  EXPECT_EQ(editor.SelLine(), 3);
  EXPECT_EQ(editor.SelColumn(), 3);
  EXPECT_EQ(editor.SelLineText(), "third one");
  editor.SetSelStart(0);
  EXPECT_EQ(editor.SelLineText(), "first");
  editor.SetSelStart(editor.Text().size());
  EXPECT_EQ(editor.SelLine(), 5);
  EXPECT_EQ(editor.SelLineText(), "last");
  editor.SetSelStart(31);  // the empty fourth line
  EXPECT_EQ(editor.SelLine(), 4);
  EXPECT_EQ(editor.SelLineText(), "");
}

TEST_F(LinesTest, CharFromLineIsTheNthCr) {
  const std::pair<long, long> cases[] = {{-1, 0}, {0, 0}, {1, 6}, {2, 19}, {3, 30},
                                         {4, 32}, {5, 0}, {6, 6}};  // past the last CR: round again
  for (auto [count, position] : cases)
    EXPECT_EQ(editor.GetCharFromLine(count), position) << count;
  EXPECT_EQ(editor.GetLineFromChar(21), 2);
}

// SelectLine takes a 1-based line and selects it with its break; the last line has none to take.
// SetSelLine only puts the caret at the line's start.
TEST_F(LinesTest, SelectLineTakesTheLineWithItsBreak) {
  const std::tuple<long, long, std::string> cases[] = {
      {1, 0, "first\r\n"}, {2, 7, "second line\r\n"}, {4, 31, "\r\n"}, {5, 33, "last"}};
  for (const auto& [line, start, text] : cases) {
    editor.SelectLine(line);
    EXPECT_EQ(editor.SelStart(), start) << line;
    EXPECT_EQ(editor.SelText(), text) << line;
  }
  editor.SetSelLine(3);
  EXPECT_EQ(editor.SelStart(), 20);
  EXPECT_EQ(editor.SelLength(), 0);
}

TEST_F(EditorTest, SelectLineOnOneLineWithoutBreakSelectsAll) {
  Load("single");
  editor.SelectLine(1);
  EXPECT_EQ(editor.SelText(), "single");
}

TEST_F(LinesTest, SelChangeReportsLineAndColumn) {
  QSignalSpy moved(&editor, &CONEditor::SelChange);
  editor.SetSelStart(9);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).toLongLong(), 2);
  EXPECT_EQ(moved.at(0).at(1).toLongLong(), 3);
}

}  // namespace
