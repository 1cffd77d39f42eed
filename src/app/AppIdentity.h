#pragma once

#include <string>

// The program's name and version as captions, the About window and --version show them.
inline constexpr const char* kAppTitle = "Quillmark";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

// "1.1.0"
inline std::string VersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

// " Beta" while the major version is 0, otherwise empty.
inline std::string BetaSuffix() {
  return kVersionMajor == 0 ? " Beta" : "";
}

// "Quillmark 1.1.0"
inline std::string TitleWithVersion() {
  return std::string(kAppTitle) + " " + VersionText();
}
