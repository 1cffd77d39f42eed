// The script check in the editor: the checker's findings in this document are underlined
// with squiggles (red errors, orange warnings), resting the mouse on one shows its message
// (CONEditorHover.cpp), and the script is checked once it is read and again once the user
// pauses after editing. The check itself is the model's ScriptChecker: an edit scans this
// document's text again, not its includes.
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "analysis/CParser.h"
#include "analysis/MainScript.h"
#include "analysis/ScriptChecker.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

namespace {

// Scintilla indicators of their own, after the one that draws strikethrough.
constexpr int kErrorIndicator = QsciScintillaBase::INDIC_CONTAINER + 1;
constexpr int kWarningIndicator = QsciScintillaBase::INDIC_CONTAINER + 2;
// Colours as Scintilla takes them: 0xBBGGRR.
constexpr long kErrorColour = 0x0000E0;
constexpr long kWarningColour = 0x0090FF;

// How long the user pauses before the script is checked again.
constexpr int kCheckPauseMs = 500;

// The path an untitled document is checked under: alone, in no folder.
const std::string kUntitledPath = "untitled.con";

}  // namespace

void CONEditor::ConnectChecker() {
  for (auto [indicator, colour] :
       {std::pair{kErrorIndicator, kErrorColour}, std::pair{kWarningIndicator, kWarningColour}}) {
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator,
                       long(QsciScintillaBase::INDIC_SQUIGGLE));
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator, colour);
  }
  // A screen reader tells the squiggles as the text's attributes.
  rtb->SetIndicatorAttribute(kErrorIndicator, "invalid:error");
  rtb->SetIndicatorAttribute(kWarningIndicator, "invalid:warning");
  m_tmrCheck = new QTimer(this);
  m_tmrCheck->setSingleShot(true);
  m_tmrCheck->setInterval(kCheckPauseMs);
  connect(m_tmrCheck, &QTimer::timeout, this, [this] { Guarded([this] { CheckScript(); }); });
  // The keystroke itself only restarts the pause; a script read from its file is checked the
  // same way, so its findings are there without being asked for.
  connect(this, &CONEditor::Change, this, [this] { m_tmrCheck->start(); });
  connect(this, &CONEditor::FileLoadEnd, this, [this] {
    // The text was replaced, squiggles and all.
    m_oMarks.clear();
    m_oMarkChanges = {};
    m_tmrCheck->start();
  });
  connect(this, &CONEditor::FilenameChanged, this, [this] { m_oChecker.reset(); });
  connect(rtb, &RichEdit::TextChanging, this, [this](long position, long removed, long inserted) {
    m_oMarkChanges.Add(size_t(position), size_t(removed), size_t(inserted));
  });
  connect(rtb, &RichEdit::TextChangedMany, this, [this](const std::vector<TextChange>& changes) {
    for (const TextChange& change : changes)
      m_oMarkChanges.Add(change.position, change.removed, change.inserted);
  });
}

void CONEditor::CheckScript() {
  m_tmrCheck->stop();
  if (!m_oParser->Definition()) return;
  const std::string path = m_sFilename.empty() ? kUntitledPath : m_sFilename;
  const ScriptReader reader = DocumentReader(path);
  if (!m_oChecker || !m_oChecker->Update(path, Text())) {
    m_oChecker = std::make_unique<ScriptChecker>(*m_oParser->Definition(), reader);
    m_oChecker->Check(m_sFilename.empty() ? path : FindMainScript(path, reader));
  }
  m_oFindings = m_oChecker->FindingsOf(path);
  if (!m_oChecker->Holds(path)) m_oFindings.clear();
  std::sort(
      m_oFindings.begin(), m_oFindings.end(),
      [](const CheckFinding& a, const CheckFinding& b) { return a.spot.offset < b.spot.offset; });
  MarkFindings();
  const int errors = int(std::count_if(m_oFindings.begin(), m_oFindings.end(),
                                       [](const CheckFinding& f) { return f.IsError(); }));
  emit FindingsChanged(errors, int(m_oFindings.size()) - errors);
}

// This document's text stands for its file, also while its includer is read.
ScriptReader CONEditor::DocumentReader(const std::string& path) const {
  return [this, path](const std::string& wanted) -> std::optional<std::string> {
    if (ScriptFileKey(wanted) == ScriptFileKey(path)) return std::string(Text());
    return ReadScriptFromDisk(wanted);
  };
}

std::string CONEditor::MainScript() const {
  if (m_sFilename.empty()) return std::string();
  return FindMainScript(m_sFilename, DocumentReader(m_sFilename));
}

void CONEditor::MarkFindings() {
  std::vector<FindingMark> marks;
  marks.reserve(m_oFindings.size());
  // A finding without a word (a file that cannot be read) marks the first character.
  for (const CheckFinding& finding : m_oFindings)
    marks.push_back({finding.spot.offset,
                     finding.spot.offset + std::max<size_t>(finding.spot.length, 1),
                     finding.IsError()});
  const ChangedStretch changed = std::exchange(m_oMarkChanges, {});
  // The old marks where Scintilla holds them now; those the change touched are unknown.
  auto before = [&](const FindingMark& mark) { return !changed.has || mark.to < changed.from; };
  auto after = [&](const FindingMark& mark) { return changed.has && mark.from > changed.toOld; };
  auto moved = [&](FindingMark mark) {
    if (after(mark)) {
      mark.from = mark.from - changed.toOld + changed.toNew;
      mark.to = mark.to - changed.toOld + changed.toNew;
    }
    return mark;
  };
  const std::vector<FindingMark>& old = m_oMarks;
  size_t same = 0;
  while (same < old.size() && same < marks.size() && before(old[same]) && old[same] == marks[same])
    ++same;
  size_t sameEnd = 0;
  while (sameEnd < old.size() - same && sameEnd < marks.size() - same &&
         after(old[old.size() - 1 - sameEnd]) &&
         moved(old[old.size() - 1 - sameEnd]) == marks[marks.size() - 1 - sameEnd])
    ++sameEnd;
  // Everything between the marks that stay, and the change itself, is drawn again. A mark the
  // change touched may have lost or gained characters: its ends are taken as far as they go.
  auto startNow = [&](const FindingMark& mark) { return moved(mark).from; };
  auto endNow = [&](const FindingMark& mark) {
    return changed.has && mark.to >= changed.toOld ? mark.to - changed.toOld + changed.toNew
                                                   : mark.to;
  };
  size_t from = changed.has ? changed.from : SIZE_MAX;
  size_t to = changed.has ? changed.toNew : 0;
  for (size_t i = same; i < old.size() - sameEnd; ++i) {
    from = std::min(from, startNow(old[i]));
    to = std::max(to, endNow(old[i]));
  }
  for (size_t i = same; i < marks.size() - sameEnd; ++i) {
    from = std::min(from, marks[i].from);
    to = std::max(to, marks[i].to);
  }
  to = std::min(to, size_t(rtb->Length()));
  if (from < to) RedrawMarks(from, to, marks);
  m_oMarks = std::move(marks);
}

void CONEditor::RedrawMarks(size_t from, size_t to, const std::vector<FindingMark>& marks) {
  for (int indicator : {kErrorIndicator, kWarningIndicator}) {
    rtb->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, long(from), long(to - from));
  }
  for (const FindingMark& mark : marks) {
    if (mark.to <= from || mark.from >= to) continue;
    rtb->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                       mark.error ? kErrorIndicator : kWarningIndicator);
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, long(mark.from),
                       long(mark.to - mark.from));
  }
}

QStringList CONEditor::FindingMessagesAt(int position) const {
  QStringList messages;
  for (const CheckFinding& finding : m_oFindings) {
    const size_t at = size_t(position);
    if (at >= finding.spot.offset &&
        at < finding.spot.offset + std::max<size_t>(finding.spot.length, 1))
      messages << QString::fromStdString((finding.IsError() ? "error: " : "warning: ") +
                                         finding.message);
  }
  return messages;
}

bool CONEditor::GotoNextFinding() {
  return GotoFinding(true);
}

bool CONEditor::GotoPreviousFinding() {
  return GotoFinding(false);
}

bool CONEditor::GotoFinding(bool forward) {
  if (m_oFindings.empty()) return false;
  const size_t caret = size_t(SelStart());
  const CheckFinding* target = nullptr;
  if (forward) {
    const auto next = std::find_if(m_oFindings.begin(), m_oFindings.end(),
                                   [&](const CheckFinding& f) { return f.spot.offset > caret; });
    target = next == m_oFindings.end() ? &m_oFindings.front() : &*next;
  } else {
    const auto previous =
        std::find_if(m_oFindings.rbegin(), m_oFindings.rend(),
                     [&](const CheckFinding& f) { return f.spot.offset < caret; });
    target = previous == m_oFindings.rend() ? &m_oFindings.back() : &*previous;
  }
  rtb->Select(long(target->spot.offset), long(target->spot.length));
  rtb->setFocus();
  return true;
}
