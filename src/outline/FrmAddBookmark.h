#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Add Bookmark": asks for a bookmark's label, showing the character position it will mark.
class FrmAddBookmark : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAddBookmark(QWidget* parent = nullptr);

  // True unless the window was closed with "Add".
  bool IsCancelled() const { return isCancelled_; }

  QLineEdit* LabelBox() const { return txtLabel_; }
  QLineEdit* PositionBox() const { return txtCharPosition_; }
  QPushButton* AddButton() const { return cmdAdd_; }

 private:
  QLineEdit* txtLabel_;
  QLineEdit* txtCharPosition_;
  QPushButton* cmdAdd_;
  bool isCancelled_ = true;
};
