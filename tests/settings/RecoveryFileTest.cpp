// The recovery file's bytes: written and read back unchanged, damaged ones refused.
#include "settings/RecoveryFile.h"

#include <gtest/gtest.h>

#include "definition/BinaryFile.h"

namespace {

using namespace std::string_literals;

// Every record uses the same saved time; only the path, untitled number, line-break and encoding
// flags, and text vary.
RecoveryRecord Record(std::string path, int untitled, bool lf, bool utf8, std::string text) {
  return {std::move(path), untitled, 1797212751, lf, utf8, std::move(text)};
}

TEST(RecoveryFile, EveryRecordReadsBackAsItWasWritten) {
  // The cases cover an untitled record with an empty path, UTF-8 text, a path with a backslash and
  // line breaks, empty text, and raw bytes including NUL; the "s" suffix keeps the NUL. Because
  // the text is read by its length field, the "length: 9" inside it is not taken as header.
  const std::vector<RecoveryRecord> records = {
      Record("/home/u/GAME.CON", 0, false, false, "actor x\r\n  ifai\r\nenda\r\n"),
      Record("", 3, false, false, "// untitled\r\n"),
      Record("/tmp/lf.con", 0, true, true, "caf\xC3\xA9\r\nline\r\n"),
      Record("/odd\\name\nwith\rbreaks: here", 0, false, false, "x"),
      Record("/tmp/empty.con", 0, false, false, ""),
      Record("/tmp/raw.con", 0, false, false, "\0\xFF\n\r\r\n\n\nlength: 9\n"s),
  };
  for (const RecoveryRecord& record : records) {
    SCOPED_TRACE(record.originalPath);
    EXPECT_EQ(ParseRecoveryFile(FormatRecoveryFile(record), "f.qmr"), record);
  }
}

TEST(RecoveryFile, TheHeaderIsPlainTextBeforeTheRawBytes) {
  // The backslash in the path is doubled, and false flags give "windows-1252". The length 3 counts
  // the bytes of "t\r\n", and a blank line ends the header.
  EXPECT_EQ(FormatRecoveryFile(Record("/a\\b.con", 0, true, false, "t\r\n")),
            "Quillmark recovery file 1\n"
            "path: /a\\\\b.con\n"
            "untitled: 0\n"
            "saved: 1797212751\n"
            "line breaks: lf\n"
            "encoding: windows-1252\n"
            "length: 3\n"
            "\n"
            "t\r\n");
}

TEST(RecoveryFile, DamagedFilesAreRefusedNamingTheFile) {
  const std::string good = FormatRecoveryFile(Record("/p.con", 0, false, false, "abc"));
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    return bytes.replace(bytes.find(from), from.size(), to);
  };
  // Each case spoils one thing in a good file. Every refusal must be a FileFormatError whose
  // message contains the file name passed in.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"another file", "Quillmark settings\n"},
      {"text cut short", good.substr(0, good.size() - 1)},
      {"text too long", good + "d"},
      {"header not ended", good.substr(0, good.find("\n\n") + 1)},
      {"missing field", replaced("untitled: 0\n", "")},
      {"bad number", replaced("saved: 1797212751", "saved: 17x")},
      {"unknown line breaks", replaced("line breaks: crlf", "line breaks: cr")},
      {"unknown encoding", replaced("encoding: windows-1252", "encoding: latin-9")},
      {"bad escape", replaced("path: /p.con", "path: /p\\x.con")},
      {"line without a name", replaced("untitled: 0\n", "untitled\n")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    try {
      ParseRecoveryFile(bytes, "/state/document-1.qmr");
      ADD_FAILURE() << "accepted";
    } catch (const FileFormatError& failure) {
      EXPECT_NE(std::string(failure.what()).find("/state/document-1.qmr"), std::string::npos);
    }
  }
}

}  // namespace
