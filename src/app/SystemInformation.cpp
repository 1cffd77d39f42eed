/*
 * Gathers the report as fixed name and value pairs, all evaluated when SystemInformationText is
 * called, and joins them into lines in table order. Helpers turn the kernel's memory report, the
 * primary screen and the definition file's location into text, each falling back to a word such as
 * "unknown", "none" or " (missing)" when the data is absent.
 */
#include "app/SystemInformation.h"

#include <Qsci/qsciglobal.h>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include "app/AppIdentity.h"
#include "ui/PathText.h"
#include "core/ModMain.h"
#include "settings/AppSettings.h"
#include "settings/DefinitionPath.h"
#include "settings/ProgramFolders.h"
#include "settings/RecoveryStore.h"

namespace {
// The "MemTotal" line of the kernel's memory report, in MiB; empty when it cannot be read.
QString TotalMemory() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  // Both an unreadable file and a missing MemTotal line give "unknown".
  if (!meminfo.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  const QString text = QString::fromLatin1(meminfo.readAll());
  const QRegularExpressionMatch total =
      QRegularExpression(QStringLiteral("MemTotal:\\s+(\\d+) kB")).match(text);
  if (!total.hasMatch()) return QStringLiteral("unknown");
  // Example: "MemTotal: 16318480 kB" divides by 1024 to 15936 MiB, truncated.
  return QStringLiteral("%1 MiB").arg(total.captured(1).toLongLong() / 1024);
}

QString ScreenText() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QStringLiteral("none");
  const QSize size = screen->size();
  return QStringLiteral("%1 x %2 pixels, scale %3")
      .arg(size.width())
      .arg(size.height())
      .arg(screen->devicePixelRatio());
}

QString DefinitionText(const QString& applicationFolder) {
  // The path comes from the Path_PrimitivesDef setting, resolved against the program folders
  // derived from the application folder. A missing file is still listed, marked " (missing)".
  const std::string path =
      DefinitionPath(AppSettings().ReadSetting("Path_PrimitivesDef"),
                     CurrentProgramFolders(PathBytes(applicationFolder)));
  return PathText(path) + (FileExists(path) ? QString() : QStringLiteral(" (missing)"));
}
}  // namespace

QString SystemInformationText(const QString& applicationFolder) {
  const std::pair<const char*, QString> lines[] = {
      {"Program", QString::fromStdString(TitleWithVersion() + BetaSuffix())},
      {"Operating system", QSysInfo::prettyProductName()},
      {"Kernel", QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion()},
      {"Architecture", QSysInfo::currentCpuArchitecture()},
      {"Processors", QString::number(QThread::idealThreadCount())},
      {"Memory", TotalMemory()},
      {"Qt", QString::fromLatin1(qVersion())},
      {"QScintilla", QStringLiteral(QSCINTILLA_VERSION_STR)},
      {"Platform", QGuiApplication::platformName()},
      {"Screen", ScreenText()},
      {"Application folder", applicationFolder},
      {"Settings file", PathText(AppSettings().Filename())},
      {"Definition file", DefinitionText(applicationFolder)},
      {"Recovery folder", PathText(CurrentRecoveryFolder())},
  };
  QString text;
  // Each pair becomes "Name: value" followed by a newline, so the text ends with a newline.
  for (const auto& [name, value] : lines)
    text += QLatin1String(name) + QStringLiteral(": ") + value + '\n';
  return text;
}
