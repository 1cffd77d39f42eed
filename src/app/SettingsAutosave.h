#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "settings/SettingsFile.h"

class CApplicationSettings;

// Writes the settings file shortly after the settings change (new bookmarks, snippets, recent
// files, ...), so that a crash or a killed program loses at most the last moments. The end of
// the run still writes the file as before. A failed write stays quiet: the next change tries
// again, and the end of the run reports a failure the user can act on.
class SettingsAutosave : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 2000;

  SettingsAutosave(const CApplicationSettings& settings, std::string path,
                   QObject* parent = nullptr);

  // Writes the file when the settings differ from those last written or read.
  void WriteIfChanged();

 private:
  const CApplicationSettings& settings_;
  const std::string path_;
  SettingsRecord written_;
  QTimer timer_;
};
