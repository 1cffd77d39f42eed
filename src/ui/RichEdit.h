#pragma once

#include <Qsci/qsciscintillabase.h>

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/StyleTable.h"
#include "ui/UndoKinds.h"

// The script editor's text control (`rtb`): a Scintilla document that holds the text byte for
// byte (single-byte, CR LF line breaks) and offers the operations the editor needs, with
// 0-based positions in bytes where CR LF counts two characters.
//
// The text lives in Scintilla's gap buffer alone. Reading it whole closes the gap (a move of
// the bytes after it), so work done on every key reads ranges (RangeView), which move nothing
// unless they straddle the gap. A view of the text is valid until the next change, or the next
// read that moves the gap (Text, RangeView); RangeViewInPlace moves nothing.
//
// Notifications are Qt signals raised once an operation has finished (never inside
// Scintilla's own notifications), so handlers may use the control freely; TextChanging alone
// is raised inside, before each change. A change made by the program while the control is
// read-only goes through; only the user is kept out.
class RichEdit : public QsciScintillaBase {
  Q_OBJECT

 public:
  explicit RichEdit(QWidget* parent = nullptr);

  // --- Whole text
  long Length() const { return SendScintilla(SCI_GETLENGTH); }
  // The whole text, valid until the next change.
  std::string_view Text() const;
  // Replaces the text as one undoable step; the new text is unformatted.
  void SetText(std::string_view text);
  // Replaces the text and forgets the undo history (a freshly opened document). The text is
  // taken over, so that a large one is released as soon as the control holds it.
  void LoadText(std::string text);
  // The bytes of a range, clipped to the text.
  std::string TextRange(long start, long length) const;
  // A view of the bytes of a range, clipped to the text. A range that straddles Scintilla's gap
  // moves the gap to its start.
  std::string_view RangeView(long start, long length) const;
  // As RangeView, but a range across the gap is copied (and kept until the gap moves or the
  // text changes): views taken before stay valid.
  std::string_view RangeViewInPlace(long start, long length) const;
  char CharAt(long position) const { return char(SendScintilla(SCI_GETCHARAT, position)); }

  // --- Selection (the caret when empty)
  long SelStart() const;
  long SelLength() const;
  // Empties the selection at `start`.
  void SetSelStart(long start);
  // Selects `length` characters from the selection's start.
  void SetSelLength(long length);
  // Selects a range; a range running past either end of the text is clipped.
  void Select(long start, long length);
  std::string SelText() const;
  // Replaces the selection; the caret ends after the new text. `kind` names the undo step.
  void ReplaceSelection(std::string_view text, UndoKind kind = UndoKind::LastAction);

  // --- Lines (0-based; every CR LF or lone CR ends a line)
  long LineFromChar(long position) const;
  long LineStart(long line) const;
  // Position of the line's break, or of the text's end for the last line.
  long LineEnd(long line) const;
  long LineCount() const;

  // --- Search: selects the first match in [start, end) and returns its position, or -1.
  long Find(std::string_view what, long start, long end, bool wholeWord, bool matchCase);

  // --- Undo and clipboard
  void Undo();
  void Redo();
  UndoKind UndoType() const { return undoKinds_.NextUndo(); }
  UndoKind RedoType() const { return undoKinds_.NextRedo(); }
  bool CanPaste() const;
  // The control's own clipboard work (text in Windows-1252, line feeds made CR LF).
  void Cut();
  void Copy();
  void Paste();

  // --- Character formats
  // The whole text in one plain font, black; every other format is forgotten.
  void SetBaseFont(const std::string& fontName, int fontSize);
  const StyleTable& Styles() const { return styles_; }
  void FormatRange(long start, long length, const TextFormat& format);
  struct Range {
    long start;
    long length;
  };
  // FormatRange on each range in turn, all in one format, with one styling call for each
  // short stretch they cover (the many keywords of a block).
  void FormatRanges(const std::vector<Range>& ranges, const TextFormat& format);
  // Formats the selection, or, when it is empty, sets the format of the next characters
  // inserted at the caret (until the selection moves).
  void SetSelectionFormat(const TextFormat& format);
  TextFormat FormatAt(long position) const;
  int StyleAt(long position) const;
  bool IsStruckAt(long position) const;

  // --- States
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const { return readOnly_; }

 signals:
  // Before the text changes: `removed` characters at `position` make way for `inserted` ones.
  // Raised inside Scintilla's notification: handlers may read the text, not change it.
  void TextChanging(long position, long removed, long inserted);
  void TextChanged();
  void SelectionChanged();
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void MouseUp(Qt::MouseButton button, const QPoint& globalPosition);
  void FocusGained();

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Operation;
  class ProgramEdit;
  struct InsertionFormat {
    int style;
    bool struck;
  };

  void Configure();
  void ReleaseProgramShortcuts();
  void ReplaceAll(std::string_view text);
  void OnModified(int position, int type, int length);
  void AnnounceChange(long position, long removed, long inserted);
  long GapPosition() const;
  bool Straddles(Range range) const;
  std::string_view PointedRange(Range range) const;
  void OnTypingRunChange(int position, int type, int length);
  void FormatTypedText();
  void FormatInsertedText(long position, long length);
  void Strike(long start, long length, bool struck, long color);
  Range Clipped(Range range) const;
  void StyleStretch(long begin, long end, std::span<const Range> ranges, int style);
  void Flush();

  StyleTable styles_;
  UndoKindRecord undoKinds_;
  UndoKind currentKind_ = UndoKind::LastAction;
  std::optional<InsertionFormat> insertionFormat_;
  // False while no character can be struck through (since the whole text was last cleared):
  // clearing a range then has nothing to do.
  bool mayBeStruck_ = false;
  bool formatInserts_ = true;
  // Where the last typed character ended while Scintilla may still merge the next one into
  // its undo step; -1 otherwise.
  long typingRunEnd_ = -1;
  bool plainKey_ = false;   // a key that types one character at a single caret is being handled
  bool typingRun_ = false;  // such a key goes on a run of typing
  std::optional<std::pair<long, long>> typedText_;  // what a key of a run inserted
  bool readOnly_ = false;
  int operationDepth_ = 0;
  bool textChanged_ = false;
  long lastAnchor_ = 0;
  long lastCaret_ = 0;
  // Ranges across the gap read in place; references stay valid as copies are added.
  struct GapCopy {
    long start;
    std::string text;
  };
  mutable std::deque<GapCopy> gapCopies_;
};
