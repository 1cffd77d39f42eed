/*
 * Locates the game program, builds its script argument and starts outside programs detached.
 * FindGameProgram tries an explicit setting first, otherwise the known names, each in the game
 * folder before PATH. GameScriptArgument picks the switch style from the program's name.
 */
#include "app/ExternalPrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
std::optional<QString> FindExecutable(const QString& name, const QString& folder) {
  const QString found = folder.isEmpty()
                            ? QStandardPaths::findExecutable(name)
                            : QStandardPaths::findExecutable(name, QStringList{folder});
  if (found.isEmpty()) return std::nullopt;
  return found;
}

// True when `file` lies in `folder` or below it, links resolved.
bool LiesIn(const QString& file, const QString& folder) {
  // canonicalPath is empty for a folder that does not exist, and such a folder then contains
  // nothing.
  const QString base = QDir(folder).canonicalPath();
  const QString path = QFileInfo(file).canonicalFilePath();
  // The added '/' keeps "/games/duke2/a.con" from counting as inside "/games/duke".
  return !base.isEmpty() && path.startsWith(base + '/');
}
}  // namespace

std::optional<QString> FindGameProgram(const QString& programSetting, const QString& gameFolder) {
  if (!programSetting.isEmpty()) {
    // A setting holding '/' is taken as a path, relative to the game folder when not absolute, and
    // is never looked for on PATH.
    if (programSetting.contains('/')) {
      const QFileInfo file(QDir(gameFolder).absoluteFilePath(programSetting));
      if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
      return std::nullopt;
    }
    if (!gameFolder.isEmpty())
      if (auto found = FindExecutable(programSetting, gameFolder)) return found;
    return FindExecutable(programSetting, QString());
  }
  if (!gameFolder.isEmpty())
    for (const QString& name : kGamePrograms)
      if (auto found = FindExecutable(name, gameFolder)) return found;
  for (const QString& name : kGamePrograms)
    if (auto found = FindExecutable(name, QString())) return found;
  return std::nullopt;
}

QString GameScriptArgument(const QString& program, const QString& gameFolder,
                           const QString& script) {
  // A script path like "/g/main.con" gives "/Xmain.con"; an empty script gives "/X" alone because
  // its file name is empty.
  if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
    return "/X" + QFileInfo(script).fileName();
  if (script.isEmpty()) return QString();
  const QString absolute = QFileInfo(script).absoluteFilePath();
  // Both sides are canonical, so for game folder "/g" and script "/g/mods/a.con" the argument is
  // "-xmods/a.con".
  if (!gameFolder.isEmpty() && LiesIn(absolute, gameFolder))
    return "-x" + QDir(QDir(gameFolder).canonicalPath())
                      .relativeFilePath(QFileInfo(absolute).canonicalFilePath());
  return "-x" + absolute;
}

std::optional<QString> StartDetached(const ProgramStart& start) {
  QProcess process;
  process.setProgram(start.program);
  process.setArguments(start.arguments);
  process.setWorkingDirectory(start.workingFolder);
  // startDetached reports success as true; on failure errorString gives the reason.
  if (process.startDetached()) return std::nullopt;
  return process.errorString();
}
