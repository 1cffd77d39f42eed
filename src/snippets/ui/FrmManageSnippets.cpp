/*
 * Runs the Manage Snippets dialog over the program's one snippet store. Each row carries its
 * snippet's collection key, which SelectedSnippet uses to find the snippet again. Add, Import,
 * Edit and Delete change a file or the store and then call Changed. Changed writes the stored
 * list, rebuilds the rows and emits SnippetsChanged; a failure reported to the user skips it. Edit
 * works on a copy in FrmSnippet and assigns it back only after saving succeeded.
 */
#include "snippets/ui/FrmManageSnippets.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ModMain.h"
#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "definition/FailureReport.h"
#include "snippets/SnippetStore.h"
#include "snippets/ui/FrmSnippet.h"
#include "snippets/ui/StoredSnippets.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/PathText.h"
#include "ui/WindowHelpers.h"

namespace {
// Rows carry their snippet's key: two snippets may share a label.
constexpr int kSnippetKeyRole = Qt::UserRole;
const QString kSnippetFilter =
    QStringLiteral("Duke Nukem 3D CON Scripts (*.con)|*.con|All Files (*.*)|*.*");


QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                       int width) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 25);
  // Buttons that are not auto-default do not become the default when focused, so Done stays the
  // default button.
  button->setAutoDefault(false);
  return button;
}
}  // namespace

FrmManageSnippets::FrmManageSnippets(QWidget* parent, QString userFolder)
    : QDialog(parent), userFolder_(userFolder.isEmpty() ? UserSnippetsFolder() : userFolder) {
  BuildWindow();
  Connect();
  FillList();
}

void FrmManageSnippets::BuildWindow() {
  setObjectName("FrmManageSnippets");
  setWindowTitle(QStringLiteral("Manage Snippets"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(287, 321);
  auto* label1 = new QLabel(QStringLiteral("Snippets:"), this);
  label1->setObjectName("Label1");
  label1->move(7, 14);
  lvwSnippets = new QListWidget(this);
  lvwSnippets->setObjectName("lvwSnippets");
  SetLabelFor(label1, lvwSnippets);
  lvwSnippets->setGeometry(7, 28, 190, 246);
  cmdAdd = AddButton(this, "cmdAdd", QStringLiteral("Add"), 203, 28, 78);
  cmdImport = AddButton(this, "cmdImport", QStringLiteral("&Import..."), 203, 56, 78);
  cmdEdit = AddButton(this, "cmdEdit", QStringLiteral("Edit"), 203, 84, 78);
  cmdDelete = AddButton(this, "cmdDelete", QStringLiteral("Delete"), 203, 112, 78);
  cmdDone = AddButton(this, "cmdDone", QStringLiteral("Done"), 105, 287, 81);
  cmdDone->setDefault(true);
  cmdHelp = AddButton(this, "cmdHelp", QStringLiteral("&Help"), 196, 287, 81);
}

void FrmManageSnippets::Connect() {
  connect(lvwSnippets, &QListWidget::itemDoubleClicked, this, &FrmManageSnippets::Edit);
  connect(cmdAdd, &QPushButton::clicked, this, &FrmManageSnippets::Add);
  connect(cmdImport, &QPushButton::clicked, this, &FrmManageSnippets::Import);
  connect(cmdEdit, &QPushButton::clicked, this, &FrmManageSnippets::Edit);
  connect(cmdDelete, &QPushButton::clicked, this, &FrmManageSnippets::Delete);
  connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmManageSnippets::FillList() {
  lvwSnippets->clear();
  for (const auto& snippet : AppSnippets().Snippets()) {
    auto* item = new QListWidgetItem(FromCp1252(snippet->ToString()), lvwSnippets);
    // Index is the key that Peek in SelectedSnippet and Delete in the store take.
    item->setData(kSnippetKeyRole, snippet->Index());
  }
}

std::shared_ptr<CSnippet> FrmManageSnippets::SelectedSnippet() const {
  const QListWidgetItem* item = lvwSnippets->currentItem();
  // With no current row the result is null, and Edit and Delete then do nothing.
  return item ? AppSnippets().Snippets().Peek(item->data(kSnippetKeyRole).toInt()) : nullptr;
}

void FrmManageSnippets::Changed() {
  // The stored list is written first, then the rows are rebuilt from the store, and only then are
  // listeners told.
  WriteStoredSnippets();
  FillList();
  emit SnippetsChanged();
}

void FrmManageSnippets::ShowFailure(const std::exception& failure) {
  Dialogs::ShowFailure(this, kFailureFileAccess, QString::fromLocal8Bit(failure.what()));
}

void FrmManageSnippets::Add() {
  FrmSnippet window(this);
  // A cancelled window or a blank label adds nothing and asks for no file.
  window.SetSnippet(CSnippet());
  window.exec();
  if (window.IsCancelled() || IsBlankText(window.Snippet().Label())) return;
  Dialogs::FileRequest request;
  request.title = QStringLiteral("Save Snippet As");
  request.filter = kSnippetFilter;
  request.overwritePrompt = true;
  const std::optional<QString> file = Dialogs::Current().SaveFile(this, request);
  if (!file) return;
  try {
    // The store gets a clone of its own. SaveFile sets its Filename, which ListText later writes
    // into the stored list, and Add comes only after a successful write.
    const auto snippet = window.Snippet().Clone();
    snippet->SaveFile(PathBytes(*file));
    AppSnippets().Snippets().Add(snippet);
  } catch (const std::exception& failure) {
    ShowFailure(failure);
    return;
  }
  Changed();
}

void FrmManageSnippets::Import() {
  Dialogs::FileRequest request;
  request.title = QStringLiteral("Import Snippets");
  request.filter = kSnippetFilter;
  request.fileMustExist = true;
  const std::optional<QString> file = Dialogs::Current().OpenFile(this, request);
  // A path that does not exist is dropped without a message.
  if (!file || !FileExists(PathBytes(*file))) return;
  try {
    auto snippet = std::make_shared<CSnippet>();
    // LoadFile throws for a damaged file before Add, so a bad import leaves the store unchanged.
    snippet->LoadFile(PathBytes(*file));
    AppSnippets().Snippets().Add(snippet);
  } catch (const std::exception& failure) {
    ShowFailure(failure);
    return;
  }
  Changed();
}

void FrmManageSnippets::Edit() {
  const auto snippet = SelectedSnippet();
  if (!snippet) return;
  FrmSnippet window(this);
  // FrmSnippet edits a clone, so the stored snippet stays as it was until Assign. Assign keeps its
  // Index, so the row key stays valid.
  window.SetSnippet(*snippet);
  window.exec();
  if (window.IsCancelled() || !SaveEdited(window.Snippet())) return;
  snippet->Assign(window.Snippet());
  Changed();
}

bool FrmManageSnippets::SaveEdited(CSnippet& edited) {
  try {
    // A FileError here falls through to writing the copy below; any other exception leaves this
    // method.
    edited.SaveFile(edited.Filename());
    return true;
  } catch (const FileError&) {
    // An installed program's starter snippets cannot be written: the user gets a copy.
  }
  try {
    QDir().mkpath(userFolder_);
    // The copy keeps the file's name part inside userFolder_. SaveFile then sets Filename to the
    // new path, so after Assign the stored list points at the copy.
    edited.SaveFile(PathBytes(userFolder_ + "/" + PathText(FileNamePart(edited.Filename()))));
    return true;
  } catch (const std::exception& failure) {
    ShowFailure(failure);
    return false;
  }
}

void FrmManageSnippets::Delete() {
  const auto snippet = SelectedSnippet();
  if (!snippet) return;
  const QString file = PathText(snippet->Filename());
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      PathText(FileNamePart(snippet->Filename())) +
          QStringLiteral("\r\n\r\nShould the snippet's file be moved to the trash as well?\r\n\r\n"
                         "Yes: remove the snippet and move its file to the trash.\r\n"
                         "No: remove the snippet from the list only; its file stays.\r\n"
                         "Cancel: keep the snippet."),
      Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, windowTitle());
  if (answer == Dialogs::Answer::Cancel) return;
  // Yes with a file that is already gone still removes the snippet; only a failed move to the
  // trash keeps it.
  if (answer == Dialogs::Answer::Yes && QFile::exists(file) && !QFile::moveToTrash(file)) {
    Dialogs::Current().Message(
        this,
        QStringLiteral("The file %1 could not be moved to the trash. The snippet stays.").arg(file),
        Dialogs::Buttons::Ok, Dialogs::Icon::Warning, windowTitle());
    return;
  }
  // With No, only the store entry goes and the file stays on disk.
  AppSnippets().Snippets().Delete(snippet->Index());
  Changed();
}
