#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <ostream>
#include <string>

#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "outline/TestDefinition.h"
#include "settings/AppSettings.h"
#include "ui/ScriptedDialogs.h"

// Failed comparisons of window texts print the texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// A loaded main window over fresh settings in a temporary application folder that holds the
// small test language ("test.qmp").
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    AppSettings().InitializeSettings(Path("Quillmark.cfg"));
    CDefinition definition;
    FillTestDefinition(definition);
    definition.SaveBinary(Path("test.qmp"));
    AppSettings().WriteSetting("Path_PrimitivesDef", "test.qmp");
    window = std::make_unique<FrmMain>(folder.path());
    window->Load();
  }

  // The window again, over the shipped language, with dynamic parsing and colouring on.
  void UseShippedLanguage() {
    window.reset();
    ASSERT_TRUE(QFile::copy(QM_BINARY_DIR "/bin/duke3d.qmp", QPath("duke3d.qmp")));
    AppSettings().WriteSetting("Path_PrimitivesDef", "duke3d.qmp");
    for (const char* key : {"Code_DynamicParsing", "Code_AutoFormat", "AutoFormat_EnableKeywords"})
      AppSettings().WriteSetting(key, "yes");
    window = std::make_unique<FrmMain>(folder.path());
    window->Load();
  }

  // Shows the window and gives it the keyboard, as a user's click would; false if it never
  // became active.
  bool ShowActive() const {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  std::string Path(const std::string& name) const {
    return folder.path().toStdString() + "/" + name;
  }
  QString QPath(const std::string& name) const { return QString::fromStdString(Path(name)); }

  // Writes a script into the application folder and returns its path.
  QString WriteScript(const std::string& name, const std::string& text) const {
    QFile file(QPath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.fileName();
  }

  CONEditor& CurrentEditor() const { return *window->Editor(window->CurrentCON()); }

  // Clicks the tab at this position of the tab strip.
  void ClickTab(int index) const {
    QTabBar* bar = window->Tabs().Bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

  // Clicks the node with this key in the current document's tree, its folder opened first.
  void ClickNode(const QString& key) const {
    CONTree& tree = *window->Tree(window->CurrentCON());
    QTreeWidget* view = tree.View();
    view->scrollToItem(tree.Node(key));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(tree.Node(key)).center());
  }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<FrmMain> window;
};
