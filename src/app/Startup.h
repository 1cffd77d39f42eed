#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "settings/ProgramFolders.h"

class CApplicationSettings;
class FrmMain;
class QApplication;
class QWidget;

// What start-up found at the settings file's place.
enum class SettingsStart { Read, Created, ReplacedDamaged };

// Reads the settings file into the store. A missing file is first created with the eleven
// first-run settings; settings renamed since an older file was written take their new names.
// A file that cannot be read is kept beside it as "<name>.damaged" (or "<name>.damaged.2",
// ...), the user is told once, and the program goes on with fresh settings.
SettingsStart OpenSettings(CApplicationSettings& settings, const std::string& path,
                           QWidget* parent);
// The settings of a run: the shipped defaults beneath the user's settings file (OpenSettings).
SettingsStart StartSettings(CApplicationSettings& settings, const ProgramFolders& folders,
                            QWidget* parent);
// Writes the store at the end of the run; a failure is shown and the program still ends.
void SaveSettings(const CApplicationSettings& settings, const std::string& path, QWidget* parent);
// Starts a window of its own even when Quillmark runs already.
inline const QString kNewWindowOption = QStringLiteral("--new-window");
// The scripts the command line's arguments name, as absolute paths: each argument that names
// a file (possibly in double quotes). Arguments that name none are read together as one name,
// as a launcher passes a path with blanks that it did not quote. Options are not names.
QStringList CommandLineScripts(const QStringList& arguments);
// Opens each script in a tab of its own.
void OpenScripts(FrmMain& window, const QStringList& scripts);
// Scripts another start handed over (RunningInstance.h): opened, and the window brought to the
// front.
void OpenHandedScripts(FrmMain& window, const QStringList& scripts);

// Model code reports unexpected failures through a hook; the program shows each one the
// program's way: a message box with the failure's number, CR LF and its description.
void ShowModelFailuresInMessageBoxes();

// glibc raises its threshold for giving a buffer a mapping of its own each time it frees a
// mapped one (a script read whole, say), so that later buffers of megabytes come from the heap
// and their pages stay with the process once freed. A fixed threshold of a megabyte hands
// each such buffer back when it is freed: opening a large script leaves no megabytes of
// holes behind, for the price of fresh pages for the next large buffer.
void ReturnLargeBuffersToTheSystem();

// The whole run: settings, main window, splash, the command line's script, the documents a
// crashed run left, the event loop until the main window is hidden, the settings written soon
// after each change and at the end.
int Main(QApplication& application);
