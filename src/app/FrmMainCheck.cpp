// The script check in the main window: Tools > Check Script (F7) checks the current script at
// once and lists its findings in a panel under the documents (a double-click goes to the
// line); F4 and Shift+F4 go to the next and previous finding; the status bar counts them.
// The panel and the count always show the current document's findings (TabClick).
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>

#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "editor/CONEditor.h"

namespace {

// The findings panel's columns.
enum FindingColumn { kLineColumn, kColumnColumn, kKindColumn, kMessageColumn };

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

  lstFindings_ = new QTreeWidget;
  lstFindings_->setObjectName(QStringLiteral("lstFindings"));
  lstFindings_->setAccessibleName(tr("Findings"));
  lstFindings_->setHeaderLabels({tr("Line"), tr("Column"), tr("Kind"), tr("Message")});
  lstFindings_->setRootIsDecorated(false);
  lstFindings_->header()->setStretchLastSection(true);
  dockFindings_ = new QDockWidget(tr("Findings"), this);
  dockFindings_->setObjectName(QStringLiteral("dockFindings"));
  dockFindings_->setWidget(lstFindings_);
  addDockWidget(Qt::BottomDockWidgetArea, dockFindings_);
  dockFindings_->hide();
  lblFindings_ = new QLabel;
  lblFindings_->setObjectName(QStringLiteral("lblFindings"));
  lblFindings_->setAccessibleName(tr("Finding counts"));
  statusBar()->addPermanentWidget(lblFindings_);

  connect(check, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) {
      editor->CheckScript();
      if (dockFindings_->isHidden()) {
        dockFindings_->show();
        // A few lines' height, leaving the documents most of the window.
        resizeDocks({dockFindings_}, {lstFindings_->fontMetrics().height() * 8}, Qt::Vertical);
      }
    }
  });
  connect(next, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) editor->GotoNextFinding();
  });
  connect(previous, &QAction::triggered, this, [this] {
    if (CONEditor* editor = Editor(currentCON_)) editor->GotoPreviousFinding();
  });
  connect(lstFindings_, &QTreeWidget::itemDoubleClicked, this, &FrmMain::GotoFindingLine);
}

void FrmMain::ConnectDocumentCheck(int slot) {
  connect(Editor(slot), &CONEditor::FindingsChanged, this, [this, slot] {
    if (slot == currentCON_) ShowFindings();
  });
}

void FrmMain::ShowFindings() {
  lstFindings_->clear();
  const CONEditor* editor = Editor(currentCON_);
  if (!editor) {
    lblFindings_->clear();
    return;
  }
  int errors = 0;
  QList<QTreeWidgetItem*> items;
  for (const CheckFinding& finding : editor->CheckFindings()) {
    errors += finding.IsError();
    auto* item = new QTreeWidgetItem;
    item->setText(kLineColumn, QString::number(finding.spot.line));
    item->setText(kColumnColumn, QString::number(finding.spot.column));
    item->setText(kKindColumn, finding.IsError() ? tr("error") : tr("warning"));
    item->setText(kMessageColumn, QString::fromStdString(finding.message));
    items << item;
  }
  lstFindings_->addTopLevelItems(items);
  const int warnings = int(editor->CheckFindings().size()) - errors;
  lblFindings_->setText(tr("%n error(s)", "", errors) + ", " + tr("%n warning(s)", "", warnings));
}

void FrmMain::GotoFindingLine(QTreeWidgetItem* item) {
  CONEditor* editor = Editor(currentCON_);
  if (!editor || !item) return;
  editor->SetSelLine(item->text(kLineColumn).toLong());
  editor->setFocus();
}
