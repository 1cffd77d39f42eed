#pragma once

#include <Qsci/qsciscintillabase.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineSplice.h"
#include "core/TextEdit.h"
#include "ui/LineStates.h"
#include "ui/StyleTable.h"
#include "ui/TextAccessibility.h"
#include "ui/UndoKinds.h"

class QImage;

// The script editor's text control (`rtb`): a Scintilla document that holds the text byte for
// byte (CR LF line breaks) and offers the operations the editor needs, with 0-based positions
// in bytes where CR LF counts two characters. A script is shown as Windows-1252, or as UTF-8
// when its bytes are valid UTF-8 (SetUtf8); positions stay byte positions either way.
//
// The text lives in Scintilla's gap buffer alone. Reading it whole closes the gap (a move of
// the bytes after it), so work done on every key reads ranges (RangeView), which move nothing
// unless they straddle the gap. A view of the text is valid until the next change or the next
// read.
//
// Styles are the colouring's: the control asks for them (StyleNeeded) when it is about to show
// text that lies beyond EndStyled, and takes them in stretches (ApplyStyles).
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
  // Replaces the text as one undoable step.
  void SetText(std::string_view text);
  // Replaces the text and forgets the undo history (a freshly opened document); the text is
  // then the saved state. The text is taken over, so that a large one is released as soon as
  // the control holds it.
  void LoadText(std::string text);
  // The bytes of a range, clipped to the text.
  std::string TextRange(long start, long length) const;
  // A view of the bytes of a range, clipped to the text. A range that straddles Scintilla's gap
  // moves the gap to its start.
  std::string_view RangeView(long start, long length) const;
  char CharAt(long position) const { return char(SendScintilla(SCI_GETCHARAT, position)); }

  // --- Encoding: UTF-8, or Windows-1252 (the default).
  void SetUtf8(bool utf8);
  bool IsUtf8() const { return utf8_; }
  // Makes a Windows-1252 text UTF-8, every character kept: each byte beyond ASCII becomes its
  // character's UTF-8 bytes, as one undo step.
  void ConvertToUtf8();
  // Asked before text of the user's (typed, pasted, dropped) goes in that the encoding has no
  // bytes for: true once the control can take it (it was converted to UTF-8), false to keep
  // the text out. Without a question such text is kept out: it never becomes '?'.
  void SetEncodingQuestion(std::function<bool(const QString& text)> question);
  // Whether the user's text may go in: the encoding holds it, or the question made it so.
  bool MayEnter(const QString& text);

  // --- Selection (the caret when empty)
  long SelStart() const;
  long SelLength() const;
  // Where the caret is: the selection's end the user moves.
  long Caret() const { return SendScintilla(SCI_GETCURRENTPOS); }
  // Empties the selection at `start`.
  void SetSelStart(long start);
  // Selects `length` characters from the selection's start.
  void SetSelLength(long length);
  // Selects a range; a range running past either end of the text is clipped.
  void Select(long start, long length);
  // Whether the position falls inside one character: between the CR and LF of a line break,
  // or, in UTF-8, among the bytes of a character. Selections never end there.
  bool IsInsideCharacter(long position) const;
  std::string SelText() const;
  // Replaces the selection; the caret ends after the new text. `kind` names the undo step.
  void ReplaceSelection(std::string_view text, UndoKind kind = UndoKind::LastAction);
  // Makes the edits (in ascending order, positions in the text before them) as one undo step;
  // each changes only its own place, so the selection and whatever else is anchored in the
  // text moves with it.
  void ApplyEdits(std::vector<TextEdit> edits, UndoKind kind);
  // Inserts the bytes at the caret as typed text, which may merge with the typing before it.
  void TypeAtCaret(std::string_view bytes, UndoKind kind = UndoKind::Typing);

  // --- Lines (0-based; every CR LF or lone CR ends a line)
  long LineFromChar(long position) const;
  long LineStart(long line) const;
  // Position of the line's break, or of the text's end for the last line.
  long LineEnd(long line) const;
  long LineCount() const;
  struct Range {
    long start;
    long length;
  };
  // The whole lines the view shows, in stretches of lines no fold hides between.
  std::vector<Range> ShownStretches() const;
  // The last line the view shows, partly or whole.
  long LastShownLine() const;

  // --- Search: selects the first match in [start, end) and returns its position, or -1.
  long Find(std::string_view what, long start, long end, bool wholeWord, bool matchCase);

  // --- Undo, saved state and clipboard
  void Undo();
  void Redo();
  UndoKind UndoType() const { return undoKinds_.NextUndo(); }
  UndoKind RedoType() const { return undoKinds_.NextRedo(); }
  // The text as it is now is the saved one; undoing or redoing back to it clears Modified.
  void SetSavePoint();
  bool IsModified() const { return SendScintilla(SCI_GETMODIFY) != 0; }
  bool CanPaste() const;
  // The control's own clipboard work (text in the document's encoding, line feeds made
  // CR LF).
  void Cut();
  void Copy();
  void Paste();

  // --- Styles
  const StyleTable& Styles() const { return styles_; }
  StyleTable& Styles() { return styles_; }
  // The plain font of the whole text; every other style is defined anew (the text needs
  // styling again).
  void SetBaseFont(const std::string& fontName, int fontSize);
  // Strikethrough has no style of its own: it is drawn over a stretch in its text's colour.
  struct Strike {
    long start;
    long length;
    long color;
  };
  // Gives [start, start + styles.size()) its style numbers and strikethrough (struck stretches
  // lie inside it; the rest of it is not struck).
  void ApplyStyles(long start, std::string_view styles, const std::vector<Strike>& struck);
  // The control asks for styles (StyleNeeded) before showing text beyond this position.
  void SetEndStyled(long position);
  int StyleAt(long position) const;
  bool IsStruckAt(long position) const;
  TextFormat FormatAt(long position) const;

  // --- Margins and the caret line
  // Line numbers in the left margin, which is as wide as the text's largest number needs.
  void SetLineNumbers(bool shown);
  bool LineNumbers() const { return lineNumbers_; }

  // --- Completion list and call tip: Scintilla's own pop-ups over the text
  struct ListEntry {
    std::string_view text;
    int image;  // a picture given to RegisterListImage
  };
  void RegisterListImage(int image, const QImage& picture);
  // Shows the entries (ordered by their texts with letters as capitals) for the word whose
  // first `typed` characters stand before the caret. Enter or Tab puts the chosen entry in
  // place of the whole word (when the word is not that entry already); typing on keeps the
  // list, which then selects the first entry that begins with the word, letter case ignored.
  void ShowList(long typed, const std::vector<ListEntry>& entries);
  void CancelList();
  bool IsListShown() const { return SendScintilla(SCI_AUTOCACTIVE) != 0; }
  // Where the word the list was shown for begins.
  long ListWordStart() const { return SendScintilla(SCI_AUTOCPOSSTART) - listTyped_; }
  // A tip below `position` with [start, end) of its text highlighted. The same tip shown again
  // only moves its highlight.
  void ShowCallTip(long position, std::string_view text, long start, long end);
  void CancelCallTip();
  bool IsCallTipShown() const { return SendScintilla(SCI_CALLTIPACTIVE) != 0; }
  // The tip last shown: Scintilla tells neither its text nor its highlight.
  struct CallTip {
    long position = -1;
    std::string text;
    Range highlight{0, 0};
  };
  const CallTip& LastCallTip() const { return callTip_; }
  // --- Folding (RichEditFolding.cpp): margin 2 shows the fold symbols, a click on one folds
  // or unfolds; lines hidden in a fold are shown again when an edit reaches them.
  // The depth kept for a line and whether a fold opens on it.
  int FoldDepth(long line) const;
  bool IsFoldHeader(long line) const;
  void SetFoldLevel(long line, int depth, bool header);
  // Scintilla opens a folded fold whose header goes, line by line as each level changes; levels
  // set for a text with no fold folded need not be followed so (false).
  void FollowFoldLevels(bool follow);
  // The line whose fold holds the line: itself when a fold opens on it; -1 for none.
  long FoldHeaderOf(long line) const;
  // The line of the innermost fold around the line, not counting one that opens on it.
  long FoldParentOf(long line) const;
  bool IsFoldExpanded(long line) const;
  // Folds (false: unfolds) the fold that opens on the header line.
  void SetFoldExpanded(long header, bool expanded);
  void FoldAll(bool expanded);
  bool IsLineVisible(long line) const;
  bool AllLinesVisible() const;
  // Unfolds what hides the line.
  void ShowLine(long line);
  // Highlights a brace and its partner, or in the error colour a brace without one (partner
  // -1); -1 as brace removes the highlight.
  void HighlightBraces(long brace, long partner);
  bool IsBraceHighlighted(long position) const;
  bool IsBraceUnmatched(long position) const;
  // --- End of folding

  // --- States
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const { return readOnly_; }

  // --- Assistive tools
  // Character offsets and the events tools hear of.
  TextAccessibility& Accessibility() { return accessibility_; }
  // Tools hear of an indicator's stretches as an attribute of their text ("name:value").
  void SetIndicatorAttribute(int indicator, std::string attribute);
  struct IndicatorAttribute {
    int indicator;
    std::string attribute;
  };
  const std::vector<IndicatorAttribute>& IndicatorAttributes() const {
    return indicatorAttributes_;
  }
  // Asks for the styles of [start, end) when they are not all there yet (StylesWanted): text
  // never shown is then read with the colouring it would be shown in.
  void EnsureStyled(long start, long end);

 signals:
  // Before the text changes: `removed` characters at `position` make way for `inserted` ones.
  // Raised inside Scintilla's notification: handlers may read the text, not change it.
  void TextChanging(long position, long removed, long inserted);
  // A group of changes was made at once (an edit list, an undo or a redo): each change as
  // TextChanging would have announced it, in the order made. TextChanging is not raised for
  // them, so that a listener can take thousands of changes in one pass.
  void TextChangedMany(const std::vector<TextChange>& changes);
  void TextChanged();
  void SelectionChanged();
  // The view is about to be drawn.
  void Painting();
  // The text up to `position` is about to be shown and is not all styled.
  void StyleNeeded(long position);
  // An assistive tool reads [start, end), which is not all styled.
  void StylesWanted(long start, long end);
  // The text left or reached its saved state.
  void ModifiedChanged(bool modified);
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  // A key was handled and its change, if any, made (`text` is what the key types). Not raised
  // for a key the completion list takes (Enter or Tab accepting an entry).
  void KeyTyped(int key, const QString& text);
  // Ctrl+Space: the user asks for the completion list.
  void ListRequested();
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
  void paintEvent(QPaintEvent* event) override;

 private:
  class Operation;
  class AnnouncedOnly;
  class ProgramEdit;
  class Grouped;

  void Configure();
  void ConfigureFolding();
  void ReleaseProgramShortcuts();
  void ReplaceAll(std::string_view text);
  void OnModified(int position, int type, int length, int token);
  bool IsSpliceCheaper(const std::vector<TextEdit>& edits) const;
  void SpliceLines(std::vector<TextEdit> edits);
  void ReplaceByPieces(const std::vector<TextEdit>& edits);
  // Inside a group of changes: the splice's changes are the group's.
  void AnnounceSplice(const LineSplice& splice);
  void PerformStep(unsigned int undoOrRedo);
  void OnSplicePerformed(int token, bool undone);
  void AnnounceChange(long position, long removed, long inserted);
  void Collect(const TextChange& change);
  void Predicted(const UndoMerging::Change& change);
  // Typed text that Scintilla would turn into '?' (Windows-1252 characters beyond Latin-1):
  // inserted as the document's bytes instead; text the encoding cannot hold is kept out unless
  // MayEnter lets it in. True when the text was taken care of here.
  bool TypeEncoded(const QString& typed, UndoKind kind);
  bool TakeEditKey(const QKeyEvent& event);
  void ConfigureList();
  // The word before the caret is the list's chosen entry, exactly.
  bool IsListChoiceTyped() const;
  Range Clipped(Range range) const;
  void FitLineNumberMargin();
  void Flush();

  StyleTable styles_;
  UndoKindRecord undoKinds_;
  UndoKind currentKind_ = UndoKind::LastAction;
  bool utf8_ = false;
  std::function<bool(const QString& text)> encodingQuestion_;
  // Whether the next change starts an undo step, as far as it can be told.
  UndoMerging merging_;
  // A plain key's change is told from its announcement alone.
  bool predicting_ = false;
  // In the outermost operation: the changes made, the last of them, and whether the merging
  // was told what they were.
  int changes_ = 0;
  // Changes announced since the control was made (a running count).
  int announced_ = 0;
  // Inside a group of changes (Grouped): where their announcements are collected.
  std::vector<TextChange>* grouped_ = nullptr;
  std::vector<TextChange> groupChanges_;
  // The undo steps that are line splices, by their undo records' token.
  std::map<int, LineSplice> splices_;
  int lastSpliceToken_ = 0;
  // A splice being undone or redone, as it goes, and the states of its lines before.
  std::optional<LineSplice> performedSplice_;
  std::optional<LineStates> performedStates_;
  UndoMerging::Change lastChange_{};
  bool classified_ = false;
  bool readOnly_ = false;
  // Inside a fold command (RichEditFolding.cpp).
  bool folding_ = false;
  bool lineNumbers_ = false;
  int lineNumberDigits_ = 0;  // the margin is this many digits wide
  int operationDepth_ = 0;
  bool textChanged_ = false;
  bool modifiedChanged_ = false;
  long lastAnchor_ = 0;
  long lastCaret_ = 0;
  CallTip callTip_;
  long listTyped_ = 0;  // the characters of the word the list was shown for
  // False while no character can be struck through (since the text was last loaded).
  bool mayBeStruck_ = false;
  TextAccessibility accessibility_{*this};
  std::vector<IndicatorAttribute> indicatorAttributes_;
};
