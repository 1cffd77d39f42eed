/*
 * Builds the main window's menu bar and two stacked top toolbars from constant tables, keeping
 * each created menu, named item and button in hashes so the window can find and connect them by
 * name or key. Menu rows are read in order, so each parent must be built before its rows. Toolbar
 * presses come back as ButtonClick with the button's key, and recent-file choices as
 * RecentFileClick with the path. Buttons that need a document join the kOpenFileRequired group
 * while being built; menu items are only tagged when TagCommandGroups runs.
 */
#include "app/MainCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "app/CommandGroups.h"
#include "ui/PathText.h"
#include "ui/Icons.h"

namespace {

// Menu rows go on the menu bar and Submenu rows into their parent menu, and both become parents
// for later rows; Item and Separator rows become actions in their parent.
enum class Kind { Item, Separator, Submenu, Menu };

// One line of the menu bar: the menu (or submenu) it belongs to, its name, caption and
// shortcut. A shortcut written after a TAB in the caption is shown but not taken from the
// editor (Delete must still delete the character after the caret).
struct MenuEntry {
  Kind kind;
  const char* parent;
  const char* name;
  const char* caption;
  const char* shortcut;
};

// Read top to bottom by BuildMenus, so each row's parent must be a Menu or Submenu row above it.
// Unnamed separators are not kept, but mnuFileMRU0 is a named separator that marks where the
// recent files go.
constexpr MenuEntry kMenus[] = {
    {Kind::Menu, "", "mnuFile", "&File", ""},
    {Kind::Item, "mnuFile", "mnuFileNew", "&New", "Ctrl+N"},
    {Kind::Item, "mnuFile", "mnuFileOpen", "&Open...", "Ctrl+O"},
    {Kind::Item, "mnuFile", "mnuFileClose", "&Close", "Ctrl+F4"},
    {Kind::Item, "mnuFile", "mnuFileCloseAll", "Clos&e All", ""},
    {Kind::Separator, "mnuFile", "", "", ""},
    {Kind::Item, "mnuFile", "mnuFileSave", "&Save", "Ctrl+S"},
    {Kind::Item, "mnuFile", "mnuFileSaveAs", "Save &As...", ""},
    {Kind::Item, "mnuFile", "mnuFileSaveCopyAs", "Save &Copy As...", ""},
    {Kind::Item, "mnuFile", "mnuFileSaveAll", "Save A&ll", ""},
    {Kind::Separator, "mnuFile", "mnuFileMRU0", "", ""},
    {Kind::Separator, "mnuFile", "", "", ""},
    {Kind::Item, "mnuFile", "mnuFileExit", "E&xit", ""},
    {Kind::Menu, "", "mnuEdit", "&Edit", ""},
    {Kind::Item, "mnuEdit", "mnuEditUndo", "&Undo", "Ctrl+Z"},
    {Kind::Item, "mnuEdit", "mnuEditRedo", "&Redo", "Ctrl+Y"},
    {Kind::Separator, "mnuEdit", "", "", ""},
    {Kind::Item, "mnuEdit", "mnuEditCut", "Cu&t", ""},
    {Kind::Item, "mnuEdit", "mnuEditCopy", "&Copy", ""},
    {Kind::Item, "mnuEdit", "mnuEditPaste", "&Paste", ""},
    {Kind::Item, "mnuEdit", "mnuEditClear", "Cle&ar\tDel", ""},
    {Kind::Separator, "mnuEdit", "", "", ""},
    {Kind::Item, "mnuEdit", "mnuEditSelectAll", "&Select All", "Ctrl+A"},
    {Kind::Item, "mnuEdit", "mnuEditSelectLine", "Select &Line", ""},
    {Kind::Separator, "mnuEdit", "", "", ""},
    {Kind::Item, "mnuEdit", "mnuEditAddBookmark", "&Add Bookmark...", "Ctrl+B"},
    {Kind::Separator, "mnuEdit", "", "", ""},
    {Kind::Submenu, "mnuEdit", "mnuEditAdvanced", "&Advanced", ""},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedToUpper", "To &Uppercase", "Ctrl+U"},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedToLower", "To &Lowercase", "Ctrl+L"},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedComment", "&Comment Selection", ""},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedUncomment", "U&ncomment Selection", ""},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedIndent", "&Increase Line Indent", ""},
    {Kind::Item, "mnuEditAdvanced", "mnuEditAdvancedOutdent", "&Decrease Line Indent", ""},
    {Kind::Separator, "mnuEdit", "", "", ""},
    {Kind::Item, "mnuEdit", "mnuEditFind", "&Find...", "Ctrl+F"},
    {Kind::Item, "mnuEdit", "mnuEditFindNext", "Find &Next", "F3"},
    {Kind::Item, "mnuEdit", "mnuEditReplace", "R&eplace...", "Ctrl+H"},
    {Kind::Item, "mnuEdit", "mnuEditGoto", "&Goto...", ""},
    {Kind::Menu, "", "mnuInsert", "&Insert", ""},
    {Kind::Item, "mnuInsert", "mnuInsertStructure", "&Structure...", ""},
    {Kind::Item, "mnuInsert", "mnuInsertPrimitive", "&Primitive...", ""},
    {Kind::Separator, "mnuInsert", "", "", ""},
    {Kind::Item, "mnuInsert", "mnuInsertDateTime", "&Date/Time", "F5"},
    {Kind::Item, "mnuInsert", "mnuInsertCommentHeader", "&Comment Header", ""},
    {Kind::Separator, "mnuInsert", "", "", ""},
    {Kind::Item, "mnuInsert", "mnuInsertFromFile", "&From File...", ""},
    {Kind::Menu, "", "mnuSnippets", "&Snippets", ""},
    {Kind::Item, "mnuSnippets", "mnuSnippet0", "[None]", ""},
    {Kind::Separator, "mnuSnippets", "", "", ""},
    {Kind::Item, "mnuSnippets", "mnuSnippetsManage", "&Manage Snippets...", ""},
    {Kind::Menu, "", "mnuView", "&View", ""},
    {Kind::Item, "mnuView", "mnuViewMainToolbar", "&Main Toolbar", ""},
    {Kind::Item, "mnuView", "mnuViewCodeToolbar", "&Code Toolbar", ""},
    {Kind::Item, "mnuView", "mnuViewStatusBar", "&Statusbar", ""},
    {Kind::Item, "mnuView", "mnuViewLineNumbers", "&Line Numbers", ""},
    {Kind::Separator, "mnuView", "", "", ""},
    // Folding
    {Kind::Item, "mnuView", "mnuViewFold", "&Fold", "Ctrl+Shift+["},
    {Kind::Item, "mnuView", "mnuViewUnfold", "&Unfold", "Ctrl+Shift+]"},
    {Kind::Item, "mnuView", "mnuViewToggleFold", "&Toggle Fold", ""},
    {Kind::Item, "mnuView", "mnuViewFoldAll", "Fol&d All", "Ctrl+Alt+["},
    {Kind::Item, "mnuView", "mnuViewUnfoldAll", "U&nfold All", "Ctrl+Alt+]"},
    {Kind::Separator, "mnuView", "", "", ""},
    {Kind::Submenu, "mnuView", "mnuViewAutoFormatting", "&AutoFormatting", ""},
    {Kind::Item, "mnuViewAutoFormatting", "mnuViewAutoFormattingEnable", "&Enable AutoFormat", ""},
    {Kind::Item, "mnuViewAutoFormatting", "mnuViewAutoFormattingReFormatCode", "&Re-format Code",
     ""},
    {Kind::Item, "mnuViewAutoFormatting", "mnuViewAutoFormattingClear", "&Clear Formatting", ""},
    {Kind::Menu, "", "mnuTools", "&Tools", ""},
    {Kind::Item, "mnuTools", "mnuToolsBulkIndenter", "&Bulk Indenter...", ""},
    {Kind::Item, "mnuTools", "mnuToolsFilter", "&CON Filter...", ""},
    {Kind::Separator, "mnuTools", "", "", ""},
    {Kind::Item, "mnuTools", "mnuToolsRun", "&Run Duke Nukem 3D", "F8"},
    {Kind::Item, "mnuTools", "mnuToolsDefinitionEditor", "&Definition Editor...", ""},
    {Kind::Separator, "mnuTools", "", "", ""},
    {Kind::Item, "mnuTools", "mnuToolsOptions", "&Options...", ""},
    {Kind::Menu, "", "mnuHelp", "&Help", ""},
    {Kind::Item, "mnuHelp", "mnuHelpAbout", "&About...", ""},
};

// One toolbar button; "" as key is a separator bar.
struct ButtonEntry {
  // Becomes the action's object name, the "Key" property that ButtonClick sends, and the lookup
  // key for Button().
  const char* key;
  const char* toolTip;
  // Passed with ownIcon to ThemedIcon; several code toolbar rows leave it empty.
  const char* themeIcon;
  const char* ownIcon;
  // True puts the button into the kOpenFileRequired command group.
  bool needsDocument;
};

constexpr ButtonEntry kMainButtons[] = {
    {"New", "New", "document-new", "new", false},
    {"Open", "Open", "document-open", "open", false},
    {"Save", "Save", "document-save", "save", true},
    {"SaveAll", "Save All", "document-save-all", "saveall", true},
    {"", "", "", "", false},
    {"Cut", "Cut", "edit-cut", "cut", true},
    {"Copy", "Copy", "edit-copy", "copy", true},
    {"Paste", "Paste", "edit-paste", "paste", true},
    {"Find", "Find", "edit-find", "find", true},
    {"", "", "", "", false},
    {"Undo", "Undo", "edit-undo", "undo", true},
    {"Redo", "Redo", "edit-redo", "redo", true},
    {"", "", "", "", false},
    {"RunDuke", "Run Duke Nukem 3D", "media-playback-start", "runduke", false},
    {"CONFilter", "CON Filter", "view-filter", "filter", true},
};

// Snippet is the only code button usable without a document.
constexpr ButtonEntry kCodeButtons[] = {
    {"InsertStructure", "Insert Structure", "", "structure", true},
    {"InsertPrimitive", "Insert Primitive", "", "primitive", true},
    {"", "", "", "", false},
    {"Bookmark", "Insert Bookmark", "bookmark-new", "bookmark", true},
    {"Snippet", "Snippet", "", "snippet", false},
    {"", "", "", "", false},
    {"Outdent", "Outdent", "format-indent-less", "outdent", true},
    {"Indent", "Indent", "format-indent-more", "indent", true},
    {"Comment", "Comment", "", "comment", true},
    {"Uncomment", "Uncomment", "", "uncomment", true},
};

// Toolbars and the status bar keep the heights the window's arrangement counts with.
constexpr int kToolbarHeight = 26;
constexpr int kCloseButtonWidth = 21;
constexpr int kCloseButtonHeight = 18;

}  // namespace

// The window is this object's QObject parent, so the commands live as long as the window does.
MainCommands::MainCommands(QMainWindow* window) : QObject(window) {
  BuildMenus(window);
  BuildToolbars(window);
}

// One pass over kMenus: each Menu or Submenu row is entered in menus_ before any later row names
// it as its parent.
void MainCommands::BuildMenus(QMainWindow* window) {
  for (const MenuEntry& entry : kMenus) {
    const QString name = QLatin1String(entry.name);
    if (entry.kind == Kind::Menu) {
      QMenu* menu = window->menuBar()->addMenu(QLatin1String(entry.caption));
      menu->setObjectName(name);
      menus_.insert(name, menu);
      continue;
    }
    QMenu* parent = menus_.value(QLatin1String(entry.parent));
    if (entry.kind == Kind::Submenu) {
      QMenu* menu = parent->addMenu(QLatin1String(entry.caption));
      menu->setObjectName(name);
      menus_.insert(name, menu);
      continue;
    }
    QAction* action = entry.kind == Kind::Separator
                          ? parent->addSeparator()
                          : parent->addAction(QLatin1String(entry.caption));
    // The window, not the menu, becomes the action's owner; the menu still lists and shows it.
    action->setParent(window);
    // An empty shortcut string sets no shortcut.
    if (*entry.shortcut) action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
    // Only named rows are stored, so Item() finds named separators such as mnuFileMRU0 but no
    // unnamed one.
    if (!name.isEmpty()) {
      action->setObjectName(name);
      items_.insert(name, action);
    }
  }
  // Recent-file entries go into the File menu right after the mnuFileMRU0 separator, which stays
  // hidden until SetRecentFiles gets an item.
  recentMenu_ = menus_.value("mnuFile");
  recentSeparator_ = items_.value("mnuFileMRU0");
  recentSeparator_->setVisible(false);
  // The "[None]" snippet placeholder cannot be chosen.
  items_.value("mnuSnippet0")->setEnabled(false);
  for (const char* bar : {"mnuViewMainToolbar", "mnuViewCodeToolbar", "mnuViewStatusBar"})
    items_.value(bar)->setCheckable(true);
  items_.value("mnuViewAutoFormattingEnable")->setCheckable(true);
  items_.value("mnuViewLineNumbers")->setCheckable(true);
}

// Makes a fixed, unmovable toolbar of kToolbarHeight with 16-pixel icons and no context menu in
// the top area. Any action pressed on it that carries a "Key" property is reported through
// ButtonClick.
QToolBar* MainCommands::AddToolbar(QMainWindow* window, const char* name) {
  auto* toolbar = new QToolBar(window);
  toolbar->setObjectName(QLatin1String(name));
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(16, 16));
  toolbar->setFixedHeight(kToolbarHeight);
  toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
  window->addToolBar(Qt::TopToolBarArea, toolbar);
  connect(toolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
    const QString key = action->property("Key").toString();
    // Separators and actions without a "Key" property give an empty key and send nothing.
    if (!key.isEmpty()) emit ButtonClick(key);
  });
  return toolbar;
}

void MainCommands::BuildToolbars(QMainWindow* window) {
  tlbMain_ = AddToolbar(window, "tlbMain");
  // The break puts the code toolbar on its own row under the main toolbar.
  window->addToolBarBreak(Qt::TopToolBarArea);
  tlbCode_ = AddToolbar(window, "tlbCode");
  // A generic lambda, so one body walks both arrays although their lengths differ.
  const auto fill = [this](QToolBar* toolbar, const auto& entries) {
    for (const ButtonEntry& entry : entries) {
      if (!*entry.key) {
        toolbar->addSeparator();
        continue;
      }
      QAction* button = toolbar->addAction(ThemedIcon(entry.themeIcon, entry.ownIcon),
                                           QLatin1String(entry.toolTip));
      button->setObjectName(QLatin1String(entry.key));
      // The same key stored as a property is what the actionTriggered handler reads back.
      button->setProperty("Key", QLatin1String(entry.key));
      if (entry.needsDocument) AddToCommandGroup(button, kOpenFileRequired);
      buttons_.insert(QLatin1String(entry.key), button);
    }
  };
  fill(tlbMain_, kMainButtons);
  fill(tlbCode_, kCodeButtons);

  // The close button stands at the right end of the code toolbar; the window places it.
  cmdClose_ = new QPushButton(QStringLiteral("X"), tlbCode_);
  cmdClose_->setObjectName("cmdClose");
  cmdClose_->setToolTip(QStringLiteral("Close"));
  cmdClose_->setFixedSize(kCloseButtonWidth, kCloseButtonHeight);
  // A click on it does not take keyboard focus.
  cmdClose_->setFocusPolicy(Qt::NoFocus);
  QFont bold = cmdClose_->font();
  bold.setBold(true);
  cmdClose_->setFont(bold);
  AddToCommandGroup(cmdClose_, kOpenFileRequired);
}

// Item, Menu and Button return nullptr for an unknown name, as QHash::value does for a missing
// key.
QAction* MainCommands::Item(const QString& name) const {
  return items_.value(name);
}

QMenu* MainCommands::Menu(const QString& name) const {
  return menus_.value(name);
}

QAction* MainCommands::Button(const QString& key) const {
  return buttons_.value(key);
}

// Built on the first call. Each name must be a named row of kMenus, because TagCommandGroups uses
// the lookup without checking it.
const QStringList& MainCommands::OpenFileRequiredItems() {
  static const QStringList names = {
      "mnuFileClose",
      "mnuFileCloseAll",
      "mnuFileSave",
      "mnuFileSaveAs",
      "mnuFileSaveCopyAs",
      "mnuFileSaveAll",
      "mnuEditClear",
      "mnuEditCopy",
      "mnuEditCut",
      "mnuEditAddBookmark",
      "mnuEditFind",
      "mnuEditFindNext",
      "mnuEditGoto",
      "mnuEditPaste",
      "mnuEditRedo",
      "mnuEditReplace",
      "mnuEditSelectAll",
      "mnuEditSelectLine",
      "mnuEditUndo",
      "mnuEditAdvancedComment",
      "mnuEditAdvancedIndent",
      "mnuEditAdvancedOutdent",
      "mnuEditAdvancedUncomment",
      "mnuEditAdvancedToLower",
      "mnuEditAdvancedToUpper",
      "mnuViewAutoFormattingReFormatCode",
      "mnuViewAutoFormattingClear",
      "mnuViewFold",
      "mnuViewUnfold",
      "mnuViewToggleFold",
      "mnuViewFoldAll",
      "mnuViewUnfoldAll",
      "mnuInsertDateTime",
      "mnuInsertCommentHeader",
      "mnuInsertFromFile",
      "mnuToolsBulkIndenter",
      "mnuToolsFilter",
  };
  return names;
}

// Calling it again sets the same property value again.
void MainCommands::TagCommandGroups() {
  for (const QString& name : OpenFileRequiredItems())
    items_.value(name)->setProperty("Tag", QStringLiteral("[CmdGroup]=OpenFileRequired; "));
}

// Deletes the previous entries, then inserts one numbered action per item before the action that
// follows the separator, so the entries keep item order. Example: items "a", "", "c" give "&1 a",
// a hidden "&2 " and "&3 c", because the number also counts empty items. An empty list removes all
// entries and leaves the separator as it was.
void MainCommands::SetRecentFiles(const std::vector<std::string>& items) {
  // Deleting each action also takes it out of the menu.
  qDeleteAll(recentEntries_);
  recentEntries_.clear();
  // Taken after the old entries are gone, so it is the action that first followed the separator.
  // Past the end QList::value gives nullptr, and insertAction then appends.
  QAction* before =
      recentMenu_->actions().value(recentMenu_->actions().indexOf(recentSeparator_) + 1);
  int number = 0;
  for (const std::string& item : items) {
    ++number;
    recentSeparator_->setVisible(true);
    const QString path = PathText(item);
    QString shown = path;
    shown.replace('&', QLatin1String("&&"));  // a path's "&" is no access key
    auto* entry = new QAction(QStringLiteral("&%1 %2").arg(number).arg(shown), recentMenu_);
    entry->setObjectName(QStringLiteral("mnuFileMRU%1").arg(number));
    // The data keeps the path without the doubled "&", the same path the click sends.
    entry->setData(path);
    entry->setVisible(!item.empty());
    connect(entry, &QAction::triggered, this, [this, path] { emit RecentFileClick(path); });
    recentMenu_->insertAction(before, entry);
    recentEntries_.append(entry);
  }
}

QList<QAction*> MainCommands::RecentEntries() const {
  return recentEntries_;
}
