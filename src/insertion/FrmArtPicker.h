#pragma once

#include <QDialog>
#include <optional>

#include "art/ArtFile.h"
#include "art/Palette.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The palette and ART file the picker has read; the program keeps one set for its whole run,
// so the picker opens again where it was left.
struct ArtPickerFiles {
  Palette palette;
  ArtFile art;
};

// "Get Art Tile Number": reads a palette and one of the game's ART files, steps through the
// file's tiles with a preview and hands back the chosen tile's game tile number (the file's
// first tile number + the tile's position in it).
class FrmArtPicker : public QDialog {
  Q_OBJECT
 public:
  explicit FrmArtPicker(ArtPickerFiles& files, QWidget* parent = nullptr);

  // Shows the picker modally with the program's files, at tile `start` when the ART file holds
  // it; the chosen game tile number, or nothing when cancelled or no tile was shown.
  static std::optional<int> PickTile(QWidget* parent, std::optional<int> start = {});
  // The files every picker of this run shares.
  static ArtPickerFiles& RunFiles();

  // The game tile number of the tile shown last; 0 before any was shown.
  int TileChosen() const { return chosen_.value_or(0); }
  bool HasChosenTile() const { return chosen_.has_value(); }
  // True unless the window was closed with OK.
  bool Cancelled() const { return cancelled_; }

  // The tile to show once an ART file holding it is read (now, when it is read already).
  void StartAt(int gameTileNumber);
  // What the "..." buttons do after their file dialog; a failure is shown and the files read
  // before stay. True when the file was read.
  bool LoadPalette(const QString& path);
  bool LoadArtFile(const QString& path);
  // Shows the tile at this position of the ART file; nothing for a position outside it.
  void ShowTile(int position);

 private:
  void BuildControls();
  void ConnectControls();
  void ShowLoadedFiles();
  void EnableArtControls(bool enabled);
  void ChoosePalette();
  void ChooseArtFile();
  void TileTextEdited(const QString& text);
  void ShowFailure(const std::exception& failure);

  ArtPickerFiles& files_;
  std::optional<int> chosen_;
  std::optional<int> start_;
  int shownPosition_ = -1;
  bool cancelled_ = true;

  QLineEdit* txtPal_;
  QPushButton* cmdPal_;
  QLabel* lblFile_;
  QLineEdit* txtFile_;
  QPushButton* cmdFile_;
  QPushButton* cmdPrev_;
  QLabel* label1_;
  QComboBox* cboTiles_;
  QLineEdit* txtTile_;
  QPushButton* cmdNext_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  QGroupBox* fraPreview_;
  QLabel* picture1_;
};
