/*
 * These tests cover Tools > Art Tile Picker. The command is enabled only when a document is open,
 * and it inserts the game tile number chosen in the picker at the caret. The fixture writes a
 * palette file and an ART file into the test folder. AnswerPicker queues a handler for the next
 * FrmArtPicker modal, which loads the files when the picker has none, steps through tiles and
 * clicks a button. TearDown clears the picker's remembered files so the next test starts without
 * any.
 */
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "art/ArtSamples.h"
#include "insertion/FrmArtPicker.h"
#include "ui/ModalWindows.h"

namespace {

using namespace art_samples;

class ArtTilePickerCommand : public MainWindowFixture {
 protected:
  // RunFiles() is state shared by every picker, so it is reset to a default ArtPickerFiles after
  // each test.
  void TearDown() override { FrmArtPicker::RunFiles() = ArtPickerFiles(); }

  QAction* Item() const {
    return window->findChild<QAction*>(QStringLiteral("mnuToolsArtTilePicker"));
  }

  // Answers the next picker: reads the files when it has none, steps `steps` tiles on and
  // clicks the button.
  void AnswerPicker(int steps, const char* button) {
    const std::string palette = Write("PALETTE.DAT", SixBitPaletteBytes());
    const std::string art = Write("TILES002.ART", SquareTilesArt(512, 4, 2));
    OnNextModal<FrmArtPicker>([=](FrmArtPicker& picker) {
      // An empty file box means the picker has no files yet. A later picker in the same test
      // reuses the files already loaded.
      if (picker.findChild<QLineEdit*>("txtFile")->text().isEmpty()) {
        picker.LoadPalette(QString::fromStdString(palette));
        picker.LoadArtFile(QString::fromStdString(art));
      }
      for (int i = 0; i < steps; ++i)
        picker.findChild<QPushButton*>("cmdNext")->click();
      picker.findChild<QPushButton*>(button)->click();
    });
  }

  // The written file's full path is returned so the picker can load it.
  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteScript(name, bytes);
    return Path(name);
  }
};

TEST_F(ArtTilePickerCommand, IsInTheToolsMenuAndNeedsADocument) {
  ASSERT_NE(Item(), nullptr);
  EXPECT_EQ(Item()->text(), "&Art Tile Picker...");
  EXPECT_TRUE(window->Commands().Menu("mnuTools")->actions().contains(Item()));
  EXPECT_FALSE(Item()->isEnabled());
  window->NewDocument();
  EXPECT_TRUE(Item()->isEnabled());
}

TEST_F(ArtTilePickerCommand, InsertsTheChosenGameTileNumberAtTheCaret) {
  window->NewDocument();
  CurrentEditor().SetText("sizeat 32 32\r\n");
  CurrentEditor().SetSelStart(0);
  // Two steps from the first tile give 514, inserted before the existing text.
  AnswerPicker(2, "cmdOK");
  Item()->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "514sizeat 32 32\r\n");

  // A selected tile number is where the picker opens; Cancel inserts nothing.
  CurrentEditor().SetSelStart(0);
  // With "514" selected, the picker opens at 514, so one step gives 515 and it replaces the
  // selection.
  CurrentEditor().SetSelLength(3);
  AnswerPicker(1, "cmdOK");
  Item()->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "515sizeat 32 32\r\n");
  AnswerPicker(0, "cmdCancel");
  Item()->trigger();
  EXPECT_EQ(std::string(CurrentEditor().Text()), "515sizeat 32 32\r\n");
}

}  // namespace
