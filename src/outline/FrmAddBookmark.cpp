/*
 * Builds the Add Bookmark dialog: a box for the label and a read-only box for the character
 * position, which the user cannot edit, so its text comes only through PositionBox. The Add button
 * records that the dialog was not cancelled and then accepts it.
 */
#include "outline/FrmAddBookmark.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A fixed-size dialog whose frame has only a title and a close box.
FrmAddBookmark::FrmAddBookmark(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FrmAddBookmark");
  setWindowTitle(QStringLiteral("Add Bookmark"));
  auto* lblLabel = new QLabel(QStringLiteral("Label:"), this);
  lblLabel->setObjectName("lblLabel");
  txtLabel_ = new QLineEdit(this);
  txtLabel_->setObjectName("txtLabel");
  lblLabel->setBuddy(txtLabel_);
  auto* lblCharPosition = new QLabel(QStringLiteral("Char Position:"), this);
  lblCharPosition->setObjectName("lblCharPosition");
  txtCharPosition_ = new QLineEdit(this);
  txtCharPosition_->setObjectName("txtCharPosition");
  lblCharPosition->setBuddy(txtCharPosition_);
  // The position box only shows a value: it takes no typing, gets no focus and has the button
  // background, so it does not look editable.
  txtCharPosition_->setReadOnly(true);
  txtCharPosition_->setBackgroundRole(QPalette::Button);
  txtCharPosition_->setFocusPolicy(Qt::NoFocus);
  cmdAdd_ = new QPushButton(QStringLiteral("Add"), this);
  cmdAdd_->setObjectName("cmdAdd");
  // As the default button, Add is pressed by Enter in the label box.
  cmdAdd_->setDefault(true);
  auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblLabel, 0, 0);
  grid->addWidget(txtLabel_, 0, 1);
  grid->addWidget(lblCharPosition, 1, 0);
  grid->addWidget(txtCharPosition_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdAdd_);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  grid->setColumnMinimumWidth(1, 240);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdAdd_, &QPushButton::clicked, this, [this] {
    // isCancelled_ starts true and only this click clears it, so every other way of closing leaves
    // the dialog cancelled.
    isCancelled_ = false;
    accept();
  });
  // Escape and the close box reject the dialog, as Cancel does.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}
