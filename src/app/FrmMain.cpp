#include "app/FrmMain.h"

#include <QCloseEvent>

#include "analysis/DefinitionFinder.h"
#include "app/AppIdentity.h"
#include "app/CommandGroups.h"
#include "app/DocumentTabs.h"
#include "app/FindingsPanel.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "app/PaneFocus.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "outline/CONBookmarks.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"
#include "settings/CMRUList.h"
#include "ui/Icons.h"

namespace {
// The window's designed outer size.
constexpr int kDesignedWidth = 576;
constexpr int kDesignedHeight = 418;
}  // namespace

FrmMain::FrmMain(QString applicationFolder) : applicationFolder_(std::move(applicationFolder)) {
  setObjectName("FrmMain");
  setWindowIcon(ApplicationIcon());
  commands_ = new MainCommands(this);
  BuildArrangement();
  ConnectMenus();
  BuildTimers();
  ShowBarChecks();
  connect(tabFiles_, &DocumentTabs::Click, this, &FrmMain::TabClick);
  new PaneFocus(this, [this]() -> std::vector<QWidget*> {
    CONTree* tree = Tree(currentCON_);
    CONBookmarks* bookmarks = Bookmarks(currentCON_);
    return {tree ? tree->View() : nullptr, Editor(currentCON_),
            bookmarks ? bookmarks->List() : nullptr, findingsPanel_->List()};
  });
  setAcceptDrops(true);
  resize(kDesignedWidth, kDesignedHeight);
}

FrmMain::~FrmMain() {
  // Trees let go of their parsers before the editors that own the parsers go.
  for (const auto& [slot, controls] : slots_) {
    delete controls.tree;
    delete controls.bookmarks;
    delete controls.editor;
  }
}

void FrmMain::Load() {
  LoadDefinition();
  setWindowTitle(
      QString::fromStdString(std::string(kAppTitle) + " v" + VersionText() + BetaSuffix()));
  commands_->TagCommandGroups();
  ApplyAutoFormatCheck();
  ApplyLineNumbers();
  InitRecentFiles();
  ReadTimerSettings();
  tabFiles_->Clear();
  SetDocumentCommands(false);
  barStatus_->ShowNoCursor();
  ApplyTreeWidth();
  RestorePlacement();
  if (AppSettings().ReadSetting("DefaultDocumentOnStartup") == "yes") NewDocument();
  ApplyEditorFont();
}

bool FrmMain::RequestClose() {
  const bool closed = CloseAllDocuments();
  if (closed) {
    StorePlacement();
    hide();
  }
  // Every document's parser has let go of it; the next document reads the file again.
  if (slots_.empty()) definition_.reset();
  if (closed) emit Closed();
  return closed;
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // The window object lives for the whole run; a granted request only hides it.
  event->ignore();
  RequestClose();
}
