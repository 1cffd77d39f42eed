/*
 * Keeps the program's snippet store in step with the settings list stored under kListKey. At
 * startup, ReadStoredSnippets reads that list if the settings hold its key. Otherwise it empties
 * the store and loads the application folder's ".con" files in sorted order. Either way the list
 * is written back right away, so files the store left out drop off it. Each read failure is shown
 * in its own warning box.
 */
#include "snippets/ui/StoredSnippets.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "core/ModString.h"
#include "settings/AppSettings.h"
#include "snippets/SnippetStore.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"

namespace {

const char* const kListKey = "Snippets_List";

// Checks whether the key is present, matching its name case-insensitively, and ignores the value.
// So a list that is stored but empty still counts, and the starter snippets are not loaded again.
bool SettingsHoldTheList() {
  const auto& entries = AppSettings().Record().settings.entries;
  return std::any_of(entries.begin(), entries.end(), [](const SettingsEntry& entry) {
    return EqualIgnoringCase(entry.name, kListKey);
  });
}

// The shipped snippet files, by name.
std::vector<std::string> StarterSnippets(const std::string& applicationFolder) {
  std::vector<std::string> paths;
  // Using the error_code overload, a missing or unreadable snippets folder yields no paths instead
  // of throwing.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(applicationFolder + "/snippets", error)) {
    if (entry.path().extension() == ".con") paths.push_back(entry.path().string());
  }
  // Sorting makes the load order independent of the order the directory is iterated in.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

void ReadStoredSnippets(const std::string& applicationFolder, QWidget* parent) {
  const SnippetStore::ReadFailure tell = [parent](const std::string& path,
                                                  const std::string& reason) {
    Dialogs::Current().Message(
        parent,
        QStringLiteral("The snippet file %1 cannot be read:\r\n%2\r\n\r\nIt is left out of the "
                       "Snippets menu.")
            .arg(QFile::decodeName(path.c_str()), QString::fromLocal8Bit(reason.c_str())),
        Dialogs::Buttons::Ok, Dialogs::Icon::Warning, QStringLiteral("Snippets"));
  };
  if (SettingsHoldTheList()) {
    AppSnippets().Read(AppSettings().ReadSetting(kListKey), tell);
  } else {
    AppSnippets().Snippets().Clear();
    AppSnippets().Load(StarterSnippets(applicationFolder), tell);
  }
  // Files left out are no longer listed, so each is told about once.
  WriteStoredSnippets();
}

void WriteStoredSnippets() {
  AppSettings().WriteSetting(kListKey, AppSnippets().ListText());
}

QString UserSnippetsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/snippets");
}
