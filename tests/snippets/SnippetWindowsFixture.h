/*
 * Test base for the snippet windows. Each test gets settings kept in a fresh temporary folder and
 * an empty snippet store from AppSnippets(), cleared again at teardown so no test sees another's
 * snippets. Helpers write and read files, load snippet files into the store, find a window's child
 * controls by object name and drive them with QTest clicks and keystrokes. The ScriptedDialogs
 * member answers message and file dialogs with answers queued beforehand.
 */
#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "settings/AppSettings.h"
#include "snippets/SnippetStore.h"
#include "ui/ScriptedDialogs.h"

// Fresh settings and an empty snippet store, with a temporary folder for snippet files.
class SnippetWindowsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The settings file is inside the temporary folder, so each test starts from new settings.
    AppSettings().InitializeSettings(Path("Quillmark.cfg"));
    AppSnippets().Snippets().Clear();
  }
  void TearDown() override { AppSnippets().Snippets().Clear(); }

  std::string Path(const std::string& name) const {
    return folder.path().toStdString() + "/" + name;
  }
  QString QPath(const std::string& name) const { return QString::fromStdString(Path(name)); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    QFile file(QPath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }
  // Adds a snippet file to the store and returns it.
  std::shared_ptr<CSnippet> Stored(const std::string& name, const std::string& bytes) const {
    auto snippet = std::make_shared<CSnippet>();
    snippet->LoadFile(Write(name, bytes));
    AppSnippets().Snippets().Add(snippet);
    return snippet;
  }
  static std::string Labels() {
    std::string labels;
    for (const auto& snippet : AppSnippets().Snippets())
      labels += snippet->Label() + ";";
    return labels;
  }

  // The control is found by object name; a missing one records a failure naming it.
  template <typename Control>
  static Control* Child(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // A click on a disabled button does nothing, so this assertion makes a wrongly disabled button
  // fail here and not later.
  static void Click(const QWidget& window, const char* name) {
    QPushButton* button = Child<QPushButton>(window, name);
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Replaces a text box's text as typing does.
  static void Type(const QWidget& window, const char* name, const QString& text) {
    auto* box = Child<QLineEdit>(window, name);
    // Selecting all first makes the keystrokes replace the old text. Empty text is sent as Delete,
    // because typing an empty string would leave the selection in place.
    box->selectAll();
    if (text.isEmpty())
      QTest::keyClick(box, Qt::Key_Delete);
    else
      QTest::keyClicks(box, text);
  }
  static void SelectRow(const QWidget& window, const char* list, int row) {
    auto* view = Child<QListWidget>(window, list);
    // The click goes to the centre of the row inside the viewport, so selection passes through the
    // list's mouse handling as a user's would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(row)).center());
  }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
};
