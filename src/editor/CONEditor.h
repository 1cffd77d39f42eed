#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ChangedStretch.h"
#include "analysis/CheckFinding.h"
#include "analysis/ScriptReader.h"
#include "core/TextEdit.h"
#include "editor/ScriptFile.h"
#include "ui/UndoKinds.h"

class CBlock;
class CDefinition;
class CompletionList;
class SignatureFinder;
class ControlText;
class CParser;
class CPrimitive;
class QAction;
class QKeyEvent;
class TextSearch;
class QMenu;
class QTimer;
class RichEdit;
class ScriptChecker;
class UnstyledText;
struct TextFormat;

// The control that holds one open script document: its text (byte for byte, CR LF line
// breaks in memory), file name, untitled number and dirty state, its parser, colouring, undo
// and clipboard. The main window talks to it through these members and its signals.
//
// The parser follows every change of the text at once; once the user pauses (with dynamic
// parsing on) its blocks are brought in line with the text. The colours are worked out from
// the parser's blocks, keywords and comments for the text about to be shown.
//
// Positions are 0-based byte indexes into the text, a line break counting two characters;
// line numbers are as each member says.
class CONEditor : public QWidget {
  Q_OBJECT

 public:
  explicit CONEditor(QWidget* parent = nullptr);
  ~CONEditor() override;

  // --- Document
  int UntitledID() const { return m_iUntitledID; }
  void SetUntitledID(int id) { m_iUntitledID = id; }
  // Tab caption: the file name part of the path, or "[Untitled n]".
  std::string Caption() const;
  const std::string& Filename() const { return m_sFilename; }
  // The text differs from the last one read or written (undoing back to that clears it).
  bool IsDirty() const { return m_bDirty; }
  // False makes the text as it is now the saved state. Raises DirtyStateChanged.
  void SetIsDirty(bool dirty);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Read-only for the user; the program may still change the text.
  void SetLocked(bool locked);

  // Reads the whole file; a file that cannot be read throws FileError and leaves the
  // document as it was. A file whose bytes are UTF-8 is shown as UTF-8, any other as
  // Windows-1252.
  void LoadFile(const std::string& fileName);
  // Each replaces the file whole (a temporary file renamed over it); a failed write throws
  // FileError, leaves the old file untouched and the document dirty.
  void Save();
  void SaveAs(const std::string& fileName);
  void SaveCopyAs(const std::string& fileName);
  // True when another program has changed the file since it was last read or written here; a
  // file that is gone has not changed.
  bool IsChangedOnDisk() const;

  // --- Text and selection
  // Valid until the next change of the text.
  std::string_view Text() const;
  void SetText(const std::string& text);
  std::string SelText() const;
  void SetSelText(const std::string& text);
  long SelStart() const;
  void SetSelStart(long start);
  long SelLength() const;
  void SetSelLength(long length);
  // Raises SelChange and SelBlockChange for the caret where it is, as a caret move does: for
  // a window that shows this document again, or after a jump made without events.
  void AnnounceCaret();

  // --- Lines
  // 1-based line of the caret; writing moves the caret to the start of that line.
  long SelLine() const;
  void SetSelLine(long line);
  // 1-based column of the caret in its line.
  long SelColumn() const;
  // Text of the caret's line without its line break.
  std::string SelLineText() const;
  // 1-based position of the n-th CR of the text (0 for n of 0 or -1, or when not found).
  long GetCharFromLine(long count) const;
  // Selects a 1-based line with its line break.
  void SelectLine(long line);
  // 0-based line of a position.
  long GetLineFromChar(long position) const;
  // 1-based column of a position in its line.
  long GetColumnFromChar(long position) const;

  // --- Undo and clipboard
  void Undo();
  void Redo();
  // Kind (UndoKind) of the step Undo / Redo would reverse; 0 when there is none.
  int UndoType() const;
  int RedoType() const;
  bool CanUndo() const { return true; }
  bool CanRedo() const { return true; }
  bool CanPaste() const;
  // True exactly when the selection is not empty.
  bool CanCopy() const;
  // The control's own clipboard work.
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  // Plain text only.
  void SelClear();
  void SelCut();
  void SelCopy();
  void SelPaste();
  void SelectAll();

  // --- Indentation, commenting and case. The line commands act on the lines of the selection;
  // each is one undo step.
  // One TAB more / less at the start of every line of the selection.
  void SelIndent();
  void SelOutdent();
  // "//" at the start of every line of a multi-line selection, or of the caret's line.
  void SelComment();
  // The "//" at the very start of the lines removed.
  void SelUncomment();
  // The text without the TABs at the start of every line but the first.
  static std::string ClearIndents(std::string_view text);
  void DeleteIndents();
  // Re-indents the whole document by its nesting (one undo step); the blocks follow at once.
  void BulkIndent();
  // 0: the selection in upper case, 1: in lower case; it stays selected.
  void SetSelCase(int value);

  // --- Search settings
  const std::string& FindWhat() const { return m_sFindWhat; }
  void SetFindWhat(const std::string& text) { m_sFindWhat = text; }
  bool FindMatchCase() const { return m_bFindMatchCase; }
  void SetFindMatchCase(bool on) { m_bFindMatchCase = on; }
  bool FindWholeWord() const { return m_bFindWholeWord; }
  void SetFindWholeWord(bool on) { m_bFindWholeWord = on; }
  // The selection is an occurrence of the find text.
  bool IsSearchWordSelected() const;
  // Selects the next occurrence from the selection on; true when there is none (the search
  // has finished). The search runs on from the top only when the caret is at the very end.
  bool FindNext();
  // Replaces every occurrence (one undo step); the number replaced.
  long ReplaceAll(const std::string& replacement);
  // The text is UTF-8 (else Windows-1252): search and replace texts come in its encoding.
  bool IsUtf8() const;
  // Whether text of the user's (typed, pasted, inserted from a file) may go in. A Windows-1252
  // document without bytes for some of its characters asks once whether to become UTF-8 (and
  // be saved so); kept in Windows-1252 it refuses such text with a status message.
  bool TakesText(const QString& text);

  // --- Colouring. The colours follow the text: they are worked out for what is shown.
  // Colours the document (ends ClearColoring) and works the colours out anew.
  void FormatCode();
  // Shows the document in the plain editor font, uncoloured, until FormatCode.
  void ClearColoring();
  bool IsColored() const { return m_bColored; }
  // The plain font of the whole text; the colouring is kept.
  void SetFont(const std::string& fontName, const std::string& fontSize);
  // Line numbers beside the text.
  void SetLineNumbers(bool shown);
  bool LineNumbers() const;
  // Works out the colours of [start, end) now, whether shown or not.
  void StyleText(long start, long end);

  // --- Parser link and blocks
  CParser& Parser() const { return *m_oParser; }
  // Reads the text with another definition (another dialect's) from now on: the colours are
  // worked out anew and the next check starts afresh. The blocks follow the next parse.
  void SetDefinition(CDefinition* definition);
  // Where a placed block lies in the text: begin and end; -1, -1 for a block of no place.
  void GetRangeFromBlock(const CBlock& block, long& begin, long& end) const;
  // Replaces the old block's text by the new one's, parsed and selected.
  void UpdateBlock(const CBlock& oldBlock, CBlock& newBlock);
  // Selects the block's first line and focuses the text.
  void GotoBlock(const CBlock& block);
  // Deletes the block's text (one undoable step); the block goes with it.
  void RemoveBlock(const CBlock& block);
  // Replaces the selection by the text (lone LFs made CR LF), parsing it when dynamic
  // parsing is on; optionally leaves it selected.
  void InsertText(const std::string& text, bool selectInserted);
  // Inserts before the text's final character, or before its final CR LF.
  void AppendText(const std::string& text, bool selectInserted);
  // Brings the parser's blocks in line with the text now (the clean-up that otherwise waits
  // for a pause in typing).
  void CleanUpBlocks();

 signals:
  void FileLoadBegin();
  void FileLoadEnd();
  void DirtyStateChanged();
  void FilenameChanged();
  void SelChange(long line, long column);
  // The block under the caret, or nullptr.
  void SelBlockChange(std::shared_ptr<CBlock> block);
  void Change();
  void ParseProgress(long position, long length);
  void ObjectEdit(std::shared_ptr<CBlock> block);
  void KeyWordEdit(std::shared_ptr<CPrimitive> primitive, std::string text);
  // A message for the status bar.
  void StatusMessage(const QString& text);

 private:
  // Document core
  void WireTextControl();
  void OnTextChanging(long position, long removed, long inserted);
  void OnTextChangedMany(const std::vector<TextChange>& changes);
  void OnTextChanged();
  void OnModifiedChanged(bool modified);
  void OnSelectionChanged();
  void OnMouseUp(Qt::MouseButton button, const QPoint& globalPosition);
  bool AskToBecomeUtf8(const QString& text);
  void WriteFile(const std::string& fileName);
  long FirstCrFrom(long position) const;
  bool IsUserChangeAllowed() const;
  // Colouring
  void StyleShownText();
  void StyleStretch(long start, long end);
  void MarkUnstyled(size_t start, size_t end);
  void RestyleAll();
  void DefineElementStyles();
  // Parser link and context menu
  void ConnectParser();
  std::shared_ptr<CBlock> BlockAtCaret();
  void LookUpBlockUnderCaret();
  void BuildContextMenu();
  void ShowContextMenu(const QPoint& globalPosition);
  void PrepareBlockMenuItem();
  void PreparePrimitiveMenuItem();
  std::shared_ptr<CPrimitive> GetLinePrimitive();
  void EditCurrentBlock();
  void EditLinePrimitive();
  // Indentation and search
  using LineCommand = std::vector<TextEdit> (*)(std::string_view selected, size_t start);
  void ApplyLineEdits(LineCommand command);
  void OnKeyTyped(int key, const QString& text);
  void AutoIndentNewLine();
  void OutdentClosingBrace();
  bool TakeTabKey(const QKeyEvent& event);
  bool eventFilter(QObject* watched, QEvent* event) override;
  TextSearch Search() const;
  // Failures inside the control's own handlers are shown, never passed on.
  void Guarded(const std::function<void()>& action);

  // --- Script check (CONEditorDiagnostics.cpp): the checker's findings in this document,
  // underlined (red errors, orange warnings), told on hover, checked again after a pause.
 public:
  // Checks the script now in the context of its main script (this document's text standing
  // for its file) and marks the findings of this document.
  void CheckScript();
  // The script the check reads this document in the context of: the main script that
  // includes it, or its own file; the empty text for an untitled document.
  std::string MainScript() const;
  // This document's findings, in text order.
  const std::vector<CheckFinding>& CheckFindings() const { return m_oFindings; }
  // Selects the next (previous) finding after (before) the caret, wrapping round; false when
  // there is none.
  bool GotoNextFinding();
  bool GotoPreviousFinding();
 signals:
  // The findings changed: their counts in this document.
  void FindingsChanged(int errors, int warnings);

 private:
  void ConnectChecker();
  // Reads scripts from disk, this document's text standing for the file at `path`.
  ScriptReader DocumentReader(const std::string& path) const;
  void MarkFindings();
  // A finding's squiggle as drawn: where, and whether it is an error's.
  struct FindingMark {
    size_t from;
    size_t to;
    bool error;
    bool operator==(const FindingMark&) const = default;
  };
  // Clears both squiggles over [from, to) and draws the marks that meet it.
  void RedrawMarks(size_t from, size_t to, const std::vector<FindingMark>& marks);
  // The messages of the findings that cover the position, for the hover's tool tip.
  QStringList FindingMessagesAt(int position) const;
  bool GotoFinding(bool forward);
  std::unique_ptr<ScriptChecker> m_oChecker;
  std::vector<CheckFinding> m_oFindings;
  // The squiggles drawn by the last check, in its text's places, and what changed in the text
  // since: Scintilla moves them with the text, so only the marks around the change and those
  // that differ are drawn again.
  std::vector<FindingMark> m_oMarks;
  ChangedStretch m_oMarkChanges;
  // Checks again once the user pauses.
  QTimer* m_tmrCheck = nullptr;
  // --- End of script check

  // --- Folding and brace matching (CONEditorFolding.cpp, CONEditorBraces.cpp): every block
  // folds, and every pair of braces inside one; the brace at the caret is shown with its
  // partner. The fold levels follow each change at once.
 public:
  void FoldAll();
  void UnfoldAll();
  // The innermost fold around the caret's line that is open / the one around it, folded.
  void FoldAtCaret();
  void UnfoldAtCaret();
  void ToggleFoldAtCaret();
  // Brings the fold levels of every line in line with the text and the blocks now.
  void UpdateFoldLevels();

 private:
  void ConnectFolding();
  void ConnectBraceMatching();
  void ForgetFoldLevels();
  void ComputeFoldStep();
  size_t FoldedLines() const;
  void NoteFoldChange(size_t position, size_t removed, size_t inserted);
  // The levels of the lines the changes reached.
  void FollowFoldChanges();
  void ComputeFoldLevelsThrough(size_t line);
  void UpdateCaretFoldLevels();
  // Unfolds what hides the selection.
  void ShowSelectedLines();
  // After folding: a caret in a hidden line moves to the line of the fold that hides it.
  void KeepCaretShown();
  void HighlightBraceAtCaret();
  // The text the fold levels have not followed yet.
  ChangedStretch m_oFoldChanges;
  // Follows the blocks once a clean-up has changed them.
  QTimer* m_tmrFoldLevels = nullptr;
  // Levels are worked out from the start of the text on, as far as the view or a command
  // needs them (the rest in steps while the user pauses): they are kept for the lines before
  // the one at this position, which moves with the changes.
  static constexpr size_t kAllFolded = static_cast<size_t>(-1);
  size_t m_nFoldedTo = 0;
  QTimer* m_tmrFoldSteps = nullptr;
  // --- End of folding and brace matching

  RichEdit* rtb;
  QMenu* mnuEdit;
  QAction* mnuEditBar3;
  QAction* mnuEditProperties;
  QAction* mnuEditPrimitive;
  // Cleans up the blocks once the user pauses.
  QTimer* m_tmrCleanUp;

  // The text the parser reads; it outlives the parser.
  std::unique_ptr<ControlText> m_oControlText;
  std::unique_ptr<CParser> m_oParser;
  std::unique_ptr<UnstyledText> m_oUnstyled;
  std::shared_ptr<CBlock> m_oCurrentBlock;
  std::string m_sFilename;
  // The file as it was last read or written here.
  std::optional<FileStamp> m_oFileStamp;
  int m_iUntitledID = 0;
  bool m_bDirty = false;
  // Written back with LF line breaks: the file had no CR LF when it was loaded.
  bool m_bLfFile = false;
  // The user chose to keep Windows-1252 rather than become UTF-8: not asked again.
  bool m_bKeepEncoding = false;
  bool m_bIgnoreEvents = false;
  bool m_bColored = true;
  bool m_bStyling = false;  // the shown text is being styled
  std::string m_sFindWhat;
  bool m_bFindMatchCase = false;
  bool m_bFindWholeWord = false;

  // --- Completion, call tips and hover (CONEditorCompletion.cpp, CONEditorHover.cpp): while
  // a word is typed (or on Ctrl+Space) a list of the definition's primitives and the script's
  // names; after a primitive and a blank its parameters, the current one highlighted; under
  // the resting mouse a primitive's description and version.
 public:
  // Shows the completion list for the word before the caret, however short (Ctrl+Space).
  void ShowCompletions();

 private:
  void ConnectCompletion();
  void ConnectHover();
  void OnCompletionKey(int key, const QString& text);
  // The list for the word before the caret when it has at least `shortest` characters.
  void UpdateCompletions(size_t shortest);
  void UpdateCallTip();
  void CloseStrayPopups();
  // The definition's words, rebuilt when the parser's definition is another one.
  const CompletionList& Completions();
  const SignatureFinder& Signatures();
  void FollowDefinition();
  void ShowHoverAt(int position, const QPoint& globalPosition);
  std::string PrimitiveHoverAt(size_t position);
  std::unique_ptr<CompletionList> m_oCompletions;
  std::unique_ptr<SignatureFinder> m_oSignatures;
  const CDefinition* m_pCompletionDefinition = nullptr;
  // --- End of completion, call tips and hover
  // --- Recovery (CONEditorRecovery.cpp): what a recovery file needs to bring the document back
  // after a crash, and the bringing back.
 public:
  // Saving writes LF line breaks: the file had no CR LF when it was read.
  bool HasLfBreaks() const { return m_bLfFile; }
  // Shows a recovered text (CR LF line breaks) as a changed document of `fileName` ("" for an
  // untitled one) that saves as the lost document would have: with its line breaks and in its
  // encoding. The file as it is on disk (an empty text when there is none) is the saved state,
  // one undo step back.
  void Restore(const std::string& fileName, const std::string& text, bool lfBreaks, bool utf8);
  // --- End of recovery
  // --- Navigation (CONEditorNavigation.cpp): Go to Definition and Open Include in the context
  // menu, each shown when the caret stands on what it acts on.
 public:
  // Adds the items to the context menu; the main window, which finds the definitions and
  // opens the files, calls it for its documents.
  void AddNavigationItems();
 signals:
  // Go to Definition or Open Include was chosen in the context menu.
  void GoToDefinitionRequested();

 private:
  void PrepareNavigationItems();
  QAction* mnuEditBar4 = nullptr;
  QAction* mnuEditDefinition = nullptr;
  QAction* mnuEditInclude = nullptr;
  // --- End of navigation

  // --- Bookmarks (CONEditorBookmarks.cpp): the changes they follow, their margin symbols.
 public:
  // A bookmark symbol in the margin beside the line of each position (clamped to the text).
  void ShowBookmarks(const std::vector<long>& positions);
 signals:
  // Before `removed` characters at `position` make way for `inserted` ones; not raised for the
  // text a load puts in. Raised inside the text control's notification: handlers must not
  // change the text.
  void TextChanging(long position, long removed, long inserted);
  // After a group of changes made at once, instead of TextChanging for each (in the order made).
  void TextChangedMany(const std::vector<TextChange>& changes);
  // Before a load replaces the whole text by the file's (TextChanging is not raised for it).
  void TextLoading();

 private:
  void WireBookmarks();
  // The margin symbols shown, in the order of the positions given.
  std::vector<int> m_aBookmarkHandles;
};
