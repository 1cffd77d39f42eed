/*
 * Drives the FrmOptions dialog through its child widgets, found by object name, against the global
 * AppSettings store, which each test starts afresh in its own temporary folder. kBindings pairs
 * every bound control with its settings key. Tests write stored values, open the window, check and
 * change what the controls show, then click OK or Cancel and inspect both the store and the
 * window's record of changed names. ScriptedDialogs supplies the answers to colour, file and
 * folder dialogs that the window opens. Further tests cover spin-box ranges, enabling rules, font
 * lists, the AutoFormat element page and the tab pages.
 */
#include "settings/ui/FrmOptions.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <map>
#include <string>

#include "definition/CDefinition.h"
#include "outline/TestDefinition.h"
#include "settings/AppSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/ProgramFolders.h"
#include "ui/ScriptedDialogs.h"

namespace {

// One bound control: its object name, the key its "Tag" property must hold, and two differing
// values spelled as ShownText and EnterText spell them.
struct Binding {
  const char* control;
  const char* key;
  const char* stored;   // put in the store before the window opens
  const char* entered;  // what the test then puts into the control
};

// Every control bound to a setting, with a value to find in it and one to leave in it.
const Binding kBindings[] = {
    {"chkSplash", "SplashScreenOnStartup", "yes", "no"},
    {"chkDefaultDoc", "DefaultDocumentOnStartup", "no", "yes"},
    {"txtRecent", "Recent_Count", "7", "3"},
    {"chkRunDukeWithCON", "General_RunDukeWithCON", "yes", "no"},
    {"chkCompatibleLook", "General_CompatibleLook", "no", "yes"},
    {"chkAutoIndent", "Code_AutoIndent", "yes", "no"},
    {"chkBackgroundParsing", "Code_EnableBackgroundParsing", "yes", "no"},
    {"txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", "45", "3600"},
    {"chkDynamicParsing", "Code_DynamicParsing", "no", "yes"},
    {"chkAutoSave", "Code_AutoSave", "yes", "no"},
    {"txtAutoSaveInterval", "Code_AutoSaveInterval", "90", "1440"},
    {"chkAutoSaveAs", "Code_AutoSaveSaveAs", "no", "yes"},
    {"chkEnableAutoFormat", "Code_AutoFormat", "yes", "no"},
    {"chkColorKeyWords", "AutoFormat_EnableKeywords", "yes", "no"},
    {"cboFonts", "EditorFontName", "Some Font", "Other Font"},
    {"cboEditorFontSize", "EditorFontSize", "12", "14"},
    {"txtFile1", "Path_Duke3D", "/games/duke 3d", "/opt/duke"},
    {"txtProgram", "Path_Duke3DProgram", "/usr/games/eduke32", "/opt/raze"},
    {"txtFile2", "Path_Maps", "/maps", "/other maps"},
    {"txtFile0", "Path_Cons", "/cons", "/other cons"},
    {"txtFile4", "Path_Art", "/art", "/other art"},
    {"txtPrimitives", "Path_PrimitivesDef", "test.qmp", "/defs/duke3d.qmp"},
};

// Turns any bound control into the strings kBindings uses: check boxes as "yes" or "no", spin
// boxes as their decimal value, combo boxes by current text, and anything else as a QLineEdit.
QString ShownText(QWidget* control) {
  if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? "yes" : "no";
  if (auto* number = qobject_cast<QSpinBox*>(control)) return QString::number(number->value());
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  return qobject_cast<QLineEdit*>(control)->text();
}

// The inverse of ShownText: only "yes" checks a box, spin boxes take text.toInt() (0 for
// non-numbers), and combo boxes get the text typed into their edit field.
void EnterText(QWidget* control, const QString& text) {
  if (auto* check = qobject_cast<QCheckBox*>(control))
    check->setChecked(text == "yes");
  else if (auto* number = qobject_cast<QSpinBox*>(control))
    number->setValue(text.toInt());
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    combo->setEditText(text);
  else
    qobject_cast<QLineEdit*>(control)->setText(text);
}

class FrmOptionsTest : public ::testing::Test {
 protected:
  // Code_AutoFormat is set to "yes" so that the AutoFormat page starts enabled. FillTestDefinition
  // gives the element list the structures that the element-list test expects.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    AppSettings().InitializeSettings(Path("Quillmark.cfg"));
    AppSettings().WriteSetting("Code_AutoFormat", "yes");
    FillTestDefinition(definition);
  }

  std::string Path(const std::string& name) const {
    return folder.path().toStdString() + "/" + name;
  }
  // The temporary folder is passed as the application folder, and a chosen primitives file is
  // stored relative to this folder.
  std::unique_ptr<FrmOptions> Open() const {
    return std::make_unique<FrmOptions>(definition, folder.path());
  }
  // A missing control logs a non-fatal failure naming it and returns null, so the first test
  // asserts on the result before using it.
  template <typename Control>
  static Control* Find(const FrmOptions& window, const char* name) {
    auto* control = window.findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static void Click(const FrmOptions& window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
  }

  // Declared before the other members, so its path is ready when SetUp builds the settings file
  // inside it.
  QTemporaryDir folder;
  CDefinition definition;
  // Answers queued here are what the window receives when it opens a colour, file or folder
  // dialog.
  ScriptedDialogs dialogs;
};

TEST_F(FrmOptionsTest, EveryControlShowsItsSettingAndOkWritesItBack) {
  for (const Binding& binding : kBindings)
    AppSettings().WriteSetting(binding.key, binding.stored);
  auto window = Open();
  QStringList keys;
  // Counting every child with a non-empty "Tag" shows that kBindings lists all the bound controls
  // and not a subset.
  for (const QWidget* control : window->findChildren<QWidget*>())
    if (!control->property("Tag").toString().isEmpty()) keys << control->property("Tag").toString();
  EXPECT_EQ(keys.size(), static_cast<qsizetype>(std::size(kBindings)));
  for (const Binding& binding : kBindings) {
    QWidget* control = Find<QWidget>(*window, binding.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->property("Tag").toString(), binding.key);
    EXPECT_EQ(ShownText(control), binding.stored) << binding.control;
    // Each entered value differs from the stored one, so after OK every key must read as changed.
    EnterText(control, binding.entered);
  }
  Click(*window, "cmdOK");
  EXPECT_EQ(window->result(), QDialog::Accepted);
  for (const Binding& binding : kBindings) {
    EXPECT_EQ(AppSettings().ReadSetting(binding.key), binding.entered) << binding.key;
    EXPECT_TRUE(window->HasChanged(binding.key)) << binding.key;
  }
  // Changing the editor font and the auto-format switch also records the grouped names
  // "EditorFont" and "AutoFormat".
  EXPECT_TRUE(window->HasChanged("EditorFont"));
  EXPECT_TRUE(window->HasChanged("AutoFormat"));
}

TEST_F(FrmOptionsTest, CancelWritesNothingAndRecordsNothing) {
  for (const Binding& binding : kBindings)
    AppSettings().WriteSetting(binding.key, binding.stored);
  // Record() captures the whole store, so comparing it after Cancel shows that no key was written
  // at all, bound or not.
  const SettingsRecord before = AppSettings().Record();
  auto window = Open();
  for (const Binding& binding : kBindings)
    EnterText(Find<QWidget>(*window, binding.control), binding.entered);
  Click(*window, "cmdCancel");
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(AppSettings().Record(), before);
  EXPECT_EQ(window->SettingsChanged(), "");
}

// An untouched window still writes every bound key on OK, but SettingsChanged stays empty because
// no value differs from what was read.
TEST_F(FrmOptionsTest, OkWithoutChangesWritesEveryKeyAndRecordsNothing) {
  auto window = Open();
  Click(*window, "cmdOK");
  EXPECT_EQ(window->SettingsChanged(), "");
  for (const Binding& binding : kBindings) {
    bool held = false;
    for (const SettingsEntry& entry : AppSettings().Record().settings.entries)
      held = held || entry.name == binding.key;
    EXPECT_TRUE(held) << binding.key;
  }
  // Code_AutoIndent was never written before, yet after OK it reads "no": the unchecked box's
  // value was stored.
  EXPECT_EQ(AppSettings().ReadSetting("Code_AutoIndent"), "no");
}

TEST_F(FrmOptionsTest, NumberBoxesKeepToTheirRangesAndReadUnusableValuesAsTheReadersDo) {
  struct Case {
    const char* control;
    const char* key;
    const char* stored;
    int shown;
  };
  // Each case is the stored text and the value the spin box must show. Numbers beyond the range
  // are clamped (99999 shows 3600, 5000 shows 1440, and -5 shows the minimum 1). Empty or
  // non-numeric text reads as the readers read it: 2 for the parsing interval, 1 for auto-save.
  // Recent_Count shows 10 for "25" and 0 for "x".
  for (const Case& c :
       {Case{"txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", "0", 2},
        Case{"txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", "soon", 2},
        Case{"txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", "99999", 3600},
        Case{"txtBackgroundParsingInterval", "Code_BackgroundParsingInterval", "-5", 1},
        Case{"txtAutoSaveInterval", "Code_AutoSaveInterval", "", 1},
        Case{"txtAutoSaveInterval", "Code_AutoSaveInterval", "90", 90},
        Case{"txtAutoSaveInterval", "Code_AutoSaveInterval", "5000", 1440},
        Case{"txtAutoSaveInterval", "Code_AutoSaveInterval", "99999999999", 1440},
        Case{"txtRecent", "Recent_Count", "25", 10}, Case{"txtRecent", "Recent_Count", "x", 0}}) {
    AppSettings().WriteSetting(c.key, c.stored);
    auto window = Open();
    auto* box = Find<QSpinBox>(*window, c.control);
    EXPECT_EQ(box->value(), c.shown) << c.key << " = " << c.stored;
  }
  auto window = Open();
  auto* parse = Find<QSpinBox>(*window, "txtBackgroundParsingInterval");
  auto* autoSave = Find<QSpinBox>(*window, "txtAutoSaveInterval");
  // The parsing interval spans 1 to 3600 and the auto-save interval 1 to 1440.
  EXPECT_EQ(std::pair(parse->minimum(), parse->maximum()), std::pair(1, 3600));
  EXPECT_EQ(std::pair(autoSave->minimum(), autoSave->maximum()), std::pair(1, 1440));
}

// Each interval box and its label are enabled only while their switch is checked, and they follow
// a click at once.
TEST_F(FrmOptionsTest, IntervalBoxesFollowTheirSwitches) {
  AppSettings().WriteSetting("Code_EnableBackgroundParsing", "no");
  AppSettings().WriteSetting("Code_AutoSave", "yes");
  auto window = Open();
  EXPECT_FALSE(Find<QSpinBox>(*window, "txtBackgroundParsingInterval")->isEnabled());
  EXPECT_TRUE(Find<QSpinBox>(*window, "txtAutoSaveInterval")->isEnabled());
  Find<QCheckBox>(*window, "chkBackgroundParsing")->click();
  Find<QCheckBox>(*window, "chkAutoSave")->click();
  EXPECT_TRUE(Find<QSpinBox>(*window, "txtBackgroundParsingInterval")->isEnabled());
  EXPECT_TRUE(Find<QLabel>(*window, "lblBackgroundParsingInterval")->isEnabled());
  EXPECT_FALSE(Find<QSpinBox>(*window, "txtAutoSaveInterval")->isEnabled());
  EXPECT_FALSE(Find<QLabel>(*window, "lblAutoSaveInterval")->isEnabled());
}

TEST_F(FrmOptionsTest, TheFontListsHoldTheInstalledFontsAndTypedNamesTakeTheirSpelling) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  auto window = Open();
  auto* fonts = Find<QComboBox>(*window, "cboFonts");
  // The element font list holds the same entries as the editor font list.
  EXPECT_EQ(fonts->count(), Find<QComboBox>(*window, "cboElementFont")->count());
  for (const QString& family : families) {
    if (!family.trimmed().isEmpty()) EXPECT_GE(fonts->findText(family), 0);
  }
  // A family typed in another case is replaced by the list's own spelling of it.
  fonts->setEditText(families.first().toUpper());
  EXPECT_EQ(fonts->currentText(), families.first());

  auto* size = Find<QComboBox>(*window, "cboEditorFontSize");
  // Size text that is not a number ends up as "0" once Return is pressed.
  QTest::keyClicks(size->lineEdit(), "big");
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(size->currentText(), "0");
}

// Elements are listed as the definition's structures in order, then the fixed "[Keywords]" and
// "[Comments]" entries. The first row is selected on open, and an empty definition leaves only the
// two fixed entries.
TEST_F(FrmOptionsTest, TheElementListHoldsTheStructuresThenKeywordsAndComments) {
  auto window = Open();
  auto* elements = Find<QListWidget>(*window, "lvwElements");
  QStringList names;
  for (int i = 0; i < elements->count(); ++i)
    names << elements->item(i)->text();
  EXPECT_EQ(names,
            QStringList({"actor", "useractor", "state", "notes", "[Keywords]", "[Comments]"}));
  EXPECT_EQ(elements->currentRow(), 0);

  CDefinition empty;
  FrmOptions bare(empty, folder.path());
  EXPECT_EQ(bare.ElementNames(), QStringList({"[Keywords]", "[Comments]"}));
}

// A stored format is a comma-separated list of "[name]=value" pairs. fontcolor 255 shows as pure
// red, so red sits in the low byte: QColor(1, 2, 3) is saved as 1 + 2×256 + 3×65536 = 197121. Size
// index 0 is saved as "8 " with a trailing space. cmdElementSave writes to the store at once, so
// the later Cancel does not undo it, and "AutoFormat" is recorded as changed.
TEST_F(FrmOptionsTest, AnElementFormatLoadsAndIsSavedAtOnceEvenWhenTheWindowIsCancelled) {
  AppSettings().WriteSetting(
      "AutoFormat_state",
      "[fontname]=Mono Sample, [fontsize]=11, [fontcolor]=255, [fontbold]=no, "
      "[fontitalic]=yes, [fontunderline]=no, [fontstrikethru]=yes");
  auto window = Open();
  window->SelectPage(FrmOptions::AutoFormat);
  auto* elements = Find<QListWidget>(*window, "lvwElements");
  // Row 2 is "state", the element whose AutoFormat_state value was stored above.
  elements->setCurrentRow(2);
  EXPECT_EQ(Find<QComboBox>(*window, "cboElementFont")->currentText(), "Mono Sample");
  EXPECT_EQ(Find<QComboBox>(*window, "cboElementSize")->currentText(), "11");
  EXPECT_EQ(Find<QLabel>(*window, "lblElementColor")->palette().color(QPalette::Window),
            QColor(255, 0, 0));
  auto* toolbar = Find<QToolBar>(*window, "tlbElementFormat");
  const QList<QAction*> toggles = toolbar->actions();
  // Action 1 is italic and action 3 is strikethrough, matching fontitalic=yes and
  // fontstrikethru=yes; action 0, triggered below, is bold.
  EXPECT_EQ(toggles[1]->isChecked(), true);
  EXPECT_EQ(toggles[3]->isChecked(), true);
  EXPECT_TRUE(Find<QLineEdit>(*window, "txtElementSample")->font().italic());

  dialogs.AnswerColor(QColor(1, 2, 3));
  Click(*window, "cmdElementColor");
  toggles[0]->trigger();
  EXPECT_TRUE(Find<QLineEdit>(*window, "txtElementSample")->font().bold());
  Find<QComboBox>(*window, "cboElementSize")->setCurrentIndex(0);
  Click(*window, "cmdElementSave");
  Click(*window, "cmdCancel");
  EXPECT_EQ(AppSettings().ReadSetting("AutoFormat_state"),
            "[fontname]=Mono Sample, [fontsize]=8 , [fontcolor]=197121, [fontbold]=yes, "
            "[fontitalic]=yes, [fontunderline]=no, [fontstrikethru]=yes");
  EXPECT_TRUE(window->HasChanged("AutoFormat"));
}

// Reset fills the current element's controls from EditorFontName and EditorFontSize, in black with
// no style toggles, but it does not write the element's stored value.
TEST_F(FrmOptionsTest, ResetTakesTheEditorFontInBlackWithoutStoring) {
  AppSettings().WriteSetting("EditorFontName", "Reset Font");
  AppSettings().WriteSetting("EditorFontSize", "16");
  auto window = Open();
  const std::string before = AppSettings().ReadSetting("AutoFormat_actor");
  Click(*window, "cmdElementReset");
  EXPECT_EQ(Find<QComboBox>(*window, "cboElementFont")->currentText(), "Reset Font");
  EXPECT_EQ(Find<QComboBox>(*window, "cboElementSize")->currentText(), "16");
  EXPECT_EQ(Find<QLabel>(*window, "lblElementColor")->palette().color(QPalette::Window),
            QColor(0, 0, 0));
  for (QAction* toggle : Find<QToolBar>(*window, "tlbElementFormat")->actions())
    EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(AppSettings().ReadSetting("AutoFormat_actor"), before);
}

// With auto-format off, the page's controls are disabled except the switch itself, which
// re-enables them when clicked.
TEST_F(FrmOptionsTest, SwitchingAutoFormatOffGreysThePage) {
  AppSettings().WriteSetting("Code_AutoFormat", "no");
  auto window = Open();
  EXPECT_FALSE(Find<QListWidget>(*window, "lvwElements")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*window, "cmdElementSave")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>(*window, "chkEnableAutoFormat")->isEnabled());
  Find<QCheckBox>(*window, "chkEnableAutoFormat")->click();
  EXPECT_TRUE(Find<QListWidget>(*window, "lvwElements")->isEnabled());
}

// A file chosen inside the application folder is stored by its relative name, and one outside it
// by its absolute path. Both resolve back through DefinitionPath to the chosen file. SaveBinary
// creates the files because the file request requires that a file exist.
TEST_F(FrmOptionsTest, ADefinitionOutsideTheApplicationFolderIsStoredByItsAbsolutePath) {
  AppSettings().WriteSetting("Path_PrimitivesDef", "test.qmp");
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.path() + "/other.qmp";
  const QString inside = folder.path() + "/inside.qmp";
  for (const QString& file : {outside, inside})
    definition.SaveBinary(file.toStdString());
  for (const auto& [chosen, stored] :
       {std::pair{inside, QStringLiteral("inside.qmp")}, std::pair{outside, outside}}) {
    auto window = Open();
    dialogs.AnswerFile(chosen);
    Click(*window, "cmdPrimitives");
    EXPECT_EQ(Find<QLineEdit>(*window, "txtPrimitives")->text(), stored);
    Click(*window, "cmdOK");
    EXPECT_TRUE(window->HasChanged("Path_PrimitivesDef"));
    const std::string application = folder.path().toStdString();
    EXPECT_EQ(DefinitionPath(AppSettings().ReadSetting("Path_PrimitivesDef"),
                             ProgramFolders{application, application}),
              chosen.toStdString());
  }
  // The first request was made while "test.qmp" was still stored, so that stored name is the one
  // proposed.
  const Dialogs::FileRequest& request = dialogs.FileRequests().front();
  EXPECT_EQ(request.title, "Browse for Primitives Definition");
  EXPECT_EQ(request.filter, "Quillmark Primitive Defenition (*.qmp)|*.qmp|All Files (*.*)|*.*");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_EQ(request.fileName, "test.qmp") << "the stored name is proposed";
}

// A nullopt answer stands for a cancelled folder dialog, and it leaves the row's text as the
// previous answer set it.
TEST_F(FrmOptionsTest, FolderButtonsFillTheirRowsAndACancelledBrowseChangesNothing) {
  auto window = Open();
  for (const char* row : {"File1", "File2", "File0", "File4"}) {
    auto* box = Find<QLineEdit>(*window, (std::string("txt") + row).c_str());
    dialogs.AnswerFolder(QStringLiteral("/chosen/%1 folder").arg(row));
    Click(*window, (std::string("cmd") + row).c_str());
    EXPECT_EQ(box->text(), QStringLiteral("/chosen/%1 folder").arg(row));
    dialogs.AnswerFolder(std::nullopt);
    Click(*window, (std::string("cmd") + row).c_str());
    EXPECT_EQ(box->text(), QStringLiteral("/chosen/%1 folder").arg(row));
  }
}

TEST_F(FrmOptionsTest, TheTabsSelectTheirPages) {
  auto window = Open();
  auto* tabs = Find<QTabBar>(*window, "tabProps");
  QStringList captions;
  for (int i = 0; i < tabs->count(); ++i)
    captions << tabs->tabText(i);
  EXPECT_EQ(captions,
            QStringList({"&General", "&Code", "&AutoFormat", "&Editor", "&File Locations"}));
  // The window is shown so that isVisible can report the selected page.
  window->show();
  for (int page = 0; page < 5; ++page) {
    tabs->setCurrentIndex(page);
    // Tab i shows the widget named "picTabs<i>", and CurrentPage reports i.
    EXPECT_TRUE(
        Find<QWidget>(*window, QStringLiteral("picTabs%1").arg(page).toLatin1())->isVisible());
    EXPECT_EQ(window->CurrentPage(), page);
  }
}

}  // namespace
