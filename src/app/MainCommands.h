#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QPushButton;
class QToolBar;

// The main window's menus, its two toolbars and the close button on the code toolbar: every
// command with its caption, shortcut, picture and command-group membership. Menu items are
// found by their names ("mnuFileSave"), toolbar buttons by their keys ("Save"); the window
// connects the actions.
class MainCommands : public QObject {
  Q_OBJECT
 public:
  explicit MainCommands(QMainWindow* window);

  QAction* Item(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  QAction* Button(const QString& key) const;
  QToolBar* MainToolbar() const { return tlbMain_; }
  QToolBar* CodeToolbar() const { return tlbCode_; }
  QPushButton* CloseButton() const { return cmdClose_; }

  // Puts the menu items that need an open document into the command group.
  void TagCommandGroups();

  // Replaces the recent-files entries: "&1 path", "&2 path", ... Empty items stay hidden; the
  // separator above them is shown once there is an item.
  void SetRecentFiles(const std::vector<std::string>& items);
  QList<QAction*> RecentEntries() const;

  // Names of the menu items that need an open document.
  static const QStringList& OpenFileRequiredItems();

 signals:
  // A toolbar button was pressed.
  void ButtonClick(const QString& key);
  // A recent-files entry was chosen; the entry holds the full path.
  void RecentFileClick(const QString& path);

 private:
  void BuildMenus(QMainWindow* window);
  void BuildToolbars(QMainWindow* window);
  QToolBar* AddToolbar(QMainWindow* window, const char* name);

  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QAction*> buttons_;
  QToolBar* tlbMain_ = nullptr;
  QToolBar* tlbCode_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  QList<QAction*> recentEntries_;
};
