/*
 * Implements the value builder dialog. One window holds three pages (actor name, actor flags,
 * time) at the same spot, and SetBuilder shows the page whose tag matches the requested builder
 * number. The value lives in the read-only txtValue box. SetBuilder's prepare step reads the
 * current value into the page's controls, so SetData must come first for the page to show it, and
 * preparing_ stops those controls' change signals from writing the value back. After that, each
 * edit on the page writes a new value, and Data reads it out when the window closes. SizeToPage
 * places the value box and the buttons under the shown page.
 */
#include "insertion/FrmBuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/ModMain.h"
#include "core/ModString.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/WindowHelpers.h"

namespace {

// Pixel layout: the pages lie at one place, the value and the buttons follow the shown one.
constexpr int kBuilderClientWidth = 330;
constexpr int kMargin = 7;
constexpr int kPageWidth = 316;
constexpr int kActorComboLeft = 77;
constexpr int kActorComboWidth = 239;
constexpr int kTileButtonWidth = 20;
constexpr int kTileButtonGap = 5;
constexpr int kFlagListWidth = 190;
constexpr int kValueLeft = 84;
constexpr int kValueWidth = 239;
constexpr int kBuilderWindowButtonWidth = 85;
constexpr int kButtonHeight = 25;
// OK ends at 147 + 85 = 232, which leaves a 6-pixel gap before Cancel at 238.
constexpr int kOkLeft = 147;
constexpr int kCancelLeft = 238;

// The time page counts in 1/30 seconds.
constexpr int kTicsPerSecond = 30;

// Every page carries its builder number under this property.

struct ActorFlag {
  // The label shown in the list, and the single bit that the entry sets in the flags value.
  const char* text;
  uint32_t value;
};
// The list shows these entries in this order. Bits without an entry, such as 512, are kept through
// otherFlagBits_.
constexpr ActorFlag kActorFlags[] = {
    {"Blockable (\"B\" in BUILD)", 1},      {"See-through", 2},
    {"Flip sprite around x-axis", 4},       {"Flip sprite around y-axis", 8},
    {"Wall texture (vertically flat)", 16}, {"Floor texture (horizontally flat)", 32},
    {"Make sprite one sided", 64},          {"Half submerged", 128},
    {"Solid (\"H\" in BUILD)", 256},        {"Invisible", 32768},
};

// A text that reads as a number, rounded to a whole one (halves to the even neighbour);
// nothing for any other text and for numbers beyond 32 bits.
std::optional<int32_t> WholeNumber(const std::string& text) {
  if (!IsNumericText(text)) return std::nullopt;
  try {
    // ToLong reports overflow by throwing std::overflow_error, which becomes no value here.
    return ToLong(text);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

// A page: a borderless container at the pages' place, hidden until its builder is chosen.
QWidget* MakePage(QWidget* window, const char* name, int builder) {
  auto* page = new QWidget(window);
  page->setObjectName(QString::fromLatin1(name));
  // Page finds a page by reading this property back as a number.
  page->setProperty(kTagProperty, QString::number(builder));
  page->move(kMargin, kMargin);
  page->hide();
  return page;
}

// The spinner is sized to its hint because the time page lays itself out from the spinners'
// widths.
QSpinBox* MakeSpinner(QWidget* parent, const char* name, const char* boxName, int maximum) {
  auto* spinner = new QSpinBox(parent);
  spinner->setObjectName(QString::fromLatin1(name));
  spinner->findChild<QLineEdit*>()->setObjectName(QString::fromLatin1(boxName));
  spinner->setRange(0, maximum);
  spinner->resize(spinner->sizeHint());
  return spinner;
}

}  // namespace

FrmBuilder::FrmBuilder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmBuilder"));
  setWindowTitle(QStringLiteral("Builder"));
  BuildControls();
  ConnectControls();
  ApplyCompatibleLook(this);
  // The window starts out sized for the flags page until SetBuilder chooses a page.
  SizeToPage(pic1);
}

std::string FrmBuilder::Data() const {
  return ToCp1252(txtValue->text());
}

void FrmBuilder::SetData(const std::string& data) {
  // This writes only the value box; the page's controls take the value up only when SetBuilder
  // prepares them.
  txtValue->setText(FromCp1252(data));
}

void FrmBuilder::SetTilePicker(TilePicker picker) {
  tilePicker_ = std::move(picker);
  cmd01Tile->setVisible(bool(tilePicker_));
  // Example: with a picker, the combo box narrows by the button and the gap, 239 - 25 = 214
  // pixels; without one, it gets its full width back.
  const int narrowing = tilePicker_ ? kTileButtonWidth + kTileButtonGap : 0;
  cbo01Actors->resize(kActorComboWidth - narrowing, cbo01Actors->height());
}

void FrmBuilder::BuildControls() {
  pic0 = BuildActorPage();
  pic1 = BuildFlagsPage();
  pic2 = BuildTimePage();
  // The value box and the buttons are placed at y 0 here; SizeToPage moves them under the shown
  // page.
  const int lineHeight = fontMetrics().height() + 2;
  lblValue =
      Place(new QLabel(QStringLiteral("Value:"), this), "lblValue", kMargin, 0, 72, lineHeight);
  txtValue = new QLineEdit(this);
  Place(txtValue, "txtValue", kValueLeft, 0, kValueWidth, txtValue->sizeHint().height());
  txtValue->setReadOnly(true);
  lblValue->setBuddy(txtValue);
  // Buttons are at least 25 pixels high, and higher when the style's size hint asks for more.
  const int buttonHeight = std::max(kButtonHeight, QPushButton().sizeHint().height());
  cmdOK = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", kOkLeft, 0, kBuilderWindowButtonWidth,
                buttonHeight);
  cmdOK->setDefault(true);
  cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", kCancelLeft, 0,
                    kBuilderWindowButtonWidth, buttonHeight);
  // The tab order runs through the controls of all pages; controls on hidden pages cannot take
  // focus, so tabbing passes over them.
  const QWidgetList chain{cbo01Actors, cmd01Tile, lst02ActorFlags, upd03Min,
                          upd03Sec,    txtValue,  cmdOK,           cmdCancel};
  for (qsizetype k = 1; k < chain.size(); ++k)
    setTabOrder(chain[k - 1], chain[k]);
}

QWidget* FrmBuilder::BuildActorPage() {
  QWidget* page = MakePage(this, "pic0", kActorPage);
  cbo01Actors = new QComboBox(page);
  cbo01Actors->setEditable(true);
  // Typed text becomes the value without being added to the list.
  cbo01Actors->setInsertPolicy(QComboBox::NoInsert);
  const int height = cbo01Actors->sizeHint().height();
  Place(cbo01Actors, "cbo01Actors", kActorComboLeft, 0, kActorComboWidth, height);
  lbl01Actors = new QLabel(QStringLiteral("Actor:"), page);
  lbl01Actors->setBuddy(cbo01Actors);
  Place(lbl01Actors, "lbl01Actors", 0, 0, kActorComboLeft, height);
  cmd01Tile = Place(new QPushButton(QStringLiteral("..."), page), "cmd01Tile",
                    kPageWidth - kTileButtonWidth, 0, kTileButtonWidth, height);
  cmd01Tile->setToolTip(QStringLiteral("Choose a tile from the game's art"));
  cmd01Tile->setAccessibleName(cmd01Tile->toolTip());
  // The button stays hidden until SetTilePicker supplies a picker.
  cmd01Tile->hide();
  page->resize(kPageWidth, height);
  return page;
}

// The list is as high as its entries: all of them show without scrolling.
QWidget* FrmBuilder::BuildFlagsPage() {
  QWidget* page = MakePage(this, "pic1", kFlagsPage);
  lst02ActorFlags = new QListWidget(page);
  for (const ActorFlag& flag : kActorFlags) {
    auto* entry = new QListWidgetItem(QString::fromLatin1(flag.text), lst02ActorFlags);
    // Each entry keeps its bit in UserRole, where PrepareFlagsPage and FlagsChanged read it back.
    entry->setData(Qt::UserRole, flag.value);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
  }
  lst02ActorFlags->setCurrentRow(0);
  lbl02ActorFlags = new QLabel(QStringLiteral("Actor Flags:"), page);
  SetLabelFor(lbl02ActorFlags, lst02ActorFlags);
  const int labelHeight = fontMetrics().height() + 2;
  Place(lbl02ActorFlags, "lbl02ActorFlags", 0, 0, kFlagListWidth, labelHeight);
  const int frame = 2 * lst02ActorFlags->frameWidth();
  // The width is the widest entry plus the frame and 4 pixels, kept between 190 and the page
  // width.
  const int width =
      std::clamp(lst02ActorFlags->sizeHintForColumn(0) + frame + 4, kFlagListWidth, kPageWidth);
  // Every row is taken to be as high as the first: 10 rows 18 high with a frame 2 wide on each
  // side give 180 + 4 = 184.
  const int height = lst02ActorFlags->sizeHintForRow(0) * lst02ActorFlags->count() + frame;
  Place(lst02ActorFlags, "lst02ActorFlags", 0, labelHeight, width, height);
  page->resize(kPageWidth, labelHeight + height);
  return page;
}

// Minutes and seconds, each a box with its spinner, and the time they make.
QWidget* FrmBuilder::BuildTimePage() {
  QWidget* page = MakePage(this, "pic2", kTimePage);
  fra03Time = new QGroupBox(QStringLiteral("Time"), page);
  fra03Time->setObjectName(QStringLiteral("fra03Time"));
  upd03Min = MakeSpinner(fra03Time, "upd03Min", "txt03Min", kMaxMinutes);
  upd03Sec = MakeSpinner(fra03Time, "upd03Sec", "txt03Sec", 59);
  const int lineHeight = fontMetrics().height() + 2;
  const int labelTop = lineHeight + 4;
  const int spinnerTop = labelTop + lineHeight;
  // Each column starts 10 pixels after the previous spinner, and the time label follows the
  // seconds.
  const int secondsLeft = kMargin + upd03Min->width() + 10;
  const int timeLeft = secondsLeft + upd03Sec->width() + 10;
  lbl03Min = Place(new QLabel(QStringLiteral("Min"), fra03Time), "lbl03Min", kMargin, labelTop,
                   upd03Min->width(), lineHeight);
  lbl03Min->setBuddy(upd03Min);
  upd03Min->move(kMargin, spinnerTop);
  lbl03Sec = Place(new QLabel(QStringLiteral("Sec"), fra03Time), "lbl03Sec", secondsLeft, labelTop,
                   upd03Sec->width(), lineHeight);
  lbl03Sec->setBuddy(upd03Sec);
  upd03Sec->move(secondsLeft, spinnerTop);
  lbl03Time = Place(new QLabel(QStringLiteral("0:0"), fra03Time), "lbl03Time", timeLeft, spinnerTop,
                    80, upd03Min->height());
  const int frameHeight = spinnerTop + upd03Min->height() + kMargin;
  fra03Time->setGeometry(0, 0, timeLeft + 80, frameHeight);
  page->resize(kPageWidth, frameHeight);
  return page;
}

void FrmBuilder::ConnectControls() {
  connect(cbo01Actors, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // During preparing, the clearing and refilling of the list do not overwrite the value.
    if (!preparing_) txtValue->setText(text);
  });
  connect(cmd01Tile, &QPushButton::clicked, this, &FrmBuilder::PickTile);
  // itemChanged also fires when a check state changes, and each change rebuilds the whole flags
  // value.
  connect(lst02ActorFlags, &QListWidget::itemChanged, this, &FrmBuilder::FlagsChanged);
  connect(upd03Min, &QSpinBox::valueChanged, this, &FrmBuilder::TimeChanged);
  connect(upd03Sec, &QSpinBox::valueChanged, this, &FrmBuilder::TimeChanged);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    cancelled_ = false;
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &FrmBuilder::reject);
}

void FrmBuilder::SetBuilder(int builder) {
  builder_ = builder;
  QWidget* page = Page(builder);
  // For an unknown number, error_ is set, and the shown page, its controls and the window size
  // stay as they were.
  error_ = page == nullptr;
  if (!page) {
    Dialogs::Current().Message(
        this,
        QStringLiteral("Builder #%1 not found.\r\nPlease alter your definition file.").arg(builder),
        Dialogs::Buttons::Ok, Dialogs::Icon::Warning, QString());
    return;
  }
  for (QWidget* each : {pic0, pic1, pic2})
    each->setVisible(each == page);
  // Held across the prepare step, so the control changes it makes do not write the value, and the
  // incoming value is kept exactly.
  preparing_ = true;
  if (page == pic0) PrepareActorPage();
  if (page == pic1) PrepareFlagsPage();
  if (page == pic2) PrepareTimePage();
  preparing_ = false;
  SizeToPage(page);
}

QWidget* FrmBuilder::Page(int builder) const {
  // The first page whose tag reads as the number is returned; a tag that is not a number reads as
  // 0.
  for (QWidget* page : {pic0, pic1, pic2})
    if (page->property(kTagProperty).toString().toInt() == builder) return page;
  return nullptr;
}

void FrmBuilder::PrepareActorPage() {
  // The value is read first because clearing and refilling the list can change the edit text.
  const QString value = txtValue->text();
  cbo01Actors->clear();
  // Without an actor name source, the list stays empty and names can only be typed.
  if (actorNames_)
    for (const std::string& name : actorNames_())
      cbo01Actors->addItem(FromCp1252(name));
  cbo01Actors->setEditText(value);
  cbo01Actors->setFocus();
}

// The boxes of the value's bits start ticked; bits the list does not hold are kept.
void FrmBuilder::PrepareFlagsPage() {
  // Example: 257 ticks "Blockable" (1) and "Solid" (256), and 513 ticks "Blockable" and keeps 512
  // in otherFlagBits_. A text that is no whole number counts as 0.
  const auto value = static_cast<uint32_t>(WholeNumber(Data()).value_or(0));
  uint32_t listed = 0;
  for (int row = 0; row < lst02ActorFlags->count(); ++row) {
    QListWidgetItem* entry = lst02ActorFlags->item(row);
    const uint32_t bit = entry->data(Qt::UserRole).toUInt();
    listed |= bit;
    entry->setCheckState((value & bit) != 0 ? Qt::Checked : Qt::Unchecked);
  }
  otherFlagBits_ = value & ~listed;
  lst02ActorFlags->setFocus();
}

// The value rounded to whole seconds only decides what is shown: the value itself stays until
// the user changes the time.
void FrmBuilder::PrepareTimePage() {
  // Example: 1815 tics is 60.5 seconds, which nearbyint rounds to 60 under the default rounding
  // mode, so the page shows 1 minute and 0 seconds. Negative values show 0:0.
  const double seconds = std::nearbyint(WholeNumber(Data()).value_or(0) / double(kTicsPerSecond));
  const auto total = static_cast<int64_t>(std::max(0.0, seconds));
  // Minutes beyond the spinner's maximum are capped at it.
  upd03Min->setValue(int(std::min<int64_t>(total / 60, kMaxMinutes)));
  upd03Sec->setValue(int(total % 60));
  // Called directly so the time label is updated even when neither spinner value changed and so
  // emitted no signal.
  TimeChanged();
  upd03Min->setFocus();
}

// The value box, and the buttons under it, follow the shown page.
void FrmBuilder::SizeToPage(const QWidget* page) {
  // Example: a page at y 7 that is 40 high puts the value box at 54 and the buttons 7 pixels below
  // it.
  const int valueTop = page->y() + page->height() + kMargin;
  lblValue->move(kMargin, valueTop + (txtValue->height() - lblValue->height()) / 2);
  txtValue->move(kValueLeft, valueTop);
  const int buttonTop = valueTop + txtValue->height() + kMargin;
  cmdOK->move(kOkLeft, buttonTop);
  cmdCancel->move(kCancelLeft, buttonTop);
  setFixedSize(kBuilderClientWidth, buttonTop + cmdOK->height() + kMargin);
}

void FrmBuilder::FlagsChanged() {
  if (preparing_) return;
  // The value is rebuilt each time from the kept bits plus every ticked bit. The int32_t cast
  // writes a value with the top bit set as a negative number.
  uint32_t sum = otherFlagBits_;
  for (int row = 0; row < lst02ActorFlags->count(); ++row) {
    const QListWidgetItem* entry = lst02ActorFlags->item(row);
    if (entry->checkState() == Qt::Checked) sum |= entry->data(Qt::UserRole).toUInt();
  }
  SetData(std::to_string(static_cast<int32_t>(sum)));
}

// The spinners' ranges keep the value within 32 bits.
void FrmBuilder::TimeChanged() {
  const int minutes = upd03Min->value();
  const int seconds = upd03Sec->value();
  lbl03Time->setText(QStringLiteral("%1:%2").arg(minutes).arg(seconds));
  // Example: 2 minutes and 5 seconds give (120 + 5) * 30 = 3750.
  if (!preparing_) SetData(std::to_string((minutes * 60 + seconds) * kTicsPerSecond));
}

void FrmBuilder::PickTile() {
  // The picker receives the current combo text and returns a new text or no value. Only a returned
  // text replaces the edit text, which then writes the value through editTextChanged.
  const std::optional<std::string> tile = tilePicker_(this, ToCp1252(cbo01Actors->currentText()));
  if (tile) cbo01Actors->setEditText(FromCp1252(*tile));
}
