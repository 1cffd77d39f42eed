// The document core: creation, loading and saving, caption, dirty tracking, text and
// selection, lines and columns, and the wiring of the text control's notifications.
#include "editor/CONEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "analysis/CParser.h"
#include "analysis/CompletionList.h"
#include "analysis/PrimitiveSignature.h"
#include "analysis/ScriptChecker.h"
#include "core/LineBreaks.h"
#include "core/ModMain.h"
#include "core/ModString.h"
#include "definition/BinaryFile.h"
#include "definition/FailureReport.h"
#include "editor/ControlText.h"
#include "editor/ScriptFile.h"
#include "editor/UnstyledText.h"
#include "settings/AppSettings.h"
#include "ui/Dialogs.h"
#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

namespace {

bool IsBlankName(const std::string& name) {
  return TrimSpaces(name).empty();
}

// The number shown above a failure's description.
int FailureNumberOf(const std::exception& failure) {
  if (dynamic_cast<const FileError*>(&failure)) return kFailureFileAccess;
  if (dynamic_cast<const std::overflow_error*>(&failure)) return kFailureOverflow;
  if (dynamic_cast<const std::out_of_range*>(&failure)) return 9;  // subscript out of range
  return 5;                                                        // invalid procedure call
}

}  // namespace

CONEditor::CONEditor(QWidget* parent)
    : QWidget(parent),
      rtb(new RichEdit(this)),
      m_oControlText(std::make_unique<ControlText>(*rtb)),
      m_oParser(std::make_unique<CParser>()),
      m_oUnstyled(std::make_unique<UnstyledText>()) {
  rtb->setObjectName(QStringLiteral("rtb"));
  rtb->setAccessibleName(QStringLiteral("Script"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rtb);
  setFocusProxy(rtb);
  WireTextControl();
  rtb->SetEncodingQuestion([this](const QString& text) { return AskToBecomeUtf8(text); });
  ConnectParser();
  ConnectChecker();
  ConnectCompletion();
  ConnectHover();
  BuildContextMenu();
  WireBookmarks();
}

CONEditor::~CONEditor() = default;

void CONEditor::WireTextControl() {
  connect(rtb, &RichEdit::TextChanging, this, &CONEditor::OnTextChanging);
  connect(rtb, &RichEdit::TextChangedMany, this, &CONEditor::OnTextChangedMany);
  connect(rtb, &RichEdit::TextChanged, this, &CONEditor::OnTextChanged);
  connect(rtb, &RichEdit::ModifiedChanged, this, &CONEditor::OnModifiedChanged);
  connect(rtb, &RichEdit::SelectionChanged, this, &CONEditor::OnSelectionChanged);
  connect(rtb, &RichEdit::StyleNeeded, this, [this] { Guarded([this] { StyleShownText(); }); });
  connect(rtb, &RichEdit::StylesWanted, this,
          [this](long start, long end) { Guarded([=, this] { StyleText(start, end); }); });
  connect(rtb, &RichEdit::MouseUp, this, &CONEditor::OnMouseUp);
  connect(rtb, &RichEdit::KeyTyped, this, [this](int key, const QString& text) {
    if (IsUserChangeAllowed()) Guarded([&] { OnKeyTyped(key, text); });
  });
  rtb->installEventFilter(this);
}

bool CONEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rtb && event->type() == QEvent::KeyPress &&
      TakeTabKey(static_cast<const QKeyEvent&>(*event)))
    return true;
  return QWidget::eventFilter(watched, event);
}

bool CONEditor::IsUtf8() const {
  return rtb->IsUtf8();
}

bool CONEditor::TakesText(const QString& text) {
  return rtb->MayEnter(text);
}

namespace {
// The characters of the text that Windows-1252 has no byte for, each once.
QString CharactersBeyondCp1252(const QString& text) {
  QString beyond;
  for (const QChar c : text)
    if (!IsEncodable(QString(c), false) && !beyond.contains(c)) beyond += c;
  return beyond;
}
}  // namespace

// A '?' in place of a typed character would be a silent loss, so the user decides.
bool CONEditor::AskToBecomeUtf8(const QString& text) {
  const QString missing = CharactersBeyondCp1252(text);
  if (!m_bKeepEncoding) {
    const Dialogs::Answer answer = Dialogs::Current().Message(
        this,
        '"' + QString::fromStdString(Caption()) +
            "\" is a Windows-1252 script, which has no byte for " + missing +
            ".\r\n\r\nSwitch this document to UTF-8? It is then saved as UTF-8.\r\n"
            "No keeps Windows-1252 and leaves such characters out.",
        Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QApplication::applicationName());
    if (answer == Dialogs::Answer::Yes) {
      rtb->ConvertToUtf8();
      return true;
    }
    m_bKeepEncoding = true;
  }
  emit StatusMessage("Not entered: Windows-1252 has no byte for " + missing);
  return false;
}

void CONEditor::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& failure) {
    Dialogs::ShowFailure(this, FailureNumberOf(failure), QString::fromLocal8Bit(failure.what()));
  }
}

// --- Document

std::string CONEditor::Caption() const {
  if (!IsBlankName(m_sFilename)) return FileNamePart(m_sFilename);
  return "[Untitled " + std::to_string(m_iUntitledID) + "]";
}

void CONEditor::SetIsDirty(bool dirty) {
  m_bDirty = dirty;
  if (!dirty) rtb->SetSavePoint();
  emit DirtyStateChanged();
}

bool CONEditor::Enabled() const {
  return rtb->isEnabled();
}

void CONEditor::SetEnabled(bool enabled) {
  rtb->setEnabled(enabled);
}

void CONEditor::SetLocked(bool locked) {
  rtb->SetReadOnly(locked);
}

void CONEditor::LoadFile(const std::string& fileName) {
  // Read first: a file that cannot be read leaves the document as it was. The stamp comes
  // before the bytes: a change while they are read counts as a change.
  const std::optional<FileStamp> stamp = ReadFileStamp(fileName);
  LoadedScript script = ReadScript(fileName);
  rtb->setEnabled(false);
  rtb->SetReadOnly(true);
  m_bIgnoreEvents = true;
  rtb->SetUtf8(script.utf8);
  rtb->LoadText(std::move(script.text));
  m_bIgnoreEvents = false;
  emit FileLoadBegin();
  m_tmrCleanUp->stop();  // the parse replaces every block
  m_bColored = SettingIsOn("Code_AutoFormat");
  m_oParser->Parse();
  RestyleAll();
  m_sFilename = fileName;
  m_oFileStamp = stamp;
  m_bLfFile = script.lfBreaks;
  SetIsDirty(false);
  rtb->setEnabled(true);
  rtb->SetReadOnly(false);
  emit FileLoadEnd();
}

void CONEditor::Save() {
  if (IsBlankName(m_sFilename) || !m_bDirty) return;
  WriteFile(m_sFilename);
  SetIsDirty(false);
}

// The name is taken only once the file is written, so a failed write keeps the old one.
void CONEditor::SaveAs(const std::string& fileName) {
  WriteFile(fileName);
  m_sFilename = fileName;
  emit FilenameChanged();
  SetIsDirty(false);
}

// The copy holds the document's text, whatever became of its file meanwhile. A titled
// document is saved to its own file first; an untitled one stays untitled, but its copy is
// made all the same, as the user who chose the copy's name expects.
void CONEditor::SaveCopyAs(const std::string& fileName) {
  if (!IsBlankName(m_sFilename)) Save();
  ReplaceFile(fileName, SavedScript(rtb->Text(), m_bLfFile));
}

void CONEditor::WriteFile(const std::string& fileName) {
  ReplaceFile(fileName, SavedScript(rtb->Text(), m_bLfFile));
  m_oFileStamp = ReadFileStamp(fileName);
}

bool CONEditor::IsChangedOnDisk() const {
  if (!m_oFileStamp) return false;
  const std::optional<FileStamp> onDisk = ReadFileStamp(m_sFilename);
  return onDisk && *onDisk != *m_oFileStamp;
}

// --- Dirty tracking and notifications

bool CONEditor::IsUserChangeAllowed() const {
  return rtb->isEnabled() && !rtb->IsReadOnly() && !m_bIgnoreEvents;
}

// Before the text changes: the parser and the colours follow at once.
void CONEditor::OnTextChanging(long position, long removed, long inserted) {
  m_oParser->DocumentChanging(size_t(position), size_t(removed), size_t(inserted));
  m_oUnstyled->Change(size_t(position), size_t(removed), size_t(inserted));
}

// A group of changes (Replace All, re-indentation, an undo): the colours are redone over the
// stretch they span.
void CONEditor::OnTextChangedMany(const std::vector<TextChange>& changes) {
  m_oParser->DocumentChangedMany(changes);
  ChangedStretch stretch;
  for (const TextChange& change : changes)
    stretch.Add(change.position, change.removed, change.inserted);
  m_oUnstyled->Change(stretch.from, stretch.toOld - stretch.from, stretch.toNew - stretch.from);
}

void CONEditor::OnTextChanged() {
  // The blocks are brought in line once the user pauses; a load parses them itself.
  if (!m_bIgnoreEvents && SettingIsOn("Code_DynamicParsing") && m_oParser->NeedsCleanUp())
    m_tmrCleanUp->start();
  if (!IsUserChangeAllowed()) return;
  emit Change();
}

void CONEditor::OnModifiedChanged(bool modified) {
  if (modified == m_bDirty) return;
  m_bDirty = modified;
  emit DirtyStateChanged();
}

void CONEditor::OnSelectionChanged() {
  if (!m_bIgnoreEvents) AnnounceCaret();
}

void CONEditor::OnMouseUp(Qt::MouseButton button, const QPoint& globalPosition) {
  if (button == Qt::RightButton) Guarded([&] { ShowContextMenu(globalPosition); });
}

// --- Text and selection

std::string_view CONEditor::Text() const {
  return rtb->Text();
}

void CONEditor::SetText(const std::string& text) {
  rtb->SetText(WithCrLf(text));
}

std::string CONEditor::SelText() const {
  return rtb->SelText();
}

void CONEditor::SetSelText(const std::string& text) {
  rtb->ReplaceSelection(WithCrLf(text));
}

long CONEditor::SelStart() const {
  return rtb->SelStart();
}

void CONEditor::SetSelStart(long start) {
  rtb->SetSelStart(start);
}

long CONEditor::SelLength() const {
  return rtb->SelLength();
}

void CONEditor::SetSelLength(long length) {
  rtb->SetSelLength(length);
}

void CONEditor::AnnounceCaret() {
  Guarded([this] {
    emit SelChange(SelLine(), SelColumn());
    LookUpBlockUnderCaret();
  });
}

// --- Lines. The text holds no lone LF, so every line of the control but the last ends in
// exactly one CR: the n-th CR ends the control's line n - 1.

long CONEditor::SelLine() const {
  return rtb->LineFromChar(SelStart()) + 1;
}

void CONEditor::SetSelLine(long line) {
  SetSelStart(line < 2 ? 0 : GetCharFromLine(line - 1) + 1);
}

long CONEditor::SelColumn() const {
  return GetColumnFromChar(SelStart());
}

long CONEditor::GetLineFromChar(long position) const {
  return rtb->LineFromChar(position);
}

long CONEditor::GetColumnFromChar(long position) const {
  position = std::clamp(position, 0L, rtb->Length());
  return position - rtb->LineStart(rtb->LineFromChar(position)) + 1;
}

// Searching for CR after CR, a search past the last one finds nothing and the next starts
// over from the beginning: so the count cycles through the CRs and a "not found".
long CONEditor::GetCharFromLine(long count) const {
  if (count <= 0) return 0;
  const long crCount = rtb->LineCount() - 1;
  const long nth = count % (crCount + 1);
  return nth == 0 ? 0 : rtb->LineEnd(nth - 1) + 1;
}

long CONEditor::FirstCrFrom(long position) const {
  const long length = rtb->Length();
  if (position >= length) return -1;
  long line = rtb->LineFromChar(position);
  long end = rtb->LineEnd(line);
  if (end < position) {  // inside the line's break: the next line's CR
    if (++line >= rtb->LineCount()) return -1;
    end = rtb->LineEnd(line);
  }
  return end < length && rtb->CharAt(end) == '\r' ? end : -1;
}

void CONEditor::SelectLine(long line) {
  const long previousEnd = line < 2 ? 0 : GetCharFromLine(line - 1);  // 1-based CR
  const long cr = FirstCrFrom(previousEnd);
  const long end = cr >= 0 ? cr + 1 : rtb->Length();  // 1-based CR ending the line
  if (line < 2)
    rtb->Select(0, end + 1);
  else
    rtb->Select(previousEnd + 1, end - previousEnd);
}

std::string CONEditor::SelLineText() const {
  const long line = rtb->LineFromChar(SelStart() + 1);
  const long previousEnd = GetCharFromLine(line);  // 1-based CR before the line
  const long cr = FirstCrFrom(previousEnd);
  const long end = cr >= 0 ? cr + 1 : rtb->Length() + 1;  // 1-based, as if a CR were appended
  const long from = previousEnd == 0 ? 1 : previousEnd + 2;
  std::string text = rtb->TextRange(from - 1, end - from);
  text.erase(0, text.find_first_not_of("\r\n"));
  return text;
}
