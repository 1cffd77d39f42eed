#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ScriptFile.h"
#include "ui/UndoKinds.h"

class CBlock;
class ControlText;
class CParser;
class CPrimitive;
class QAction;
class QMenu;
class QTimer;
class RichEdit;
struct TextFormat;

// The control that holds one open script document: its text (byte for byte, CR LF line
// breaks in memory), file name, untitled number and dirty state, its parser, colouring, undo
// and clipboard. The main window talks to it through these members and its signals.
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
  bool IsDirty() const { return m_bDirty; }
  // Stores the flag and raises DirtyStateChanged, also when it does not change.
  void SetIsDirty(bool dirty);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Read-only for the user; the program may still change the text.
  void SetLocked(bool locked);

  // Reads the whole file; a file that cannot be read throws FileError and leaves the
  // document as it was.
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
  // The control's own clipboard work; Paste then gives the document the plain editor font.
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

  // --- Search settings
  const std::string& FindWhat() const { return m_sFindWhat; }
  void SetFindWhat(const std::string& text) { m_sFindWhat = text; }
  bool FindMatchCase() const { return m_bFindMatchCase; }
  void SetFindMatchCase(bool on) { m_bFindMatchCase = on; }
  bool FindWholeWord() const { return m_bFindWholeWord; }
  void SetFindWholeWord(bool on) { m_bFindWholeWord = on; }

  // --- Colouring
  // Colours every block with its structure's style, then (when keywords are on) the keywords
  // inside blocks.
  void FormatCode();
  // The whole text in the editor font from the settings.
  void ClearColoring();
  // The whole text in one plain black font; the dirty flag stays as it was.
  void SetFont(const std::string& fontName, const std::string& fontSize);
  // Applies the style stored under a setting key to the selection (or the typing format).
  void ApplyTextStyle(const std::string& settingKey);

  // --- Parser link and blocks
  CParser& Parser() const { return *m_oParser; }
  // Where a block's first line first occurs (ignoring case): begin, and the end signature
  // after it (or the text's length); -1, -1 when the first line does not occur.
  void GetRangeFromSignature(const std::string& beginSignature, const std::string& endSignature,
                             bool flag, long& begin, long& end);
  void GetRangeFromBlock(const CBlock& block, long& begin, long& end);
  // Replaces the old block's text by the new one's, parsed and selected.
  void UpdateBlock(CBlock& oldBlock, CBlock& newBlock);
  // Selects the block's first line and focuses the text.
  void GotoBlock(const CBlock& block);
  // Replaces the selection by the text (lone LFs made CR LF), parsing it when dynamic
  // parsing is on; optionally leaves it selected.
  void InsertText(const std::string& text, bool selectInserted);
  // Inserts before the text's final character, or before its final CR LF.
  void AppendText(const std::string& text, bool selectInserted);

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

 private:
  // Document core
  void WireTextControl();
  void OnTextChanged();
  void OnSelectionChanged();
  void OnKeyUp(int key, Qt::KeyboardModifiers modifiers);
  void OnMouseUp(Qt::MouseButton button, const QPoint& globalPosition);
  void WriteFile(const std::string& fileName);
  long FirstCrFrom(long position) const;
  bool IsUserChangeAllowed() const;
  // Colouring
  TextFormat StyleFromSetting(const std::string& settingKey) const;
  void ColorAllBlocks(const std::vector<std::shared_ptr<CBlock>>& blocks,
                      const std::vector<long>& places);
  void ColorAllKeywords(const std::vector<std::shared_ptr<CBlock>>& blocks,
                        const std::vector<long>& places);
  void ColorTypedKeyword();
  void SetTypingFormat();
  // Parser link and context menu
  void ConnectParser();
  void CleanUpLookedUpBlocks();
  std::shared_ptr<CBlock> BlockAtCaret();
  void LookUpBlockUnderCaret();
  void BuildContextMenu();
  void ShowContextMenu(const QPoint& globalPosition);
  void PrepareBlockMenuItem();
  void PreparePrimitiveMenuItem();
  std::shared_ptr<CPrimitive> GetLinePrimitive();
  void EditCurrentBlock();
  void EditLinePrimitive();
  // Runs the action with m_bIgnoreEvents set: the control's own selection sweeps.
  void IgnoringEvents(const std::function<void()>& action);
  // Failures inside the control's own handlers are shown, never passed on.
  void Guarded(const std::function<void()>& action);

  RichEdit* rtb;
  QMenu* mnuEdit;
  QAction* mnuEditBar3;
  QAction* mnuEditProperties;
  QAction* mnuEditPrimitive;
  // Cleans up the blocks once the user pauses after a lookup added one.
  QTimer* m_tmrCleanUp;

  // The text the parser's blocks refer to; it outlives the parser.
  std::unique_ptr<ControlText> m_oControlText;
  std::unique_ptr<CParser> m_oParser;
  std::shared_ptr<CBlock> m_oCurrentBlock;
  std::string m_sFilename;
  // The file as it was last read or written here.
  std::optional<FileStamp> m_oFileStamp;
  int m_iUntitledID = 0;
  bool m_bDirty = false;
  // Written back with LF line breaks: the file had no CR LF when it was loaded.
  bool m_bLfFile = false;
  bool m_bIgnoreEvents = false;
  std::string m_sFindWhat;
  bool m_bFindMatchCase = false;
  bool m_bFindWholeWord = false;
};
