// Undo, redo and the clipboard.
#include <QApplication>
#include <QClipboard>

#include "core/LineBreaks.h"
#include "editor/CONEditor.h"
#include "settings/AppSettings.h"
#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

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

void CONEditor::Paste() {
  rtb->Paste();
}

void CONEditor::Clear() {
  SelClear();
}

void CONEditor::SelClear() {
  rtb->ReplaceSelection(std::string_view(), UndoKind::Delete);
}

// Decodes the selected bytes as UTF-8 or Windows-1252, whichever the document uses, for the system
// clipboard.
void CONEditor::SelCopy() {
  QApplication::clipboard()->setText(DecodedText(SelText(), rtb->IsUtf8()));
}

// Copies before removing, because the removal empties the selection that SelCopy reads; the
// removal is one undo step of kind Cut.
void CONEditor::SelCut() {
  SelCopy();
  rtb->ReplaceSelection(std::string_view(), UndoKind::Cut);
}

// Text that TakesText refuses pastes nothing; the rest goes in, in the document's encoding with CR
// LF breaks, as one Paste undo step.
void CONEditor::SelPaste() {
  const QString text = QApplication::clipboard()->text();
  if (!TakesText(text)) return;
  rtb->ReplaceSelection(WithCrLfBreaksOnly(EncodedText(text, rtb->IsUtf8())), UndoKind::Paste);
}

void CONEditor::SelectAll() {
  SetSelStart(0);
  SetSelLength(rtb->Length() + 2);
}
