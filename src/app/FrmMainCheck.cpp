// The script check in the main window: Tools > Check Script (F7) checks the current script at
// once and lists its findings in a panel under the documents (a double-click goes to the
// line); F4 and Shift+F4 go to the next and previous finding; the status bar counts them.
// The panel and the count always show the current document's findings (TabClick).
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <utility>

#include "app/FindingsPanel.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "editor/CONEditor.h"

namespace {

// A hidden panel is filled when it is shown, not after every check: a large script has
// thousands of findings.
void FillFindingsPanel(FindingsPanel& panel, const CONEditor* editor) {
  panel.ShowFindings(editor ? editor->CheckFindings() : std::vector<CheckFinding>());
}

}  // namespace

void FrmMain::ConnectCheckCommands() {
  QMenu* tools = commands_->Menu(QStringLiteral("mnuTools"));
  QAction* before = commands_->Item(QStringLiteral("mnuToolsRun"));
  auto item = [&](const char* name, const char* caption, const char* shortcut) {
    auto* action = new QAction(QString::fromLatin1(caption), tools);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    tools->insertAction(before, action);
    return action;
  };
  QAction* check = item("mnuToolsCheckScript", "&Check Script", "F7");
  QAction* next = item("mnuToolsNextFinding", "&Next Finding", "F4");
  QAction* previous = item("mnuToolsPreviousFinding", "&Previous Finding", "Shift+F4");
  tools->insertSeparator(before);

  findingsPanel_ = new FindingsPanel;
  dockFindings_ = new QDockWidget(tr("Findings"), this);
  dockFindings_->setObjectName(QStringLiteral("dockFindings"));
  dockFindings_->setWidget(findingsPanel_);
  addDockWidget(Qt::BottomDockWidgetArea, dockFindings_);
  dockFindings_->hide();
  connect(dockFindings_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (!visible || !findingsStale_) return;
    FillFindingsPanel(*findingsPanel_, Editor(currentCON_));
    findingsStale_ = false;
  });
  lblFindings_ = new QLabel;
  lblFindings_->setObjectName(QStringLiteral("lblFindings"));
  lblFindings_->setAccessibleName(tr("Finding counts"));
  statusBar()->addPermanentWidget(lblFindings_);

  connect(check, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) {
      editor->CheckScript();
      if (std::exchange(findingsStale_, false)) FillFindingsPanel(*findingsPanel_, editor);
      if (dockFindings_->isHidden()) {
        dockFindings_->show();
        // A few lines' height, leaving the documents most of the window.
        resizeDocks({dockFindings_}, {findingsPanel_->fontMetrics().height() * 8}, Qt::Vertical);
      }
    }
  });
  connect(next, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) editor->GotoNextFinding();
  });
  connect(previous, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) editor->GotoPreviousFinding();
  });
  connect(findingsPanel_, &FindingsPanel::FindingChosen, this, &FrmMain::GotoFinding);
}

void FrmMain::ConnectDocumentCheck(int slot) {
  connect(Editor(slot), &CONEditor::FindingsChanged, this, [this, slot] {
    if (slot == currentCON_) ShowFindings();
  });
}

void FrmMain::ShowFindings() {
  const CONEditor* editor = Editor(currentCON_);
  findingsStale_ = dockFindings_->isHidden();
  if (!editor) {
    FillFindingsPanel(*findingsPanel_, nullptr);
    lblFindings_->clear();
    return;
  }
  if (!findingsStale_) FillFindingsPanel(*findingsPanel_, editor);
  int errors = 0;
  for (const CheckFinding& finding : editor->CheckFindings())
    errors += finding.IsError();
  const int warnings = int(editor->CheckFindings().size()) - errors;
  lblFindings_->setText(tr("%n error(s)", "", errors) + ", " + tr("%n warning(s)", "", warnings));
}

// A finding in another file (an include of the current script) opens that file.
void FrmMain::GotoFinding(const QString& file, int line) {
  const CONEditor* current = Editor(currentCON_);
  if (!current) return;
  // An untitled script's findings are all its own.
  if (!current->Filename().empty() && GetCONIndex(file) != currentCON_ && !LoadCON(file)) return;
  CONEditor* editor = Editor(currentCON_);
  editor->SetSelLine(line);
  editor->setFocus();
}
