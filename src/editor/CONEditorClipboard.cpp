// Undo, redo and the clipboard.
#include <QApplication>
#include <QClipboard>

#include "settings/AppSettings.h"
#include "editor/CONEditor.h"
#include "ui/Cp1252.h"
#include "core/LineBreaks.h"
#include "ui/RichEdit.h"

void CONEditor::Undo() {
  rtb->Undo();
}

void CONEditor::Redo() {
  rtb->Redo();
}

int CONEditor::UndoType() const {
  return int(rtb->UndoType());
}

int CONEditor::RedoType() const {
  return int(rtb->RedoType());
}

bool CONEditor::CanPaste() const {
  return rtb->CanPaste();
}

bool CONEditor::CanCopy() const {
  return SelLength() > 0;
}

void CONEditor::Cut() {
  rtb->Cut();
}

void CONEditor::Copy() {
  rtb->Copy();
}

// Whatever formatting the paste brought goes with the plain editor font.
void CONEditor::Paste() {
  rtb->Paste();
  ClearColoring();
}

void CONEditor::Clear() {
  SelClear();
}

void CONEditor::SelClear() {
  rtb->ReplaceSelection(std::string_view(), UndoKind::Delete);
}

void CONEditor::SelCopy() {
  QApplication::clipboard()->setText(FromCp1252(SelText()));
}

void CONEditor::SelCut() {
  SelCopy();
  rtb->ReplaceSelection(std::string_view(), UndoKind::Cut);
}

void CONEditor::SelPaste() {
  rtb->ReplaceSelection(WithCrLf(ToCp1252(QApplication::clipboard()->text())), UndoKind::Paste);
}

void CONEditor::SelectAll() {
  SetSelStart(0);
  SetSelLength(rtb->Length() + 2);
}
