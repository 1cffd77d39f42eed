/*
 * Checks the splash window's 500 by 250 size, its version label and both ways it closes: a click
 * on the label and its own 3500 ms timer. Through QPointer, which turns null when the window is
 * deleted, the tests see that it has closed.
 */
#include "app/FrmSplash.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

TEST(FrmSplashTest, ShowsTheVersionAndClosesOnAClick) {
  QPointer<FrmSplash> splash = new FrmSplash;
  splash->show();
  EXPECT_EQ(splash->size(), QSize(500, 250));
  auto* version = splash->findChild<QLabel*>("lblVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "Version 1.1.0");
  // Clicks on the label reach the window.
  QTest::mouseClick(version, Qt::LeftButton);
  // The window's deletion is deferred, so pending deferred deletes are run before the pointer is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
}

TEST(FrmSplashTest, ClosesItselfAfterThreeAndAHalfSeconds) {
  QPointer<FrmSplash> splash = new FrmSplash;
  splash->show();
  auto* timer = splash->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 3500);
  timer->setInterval(10);
  timer->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}

}  // namespace
