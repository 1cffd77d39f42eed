#include "analysis/ScriptLexer.h"

#include <gtest/gtest.h>

#include "analysis/ParserComparison.h"
#include "analysis/ReferenceParser.h"

namespace {

using LexKind = ScriptLexer::Kind;

std::vector<ScriptLexer::Range> RangesOf(const ScriptLexer& lexer) {
  std::vector<ScriptLexer::Range> ranges;
  for (size_t i = 0; i < lexer.Count(); ++i)
    ranges.push_back(lexer.At(i));
  return ranges;
}

std::vector<ScriptLexer::Range> Lexed(const std::string& text) {
  ScriptLexer lexer;
  lexer.Lex(ViewText(text));
  return RangesOf(lexer);
}

TEST(ScriptLexerTest, CommentsAndTextOfTextTakingCommands) {
  struct Case {
    std::string text;
    std::vector<ScriptLexer::Range> quiet;
  };
  const Case cases[] = {
      {"", {}},
      {"ai X // note\r\nenda", {{5, 12, LexKind::LineComment}}},
      {"a /* one\r\ntwo */ b", {{2, 16, LexKind::BlockComment}}},
      {"/* open to the end", {{0, 18, LexKind::BlockComment}}},
      {"/*/ still */", {{0, 12, LexKind::BlockComment}}},
      // Whichever opens first wins; inside a comment nothing opens.
      {"// a /* b\r\nc */", {{0, 9, LexKind::LineComment}}},
      {"/* // */ x", {{0, 8, LexKind::BlockComment}}},
      // The rest of a text-taking command's line is text: "//" in it opens no comment.
      {"definequote 1 http://x\r\ndefine A 1 // c",
       {{11, 22, LexKind::Text}, {35, 39, LexKind::LineComment}}},
      {"  redefinequote 2 a /* b\r\n", {{15, 24, LexKind::Text}}},
      {"definecheat 24 debug\r\nsetgamename My // Mod",
       {{11, 20, LexKind::Text}, {33, 43, LexKind::Text}}},
      {"definequotes 1 // c", {{15, 19, LexKind::LineComment}}},  // not the command
      {"xdefinequote 1 // c", {{15, 19, LexKind::LineComment}}},
      {"definequote", {}},
      {"enda//c", {{4, 7, LexKind::LineComment}}},  // a comment may begin inside a word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lexed(c.text), c.quiet) << c.text;
    EXPECT_EQ(Lexed(c.text), ReferenceParser::Lex(c.text)) << c.text;
  }
}

// The lexer follows edits one by one and synced now and then, against a fresh lexing.
TEST(ScriptLexerTest, SyncAfterEditsGivesTheLexingOfTheWholeText) {
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomScripts random(seed);
    StringText document(random.Text(40));
    ScriptLexer lexer;
    lexer.Lex(document);
    for (int edit = 0; edit < 12; ++edit) {
      const RandomScripts::Edit change = random.EditOf(document.Text());
      lexer.Changing(change.position, change.removed, change.inserted.size());
      change.ApplyTo(document.Text());
      if (random.Position("ab") != 0) continue;
      const std::vector<ScriptLexer::Range> before = RangesOf(lexer);
      const ScriptLexer::Stretch changed = lexer.Sync(document);
      ASSERT_EQ(Describe(RangesOf(lexer)), Describe(ReferenceParser::Lex(document.Text())))
          << "edit " << edit;
      // Ranges outside the reported stretch are those the lexer held before the sync.
      for (const ScriptLexer::Range& range : RangesOf(lexer)) {
        if (range.end <= changed.start || range.start >= changed.end || changed.Empty()) {
          EXPECT_NE(std::find(before.begin(), before.end(), range), before.end())
              << range.start << "-" << range.end;
        }
      }
    }
  }
}

// Typing "/*" comments out everything after it, far beyond the stretch first read again.
TEST(ScriptLexerTest, TypedCommentOpenerReachesToTheNextCloser) {
  std::string text = "a\r\nb\r\n";
  for (int i = 0; i < 5000; ++i)
    text += "define X" + std::to_string(i) + " 1\r\n";
  StringText document(text);
  ScriptLexer lexer;
  lexer.Lex(document);
  const size_t at = 3;
  for (const char* typed : {"/", "*"}) {
    lexer.Changing(at + (typed[0] == '*'), 0, 1);
    document.Text().insert(at + (typed[0] == '*'), typed);
  }
  const ScriptLexer::Stretch changed = lexer.Sync(document);
  EXPECT_EQ(RangesOf(lexer),
            (std::vector<ScriptLexer::Range>{{3, document.Length(), LexKind::BlockComment}}));
  EXPECT_EQ(changed.start, 3u);
  EXPECT_EQ(changed.end, document.Length());
}

}  // namespace
