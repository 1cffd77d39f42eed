#pragma once

#include <QString>
#include <string>

class CApplicationSettings;
class FrmMain;
class QApplication;
class QWidget;

// What start-up found at the settings file's place.
enum class SettingsStart { Read, Created, ReplacedDamaged };

// Reads the settings file into the store. A missing file is first created with the defaults.
// A file that cannot be read is kept beside it as "<name>.damaged" (or "<name>.damaged.2",
// ...), the user is told once, and the program goes on with fresh settings.
SettingsStart OpenSettings(CApplicationSettings& settings, const std::string& path,
                           QWidget* parent);
// Writes the store at the end of the run; a failure is shown and the program still ends.
void SaveSettings(const CApplicationSettings& settings, const std::string& path, QWidget* parent);
// Opens the script named by the command line's arguments (one name, possibly in double
// quotes, possibly split at its blanks) when that file exists; nothing otherwise.
void OpenCommandLineFile(FrmMain& window, const QStringList& arguments);

// Model code reports unexpected failures through a hook; the program shows each one the
// program's way: a message box with the failure's number, CR LF and its description.
void ShowModelFailuresInMessageBoxes();

// The whole run: settings, main window, splash, the command line's script, the event loop
// until the main window is hidden, and the settings written at the end.
int Main(QApplication& application);
