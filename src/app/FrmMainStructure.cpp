// The main window's Insert Structure: the window opened from the Insert menu, the code toolbar,
// the object tree and the editor's context menu, and the writing of its block into the
// document it was opened for.
#include <QAction>
#include <QPointer>
#include <QTimer>

#include "analysis/ActorNames.h"
#include "analysis/CParser.h"
#include "app/CommandGroups.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmStructure.h"
#include "outline/CONTree.h"
#include "ui/Dialogs.h"

namespace {

const QString kDocumentClosed = QStringLiteral(
    "The document the Insert Structure window was opened for has been closed. Nothing was "
    "saved.");
const QString kBlockChanged = QStringLiteral(
    "The block the Insert Structure window was opened for has changed since. Nothing was saved: "
    "open the window again on the block.");

}  // namespace

void FrmMain::ConnectStructureCommands() {
  // The window writes into a document: without one there is nowhere to write.
  AddToCommandGroup(commands_->Item("mnuInsertStructure"), kOpenFileRequired);
  SetDocumentCommands(!slots_.empty());
  ConnectItem("mnuInsertStructure", &FrmMain::InsertFirstStructure);
  connect(commands_, &MainCommands::ButtonClick, this, [this](const QString& key) {
    if (key == QLatin1String("InsertStructure")) InsertFirstStructure();
  });
}

void FrmMain::ConnectDocumentStructure(int slot) {
  connect(Tree(slot), &CONTree::ObjectAdd, this, &FrmMain::InsertStructure);
  connect(Tree(slot), &CONTree::ObjectDblClick, this,
          [this, slot](const std::shared_ptr<CBlock>& block) { EditBlock(slot, block); });
  connect(Editor(slot), &CONEditor::ObjectEdit, this,
          [this, slot](const std::shared_ptr<CBlock>& block) { EditBlock(slot, block); });
}

void FrmMain::InsertFirstStructure() {
  const auto& structures = Definition().Structures();
  if (structures.begin() != structures.end()) InsertStructure(*structures.begin());
}

void FrmMain::InsertStructure(const std::shared_ptr<CStructure>& structure) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !structure) return;
  QPointer<CONEditor> target = editor;
  FrmStructure window(editor->Parser(), this);
  window.SetIsAdding(true);
  CBlock fresh;
  fresh.SetParent(&editor->Parser());
  fresh.SetStructure(structure);
  window.SetBlock(fresh);
  window.SetSaveHandler([this, target, &window](const std::string&, CBlock& block) {
    return AppendBlockText(target, std::string(block.Text()), &window);
  });
  RunStructureWindow(window, target);
}

// The block is edited at the place it has now; a later change of that place refuses the save.
void FrmMain::EditBlock(int slot, const std::shared_ptr<CBlock>& block) {
  CONEditor* editor = Editor(slot);
  if (!editor || !block) return;
  try {
    editor->CleanUpBlocks();
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
    return;
  }
  long begin = 0, end = 0;
  editor->GetRangeFromBlock(*block, begin, end);
  if (begin < 0) return;  // the clean-up found it gone
  QPointer<CONEditor> target = editor;
  InsertionTarget range(editor->Text(), size_t(begin), size_t(end - begin), false);
  FrmStructure window(editor->Parser(), this);
  window.SetIsAdding(false);
  window.SetBlock(*block);
  connect(editor, &CONEditor::TextChanging, &window,
          [&range](long position, long removed, long inserted) {
            range.FollowEdit(size_t(position), size_t(removed), size_t(inserted));
          });
  window.SetSaveHandler(
      [this, target, &range, &window](const std::string& savedText, CBlock& edited) {
        const std::string code(edited.Text());
        if (code == savedText && target) return true;  // nothing to write
        return ReplaceBlockText(target, range, code, &window);
      });
  if (RunStructureWindow(window, target) && block->IsPlaced() && Tree(slot))
    Tree(slot)->UpdateBlock(*block);
}

bool FrmMain::RunStructureWindow(FrmStructure& window, const QPointer<CONEditor>& target) {
  // The actor builder offers the actors of the document the window writes to.
  window.Panel().SetActorNames(
      [target] { return target ? ActorNames(target->Parser()) : std::vector<std::string>(); });
  const bool parsing = tmrCodeUpdate_->isActive();
  tmrCodeUpdate_->stop();
  window.exec();
  if (parsing) tmrCodeUpdate_->start();
  return !window.IsCancelled();
}

// At the end of the text, on a line of its own, selected: the parse then finds the block.
bool FrmMain::AppendBlockText(CONEditor* editor, const std::string& code, QWidget* window) {
  if (!editor) {
    Dialogs::Current().Message(window, kDocumentClosed, Dialogs::Buttons::Ok,
                               Dialogs::Icon::Warning, QString());
    return false;
  }
  const std::string_view text = editor->Text();
  const std::string lineBreak = !text.empty() && text.back() != '\n' ? "\r\n" : "";
  const long start = long(text.size() + lineBreak.size());
  try {
    editor->SetSelStart(long(text.size()));
    editor->SetSelLength(0);
    editor->InsertText(lineBreak + code, false);
    editor->SetSelStart(start);
    editor->SetSelLength(long(editor->Text().size()) - start);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
    return false;
  }
  editor->setFocus();
  return true;
}

// In place of the block's text; the line breaks around it stay.
bool FrmMain::ReplaceBlockText(CONEditor* editor, const InsertionTarget& target,
                               const std::string& code, QWidget* window) {
  const QString refusal = !editor                              ? kDocumentClosed
                          : !target.StillHolds(editor->Text()) ? kBlockChanged
                                                               : QString();
  if (!refusal.isEmpty()) {
    Dialogs::Current().Message(window, refusal, Dialogs::Buttons::Ok, Dialogs::Icon::Warning,
                               QString());
    return false;
  }
  try {
    editor->SetSelStart(long(target.Start()));
    editor->SetSelLength(long(target.Length()));
    editor->InsertText(target.TextFor(code), true);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
    return false;
  }
  editor->setFocus();
  return true;
}
