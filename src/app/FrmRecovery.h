#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/RecoveryStore.h"

class QPushButton;
class QTreeWidget;

// The documents that ended runs left unsaved in recovery files, with their files and the times
// they were kept: each can be opened again as a changed document, or discarded. What is still
// listed when the window closes is offered again at the next start.
class FrmRecovery : public QDialog {
  Q_OBJECT

 public:
  // Opens a recovered document in the main window; false when it could not be opened safely,
  // so that its recovery file stays.
  using Opener = std::function<bool(const RecoveryRecord&)>;

  FrmRecovery(std::unique_ptr<RecoveredDocuments> documents, Opener open, QWidget* parent);
  ~FrmRecovery() override;

  // The number of documents listed.
  int Count() const;

 private:
  void BuildWindow();
  void ConnectButtons();
  void FillList();
  std::vector<std::string> ChosenFiles() const;
  std::vector<std::string> AllFiles() const;
  void Open(const std::vector<std::string>& files);
  // Asks first: the changes are lost for good.
  void Discard(const std::vector<std::string>& files);
  void EnableButtons();

  std::unique_ptr<RecoveredDocuments> documents_;
  Opener open_;
  QTreeWidget* lvwDocuments_;
  QPushButton* cmdOpen_;
  QPushButton* cmdDiscard_;
  QPushButton* cmdOpenAll_;
  QPushButton* cmdDiscardAll_;
  QPushButton* cmdClose_;
};
