// Folding: the fold levels worked out from the parser (for the whole text at a load, for the
// changed lines after an edit or a clean-up), the fold commands, and hidden lines shown again
// when the selection lands in them.
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

#include "analysis/CParser.h"
#include "analysis/FoldLevels.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

namespace {

// The text control's lines and the levels it keeps for them.
class ControlFoldLines : public FoldLines {
 public:
  explicit ControlFoldLines(RichEdit& control) : control_(control) {}
  size_t LineCount() const override { return size_t(control_.LineCount()); }
  size_t LineOf(size_t position) const override {
    return size_t(control_.LineFromChar(long(position)));
  }
  size_t LineStart(size_t line) const override { return size_t(control_.LineStart(long(line))); }
  FoldLevel Level(size_t line) const override {
    return {control_.FoldDepth(long(line)), control_.IsFoldHeader(long(line))};
  }
  void SetLevel(size_t line, FoldLevel level) override {
    control_.SetFoldLevel(long(line), level.depth, level.header);
  }

 private:
  RichEdit& control_;
};

// A large script's levels are worked out a stretch this long at a time while the user pauses,
// so that a later jump finds them ready.
constexpr size_t kFoldLinesPerStep = 16384;
constexpr int kFoldStepPauseMs = 200;

}  // namespace

void CONEditor::ConnectFolding() {
  m_tmrFoldLevels = new QTimer(this);
  m_tmrFoldLevels->setSingleShot(true);
  m_tmrFoldLevels->setInterval(0);
  connect(m_tmrFoldLevels, &QTimer::timeout, this,
          [this] { Guarded([this] { FollowFoldChanges(); }); });
  m_tmrFoldSteps = new QTimer(this);
  m_tmrFoldSteps->setSingleShot(true);
  connect(m_tmrFoldSteps, &QTimer::timeout, this,
          [this] { Guarded([this] { ComputeFoldStep(); }); });
  connect(rtb, &RichEdit::TextChanging, this, [this](long position, long removed, long inserted) {
    NoteFoldChange(size_t(position), size_t(removed), size_t(inserted));
  });
  connect(rtb, &RichEdit::TextChangedMany, this, [this](const std::vector<TextChange>& changes) {
    for (const TextChange& change : changes)
      NoteFoldChange(change.position, change.removed, change.inserted);
  });
  connect(rtb, &RichEdit::TextChanged, this, [this] {
    if (!m_bIgnoreEvents) Guarded([this] { FollowFoldChanges(); });
  });
  connect(rtb, &RichEdit::SelectionChanged, this, &CONEditor::ShowSelectedLines);
  connect(rtb, &RichEdit::Painting, this,
          [this] { Guarded([this] { ComputeFoldLevelsThrough(size_t(rtb->LastShownLine())); }); });
  // A clean-up runs from timers and commands alike: the levels follow once it is done.
  m_oParser->RegionChanged.Connect([this](size_t from, size_t to) {
    m_oFoldChanges.Add(from, to - from, to - from);
    m_tmrFoldLevels->start();
  });
  m_oParser->ParseComplete.Connect([this] { ForgetFoldLevels(); });
}

// After a parse every level is worked out anew: at once for the lines in view and a stretch
// after them; for the others in steps while the user pauses, or when they are drawn or a
// command needs them.
void CONEditor::ForgetFoldLevels() {
  m_oFoldChanges = {};
  if (!rtb->AllLinesVisible()) rtb->FoldAll(true);
  m_nFoldedTo = 0;
  ComputeFoldLevelsThrough(std::max(size_t(rtb->LastShownLine()), kFoldLinesPerStep));
  if (m_nFoldedTo != kAllFolded) m_tmrFoldSteps->start(kFoldStepPauseMs);
}

void CONEditor::ComputeFoldStep() {
  if (m_nFoldedTo == kAllFolded) return;
  ComputeFoldLevelsThrough(FoldedLines() + kFoldLinesPerStep);
  if (m_nFoldedTo != kAllFolded) m_tmrFoldSteps->start(0);
}

void CONEditor::UpdateFoldLevels() {
  FollowFoldChanges();
  ComputeFoldLevelsThrough(std::numeric_limits<size_t>::max());
}

// The lines before the first one without a level: those the levels have been worked out for.
size_t CONEditor::FoldedLines() const {
  return m_nFoldedTo == kAllFolded ? size_t(rtb->LineCount())
                                   : size_t(rtb->LineFromChar(long(m_nFoldedTo)));
}

// The line that holds the first position without levels keeps none: a change there may have
// joined it to the lines before.
void CONEditor::NoteFoldChange(size_t position, size_t removed, size_t inserted) {
  if (m_bIgnoreEvents) return;  // a load: its parse works the levels out
  m_oFoldChanges.Add(position, removed, inserted);
  if (m_nFoldedTo == kAllFolded || position >= m_nFoldedTo) return;
  m_nFoldedTo = position + removed <= m_nFoldedTo ? m_nFoldedTo - removed + inserted : position;
}

void CONEditor::FollowFoldChanges() {
  m_tmrFoldLevels->stop();
  ControlFoldLines lines(*rtb);
  FoldLevels levels(*m_oParser, lines);  // reads the comments again, which may widen the change
  if (!m_oFoldChanges.has) return;
  const ChangedStretch changed = std::exchange(m_oFoldChanges, {});
  const size_t first = lines.LineOf(changed.from);
  if (first >= FoldedLines()) return;
  // A change of many lines (a re-indentation, its undo): their levels are worked out again as
  // the view and the commands need them, or while the user pauses, as after a load.
  if (lines.LineOf(changed.toNew) - first > kFoldLinesPerStep) {
    m_nFoldedTo = lines.LineStart(first);
    m_tmrFoldSteps->start(kFoldStepPauseMs);
    return;
  }
  levels.Update(changed.from, changed.toNew, FoldedLines());
}

// Up to the end of the fold around the line, so that a fold shown whole can be folded whole.
void CONEditor::ComputeFoldLevelsThrough(size_t line) {
  if (m_nFoldedTo == kAllFolded) return;
  ControlFoldLines lines(*rtb);
  FoldLevels levels(*m_oParser, lines);
  const size_t count = lines.LineCount();
  const size_t end = line >= count ? count : levels.FoldEnd(line);
  const size_t first = FoldedLines();
  if (end <= first) return;
  // Each level set would ask for the view to be drawn again, even while it is being drawn:
  // once is enough. Levels set for a text with no fold folded need not be followed.
  rtb->setUpdatesEnabled(false);
  rtb->FollowFoldLevels(!rtb->AllLinesVisible());
  auto restore = [this] {
    rtb->FollowFoldLevels(true);
    rtb->setUpdatesEnabled(true);
  };
  try {
    levels.Compute(first, end);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  m_nFoldedTo = end >= count ? kAllFolded : lines.LineStart(end);
}

// --- Commands

void CONEditor::FoldAll() {
  UpdateFoldLevels();
  rtb->FoldAll(false);
  KeepCaretShown();
}

void CONEditor::UpdateCaretFoldLevels() {
  FollowFoldChanges();
  ComputeFoldLevelsThrough(size_t(rtb->LineFromChar(SelStart())));
}

void CONEditor::UnfoldAll() {
  rtb->FoldAll(true);
}

// A fold already folded gives way to the one around it.
void CONEditor::FoldAtCaret() {
  UpdateCaretFoldLevels();
  long header = rtb->FoldHeaderOf(rtb->LineFromChar(SelStart()));
  while (header >= 0 && !rtb->IsFoldExpanded(header))
    header = rtb->FoldParentOf(header);
  if (header < 0) return;
  rtb->SetFoldExpanded(header, false);
  KeepCaretShown();
}

void CONEditor::UnfoldAtCaret() {
  UpdateCaretFoldLevels();
  const long header = rtb->FoldHeaderOf(rtb->LineFromChar(SelStart()));
  if (header >= 0) rtb->SetFoldExpanded(header, true);
}

void CONEditor::ToggleFoldAtCaret() {
  UpdateCaretFoldLevels();
  const long header = rtb->FoldHeaderOf(rtb->LineFromChar(SelStart()));
  if (header < 0) return;
  rtb->SetFoldExpanded(header, !rtb->IsFoldExpanded(header));
  KeepCaretShown();
}

// --- Hidden lines

void CONEditor::KeepCaretShown() {
  const long caretLine = rtb->LineFromChar(SelStart());
  long line = caretLine;
  while (line >= 0 && !rtb->IsLineVisible(line))
    line = rtb->FoldParentOf(line);
  if (line != caretLine) SetSelStart(rtb->LineStart(std::max(line, 0L)));
}

// Find, Goto, a bookmark or the object tree may select text inside a fold.
void CONEditor::ShowSelectedLines() {
  const long start = SelStart();
  for (long position : {start, start + SelLength()}) {
    const long line = rtb->LineFromChar(position);
    if (!rtb->IsLineVisible(line)) rtb->ShowLine(line);
  }
}
