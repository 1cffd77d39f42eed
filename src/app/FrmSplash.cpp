/*
 * Builds a frameless splash window of fixed size with the splash picture and a white version label
 * over it, centres it on the primary screen, and closes it on a single-shot timer or on any mouse
 * press.
 */
#include "app/FrmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/AppIdentity.h"
#include "ui/Icons.h"

namespace {
constexpr int kSplashWidth = 500;
constexpr int kHeight = 250;
constexpr int kHideMilliseconds = 3500;
}  // namespace

FrmSplash::FrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("FrmSplash");
  // Closing also deletes the window, so whichever comes first, the timer or a click, ends and
  // frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashWidth, kHeight);
  auto* picture = new QLabel(this);
  picture->setPixmap(SplashArt());
  picture->setGeometry(0, 0, kSplashWidth, kHeight);
  auto* lblVersion =
      new QLabel(QString::fromStdString("Version " + VersionText() + BetaSuffix()), this);
  lblVersion->setObjectName("lblVersion");
  lblVersion->setStyleSheet(QStringLiteral("color: white;"));
  lblVersion->setGeometry(192, 160, 280, 20);
  // Clicks on the picture or the label reach the window.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Without a primary screen the window stays where Qt puts it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  tmrHide_ = new QTimer(this);
  tmrHide_->setObjectName("tmrHide");
  tmrHide_->setSingleShot(true);
  tmrHide_->setInterval(kHideMilliseconds);
  connect(tmrHide_, &QTimer::timeout, this, &QWidget::close);
  tmrHide_->start();
}

void FrmSplash::mousePressEvent(QMouseEvent*) {
  close();
}
