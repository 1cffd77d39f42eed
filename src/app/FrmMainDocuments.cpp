// The main window's documents: slots, tabs, captions, opening, saving and closing, the
// shared definition and the recent-files menu.
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <algorithm>
#include <chrono>

#include "analysis/CParser.h"
#include "analysis/ScriptDialect.h"
#include "app/AppIdentity.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "definition/FailureReport.h"
#include "ui/PathText.h"
#include "core/ModMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "outline/CONBookmarks.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"
#include "settings/CMRUList.h"
#include "settings/DefinitionPath.h"
#include "ui/Dialogs.h"

namespace {

// The filter is written as description|pattern pairs. Every open and save dialog gets it through
// ScriptFileRequest.
const QString kScriptFilter =
    QStringLiteral("Duke Nukem 3D CON Scripts (*.con)|*.con|All Files (*.*)|*.*");

// Texts up to this length are coloured whole when opened from the recent-files list.
constexpr size_t kLargeTextLength = 4194304;

// The local files among dropped data; text and other addresses are the editor's to insert.
QStringList DroppedFiles(const QMimeData* data) {
  // Only local file URLs are kept. An empty list makes the drag be refused and the drop ignored.
  QStringList files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

QString TabKey(int slot) {
  // Slot 3 gives "K3". TabClick reads the number back with mid(1), so the prefix must stay one
  // character.
  return QStringLiteral("K%1").arg(slot);
}

void ShowFileFailure(QWidget* parent, const std::exception& failure) {
  // Failures in reading or writing files are shown below kFailureFileAccess.
  Dialogs::ShowFailure(parent, kFailureFileAccess, QString::fromLocal8Bit(failure.what()));
}

Dialogs::FileRequest ScriptFileRequest() {
  Dialogs::FileRequest request;
  request.filter = kScriptFilter;
  request.filterIndex = 1;
  // Open, Save As and Save Copy As all begin in the folder stored under Path_Cons.
  request.initialFolder = PathText(AppSettings().ReadSetting("Path_Cons"));
  return request;
}

// How long a background clean-up of the script takes: the blocks brought in line after a
// change in the middle of its text, as after the user typed there. The parse is incremental,
// so this is about the size of the block around the change, not of the text.
std::chrono::steady_clock::duration MeasuredCleanUp(CONEditor& editor) {
  CParser& parser = editor.Parser();
  // A change of length zero is announced at the middle of the text (offset 5000 for a
  // 10000-character text), so the clean-up below has a block to redo.
  parser.DocumentChanging(editor.Text().size() / 2, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  // Only the clean-up is timed, not the announcement before it.
  parser.CleanUpBlocks();
  return std::chrono::steady_clock::now() - start;
}

// A script just opened shows its beginning with the caret there, as the status bar's
// "Row 1; Col 1" says, wherever colouring left the selection.
void ShowFromTheStart(CONEditor& editor) {
  // The caret goes to offset 0 with an empty selection.
  editor.SetSelStart(0);
  editor.SetSelLength(0);
}

}  // namespace

const FrmMain::DocumentSlot* FrmMain::Slot(int slot) const {
  // Returns null for a number with no document, such as a closed slot. Editor, Tree and Bookmarks
  // pass that null on to their callers.
  auto found = slots_.find(slot);
  return found == slots_.end() ? nullptr : &found->second;
}

CONEditor* FrmMain::Editor(int slot) const {
  const DocumentSlot* controls = Slot(slot);
  return controls ? controls->editor : nullptr;
}

CONTree* FrmMain::Tree(int slot) const {
  const DocumentSlot* controls = Slot(slot);
  return controls ? controls->tree : nullptr;
}

CONBookmarks* FrmMain::Bookmarks(int slot) const {
  const DocumentSlot* controls = Slot(slot);
  return controls ? controls->bookmarks : nullptr;
}

CDefinition& FrmMain::Definition() {
  // LoadDefinition always leaves definition_ set, even when the file is missing or damaged, so the
  // dereference below has an object.
  if (!definition_) LoadDefinition();
  return *definition_;
}

void FrmMain::LoadDefinition() {
  if (definition_) return;
  definition_ = std::make_unique<CDefinition>();
  definitionSetting_ = AppSettings().ReadSetting("Path_PrimitivesDef");
  const std::string path = DefinitionFile();
  // A missing file is not an error: the empty definition stays in place and no message is shown.
  if (!FileExists(path)) return;
  try {
    definition_->LoadBinary(path);
  } catch (const std::exception& failure) {
    // A damaged definition leaves the program working with an empty one.
    definition_ = std::make_unique<CDefinition>();
    ShowFileFailure(this, failure);
  }
}

std::string FrmMain::DefinitionFile() const {
  // The path is resolved on each call from the current Path_PrimitivesDef setting and the program
  // folders, so a changed setting gives a new path.
  return DefinitionPath(AppSettings().ReadSetting("Path_PrimitivesDef"),
                        CurrentProgramFolders(PathBytes(applicationFolder_)));
}

int FrmMain::CreateDocument() {
  // Slot numbers only grow, and a closed slot's number is not reused. Loops from 1 to
  // lastDocumentIndex_ therefore meet gaps, which Editor(slot) returning null lets them skip.
  const int slot = ++lastDocumentIndex_;
  tabFiles_->show();
  // The tab starts with an empty caption. UpdateDocumentCaption or UpdateTabCaptions fills it in
  // later.
  tabFiles_->AddTab(TabKey(slot), QString());
  DocumentSlot controls;
  // Each slot owns three widgets: the editor in clientArea_, the tree in picTree_ and the
  // bookmarks in picProp_. DestroyDocument deletes all three.
  controls.editor = new CONEditor(clientArea_);
  controls.editor->setObjectName(QStringLiteral("ceCONs%1").arg(slot));
  controls.editor->show();
  controls.editor->SetLocked(false);
  controls.editor->raise();
  controls.editor->SetFont(AppSettings().ReadSetting("EditorFontName"),
                           AppSettings().ReadSetting("EditorFontSize"));
  controls.editor->SetLineNumbers(SettingIsOn("Editor_LineNumbers"));
  controls.editor->setFocus();
  // Every new document starts on the program's own definition. FindDialect may swap it afterwards
  // through UseDialect.
  controls.editor->Parser().SetDefinition(&Definition());
  controls.tree = new CONTree(picTree_);
  controls.tree->setObjectName(QStringLiteral("ctTrees%1").arg(slot));
  // The tree is tied to this editor's parser before InitCategories builds its categories.
  controls.tree->SetParser(&controls.editor->Parser());
  controls.tree->InitCategories(slot);
  controls.tree->show();
  controls.tree->raise();
  controls.bookmarks = new CONBookmarks(picProp_);
  controls.bookmarks->setObjectName(QStringLiteral("cbBookmarks%1").arg(slot));
  controls.bookmarks->show();
  controls.bookmarks->raise();
  controls.dialect = ScriptDialects().front().name;
  // The slot is stored before ConnectDocument and the calls below it, because UpdateUndoRedo(slot)
  // and the other lookups need to find it in slots_.
  slots_[slot] = controls;
  ConnectDocument(slot);
  tabFiles_->Select(TabKey(slot));
  SetDocumentCommands(true);
  LayoutWindow();
  UpdateUndoRedo(slot);
  barStatus_->ShowCursorPosition(1, 1);
  return slot;
}

int FrmMain::NewDocument() {
  // The counter is never lowered on close, so each untitled document of the session gets a new
  // number.
  ++untitledCount_;
  const int slot = CreateDocument();
  Editor(slot)->SetUntitledID(untitledCount_);
  Editor(slot)->setFocus();
  // Set directly here, so the captions and commands that follow refer to the new document.
  currentCON_ = slot;
  UpdateDocumentCaption(slot);
  return slot;
}

bool FrmMain::ShowOpenDocument(const QString& file) {
  // GetCONIndex compares canonical paths, so a file already open under another spelling of its
  // path is brought forward instead of being opened twice.
  const int slot = GetCONIndex(file);
  if (slot < 0) return false;
  tabFiles_->Select(TabKey(slot));
  return true;
}

bool FrmMain::LoadCON(const QString& file) {
  if (ShowOpenDocument(file)) {
    // The file still goes to the recent list. AddRecentFile does nothing if the file is already
    // listed.
    AddRecentFile(file);
    return true;
  }
  const int slot = CreateDocument();
  CONEditor* editor = Editor(slot);
  // The dialect is settled before the text is read, so the first parse uses that dialect's
  // definition.
  FindDialect(slot, PathBytes(file));
  try {
    editor->LoadFile(PathBytes(file));
  } catch (const std::exception& failure) {
    ShowFileFailure(this, failure);
    // A failed load removes the half-made slot together with its tab and widgets.
    DestroyDocument(slot);
    return false;
  }
  ShowFromTheStart(*editor);
  // The timing runs after loading. From here a Yes also turns off colouring and dynamic parsing
  // for the session.
  if (IsBackgroundParsingSlow(*editor)) AskAboutBackgroundParsing(true);
  editor->setFocus();
  AddRecentFile(file);
  return true;
}

void FrmMain::OpenRecentFile(const QString& path) {
  // A recent file that no longer exists is ignored without a message. One that is already open is
  // just brought forward.
  if (!FileExists(PathBytes(path)) || ShowOpenDocument(path)) return;
  const int slot = CreateDocument();
  CONEditor* editor = Editor(slot);
  FindDialect(slot, PathBytes(path));
  try {
    editor->LoadFile(PathBytes(path));
  } catch (const std::exception& failure) {
    ShowFileFailure(this, failure);
    DestroyDocument(slot);
    return;
  }
  // With Code_AutoFormat on, a recently opened text is coloured whole, but only up to
  // kLargeTextLength characters.
  if (editor->Text().size() <= kLargeTextLength && SettingIsOn("Code_AutoFormat"))
    editor->FormatCode();
  ShowFromTheStart(*editor);
  // A Yes from here turns off only background parsing, not colouring.
  if (IsBackgroundParsingSlow(*editor)) AskAboutBackgroundParsing(false);
  editor->setFocus();
}

bool FrmMain::IsBackgroundParsingSlow(CONEditor& editor) const {
  // Because of &&, the measurement runs only when background parsing is on. slowCleanUp_ is the
  // limit the measured time is compared with.
  return SettingIsOn("Code_EnableBackgroundParsing") && MeasuredCleanUp(editor) > slowCleanUp_;
}

void FrmMain::AskAboutBackgroundParsing(bool alsoColouring) {
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      QStringLiteral("Background Parsing feature is currently enabled. This setting is not "
                     "recommended when editing large files.\r\n\r\nDo you wish to turn off "
                     "Background Parsing for now?"),
      Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QString::fromLatin1(kAppTitle));
  if (answer != Dialogs::Answer::Yes) return;
  // "For now": the next run has the user's settings again.
  AppSettings().WriteSessionSetting("Code_EnableBackgroundParsing", "no");
  // The settings are read again, so the session value takes effect at once.
  ReadBackgroundParsingSettings();
  if (alsoColouring) {
    AppSettings().WriteSessionSetting("Code_AutoFormat", "no");
    AppSettings().WriteSessionSetting("Code_DynamicParsing", "no");
  }
}

void FrmMain::OpenDocument() {
  Dialogs::FileRequest request = ScriptFileRequest();
  // Opening requires an existing file. The save dialogs ask about overwriting instead.
  request.fileMustExist = true;
  const std::optional<QString> file = Dialogs::Current().OpenFile(this, request);
  if (file) LoadCON(*file);
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void FrmMain::dragMoveEvent(QDragMoveEvent* event) {
  // The drag is accepted only when the data holds at least one local file. dragEnterEvent applies
  // the same test.
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  OpenDroppedFiles(files);
}

// Opened once the drop is over: the program the files came from does not wait for the loads,
// nor for a message about a file that cannot be read.
void FrmMain::OpenDroppedFiles(const QStringList& files) {
  // files is captured by value, so the list outlives the drop event it came from.
  QMetaObject::invokeMethod(
      this,
      [this, files] {
        for (const QString& file : files)
          LoadCON(file);
      },
      Qt::QueuedConnection);
}

void FrmMain::CheckFilesOnDisk() {
  if (checkingFiles_) return;
  // The guard stops a second pass from starting while this one's questions are open. The rollback
  // clears it again even if a reload throws.
  const QScopedValueRollback checking(checkingFiles_, true);
  for (int slot = 1; slot <= lastDocumentIndex_; ++slot)
    OfferReload(slot);
}

void FrmMain::OfferReload(int slot) {
  const CONEditor* editor = Editor(slot);
  if (!editor || !editor->IsChangedOnDisk()) return;
  const std::optional<FileStamp> onDisk = ReadFileStamp(editor->Filename());
  // A disk state the user already chose to keep is not asked about again. A later change on disk
  // gives a different stamp, so the question comes back.
  if (onDisk == Slot(slot)->keptAgainstDisk) return;
  const bool reload = AskAboutChangedFile(
      slot, editor->IsDirty()
                ? QStringLiteral("Do you want to reload it and lose the changes made here?")
                : QStringLiteral("Do you want to reload it?"));
  if (reload)
    Reload(slot);
  else if (auto kept = slots_.find(slot); kept != slots_.end())
    kept->second.keptAgainstDisk = onDisk;
}

// The caret stays where it was, as far as the new text reaches.
void FrmMain::Reload(int slot) {
  CONEditor* editor = Editor(slot);
  if (!editor) return;
  // The caret is kept and clamped to the new length. For example, a caret at 500 in text reloaded
  // as 300 characters goes to 300.
  const long caret = editor->SelStart();
  const std::string file = editor->Filename();
  try {
    editor->LoadFile(file);
  } catch (const std::exception& failure) {
    ShowFileFailure(this, failure);
    return;
  }
  editor->SetSelStart(std::min(caret, static_cast<long>(editor->Text().size())));
}

bool FrmMain::MayOverwrite(int slot) {
  // A file that was not changed on disk is overwritten without asking.
  return !Editor(slot)->IsChangedOnDisk() ||
         AskAboutChangedFile(slot, QStringLiteral("Do you want to overwrite it?"));
}

bool FrmMain::AskAboutChangedFile(int slot, const QString& question) {
  return Dialogs::Current().Message(
             this,
             PathText(Editor(slot)->Filename()) +
                 QStringLiteral("\r\n\r\nThis file was changed by another program since it was "
                                "opened or saved here.\r\n\r\n") +
                 question,
             Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
             QString::fromLatin1(kAppTitle)) == Dialogs::Answer::Yes;
}

bool FrmMain::SaveDocument(int slot) {
  CONEditor* editor = Editor(slot);
  if (!editor) return false;
  // A document whose file does not exist on disk goes through Save As instead.
  if (!FileExists(editor->Filename())) return SaveDocumentAs(slot);
  // Only a dirty document gets the changed-on-disk question. A clean one is saved without asking.
  if (editor->IsDirty() && !MayOverwrite(slot)) return false;
  try {
    editor->Save();
  } catch (const std::exception& failure) {
    ShowFileFailure(this, failure);
    return false;
  }
  // The flashed message names only the file, not its folder.
  FlashStatus(QStringLiteral("\"%1\" saved").arg(PathText(FileNamePart(editor->Filename()))));
  return true;
}

bool FrmMain::SaveDocumentAs(int slot) {
  CONEditor* editor = Editor(slot);
  if (!editor) return false;
  Dialogs::FileRequest request = ScriptFileRequest();
  // Overwriting an existing file is left to the dialog's own prompt. There is no changed-on-disk
  // check here.
  request.overwritePrompt = true;
  const std::optional<QString> file = Dialogs::Current().SaveFile(this, request);
  if (!file) return false;
  try {
    editor->SaveAs(PathBytes(*file));
  } catch (const std::exception& failure) {
    Dialogs::Current().Message(this, "ERROR!!!" + QString::fromLocal8Bit(failure.what()),
                               Dialogs::Buttons::Ok, Dialogs::Icon::None,
                               QString::fromLatin1(kAppTitle));
    return false;
  }
  editor->setFocus();
  return true;
}

void FrmMain::SaveDocumentCopyAs(int slot) {
  CONEditor* editor = Editor(slot);
  if (!editor) return;
  Dialogs::FileRequest request = ScriptFileRequest();
  request.title = QStringLiteral("Save Copy As");
  request.overwritePrompt = true;
  const std::optional<QString> file = Dialogs::Current().SaveFile(this, request);
  // The copy is made from the document saved to its own file first.
  if (!file || (editor->IsDirty() && !MayOverwrite(slot))) return;
  try {
    editor->SaveCopyAs(PathBytes(*file));
  } catch (const std::exception& failure) {
    Dialogs::Current().Message(this, "ERROR!!!" + QString::fromLocal8Bit(failure.what()),
                               Dialogs::Buttons::Ok, Dialogs::Icon::None,
                               QString::fromLatin1(kAppTitle));
  }
}

void FrmMain::SaveAllDocuments() {
  // Only dirty documents are saved. Gaps left by closed slots are skipped because Editor returns
  // null for them.
  for (int slot = 1; slot <= lastDocumentIndex_; ++slot)
    if (CONEditor* editor = Editor(slot); editor && editor->IsDirty()) SaveDocument(slot);
}

bool FrmMain::CloseDocument(int slot) {
  CONEditor* editor = Editor(slot);
  // A slot that is already gone counts as closed, so CloseAllDocuments goes on past it.
  if (!editor) return true;
  if (editor->IsDirty()) {
    const Dialogs::Answer answer = Dialogs::Current().Message(
        this,
        PathText(editor->Caption()) +
            QStringLiteral("\r\n\r\nDo you want to save the changes to this document?"),
        Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, QString::fromLatin1(kAppTitle));
    if (answer == Dialogs::Answer::Cancel) return false;
    // On Yes, a save that fails or is cancelled keeps the document open and stops the close.
    if (answer == Dialogs::Answer::Yes && !SaveDocument(slot)) return false;
  }
  DestroyDocument(slot);
  return true;
}

bool FrmMain::CloseAllDocuments() {
  // Closing stops at the first document the user keeps open. The documents before it stay closed.
  for (int slot = 1; slot <= lastDocumentIndex_; ++slot)
    if (!CloseDocument(slot)) return false;
  return true;
}

void FrmMain::DestroyDocument(int slot) {
  auto found = slots_.find(slot);
  if (found == slots_.end()) return;
  // Recovery data is dropped while the slot is still registered.
  ForgetRecovery(slot);
  // The controls are copied out because erase invalidates found.
  const DocumentSlot controls = found->second;
  slots_.erase(found);
  delete controls.tree;
  delete controls.bookmarks;
  delete controls.editor;
  tabFiles_->RemoveTab(TabKey(slot));
  UpdateTabCaptions();
  // If another tab remains, TabClick shows whichever tab is now selected. Otherwise the window
  // returns to its empty state.
  if (tabFiles_->Count() > 0)
    TabClick();
  else
    ShowNoDocument();
}

void FrmMain::ShowNoDocument() {
  tabFiles_->hide();
  // The progress bar is hidden along with the tab strip.
  prg_->hide();
  SetDocumentCommands(false);
  ShowFindings();
  ShowDialect();
  setWindowTitle(QString::fromStdString(TitleWithVersion()));
  barStatus_->SetStatus(QStringLiteral("Ready"));
  barStatus_->ShowNoCursor();
  barStatus_->ShowOvertype(std::nullopt);
}

void FrmMain::TabClick() {
  const QString key = tabFiles_->SelectedKey();
  // A key such as "K12" gives slot 12. Text that is not a number gives 0, which is not a slot, so
  // the function returns early.
  const int slot = key.mid(1).toInt();
  const DocumentSlot* controls = Slot(slot);
  if (!controls) return;
  try {
    UpdateUndoRedo(slot);
    // Only the current document's controls are shown: the others lie behind them.
    for (auto& [other, otherControls] : slots_) {
      const bool current = other == slot;
      otherControls.editor->setVisible(current);
      otherControls.tree->setVisible(current);
      otherControls.bookmarks->setVisible(current);
    }
    controls->editor->raise();
    controls->editor->setFocus();
    controls->tree->raise();
    controls->bookmarks->raise();
    // currentCON_ changes only after the controls are shown, and before ShowFindings and
    // ShowDialect, which read it.
    currentCON_ = slot;
    ShowFindings();
    ShowDialect();
    FollowCurrentDocumentInFindWindow();
    ShowOvertype();
    setWindowTitle(tabFiles_->SelectedCaption() + " - " +
                   QString::fromStdString(TitleWithVersion()));
    barStatus_->SetStatus(QStringLiteral("Ready"));
    controls->editor->AnnounceCaret();
  } catch (const std::exception& failure) {
    // A failure here must not end the program with unsaved documents open.
    Dialogs::Current().Message(this, "ERROR!!!" + QString::fromLocal8Bit(failure.what()),
                               Dialogs::Buttons::Ok, Dialogs::Icon::None,
                               QString::fromLatin1(kAppTitle));
  }
}

QString FrmMain::DocumentCaption(int slot) const {
  const CONEditor* editor = Editor(slot);
  // An asterisk after the caption marks unsaved changes. The caller must pass a slot that has an
  // editor.
  return PathText(editor->Caption()) + (editor->IsDirty() ? "*" : "");
}

void FrmMain::UpdateDocumentCaption(int slot) {
  const DocumentSlot* controls = Slot(slot);
  if (!controls) return;
  const QString caption = DocumentCaption(slot);
  UpdateTabCaptions();
  // The tree's root note carries the same caption as the tab, and the bookmarks learn the current
  // filename.
  controls->tree->SetRootNote(caption.toStdString());
  controls->bookmarks->SetFilename(controls->editor->Filename());
  if (slot == currentCON_)
    setWindowTitle(caption + " - " + QString::fromStdString(TitleWithVersion()));
}

// Files of one name (the GAME.CON of several mods) are told apart by their folders; the tool
// tip gives every file's full path.
void FrmMain::UpdateTabCaptions() {
  // Captions are counted case-insensitively, so GAME.CON and game.con count as one name.
  std::map<QString, int> named;
  for (const auto& [slot, controls] : slots_)
    ++named[PathText(controls.editor->Caption()).toLower()];
  for (const auto& [slot, controls] : slots_) {
    const QString path = PathText(controls.editor->Filename());
    QString caption = DocumentCaption(slot);
    if (named[PathText(controls.editor->Caption()).toLower()] > 1 && !path.isEmpty())
      caption += QStringLiteral(" \u2014 ") + QFileInfo(path).dir().dirName();
    tabFiles_->SetCaption(TabKey(slot), caption);
    tabFiles_->SetToolTip(TabKey(slot), path.isEmpty() ? caption : QDir::toNativeSeparators(path));
  }
}

int FrmMain::GetCONIndex(const QString& file) const {
  // canonicalFilePath is empty for a file that does not exist, so that case gives -1.
  const QString wanted = QFileInfo(file).canonicalFilePath();
  if (wanted.isEmpty()) return -1;
  for (const auto& [slot, controls] : slots_)
    if (QFileInfo(PathText(controls.editor->Filename())).canonicalFilePath() == wanted) return slot;
  return -1;
}

void FrmMain::ApplyEditorFont() {
  for (const auto& [slot, controls] : slots_)
    controls.editor->SetFont(AppSettings().ReadSetting("EditorFontName"),
                             AppSettings().ReadSetting("EditorFontSize"));
}

CMRUList& FrmMain::RecentFiles() {
  // The list is created on first use in case it is needed before InitRecentFiles runs.
  if (!recentFiles_) recentFiles_ = std::make_unique<CMRUList>();
  return *recentFiles_;
}

void FrmMain::InitRecentFiles() {
  // Any earlier list is replaced, and the count and items are read again from the settings.
  recentFiles_ = std::make_unique<CMRUList>();
  int count = 0;
  try {
    count = ToInteger(AppSettings().ReadSetting("Recent_Count"));
  } catch (const std::exception&) {
    // A count beyond the 16-bit range gives no recent files rather than a failure at start.
  }
  // If the count could not be read, it stays 0.
  recentFiles_->SetMaxItems(count);
  recentFiles_->LoadFromString(AppSettings().ReadSetting("Recent_List"));
  BuildRecentMenu();
}

void FrmMain::BuildRecentMenu() {
  commands_->SetRecentFiles(RecentFiles().Items());
}

void FrmMain::AddRecentFile(const QString& file) {
  const std::string path = PathBytes(file);
  // A path that is already listed changes nothing and is not moved up the list.
  for (const std::string& item : RecentFiles().Items())
    if (item == path) return;
  recentFiles_->AddMRUItem(path);
  // The list is written to the settings at once, not only when the program closes.
  AppSettings().WriteSetting("Recent_List", recentFiles_->ToString());
  BuildRecentMenu();
}
