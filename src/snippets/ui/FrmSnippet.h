#pragma once

#include <QDialog>
#include <memory>

class CSnippet;
class CSnippetField;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Add Snippet": edits one snippet's label, category, body and fields. It works on a copy of
// the snippet it is given, so Cancel changes nothing; after Save the caller takes the edited
// copy (Snippet). Names that could not be read back from the snippet file are refused.
class FrmSnippet : public QDialog {
  Q_OBJECT
 public:
  explicit FrmSnippet(QWidget* parent = nullptr);

  // Fills the window from a copy of the snippet.
  void SetSnippet(const CSnippet& snippet);
  // The edited copy.
  CSnippet& Snippet() const { return *snippet_; }
  bool IsCancelled() const { return m_bCancelled; }

 private:
  void BuildWindow();
  void Connect();
  void ShowTags(bool shown);
  void TagLabelChanged();
  void TagClicked();
  void TagAdd();
  void TagSave();
  void TagDelete();
  void TagInsert();
  void Save();
  void EnableTagInsert();
  // The field named by the selected list item, or null.
  std::shared_ptr<CSnippetField> SelectedField() const;
  // True when the name can be written; otherwise tells why and returns false.
  bool AcceptName(const QString& what, const QString& name);

  std::shared_ptr<CSnippet> snippet_;
  bool m_bCancelled = true;

  QLineEdit* txtLabel;
  QLineEdit* txtCategory;
  QPlainTextEdit* txtText;
  QPushButton* cmdMore;
  QPushButton* cmdSave;
  QPushButton* cmdCancel;
  QGroupBox* fraTags;
  QPushButton* cmdTagAdd;
  QPushButton* cmdTagSave;
  QPushButton* cmdTagDelete;
  QPushButton* cmdTagInsert;
  QListWidget* lvwTags;
  QLineEdit* txtTagLabel;
  QLineEdit* txtTagDataType;
};
