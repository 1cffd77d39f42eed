#include "editor/ScriptFile.h"

#include "analysis/ModString.h"
#include "definition/BinaryFile.h"
#include "ui/LineBreaks.h"

LoadedScript ReadScript(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  LoadedScript script;
  script.lfBreaks = HasOnlyLfBreaks(bytes);
  script.text = HasLoneLf(bytes) ? WithCrLf(bytes) : std::move(bytes);
  return script;
}

std::string SavedScript(const std::string& text, bool lfBreaks) {
  std::string_view kept(text.data(), size_t(LengthWithoutTrailingBreaks(text)));
  if (lfBreaks) return WithLf(kept) + "\n";
  std::string saved;
  saved.reserve(kept.size() + 2);
  saved.append(kept).append("\r\n");
  return saved;
}
