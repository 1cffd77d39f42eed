#include <string>

#include "FuzzTargets.h"
#include "definition/BinaryFile.h"
#include "settings/SettingsFile.h"
#include "tools/SettingsSource.h"
#include "tools/TomlSource.h"

void FuzzSettingsReader(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SettingsRecord record;
  try {
    record = DecodeSettings(bytes, "input");
  } catch (const FileFormatError&) {
    return;  // a damaged file, reported cleanly
  }
  // The format is lossless: the record's bytes are the input up to the record's end.
  const std::string encoded = EncodeSettings(record);
  if (bytes.compare(0, encoded.size(), encoded) != 0)
    throw FuzzFinding("encoding a decoded settings file changed its bytes");

  try {
    if (ReadSettingsSource(WriteSettingsSource(record), "source") != record)
      throw FuzzFinding("settings-compile(settings(file)) differs from the file");
  } catch (const SourceError&) {
    // Two settings with exactly the same name: a file the source form cannot hold.
  }
}
