// The main window's bookmarks: the Add Bookmark command, and each document's bookmarks list
// kept in step with its editor.
#include <QAction>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "core/Utf8.h"
#include "editor/CONEditor.h"
#include "outline/CONBookmarks.h"
#include "outline/FrmAddBookmark.h"
#include "ui/TextEncoding.h"

void FrmMain::ConnectBookmarkCommands() {
  ConnectItem("mnuEditAddBookmark", &FrmMain::AddBookmark);
  connect(commands_->Button(QStringLiteral("Bookmark")), &QAction::triggered, this,
          &FrmMain::AddBookmark);
}

void FrmMain::ConnectBookmarks(int slot) {
  CONEditor* editor = Editor(slot);
  CONBookmarks* bookmarks = Bookmarks(slot);
  connect(editor, &CONEditor::TextChanging, bookmarks, &CONBookmarks::TextChanging);
  connect(editor, &CONEditor::TextChangedMany, bookmarks, &CONBookmarks::TextChangedMany);
  // A file read again (a reload) is the saved text: the stored positions fit it.
  connect(editor, &CONEditor::TextLoading, bookmarks, &CONBookmarks::RevertToSaved);
  // The text is the saved one again (saved, loaded, or undone back to it): its positions are
  // the ones to keep, and a document closed without saving leaves them.
  connect(editor, &CONEditor::DirtyStateChanged, bookmarks, [editor, bookmarks] {
    if (!editor->IsDirty()) bookmarks->MarkSaved();
  });
  connect(bookmarks, &CONBookmarks::PositionsChanged, editor,
          [editor, bookmarks] { editor->ShowBookmarks(bookmarks->Positions()); });
  connect(bookmarks, &CONBookmarks::BookmarkClicked, this,
          [this, slot](long position) { BookmarkClicked(slot, position); });
  bookmarks->SetPlaceFinder([editor](long position) {
    return std::pair(editor->GetLineFromChar(position) + 1, editor->GetColumnFromChar(position));
  });
}

void FrmMain::AddBookmark() {
  const int slot = currentCON_;
  CONEditor* editor = Editor(slot);
  if (!editor) return;
  const long position = editor->SelStart();
  if (Bookmarks(slot)->DoesBookmarkExist(position)) return;
  FrmAddBookmark window(this);
  window.PositionBox()->setText(QString::number(position));
  const std::string line = editor->SelLineText();
  window.LabelBox()->setText(DecodedText(line, IsUtf8Script(line)));
  window.exec();
  // The document may have gone while the window was open.
  if (CONBookmarks* bookmarks = Bookmarks(slot); bookmarks && !window.IsCancelled())
    bookmarks->AddBookmark(window.LabelBox()->text().toStdString(), position);
}

// A bookmark past the end of the text (the file got shorter elsewhere) goes to the end.
void FrmMain::BookmarkClicked(int slot, long position) {
  CONEditor* editor = Editor(slot);
  if (!editor) return;
  editor->SetSelStart(std::clamp(position, 0L, static_cast<long>(editor->Text().size())));
  editor->setFocus();
}
