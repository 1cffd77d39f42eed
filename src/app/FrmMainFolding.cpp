// The main window's fold commands: the View menu's items act on the current document.
#include <QAction>

#include "app/FrmMain.h"
#include "editor/CONEditor.h"

void FrmMain::ConnectFoldingCommands() {
  const std::pair<const char*, void (CONEditor::*)()> commands[] = {
      {"mnuViewFold", &CONEditor::FoldAtCaret},
      {"mnuViewUnfold", &CONEditor::UnfoldAtCaret},
      {"mnuViewToggleFold", &CONEditor::ToggleFoldAtCaret},
      {"mnuViewFoldAll", &CONEditor::FoldAll},
      {"mnuViewUnfoldAll", &CONEditor::UnfoldAll},
  };
  for (const auto& [name, command] : commands)
    ConnectItem(name, [this, command] {
      OnCurrentEditor([command](CONEditor& editor) { (editor.*command)(); });
    });
}
