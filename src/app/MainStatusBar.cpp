/*
 * Builds the status bar: a stretching status panel with an optional 16-pixel picture beside
 * clipped text, then permanent Cursor, Caps, Num and Ins labels, with setters and readers for
 * each. FlashStatus shows a text for a while, and the timer then restores the text that was there
 * before the first flash.
 */
#include "app/MainStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kFlashMilliseconds = 3000;
constexpr int kStatusPictureSize = 16;
}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("barStatus");
  setSizeGripEnabled(true);
  statusPanel_ = new QWidget(this);
  statusPanel_->setObjectName("Status");
  statusPanel_->setAccessibleName(QStringLiteral("Status"));
  auto* row = new QHBoxLayout(statusPanel_);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(4);
  statusPicture_ = new QLabel(statusPanel_);
  statusPicture_->setFixedSize(kStatusPictureSize, kStatusPictureSize);
  statusText_ = new QLabel(QStringLiteral("Ready"), statusPanel_);
  // A long text (an include's path) is clipped rather than widening the window.
  statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(statusPicture_);
  row->addWidget(statusText_, 1);
  addWidget(statusPanel_, 1);
  statusPicture_->hide();

  // Panels are found later by their object name, through PanelText.
  cursor_ = AddPanel(QStringLiteral("Cursor"), QString(), 110, 0);
  // Qt does not tell the keyboard's lock states: these two panels stay empty.
  AddPanel(QStringLiteral("Caps"), QStringLiteral("CAPS"), 40, 0);
  AddPanel(QStringLiteral("Num"), QStringLiteral("NUM"), 40, 0);
  ins_ = AddPanel(QStringLiteral("Ins"), QStringLiteral("INS"), 40, 0);

  tmrFlashStatus_ = new QTimer(this);
  tmrFlashStatus_->setObjectName("tmrFlashStatus");
  tmrFlashStatus_->setInterval(kFlashMilliseconds);
  connect(tmrFlashStatus_, &QTimer::timeout, this, &MainStatusBar::EndFlash);
}

QLabel* MainStatusBar::AddPanel(const QString& key, const QString& toolTip, int minimumWidth,
                                int stretch) {
  auto* panel = new QLabel(this);
  panel->setObjectName(key);
  panel->setAccessibleName(key);
  panel->setToolTip(toolTip);
  panel->setMinimumWidth(minimumWidth);
  panel->setAlignment(Qt::AlignCenter);
  addPermanentWidget(panel, stretch);
  return panel;
}

void MainStatusBar::SetStatus(const QString& text, const QIcon& picture) {
  statusText_->setText(text);
  statusPicture_->setVisible(!picture.isNull());
  statusPicture_->setPixmap(picture.isNull() ? QPixmap()
                                             : picture.pixmap(kStatusPictureSize, kStatusPictureSize));
}

QString MainStatusBar::StatusText() const {
  return statusText_->text();
}

bool MainStatusBar::HasStatusPicture() const {
  // isHidden reflects only the choice SetStatus made, even while the bar itself is not shown.
  return !statusPicture_->isHidden();
}

void MainStatusBar::FlashStatus(const QString& text) {
  // Only the first of overlapping flashes remembers the text and starts the timer. A later flash
  // neither restarts nor extends it: flashes at 0 and 2000 ms both end at 3000 ms with the
  // pre-flash text.
  if (!tmrFlashStatus_->isActive()) {
    rememberedText_ = statusText_->text();
    tmrFlashStatus_->start();
  }
  statusText_->setText(text);
}

void MainStatusBar::EndFlash() {
  // The timer repeats, so stopping it here makes each run of flashes end once.
  tmrFlashStatus_->stop();
  statusText_->setText(rememberedText_);
}

void MainStatusBar::ShowCursorPosition(long line, long column) {
  const QString text = QStringLiteral("Row %1; Col %2").arg(line).arg(column);
  // The text and the enabled state are only changed when they differ.
  if (cursor_->text() != text) cursor_->setText(text);
  if (!cursor_->isEnabled()) cursor_->setEnabled(true);
}

void MainStatusBar::ShowNoCursor() {
  // Shows zeros greyed out; the next ShowCursorPosition enables the panel again.
  cursor_->setText(QStringLiteral("Row 0; Col 0"));
  cursor_->setEnabled(false);
}

QString MainStatusBar::CursorText() const {
  return cursor_->text();
}

bool MainStatusBar::IsCursorGreyed() const {
  return !cursor_->isEnabled();
}

void MainStatusBar::ShowOvertype(std::optional<bool> overtype) {
  // No value empties the panel; true shows OVR and false shows INS.
  ins_->setText(!overtype ? QString() : *overtype ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

QString MainStatusBar::PanelText(const QString& key) const {
  // The status text lives inside statusPanel_, not as a direct child QLabel, so it is answered
  // first. An unknown key gives an empty string.
  if (key == QLatin1String("Status")) return StatusText();
  auto* panel = findChild<QLabel*>(key, Qt::FindDirectChildrenOnly);
  return panel ? panel->text() : QString();
}

int MainStatusBar::StatusPanelWidth() const {
  return statusPanel_->width();
}
