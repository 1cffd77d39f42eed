/*
 * Runs the program's start and end. It hands the command line's scripts to a running instance when
 * one answers; otherwise it loads the settings (creating the file, or replacing a damaged one),
 * keeps them autosaved, builds the main window, listens for later starts and runs the event loop,
 * then writes the settings once more. Settings failures are reported in warning dialogs and never
 * stop the run.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppIdentity.h"
#include "app/FrmMain.h"
#include "app/FrmSplash.h"
#include "app/RunningInstance.h"
#include "app/SettingsAutosave.h"
#include "core/ModMain.h"
#include "definition/FailureReport.h"
#include "settings/AppSettings.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsMigration.h"
#include "snippets/ui/StoredSnippets.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/PathText.h"
#include "ui/Windows1252Glyphs.h"

namespace {

// The first free name "<path>.damaged", "<path>.damaged.2", ...
std::string DamagedName(const std::string& path) {
  // Example: with "Quillmark.cfg.damaged" already present, the loop tries ".damaged.2", then
  // ".damaged.3", and returns the first name that does not exist.
  std::string name = path + ".damaged";
  for (int number = 2; QFile::exists(PathText(name)); ++number)
    name = path + ".damaged." + std::to_string(number);
  return name;
}

void Tell(QWidget* parent, const QString& text) {
  Dialogs::Current().Message(parent, text, Dialogs::Buttons::Ok, Dialogs::Icon::Warning,
                             QString::fromLatin1(kAppTitle));
}

void CreateSettings(CApplicationSettings& settings, const std::string& path, QWidget* parent) {
  try {
    // An installed program's first run makes the user's settings folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    settings.InitializeSettings(path);
    settings.LoadFile(path);
  } catch (const std::exception& failure) {
    // The defaults stay in memory; the end of the run tries to write them again.
    Tell(parent, QStringLiteral("The settings file %1 cannot be created: %2")
                     .arg(PathText(path), QString::fromLocal8Bit(failure.what())));
  }
}

}  // namespace

SettingsStart OpenSettings(CApplicationSettings& settings, const std::string& path,
                           QWidget* parent) {
  if (!FileExists(path)) {
    CreateSettings(settings, path, parent);
    return SettingsStart::Created;
  }
  try {
    settings.LoadFile(path);
    // Migration runs only after a successful load, and a failure in either step lands in the
    // damaged-file branch.
    MigrateSettings(settings);
    return SettingsStart::Read;
  } catch (const std::exception& failure) {
    const std::string keptAs = DamagedName(path);
    // When the rename fails, the unreadable file stays at path, and CreateSettings then works on
    // that same path.
    const bool kept = QFile::rename(PathText(path), PathText(keptAs));
    Tell(parent,
         QStringLiteral("The settings file %1 cannot be read (%2).\r\n\r\n%3 %4 starts with new "
                        "settings.")
             .arg(PathText(path), QString::fromLocal8Bit(failure.what()),
                  kept ? QStringLiteral("It was kept as %1.").arg(PathText(keptAs))
                       : QStringLiteral("It could not be kept under another name."),
                  QString::fromLatin1(kAppTitle)));
    CreateSettings(settings, path, parent);
    return SettingsStart::ReplacedDamaged;
  }
}

SettingsStart StartSettings(CApplicationSettings& settings, const ProgramFolders& folders,
                            QWidget* parent) {
  // The shipped defaults go into the store first, so that the user's file, read next, overrides
  // them.
  LoadShippedDefaults(settings, folders.shipped);
  return OpenSettings(settings, folders.SettingsFile(), parent);
}

void SaveSettings(const CApplicationSettings& settings, const std::string& path, QWidget* parent) {
  try {
    settings.SaveFile(path);
  } catch (const std::exception& failure) {
    Tell(parent, QStringLiteral("The settings file %1 cannot be written (%2). The settings of "
                                "this session are lost.")
                     .arg(PathText(path), QString::fromLocal8Bit(failure.what())));
  }
}

namespace {
// The file the name (possibly in double quotes) stands for, as an absolute path.
std::optional<QString> ExistingScript(const QString& name) {
  // Blank arguments are dropped before any quotes are stripped.
  if (name.trimmed().isEmpty()) return std::nullopt;
  const std::string path = StripQuotes(PathBytes(name));
  if (!FileExists(path)) return std::nullopt;
  return QFileInfo(PathText(path)).absoluteFilePath();
}
}  // namespace

QStringList CommandLineScripts(const QStringList& arguments) {
  QStringList names = arguments;
  names.removeAll(kNewWindowOption);
  QStringList scripts;
  for (const QString& name : names)
    if (const auto script = ExistingScript(name)) scripts << *script;
  // Example: an unquoted "My Script.con" arrives as "My" and "Script.con". Neither exists alone,
  // so fewer scripts than names are found, and the joined "My Script.con" is tried as one file. If
  // the joined name is no file either, the files found one by one are kept.
  if (scripts.size() == names.size()) return scripts;
  if (const auto joined = ExistingScript(names.join(QLatin1Char(' ')))) return {*joined};
  return scripts;
}

void OpenScripts(FrmMain& window, const QStringList& scripts) {
  for (const QString& script : scripts)
    window.LoadCON(script);
}

void OpenHandedScripts(FrmMain& window, const QStringList& scripts) {
  OpenScripts(window, scripts);
  // Clearing only the minimized bit keeps a maximized or full-screen state.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
}

void ShowModelFailuresInMessageBoxes() {
  SetFailureHandler([](int number, const std::string& description) {
    Dialogs::ShowFailure(nullptr, number, FromCp1252(description));
  });
}

void ReturnLargeBuffersToTheSystem() {
#ifdef __GLIBC__
  // 1 << 20 bytes is one MiB.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

int Main(QApplication& application) {
  const QStringList arguments = application.arguments().mid(1);
  const QStringList scripts = CommandLineScripts(arguments);
  const QString instance = InstanceSocketName();
  // Without --new-window, a running instance that acknowledges ends this process with 0 before any
  // settings or window exist here. This holds even for an empty script list.
  if (!arguments.contains(kNewWindowOption) && HandToRunningInstance(instance, scripts)) return 0;
  ReturnLargeBuffersToTheSystem();
  ShowModelFailuresInMessageBoxes();
  const QString folder = QCoreApplication::applicationDirPath();
  const ProgramFolders folders = CurrentProgramFolders(PathBytes(folder));
  StartSettings(AppSettings(), folders, nullptr);
  // Built after the settings are read, so its first record is the loaded state and nothing is
  // written until something changes. It stops with Main's return.
  SettingsAutosave autosave(AppSettings(), folders.SettingsFile());
  ReadStoredSnippets(folders.shipped, nullptr);
  InstallWindows1252Glyphs(PathText(folders.shipped));

  FrmMain window(folder);
  window.Load();
  // A second window started with --new-window leaves the socket to the first.
  InstanceListener listener;
  // The result is ignored: when another instance holds the socket, this window simply receives no
  // handed scripts.
  listener.Listen(instance);
  QObject::connect(&listener, &InstanceListener::ScriptsHanded, &window,
                   [&window](const QStringList& handed) { OpenHandedScripts(window, handed); });
  if (SettingIsOn("SplashScreenOnStartup")) (new FrmSplash)->show();
  OpenScripts(window, scripts);
  window.OfferRecovery();

  // Closing the last window no longer quits by itself; only the main window's Closed signal ends
  // the event loop.
  application.setQuitOnLastWindowClosed(false);
  QObject::connect(&window, &FrmMain::Closed, &application, &QCoreApplication::quit);
  application.exec();

  // The final write runs after the event loop, whether or not the autosave already wrote the same
  // settings.
  SaveSettings(AppSettings(), folders.SettingsFile(), nullptr);
  return 0;
}
