#pragma once

#include <QWidget>

class QFrame;
class QTabBar;

// The tab strip of the open documents: one tab per document, found by its key ("K3"), new
// tabs at the end. The editors lie over its panel, below the tabs.
class DocumentTabs : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentTabs(QWidget* parent);

  void AddTab(const QString& key, const QString& caption);
  void RemoveTab(const QString& key);
  // Selects the tab and reports it as a click, also when it was selected already.
  void Select(const QString& key);
  void Clear();
  QString SelectedKey() const;
  QString SelectedCaption() const;
  void SetCaption(const QString& key, const QString& caption);
  QString Caption(const QString& key) const;
  void SetToolTip(const QString& key, const QString& toolTip);
  bool HasTab(const QString& key) const;
  int Count() const;
  // Captions in tab order.
  QStringList Captions() const;
  QTabBar* Bar() const { return bar_; }

 signals:
  // A tab became the selected one.
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int IndexOf(const QString& key) const;

  QTabBar* bar_;
  QFrame* panel_;
};
