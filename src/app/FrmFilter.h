#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class CDefinition;
class CONEditor;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "CON Script Filter": lists the language's structure kinds with the chosen document's blocks
// of each kind under them, and builds a text of the checked blocks with a summary comment.
class FrmFilter : public QDialog {
  Q_OBJECT
 public:
  // An open document that has a file name, offered by name.
  struct NamedDocument {
    QString name;
    CONEditor* editor;
  };
  // `current` is the current document (null when none is open).
  FrmFilter(const CDefinition& definition, CONEditor* current, std::vector<NamedDocument> named,
            QWidget* parent = nullptr);

  bool IsCancelled() const { return m_bCancelled; }
  const std::string& FilterText() const { return m_sFilterText; }

 private:
  void BuildWindow();
  void Connect();
  void EnableChoice(bool enabled);
  void DocumentClicked();
  CONEditor* ChosenEditor() const;
  void FillTree();
  void NodeCheck(QTreeWidgetItem* node);
  void Filter();

  const CDefinition& definition_;
  CONEditor* current_;
  std::vector<NamedDocument> named_;
  std::string m_sFilterText;
  bool m_bCancelled = true;

  QLabel* lblDocument;
  QComboBox* cboDocument;
  QLabel* lblFilterBy;
  QTreeWidget* tvwFilter;
  QPushButton* cmdFilter;
  QPushButton* cmdCancel;
};
