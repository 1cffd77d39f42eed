// Bringing a document back from its recovery file.
#include <filesystem>

#include "definition/BinaryFile.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

void CONEditor::Restore(const std::string& fileName, const std::string& text, bool lfBreaks,
                        bool utf8) {
  std::error_code error;
  // The file's own text is the saved state, so that undoing the recovered changes leaves the
  // document clean, and a recovered text equal to the file is not a change at all.
  if (!fileName.empty() && std::filesystem::is_regular_file(fileName, error)) {
    try {
      LoadFile(fileName);
    } catch (const FileError&) {
      // Unreadable now: the empty text stands for it, as for a file that has gone.
    }
  }
  if (m_sFilename != fileName) {
    m_sFilename = fileName;
    emit FilenameChanged();
  }
  m_bLfFile = lfBreaks;
  rtb->SetUtf8(utf8);
  SetText(text);
  CleanUpBlocks();
  SetSelStart(0);
}
