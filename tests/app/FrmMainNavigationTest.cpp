// Go to Definition, Open Include and Navigate Back in the main window, through the keys as the
// user presses them in the editor and through the editor's context menu.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "app/MainStatusBar.h"
#include "app/MainWindowFixture.h"
#include "ui/RichEdit.h"

namespace {

const char kGame[] =
    "include defs.con\r\nstate own\r\nends\r\nactor A\r\n  state own\r\n"
    "  state shared\r\n  state nope\r\nenda\r\n";
// Defines shared on its second line, after a comment line.
const char kDefs[] = "// shared states\r\nstate shared\r\n  killit\r\nends\r\n";

class NavigationTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(ShowActive());
  }
  int Open(const std::string& name, const std::string& text) {
    EXPECT_TRUE(window->LoadCON(WriteScript(name, text)));
    return window->CurrentCON();
  }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>(QStringLiteral("rtb")); }
  // Puts the caret inside the n-th occurrence (from 0) of `what` in the current document.
  long CaretIn(const std::string& what, int occurrence = 0) {
    const std::string_view text = CurrentEditor().Text();
    size_t at = text.find(what);
    for (int i = 0; i < occurrence; ++i)
      at = text.find(what, at + 1);
    EXPECT_NE(at, std::string_view::npos) << what;
    const long position = long(at + what.size() - 1);
    CurrentEditor().SetSelStart(position);
    return position;
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // Focus is set first so the editor is the focus widget when the key arrives.
    Text().setFocus();
    QTest::keyClick(&Text(), Qt::Key(key), modifiers);
  }
  void GoToDefinition() const { Press(Qt::Key_F12); }
  void NavigateBack() const { Press(Qt::Key_Left, Qt::AltModifier); }
  std::string Selected() const { return CurrentEditor().SelText(); }
  long SelLine() const { return CurrentEditor().SelLine(); }
  std::string CurrentFile() const {
    return std::filesystem::path(CurrentEditor().Filename()).filename().string();
  }
  QAction* Item(const char* name) const { return window->Commands().Item(name); }
  QAction* ContextItem(const char* name) const {
    return CurrentEditor().findChild<QAction*>(QString::fromLatin1(name));
  }
  // Opens the editor's context menu for the caret's place and closes it again.
  void RightClick() const {
    // Right-clicking fills the context menu for the caret's place. The menu is hidden right away
    // so it blocks no later step, while the visibility of its items stays readable.
    QTest::mouseClick(Text().viewport(), Qt::RightButton, {}, QPoint(20, 20));
    CurrentEditor().findChild<QMenu*>(QStringLiteral("mnuEdit"))->hide();
  }
};

TEST_F(NavigationTest, TheEditMenuOffersTheCommandsWithTheirKeys) {
  QAction* definition = window->findChild<QAction*>("mnuEditGoToDefinition");
  QAction* back = window->findChild<QAction*>("mnuEditNavigateBack");
  ASSERT_TRUE(definition && back);
  EXPECT_EQ(definition->text(), "Go to &Definition");
  EXPECT_EQ(definition->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(back->text(), "Navigate &Back");
  EXPECT_EQ(back->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
  EXPECT_FALSE(definition->isEnabled());  // no document yet
  Open("game.con", kGame);
  EXPECT_TRUE(definition->isEnabled());
}

TEST_F(NavigationTest, F12GoesToTheDefinitionInTheScriptAndAltLeftGoesBack) {
  Open("game.con", kGame);
  const long from = CaretIn("own", 1);
  GoToDefinition();
  EXPECT_EQ(SelLine(), 2);
  EXPECT_EQ(Selected(), "own");
  NavigateBack();
  EXPECT_EQ(CurrentEditor().SelStart(), from);
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(std::string(CurrentEditor().Text()), kGame);  // the keys typed nothing
}

TEST_F(NavigationTest, F12FindsADefinitionInAnotherOpenScript) {
  const int user = Open("user.con", "actor B\r\n  state elsewhere\r\nenda\r\n");
  const int other = Open("other.con", "\r\nstate elsewhere\r\nends\r\n");
  ClickTab(0);
  ASSERT_EQ(window->CurrentCON(), user);
  CaretIn("elsewhere");
  GoToDefinition();
  EXPECT_EQ(window->CurrentCON(), other);
  EXPECT_EQ(SelLine(), 2);
  EXPECT_EQ(Selected(), "elsewhere");
  NavigateBack();
  EXPECT_EQ(window->CurrentCON(), user);
}

TEST_F(NavigationTest, F12OpensTheIncludedFileThatDefinesTheName) {
  // The file on disk is upper case while the script names it in lower case. It is not open yet, so
  // F12 opens it as a second tab.
  WriteScript("DEFS.CON", kDefs);
  Open("game.con", kGame);
  const long from = CaretIn("shared");
  GoToDefinition();
  EXPECT_EQ(window->Tabs().Count(), 2);
  EXPECT_EQ(CurrentFile(), "DEFS.CON");
  EXPECT_EQ(SelLine(), 2);
  EXPECT_EQ(Selected(), "shared");
  NavigateBack();
  EXPECT_EQ(CurrentFile(), "game.con");
  EXPECT_EQ(CurrentEditor().SelStart(), from);
}

TEST_F(NavigationTest, AnUnsavedDefinitionIsFoundWhereItNowStands) {
  Open("game.con", kGame);
  CurrentEditor().SetSelStart(0);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  CaretIn("own", 1);
  GoToDefinition();
  EXPECT_EQ(SelLine(), 4);
  EXPECT_EQ(Selected(), "own");
}

TEST_F(NavigationTest, F12AndTheContextMenuOpenAnIncludeNamedInAnotherCase) {
  WriteScript("DEFS.CON", kDefs);
  Open("game.con", kGame);
  CaretIn("include");
  GoToDefinition();
  EXPECT_EQ(CurrentFile(), "DEFS.CON");
  NavigateBack();
  EXPECT_EQ(CurrentFile(), "game.con");
  RightClick();
  EXPECT_FALSE(ContextItem("mnuEditDefinition")->isVisible());
  ASSERT_TRUE(ContextItem("mnuEditInclude")->isVisible());
  EXPECT_EQ(ContextItem("mnuEditInclude")->text(), "&Open defs.con");
  ContextItem("mnuEditInclude")->trigger();
  EXPECT_EQ(CurrentFile(), "DEFS.CON");
  EXPECT_EQ(window->Tabs().Count(), 2);  // the document already open is shown
}

TEST_F(NavigationTest, TheContextMenuGoesToTheDefinitionOfTheNameAtTheCaret) {
  Open("game.con", kGame);
  CaretIn("own", 1);
  RightClick();
  EXPECT_FALSE(ContextItem("mnuEditInclude")->isVisible());
  ASSERT_TRUE(ContextItem("mnuEditDefinition")->isVisible());
  ContextItem("mnuEditDefinition")->trigger();
  EXPECT_EQ(SelLine(), 2);
  // The caret before the leading spaces has no word under it, so the definition item is hidden.
  CurrentEditor().SetSelStart(long(std::string_view(kGame).find("  state own")));  // no word
  RightClick();
  EXPECT_FALSE(ContextItem("mnuEditDefinition")->isVisible());
}

TEST_F(NavigationTest, TheStatusBarTellsWhenNothingDefinesTheName) {
  Open("game.con", kGame);
  const long from = CaretIn("nope");
  GoToDefinition();
  EXPECT_EQ(window->Status().StatusText(), "Nothing defines state 'nope'");
  EXPECT_EQ(CurrentEditor().SelStart(), from);
  CaretIn("defs.con");
  // No defs.con was written in this test, so the include cannot be opened and no tab is added.
  GoToDefinition();
  EXPECT_EQ(window->Status().StatusText(), "Include file 'defs.con' not found");
  EXPECT_EQ(window->Tabs().Count(), 1);
}

TEST_F(NavigationTest, StateJibfoodInTheShippedGameConGoesToItsDefinition) {
  UseShippedLanguage();
  ASSERT_TRUE(ShowActive());
  // Answers No to every message box raised while the large shipped script loads.
  dialogs.AnswerAllMessages(Dialogs::Answer::No);
  ASSERT_TRUE(
      window->LoadCON(QStringLiteral(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON")));
  CaretIn("state jibfood", 1);
  GoToDefinition();
  EXPECT_EQ(SelLine(), 604);
  EXPECT_EQ(Selected(), "jibfood");
}

}  // namespace
