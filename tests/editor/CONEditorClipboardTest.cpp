/*
 * Tests undo kinds and clipboard work on the editor fixture. Each edit records an undo kind that
 * UndoType and, after an undo, RedoType report. Copying puts the stored Windows-1252 bytes on the
 * clipboard as Unicode, and pasting converts text back into those bytes with line breaks turned
 * into CR LF. Pasted text is coloured by where it lands, as typed text is.
 */
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "editor/EditorFixture.h"

namespace {

TEST_F(EditorTest, UndoTypeNamesTypingAndRedoTypeFollowsUndo) {
  Load("");
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_TRUE(editor.CanRedo());
  // An empty history reports undo kind 0.
  EXPECT_EQ(editor.UndoType(), 0);
  editor.Undo();  // nothing to undo: nothing happens
  Type("word");
  EXPECT_EQ(editor.UndoType(), int(UndoKind::Typing));
  EXPECT_EQ(UndoTypeName(editor.UndoType()), "Typing");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(editor.RedoType(), int(UndoKind::Typing));
  editor.Redo();
  EXPECT_EQ(editor.Text(), "word");
}

TEST_F(EditorTest, EachEditGivesItsUndoKind) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    UndoKind kind;
  };
  const Case cases[] = {
      {"backspace", [&] { Press(Qt::Key_Backspace); }, UndoKind::Delete},
      {"SelCut", [&] { editor.SelCut(); }, UndoKind::Cut},
      {"SelPaste", [&] { editor.SelPaste(); }, UndoKind::Paste},
      {"Cut", [&] { editor.Cut(); }, UndoKind::Cut},
      {"Paste", [&] { editor.Paste(); }, UndoKind::Paste},
      {"Clear", [&] { editor.Clear(); }, UndoKind::Delete},
      {"SelClear", [&] { editor.SelClear(); }, UndoKind::Delete},
      {"SelText", [&] { editor.SetSelText("z"); }, UndoKind::LastAction},
  };
  // Every case starts from the same text with "clip" on the clipboard, so one Undo must restore it
  // exactly.
  for (const Case& c : cases) {
    Load("some text here\r\n");
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    // Offset 5 with length 4 selects "text" in "some text here".
    editor.SetSelStart(5);
    editor.SetSelLength(4);
    c.edit();
    EXPECT_TRUE(editor.IsDirty()) << c.what;
    EXPECT_EQ(editor.UndoType(), int(c.kind)) << c.what;
    editor.Undo();
    EXPECT_EQ(editor.Text(), "some text here\r\n") << c.what;
    EXPECT_EQ(editor.RedoType(), int(c.kind)) << c.what;
  }
}

TEST_F(EditorTest, PlainTextClipboardCarriesWindows1252AndCrLf) {
  Load("caf\xE9 \x80 end\r\n");
  editor.SetSelStart(0);
  // The six bytes are "caf", 0xE9, a space and 0x80, which reach the clipboard as "café €".
  editor.SetSelLength(6);
  EXPECT_TRUE(editor.CanCopy());
  editor.SelCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("café €"));
  QApplication::clipboard()->setText(QStringLiteral("one\rtwo"));  // old Mac breaks too
  editor.SetSelStart(0);
  editor.SetSelLength(6);
  // The six selected bytes give way to "one", CR LF, "two". The lone CR becomes CR LF, and " end"
  // follows directly.
  editor.SelPaste();
  EXPECT_EQ(editor.Text(), "one\r\ntwo end\r\n");
  // After the paste the selection is empty, so there is nothing to copy, while the clipboard still
  // offers text.
  EXPECT_FALSE(editor.CanCopy());
  EXPECT_TRUE(editor.CanPaste());
}

TEST_F(EditorTest, SelPasteWithoutTextOnTheClipboardRemovesTheSelection) {
  Load("abc\r\n");
  // QClipboard takes ownership of the mime data, so it is not deleted here.
  auto* image = new QMimeData;
  image->setImageData(QImage(2, 2, QImage::Format_RGB32));
  QApplication::clipboard()->setMimeData(image);
  editor.SetSelStart(0);
  editor.SetSelLength(2);
  editor.SelPaste();
  // With only an image offered, the two selected characters are still deleted and nothing is
  // inserted.
  EXPECT_EQ(editor.Text(), "c\r\n");
}

// Pasted text is coloured as the script reads, like typed text.
TEST_F(EditorTest, ContextPasteIsColouredWhereItLands) {
  // Pasted text is coloured only while AutoFormat is on.
  SetSetting("Code_AutoFormat", "yes");
  Load("actor A\r\nenda\r\n");
  QApplication::clipboard()->setText(QStringLiteral(" pasted"));
  // Offset 7 is the end of "actor A", so the paste lengthens the actor's header line.
  editor.SetSelStart(7);
  editor.Paste();
  EXPECT_EQ(editor.Text(), "actor A pasted\r\nenda\r\n");
  EXPECT_TRUE(editor.IsDirty());
  Show();
  // Offset 9 lies inside "pasted", which takes colour 255 like the rest of the header line.
  EXPECT_EQ(Rtb().FormatAt(9).color, 255);
}

TEST_F(EditorTest, SelectAllSelectsTheWholeTextAndCopesWithNone) {
  Load("");
  editor.SelectAll();
  // With an empty text, SelectAll leaves a selection of length zero.
  EXPECT_EQ(editor.SelLength(), 0);
  Load("abc\r\n");
  editor.SelectAll();
  EXPECT_EQ(editor.SelText(), "abc\r\n");
}

}  // namespace
