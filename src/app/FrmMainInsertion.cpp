// The main window's Insert Primitive: the window it opens, the document and the place its code
// goes to, and the editor's request to edit the primitive on the caret's line.
#include <QAction>

#include "analysis/ActorNames.h"
#include "app/CommandGroups.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "ui/PathText.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmPrimitive.h"
#include "settings/AppSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/ProgramFolders.h"
#include "settings/ui/FrmOptions.h"
#include "ui/Dialogs.h"

void FrmMain::ConnectInsertionCommands() {
  // The window writes into a document: without one there is nowhere to write.
  AddToCommandGroup(commands_->Item("mnuInsertPrimitive"), kOpenFileRequired);
  SetDocumentCommands(!slots_.empty());
  ConnectItem("mnuInsertPrimitive", &FrmMain::InsertPrimitive);
  connect(commands_, &MainCommands::ButtonClick, this, [this](const QString& key) {
    if (key == QLatin1String("InsertPrimitive")) InsertPrimitive();
  });
}

void FrmMain::ConnectDocumentInsertion(int slot) {
  CONEditor* editor = Editor(slot);
  connect(editor, &CONEditor::KeyWordEdit, this,
          [this, editor](const std::shared_ptr<CPrimitive>& primitive, const std::string& text) {
            EditPrimitive(*editor, primitive, text);
          });
  connect(editor, &CONEditor::TextChanging, this,
          [this, editor](long position, long removed, long inserted) {
            if (primitiveTarget_ && primitiveEditor_ == editor)
              primitiveTarget_->FollowEdit(size_t(position), size_t(removed), size_t(inserted));
          });
}

FrmPrimitive* FrmMain::PrimitiveWindow() const {
  return primitiveWindow_;
}

void FrmMain::InsertPrimitive() {
  if (CONEditor* editor = Editor(currentCON_)) OpenPrimitiveWindow(*editor, false);
}

void FrmMain::EditPrimitive(CONEditor& editor, const std::shared_ptr<CPrimitive>& primitive,
                            const std::string& text) {
  if (!primitive) return;
  FrmPrimitive& window = OpenPrimitiveWindow(editor, true);
  if (window.SetSelectedPrimitive(*primitive)) window.SetCodeText(text);
}

// The window stays loaded after Cancel and keeps what was entered; it now writes to the
// editor's selection as it is at this moment.
FrmPrimitive& FrmMain::OpenPrimitiveWindow(CONEditor& editor, bool replacesLine) {
  primitiveEditor_ = &editor;
  primitiveTarget_.emplace(editor.Text(), size_t(editor.SelStart()), size_t(editor.SelLength()),
                           replacesLine);
  if (!primitiveWindow_) {
    primitiveWindow_ = new FrmPrimitive(this);
    primitiveDefinitionFile_.clear();  // a new window holds no definition yet
    primitiveWindow_->SetInsertHandler(
        [this](const std::string& code) { return InsertPrimitiveCode(code); });
    primitiveWindow_->SetOptionsHandler([this] {
      QString changed;
      const auto record =
          connect(this, &FrmMain::OptionsApplied, this, [&](const QString& c) { changed = c; });
      ShowOptions(FrmOptions::FileLocations);
      disconnect(record);
      return changed;
    });
    // The actors of the document the window writes to, while it is open.
    primitiveWindow_->Panel().SetActorNames([this] {
      for (const auto& [slot, controls] : slots_)
        if (primitiveEditor_ && controls.editor == primitiveEditor_)
          return ActorNames(primitiveEditor_->Parser());
      return std::vector<std::string>();
    });
  }
  // The window offers the words of the document's dialect; it reads them again only when the
  // dialect's file differs from the one it holds, so what was entered stays otherwise.
  const std::string definitionFile = DialectDefinitionFile(DialectOf(editor));
  if (definitionFile != primitiveDefinitionFile_) {
    primitiveDefinitionFile_ = definitionFile;
    primitiveWindow_->Load(definitionFile);
  }
  primitiveWindow_->show();
  primitiveWindow_->raise();
  primitiveWindow_->activateWindow();
  return *primitiveWindow_;
}

// Only into the document and the lines the window was opened for, and only while they read
// as they did then.
bool FrmMain::InsertPrimitiveCode(const std::string& code) {
  int target = 0;
  for (const auto& [slot, controls] : slots_)
    if (primitiveEditor_ && controls.editor == primitiveEditor_) target = slot;
  CONEditor* editor = Editor(target);
  QString refusal;
  if (!editor)
    refusal = QStringLiteral(
        "The document the Insert Primitive window was opened for has been "
        "closed. Nothing was inserted.");
  else if (!primitiveTarget_ || !primitiveTarget_->StillHolds(editor->Text()))
    refusal = QStringLiteral(
        "The line the Insert Primitive window was opened for has changed "
        "since. Nothing was inserted: open the window again where the "
        "code should go.");
  if (!refusal.isEmpty()) {
    Dialogs::Current().Message(primitiveWindow_, refusal, Dialogs::Buttons::Ok,
                               Dialogs::Icon::Warning, QString());
    return false;
  }
  // The document comes to the front (tabs are keyed "K" and the slot).
  if (target != currentCON_) tabFiles_->Select(QStringLiteral("K%1").arg(target));
  const InsertionTarget place = *primitiveTarget_;
  primitiveTarget_.reset();
  try {
    editor->SetSelStart(long(place.Start()));
    editor->SetSelLength(long(place.Length()));
    editor->InsertText(place.TextFor(code), true);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
    return false;
  }
  editor->setFocus();
  return true;
}
