// The Options window's AutoFormat page: the colouring switches and the format of each element,
// stored at once by the page's Save button.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <stdexcept>

#include "core/ModMain.h"
#include "core/ModTag.h"
#include "definition/CDefinition.h"
#include "settings/AppSettings.h"
#include "settings/ui/FrmOptions.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/WindowHelpers.h"

namespace {
const QStringList kElementSizes = {"8 ", "9 ", "10", "11", "12", "14", "16", "18",
                                   "20", "22", "24", "26", "28", "36", "48", "72"};
// The swatch before any element format is shown: dark grey.
constexpr long kInitialColor = 64 + 256 * 64 + 65536 * 64;
// The four toggles of the format toolbar, in the order of the format's tags.
const char* const kToggles[] = {"Bold", "Italic", "Underline", "Strikethru"};
// Tag i pairs with toolbar action i, which BuildAutoFormatPage adds in kToggles order. ShowSample
// also relies on this order: 0 bold, 1 italic, 2 underline, 3 strikethrough.
const char* const kToggleTags[] = {"fontbold", "fontitalic", "fontunderline", "fontstrikethru"};

// FromQColor packs red into the lowest byte, green times 256 and blue times 65536. For example,
// kInitialColor, 64 in each channel, is 4210752.
QColor ToQColor(long color) {
  int red = 0;
  int green = 0;
  int blue = 0;
  SplitColor(color, red, green, blue);
  return QColor(red, green, blue);
}

long FromQColor(const QColor& color) {
  return color.red() + 256L * color.green() + 65536L * color.blue();
}

// A stored colour whose conversion overflows becomes 0, which is black in this packing.
long ColorOf(const std::string& text) {
  try {
    return ToLong(text);
  } catch (const std::overflow_error&) {
    return 0;
  }
}

// A size text as a point size, 0 when it is not a usable number.
int SizeOf(const QString& text) {
  try {
    return ToLong(ToCp1252(text));
  } catch (const std::overflow_error&) {
    return 0;
  }
}

QString YesNo(bool on) {
  return on ? QStringLiteral("yes") : QStringLiteral("no");
}
}  // namespace

// Both switches get a "Tag" key, so the fill and write loops of the other pages handle them on
// opening and on OK. The element format controls carry no key and are stored only by SaveElement.
QWidget* FrmOptions::BuildAutoFormatPage() {
  autoFormatPage_ = new QWidget;
  chkEnableAutoFormat_ = new QCheckBox(QStringLiteral("Enable AutoFormat"));
  chkEnableAutoFormat_->setObjectName("chkEnableAutoFormat");
  chkEnableAutoFormat_->setProperty("Tag", QStringLiteral("Code_AutoFormat"));
  auto* chkColorKeyWords = new QCheckBox(QStringLiteral("Color in Keywords"));
  chkColorKeyWords->setObjectName("chkColorKeyWords");
  chkColorKeyWords->setProperty("Tag", QStringLiteral("AutoFormat_EnableKeywords"));
  lvwElements_ = new QListWidget;
  lvwElements_->setObjectName("lvwElements");
  cboElementFont_ = new QComboBox;
  cboElementFont_->setObjectName("cboElementFont");
  cboElementFont_->setEditable(true);
  cboElementFont_->setInsertPolicy(QComboBox::NoInsert);
  cboElementSize_ = new QComboBox;
  cboElementSize_->setObjectName("cboElementSize");
  cboElementSize_->setEditable(true);
  cboElementSize_->setInsertPolicy(QComboBox::NoInsert);
  cboElementSize_->addItems(kElementSizes);
  lblElementColor_ = new QLabel;
  lblElementColor_->setObjectName("lblElementColor");
  lblElementColor_->setAutoFillBackground(true);
  lblElementColor_->setFrameShape(QFrame::Box);
  lblElementColor_->setMinimumSize(40, 20);
  // The swatch label must exist before this call sets its palette; the call also initialises
  // elementColor_.
  SetElementColor(kInitialColor);
  auto* cmdElementColor = new QPushButton(QStringLiteral("..."));
  cmdElementColor->setObjectName("cmdElementColor");
  tlbElementFormat_ = new QToolBar;
  tlbElementFormat_->setObjectName("tlbElementFormat");
  tlbElementFormat_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const char* caption : kToggles) {
    QAction* toggle = tlbElementFormat_->addAction(QLatin1String(caption));
    toggle->setObjectName(QLatin1String(caption));
    toggle->setCheckable(true);
    // A tool bar leaves its buttons out of the Tab order; these are settings like any other.
    tlbElementFormat_->widgetForAction(toggle)->setFocusPolicy(Qt::TabFocus);
  }
  txtElementSample_ = new QLineEdit(QStringLiteral("AaBbYyZz"));
  txtElementSample_->setObjectName("txtElementSample");
  txtElementSample_->setReadOnly(true);
  auto* cmdElementSave = new QPushButton(QStringLiteral("&Save"));
  cmdElementSave->setObjectName("cmdElementSave");
  auto* cmdElementReset = new QPushButton(QStringLiteral("&Reset"));
  cmdElementReset->setObjectName("cmdElementReset");
  // Keeps Enter from pressing these buttons, so OK stays the default.
  for (QPushButton* button : {cmdElementColor, cmdElementSave, cmdElementReset})
    button->setAutoDefault(false);

  auto* layout = new QGridLayout(autoFormatPage_);
  layout->addWidget(chkEnableAutoFormat_, 0, 0, 1, 4);
  layout->addWidget(chkColorKeyWords, 1, 0, 1, 4);
  auto* lblElements = new QLabel(QStringLiteral("Elements:"));
  lblElements->setObjectName("lblElements");
  SetLabelFor(lblElements, lvwElements_);
  layout->addWidget(lblElements, 2, 0);
  // The element list spans rows 3 to 8 of the first column, beside the format controls.
  layout->addWidget(lvwElements_, 3, 0, 6, 1);
  const auto addRow = [&](int row, const char* name, const char* caption, QWidget* field) {
    auto* label = new QLabel(QLatin1String(caption));
    label->setObjectName(QLatin1String(name));
    label->setBuddy(field);
    layout->addWidget(label, row, 1);
    layout->addWidget(field, row, 2, 1, 2);
  };
  addRow(3, "lblElementFont", "Font:", cboElementFont_);
  addRow(4, "lblElementSize", "Size:", cboElementSize_);
  auto* lblColor = new QLabel(QStringLiteral("Color:"));
  lblColor->setObjectName("lblElementColor_Label");
  lblColor->setBuddy(cmdElementColor);
  layout->addWidget(lblColor, 5, 1);
  layout->addWidget(lblElementColor_, 5, 2);
  layout->addWidget(cmdElementColor, 5, 3);
  layout->addWidget(tlbElementFormat_, 6, 1, 1, 3);
  addRow(7, "lblSample", "Sample:", txtElementSample_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdElementSave);
  buttons->addWidget(cmdElementReset);
  layout->addLayout(buttons, 8, 1, 1, 3);
  return autoFormatPage_;
}

// Every format control refreshes the sample at once, but a change is stored only when Save is
// pressed. ShowSample takes no arguments, so the QAction passed by actionTriggered is dropped.
void FrmOptions::ConnectAutoFormatPage() {
  connect(chkEnableAutoFormat_, &QCheckBox::toggled, this, &FrmOptions::EnableAutoFormatPage);
  connect(lvwElements_, &QListWidget::currentRowChanged, this, &FrmOptions::LoadElementFormat);
  connect(cboElementFont_, &QComboBox::currentTextChanged, this, &FrmOptions::ShowSample);
  connect(cboElementSize_, &QComboBox::currentTextChanged, this, &FrmOptions::ShowSample);
  connect(tlbElementFormat_, &QToolBar::actionTriggered, this, &FrmOptions::ShowSample);
  connect(findChild<QPushButton*>("cmdElementColor"), &QPushButton::clicked, this,
          &FrmOptions::ChooseElementColor);
  connect(findChild<QPushButton*>("cmdElementReset"), &QPushButton::clicked, this,
          &FrmOptions::ResetElement);
  connect(findChild<QPushButton*>("cmdElementSave"), &QPushButton::clicked, this,
          &FrmOptions::SaveElement);
}

// This is also the order of the list. Each name, read back from its item text, becomes the setting
// key "AutoFormat_" plus the name, for example "AutoFormat_[Keywords]".
QStringList FrmOptions::ElementNames() const {
  QStringList names;
  for (const auto& structure : definition_.Structures())
    names << FromCp1252(structure->StructureName());
  names << QStringLiteral("[Keywords]") << QStringLiteral("[Comments]");
  return names;
}

// Selecting row 0 emits currentRowChanged, which loads the first element's format. The list is
// never empty because the two bracketed entries are always added.
void FrmOptions::FillElements() {
  lvwElements_->clear();
  lvwElements_->addItems(ElementNames());
  lvwElements_->setCurrentRow(0);
}

// A blank stored format leaves the controls showing what they showed.
void FrmOptions::LoadElementFormat() {
  const QListWidgetItem* element = lvwElements_->currentItem();
  if (!element) return;
  const std::string format = AppSettings().ReadSetting("AutoFormat_" + ToCp1252(element->text()));
  if (!QString::fromStdString(format).trimmed().isEmpty()) {
    cboElementFont_->setCurrentText(FromCp1252(GetTag(format, "fontname")));
    cboElementSize_->setCurrentText(FromCp1252(GetTag(format, "fontsize")));
    SetElementColor(ColorOf(GetTag(format, "fontcolor")));
    const QList<QAction*> toggles = tlbElementFormat_->actions();
    // Each toggle is checked only when its tag reads exactly "yes".
    for (int i = 0; i < toggles.size(); ++i)
      toggles[i]->setChecked(GetTag(format, kToggleTags[i]) == "yes");
  }
  // Runs even for a blank format, so the sample matches whatever the controls still show.
  ShowSample();
}

void FrmOptions::ShowSample() {
  // Starts from the dialog's own font, which stays in effect for a blank family or a size that is
  // not positive.
  QFont font = this->font();
  if (!cboElementFont_->currentText().trimmed().isEmpty())
    font.setFamily(cboElementFont_->currentText());
  if (const int size = SizeOf(cboElementSize_->currentText()); size > 0) font.setPointSize(size);
  const QList<QAction*> toggles = tlbElementFormat_->actions();
  font.setBold(toggles[0]->isChecked());
  font.setItalic(toggles[1]->isChecked());
  font.setUnderline(toggles[2]->isChecked());
  font.setStrikeOut(toggles[3]->isChecked());
  txtElementSample_->setFont(font);
  QPalette colours = txtElementSample_->palette();
  // The colour goes into the Text role of the palette, leaving the sample's background alone.
  colours.setColor(QPalette::Text, ToQColor(elementColor_));
  txtElementSample_->setPalette(colours);
}

void FrmOptions::SetElementColor(long color) {
  // ShowSample and SaveElement read the packed value from elementColor_. The swatch's Window
  // colour shows because the label fills its background.
  elementColor_ = color;
  QPalette colours = lblElementColor_->palette();
  colours.setColor(QPalette::Window, ToQColor(color));
  lblElementColor_->setPalette(colours);
}

void FrmOptions::ChooseElementColor() {
  const std::optional<QColor> chosen = Dialogs::Current().Color(this, ToQColor(elementColor_));
  // Cancelling the colour dialog leaves the colour as it was.
  if (!chosen) return;
  SetElementColor(FromQColor(*chosen));
  ShowSample();
}

// The element in the editor's own font, black and plain; stored only by Save.
void FrmOptions::ResetElement() {
  // Takes the Editor page's current entries, even ones not yet saved with OK.
  cboElementFont_->setCurrentText(cboFonts_->currentText());
  cboElementSize_->setCurrentText(cboEditorFontSize_->currentText());
  SetElementColor(0);
  for (QAction* toggle : tlbElementFormat_->actions())
    toggle->setChecked(false);
  ShowSample();
}

void FrmOptions::SaveElement() {
  const QListWidgetItem* element = lvwElements_->currentItem();
  if (!element) return;
  // Builds the format from empty text tag by tag, then writes it at once, whatever OK or Cancel
  // does later. The colour is stored as a decimal integer, for example "4210752".
  std::string format = SetTag("", "fontname", ToCp1252(cboElementFont_->currentText()));
  format = SetTag(format, "fontsize", ToCp1252(cboElementSize_->currentText()));
  format = SetTag(format, "fontcolor", std::to_string(elementColor_));
  const QList<QAction*> toggles = tlbElementFormat_->actions();
  for (int i = 0; i < toggles.size(); ++i)
    format = SetTag(format, kToggleTags[i], YesNo(toggles[i]->isChecked()).toStdString());
  AppSettings().WriteSetting("AutoFormat_" + ToCp1252(element->text()), format);
  Record(QStringLiteral("AutoFormat"));
}

// Everything on the page but the switch itself follows the switch.
void FrmOptions::EnableAutoFormatPage() {
  const bool on = chkEnableAutoFormat_->isChecked();
  // findChildren also reaches nested widgets, such as the toolbar's buttons, the combo boxes' line
  // edits and the Color in Keywords switch.
  for (QWidget* control : autoFormatPage_->findChildren<QWidget*>())
    if (control != chkEnableAutoFormat_) control->setEnabled(on);
}
