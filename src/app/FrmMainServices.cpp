// The main window's services outside the documents: the Options window and what its changes
// need, the About window, and the programs the editor starts (the game, the definition editor).
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "analysis/CParser.h"
#include "app/AppIdentity.h"
#include "app/ExternalPrograms.h"
#include "app/FrmAbout.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "ui/PathText.h"
#include "core/ModMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "settings/AppSettings.h"
#include "settings/ui/FrmOptions.h"
#include "ui/Dialogs.h"

namespace {
const QString kGameName = QStringLiteral("Duke Nukem 3D");

QString Quoted(const QString& text) {
  return '"' + text + '"';
}

QString SettingPath(const char* key) {
  return PathText(AppSettings().ReadSetting(key));
}
}  // namespace

void FrmMain::ConnectServiceCommands() {
  const auto item = [this](const char* name) { return commands_->Item(QLatin1String(name)); };
  connect(item("mnuToolsRun"), &QAction::triggered, this, &FrmMain::RunGame);
  connect(item("mnuToolsDefinitionEditor"), &QAction::triggered, this,
          &FrmMain::RunDefinitionEditor);
  connect(item("mnuToolsOptions"), &QAction::triggered, this,
          [this] { ShowOptions(FrmOptions::General); });
  connect(item("mnuHelpAbout"), &QAction::triggered, this, &FrmMain::ShowAbout);
  connect(commands_, &MainCommands::ButtonClick, this, [this](const QString& key) {
    if (key == QLatin1String("RunDuke")) RunGame();
  });
}

void FrmMain::ShowOptions(int page) {
  FrmOptions options(Definition(), applicationFolder_, this);
  options.SelectPage(static_cast<FrmOptions::Page>(page));
  options.exec();
  ApplyOptions(options.SettingsChanged());
}

// Only what changed is applied again: re-colouring or re-parsing a large script costs time.
void FrmMain::ApplyOptions(const QString& settingsChanged) {
  const auto changed = [&](const char* name) {
    return settingsChanged.contains('[' + QLatin1String(name) + ']');
  };
  if (changed("EditorFont")) ApplyEditorFont();
  if (changed("Recent_Count")) InitRecentFiles();
  if (changed("Path_PrimitivesDef"))
    ReloadDefinition();
  else if (changed("AutoFormat") || changed("EditorFont"))
    ApplyAutoFormat();
  emit OptionsApplied(settingsChanged);
}

// The open documents' blocks refer to the old definition's structures until they have been
// parsed again with the new one, so the old definition goes last.
void FrmMain::ReloadDefinition() {
  const std::string path = DefinitionFile();
  auto fresh = std::make_unique<CDefinition>();
  try {
    fresh->LoadBinary(path);
  } catch (const std::exception& failure) {
    KeepDefinitionInUse(path, failure.what());
    return;
  }
  const std::unique_ptr<CDefinition> old = std::exchange(definition_, std::move(fresh));
  definitionSetting_ = AppSettings().ReadSetting("Path_PrimitivesDef");
  for (const auto& [slot, controls] : slots_)
    if (controls.editor->Parser().Definition() == old.get())
      ReadWithDefinition(slot, definition_.get());
  ApplyAutoFormat();
}

// Without a definition the scripts would lose their colours and trees, and the next start
// would find the same file: the setting names the definition in use again.
void FrmMain::KeepDefinitionInUse(const std::string& path, const std::string& failure) {
  AppSettings().WriteSetting("Path_PrimitivesDef", definitionSetting_);
  // The failure's text begins with the path, which the message already names.
  const std::string reason =
      failure.rfind(path + ": ", 0) == 0 ? failure.substr(path.size() + 2) : failure;
  Dialogs::Current().Message(
      this,
      "The definition file " + Quoted(PathText(path)) + " could not be read: " + PathText(reason) +
          ".\r\n\r\nThe definition in use, " + Quoted(PathText(DefinitionFile())) + ", is kept.",
      Dialogs::Buttons::Ok, Dialogs::Icon::Warning, QLatin1String(kAppTitle));
}

void FrmMain::ShowAbout() {
  FrmAbout about(applicationFolder_, this);
  about.exec();
}

void FrmMain::RunGame() {
  const QString gameFolder = SettingPath("Path_Duke3D");
  const QString programSetting = SettingPath("Path_Duke3DProgram");
  const std::optional<QString> program = FindGameProgram(programSetting, gameFolder);
  if (!program) {
    const QString names = programSetting.isEmpty()
                              ? Quoted(kGamePrograms[0]) + ", " + Quoted(kGamePrograms[1]) +
                                    " or " + Quoted(kGamePrograms[2])
                              : Quoted(programSetting);
    FlashStatus("No game program found: " + names + " is not in the game folder or on PATH");
    const Dialogs::Answer answer = Dialogs::Current().Message(
        this,
        "The Duke Nukem 3D program file, " + names +
            " could not be located in the specified path.\r\n\r\n"
            "Would you like to open the Options window to change this setting?",
        Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QLatin1String(kAppTitle));
    if (answer == Dialogs::Answer::Yes) ShowOptions(FrmOptions::FileLocations);
    return;
  }
  QStringList arguments;
  if (SettingIsOn("General_RunDukeWithCON") && Editor(currentCON_)) {
    if (!SaveBeforeRunning()) return;
    // The game loads a mod by its main script: an included file alone is no game.
    const QString script = PathText(Editor(currentCON_)->MainScript());
    const QString argument = GameScriptArgument(*program, gameFolder, script);
    if (!argument.isEmpty()) arguments << argument;
  }
  const ProgramStart start{*program, arguments, gameFolder};
  if (StartProgram(kGameName, start))
    FlashStatus("Started " +
                (QStringList{QFileInfo(start.program).fileName()} + arguments).join(' ') + " in " +
                QDir(start.workingFolder).absolutePath());
}

// The game reads the script from disk: unsaved changes are saved first if the user wants them
// in the game. False when nothing is to run.
bool FrmMain::SaveBeforeRunning() {
  const CONEditor* editor = Editor(currentCON_);
  if (!editor->IsDirty()) return true;
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      "Save the changes to " + Quoted(PathText(editor->Caption())) + " before running " +
          kGameName + "?\r\n\r\nNo runs the game with the script as it is on disk.",
      Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, QLatin1String(kAppTitle));
  if (answer == Dialogs::Answer::Cancel) return false;
  return answer == Dialogs::Answer::No || SaveDocument(currentCON_);
}

void FrmMain::RunDefinitionEditor() {
  const QString path = applicationFolder_ + QStringLiteral("/Lexicant/Lexicant");
  if (!FileExists(PathBytes(path))) {
    Dialogs::Current().Message(
        this,
        path +
            "\r\n\r\nUnable to run Definition Editor. This file could not be found. Please try "
            "un-installing then re-installing Quillmark.\r\n"
            "The definition can also be changed as text: \"qmtool dump\" writes it out, "
            "\"qmtool compile\" builds it again.",
        Dialogs::Buttons::Ok, Dialogs::Icon::Warning, QLatin1String(kAppTitle));
    return;
  }
  StartProgram(QStringLiteral("Definition Editor"), {path, {}, QFileInfo(path).absolutePath()});
}

bool FrmMain::StartProgram(const QString& name, const ProgramStart& start) {
  const std::optional<QString> failure = StartDetached(start);
  if (!failure) return true;
  Dialogs::Current().Message(this,
                             name + " could not be started.\r\n\r\nProgram: " + start.program +
                                 "\r\nFolder: " + start.workingFolder + "\r\nReason: " + *failure,
                             Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                             QLatin1String(kAppTitle));
  return false;
}
