#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class CSnippet;
class QListWidget;
class QPushButton;

// "Manage Snippets": lists the program's snippets (AppSnippets) and adds, imports, edits and
// deletes them. Every change is saved at once: the snippet's file and the stored list.
class FrmManageSnippets : public QDialog {
  Q_OBJECT
 public:
  // `userFolder` takes the copy of a snippet whose own file cannot be written.
  explicit FrmManageSnippets(QWidget* parent = nullptr, QString userFolder = QString());

 signals:
  // The store's snippets were added to, removed or changed.
  void SnippetsChanged();

 private:
  void BuildWindow();
  void Connect();
  void FillList();
  void Add();
  void Import();
  void Edit();
  void Delete();
  // The snippet of the selected row, or null.
  std::shared_ptr<CSnippet> SelectedSnippet() const;
  // Writes the edited snippet to its own file, or when that cannot be written, a copy to the
  // user's folder. False (after telling why) when neither could be written.
  bool SaveEdited(CSnippet& edited);
  void Changed();
  void ShowFailure(const std::exception& failure);

  QString userFolder_;
  QListWidget* lvwSnippets;
  QPushButton* cmdAdd;
  QPushButton* cmdImport;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;
  QPushButton* cmdDone;
  QPushButton* cmdHelp;
};
