// The script check in the editor: squiggles where the checker finds something, the message on
// hover, going from finding to finding, and the check again after a pause in typing.
#include <QSignalSpy>
#include <QToolTip>
#include <random>

#include "editor/EditorFixture.h"

namespace {

// The script calls the defined state s, an undefined state t and the unknown word frob. That makes
// one error and one warning.
const std::string kDiagnosticsScript =
    "state s\r\n"
    "ends\r\n"
    "actor A 10\r\n"
    "  state s\r\n"
    "  state t\r\n"
    "  frob\r\n"
    "enda\r\n";

// The indicators the editor draws findings with.
constexpr int kErrorIndicator = QsciScintillaBase::INDIC_CONTAINER + 1;
constexpr int kWarningIndicator = QsciScintillaBase::INDIC_CONTAINER + 2;

class DiagnosticsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Load(kDiagnosticsScript);
  }
  long At(const std::string& piece) const { return long(editor.Text().find(piece)); }
  bool Marked(int indicator, long position) {
    return Rtb().SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position) != 0;
  }
};

TEST_F(DiagnosticsTest, FindingsAreUnderlinedRedForErrorsOrangeForWarnings) {
  // The spy is created before CheckScript so that the single emission is recorded.
  QSignalSpy changed(&editor, &CONEditor::FindingsChanged);
  editor.CheckScript();
  ASSERT_EQ(changed.count(), 1);
  // The first argument is the error count, as the later test shows with two undefined states
  // giving 2. The second argument is 1 here for the frob warning.
  EXPECT_EQ(changed[0][0].toInt(), 1);
  EXPECT_EQ(changed[0][1].toInt(), 1);
  ASSERT_EQ(editor.CheckFindings().size(), 2u);
  const CheckFinding& error = editor.CheckFindings()[0];
  EXPECT_EQ(error.message, "undefined state 't'");
  EXPECT_EQ(error.spot.line, 5);
  EXPECT_EQ(error.spot.column, 9);
  const long t = At("t\r\n  frob");
  EXPECT_TRUE(Marked(kErrorIndicator, t));
  // Two characters back is the "e" of "state"; only the state's name is marked.
  EXPECT_FALSE(Marked(kErrorIndicator, t - 2));
  EXPECT_FALSE(Marked(kWarningIndicator, t));
  const long frob = At("frob");
  for (long at = frob; at < frob + 4; ++at)
    EXPECT_TRUE(Marked(kWarningIndicator, at)) << at;
  // frob + 4 is the CR after the word, so the mark covers exactly four characters.
  EXPECT_FALSE(Marked(kWarningIndicator, frob + 4));
}

TEST_F(DiagnosticsTest, RestingTheMouseOnAFindingShowsItsMessage) {
  editor.CheckScript();
  emit Rtb().SCN_DWELLSTART(int(At("frob")) + 1, 5, 5);
  EXPECT_EQ(QToolTip::text(), "warning: unknown word 'frob'");
}

TEST_F(DiagnosticsTest, NextAndPreviousGoFromFindingToFindingRoundTheText) {
  editor.CheckScript();
  editor.SetSelStart(0);
  // From offset 0 the order is t, then frob, then round again to t. Previous from t wraps back to
  // frob.
  ASSERT_TRUE(editor.GotoNextFinding());
  EXPECT_EQ(editor.SelStart(), At("t\r\n  frob"));
  // The selection covers the finding's span: length 1 for t and 4 for frob.
  EXPECT_EQ(editor.SelLength(), 1);
  ASSERT_TRUE(editor.GotoNextFinding());
  EXPECT_EQ(editor.SelStart(), At("frob"));
  EXPECT_EQ(editor.SelLength(), 4);
  ASSERT_TRUE(editor.GotoNextFinding());
  EXPECT_EQ(editor.SelStart(), At("t\r\n  frob"));
  ASSERT_TRUE(editor.GotoPreviousFinding());
  EXPECT_EQ(editor.SelStart(), At("frob"));
}

TEST_F(DiagnosticsTest, WithoutFindingsThereIsNowhereToGo) {
  editor.SetText("state s\r\nends\r\n");
  editor.CheckScript();
  EXPECT_FALSE(editor.GotoNextFinding());
  EXPECT_FALSE(editor.GotoPreviousFinding());
}

TEST_F(DiagnosticsTest, TypingIsCheckedAgainAfterThePauseNotOnTheKeystroke) {
  editor.CheckScript();
  QSignalSpy changed(&editor, &CONEditor::FindingsChanged);
  editor.SetSelStart(At("s\r\n  state t"));
  Type("x");
  // The keystroke itself starts no check; the wait below allows up to 3 seconds for the delayed
  // one.
  EXPECT_EQ(changed.count(), 0);
  ASSERT_TRUE(changed.wait(3000));
  EXPECT_EQ(changed.last()[0].toInt(), 2);
  EXPECT_EQ(editor.CheckFindings()[0].message, "undefined state 'xs'");
  EXPECT_TRUE(Marked(kErrorIndicator, At("xs")));
}

// The squiggles are drawn again only around what changed; after any edits they are exactly
// those of the findings, as when every one is drawn anew.
class MarkRedrawTest : public EditorTest {
 protected:
  using Runs = std::vector<std::pair<long, long>>;
  // SCI_INDICATOREND gives the end of the run of equal values starting at "at". Only runs with a
  // nonzero value are kept, and the loop stops if the end does not advance.
  Runs Drawn(int indicator) {
    Runs runs;
    const long length = Rtb().Length();
    for (long at = 0; at < length;) {
      const long end =
          long(Rtb().SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, at));
      if (end <= at) break;
      if (Rtb().SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, at))
        runs.emplace_back(at, end);
      at = end;
    }
    return runs;
  }
  // Each finding of the wanted severity becomes an offset range, with an empty span widened to one
  // character. Ranges that overlap or touch are merged, since a drawn indicator shows them as one
  // run; for example, (3,5) and (5,7) become (3,7).
  Runs Expected(bool errors) {
    Runs runs;
    for (const CheckFinding& finding : editor.CheckFindings())
      if (finding.IsError() == errors)
        runs.emplace_back(long(finding.spot.offset),
                          long(finding.spot.offset + std::max<size_t>(finding.spot.length, 1)));
    std::sort(runs.begin(), runs.end());
    Runs merged;
    for (const auto& run : runs)
      if (!merged.empty() && run.first <= merged.back().second)
        merged.back().second = std::max(merged.back().second, run.second);
      else
        merged.push_back(run);
    return merged;
  }
};

TEST_F(MarkRedrawTest, AfterRandomEditsTheSquigglesAreThoseOfTheFindings) {
  // A real script gives more than ten findings to be redrawn.
  Load(ReadBytes(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON"));
  editor.CheckScript();
  ASSERT_GT(editor.CheckFindings().size(), 10u);
  const char* const pieces[] = {
      "frob ",    "state nope\r\n", "}", "// ", "\r\n", "actor X\r\n", "/*",
      "ends\r\n", "define X 1\r\n", "a"};
  // The fixed seed makes every round, and any failure, repeat the same way.
  std::mt19937 random(29);
  for (int round = 0; round < 60; ++round) {
    const int edits = 1 + int(random() % 3);
    for (int edit = 0; edit < edits; ++edit) {
      const long length = Rtb().Length();
      const long at = long(random() % size_t(length));
      switch (random() % 4) {
        case 0:
          // The deletion is 1 to 40 characters, clamped so it never runs past the end of the text.
          Rtb().SendScintilla(QsciScintillaBase::SCI_DELETERANGE, at,
                              std::min<long>(long(1 + random() % 40), length - at));
          break;
        case 1:
          // Edits go straight to the control as Scintilla messages, undo included.
          Rtb().SendScintilla(QsciScintillaBase::SCI_UNDO);
          break;
        default:
          Rtb().SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at,
                              pieces[random() % std::size(pieces)]);
      }
    }
    // The check runs after each round's edits, and both indicators must then match the findings
    // exactly.
    editor.CheckScript();
    ASSERT_EQ(Drawn(kErrorIndicator), Expected(true)) << "round " << round;
    ASSERT_EQ(Drawn(kWarningIndicator), Expected(false)) << "round " << round;
  }
}

}  // namespace
