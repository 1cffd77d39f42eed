/*
 * Implements the tile picker dialog. The palette and art file it reads live in an ArtPickerFiles
 * that RunFiles keeps for the whole run, so each new picker starts with what earlier ones loaded.
 * The controls sit at fixed pixel positions and are enabled in stages: the art file row once a
 * palette is read, and the stepping and preview controls once an art file is read. Each tile is
 * drawn from its palette indices into an indexed image, and showing a tile records its game tile
 * number as the choice. PickTile returns that number only when the window was closed with OK.
 */
#include "insertion/FrmArtPicker.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cstdint>

#include "core/ModMain.h"
#include "core/ModString.h"
#include "settings/AppSettings.h"
#include "ui/Dialogs.h"
#include "ui/PathText.h"
#include "ui/WindowHelpers.h"

namespace {

// The window has a fixed client size; setFixedSize keeps the user from resizing it.
constexpr int kPickerClientWidth = 401;
constexpr int kClientHeight = 394;
// The game's own palette is PALETTE.DAT; editors save RIFF palettes as *.pal.
const char* const kPaletteFilter =
    "Duke Nukem 3D Palette Files (*.pal *.dat)|*.pal;*.dat|All Files (*.*)|*.*";
// Each filter pairs a description with its patterns, with bars between the parts.
const char* const kArtFilter = "Duke Nukem 3D Art Files (*.art)|*.art|All Files (*.*)|*.*";

// The tile as an image of palette indices with the palette's colours.
QImage TileImage(const ArtFile& art, int position, const Palette& palette) {
  const ArtTile& tile = art.Tile(position);
  // One byte per pixel, with the palette's colours as the colour table, so a byte shows the
  // palette colour at that index.
  QImage image(tile.width, tile.height, QImage::Format_Indexed8);
  QList<QRgb> colors;
  colors.reserve(Palette::kColorCount);
  for (const PaletteColor& color : palette.Colors())
    colors.append(qRgb(color.red, color.green, color.blue));
  image.setColorTable(colors);
  // Tiles are stored column by column: pixel (x, y) is byte x * height + y, so in a tile 4 high,
  // pixel (2, 1) is byte 9.
  const std::string_view columns = art.Columns(position);
  for (int y = 0; y < tile.height; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < tile.width; ++x)
      line[x] = static_cast<uchar>(columns[size_t(x) * tile.height + y]);
  }
  return image;
}

// A file dialog for the picker's files, in the folder the settings name for art.
std::optional<QString> AskForFile(QWidget* parent, const char* filter) {
  Dialogs::FileRequest request;
  request.filter = QString::fromLatin1(filter);
  // The dialog starts in the folder given by the Path_Art setting and accepts only files that
  // exist.
  request.initialFolder = PathText(AppSettings().ReadSetting("Path_Art"));
  request.fileMustExist = true;
  return Dialogs::Current().OpenFile(parent, request);
}

}  // namespace

FrmArtPicker::FrmArtPicker(ArtPickerFiles& files, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      files_(files) {
  setObjectName(QStringLiteral("FrmArtPicker"));
  setWindowTitle(QStringLiteral("Get Art Tile Number"));
  setFixedSize(kPickerClientWidth, kClientHeight);
  BuildControls();
  ConnectControls();
  ShowLoadedFiles();
}

std::optional<int> FrmArtPicker::PickTile(QWidget* parent, std::optional<int> start) {
  // The window is built on the stack over the shared files, so whatever it loads stays loaded
  // after it closes.
  FrmArtPicker window(RunFiles(), parent);
  if (start) window.StartAt(*start);
  window.exec();
  // Closing with OK before any tile was shown still returns nothing.
  if (window.Cancelled() || !window.HasChosenTile()) return std::nullopt;
  return window.TileChosen();
}

ArtPickerFiles& FrmArtPicker::RunFiles() {
  // This function-local static is built on the first call and then shared by every picker until
  // the program ends.
  static ArtPickerFiles files;
  return files;
}

void FrmArtPicker::BuildControls() {
  auto* lblPal = Place(new QLabel(QStringLiteral("Palette:"), this), "lblPal", 8, 8, 41, 17);
  txtPal_ = Place(new QLineEdit(this), "txtPal", 56, 8, 209, 20);
  cmdPal_ = Place(new QPushButton(QStringLiteral("..."), this), "cmdPal", 269, 8, 20, 20);
  lblPal->setBuddy(txtPal_);
  lblFile_ = Place(new QLabel(QStringLiteral("Art File:"), this), "lblFile", 8, 32, 41, 17);
  txtFile_ = Place(new QLineEdit(this), "txtFile", 56, 32, 209, 20);
  cmdFile_ = Place(new QPushButton(QStringLiteral("..."), this), "cmdFile", 269, 32, 20, 20);
  cmdPrev_ = Place(new QPushButton(QStringLiteral("<-"), this), "cmdPrev", 8, 64, 25, 25);
  label1_ = Place(new QLabel(QStringLiteral("Tiles:"), this), "Label1", 40, 68, 25, 17);
  cboTiles_ = Place(new QComboBox(this), "cboTiles", 72, 66, 137, 21);
  txtTile_ = Place(new QLineEdit(this), "txtTile", 216, 66, 41, 20);
  cmdNext_ = Place(new QPushButton(QStringLiteral("->"), this), "cmdNext", 264, 64, 25, 25);
  lblFile_->setBuddy(txtFile_);
  label1_->setBuddy(cboTiles_);
  // What the symbols on these buttons say, for assistive tools.
  cmdPal_->setAccessibleName(QStringLiteral("Browse for palette"));
  cmdFile_->setAccessibleName(QStringLiteral("Browse for art file"));
  cmdPrev_->setAccessibleName(QStringLiteral("Previous tile"));
  cmdNext_->setAccessibleName(QStringLiteral("Next tile"));
  txtTile_->setAccessibleName(QStringLiteral("Tile number"));
  cmdOK_ = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 304, 8, 89, 25);
  cmdOK_->setDefault(true);
  cmdCancel_ = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 304, 40, 89, 25);
  fraPreview_ =
      Place(new QGroupBox(QStringLiteral("Preview"), this), "fraPreview", 8, 96, 281, 289);
  picture1_ = Place(new QLabel(fraPreview_), "Picture1", 8, 16, 265, 265);
  picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture1_->setAutoFillBackground(true);
  QPalette white = picture1_->palette();
  white.setColor(QPalette::Window, Qt::white);
  picture1_->setPalette(white);
  // The art file row stays disabled until a palette is read; ShowLoadedFiles enables it.
  for (QWidget* control : {static_cast<QWidget*>(lblFile_), static_cast<QWidget*>(txtFile_),
                           static_cast<QWidget*>(cmdFile_)})
    control->setEnabled(false);
  EnableArtControls(false);
}

void FrmArtPicker::ConnectControls() {
  connect(cmdPal_, &QPushButton::clicked, this, &FrmArtPicker::ChoosePalette);
  connect(cmdFile_, &QPushButton::clicked, this, &FrmArtPicker::ChooseArtFile);
  // ShowTile ignores positions outside the file, so stepping stops at the first and the last tile.
  connect(cmdPrev_, &QPushButton::clicked, this, [this] { ShowTile(shownPosition_ - 1); });
  connect(cmdNext_, &QPushButton::clicked, this, [this] { ShowTile(shownPosition_ + 1); });
  // Only what the user types: the tile shown writes its number without coming back here.
  connect(txtTile_, &QLineEdit::textEdited, this, &FrmArtPicker::TileTextEdited);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    // cancelled_ starts true and only OK clears it, so Cancel, Escape and the close box all leave
    // it set.
    cancelled_ = false;
    accept();
  });
  // Escape and the close box reject the window, as Cancel does.
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// A picker opened again in the same run starts with the files read before.
void FrmArtPicker::ShowLoadedFiles() {
  // An empty path means nothing has been read yet: the palette must come first, then the art file,
  // and only then are tiles shown.
  if (files_.palette.Path().empty()) return;
  txtPal_->setText(PathText(FileNamePart(files_.palette.Path())));
  lblFile_->setEnabled(true);
  txtFile_->setEnabled(true);
  cmdFile_->setEnabled(true);
  if (files_.art.Path().empty()) return;
  txtFile_->setText(PathText(FileNamePart(files_.art.Path())));
  EnableArtControls(true);
  // In a newly built window shownPosition_ is still -1, so the first tile is shown. After a later
  // palette load, the tile already shown is redrawn in the new colours.
  ShowTile(std::max(shownPosition_, 0));
}

void FrmArtPicker::EnableArtControls(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{cmdPrev_, cmdNext_, label1_, cboTiles_,
                                                          fraPreview_, txtTile_})
    control->setEnabled(enabled);
}

void FrmArtPicker::StartAt(int gameTileNumber) {
  // start_ is kept for LoadArtFile; the tile is shown now only when the art file already read
  // holds that number.
  start_ = gameTileNumber;
  const int position = files_.art.PositionOf(gameTileNumber);
  if (position >= 0) ShowTile(position);
}

void FrmArtPicker::ChoosePalette() {
  if (const std::optional<QString> path = AskForFile(this, kPaletteFilter)) LoadPalette(*path);
}

void FrmArtPicker::ChooseArtFile() {
  if (const std::optional<QString> path = AskForFile(this, kArtFilter)) LoadArtFile(*path);
}

bool FrmArtPicker::LoadPalette(const QString& path) {
  try {
    files_.palette.Read(PathBytes(path));
  } catch (const std::exception& failure) {
    ShowFailure(failure);
    return false;
  }
  // Enables the art file row and, when an art file is loaded, redraws the shown tile in this
  // palette.
  ShowLoadedFiles();
  txtPal_->selectAll();
  txtPal_->setFocus();
  return true;
}

bool FrmArtPicker::LoadArtFile(const QString& path) {
  try {
    files_.art.Read(PathBytes(path));
  } catch (const std::exception& failure) {
    ShowFailure(failure);
    return false;
  }
  txtFile_->setText(PathText(FileNamePart(files_.art.Path())));
  txtFile_->selectAll();
  txtFile_->setFocus();
  EnableArtControls(true);
  // Loading an art file shows the start tile when this file holds it, and the first tile
  // otherwise, replacing what was shown before.
  const int start = start_ ? files_.art.PositionOf(*start_) : -1;
  ShowTile(start >= 0 ? start : 0);
  return true;
}

void FrmArtPicker::ShowTile(int position) {
  // A position outside the file changes nothing, not even the chosen number.
  if (position < 0 || position >= files_.art.TileCount()) return;
  picture1_->setPixmap(QPixmap::fromImage(TileImage(files_.art, position, files_.palette)));
  shownPosition_ = position;
  // The choice follows whichever tile is shown, so stepping alone changes what OK returns.
  chosen_ = files_.art.GameTileNumber(position);
  txtTile_->setText(QString::number(*chosen_));
}

// A number shows that tile when the file holds it; any other text goes back to the first tile.
void FrmArtPicker::TileTextEdited(const QString& text) {
  // Example: typing 12 shows tile 12 when the file holds it, and 12.5 or a number beyond 32 bits
  // changes nothing. Any text that is not a number resets the box to the file's first tile number
  // and shows position 0.
  const std::optional<double> number = NumericValue(text.toStdString());
  if (!number) {
    txtTile_->setText(QString::number(files_.art.FirstTile()));
    ShowTile(0);
    return;
  }
  // The range and whole-number checks come before the cast, so only whole 32-bit values are looked
  // up.
  if (*number < INT32_MIN || *number > INT32_MAX || *number != int64_t(*number)) return;
  const int position = files_.art.PositionOf(int64_t(*number));
  if (position >= 0) ShowTile(position);
}

void FrmArtPicker::ShowFailure(const std::exception& failure) {
  // The exception's message is shown behind an "ERROR: " prefix, under the window's title.
  Dialogs::Current().Message(this, QStringLiteral("ERROR: ") + PathText(failure.what()),
                             Dialogs::Buttons::Ok, Dialogs::Icon::Critical, windowTitle());
}
