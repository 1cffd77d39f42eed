// The dialect of each document: the game its main script is written for. It is chosen before
// the file is read (the user's earlier choice for that main script, else what the scripts on
// disk show), shown in the status bar's field, and changed there or in View > Dialect.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "analysis/CParser.h"
#include "analysis/MainScript.h"
#include "analysis/ScriptDialect.h"
#include "app/FrmMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"
#include "settings/CApplicationSettings.h"
#include "settings/DialectDefinitions.h"
#include "ui/PathText.h"

namespace {

// "mnuViewDialectEduke32" for "eduke32".
QString DialectItemName(std::string_view dialect) {
  QString name = QString::fromLatin1(dialect.data(), qsizetype(dialect.size()));
  name[0] = name[0].toUpper();
  return QStringLiteral("mnuViewDialect") + name;
}

QString DialectTitle(const std::string& dialect) {
  const ScriptDialect* found = FindScriptDialect(dialect);
  return found ? QString::fromLatin1(found->title.data(), qsizetype(found->title.size()))
               : QString();
}

}  // namespace

void FrmMain::ConnectDialectCommands() {
  QMenu* view = commands_->Menu(QStringLiteral("mnuView"));
  view->addSeparator();
  mnuDialect_ = view->addMenu(tr("&Dialect"));
  mnuDialect_->setObjectName(QStringLiteral("mnuViewDialect"));
  auto* choices = new QActionGroup(this);
  for (const ScriptDialect& dialect : ScriptDialects()) {
    const std::string name(dialect.name);
    QAction* item = mnuDialect_->addAction(DialectTitle(name));
    item->setObjectName(DialectItemName(name));
    item->setCheckable(true);
    item->setData(QString::fromStdString(name));
    choices->addAction(item);
    connect(item, &QAction::triggered, this, [this, name] { ChooseDialect(name); });
  }

  cmdDialect_ = new QToolButton;
  cmdDialect_->setObjectName(QStringLiteral("cmdDialect"));
  cmdDialect_->setAccessibleName(tr("Dialect"));
  cmdDialect_->setToolTip(tr("The game this script is written for: click to change"));
  cmdDialect_->setAutoRaise(true);
  cmdDialect_->setFocusPolicy(Qt::NoFocus);
  // A narrow window narrows the field rather than the window growing for it.
  cmdDialect_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  cmdDialect_->setMinimumWidth(1);
  statusBar()->addPermanentWidget(cmdDialect_);
  // The menu opens above the field, where the status bar leaves room for it.
  connect(cmdDialect_, &QToolButton::clicked, this, [this] {
    const QPoint corner = cmdDialect_->mapToGlobal(QPoint(0, 0));
    mnuDialect_->popup(corner - QPoint(0, mnuDialect_->sizeHint().height()));
  });
  ShowDialect();
}

void FrmMain::ConnectDocumentDialect(int slot) {
  connect(Editor(slot), &CONEditor::FilenameChanged, this, [this, slot] {
    DocumentSlot& controls = slots_.at(slot);
    controls.mainScript = FindMainScript(controls.editor->Filename(), ReadScriptFromDisk);
    // The document keeps its dialect unless one was chosen for that main script.
    const std::string chosen = AppSettings().ReadSetting(DialectSettingKey(controls.mainScript));
    if (FindScriptDialect(chosen)) UseDialect(slot, chosen);
  });
}

std::string FrmMain::DocumentDialect(int slot) const {
  const DocumentSlot* controls = Slot(slot);
  return controls ? controls->dialect : std::string();
}

void FrmMain::FindDialect(int slot, const std::string& file) {
  DocumentSlot& controls = slots_.at(slot);
  controls.mainScript = FindMainScript(file, ReadScriptFromDisk);
  std::string dialect = AppSettings().ReadSetting(DialectSettingKey(controls.mainScript));
  if (!FindScriptDialect(dialect)) {
    if (!dialectMarks_)
      dialectMarks_ = ShippedDialectMarks(CurrentProgramFolders(PathBytes(applicationFolder_)));
    dialect = DetectScriptDialect(controls.mainScript, ReadScriptFromDisk, *dialectMarks_);
  }
  UseDialect(slot, dialect);
}

void FrmMain::ChooseDialect(const std::string& dialect) {
  const DocumentSlot* current = Slot(currentCON_);
  if (!current || !FindScriptDialect(dialect)) return;
  const std::string mainScript = current->mainScript;
  if (mainScript.empty()) {
    UseDialect(currentCON_, dialect);
    return;
  }
  AppSettings().WriteSetting(DialectSettingKey(mainScript), dialect);
  std::vector<int> sharing;
  for (const auto& [slot, controls] : slots_)
    if (controls.mainScript == mainScript) sharing.push_back(slot);
  for (int slot : sharing)
    UseDialect(slot, dialect);
}

void FrmMain::UseDialect(int slot, const std::string& dialect) {
  DocumentSlot& controls = slots_.at(slot);
  controls.dialect = dialect;
  CDefinition* definition = DialectDefinition(dialect);
  if (controls.editor->Parser().Definition() != definition) ReadWithDefinition(slot, definition);
  if (slot == currentCON_) ShowDialect();
}

std::string FrmMain::DialectOf(const CONEditor& editor) const {
  for (const auto& [slot, controls] : slots_)
    if (controls.editor == &editor) return controls.dialect;
  return std::string(ScriptDialects().front().name);
}

std::string FrmMain::DialectDefinitionFile(const std::string& dialect) const {
  if (dialect == ScriptDialects().front().name || !FindScriptDialect(dialect))
    return DefinitionFile();
  return DialectDefinitionPath(dialect, CurrentProgramFolders(PathBytes(applicationFolder_)));
}

CDefinition* FrmMain::DialectDefinition(const std::string& dialect) {
  if (dialect == ScriptDialects().front().name) return &Definition();
  auto [entry, isNew] = dialectDefinitions_.try_emplace(dialect);
  if (isNew) {
    auto definition = std::make_unique<CDefinition>();
    try {
      definition->LoadBinary(DialectDefinitionFile(dialect));
      entry->second = std::move(definition);
    } catch (const std::exception&) {
      // A missing or damaged shipped file leaves the dialect's documents with the program's
      // own definition, as qmtool does.
    }
  }
  return entry->second ? entry->second.get() : &Definition();
}

void FrmMain::ReadWithDefinition(int slot, CDefinition* definition) {
  const DocumentSlot& controls = slots_.at(slot);
  controls.editor->SetDefinition(definition);
  controls.tree->InitRoot();
  controls.tree->InitCategories(slot);
  controls.editor->Parser().Parse();
  // An empty document (one about to be read) is checked once its text is there.
  if (!controls.editor->Text().empty()) controls.editor->CheckScript();
  UpdateDocumentCaption(slot);
}

void FrmMain::ShowDialect() {
  const std::string dialect = DocumentDialect(currentCON_);
  cmdDialect_->setVisible(!dialect.empty());
  cmdDialect_->setText(DialectTitle(dialect));
  mnuDialect_->setEnabled(!dialect.empty());
  for (QAction* item : mnuDialect_->actions())
    item->setChecked(item->data().toString().toStdString() == dialect);
}
