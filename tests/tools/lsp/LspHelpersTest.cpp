// The language server's helpers: UTF-16 positions over bytes, file URIs, message framing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tools/lsp/FileUri.h"
#include "tools/lsp/JsonRpc.h"
#include "tools/lsp/TextPositions.h"

namespace {

struct PositionCase {
  std::string text;
  bool utf8;
  size_t offset;
  LinePosition position;
};

TEST(TextPositions, ConvertsBytesToUtf16PositionsAndBack) {
  const std::vector<PositionCase> cases = {
      {"ab\r\ncd", true, 4, {1, 0}},
      {"ab\r\ncd", true, 6, {1, 2}},
      {"ab\ncd\ref", true, 7, {2, 1}},
      {"ab\r\n\r\ncd", true, 6, {2, 0}},
      // é (2 bytes) 1 unit, € (3 bytes) 1 unit, 😀 (4 bytes) 2 units.
      {"\xC3\xA9x", true, 2, {0, 1}},
      {"\xE2\x82\xACx", true, 3, {0, 1}},
      {"\xF0\x9F\x98\x80x", true, 4, {0, 2}},
      {"a\r\n\xF0\x9F\x98\x80\xC3\xA9x", true, 9, {1, 3}},
      // Windows-1252: one unit per byte.
      {"\xE9\x80x", false, 2, {0, 2}},
  };
  for (const PositionCase& c : cases) {
    const TextPositions positions(c.text, c.utf8);
    EXPECT_EQ(positions.PositionOf(c.offset), c.position) << c.text;
    EXPECT_EQ(positions.OffsetOf(c.position), c.offset) << c.text;
  }
}

TEST(TextPositions, ClampsPlacesOutsideTheText) {
  const TextPositions positions(
      "ab\r\n\xF0\x9F\x98\x80"
      "c\r\n",
      true);
  EXPECT_EQ(positions.OffsetOf({0, 99}), 2u);                // past the line's end
  EXPECT_EQ(positions.OffsetOf({1, 1}), 4u);                 // inside a surrogate pair: before it
  EXPECT_EQ(positions.OffsetOf({7, 0}), 11u);                // past the last line
  EXPECT_EQ(positions.PositionOf(3), (LinePosition{0, 2}));  // inside CR LF: the line's end
  EXPECT_EQ(positions.LineCount(), 3u);
}

TEST(FileUri, DecodesAndEncodesPaths) {
  EXPECT_EQ(PathFromUri("file:///home/a%20b/GAME.CON"), "/home/a b/GAME.CON");
  EXPECT_EQ(PathFromUri("file://localhost/x/%C3%A9.con"), "/x/\xC3\xA9.con");
  EXPECT_EQ(PathFromUri("untitled:Untitled-1"), std::nullopt);
  EXPECT_EQ(UriFromPath("/home/a b/\xC3\xA9.con"), "file:///home/a%20b/%C3%A9.con");
  EXPECT_EQ(PathFromUri(UriFromPath("/a/b#c?d.con")), "/a/b#c?d.con");
}

// The reader over a pipe holding the given bytes, its writing end closed: the bodies read, and
// a "! why" for each stretch skipped.
std::vector<std::string> ReadFrames(const std::string& bytes) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  close(ends[1]);
  std::vector<std::string> read;
  FrameReader reader(ends[0], [&](std::string_view why) { read.push_back("! " + std::string(why)); });
  while (const auto body = reader.Next())
    read.push_back(*body);
  close(ends[0]);
  return read;
}

TEST(FrameReader, ReadsBodiesByContentLengthAndSkipsBrokenFramesToTheNextHeader) {
  using Frames = std::vector<std::string>;
  const std::string next = "Content-Length: 3\r\n\r\n[1]";
  const std::string longHeader(5000, 'x');
  struct Case {
    std::string bytes;
    Frames read;
  };
  const std::vector<Case> cases = {
      {"Content-Length: 2\r\n\r\n{}content-length:3\r\nContent-Type: x\r\n\r\n[1]",
       {"{}", "[1]"}},
      {"", {}},
      {"Content-Length: x\r\n\r\n{}" + next, {"! bad Content-Length: Content-Length: x", "[1]"}},
      {"Content-Length: -5\r\n\r\n{}" + next, {"! bad Content-Length: Content-Length: -5", "[1]"}},
      {"Content-Length: 99999999999\r\n\r\n{}" + next,
       {"! bad Content-Length: Content-Length: 99999999999", "[1]"}},
      {"Content-Type: x\r\n\r\n{}" + next, {"! frame without Content-Length", "[1]"}},
      {"hello\r\n\r\n" + next, {"! header line without a colon: hello", "[1]"}},
      // A length that is too short leaves the rest of its body before the next header.
      {"Content-Length: 1\r\n\r\n{}" + next, {"{", "! frame without Content-Length", "[1]"}},
      {longHeader + next, {"! header too long", "[1]"}},
      {"Content-Length: 9\r\n\r\n{}", {}},
      {"Content-Length: x\r\n\r\n{}", {"! bad Content-Length: Content-Length: x"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadFrames(c.bytes), c.read) << c.bytes.substr(0, 60);
}

}  // namespace
