// The main window's commands: menu items, toolbar buttons, the command group, the status bar
// and the Undo/Redo captions.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "analysis/CBlock.h"
#include "app/CommandGroups.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "outline/OutlineImages.h"
#include "settings/AppSettings.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/UndoKinds.h"

namespace {
// Failures that no handler expected are shown with this number above their description.
constexpr int kFailureInternal = 51;
}  // namespace

// Commands whose windows come with later work (the insertion windows, snippets, Options, About,
// the filter, running the game) are in the menus and toolbars but not connected yet.
void FrmMain::ConnectMenus() {
  ConnectCheckCommands();
  // Handlers that act on the current document read currentCON_ when the item is clicked, not when
  // it is connected, because the lambdas capture this and look up the member at that time.
  ConnectItem("mnuFileNew", [this] { NewDocument(); });
  ConnectItem("mnuFileOpen", &FrmMain::OpenDocument);
  ConnectItem("mnuFileClose", [this] { CloseDocument(currentCON_); });
  ConnectItem("mnuFileCloseAll", [this] { CloseAllDocuments(); });
  ConnectItem("mnuFileSave", [this] { SaveDocument(currentCON_); });
  ConnectItem("mnuFileSaveAs", [this] { SaveDocumentAs(currentCON_); });
  ConnectItem("mnuFileSaveCopyAs", [this] { SaveDocumentCopyAs(currentCON_); });
  ConnectItem("mnuFileSaveAll", &FrmMain::SaveAllDocuments);
  ConnectItem("mnuFileExit", [this] { RequestClose(); });
  // Each recent-file item reports its path through this one MainCommands signal, so items rebuilt
  // by SetRecentFiles need no connections of their own here.
  connect(commands_, &MainCommands::RecentFileClick, this, &FrmMain::OpenRecentFile);

  // Undo and Redo captions are refreshed just before the Edit menu opens, because typing changes
  // the undo stack without going through EditUndo or EditRedo. With no tab open there is no editor
  // to ask, so nothing is refreshed.
  connect(commands_->Menu("mnuEdit"), &QMenu::aboutToShow, this, [this] {
    if (tabFiles_->Count() > 0) UpdateUndoRedo(currentCON_);
  });
  ConnectItem("mnuEditUndo", &FrmMain::EditUndo);
  ConnectItem("mnuEditRedo", &FrmMain::EditRedo);
  ConnectItem("mnuEditCut", [this] { OnCurrentEditor([](CONEditor& e) { e.SelCut(); }); });
  ConnectItem("mnuEditCopy", [this] { OnCurrentEditor([](CONEditor& e) { e.SelCopy(); }); });
  ConnectItem("mnuEditPaste", [this] { OnCurrentEditor([](CONEditor& e) { e.SelPaste(); }); });
  ConnectItem("mnuEditClear", [this] { OnCurrentEditor([](CONEditor& e) { e.SelClear(); }); });
  ConnectItem("mnuEditSelectAll", [this] { OnCurrentEditor([](CONEditor& e) { e.SelectAll(); }); });
  ConnectItem("mnuEditSelectLine",
              [this] { OnCurrentEditor([](CONEditor& e) { e.SelectLine(e.SelLine()); }); });

  // Each bar is captured by value, so each View item toggles only its own bar. ViewBars also
  // drives ShowBarChecks, so the pairs stay in one place.
  for (const auto& [item, bar] : ViewBars())
    connect(item, &QAction::triggered, this, [this, bar] { ToggleBar(bar); });
  ConnectItem("mnuViewAutoFormattingEnable", &FrmMain::ToggleAutoFormat);
  ConnectItem("mnuViewLineNumbers", &FrmMain::ToggleLineNumbers);
  ConnectItem("mnuViewAutoFormattingReFormatCode",
              [this] { OnCurrentEditor([](CONEditor& e) { e.FormatCode(); }); });
  ConnectItem("mnuViewAutoFormattingClear",
              [this] { OnCurrentEditor([](CONEditor& e) { e.ClearColoring(); }); });

  ConnectEditingCommands();
  ConnectBookmarkCommands();
  ConnectSnippetCommands();
  ConnectInsertionCommands();
  ConnectNavigationCommands();
  ConnectFoldingCommands();
  ConnectDialectCommands();
  ConnectArtCommands();
  ConnectStructureCommands();

  // Toolbar buttons report only their key and are sorted out in ButtonClick. Menu items, by
  // contrast, are connected one by one above.
  connect(commands_, &MainCommands::ButtonClick, this, &FrmMain::ButtonClick);
  ConnectServiceCommands();
  // The close button beside the tabs closes whichever document is current at the moment it is
  // clicked.
  connect(commands_->CloseButton(), &QPushButton::clicked, this,
          [this] { CloseDocument(currentCON_); });
}

void FrmMain::ButtonClick(const QString& key) {
  // Editing buttons are tried first, and a true result means the key was handled. Other keys go
  // through the chain below, and a key matching none of them does nothing.
  if (EditingButtonClick(key)) return;
  if (key == "New") {
    NewDocument();
  } else if (key == "Open") {
    OpenDocument();
  } else if (key == "Save") {
    SaveDocument(currentCON_);
  } else if (key == "SaveAll") {
    SaveAllDocuments();
  } else if (key == "Cut") {
    OnCurrentEditor([](CONEditor& e) { e.SelCut(); });
  } else if (key == "Copy") {
    OnCurrentEditor([](CONEditor& e) { e.SelCopy(); });
  } else if (key == "Paste") {
    OnCurrentEditor([](CONEditor& e) { e.SelPaste(); });
  } else if (key == "Undo") {
    EditUndo();
  } else if (key == "Redo") {
    EditRedo();
  } else if (key == "Snippet") {
    // The Snippets menu drops down under its button.
    QToolBar* toolbar = commands_->CodeToolbar();
    // actionGeometry gives the button's rectangle in toolbar coordinates. Its bottom-left corner
    // is mapped to the screen because popup takes global coordinates.
    const QRect button = toolbar->actionGeometry(commands_->Button(key));
    commands_->Menu("mnuSnippets")->popup(toolbar->mapToGlobal(button.bottomLeft()));
  }
}

void FrmMain::ShowUnexpectedFailure(const std::exception& failure) {
  // The exception text is read as local 8-bit text and shown below kFailureInternal.
  Dialogs::ShowFailure(this, kFailureInternal, QString::fromLocal8Bit(failure.what()));
}

void FrmMain::EditUndo() {
  OnCurrentEditor([](CONEditor& e) { e.Undo(); });
  // The captions are refreshed right after the step, because the undo stack now has a different
  // top entry, or none.
  UpdateUndoRedo(currentCON_);
}

void FrmMain::EditRedo() {
  OnCurrentEditor([](CONEditor& e) { e.Redo(); });
  UpdateUndoRedo(currentCON_);
}

void FrmMain::SetDocumentCommands(bool enabled) {
  // Every command in the kOpenFileRequired group is switched together. CreateDocument passes true
  // and ShowNoDocument passes false.
  SetCommandGroup(this, kOpenFileRequired, enabled, GroupProperty::Enabled);
}

void FrmMain::FlashStatus(const QString& text) {
  barStatus_->FlashStatus(text);
}

void FrmMain::UpdateUndoRedo(int slot) {
  const CONEditor* editor = Editor(slot);
  // A slot with no editor, such as a closed one, leaves the captions as they are.
  if (!editor) return;
  const auto update = [](QAction* item, QAction* button, const char* caption, bool can, int kind) {
    // The caption is the base text, a space, then UndoTypeName(kind), as in "&Undo " followed by
    // that name. With nothing to undo or redo, the caption is the bare base text and both the item
    // and the button are disabled.
    const QString text =
        can ? QLatin1String(caption) + " " + QString::fromStdString(UndoTypeName(kind))
            : QLatin1String(caption);
    // Properties are set only when they differ, since this runs on every opening of the Edit menu
    // and after every undo or redo.
    if (item->text() != text) item->setText(text);
    if (item->isEnabled() != can) item->setEnabled(can);
    if (button->isEnabled() != can) button->setEnabled(can);
  };
  update(commands_->Item("mnuEditUndo"), commands_->Button("Undo"), "&Undo", editor->CanUndo(),
         editor->UndoType());
  update(commands_->Item("mnuEditRedo"), commands_->Button("Redo"), "&Redo", editor->CanRedo(),
         editor->RedoType());
}

void FrmMain::ShowCurrentBlock(const std::shared_ptr<CBlock>& block) {
  // A missing block, or one that belongs to no structure, resets the status text to Ready.
  if (!block || !block->Structure()) {
    barStatus_->SetStatus(QStringLiteral("Ready"));
    return;
  }
  const CStructure& structure = *block->Structure();
  // Structure names and block text are Cp1252 bytes, converted for display. They are shown as the
  // name, a colon and the block text, next to the structure's image.
  barStatus_->SetStatus(FromCp1252(structure.StructureName() + ": " + block->ToString()),
                        StructureImage(structure.ImageID()));
  // The outline of the current document selects the same block, if that document has a tree.
  if (CONTree* tree = Tree(currentCON_)) tree->SelectBlock(*block);
}

std::vector<std::pair<QAction*, QWidget*>> FrmMain::ViewBars() const {
  return {{commands_->Item("mnuViewMainToolbar"), commands_->MainToolbar()},
          {commands_->Item("mnuViewCodeToolbar"), commands_->CodeToolbar()},
          {commands_->Item("mnuViewStatusBar"), barStatus_}};
}

void FrmMain::ShowBarChecks() {
  // isHidden is used rather than isVisible, so a bar still counts as shown while the main window
  // itself is hidden or minimised.
  for (const auto& [item, bar] : ViewBars())
    item->setChecked(!bar->isHidden());
}

// The freed room goes to the tab strip and the side panels.
void FrmMain::ToggleBar(QWidget* bar) {
  // setVisible(isHidden()) shows a hidden bar and hides a shown one.
  bar->setVisible(bar->isHidden());
  // The checks are rebuilt from the bars' real state rather than trusting the check that Qt
  // flipped on the clicked item.
  ShowBarChecks();
  LayoutWindow();
}

void FrmMain::ToggleAutoFormat() {
  // The stored value is flipped between "yes" and "no" first, and then every editor is brought in
  // line with it.
  AppSettings().WriteSetting("Code_AutoFormat", SettingIsOn("Code_AutoFormat") ? "no" : "yes");
  ApplyAutoFormat();
}

void FrmMain::ToggleLineNumbers() {
  AppSettings().WriteSetting("Editor_LineNumbers",
                             SettingIsOn("Editor_LineNumbers") ? "no" : "yes");
  ApplyLineNumbers();
}

void FrmMain::ApplyLineNumbers() {
  const bool shown = SettingIsOn("Editor_LineNumbers");
  commands_->Item("mnuViewLineNumbers")->setChecked(shown);
  // Every open document follows the setting, not only the current one.
  for (const auto& [slot, controls] : slots_)
    controls.editor->SetLineNumbers(shown);
}

void FrmMain::ApplyAutoFormatCheck() {
  // Only sets the View check from the setting, without touching the editors. ApplyAutoFormat uses
  // it before re-colouring.
  commands_->Item("mnuViewAutoFormattingEnable")->setChecked(SettingIsOn("Code_AutoFormat"));
}

void FrmMain::ApplyAutoFormat() {
  ApplyAutoFormatCheck();
  const bool on = SettingIsOn("Code_AutoFormat");
  for (const auto& [slot, controls] : slots_) {
    try {
      if (on)
        controls.editor->FormatCode();
      else
        controls.editor->ClearColoring();
    } catch (const std::exception& failure) {
      // The first failure is reported, and the documents after it in slots_ are left as they were.
      ShowUnexpectedFailure(failure);
      return;
    }
  }
}
