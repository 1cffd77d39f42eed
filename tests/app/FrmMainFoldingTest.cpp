/*
 * Tests for the View menu's fold commands. The fixture opens a small script with two top-level
 * blocks and a brace block nested in the actor. Each test triggers a command by its name through
 * the main window's command table and reads the fold state straight from the editor widget. Test
 * 176 depends on the script's exact line layout.
 */
#include <QAction>
#include <QMenu>

#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "ui/RichEdit.h"

namespace {

class FoldingCommandsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    UseShippedLanguage();
    ASSERT_TRUE(window->LoadCON(WriteScript("fold.con",
                                            "define A 1\r\n"
                                            "actor A\r\n"
                                            "  {\r\n"
                                            "    killit\r\n"
                                            "  }\r\n"
                                            "enda\r\n"
                                            "state s\r\n"
                                            "ends\r\n")));
  }
  RichEdit& Rtb() const { return *CurrentEditor().findChild<RichEdit*>(QStringLiteral("rtb")); }
  void Trigger(const char* name) const { window->Commands().Item(name)->trigger(); }
  void CaretAt(const char* piece) const {
    CurrentEditor().SetSelStart(long(CurrentEditor().Text().find(piece)));
  }
};

TEST_F(FoldingCommandsTest, TheViewMenuHoldsTheFoldCommandsWithTheirShortcuts) {
  const std::pair<const char*, const char*> items[] = {
      {"mnuViewFold", "Ctrl+Shift+["},    {"mnuViewUnfold", "Ctrl+Shift+]"},
      {"mnuViewToggleFold", ""},          {"mnuViewFoldAll", "Ctrl+Alt+["},
      {"mnuViewUnfoldAll", "Ctrl+Alt+]"},
  };
  QMenu* view = window->Commands().Menu("mnuView");
  for (const auto& [name, shortcut] : items) {
    QAction* item = window->Commands().Item(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(view->actions().contains(item)) << name;
    EXPECT_EQ(item->shortcut(), QKeySequence(QLatin1String(shortcut))) << name;
    // Each fold command is also listed among the items that need an open file.
    EXPECT_TRUE(MainCommands::OpenFileRequiredItems().contains(QLatin1String(name))) << name;
  }
}

TEST_F(FoldingCommandsTest, TheCommandsFoldAndUnfoldTheCurrentDocument) {
  // Lines: define 0, actor 1, { 2, killit 3, } 4, enda 5, state 6, ends 7.
  Trigger("mnuViewFoldAll");
  EXPECT_FALSE(Rtb().IsFoldExpanded(1));
  EXPECT_FALSE(Rtb().IsFoldExpanded(6));
  EXPECT_FALSE(Rtb().IsLineVisible(3));
  Trigger("mnuViewUnfoldAll");
  EXPECT_TRUE(Rtb().IsLineVisible(3));
  EXPECT_TRUE(Rtb().IsLineVisible(7));

  CaretAt("killit");
  Trigger("mnuViewFold");
  EXPECT_FALSE(Rtb().IsFoldExpanded(2));
  EXPECT_TRUE(Rtb().IsFoldExpanded(1));
  Trigger("mnuViewUnfold");
  EXPECT_TRUE(Rtb().IsFoldExpanded(2));
  CaretAt("ends");
  Trigger("mnuViewToggleFold");
  EXPECT_FALSE(Rtb().IsFoldExpanded(6));
  Trigger("mnuViewToggleFold");
  EXPECT_TRUE(Rtb().IsFoldExpanded(6));
}

}  // namespace
