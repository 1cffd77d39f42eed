/*
 * Builds the Options dialog's pages, fills every control that carries a setting key from the
 * settings store, and writes them all back when OK is pressed. The helpers below create controls,
 * bind them to a key, and convert between stored text and what each kind of control shows. The
 * text a control shows right after filling is kept on that control. WriteTaggedControls compares
 * against it to decide which settings really changed and records those in settingsChanged_. The
 * widgets must exist before Connect looks them up by object name, and filling runs with filling_
 * set so that handlers ignore those programmatic changes.
 */
#include "settings/ui/FrmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/ModMain.h"
#include "settings/AppSettings.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/WindowHelpers.h"

namespace {
// The value a number box shows for a stored value of 0 or a text that is not a number: what
// the setting's reader makes of it.
const char* const kFallback = "Fallback";
// What the control showed when the window was filled.
const char* const kFilled = "Filled";
// The sizes offered by the editor font size box; any other number can still be typed, since the
// box is editable.
const QStringList kEditorFontSizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                      "20", "22", "24", "26", "28", "36", "48", "72"};

// Returns the setting key stored on a control. It is empty for a control that was never tagged,
// and the fill and write loops skip such controls.
QString Tag(const QWidget* control) {
  return control->property(kTagProperty).toString();
}

QWidget* Tagged(QWidget* control, const char* key) {
  control->setProperty(kTagProperty, QLatin1String(key));
  return control;
}

QCheckBox* CheckBox(const QString& caption, const char* name, const char* key) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QLatin1String(name));
  Tagged(box, key);
  return box;
}

// The fallback is kept on the box and is used by NumberBoxValue when the stored text reads as 0.
// For example, the AutoSave interval box has range 1 to 1440 and fallback 1.
QSpinBox* NumberBox(const char* name, const char* key, int minimum, int maximum, int fallback) {
  auto* box = new QSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setRange(minimum, maximum);
  box->setProperty(kFallback, fallback);
  Tagged(box, key);
  return box;
}

// A label naming `buddy` for assistive tools.
QLabel* Label(const QString& caption, const char* name, QWidget* buddy) {
  auto* label = new QLabel(caption);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

// Editable so that any name or size can be typed; NoInsert keeps typed text out of the item list.
QComboBox* FontBox(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(QLatin1String(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// The installed fonts in alphabetical order, blank names left out.
QStringList InstalledFonts() {
  QStringList fonts;
  for (const QString& family : QFontDatabase::families())
    if (!family.trimmed().isEmpty()) fonts << family;
  fonts.sort(Qt::CaseInsensitive);
  return fonts;
}

// Settings of file locations hold the file system's own bytes; all others Windows-1252 text.
bool HoldsPath(const QString& key) {
  return key.startsWith(QLatin1String("Path_"));
}

// The inverse of StorableText. Both must use the same HoldsPath test, or a path would be decoded
// with a different encoding than it was written with.
QString StoredText(const QString& key) {
  const std::string value = AppSettings().ReadSetting(key.toStdString());
  return HoldsPath(key) ? QFile::decodeName(QByteArray::fromStdString(value)) : FromCp1252(value);
}

std::string StorableText(const QString& key, const QString& text) {
  return HoldsPath(key) ? QFile::encodeName(text).toStdString() : ToCp1252(text);
}

// Turns stored text into the number a box shows. If the conversion overflows, the result is the
// box's minimum when the text starts with '-' and its maximum otherwise; a result of 0 becomes the
// fallback. Example: for the background parsing box (1 to 3600, fallback 2), "0" gives 2 and a
// too-long negative number gives 1. QSpinBox::setValue still clamps any other value into range.
int NumberBoxValue(const QSpinBox& box, const QString& stored) {
  int value = 0;
  try {
    value = ToLong(ToCp1252(stored));
  } catch (const std::overflow_error&) {
    value = stored.trimmed().startsWith('-') ? box.minimum() : box.maximum();
  }
  return value == 0 ? box.property(kFallback).toInt() : value;
}

// The text form of what a control shows, used both for storing and for the comparison with
// kFilled. A check box gives "yes" or "no", a spin box its decimal value, a combo box its current,
// possibly typed, text, and a line edit its text.
QString ShownValue(const QWidget* control) {
  if (auto* check = qobject_cast<const QCheckBox*>(control))
    return check->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
  if (auto* number = qobject_cast<const QSpinBox*>(control))
    return QString::number(number->value());
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  return qobject_cast<const QLineEdit*>(control)->text();
}

// Counterpart of ShownValue: a check box is checked only by the exact text "yes". A widget of any
// other kind is left untouched.
void SetControlText(QWidget* control, const QString& text) {
  if (auto* check = qobject_cast<QCheckBox*>(control))
    check->setChecked(text == QLatin1String("yes"));
  else if (auto* number = qobject_cast<QSpinBox*>(control))
    number->setValue(NumberBoxValue(*number, text));
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    combo->setCurrentText(text);
  else if (auto* line = qobject_cast<QLineEdit*>(control))
    line->setText(text);
}
}  // namespace

// The order matters. Connect finds controls by object name, so the window is built first.
// FillElements selects the first element, which runs LoadElementFormat through the signal that
// Connect set up. The two Enable calls run after filling because setChecked emits toggled only
// when the state changes, so a box that stays unchecked would never update its dependent controls.
FrmOptions::FrmOptions(const CDefinition& definition, QString applicationFolder, QWidget* parent)
    : QDialog(parent), definition_(definition), applicationFolder_(std::move(applicationFolder)) {
  BuildWindow();
  Connect();
  // Adding items to the empty editable font box, and setting its text, emit editTextChanged; while
  // filling_ is set, EditorFontNameEdited ignores those signals.
  filling_ = true;
  const QStringList fonts = InstalledFonts();
  cboFonts_->addItems(fonts);
  cboElementFont_->addItems(fonts);
  FillElements();
  FillTaggedControls();
  filling_ = false;
  EnableIntervals();
  EnableAutoFormatPage();
  ApplyCompatibleLook(this);
}

void FrmOptions::BuildWindow() {
  setObjectName("FrmOptions");
  setWindowTitle(QStringLiteral("Options"));
  // Together with the SetFixedSize constraint below, this keeps the window at the size its
  // contents need, and the user cannot resize it.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  // A plain tab bar over a stacked widget, switched in Connect. Pages are added in the same order
  // as the tabs and the Page enum, which SelectPage and CurrentPage rely on.
  tabProps_ = new QTabBar;
  tabProps_->setObjectName("tabProps");
  for (const char* caption : {"&General", "&Code", "&AutoFormat", "&Editor", "&File Locations"})
    tabProps_->addTab(QLatin1String(caption));
  pages_ = new QStackedWidget;
  int index = 0;
  for (QWidget* page : {BuildGeneralPage(), BuildCodePage(), BuildAutoFormatPage(),
                        BuildEditorPage(), BuildFileLocationsPage()}) {
    page->setObjectName(QStringLiteral("picTabs%1").arg(index++));
    pages_->addWidget(page);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const auto& [name, caption] :
       {std::pair{"cmdOK", "OK"}, std::pair{"cmdCancel", "Cancel"}, std::pair{"cmdHelp", "Help"}}) {
    auto* button = new QPushButton(QLatin1String(caption));
    button->setObjectName(QLatin1String(name));
    // No button becomes default through focus. Connect makes only OK the default, so Enter presses
    // OK.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabProps_);
  layout->addWidget(pages_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* FrmOptions::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(CheckBox(QStringLiteral("Display splash screen on startup"), "chkSplash",
                             "SplashScreenOnStartup"),
                    0, 0, 1, 2);
  layout->addWidget(CheckBox(QStringLiteral("Create default document on startup"), "chkDefaultDoc",
                             "DefaultDocumentOnStartup"),
                    1, 0, 1, 2);
  // Range 0 to 10 with fallback 0, so a stored 0 still shows 0 recent items.
  QSpinBox* txtRecent = NumberBox("txtRecent", "Recent_Count", 0, 10, 0);
  layout->addWidget(Label(QStringLiteral("Max. Recent Items:"), "lblRecent", txtRecent), 2, 0);
  layout->addWidget(txtRecent, 2, 1);
  layout->addWidget(CheckBox(QStringLiteral("Run Duke3D with current CON file"),
                             "chkRunDukeWithCON", "General_RunDukeWithCON"),
                    3, 0, 1, 2);
  // The doubled && shows a single ampersand instead of marking a shortcut key.
  layout->addWidget(CheckBox(QStringLiteral("Compatible look && feel"), "chkCompatibleLook",
                             "General_CompatibleLook"),
                    4, 0, 1, 2);
  // Row 5 takes the spare height, keeping the controls at the top of the page.
  layout->setRowStretch(5, 1);
  return page;
}

QWidget* FrmOptions::BuildCodePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      CheckBox(QStringLiteral("AutoIndent code"), "chkAutoIndent", "Code_AutoIndent"));

  auto* fraParsing = new QGroupBox(QStringLiteral("Parsing"));
  fraParsing->setObjectName("fraParsing");
  auto* parsing = new QGridLayout(fraParsing);
  // Kept as members, together with the interval boxes and their labels, because EnableIntervals
  // enables each interval only while its check box is ticked.
  chkBackgroundParsing_ = CheckBox(QStringLiteral("Enable background parsing"),
                                   "chkBackgroundParsing", "Code_EnableBackgroundParsing");
  txtBackgroundParsingInterval_ =
      NumberBox("txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", 1, 3600, 2);
  lblBackgroundParsingInterval_ = Label(QStringLiteral("Interval (seconds):"),
                                        "lblBackgroundParsingInterval",
                                        txtBackgroundParsingInterval_);
  parsing->addWidget(chkBackgroundParsing_, 0, 0, 1, 2);
  parsing->addWidget(lblBackgroundParsingInterval_, 1, 0);
  parsing->addWidget(txtBackgroundParsingInterval_, 1, 1);
  parsing->addWidget(CheckBox(QStringLiteral("Enable dynamic parsing"), "chkDynamicParsing",
                              "Code_DynamicParsing"),
                     2, 0, 1, 2);
  layout->addWidget(fraParsing);

  auto* fraAutoSave = new QGroupBox(QStringLiteral("AutoSave"));
  fraAutoSave->setObjectName("fraAutoSave");
  auto* autoSave = new QGridLayout(fraAutoSave);
  chkAutoSave_ = CheckBox(QStringLiteral("Enable AutoSave"), "chkAutoSave", "Code_AutoSave");
  txtAutoSaveInterval_ = NumberBox("txtAutoSaveInterval", "Code_AutoSaveInterval", 1, 1440, 1);
  lblAutoSaveInterval_ =
      Label(QStringLiteral("Interval (minutes):"), "lblAutoSaveInterval", txtAutoSaveInterval_);
  autoSave->addWidget(chkAutoSave_, 0, 0, 1, 2);
  autoSave->addWidget(lblAutoSaveInterval_, 1, 0);
  autoSave->addWidget(txtAutoSaveInterval_, 1, 1);
  autoSave->addWidget(CheckBox(QStringLiteral("Open \"Save As\" for new files"), "chkAutoSaveAs",
                               "Code_AutoSaveSaveAs"),
                      2, 0, 1, 2);
  layout->addWidget(fraAutoSave);
  layout->addStretch();
  return page;
}

QWidget* FrmOptions::BuildEditorPage() {
  auto* page = new QWidget;
  auto* fraEditorFonts = new QGroupBox(QStringLiteral("Editor Fonts"));
  fraEditorFonts->setObjectName("fraEditorFonts");
  auto* fonts = new QGridLayout(fraEditorFonts);
  cboFonts_ = FontBox("cboFonts");
  // Tagged after creation because FontBox takes no key. Its items are added by the constructor
  // from the installed fonts.
  Tagged(cboFonts_, "EditorFontName");
  cboEditorFontSize_ = FontBox("cboEditorFontSize");
  cboEditorFontSize_->addItems(kEditorFontSizes);
  Tagged(cboEditorFontSize_, "EditorFontSize");
  fonts->addWidget(Label(QStringLiteral("Font:"), "lblFont", cboFonts_), 0, 0);
  fonts->addWidget(cboFonts_, 0, 1);
  fonts->addWidget(Label(QStringLiteral("Size:"), "lblSize", cboEditorFontSize_), 1, 0);
  fonts->addWidget(cboEditorFontSize_, 1, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(fraEditorFonts);
  layout->addStretch();
  return page;
}

QWidget* FrmOptions::BuildFileLocationsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The name suffix, not the grid row, decides which browse handler Connect attaches. File0,
  // File1, File2 and File4 pick a folder, Program picks a program file, and Primitives picks a
  // definition file.
  AddFileRow(grid, 0, QStringLiteral("Duke Nukem 3D:"), QStringLiteral("File1"), "Path_Duke3D");
  AddFileRow(grid, 1, QStringLiteral("Duke Nukem 3D program:"), QStringLiteral("Program"),
             "Path_Duke3DProgram");
  AddFileRow(grid, 2, QStringLiteral("Maps (*.MAP):"), QStringLiteral("File2"), "Path_Maps");
  AddFileRow(grid, 3, QStringLiteral("CONs (*.CON):"), QStringLiteral("File0"), "Path_Cons");
  AddFileRow(grid, 4, QStringLiteral("Art Files (*.ART):"), QStringLiteral("File4"), "Path_Art");
  AddFileRow(grid, 5, QStringLiteral("Parser Definition:"), QStringLiteral("Primitives"),
             "Path_PrimitivesDef");
  // Looked up among the page's children, where AddFileRow created it as txtPrimitives, because
  // BrowseDefinition works on this box directly.
  txtPrimitives_ = page->findChild<QLineEdit*>("txtPrimitives");
  grid->setRowStretch(6, 1);
  grid->setColumnMinimumWidth(1, 260);
  return page;
}

// One row: label "lbl" + name, text box "txt" + name bound to `key`, "..." button "cmd" + name.
void FrmOptions::AddFileRow(QGridLayout* grid, int row, const QString& caption, const QString& name,
                            const char* key) {
  auto* box = new QLineEdit;
  box->setObjectName("txt" + name);
  Tagged(box, key);
  auto* label = new QLabel(caption);
  label->setObjectName("lbl" + name);
  label->setBuddy(box);
  auto* button = new QPushButton(QStringLiteral("..."));
  button->setObjectName("cmd" + name);
  // For example, the caption "Maps (*.MAP):" gives the accessible name "Browse for Maps (*.MAP)".
  button->setAccessibleName("Browse for " + QString(caption).remove(QLatin1Char(':')));
  button->setAutoDefault(false);
  // Caps the button at three times the width of four dots, so the text box gets the spare width.
  button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) * 3);
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(button, row, 2);
}

void FrmOptions::Connect() {
  connect(tabProps_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  auto* ok = findChild<QPushButton*>("cmdOK");
  ok->setDefault(true);
  // OK writes every tagged control before closing. Cancel writes nothing, but element formats
  // already saved on the AutoFormat page stay stored.
  connect(ok, &QPushButton::clicked, this, [this] {
    WriteTaggedControls();
    accept();
  });
  connect(findChild<QPushButton*>("cmdCancel"), &QPushButton::clicked, this, &QDialog::reject);
  // These numbers are the suffixes of txtFile and cmdFile (there is no File3), and each button
  // fills the box with the same suffix. They are not grid rows: File0 is the CONs row.
  for (int row : {0, 1, 2, 4}) {
    auto* box = findChild<QLineEdit*>(QStringLiteral("txtFile%1").arg(row));
    connect(findChild<QPushButton*>(QStringLiteral("cmdFile%1").arg(row)), &QPushButton::clicked,
            this, [this, box] { BrowseFolder(box); });
  }
  connect(findChild<QPushButton*>("cmdProgram"), &QPushButton::clicked, this,
          &FrmOptions::BrowseProgram);
  connect(findChild<QPushButton*>("cmdPrimitives"), &QPushButton::clicked, this,
          &FrmOptions::BrowseDefinition);
  connect(chkBackgroundParsing_, &QCheckBox::toggled, this, &FrmOptions::EnableIntervals);
  connect(chkAutoSave_, &QCheckBox::toggled, this, &FrmOptions::EnableIntervals);
  connect(cboFonts_, &QComboBox::editTextChanged, this, &FrmOptions::EditorFontNameEdited);
  // The size is checked when typing ends or when an item is picked from the list, not on every
  // keystroke.
  connect(cboEditorFontSize_->lineEdit(), &QLineEdit::editingFinished, this,
          &FrmOptions::EditorFontSizeEdited);
  connect(cboEditorFontSize_, &QComboBox::activated, this, &FrmOptions::EditorFontSizeEdited);
  ConnectAutoFormatPage();
}

void FrmOptions::SelectPage(Page page) {
  tabProps_->setCurrentIndex(page);
}

FrmOptions::Page FrmOptions::CurrentPage() const {
  return static_cast<Page>(tabProps_->currentIndex());
}

// The match includes the brackets so that one key cannot match inside a longer one:
// "[Code_AutoSave]" is not found in " [Code_AutoSaveInterval]".
bool FrmOptions::HasChanged(const QString& name) const {
  return settingsChanged_.contains('[' + name + ']');
}

void FrmOptions::Record(const QString& name) {
  // Adds each name once, in the order it was first recorded.
  if (!HasChanged(name)) settingsChanged_ += " [" + name + ']';
}

// Visits every descendant widget, including those on hidden pages. kFilled holds the value shown
// after any conversion. For example, a stored AutoSave interval of 0 is filled as "1", so leaving
// that box alone is not counted as a change.
void FrmOptions::FillTaggedControls() {
  for (QWidget* control : findChildren<QWidget*>()) {
    const QString key = Tag(control);
    if (key.isEmpty()) continue;
    SetControlText(control, StoredText(key));
    control->setProperty(kFilled, ShownValue(control));
  }
}

// Every bound setting is written, changed or not; only those whose control now shows something
// else than it was filled with are recorded.
void FrmOptions::WriteTaggedControls() {
  for (const QWidget* control : findChildren<QWidget*>()) {
    const QString key = Tag(control);
    if (key.isEmpty()) continue;
    const QString text = ShownValue(control);
    AppSettings().WriteSetting(key.toStdString(), StorableText(key, text));
    // Compares against the text shown after filling, so only a real edit is recorded even though
    // every value was just written.
    if (text == control->property(kFilled).toString()) continue;
    Record(key);
    // Besides the key itself, group names are recorded so the main window can react once to the
    // whole editor font or to the colouring switches.
    if (key == QLatin1String("EditorFontName") || key == QLatin1String("EditorFontSize"))
      Record(QStringLiteral("EditorFont"));
    if (key == QLatin1String("Code_AutoFormat") ||
        key == QLatin1String("AutoFormat_EnableKeywords"))
      Record(QStringLiteral("AutoFormat"));
  }
}

// Runs on each toggle of either check box and once after filling.
void FrmOptions::EnableIntervals() {
  const bool parsing = chkBackgroundParsing_->isChecked();
  lblBackgroundParsingInterval_->setEnabled(parsing);
  txtBackgroundParsingInterval_->setEnabled(parsing);
  const bool autoSave = chkAutoSave_->isChecked();
  lblAutoSaveInterval_->setEnabled(autoSave);
  txtAutoSaveInterval_->setEnabled(autoSave);
}

// A typed name that matches an installed font in other letter case takes the font's spelling.
void FrmOptions::EditorFontNameEdited(const QString& text) {
  if (filling_) return;
  // MatchFixedString compares the whole text and ignores letter case. Typing "arial" finds
  // "Arial", so the text is replaced and the cursor moves to the end without a selection. The
  // replacement emits editTextChanged again, but by then the texts are equal and nothing more
  // happens.
  const int index = cboFonts_->findText(text, Qt::MatchFixedString);
  if (index >= 0 && cboFonts_->itemText(index) != text) {
    cboFonts_->setEditText(cboFonts_->itemText(index));
    cboFonts_->lineEdit()->end(false);
  }
}

// Runs ForceNumericText on the typed size; if that throws overflow_error, the box shows 0 instead.
void FrmOptions::EditorFontSizeEdited() {
  try {
    ForceNumericText(cboEditorFontSize_->lineEdit());
  } catch (const std::overflow_error&) {
    cboEditorFontSize_->setEditText(QStringLiteral("0"));
  }
}

void FrmOptions::BrowseFolder(QLineEdit* box) {
  const std::optional<QString> folder =
      Dialogs::Current().Folder(this, QString(), applicationFolder_);
  // Cancelling, or a folder that comes back as empty text, leaves the box as it was.
  if (!folder || folder->isEmpty()) return;
  box->setText(*folder);
  box->selectAll();
  box->setFocus();
}

// The game's program, by its absolute path; an empty box lets the program look for it.
void FrmOptions::BrowseProgram() {
  auto* box = findChild<QLineEdit*>("txtProgram");
  Dialogs::FileRequest request;
  request.title = QStringLiteral("Browse for Duke Nukem 3D Program");
  request.filter = QStringLiteral("All Files (*.*)|*.*");
  request.fileMustExist = true;
  request.fileName = box->text();
  // The dialog starts in the folder typed in the Duke Nukem 3D box, even if that folder has not
  // been saved yet.
  request.initialFolder = findChild<QLineEdit*>("txtFile1")->text();
  const std::optional<QString> chosen = Dialogs::Current().OpenFile(this, request);
  if (!chosen) return;
  box->setText(QFileInfo(*chosen).absoluteFilePath());
  box->selectAll();
  box->setFocus();
}

// A definition inside the application folder is stored by its name, as the program has always
// stored it; one elsewhere by its absolute path, which the definition path resolver takes as it
// is.
void FrmOptions::BrowseDefinition() {
  Dialogs::FileRequest request;
  request.title = QStringLiteral("Browse for Primitives Definition");
  request.filter =
      QStringLiteral("Quillmark Primitive Defenition (*.qmp)|*.qmp|All Files (*.*)|*.*");
  request.filterIndex = 1;
  request.fileMustExist = true;
  request.fileName = txtPrimitives_->text();
  request.initialFolder = applicationFolder_;
  const std::optional<QString> chosen = Dialogs::Current().OpenFile(this, request);
  if (!chosen) return;
  const QFileInfo file(*chosen);
  // canonicalPath resolves links and ".." parts before the comparison. For example, with
  // application folder C:/App, the file C:/App/std.qmp is stored as "std.qmp" and D:/Defs/std.qmp
  // as its full path.
  const bool inApplicationFolder =
      QDir(file.absolutePath()).canonicalPath() == QDir(applicationFolder_).canonicalPath();
  txtPrimitives_->setText(inApplicationFolder ? file.fileName() : file.absoluteFilePath());
  txtPrimitives_->selectAll();
  txtPrimitives_->setFocus();
}
