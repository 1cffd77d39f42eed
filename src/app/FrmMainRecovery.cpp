// The main window's recovery files: each changed document written to this run's recovery
// folder soon after its changes, cleared when the document is saved or closed, and the
// documents of crashed runs offered again.
#include <QTimer>
#include <utility>

#include "app/FrmMain.h"
#include "app/FrmRecovery.h"
#include "editor/CONEditor.h"

namespace {

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void FrmMain::ConnectDocumentRecovery(int slot) {
  CONEditor* editor = Editor(slot);
  connect(editor, &CONEditor::Change, this, [this, slot] { ScheduleRecovery(slot); });
  connect(editor, &CONEditor::DirtyStateChanged, this, [this, slot] { ScheduleRecovery(slot); });
}

// A document that became clean (saved, or its changes undone) needs its file no more.
void FrmMain::ScheduleRecovery(int slot) {
  const CONEditor* editor = Editor(slot);
  if (!editor) return;
  if (!editor->IsDirty()) {
    ForgetRecovery(slot);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (recoveryDue_.empty()) recoveryDueSince_ = now;
  recoveryDue_.insert(slot);
  if (!tmrRecovery_) {
    tmrRecovery_ = new QTimer(this);
    tmrRecovery_->setObjectName("tmrRecovery");
    tmrRecovery_->setSingleShot(true);
    connect(tmrRecovery_, &QTimer::timeout, this, &FrmMain::WriteRecoveryFiles);
  }
  tmrRecovery_->start(
      RecoveryWait(std::chrono::duration_cast<std::chrono::milliseconds>(now - recoveryDueSince_)));
}

void FrmMain::WriteRecoveryFiles() {
  if (tmrRecovery_) tmrRecovery_->stop();
  for (int slot : std::exchange(recoveryDue_, {}))
    WriteRecoveryFile(slot);
}

bool FrmMain::WriteRecoveryFile(int slot) {
  const CONEditor* editor = Editor(slot);
  if (!editor) return true;
  if (!editor->IsDirty()) {
    ForgetRecovery(slot);
    return true;
  }
  if (!recovery_) recovery_ = std::make_unique<RecoverySession>(CurrentRecoveryFolder());
  const RecoveryRecord record{editor->Filename(), editor->UntitledID(),
                              SecondsSince1970(), editor->HasLfBreaks(),
                              editor->IsUtf8(),   std::string(editor->Text())};
  try {
    recovery_->Write(slot, record);
    return true;
  } catch (const std::exception& failure) {
    // Told, not asked: the editing goes on, and the next change tries again.
    FlashStatus(QStringLiteral("No recovery file: %1").arg(QString::fromLocal8Bit(failure.what())));
    return false;
  }
}

void FrmMain::ForgetRecovery(int slot) {
  recoveryDue_.erase(slot);
  if (recovery_) recovery_->Remove(slot);
}

std::string FrmMain::RecoveryFolderOfThisRun() const {
  return recovery_ ? recovery_->Folder() : std::string();
}

void FrmMain::OfferRecovery() {
  auto recovered = std::make_unique<RecoveredDocuments>(CurrentRecoveryFolder());
  if (recovered->Documents().empty()) return;
  // An ended run's file goes only once this run's file holds the document.
  auto open = [this](const RecoveryRecord& record) {
    const int slot = OpenRecovered(record);
    return slot != 0 && WriteRecoveryFile(slot);
  };
  (new FrmRecovery(std::move(recovered), open, this))->show();
}

int FrmMain::OpenRecovered(const RecoveryRecord& record) {
  const int slot = record.originalPath.empty() ? NewDocument() : CreateDocument();
  CONEditor* editor = Editor(slot);
  if (!record.originalPath.empty()) FindDialect(slot, record.originalPath);
  try {
    editor->Restore(record.originalPath, record.text, record.lfBreaks, record.utf8);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
    DestroyDocument(slot);
    return 0;
  }
  UpdateDocumentCaption(slot);
  editor->setFocus();
  return slot;
}
