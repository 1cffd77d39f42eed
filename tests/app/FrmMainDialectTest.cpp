// The dialect of a document in the main window: found when a script is opened, shown in the
// status bar's field, changed there or in View > Dialect, remembered for the main script; the
// document is read in it (completion, the check).
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>

#include "analysis/ConDefinition.h"
#include "app/MainWindowFixture.h"
#include "settings/DialectDefinitions.h"
#include "ui/RichEdit.h"

namespace {

namespace fs = std::filesystem;

const std::string kSharedScripts = QM_SHARED_DIR "/testdata/con/";

class DialectWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    fs::copy(QM_BINARY_DIR "/bin/dialects", Path("dialects"));
    UseShippedLanguage();
  }
  // The real EDuke32 mod's main script, opened from a copy of the mod.
  void OpenEdukeMod() {
    fs::copy(kSharedScripts + "eduke32-strikerdm/pk3", Path("strikerdm"),
             fs::copy_options::recursive);
    ASSERT_TRUE(window->LoadCON(QPath("strikerdm/GAME.CON")));
  }
  // A 1996 script set's main script, opened from a copy.
  void OpenVanillaScripts() {
    fs::copy(kSharedScripts + "duke3d-atomic15", Path("atomic"), fs::copy_options::recursive);
    ASSERT_TRUE(window->LoadCON(QPath("atomic/GAME.CON")));
  }
  QToolButton& Field() const { return *window->findChild<QToolButton*>("cmdDialect"); }
  QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>("rtb"); }
  // The completion list after typing the word at the start of the document; the word is taken
  // out again.
  QStringList Offered(const char* word) const {
    CurrentEditor().SetSelStart(0);
    QTest::keyClicks(&Text(), QString::fromLatin1(word));
    QStringList entries;
    if (Text().IsListShown())
      for (QListWidget* list : Text().findChildren<QListWidget*>())
        for (int row = 0; row < list->count(); ++row)
          entries << list->item(row)->text();
    Text().CancelList();
    CurrentEditor().SetSelStart(0);
    CurrentEditor().SetSelLength(long(std::strlen(word)));
    CurrentEditor().SetSelText("");
    CurrentEditor().SetIsDirty(false);
    return entries;
  }
  int UnknownWordFindings() const {
    int count = 0;
    for (const CheckFinding& finding : CurrentEditor().CheckFindings())
      count += finding.message.rfind("unknown word", 0) == 0;
    return count;
  }
};

TEST_F(DialectWindowTest, AnEdukeScriptOpensInItsDialectAndOffersItsWords) {
  OpenEdukeMod();
  EXPECT_TRUE(Field().isVisible());
  EXPECT_EQ(Field().text(), "EDuke32");
  EXPECT_TRUE(Item("mnuViewDialectEduke32")->isChecked());
  EXPECT_FALSE(Item("mnuViewDialectDuke3d")->isChecked());
  CurrentEditor().CheckScript();
  EXPECT_EQ(UnknownWordFindings(), 0);
  EXPECT_TRUE(Offered("findnearac").contains("findnearactor3d"));
}

TEST_F(DialectWindowTest, AVanillaScriptOpensAsDukeNukem3DWithoutEdukeWords) {
  OpenVanillaScripts();
  EXPECT_EQ(Field().text(), "Duke Nukem 3D");
  EXPECT_TRUE(Item("mnuViewDialectDuke3d")->isChecked());
  EXPECT_FALSE(Offered("findnearac").contains("findnearactor3d"));
}

TEST_F(DialectWindowTest, TheViewMenuChangesTheDialectAndItIsRememberedForTheMainScript) {
  OpenVanillaScripts();
  Item("mnuViewDialectEduke32")->trigger();
  EXPECT_EQ(Field().text(), "EDuke32");
  EXPECT_TRUE(Item("mnuViewDialectEduke32")->isChecked());
  EXPECT_TRUE(Offered("findnearac").contains("findnearactor3d"));
  EXPECT_EQ(AppSettings().ReadSetting(DialectSettingKey(Path("atomic/GAME.CON"))), "eduke32");

  // Reopened, the script and a file it includes are read in the chosen dialect.
  window->CloseAllDocuments();
  EXPECT_FALSE(Field().isVisible());
  ASSERT_TRUE(window->LoadCON(QPath("atomic/USER.CON")));
  EXPECT_EQ(Field().text(), "EDuke32");
  ASSERT_TRUE(window->LoadCON(QPath("atomic/GAME.CON")));
  EXPECT_EQ(Field().text(), "EDuke32");
}

// A wrong dialect is one click away from right: the script is checked again at once.
TEST_F(DialectWindowTest, TheStatusFieldOffersTheDialectsAndTheCheckFollowsAtOnce) {
  OpenEdukeMod();
  Field().click();
  QMenu* menu = window->findChild<QMenu*>("mnuViewDialect");
  ASSERT_TRUE(menu->isVisible());
  QStringList titles;
  for (QAction* item : menu->actions())
    titles << item->text();
  EXPECT_EQ(titles, (QStringList{"Duke Nukem 3D", "EDuke32", "Redneck Rampage", "LameDuke"}));
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(Item("mnuViewDialectDuke3d")).center());
  EXPECT_EQ(Field().text(), "Duke Nukem 3D");
  EXPECT_GT(UnknownWordFindings(), 0);  // EDuke32's words are unknown to the 1996 game

  Item("mnuViewDialectEduke32")->trigger();
  EXPECT_EQ(UnknownWordFindings(), 0);
}

TEST_F(DialectWindowTest, EachDocumentShowsItsOwnDialect) {
  OpenEdukeMod();
  OpenVanillaScripts();
  EXPECT_EQ(Field().text(), "Duke Nukem 3D");
  ClickTab(0);
  EXPECT_EQ(Field().text(), "EDuke32");
  window->NewDocument();
  EXPECT_EQ(Field().text(), "Duke Nukem 3D");
}

// An untitled document's choice is remembered once it is saved under a name.
TEST_F(DialectWindowTest, ASavedUntitledDocumentRemembersItsChoice) {
  window->NewDocument();
  Item("mnuViewDialectRedneck")->trigger();
  EXPECT_EQ(Field().text(), "Redneck Rampage");
  CurrentEditor().SaveAs(Path("RR.CON"));
  EXPECT_EQ(Field().text(), "Redneck Rampage");
  Item("mnuViewDialectLameduke")->trigger();
  EXPECT_EQ(AppSettings().ReadSetting(DialectSettingKey(Path("RR.CON"))), "lameduke");
}

// The Insert Primitive window offers the words of the document's dialect, and follows the
// document it is opened for.
TEST_F(DialectWindowTest, TheInsertionWindowOffersTheDocumentsDialect) {
  const auto offers = [this](const char* word) {
    window->Commands().Item("mnuInsertPrimitive")->trigger();
    auto* tree = window->PrimitiveWindow()->findChild<QTreeWidget*>("tvwPrimitives");
    return !tree->findItems(QLatin1String(word), Qt::MatchRecursive).isEmpty();
  };
  OpenVanillaScripts();
  EXPECT_FALSE(offers("findnearactor3d"));
  EXPECT_TRUE(offers("spawn"));
  OpenEdukeMod();
  EXPECT_TRUE(offers("findnearactor3d"));
  ClickTab(0);
  EXPECT_FALSE(offers("findnearactor3d"));
}

}  // namespace
