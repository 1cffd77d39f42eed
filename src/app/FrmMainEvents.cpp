// The main window's reactions to the events of each document's editor and object tree.
#include <Qsci/qsciscintillabase.h>
#include <QKeyEvent>
#include <QProgressBar>

#include "analysis/CParser.h"
#include "app/FrmMain.h"
#include "app/MainStatusBar.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "ui/Dialogs.h"

void FrmMain::ConnectDocument(int slot) {
  CONEditor* editor = Editor(slot);
  ConnectDocumentCheck(slot);
  ConnectDocumentNavigation(slot);
  ConnectDocumentDialect(slot);
  connect(editor, &CONEditor::FileLoadBegin, this, [this, slot] { EditorLoadBegin(slot); });
  connect(editor, &CONEditor::FileLoadEnd, this, [this, slot] { EditorLoadEnd(slot); });
  connect(editor, &CONEditor::DirtyStateChanged, this,
          [this, slot] { UpdateDocumentCaption(slot); });
  connect(editor, &CONEditor::FilenameChanged, this, [this, slot] { UpdateDocumentCaption(slot); });
  // The status bar and the tree speak of the current document only; a document behind it
  // is announced again when its tab is chosen.
  connect(editor, &CONEditor::SelChange, this, [this, slot](long line, long column) {
    if (slot == currentCON_) barStatus_->ShowCursorPosition(line, column);
  });
  connect(editor, &CONEditor::SelBlockChange, this,
          [this, slot](const std::shared_ptr<CBlock>& block) {
            if (slot == currentCON_) ShowCurrentBlock(block);
          });
  connect(editor, &CONEditor::Change, this, [this, slot] { UpdateUndoRedo(slot); });
  connect(editor, &CONEditor::ParseProgress, this, &FrmMain::EditorParseProgress);
  connect(editor, &CONEditor::StatusMessage, this, &FrmMain::FlashStatus);

  if (auto* text = editor->findChild<QsciScintillaBase*>()) {
    // The Insert key switches overtype inside the text control, which reports nothing of it.
    text->installEventFilter(this);
    // The text control takes every dropped address itself and only reports it.
    connect(text, &QsciScintillaBase::SCN_URIDROPPED, this, [this](const QUrl& url) {
      if (url.isLocalFile()) OpenDroppedFiles({url.toLocalFile()});
    });
  }

  CONTree* tree = Tree(slot);
  connect(tree, &CONTree::ObjectClick, this, &FrmMain::TreeObjectClick);
  connect(tree, &CONTree::ObjectDelete, this, &FrmMain::TreeObjectDelete);
  ConnectBookmarks(slot);
  ConnectDocumentInsertion(slot);
  ConnectDocumentRecovery(slot);
  ConnectDocumentStructure(slot);
}

void FrmMain::EditorLoadBegin(int slot) {
  // The load's parse replaces every block without a word about the old ones (a file read
  // again): the tree starts over from its folders.
  CONTree* tree = Tree(slot);
  tree->InitRoot();
  tree->InitCategories(slot);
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
  // In percents: a script reports each of its thousands of blocks, and the bar redraws only
  // when the figure it shows changes.
  prg_->setMaximum(100);
  prg_->setValue(static_cast<int>(position * 100 / total));
}

void FrmMain::TreeObjectClick(const std::shared_ptr<CBlock>& block) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !block) return;
  try {
    editor->GotoBlock(*block);  // the status bar follows its selection
    editor->setFocus();
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

// The block goes with its text: the tree shows what the script holds.
void FrmMain::TreeObjectDelete(const std::shared_ptr<CBlock>& block) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !block) return;
  try {
    editor->RemoveBlock(*block);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea_ && event->type() == QEvent::Resize) LayoutWindow();
  if ((event->type() == QEvent::KeyRelease &&
       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) ||
      event->type() == QEvent::FocusIn)
    ShowOvertype();
  return QMainWindow::eventFilter(watched, event);
}

void FrmMain::ShowOvertype() {
  const CONEditor* editor = Editor(currentCON_);
  const auto* text = editor ? editor->findChild<QsciScintillaBase*>() : nullptr;
  if (!text) {
    barStatus_->ShowOvertype(std::nullopt);
    return;
  }
  barStatus_->ShowOvertype(text->SendScintilla(QsciScintillaBase::SCI_GETOVERTYPE) != 0);
}
