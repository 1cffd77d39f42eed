/*
 * Records what Scintilla keeps beside a stretch of lines before a splice replaces them, and puts
 * it back afterwards: fold levels, contracted headers, hidden runs, markers, indicator runs,
 * selection and scroll. The calls go in this order: the constructor, then KeepHiddenLines, then
 * the splice, then Restore, because only Restore turns automatic folding back on. Saved text
 * positions are mapped through the splice by Places.
 */
#include "ui/LineStates.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

#include "core/LineSplice.h"

namespace {

using Sci = QsciScintillaBase;

// Every marker Scintilla has.
constexpr long kAllMarkers = ~0L;

}  // namespace

// The lines are those holding the splice's start and old end in the text before it; indicator runs
// are read only between those two positions.
LineStates::LineStates(const QsciScintillaBase& control, const LineSplice& splice) {
  const auto send = [&control](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
    return control.SendScintilla(message, wParam, lParam);
  };
  const long start = long(splice.Start());
  const long end = long(splice.OldEnd());
  firstLine_ = send(Sci::SCI_LINEFROMPOSITION, start);
  lastLine_ = send(Sci::SCI_LINEFROMPOSITION, end);
  automaticFold_ = send(Sci::SCI_GETAUTOMATICFOLD);

  // CONTRACTEDFOLDNEXT gives the first contracted header at or after the line, or -1, so the loop
  // ends at -1 or once it is past lastLine_.
  for (long line = send(Sci::SCI_CONTRACTEDFOLDNEXT, firstLine_); line >= 0 && line <= lastLine_;
       line = send(Sci::SCI_CONTRACTEDFOLDNEXT, line + 1))
    contracted_.push_back(line);
  if (!send(Sci::SCI_GETALLLINESVISIBLE)) {
    // The lines shown one after another (past the last line, the line count); the gaps between
    // them are hidden.
    long previous = firstLine_ - 1;
    for (long shown = send(Sci::SCI_VISIBLEFROMDOCLINE, firstLine_);; ++shown) {
      const long line = std::min(send(Sci::SCI_DOCLINEFROMVISIBLE, shown), lastLine_ + 1);
      if (line > previous + 1) hidden_.emplace_back(previous + 1, line - 1);
      if (line > lastLine_) break;
      previous = std::max(previous, line);
    }
  }
  // The levels' owner works them out again over every changed line, as it does after the edits
  // one by one; until then, folded lines need theirs, or setting them would unfold them.
  if (!contracted_.empty() || !hidden_.empty()) {
    // Saved only when something in the stretch is folded or hidden; otherwise levels_ stays empty
    // and RestoreFolds sets no levels.
    levels_.reserve(size_t(lastLine_ - firstLine_ + 1));
    for (long line = firstLine_; line <= lastLine_; ++line)
      levels_.push_back(int(send(Sci::SCI_GETFOLDLEVEL, line)));
  }

  // Each line with any marker is kept with the bitmask MARKERGET returns for it.
  for (long line = send(Sci::SCI_MARKERNEXT, firstLine_, kAllMarkers);
       line >= 0 && line <= lastLine_; line = send(Sci::SCI_MARKERNEXT, line + 1, kAllMarkers))
    markers_.emplace_back(line, send(Sci::SCI_MARKERGET, line));

  // For every indicator, its runs from start up to end are walked by INDICATOREND. Only runs with
  // a nonzero value are kept, with their end clipped to end.
  for (int indicator = 0; indicator <= Sci::INDIC_MAX; ++indicator)
    for (long at = start; at < end;) {
      const long runEnd = send(Sci::SCI_INDICATOREND, indicator, at);
      if (runEnd <= at) break;  // the indicator is used nowhere
      if (const long value = send(Sci::SCI_INDICATORVALUEAT, indicator, at))
        indicators_.push_back({indicator, at, std::min(runEnd, end), value});
      at = runEnd;
    }

  // Anchor and caret are text positions moved through the splice later; firstShownLine_ counts
  // shown lines, not document lines.
  anchor_ = send(Sci::SCI_GETANCHOR);
  caret_ = send(Sci::SCI_GETCURRENTPOS);
  firstShownLine_ = send(Sci::SCI_GETFIRSTVISIBLELINE);
  xOffset_ = send(Sci::SCI_GETXOFFSET);
}

void LineStates::KeepHiddenLines(QsciScintillaBase& control) const {
  // Stays off until RestoreFolds sets automaticFold_ back.
  control.SendScintilla(Sci::SCI_SETAUTOMATICFOLD, 0L);
}

void LineStates::Restore(QsciScintillaBase& control, const LineSplice& splice) const {
  // Folds come before the view, because the saved first shown line counts shown lines, and those
  // depend on what is hidden.
  RestoreFolds(control);
  RestoreMarkers(control);
  RestoreIndicators(control, splice);
  RestoreView(control, splice);
}

// Lines that take the place of others start unfolded and shown, with a neighbour's level;
// Scintilla folds nothing of its own accord until the end (KeepHiddenLines).
void LineStates::RestoreFolds(QsciScintillaBase& control) const {
  // Each level set asks for the margin to be drawn again: once is enough.
  const bool updates = control.updatesEnabled();
  control.setUpdatesEnabled(false);
  for (size_t k = 0; k < levels_.size(); ++k)
    control.SendScintilla(Sci::SCI_SETFOLDLEVEL, firstLine_ + long(k), long(levels_[k]));
  control.setUpdatesEnabled(updates);
  for (long header : contracted_)
    control.SendScintilla(Sci::SCI_SETFOLDEXPANDED, header, 0L);
  for (const auto& [first, last] : hidden_)
    control.SendScintilla(Sci::SCI_HIDELINES, first, last);
  control.SendScintilla(Sci::SCI_SETAUTOMATICFOLD, automaticFold_);
}

// The markers of removed lines gather on the line before them.
void LineStates::RestoreMarkers(QsciScintillaBase& control) const {
  // The markers now in the stretch are cleared first (-1 means every marker), so the saved sets
  // are not added on top of those that gathered there.
  for (long line = control.SendScintilla(Sci::SCI_MARKERNEXT, firstLine_, kAllMarkers);
       line >= 0 && line <= lastLine_;
       line = control.SendScintilla(Sci::SCI_MARKERNEXT, line + 1, kAllMarkers))
    control.SendScintilla(Sci::SCI_MARKERDELETE, line, -1L);
  for (const auto& [line, markers] : markers_)
    control.SendScintilla(Sci::SCI_MARKERADDSET, line, markers);
}

void LineStates::RestoreIndicators(QsciScintillaBase& control, const LineSplice& splice) const {
  // The current indicator and its value are changed below to fill the runs, so they are saved here
  // and set back at the end.
  const long current = control.SendScintilla(Sci::SCI_GETINDICATORCURRENT);
  const long value = control.SendScintilla(Sci::SCI_GETINDICATORVALUE);
  const long start = long(splice.Start());
  // Cleared over the stretch as it is after the splice, from start to NewEnd.
  const long length = long(splice.NewEnd()) - start;
  for (int indicator = 0; indicator <= Sci::INDIC_MAX; ++indicator) {
    control.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
    control.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, start, length);
  }
  const Places places(splice, PlacesOfIndicators());
  for (const IndicatorRun& run : indicators_) {
    const long from = places.Moved(run.start);
    const long to = places.Moved(run.end);
    // A run whose ends land on one place, or cross, has no text left and is skipped.
    if (to <= from) continue;
    control.SendScintilla(Sci::SCI_SETINDICATORCURRENT, run.indicator);
    control.SendScintilla(Sci::SCI_SETINDICATORVALUE, run.value);
    control.SendScintilla(Sci::SCI_INDICATORFILLRANGE, from, to - from);
  }
  control.SendScintilla(Sci::SCI_SETINDICATORCURRENT, current);
  control.SendScintilla(Sci::SCI_SETINDICATORVALUE, value);
}

std::vector<size_t> LineStates::PlacesOfIndicators() const {
  std::vector<size_t> places;
  for (const IndicatorRun& run : indicators_) {
    places.push_back(size_t(run.start));
    places.push_back(size_t(run.end));
  }
  return places;
}

void LineStates::RestoreView(QsciScintillaBase& control, const LineSplice& splice) const {
  const Places places(splice, {size_t(anchor_), size_t(caret_)});
  control.SendScintilla(Sci::SCI_SETSEL, places.Moved(anchor_), places.Moved(caret_));
  control.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, firstShownLine_);
  control.SendScintilla(Sci::SCI_SETXOFFSET, xOffset_);
}

// Sorted and deduplicated so that lower_bound finds a place's index; after_ is read at that same
// index.
LineStates::Places::Places(const LineSplice& splice, std::vector<size_t> places)
    : before_(std::move(places)) {
  std::sort(before_.begin(), before_.end());
  before_.erase(std::unique(before_.begin(), before_.end()), before_.end());
  after_ = splice.Moved(before_);
}

long LineStates::Places::Moved(long place) const {
  // The place must be one given to the constructor: with before_ {5, 20, 40}, Moved(20) reads
  // after_[1].
  const auto found = std::lower_bound(before_.begin(), before_.end(), size_t(place));
  return long(after_[size_t(found - before_.begin())]);
}
