/*
 * Shows the text from SystemInformationText for the given application folder in a read-only,
 * unwrapped, fixed-pitch box. Copy puts that same text on the clipboard, and Close accepts the
 * dialog.
 */
#include "app/FrmSystemInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SystemInformation.h"

FrmSystemInfo::FrmSystemInfo(const QString& applicationFolder, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmSystemInfo");
  setWindowTitle(QStringLiteral("System Information"));
  txtInformation_ = new QPlainTextEdit(SystemInformationText(applicationFolder));
  txtInformation_->setObjectName("txtInformation");
  txtInformation_->setAccessibleName(windowTitle());
  txtInformation_->setReadOnly(true);
  // No wrapping keeps each line of the text whole, as it will be pasted.
  txtInformation_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInformation_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtInformation_->setMinimumSize(520, 260);
  auto* cmdCopy = new QPushButton(QStringLiteral("&Copy"));
  cmdCopy->setObjectName("cmdCopy");
  // Copy never becomes the default button through focus, so Enter still presses Close.
  cmdCopy->setAutoDefault(false);
  auto* cmdClose = new QPushButton(QStringLiteral("Close"));
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCopy);
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtInformation_);
  layout->addLayout(buttons);

  connect(cmdCopy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Text()); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString FrmSystemInfo::Text() const {
  return txtInformation_->toPlainText();
}
