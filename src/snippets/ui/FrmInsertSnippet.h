#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "snippets/SnippetFill.h"

class CSnippet;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Insert Snippet": asks for the value of each field of a snippet and previews the snippet
// with them filled in.
class FrmInsertSnippet : public QDialog {
  Q_OBJECT
 public:
  explicit FrmInsertSnippet(QWidget* parent = nullptr);

  // Starts over with the snippet's fields, every value empty, the first field chosen.
  void SetSnippet(std::shared_ptr<const CSnippet> snippet);
  // The snippet with the entered values filled in.
  const std::string& InsertText() const { return m_sInsertText; }
  bool IsCancelled() const { return m_bCancelled; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWindow();
  void Connect();
  void FieldClicked();
  void ValueChanged(const QString& text);
  void ComputePreview();

  std::shared_ptr<const CSnippet> snippet_;
  SnippetValues values_;
  std::string m_sInsertText;
  bool m_bCancelled = true;

  QTabWidget* tabMain;
  QListWidget* lstFields;
  QLineEdit* txtValue;
  QPlainTextEdit* txtPreview;
  QPushButton* cmdInsert;
  QPushButton* cmdCancel;
};
