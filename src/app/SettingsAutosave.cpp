#include "app/SettingsAutosave.h"

#include "settings/CApplicationSettings.h"

SettingsAutosave::SettingsAutosave(const CApplicationSettings& settings, std::string path,
                                   QObject* parent)
    : QObject(parent), settings_(settings), path_(std::move(path)), written_(settings.Record()) {
  // Comparing the small settings record now and then is cheaper than every place that
  // changes a setting remembering to say so.
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &SettingsAutosave::WriteIfChanged);
  timer_.start();
}

void SettingsAutosave::WriteIfChanged() {
  if (settings_.Record() == written_) return;
  try {
    settings_.SaveFile(path_);
    written_ = settings_.Record();
  } catch (const std::exception&) {
    // Tried again at the next tick; the end of the run reports a lasting failure.
  }
}
