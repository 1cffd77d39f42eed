#pragma once

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/InsertionTarget.h"
#include "analysis/ScriptDialect.h"
#include "app/MainCommands.h"
#include "app/MainLayout.h"
#include "app/NavigationHistory.h"
#include "editor/CONEditor.h"
#include "editor/ScriptFile.h"
#include "settings/RecoveryStore.h"

class CBlock;
class CDefinition;
class CMRUList;
class CONBookmarks;
class CONEditor;
class CONTree;
class CStructure;
class DefinitionFinder;
struct DefinitionPlace;
class DocumentTabs;
class FindingsPanel;
class FrmFindReplace;
class FrmPrimitive;
class FrmStructure;
class LongTimer;
class MainCommands;
class MainStatusBar;
struct ProgramStart;
class QAction;
class QProgressBar;
class QPushButton;
class QTimer;
class QDockWidget;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class SplitterBar;

// The main window: the open scripts in tabs, each with its editor, object tree and bookmarks
// list; the menus, toolbars and status bar that drive them; and the arrangement of it all.
// Its members are spread over files by concern: documents (FrmMainDocuments.cpp), commands
// (FrmMainCommands.cpp), arrangement (FrmMainLayout.cpp) and reactions to the documents'
// controls (FrmMainEvents.cpp).
class FrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // `applicationFolder` holds the definition named by "Path_PrimitivesDef".
  explicit FrmMain(QString applicationFolder);
  ~FrmMain() override;

  // The window's load: definition, menus from the settings, shown, and the default document
  // when the settings ask for one.
  void Load();
  // The close request of the close box and File Exit: closes every document with its save
  // prompt and hides the window; a document left open keeps the window. True when hidden.
  bool RequestClose();

  // Documents (FrmMainDocuments.cpp).
  int CurrentCON() const { return currentCON_; }
  CDefinition& Definition();
  // Opens the script in a new document, or shows the document that holds it already; false
  // when it could not be read (the failure was shown and no document stays behind).
  bool LoadCON(const QString& file);
  // Opening a script asks whether background parsing should go off for now when a clean-up
  // of the script measures longer than this (100 ms).
  void SetSlowCleanUp(std::chrono::nanoseconds limit) { slowCleanUp_ = limit; }
  // Slot of the open document that holds this file, whatever name leads to it (links and "."
  // parts resolved); -1 when none does or the file does not exist.
  int GetCONIndex(const QString& file) const;
  int NewDocument();
  void OpenDocument();
  bool SaveDocument(int slot);
  bool SaveDocumentAs(int slot);
  void SaveDocumentCopyAs(int slot);
  void SaveAllDocuments();
  bool CloseDocument(int slot);
  bool CloseAllDocuments();
  void OpenRecentFile(const QString& path);
  void ApplyEditorFont();

  // The controls of an open slot; nullptr for an empty slot.
  CONEditor* Editor(int slot) const;
  CONTree* Tree(int slot) const;
  CONBookmarks* Bookmarks(int slot) const;
  DocumentTabs& Tabs() const { return *tabFiles_; }
  CMRUList& RecentFiles();

  // Commands and status bar (FrmMainCommands.cpp).
  MainCommands& Commands() const { return *commands_; }
  MainStatusBar& Status() const { return *barStatus_; }
  void FlashStatus(const QString& text);
  void UpdateUndoRedo(int slot);
  void ShowCurrentBlock(const std::shared_ptr<CBlock>& block);

  // Arrangement (FrmMainLayout.cpp).
  void LayoutWindow();
  const CMainLayout& Arrangement() const { return layout_; }
  QProgressBar& Progress() const { return *prg_; }

 signals:
  // The window was hidden after its close request was granted: the program ends.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Local files dropped on the window or on an editor are opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct DocumentSlot {
    CONEditor* editor = nullptr;
    CONTree* tree = nullptr;
    CONBookmarks* bookmarks = nullptr;
    // The file on disk as it was when the user chose to keep the document rather than reload.
    std::optional<FileStamp> keptAgainstDisk;
    // The dialect the document is read in, and the main script it was found or chosen for.
    std::string dialect;
    std::string mainScript;
  };

  // Documents.
  int CreateDocument();
  void DestroyDocument(int slot);
  void TabClick();
  // Makes the document that holds this file current; false when none does. One file in two
  // documents would let a save of one silently overwrite the other's changes.
  bool ShowOpenDocument(const QString& file);
  // Tab caption, tree root and bookmarks file name of the slot; the window caption when the
  // slot is the current one.
  void UpdateDocumentCaption(int slot);
  QString DocumentCaption(int slot) const;
  void UpdateTabCaptions();
  void ShowNoDocument();
  // The window's place, size and maximized state of the last run (FrmMainLayout.cpp): shown
  // so at the load, kept when it closes.
  void RestorePlacement();
  void StorePlacement();
  void LoadDefinition();
  // The definition file that the setting "Path_PrimitivesDef" names.
  std::string DefinitionFile() const;
  void InitRecentFiles();
  void BuildRecentMenu();
  void AddRecentFile(const QString& file);
  // Background parsing is on and a clean-up of the script measures longer than the limit
  // (SetSlowCleanUp): worth asking whether it should go off for now.
  bool IsBackgroundParsingSlow(CONEditor& editor) const;
  void AskAboutBackgroundParsing(bool alsoColouring);
  std::chrono::nanoseconds slowCleanUp_ = std::chrono::milliseconds(100);
  void OpenDroppedFiles(const QStringList& files);
  // Files changed on disk by another program: each document asks once per change whether to
  // reload it, and a save asks before it overwrites such a change.
  void CheckFilesOnDisk();
  void OfferReload(int slot);
  void Reload(int slot);
  bool MayOverwrite(int slot);
  // Tells that the slot's file was changed by another program and asks the question; true
  // for Yes.
  bool AskAboutChangedFile(int slot, const QString& question);
  const DocumentSlot* Slot(int slot) const;

  // Commands.
  void ConnectMenus();
  template <typename Handler>
  void ConnectItem(const char* name, Handler handler);
  void ShowUnexpectedFailure(const std::exception& failure);
  void ButtonClick(const QString& key);
  void SetDocumentCommands(bool enabled);
  void ApplyAutoFormat();
  void ApplyAutoFormatCheck();
  template <typename Action>
  void OnCurrentEditor(Action action);
  void EditUndo();
  void EditRedo();
  // The View menu's items with the bars they show and hide.
  std::vector<std::pair<QAction*, QWidget*>> ViewBars() const;
  // Each item is checked exactly while its bar is shown.
  void ShowBarChecks();
  void ToggleBar(QWidget* bar);
  void ToggleAutoFormat();
  void ToggleLineNumbers();
  // Every editor shows line numbers as "Editor_LineNumbers" says; the View menu's check follows.
  void ApplyLineNumbers();

  // Editing commands (FrmMainEditing.cpp).
  void ConnectEditingCommands();
  // Indentation, comment and Find buttons; false for other keys.
  bool EditingButtonClick(const QString& key);
  FrmFindReplace& FindWindow();
  // Opens the Find and Replace window on a page (FrmFindReplace::Tab).
  void ShowFindWindow(int page);
  void FollowCurrentDocumentInFindWindow();
  void FindNextCommand();
  void InsertDateTime();
  void InsertCommentHeader();
  void InsertFromFile();
  void BulkIndentDocument();

  // Snippets menu, snippet windows and the script filter (FrmMainSnippets.cpp).
  void ConnectSnippetCommands();
  // The Snippets menu's entries anew from the program's snippets; each carries its snippet's
  // key.
  void BuildSnippetsMenu();
  void InsertSnippet(int key);
  void ManageSnippets();
  void RunScriptFilter();

  // Arrangement.
  void BuildArrangement();
  // The tree panel's width from the setting, or from the tree's font at the first start.
  void ApplyTreeWidth();
  LayoutInput MeasureClientArea() const;
  void PlaceInClientArea(QWidget* widget, const LayoutRect& rect);
  void PlaceProgressBar();

  // Reactions to the documents' controls.
  void ConnectDocument(int slot);
  void EditorLoadBegin(int slot);
  void EditorLoadEnd(int slot);
  void EditorParseProgress(long position, long total);
  void TreeObjectClick(const std::shared_ptr<CBlock>& block);
  void TreeObjectDelete(const std::shared_ptr<CBlock>& block);
  // Panel "Ins" from the current editor's overtype state.
  void ShowOvertype();

  // --- Script check (FrmMainCheck.cpp): Tools > Check Script (F7), Next / Previous Finding
  // (F4, Shift+F4), the findings panel under the documents and their counts in the status bar.
  void ConnectCheckCommands();
  void ConnectDocumentCheck(int slot);
  void ShowFindings();
  void GotoFinding(const QString& file, int line);
  QDockWidget* dockFindings_ = nullptr;
  FindingsPanel* findingsPanel_ = nullptr;
  bool findingsStale_ = false;  // the panel, hidden, lists older findings than the document's
  QLabel* lblFindings_ = nullptr;
  // --- End of script check

  // --- Navigation (FrmMainNavigation.cpp): Go to Definition (F12, also Open Include on an
  // include line) and Navigate Back (Alt+Left), from the Edit menu and the editor's context
  // menu.
 public:
  // Goes to the definition of the name at the current editor's caret, or opens the file of
  // its include line; the status bar tells when there is none.
  void GoToDefinition();
  // Back to where the last Go to Definition started.
  void NavigateBack();

 private:
  void ConnectNavigationCommands();
  void ConnectDocumentNavigation(int slot);
  DefinitionFinder& Finder();
  // The path the finder knows a document by (an untitled one gets a name of its own).
  std::string DocumentPath(int slot) const;
  // Opens the file (or shows its document) and selects the definition's name.
  void ShowDefinition(const DefinitionPlace& place);
  std::unique_ptr<DefinitionFinder> finder_;
  // Documents whose text changed since the finder last read them.
  std::set<int> staleDocuments_;
  NavigationHistory navigationHistory_;
  // --- End of navigation
  // --- Dialects (FrmMainDialect.cpp): the game each document's main script is written for,
  // found when the file is opened or remembered from the user's choice for that main script;
  // shown and chosen in the status bar's field and in View > Dialect. A document is read with
  // its dialect's definition: colours, completion, tips, hover, the tree and the check follow.
 public:
  // The dialect the slot's document is read in ("duke3d", "eduke32" ...).
  std::string DocumentDialect(int slot) const;
  // Reads the current document, and the open documents of its main script, in the dialect
  // from now on, and remembers the choice for the main script.
  void ChooseDialect(const std::string& dialect);

 private:
  void ConnectDialectCommands();
  // A document saved under a new name belongs to that file's main script from then on.
  void ConnectDocumentDialect(int slot);
  // Before the file is read into the slot: the dialect chosen for its main script before,
  // else the one found from the scripts on disk.
  void FindDialect(int slot, const std::string& file);
  void UseDialect(int slot, const std::string& dialect);
  // The program's own definition for Duke Nukem 3D; the shipped one for the others, read
  // once (the program's own when it cannot be read).
  CDefinition* DialectDefinition(const std::string& dialect);
  // The file of that definition: "Path_PrimitivesDef"'s for Duke Nukem 3D, the shipped one for
  // the others.
  std::string DialectDefinitionFile(const std::string& dialect) const;
  // The dialect of the document the editor holds.
  std::string DialectOf(const CONEditor& editor) const;
  // Parses the document anew with the definition; its tree and check follow.
  void ReadWithDefinition(int slot, CDefinition* definition);
  // The status bar's field and the menu's check, for the current document.
  void ShowDialect();
  QMenu* mnuDialect_ = nullptr;
  QToolButton* cmdDialect_ = nullptr;
  // Shipped definitions stay for the run: blocks parsed with them point into them.
  std::map<std::string, std::unique_ptr<CDefinition>> dialectDefinitions_;
  std::optional<std::vector<DialectMarks>> dialectMarks_;
  // --- End of dialects
  // --- Art tile picker (FrmMainArt.cpp): Tools > Art Tile Picker... inserts a tile number.
  void ConnectArtCommands();
  void InsertArtTile();
  // --- End of art tile picker

  QString applicationFolder_;
  MainCommands* commands_;
  MainStatusBar* barStatus_;
  QWidget* clientArea_;
  QWidget* picTree_;
  QWidget* picProp_;
  SplitterBar* lblHSplitter_;
  SplitterBar* lblVSplitter_;
  DocumentTabs* tabFiles_;
  QProgressBar* prg_;
  FrmFindReplace* findWindow_ = nullptr;
  CMainLayout layout_;
  Qt::WindowStates lastWindowState_ = Qt::WindowNoState;
  // Set while the files are compared: answering a question activates the window again.
  bool checkingFiles_ = false;

  std::map<int, DocumentSlot> slots_;
  int currentCON_ = 0;
  int lastDocumentIndex_ = 0;
  int untitledCount_ = 0;
  std::unique_ptr<CDefinition> definition_;
  // The setting "Path_PrimitivesDef" that named the definition in use.
  std::string definitionSetting_;
  std::unique_ptr<CMRUList> recentFiles_;

  // --- Bookmarks (FrmMainBookmarks.cpp) and the parse and auto-save timers
  // (FrmMainTimers.cpp).
 public:
  // Asks for a label and bookmarks the caret's position in the current document; nothing
  // when that position has a bookmark.
  void AddBookmark();
  // The background parse timer's tick: brings the current document's blocks in line with its
  // text. False when it did nothing: background parsing off, no document, or a load running.
  bool BackgroundParseTick();

 private:
  void ConnectBookmarkCommands();
  void ConnectBookmarks(int slot);
  void BookmarkClicked(int slot, long position);
  void BuildTimers();
  // Both timers from the settings, at the window's load.
  void ReadTimerSettings();
  void ReadBackgroundParsingSettings();
  void ReadAutoSaveSettings();
  void AutoSaveTick();
  void CleanUpCurrentBlocks();

  QTimer* tmrCodeUpdate_ = nullptr;
  LongTimer* tmrAutoSave_ = nullptr;
  bool backgroundParsing_ = false;
  int autoSaveInterval_ = 1;
  // Set while an auto-save runs: its Save As dialog lets the timer tick on.
  bool autoSaving_ = false;
  // --- Insert Primitive (FrmMainInsertion.cpp): the modeless window, and the document and
  // place its code goes to (the selection when it was opened, followed through later edits).
 public:
  // Opens the Insert Primitive window for the current document's selection.
  void InsertPrimitive();
  // The open Insert Primitive window, or nullptr.
  FrmPrimitive* PrimitiveWindow() const;

 private:
  void ConnectInsertionCommands();
  void ConnectDocumentInsertion(int slot);
  // The editor's request to edit the primitive of its selected line.
  void EditPrimitive(CONEditor& editor, const std::shared_ptr<CPrimitive>& primitive,
                     const std::string& text);
  FrmPrimitive& OpenPrimitiveWindow(CONEditor& editor, bool replacesLine);
  // False when the place no longer holds what it held: nothing is written.
  bool InsertPrimitiveCode(const std::string& code);
  QPointer<FrmPrimitive> primitiveWindow_;
  // The definition file the window was loaded from.
  std::string primitiveDefinitionFile_;
  QPointer<CONEditor> primitiveEditor_;
  std::optional<InsertionTarget> primitiveTarget_;
  // --- End of Insert Primitive
  // --- Folding (FrmMainFolding.cpp): the View menu's fold commands on the current document.
 private:
  void ConnectFoldingCommands();
  // --- End of folding

  // --- Options, About and external programs (FrmMainServices.cpp).
 public:
  // Shows the Options window on this page (FrmOptions::Page) and waits; then applies what it
  // changed.
  void ShowOptions(int page);
  // Applies the changes recorded by the Options window (FrmOptions::SettingsChanged): editor
  // font, recent-files count, colouring, the definition; then announces them.
  void ApplyOptions(const QString& settingsChanged);
  void RunGame();
  void RunDefinitionEditor();
  void ShowAbout();
 signals:
  // After the Options window's changes were applied, with its change record (" [key]" each),
  // for the parts that hold settings of their own, such as the timers.
  void OptionsApplied(const QString& settingsChanged);

 private:
  void ConnectServiceCommands();
  // Reads the definition again and parses every open document with it. A definition that
  // cannot be read is reported; the one in use and its setting stay.
  void ReloadDefinition();
  void KeepDefinitionInUse(const std::string& path, const std::string& failure);
  bool SaveBeforeRunning();
  // Starts the program detached; a failure is shown naming the program and the reason.
  // True when it started.
  bool StartProgram(const QString& name, const ProgramStart& start);

  // --- Recovery files (FrmMainRecovery.cpp): every changed document is kept in a recovery
  // file a few seconds after its last change (and at least every 30 seconds while the changes
  // go on), so that a crash or a killed program loses no edit. A clean save and a close remove
  // the file, the normal end the whole folder; the next start offers what a crashed run left.
 public:
  // Lists the documents that ended runs left unsaved (FrmRecovery), to open again or discard;
  // nothing when there are none.
  void OfferRecovery();
  // Opens a recovered document as a changed document of its file (untitled when it had none);
  // its slot, or 0 when it could not be opened (the failure was shown).
  int OpenRecovered(const RecoveryRecord& record);
  // Writes the recovery files that are due now rather than when the timer comes.
  void WriteRecoveryFiles();
  // This run's recovery folder; empty until its first recovery file.
  std::string RecoveryFolderOfThisRun() const;

 private:
  void ConnectDocumentRecovery(int slot);
  void ScheduleRecovery(int slot);
  // True when the slot's recovery file holds its text now, or it needs none.
  bool WriteRecoveryFile(int slot);
  void ForgetRecovery(int slot);
  std::unique_ptr<RecoverySession> recovery_;
  QTimer* tmrRecovery_ = nullptr;
  std::set<int> recoveryDue_;
  // When the oldest change not yet in a recovery file was made.
  std::chrono::steady_clock::time_point recoveryDueSince_;
  // --- End of recovery files

  // --- Insert Structure (FrmMainStructure.cpp): the modal window that adds a block at the end
  // of the current document or edits a block of a document, from the Insert menu, the code
  // toolbar, the object tree and the editor's context menu. It writes only into the document
  // and the block range it was opened for.
 public:
  // Opens the window on a new block of the structure for the current document.
  void InsertStructure(const std::shared_ptr<CStructure>& structure);
  // Opens the window on a block of the slot's document.
  void EditBlock(int slot, const std::shared_ptr<CBlock>& block);

 private:
  void ConnectStructureCommands();
  void ConnectDocumentStructure(int slot);
  void InsertFirstStructure();
  // Shows the window modally while the background parse waits; false when cancelled.
  bool RunStructureWindow(FrmStructure& window, const QPointer<CONEditor>& target);
  // Refuses through a message (false) when the document is gone or the block's range no
  // longer holds the text the window was opened on.
  bool AppendBlockText(CONEditor* editor, const std::string& code, QWidget* window);
  bool ReplaceBlockText(CONEditor* editor, const InsertionTarget& target, const std::string& code,
                        QWidget* window);
  // --- End of Insert Structure
};

// The command files of the window share these two.
template <typename Handler>
void FrmMain::ConnectItem(const char* name, Handler handler) {
  connect(commands_->Item(QLatin1String(name)), &QAction::triggered, this, handler);
}

template <typename Action>
void FrmMain::OnCurrentEditor(Action action) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  try {
    action(*editor);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}
