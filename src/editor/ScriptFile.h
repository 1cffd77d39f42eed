#pragma once

#include <string>
#include <string_view>

// A script as a document holds it: CR LF line breaks, whatever the file had.
struct LoadedScript {
  std::string text;
  // The file's line breaks were all lone LFs: it is written back that way.
  bool lfBreaks = false;
  // The file's bytes are UTF-8 with characters beyond ASCII: it is shown as UTF-8.
  bool utf8 = false;
};

// Reads the whole file; throws FileError when it cannot be read.
LoadedScript ReadScript(const std::string& path);

// The bytes a document's text is saved as: the text without its trailing CRs and LFs,
// followed by exactly one line break. With `lfBreaks` every CR LF becomes LF.
std::string SavedScript(std::string_view text, bool lfBreaks);
