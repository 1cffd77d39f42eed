#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class LineSplice;
class QsciScintillaBase;

// What Scintilla keeps beside the text of a stretch of lines, and forgets when the stretch is
// replaced whole: fold levels, folded headers and hidden lines, markers, indicators; and the
// selection and the scroll position. Taken before a line splice and put back after it, they
// are as the splice's edits, made one by one, would have left them, except that folded lines
// stay folded.
class LineStates {
 public:
  // The states of the lines the splice touches, in the text before it.
  LineStates(const QsciScintillaBase& control, const LineSplice& splice);
  // Scintilla would show each line a change reaches, one by one: until Restore, the control
  // leaves folded lines hidden instead.
  void KeepHiddenLines(QsciScintillaBase& control) const;
  // Puts the states back once the splice is made, and lets Scintilla fold as before.
  void Restore(QsciScintillaBase& control, const LineSplice& splice) const;

 private:
  struct IndicatorRun {
    int indicator;
    long start;
    long end;
    long value;
  };

  // Places of the text before the splice, and where they are after it.
  class Places {
   public:
    Places(const LineSplice& splice, std::vector<size_t> places);
    long Moved(long place) const;  // one of the places

   private:
    std::vector<size_t> before_;
    std::vector<size_t> after_;
  };

  std::vector<size_t> PlacesOfIndicators() const;
  void RestoreFolds(QsciScintillaBase& control) const;
  void RestoreMarkers(QsciScintillaBase& control) const;
  void RestoreIndicators(QsciScintillaBase& control, const LineSplice& splice) const;
  void RestoreView(QsciScintillaBase& control, const LineSplice& splice) const;

  long firstLine_ = 0;
  long lastLine_ = 0;
  long automaticFold_ = 0;
  std::vector<int> levels_;                     // from firstLine_ on
  std::vector<long> contracted_;                // folded headers
  std::vector<std::pair<long, long>> hidden_;   // first and last line of each hidden run
  std::vector<std::pair<long, long>> markers_;  // line and marker set
  std::vector<IndicatorRun> indicators_;
  long anchor_ = 0;
  long caret_ = 0;
  long firstShownLine_ = 0;
  long xOffset_ = 0;
};
