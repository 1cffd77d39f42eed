/*
 * A widget that stacks a tab bar over a framed panel and finds each tab by a key kept in the tab's
 * data, not by its index. Methods that change the bar block its signals, so Click is emitted only
 * when the user picks a tab or Select is called. Captions are stored in shown form, so Caption,
 * SelectedCaption and Captions return any "&" doubled.
 */
#include "app/DocumentTabs.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>

namespace {
// A file name's "&" is shown as itself, not as an access key.
QString Shown(QString caption) {
  // "A&B" becomes "A&&B", which the tab shows as "A&B".
  return caption.replace('&', QLatin1String("&&"));
}
}  // namespace

DocumentTabs::DocumentTabs(QWidget* parent) : QWidget(parent) {
  setObjectName("tabFiles");
  panel_ = new QFrame(this);
  panel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  bar_ = new QTabBar(this);
  bar_->setExpanding(false);
  bar_->setUsesScrollButtons(true);
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setElideMode(Qt::ElideNone);
  connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
    // The bar reports index -1 when it has no tab left, which is no selection.
    if (index >= 0) emit Click();
  });
}

void DocumentTabs::resizeEvent(QResizeEvent*) {
  const int tabsHeight = bar_->sizeHint().height();
  bar_->setGeometry(0, 0, width(), tabsHeight);
  // The panel starts one pixel higher, so its top edge lies under the tabs.
  panel_->setGeometry(0, tabsHeight - 1, width(), height() - tabsHeight + 1);
}

int DocumentTabs::IndexOf(const QString& key) const {
  for (int i = 0; i < bar_->count(); ++i)
    if (bar_->tabData(i).toString() == key) return i;
  return -1;
}

void DocumentTabs::AddTab(const QString& key, const QString& caption) {
  const QSignalBlocker quiet(bar_);
  const int index = bar_->addTab(Shown(caption));
  bar_->setTabData(index, key);
  // Called directly because adding a tab can change the bar's height and no resize event follows.
  resizeEvent(nullptr);
}

void DocumentTabs::RemoveTab(const QString& key) {
  const QSignalBlocker quiet(bar_);
  const int index = IndexOf(key);
  if (index >= 0) bar_->removeTab(index);
}

void DocumentTabs::Select(const QString& key) {
  const int index = IndexOf(key);
  if (index < 0) return;
  {
    // Blocked so the change emits nothing here and the one Click below is emitted even when the
    // tab was already current.
    const QSignalBlocker quiet(bar_);
    bar_->setCurrentIndex(index);
  }
  emit Click();
}

void DocumentTabs::Clear() {
  const QSignalBlocker quiet(bar_);
  while (bar_->count() > 0)
    bar_->removeTab(0);
}

QString DocumentTabs::SelectedKey() const {
  // With no tabs currentIndex is -1, and the data of an invalid index converts to an empty string.
  return bar_->tabData(bar_->currentIndex()).toString();
}

QString DocumentTabs::SelectedCaption() const {
  return bar_->tabText(bar_->currentIndex());
}

void DocumentTabs::SetCaption(const QString& key, const QString& caption) {
  const int index = IndexOf(key);
  // The comparison is against the shown form, so an unchanged caption is not set again.
  if (index >= 0 && bar_->tabText(index) != Shown(caption)) bar_->setTabText(index, Shown(caption));
}

QString DocumentTabs::Caption(const QString& key) const {
  // A missing key gives index -1, and tabText then returns an empty string.
  return bar_->tabText(IndexOf(key));
}

void DocumentTabs::SetToolTip(const QString& key, const QString& toolTip) {
  const int index = IndexOf(key);
  if (index >= 0) bar_->setTabToolTip(index, toolTip);
}

bool DocumentTabs::HasTab(const QString& key) const {
  return IndexOf(key) >= 0;
}

int DocumentTabs::Count() const {
  return bar_->count();
}

QStringList DocumentTabs::Captions() const {
  QStringList captions;
  for (int i = 0; i < bar_->count(); ++i)
    captions << bar_->tabText(i);
  return captions;
}
