// The text control's folding and brace highlight: the fold margin, the levels the editor sets,
// folding and unfolding, and the indicators over a brace and its partner.
#include <QScopedValueRollback>
#include <algorithm>

#include "ui/RichEdit.h"

namespace {

using Sci = QsciScintillaBase;

// The margin that shows the fold symbols, and its width in pixels.
constexpr int kFoldMargin = 2;
constexpr long kFoldMarginWidth = 14;
// Scintilla colours are 0xBBGGRR.
constexpr long kFoldSymbolFore = 0xFFFFFF;
constexpr long kFoldSymbolBack = 0x808080;
// Indicators over a brace and its partner, and over a brace without one.
constexpr int kBraceIndicator = Sci::INDIC_CONTAINER + 6;
constexpr int kUnmatchedBraceIndicator = Sci::INDIC_CONTAINER + 7;
constexpr long kBraceColour = 0x30A030;
constexpr long kUnmatchedBraceColour = 0x0000E0;
constexpr long kBraceFillAlpha = 90;

}  // namespace

void RichEdit::ConfigureFolding() {
  SendScintilla(SCI_SETMARGINTYPEN, kFoldMargin, long(SC_MARGIN_SYMBOL));
  SendScintilla(SCI_SETMARGINMASKN, kFoldMargin, long(SC_MASK_FOLDERS));
  SendScintilla(SCI_SETMARGINWIDTHN, kFoldMargin, kFoldMarginWidth);
  SendScintilla(SCI_SETMARGINSENSITIVEN, kFoldMargin, 1L);
  // The boxed plus and minus with the lines that join them.
  const std::pair<int, int> symbols[] = {
      {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
      {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
      {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
      {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
      {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
      {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
      {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
  };
  for (const auto& [marker, symbol] : symbols) {
    SendScintilla(SCI_MARKERDEFINE, marker, long(symbol));
    SendScintilla(SCI_MARKERSETFORE, marker, kFoldSymbolFore);
    SendScintilla(SCI_MARKERSETBACK, marker, kFoldSymbolBack);
  }
  FollowFoldLevels(true);
  SendScintilla(SCI_SETFOLDFLAGS, long(SC_FOLDFLAG_LINEAFTER_CONTRACTED));
  for (const auto& [indicator, colour] :
       {std::pair{kBraceIndicator, kBraceColour},
        std::pair{kUnmatchedBraceIndicator, kUnmatchedBraceColour}}) {
    SendScintilla(SCI_INDICSETSTYLE, indicator, long(INDIC_STRAIGHTBOX));
    SendScintilla(SCI_INDICSETFORE, indicator, colour);
    SendScintilla(SCI_INDICSETALPHA, indicator, kBraceFillAlpha);
    SendScintilla(SCI_INDICSETUNDER, indicator, 1L);
  }
}

// --- Fold levels

int RichEdit::FoldDepth(long line) const {
  return int(SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELNUMBERMASK) - SC_FOLDLEVELBASE;
}

bool RichEdit::IsFoldHeader(long line) const {
  return SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG;
}

// Scintilla itself tells only a level that changed.
void RichEdit::SetFoldLevel(long line, int depth, bool header) {
  SendScintilla(SCI_SETFOLDLEVEL, line,
                long((SC_FOLDLEVELBASE + depth) | (header ? SC_FOLDLEVELHEADERFLAG : 0)));
}

// Scintilla folds on a click in the margin, shows hidden lines again when an edit reaches them,
// and, when it follows the levels, when their fold goes.
void RichEdit::FollowFoldLevels(bool follow) {
  SendScintilla(SCI_SETAUTOMATICFOLD, long(SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CLICK |
                                           (follow ? SC_AUTOMATICFOLD_CHANGE : 0)));
}

long RichEdit::FoldHeaderOf(long line) const {
  return IsFoldHeader(line) ? line : FoldParentOf(line);
}

long RichEdit::FoldParentOf(long line) const {
  return SendScintilla(SCI_GETFOLDPARENT, line);
}

// --- Folding and unfolding

bool RichEdit::IsFoldExpanded(long line) const {
  return SendScintilla(SCI_GETFOLDEXPANDED, line) != 0;
}

// Scintilla asks for the text to be styled up to each line it looks at while it folds, as a
// lexer sets the fold levels while it styles; ours are set apart from the styles, and the
// colouring styles only what is shown. Those requests go unanswered: the view asks again for
// what it then shows.
void RichEdit::SetFoldExpanded(long header, bool expanded) {
  const QScopedValueRollback folding(folding_, true);
  SendScintilla(SCI_FOLDLINE, header,
                long(expanded ? SC_FOLDACTION_EXPAND : SC_FOLDACTION_CONTRACT));
}

void RichEdit::FoldAll(bool expanded) {
  const QScopedValueRollback folding(folding_, true);
  SendScintilla(SCI_FOLDALL, long(expanded ? SC_FOLDACTION_EXPAND : SC_FOLDACTION_CONTRACT));
}

bool RichEdit::IsLineVisible(long line) const {
  return SendScintilla(SCI_GETLINEVISIBLE, line) != 0;
}

bool RichEdit::AllLinesVisible() const {
  return SendScintilla(SCI_GETALLLINESVISIBLE) != 0;
}

void RichEdit::ShowLine(long line) {
  const QScopedValueRollback folding(folding_, true);
  SendScintilla(SCI_ENSUREVISIBLE, line);
}

// --- Brace highlight

// The marks are found where they are now (an edit may have moved them): there are at most two.
void RichEdit::HighlightBraces(long brace, long partner) {
  const long length = Length();
  for (int indicator : {kBraceIndicator, kUnmatchedBraceIndicator}) {
    SendScintilla(SCI_SETINDICATORCURRENT, indicator);
    for (long start = 0; start < length;) {
      const long end = SendScintilla(SCI_INDICATOREND, indicator, start);
      if (end <= start) break;
      if (SendScintilla(SCI_INDICATORVALUEAT, indicator, start) != 0)
        SendScintilla(SCI_INDICATORCLEARRANGE, start, end - start);
      start = end;
    }
  }
  if (brace < 0) return;
  SendScintilla(SCI_SETINDICATORCURRENT, partner >= 0 ? kBraceIndicator : kUnmatchedBraceIndicator);
  for (long position : {brace, partner})
    if (position >= 0) SendScintilla(SCI_INDICATORFILLRANGE, position, 1L);
}

bool RichEdit::IsBraceHighlighted(long position) const {
  return SendScintilla(SCI_INDICATORVALUEAT, kBraceIndicator, position) != 0;
}

bool RichEdit::IsBraceUnmatched(long position) const {
  return SendScintilla(SCI_INDICATORVALUEAT, kUnmatchedBraceIndicator, position) != 0;
}
