// The script check in the editor: the checker's findings in this document are underlined
// with squiggles (red errors, orange warnings), resting the mouse on one shows its message
// (CONEditorHover.cpp), and the script is checked once it is read and again once the user
// pauses after editing. The check itself is the model's ScriptChecker: an edit scans this
// document's text again, not its includes.
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <filesystem>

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
  connect(this, &CONEditor::FileLoadEnd, this, [this] { m_tmrCheck->start(); });
  connect(this, &CONEditor::FilenameChanged, this, [this] { m_oChecker.reset(); });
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
  const long length = rtb->Length();
  for (int indicator : {kErrorIndicator, kWarningIndicator}) {
    rtb->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L, length);
  }
  for (const CheckFinding& finding : m_oFindings) {
    rtb->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                       finding.IsError() ? kErrorIndicator : kWarningIndicator);
    // A finding without a word (a file that cannot be read) marks the first character.
    rtb->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, long(finding.spot.offset),
                       long(std::max<size_t>(finding.spot.length, 1)));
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
