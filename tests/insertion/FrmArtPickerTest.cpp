/*
 * Widget tests for FrmArtPicker, the dialog that reads a palette and an ART file and lets the user
 * step through, type and preview tiles. The fixture points fresh settings at a temporary folder
 * and writes a palette and an ART file there. It then builds the picker on an ArtPickerFiles
 * object that remembers what was read. File dialogs and message boxes are answered ahead of time
 * through ScriptedDialogs, so each answer must be queued before the click that opens its dialog.
 * The static PickTile path is run through OnNextModal with RunFiles reset around it.
 */
#include "insertion/FrmArtPicker.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "art/ArtSamples.h"
#include "definition/TempFolder.h"
#include "settings/AppSettings.h"
#include "ui/ModalWindows.h"
#include "ui/ScriptedDialogs.h"

namespace {

using namespace art_samples;

// A picker over its own files, with fresh settings naming a folder for art and test files in
// it: a palette, TILES001.ART with tiles 256 to 259 (tile 258 has no pixels).
class ArtPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings must exist before the picker is built, because the picker takes its folder from
    // Path_Art.
    AppSettings().InitializeSettings(folder_.File("Quillmark.cfg"));
    AppSettings().WriteSetting("Path_Art", folder_.Path().string());
    // palette_ and art_ are declared after folder_, so the files are written during construction,
    // before SetUp.
    picker_ = std::make_unique<FrmArtPicker>(files_);
  }

  template <typename Control>
  Control* Child(const char* name) const {
    auto* control = picker_->findChild<Control*>(QLatin1String(name));
    // A missing control fails the check without stopping the test, and null is returned.
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  void Click(const char* button) const {
    QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
  }
  QString TileText() const { return Child<QLineEdit>("txtTile")->text(); }
  QImage Preview() const { return Child<QLabel>("Picture1")->pixmap().toImage(); }
  QColor Color(int index) const {
    // The expected colour of a palette index is each of SixBit's three channels times four.
    return QColor(SixBit(index, 0) * 4, SixBit(index, 1) * 4, SixBit(index, 2) * 4);
  }

  // Reads the palette and the ART file through the "..." buttons.
  void LoadFiles() {
    // Each answer is queued before the click, because the click opens the file dialog at once.
    dialogs_.AnswerFile(QString::fromStdString(palette_));
    Click("cmdPal");
    dialogs_.AnswerFile(QString::fromStdString(art_));
    Click("cmdFile");
  }

  TempFolder folder_;
  ScriptedDialogs dialogs_;
  ArtPickerFiles files_;
  std::unique_ptr<FrmArtPicker> picker_;
  const std::string palette_ = folder_.Write("PALETTE.DAT", SixBitPaletteBytes());
  // The four tiles are 3 by 2, 1 by 1, 0 by 0 and 300 by 2 pixels, starting at tile number 256.
  const std::string art_ =
      folder_.Write("TILES001.ART", ArtBytes(256, {{3, 2}, {1, 1, 0, "\x07"}, {0, 0}, {300, 2}}));
};

TEST_F(ArtPicker, StartsWithOnlyThePaletteToChoose) {
  EXPECT_EQ(picker_->windowTitle(), "Get Art Tile Number");
  EXPECT_TRUE(Child<QPushButton>("cmdPal")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("cmdOK")->isEnabled());
  for (const char* name : {"lblFile", "txtFile", "cmdFile", "cmdPrev", "Label1", "cboTiles",
                           "txtTile", "cmdNext", "fraPreview"})
    EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(picker_->TileChosen(), 0);
  EXPECT_FALSE(picker_->HasChosenTile());
  // Before any file is read, nothing counts as chosen and the picker reports itself as cancelled.
  EXPECT_TRUE(picker_->Cancelled());
}

TEST_F(ArtPicker, ReadsPaletteAndArtFileFromTheArtFolderAndShowsTheFirstTile) {
  LoadFiles();
  ASSERT_EQ(dialogs_.FileRequests().size(), 2u);
  EXPECT_EQ(dialogs_.FileRequests()[0].filter,
            "Duke Nukem 3D Palette Files (*.pal *.dat)|*.pal;*.dat|All Files (*.*)|*.*");
  EXPECT_EQ(dialogs_.FileRequests()[1].filter,
            "Duke Nukem 3D Art Files (*.art)|*.art|All Files (*.*)|*.*");
  for (const auto& request : dialogs_.FileRequests()) {
    EXPECT_EQ(request.initialFolder, QString::fromStdString(folder_.Path().string()));
    EXPECT_TRUE(request.fileMustExist);
  }
  EXPECT_EQ(Child<QLineEdit>("txtPal")->text(), "PALETTE.DAT");
  EXPECT_EQ(Child<QLineEdit>("txtFile")->text(), "TILES001.ART");
  for (const char* name : {"cmdFile", "cmdPrev", "cboTiles", "txtTile", "cmdNext", "fraPreview"})
    EXPECT_TRUE(Child<QWidget>(name)->isEnabled()) << name;
  // The tile list stays empty even after the art file is read.
  EXPECT_EQ(Child<QComboBox>("cboTiles")->count(), 0);

  // The game's tile number, and the tile's pixels in the palette's colours, column by column.
  EXPECT_EQ(picker_->TileChosen(), 256);
  EXPECT_EQ(TileText(), "256");
  const QImage preview = Preview();
  ASSERT_EQ(preview.size(), QSize(3, 2));
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(preview.pixelColor(x, y), Color(x * 16 + y)) << x << y;
}

TEST_F(ArtPicker, StepsThroughTheTilesAndStopsAtBothEnds) {
  LoadFiles();
  // Prev on the first tile does nothing.
  Click("cmdPrev");
  EXPECT_EQ(picker_->TileChosen(), 256);
  const struct {
    int tile;
    QSize size;
  } steps[] = {{257, {1, 1}}, {258, {0, 0}}, {259, {300, 2}}, {259, {300, 2}}};
  for (const auto& step : steps) {
    Click("cmdNext");
    EXPECT_EQ(picker_->TileChosen(), step.tile);
    EXPECT_EQ(TileText(), QString::number(step.tile));
    EXPECT_EQ(Preview().size(), step.size) << step.tile;
  }
  // The index is masked to one byte: 299 × 16 + 1 = 4785, and 4785 & 0xFF = 177.
  EXPECT_EQ(Preview().pixelColor(299, 1), Color((299 * 16 + 1) & 0xFF));
  Click("cmdPrev");
  Click("cmdPrev");
  EXPECT_EQ(picker_->TileChosen(), 257);
  EXPECT_EQ(Preview().pixelColor(0, 0), Color(7));
}

TEST_F(ArtPicker, TypedTileNumbersAreTheGamesNumbers) {
  LoadFiles();
  QLineEdit* box = Child<QLineEdit>("txtTile");
  const struct {
    const char* typed;
    int chosen;
    const char* shown;
  } cases[] = {
      {"259", 259, "259"},  // a tile of the file
      {"2", 259, "2"},      // a number the file does not hold changes nothing
      {"1", 259, "1"},     {"257", 257, "257"}, {"x", 256, "256"},  // not a number: the first tile
  };
  // keyClicks types one character at a time, so "259" passes through 2 and 25 before the whole
  // number.
  for (const auto& c : cases) {
    box->clear();
    QTest::keyClicks(box, QLatin1String(c.typed));
    EXPECT_EQ(picker_->TileChosen(), c.chosen) << c.typed;
    EXPECT_EQ(box->text(), c.shown) << c.typed;
  }
}

TEST_F(ArtPicker, DamagedFilesShowTheReadersMessageAndKeepWhatWasRead) {
  LoadFiles();
  Click("cmdNext");
  // The bad palette reuses the good palette's bytes under another name. The bad art file is cut to
  // 30 bytes.
  const std::string badPalette = folder_.Write("BAD.PAL", SixBitPaletteBytes());
  const std::string badArt = folder_.Write("BAD.ART", ArtBytes(0, {{9, 9}}).substr(0, 30));
  // OK is queued for every message box, because each failed read shows one.
  dialogs_.AnswerAllMessages(Dialogs::Answer::Ok);
  dialogs_.AnswerFile(QString::fromStdString(badPalette));
  Click("cmdPal");
  dialogs_.AnswerFile(QString::fromStdString(badArt));
  Click("cmdFile");
  dialogs_.AnswerFile(std::nullopt);  // a cancelled dialog: nothing happens
  Click("cmdFile");
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_EQ(dialogs_.Messages()[0].text,
            QString::fromStdString("ERROR: " + badPalette +
                                   ": damaged at byte offset 0: not a RIFF palette (\"RIFF\" "
                                   "expected at this offset)"));
  EXPECT_TRUE(dialogs_.Messages()[1].text.startsWith(
      QString::fromStdString("ERROR: " + badArt + ": damaged at byte offset 24: ")));
  EXPECT_EQ(Child<QLineEdit>("txtPal")->text(), "PALETTE.DAT");
  EXPECT_EQ(Child<QLineEdit>("txtFile")->text(), "TILES001.ART");
  // The failed reads leave the earlier names, the tile and the loaded file in place, so Next still
  // steps within it.
  EXPECT_EQ(picker_->TileChosen(), 257);
  Click("cmdNext");
  EXPECT_EQ(picker_->TileChosen(), 258);
}

TEST_F(ArtPicker, OkHandsBackTheTileAndCancelNothing) {
  const struct {
    const char* button;
    std::optional<int> start;
    std::optional<int> chosen;
  } cases[] = {
      {"cmdOK", std::nullopt, 257},  // the first tile, then one step
      {"cmdOK", 258, 259},           // the start tile, then one step
      {"cmdOK", 5000, 257},          // a start the file does not hold: the first tile
      {"cmdCancel", 258, std::nullopt},
  };
  // RunFiles persists across PickTile calls, so it is reset before and after to keep other tests
  // independent.
  FrmArtPicker::RunFiles() = ArtPickerFiles();
  for (const auto& c : cases) {
    const char* button = c.button;
    OnNextModal<FrmArtPicker>([&](FrmArtPicker& window) {
      // Files are loaded only on the first run; later runs start with the files kept in RunFiles.
      if (window.findChild<QLineEdit*>("txtFile")->text().isEmpty()) {
        window.LoadPalette(QString::fromStdString(palette_));
        window.LoadArtFile(QString::fromStdString(art_));
      }
      QTest::mouseClick(window.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
      QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // The start tile, or the first tile when there is none or it is not in the file, plus one Next
    // is returned. Cancel returns nothing.
    EXPECT_EQ(FrmArtPicker::PickTile(nullptr, c.start), c.chosen) << button;
  }
  FrmArtPicker::RunFiles() = ArtPickerFiles();
}

TEST_F(ArtPicker, APickerOpenedAgainStartsWithTheFilesReadBefore) {
  LoadFiles();
  // A second picker on the same files_ starts with the names and tiles already read.
  FrmArtPicker again(files_);
  again.StartAt(259);
  EXPECT_EQ(again.findChild<QLineEdit*>("txtPal")->text(), "PALETTE.DAT");
  EXPECT_EQ(again.findChild<QLineEdit*>("txtFile")->text(), "TILES001.ART");
  EXPECT_TRUE(again.findChild<QPushButton*>("cmdNext")->isEnabled());
  EXPECT_EQ(again.TileChosen(), 259);
}

}  // namespace
