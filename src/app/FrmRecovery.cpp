/*
 * A window that lists the documents kept from ended runs, owning the RecoveredDocuments it was
 * given and an Opener callback that turns a record into an open document. Each list item carries
 * its recovery file's path, which is how selected items are matched back to their records. Open
 * hands each record to the callback and removes the file only when the callback succeeds; Discard
 * asks first and then removes. After each action FillList rebuilds the list from what remains, and
 * the window closes once nothing is left.
 */
#include "app/FrmRecovery.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppIdentity.h"
#include "ui/PathText.h"
#include "ui/Dialogs.h"

namespace {

// The item's recovery file, as the file system's bytes.
constexpr int kFileRole = Qt::UserRole;

// An untitled record is named by its untitled ID, so ID 3 shows as "[Untitled 3]"; the others show
// their original path.
QString DocumentName(const RecoveryRecord& record) {
  if (record.originalPath.empty()) return QStringLiteral("[Untitled %1]").arg(record.untitledID);
  return PathText(record.originalPath);
}

// savedAt counts seconds since 1970 and is shown in local time.
QString SavedTime(const RecoveryRecord& record) {
  return QDateTime::fromSecsSinceEpoch(record.savedAt)
      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Reads back the bytes FillList stored, the key that ties an item to its recovered document.
std::string ItemFile(const QTreeWidgetItem* item) {
  return item->data(0, kFileRole).toByteArray().toStdString();
}

// With auto-default off, a button does not become the default when it takes focus.
QPushButton* Button(const QString& text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FrmRecovery::FrmRecovery(std::unique_ptr<RecoveredDocuments> documents, Opener open,
                         QWidget* parent)
    : QDialog(parent), documents_(std::move(documents)), open_(std::move(open)) {
  setObjectName("FrmRecovery");
  // Closing, by the Close button or by an emptied list, destroys the window and with it the
  // documents it owns.
  setAttribute(Qt::WA_DeleteOnClose);
  BuildWindow();
  ConnectButtons();
  FillList();
}

FrmRecovery::~FrmRecovery() = default;

void FrmRecovery::BuildWindow() {
  setWindowTitle(QStringLiteral("Recovered Documents"));
  auto* lblExplanation = new QLabel(
      QStringLiteral("%1 ended without saving the changes of these documents. Open them to go "
                     "on where you were, or discard the changes.")
          .arg(QLatin1String(kAppTitle)));
  lblExplanation->setObjectName("lblExplanation");
  lblExplanation->setWordWrap(true);
  lvwDocuments_ = new QTreeWidget;
  lvwDocuments_->setObjectName("lvwDocuments");
  lvwDocuments_->setAccessibleName(windowTitle());
  lvwDocuments_->setRootIsDecorated(false);
  // Extended selection lets Open and Discard act on several documents at once.
  lvwDocuments_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvwDocuments_->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Kept at")});
  lvwDocuments_->header()->setStretchLastSection(false);
  lvwDocuments_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvwDocuments_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lvwDocuments_->setMinimumSize(520, 160);
  cmdOpen_ = Button(QStringLiteral("&Open"), "cmdOpen");
  cmdDiscard_ = Button(QStringLiteral("&Discard"), "cmdDiscard");
  cmdOpenAll_ = Button(QStringLiteral("Open &All"), "cmdOpenAll");
  cmdDiscardAll_ = Button(QStringLiteral("Discard A&ll"), "cmdDiscardAll");
  cmdClose_ = Button(QStringLiteral("Close"), "cmdClose");

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {cmdOpen_, cmdDiscard_, cmdOpenAll_, cmdDiscardAll_})
    buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblExplanation);
  layout->addWidget(lvwDocuments_);
  layout->addLayout(buttons);
}

void FrmRecovery::ConnectButtons() {
  // Open and Discard act on the selected items; the All buttons act on every document still held.
  connect(cmdOpen_, &QPushButton::clicked, this, [this] { Open(ChosenFiles()); });
  connect(cmdDiscard_, &QPushButton::clicked, this, [this] { Discard(ChosenFiles()); });
  connect(cmdOpenAll_, &QPushButton::clicked, this, [this] { Open(AllFiles()); });
  connect(cmdDiscardAll_, &QPushButton::clicked, this, [this] { Discard(AllFiles()); });
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::close);
  connect(lvwDocuments_, &QTreeWidget::itemSelectionChanged, this, &FrmRecovery::EnableButtons);
  // A double click opens just that item's document.
  connect(lvwDocuments_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { Open({ItemFile(item)}); });
}

// The list shows what is left; once nothing is, the window has done its work.
void FrmRecovery::FillList() {
  if (documents_->Documents().empty()) {
    close();
    return;
  }
  // Clearing and refilling drops the documents that were opened or discarded.
  lvwDocuments_->clear();
  for (const RecoveredDocument& document : documents_->Documents()) {
    auto* item = new QTreeWidgetItem(lvwDocuments_,
                                     {DocumentName(document.record), SavedTime(document.record)});
    item->setData(0, kFileRole, QByteArray::fromStdString(document.file));
  }
  // The first item becomes current, so Open and Discard have something to act on at once.
  lvwDocuments_->setCurrentItem(lvwDocuments_->topLevelItem(0));
  EnableButtons();
}

// The number of documents shown in the list.
int FrmRecovery::Count() const {
  return lvwDocuments_->topLevelItemCount();
}

std::vector<std::string> FrmRecovery::ChosenFiles() const {
  std::vector<std::string> files;
  for (const QTreeWidgetItem* item : lvwDocuments_->selectedItems())
    files.push_back(ItemFile(item));
  return files;
}

std::vector<std::string> FrmRecovery::AllFiles() const {
  std::vector<std::string> files;
  for (const RecoveredDocument& document : documents_->Documents())
    files.push_back(document.file);
  return files;
}

// Each file is looked up again in Documents(), because Remove changes that list. A file no longer
// held is skipped. A record the opener fails on keeps its file for another try: if the first of
// two opens fails, one document stays listed.
void FrmRecovery::Open(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const std::vector<RecoveredDocument>& documents = documents_->Documents();
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [&](const RecoveredDocument& d) { return d.file == file; });
    if (found != documents.end() && open_(found->record)) documents_->Remove(file);
  }
  FillList();
}

// Nothing chosen asks nothing. The question counts the files: one gives "this document", three
// give "these 3 documents".
void FrmRecovery::Discard(const std::vector<std::string>& files) {
  if (files.empty()) return;
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      QStringLiteral("The changes kept for %1 will be lost.\r\n\r\nDo you want to discard them?")
          .arg(files.size() == 1 ? QStringLiteral("this document")
                                 : QStringLiteral("these %1 documents").arg(files.size())),
      Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QLatin1String(kAppTitle));
  // Only Yes removes the files; No leaves the list as it is.
  if (answer != Dialogs::Answer::Yes) return;
  for (const std::string& file : files)
    documents_->Remove(file);
  FillList();
}

// Only Open and Discard depend on the selection; the All buttons and Close stay enabled.
void FrmRecovery::EnableButtons() {
  const bool chosen = !lvwDocuments_->selectedItems().isEmpty();
  cmdOpen_->setEnabled(chosen);
  cmdDiscard_->setEnabled(chosen);
}
