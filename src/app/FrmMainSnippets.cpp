// The main window's Snippets menu, the snippet windows it opens, and the script filter.
#include <QAction>
#include <QTimer>
#include <QMenu>

#include "app/CommandGroups.h"
#include "app/FrmFilter.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "core/ModMain.h"
#include "core/ModString.h"
#include "editor/CONEditor.h"
#include "snippets/SnippetStore.h"
#include "snippets/ui/FrmInsertSnippet.h"
#include "snippets/ui/FrmManageSnippets.h"
#include "ui/Cp1252.h"

namespace {
// Snippet entries carry their snippet's key under this property.
const char* const kSnippetKey = "snippetKey";
}  // namespace

// Building the menu once here gives it its entries from the start, and every applied Options
// change rebuilds it, whatever settings that change named.
void FrmMain::ConnectSnippetCommands() {
  ConnectItem("mnuSnippetsManage", &FrmMain::ManageSnippets);
  ConnectItem("mnuToolsFilter", &FrmMain::RunScriptFilter);
  connect(commands_, &MainCommands::ButtonClick, this, [this](const QString& key) {
    if (key == "CONFilter") RunScriptFilter();
  });
  connect(this, &FrmMain::OptionsApplied, this, &FrmMain::BuildSnippetsMenu);
  BuildSnippetsMenu();
}

// Only entries carrying the snippet-key property are deleted, so "[None]", the separator and the
// fixed items survive each rebuild, and repeated calls never pile up duplicates.
void FrmMain::BuildSnippetsMenu() {
  QMenu* menu = commands_->Menu("mnuSnippets");
  for (QAction* entry : menu->actions())
    if (entry->property(kSnippetKey).isValid()) delete entry;
  QAction* none = commands_->Item("mnuSnippet0");
  // "[None]" shows only when the store holds no snippets.
  none->setVisible(AppSnippets().Snippets().Count() == 0);
  // The entries go between "[None]" and the separator.
  QAction* separator = menu->actions().at(menu->actions().indexOf(none) + 1);
  // k numbers the object names from mnuSnippet1 on, after mnuSnippet0, the "[None]" item.
  int k = 0;
  for (const auto& snippet : AppSnippets().Snippets()) {
    auto* entry = new QAction(FromCp1252(snippet->ToString()), menu);
    entry->setObjectName(QStringLiteral("mnuSnippet%1").arg(++k));
    // The entry keeps the snippet's Index, not its place in the menu: InsertSnippet looks the
    // snippet up by that key when the entry is clicked.
    entry->setProperty(kSnippetKey, snippet->Index());
    AddToCommandGroup(entry, kOpenFileRequired);
    const int key = snippet->Index();
    connect(entry, &QAction::triggered, this, [this, key] { InsertSnippet(key); });
    menu->insertAction(separator, entry);
  }
  // The new entries were created after the last enabling pass, so the current document state is
  // applied to them again.
  SetDocumentCommands(!slots_.empty());
}

// A key whose snippet is gone, or no current document, inserts nothing. A snippet without fields
// goes in as it is; one with fields opens a window for their values first. Failures are reported,
// not passed on.
void FrmMain::InsertSnippet(int key) {
  const auto snippet = AppSnippets().Snippets().Peek(key);
  CONEditor* editor = Editor(currentCON_);
  if (!snippet || !editor) return;
  try {
    if (snippet->Fields().Count() == 0) {
      editor->InsertText(snippet->Text(), true);
      return;
    }
    FrmInsertSnippet window(this);
    window.SetSnippet(snippet);
    window.exec();
    if (!window.IsCancelled()) editor->InsertText(window.InsertText(), true);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

// The menu follows each change while the window is open, and is built once more after it closes.
void FrmMain::ManageSnippets() {
  FrmManageSnippets window(this);
  connect(&window, &FrmManageSnippets::SnippetsChanged, this, &FrmMain::BuildSnippetsMenu);
  window.exec();
  BuildSnippetsMenu();
}

// Only documents with a file name are offered to the filter, named by the file name part of their
// path.
void FrmMain::RunScriptFilter() {
  std::vector<FrmFilter::NamedDocument> named;
  for (const auto& [slot, controls] : slots_)
    if (!IsBlankText(controls.editor->Filename()))
      named.push_back({FromCp1252(FileNamePart(controls.editor->Filename())), controls.editor});
  // The background parse waits while the filter lists and copies the blocks.
  const bool parsing = tmrCodeUpdate_->isActive();
  tmrCodeUpdate_->stop();
  try {
    FrmFilter window(Definition(), Editor(currentCON_), std::move(named), this);
    window.exec();
    // The filter's result goes into a new document; the current one is left unchanged.
    if (!window.IsCancelled()) Editor(NewDocument())->SetText(window.FilterText());
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
  if (parsing) tmrCodeUpdate_->start();
}
