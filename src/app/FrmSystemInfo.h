#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// The "System Information" window: the system facts a bug report needs, with a Copy button
// that puts them on the clipboard as plain text.
class FrmSystemInfo : public QDialog {
  Q_OBJECT
 public:
  explicit FrmSystemInfo(const QString& applicationFolder, QWidget* parent = nullptr);

  QString Text() const;

 private:
  QPlainTextEdit* txtInformation_;
};
