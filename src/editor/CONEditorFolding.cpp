// Folding: the fold levels worked out from the parser (for the whole text at a load, for the
// changed lines after an edit or a clean-up), the fold commands, and hidden lines shown again
// when the selection lands in them.
#include <QTimer>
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

}  // namespace

void CONEditor::ConnectFolding() {
  m_tmrFoldLevels = new QTimer(this);
  m_tmrFoldLevels->setSingleShot(true);
  m_tmrFoldLevels->setInterval(0);
  connect(m_tmrFoldLevels, &QTimer::timeout, this,
          [this] { Guarded([this] { UpdateFoldLevels(); }); });
  connect(rtb, &RichEdit::TextChanging, this, [this](long position, long removed, long inserted) {
    m_oFoldChanges.Add(size_t(position), size_t(removed), size_t(inserted));
  });
  connect(rtb, &RichEdit::TextChangedMany, this, [this](const std::vector<TextChange>& changes) {
    for (const TextChange& change : changes)
      m_oFoldChanges.Add(change.position, change.removed, change.inserted);
  });
  connect(rtb, &RichEdit::TextChanged, this, [this] { Guarded([this] { UpdateFoldLevels(); }); });
  connect(rtb, &RichEdit::SelectionChanged, this, &CONEditor::ShowSelectedLines);
  // A clean-up runs from timers and commands alike: the levels follow once it is done.
  m_oParser->RegionChanged.Connect([this](size_t from, size_t to) {
    m_oFoldChanges.Add(from, to - from, to - from);
    m_tmrFoldLevels->start();
  });
  m_oParser->ParseComplete.Connect([this] { ComputeAllFoldLevels(); });
}

// Following each level as it is set would read the lines of every new fold: with every fold
// open first there is nothing to follow.
void CONEditor::ComputeAllFoldLevels() {
  ControlFoldLines lines(*rtb);
  FoldLevels levels(*m_oParser, lines);
  m_oFoldChanges = {};
  if (!rtb->AllLinesVisible()) rtb->FoldAll(true);
  // Each level set would ask for the view to be drawn again: once is enough.
  rtb->setUpdatesEnabled(false);
  rtb->FollowFoldLevels(false);
  auto restore = [this] {
    rtb->FollowFoldLevels(true);
    rtb->setUpdatesEnabled(true);
  };
  try {
    levels.ComputeAll();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void CONEditor::UpdateFoldLevels() {
  m_tmrFoldLevels->stop();
  ControlFoldLines lines(*rtb);
  FoldLevels levels(*m_oParser, lines);  // reads the comments again, which may widen the change
  if (!m_oFoldChanges.has) return;
  const ChangedStretch changed = std::exchange(m_oFoldChanges, {});
  levels.Update(changed.from, changed.toNew);
}

// --- Commands

void CONEditor::FoldAll() {
  UpdateFoldLevels();
  rtb->FoldAll(false);
  KeepCaretShown();
}

void CONEditor::UnfoldAll() {
  rtb->FoldAll(true);
}

// A fold already folded gives way to the one around it.
void CONEditor::FoldAtCaret() {
  UpdateFoldLevels();
  long header = rtb->FoldHeaderOf(rtb->LineFromChar(SelStart()));
  while (header >= 0 && !rtb->IsFoldExpanded(header))
    header = rtb->FoldParentOf(header);
  if (header < 0) return;
  rtb->SetFoldExpanded(header, false);
  KeepCaretShown();
}

void CONEditor::UnfoldAtCaret() {
  UpdateFoldLevels();
  const long header = rtb->FoldHeaderOf(rtb->LineFromChar(SelStart()));
  if (header >= 0) rtb->SetFoldExpanded(header, true);
}

void CONEditor::ToggleFoldAtCaret() {
  UpdateFoldLevels();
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
