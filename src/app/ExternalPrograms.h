#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Other programs the editor starts and never waits for: the game and the definition editor.
// They start detached from an argument list, never through a shell, in a working folder of
// their own; the editor's own current folder never changes.

struct ProgramStart {
  QString program;
  QStringList arguments;
  QString workingFolder;
};

// The game programs looked for when no program is set, in this order.
inline const QStringList kGamePrograms = {"eduke32", "duke3d", "raze"};

// The game's program file: `programSetting` when it names an executable file (a bare name is
// looked for in the game folder, then on PATH); when it is empty, the first of kGamePrograms
// found in `gameFolder`, then the first found on PATH. Nothing when there is none.
std::optional<QString> FindGameProgram(const QString& programSetting, const QString& gameFolder);

// The game's argument for the main script. A program named "*.exe" takes the original's "/X"
// with the script's file name ("/X" alone for an untitled script); the others "-x" with the
// script's path, relative to the game folder when the script lies in it, otherwise absolute
// (no argument for an untitled script). `script` is the empty text for an untitled one.
QString GameScriptArgument(const QString& program, const QString& gameFolder,
                           const QString& script);

// Starts the program detached. Nothing on success, otherwise the reason it failed.
std::optional<QString> StartDetached(const ProgramStart& start);
