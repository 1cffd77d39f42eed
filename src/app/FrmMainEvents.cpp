// The main window's reactions to the events of each document's editor and object tree.
#include <QProgressBar>

#include "analysis/CParser.h"
#include "app/FrmMain.h"
#include "app/MainStatusBar.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "ui/Dialogs.h"

void FrmMain::ConnectDocument(int slot) {
  CONEditor* editor = Editor(slot);
  connect(editor, &CONEditor::FileLoadBegin, this, &FrmMain::EditorLoadBegin);
  connect(editor, &CONEditor::FileLoadEnd, this, [this, slot] { EditorLoadEnd(slot); });
  connect(editor, &CONEditor::DirtyStateChanged, this,
          [this, slot] { UpdateDocumentCaption(slot); });
  connect(editor, &CONEditor::FilenameChanged, this, [this, slot] { UpdateDocumentCaption(slot); });
  connect(editor, &CONEditor::SelChange, this,
          [this](long line, long column) { barStatus_->ShowCursorPosition(line, column); });
  connect(editor, &CONEditor::SelBlockChange, this, &FrmMain::ShowCurrentBlock);
  connect(editor, &CONEditor::Change, this, [this, slot] { UpdateUndoRedo(slot); });
  connect(editor, &CONEditor::ParseProgress, this, &FrmMain::EditorParseProgress);

  CONTree* tree = Tree(slot);
  connect(tree, &CONTree::ObjectClick, this, &FrmMain::TreeObjectClick);
  connect(tree, &CONTree::ObjectDelete, this, &FrmMain::TreeObjectDelete);
}

void FrmMain::EditorLoadBegin() {
  prg_->show();
  LayoutWindow();
  SetDocumentCommands(false);
}

void FrmMain::EditorLoadEnd(int slot) {
  prg_->hide();
  SetDocumentCommands(true);
  UpdateDocumentCaption(slot);
}

void FrmMain::EditorParseProgress(long position, long total) {
  if (position >= total) return;
  // The bar counts in ints; scripts beyond 2 GB are not opened.
  prg_->setMaximum(static_cast<int>(total));
  prg_->setValue(static_cast<int>(position));
}

void FrmMain::TreeObjectClick(const std::shared_ptr<CBlock>& block) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !block) return;
  try {
    editor->GotoBlock(*block);
    editor->setFocus();
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

void FrmMain::TreeObjectDelete(const std::shared_ptr<CBlock>& block) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !block) return;
  CParser& parser = editor->Parser();
  if (parser.Blocks().Contains(block->Index())) parser.Blocks().Delete(block->Index());
}
