// Completion and call tips in a document of the main window, over the shipped language and the
// shipped scripts: commands and the names of the included files while typing, the parameters
// of a command after its name and a blank.
#include <QFile>
#include <QListWidget>

#include "analysis/ConDefinition.h"
#include "app/MainWindowFixture.h"
#include "ui/RichEdit.h"

namespace {

class CompletionWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    UseShippedLanguage();
  }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>("rtb"); }
  void Type(const char* keys) const { QTest::keyClicks(&Text(), QString::fromLatin1(keys)); }
  QStringList ListShown() const {
    QStringList entries;
    if (!Text().IsListShown()) return entries;
    for (QListWidget* list : Text().findChildren<QListWidget*>())
      for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
  }
};

TEST_F(CompletionWindowTest, TypingIfpOffersTheMatchingCommands) {
  window->NewDocument();
  Type("actor APLAYER\r\tifp");
  EXPECT_EQ(ListShown(),
            (QStringList{"ifp", "ifpdistg", "ifpdistl", "ifphealthl", "ifpinventory"}));
}

TEST_F(CompletionWindowTest, SpawnAndABlankShowItsParameters) {
  window->NewDocument();
  Type("actor APLAYER\r\tspawn ");
  ASSERT_TRUE(Text().IsCallTipShown());
  EXPECT_EQ(Text().LastCallTip().text,
            "spawn tile: text\nCreates a sprite at the actor's position.");
  EXPECT_EQ(Text().LastCallTip().highlight.start, 6);
  EXPECT_EQ(Text().LastCallTip().highlight.length, 10);
}

TEST_F(CompletionWindowTest, TheNamesOfTheIncludedFilesAreOffered) {
  const std::string folder = QM_SHARED_DIR "/testdata/con/duke3d-atomic15/";
  for (const char* name : {"DEFS.CON", "USER.CON"})
    WriteScript(name, ReadFileBytes(folder + name));
  ASSERT_TRUE(window->LoadCON(WriteScript("GAME.CON", ReadFileBytes(folder + "GAME.CON"))));
  CurrentEditor().SetSelStart(0);
  Type("LIZTROOPD");
  EXPECT_EQ(ListShown(), (QStringList{"LIZTROOPDSPRITE", "LIZTROOPDUCKING"}));
}

}  // namespace
