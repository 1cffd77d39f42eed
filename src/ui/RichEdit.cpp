#include "ui/RichEdit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/LineBreaks.h"
#include "ui/AccessibleRichEdit.h"
#include "ui/ListEntrySizes.h"
#include "ui/TextEncoding.h"

namespace {

using Sci = QsciScintillaBase;

// Double-click and whole-word search treat these as the characters of a word.
constexpr char kWordCharacters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
// The container indicator that draws strikethrough, in the colour of its text.
constexpr int kStrikeIndicator = Sci::INDIC_CONTAINER;
// Room beyond a text put in whole: the first keys typed do not make Scintilla grow its buffers.
constexpr long kSpareRoom = 4096;
// The margin that shows line numbers, and the fewest digits it makes room for.
constexpr int kLineNumberMargin = 0;
constexpr int kFewestLineDigits = 3;
// The caret's line is shaded softly (Scintilla colours are 0xBBGGRR).
constexpr long kCaretLineColour = 0xFAF4EE;

// Changes are announced before they happen (TextChanging) and followed once done.
// The completion list's separators: names never hold a line break or a TAB.
constexpr char kListSeparator = '\n';
constexpr char kListTypeSeparator = '\t';
// Rows the completion list shows at once.
constexpr long kListRows = 12;

// Scintilla merges consecutive typed characters into one undo step. While such a run of typing
// goes on, the control listens to the announcements alone: QScintilla answers every
// SC_MOD_INSERTTEXT with an accessibility offset that it counts from the start of the text,
// which costs milliseconds per key deep inside a multi-megabyte script.
constexpr long kAnnouncedEvents = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
constexpr long kChangeEvents = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
constexpr long kAllChangeEvents = kAnnouncedEvents | kChangeEvents;
// The program's own undo records: they mark the steps that are line splices.
constexpr long kSpliceEvents = Sci::SC_MOD_CONTAINER;
constexpr long kFollowedEvents = kAllChangeEvents | kSpliceEvents;

// Many edits inside lines are made as one replacement of the stretch they span when that costs
// less: Scintilla's work per change (its line index, its undo record, its notifications) takes
// as long as replacing about 200 bytes, and a re-indentation of a whole script changes every
// few dozen bytes. A Replace All of a word here and there stays a change per place.
constexpr size_t kFewestSplicedEdits = 1024;
constexpr size_t kSplicedBytesPerEdit = 128;
constexpr size_t kSplicePieceBytes = 256 * 1024;

UndoKind KindOfKey(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Cut)) return UndoKind::Cut;
  if (event.matches(QKeySequence::Paste)) return UndoKind::Paste;
  const int key = event.key();
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return UndoKind::Delete;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return UndoKind::LastAction;
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) return UndoKind::Typing;
  const QString text = event.text();
  return !text.isEmpty() && text.at(0).isPrint() ? UndoKind::Typing : UndoKind::LastAction;
}

// Keys that Scintilla turns into one plain change, merged into the undo step before it by its
// rules: a printable character, a line break, Backspace, Delete (without modifiers; with
// Shift, Delete cuts).
bool IsPlainEditKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return modifiers == Qt::NoModifier;
  if (modifiers & ~Qt::ShiftModifier) return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  const QString text = event.text();
  return text.size() == 1 && text.at(0).isPrint() && key != Qt::Key_Tab;
}

bool IsKey(const QKeyEvent& event, int key, Qt::KeyboardModifiers modifiers) {
  return event.key() == key && (event.modifiers() & ~Qt::KeypadModifier) == modifiers;
}

// The platform's keys for undo and redo, and Scintilla's own (Ctrl+Y, Alt+Backspace,
// Alt+Shift+Backspace), which it would otherwise handle itself.
bool IsUndoKey(const QKeyEvent& event) {
  return event.matches(QKeySequence::Undo) || IsKey(event, Qt::Key_Backspace, Qt::AltModifier);
}

bool IsRedoKey(const QKeyEvent& event) {
  return event.matches(QKeySequence::Redo) || IsKey(event, Qt::Key_Y, Qt::ControlModifier) ||
         IsKey(event, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
}

// While the completion list is shown, these keys are its own: they choose, accept or close.
bool IsListKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Everything done on the control runs inside an Operation; when the outermost one ends, the
// change and selection notifications are raised.
class RichEdit::Operation {
 public:
  explicit Operation(RichEdit& control, UndoKind kind = UndoKind::LastAction)
      : control_(control), previousKind_(control.currentKind_) {
    if (control_.operationDepth_++ == 0) {
      control_.changes_ = 0;
      control_.classified_ = false;
    }
    control_.currentKind_ = kind;
  }
  ~Operation() {
    control_.currentKind_ = previousKind_;
    if (--control_.operationDepth_ > 0) return;
    // Changes that nothing told apart leave the merging of undo steps unknown.
    if (control_.changes_ > 0 && !control_.classified_) control_.merging_.Forget();
    control_.Flush();
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  RichEdit& control_;
  UndoKind previousKind_;
};

// While the program changes the text, or undoes or redoes a step, the control listens to the
// announcements alone: QScintilla answers each after-change notification with an accessibility
// offset counted from the start of the text (milliseconds deep in a large script), and a Replace
// All or a re-indentation is thousands of changes. Each announced change counts as made.
class RichEdit::AnnouncedOnly {
 public:
  explicit AnnouncedOnly(RichEdit& control)
      : control_(control),
        mask_(control.SendScintilla(SCI_GETMODEVENTMASK)),
        announcedBefore_(control.announced_) {
    control_.SendScintilla(SCI_SETMODEVENTMASK, mask_ & (kAnnouncedEvents | kSpliceEvents));
  }
  ~AnnouncedOnly() {
    control_.SendScintilla(SCI_SETMODEVENTMASK, mask_);
    const int changes = control_.announced_ - announcedBefore_;
    control_.changes_ += changes;
    if (changes > 0) control_.textChanged_ = true;
  }
  bool Changed() const { return control_.announced_ != announcedBefore_; }
  AnnouncedOnly(const AnnouncedOnly&) = delete;
  AnnouncedOnly& operator=(const AnnouncedOnly&) = delete;

 private:
  RichEdit& control_;
  long mask_;
  int announcedBefore_;
};

// A change of the text by the program: allowed while read-only, and one undo step.
class RichEdit::ProgramEdit {
 public:
  explicit ProgramEdit(RichEdit& control) : control_(control), announced_(control) {
    control_.SendScintilla(SCI_SETREADONLY, 0L);
    control_.SendScintilla(SCI_BEGINUNDOACTION);
  }
  ~ProgramEdit() {
    control_.SendScintilla(SCI_ENDUNDOACTION);
    control_.SendScintilla(SCI_SETREADONLY, long(control_.readOnly_));
    // A group of changes always starts a step of its own, and no change merges into it.
    if (announced_.Changed() && control_.SendScintilla(SCI_GETUNDOCOLLECTION))
      control_.undoKinds_.Performed(true, control_.currentKind_);
    control_.merging_.Fresh();
    control_.classified_ = true;
  }
  ProgramEdit(const ProgramEdit&) = delete;
  ProgramEdit& operator=(const ProgramEdit&) = delete;

 private:
  RichEdit& control_;
  AnnouncedOnly announced_;
};

// Collects the announcements of a group of changes and raises them as one signal at its end.
// The list keeps its room from one group to the next: a re-indentation of a large script is
// hundreds of thousands of changes, and fresh memory for them costs more than their handling.
class RichEdit::Grouped {
 public:
  explicit Grouped(RichEdit& control, size_t expected = 0) : control_(control) {
    control_.groupChanges_.clear();
    control_.groupChanges_.reserve(expected);
    control_.grouped_ = &control_.groupChanges_;
  }
  ~Grouped() {
    control_.grouped_ = nullptr;
    if (!control_.groupChanges_.empty()) emit control_.TextChangedMany(control_.groupChanges_);
    control_.groupChanges_.clear();
  }
  Grouped(const Grouped&) = delete;
  Grouped& operator=(const Grouped&) = delete;

 private:
  RichEdit& control_;
};

RichEdit::RichEdit(QWidget* parent) : QsciScintillaBase(parent), styles_(*this) {
  // Assistive tools read the text through AccessibleRichEdit: QScintilla's own interface counts
  // the characters from the start of the text on every update of the view. The factory
  // installed last is asked first.
  static const bool accessibilityInstalled = [] {
    QAccessible::installFactory(AccessibleRichEdit::Create);
    return true;
  }();
  Q_UNUSED(accessibilityInstalled);
  Configure();
  connect(this,
          qOverload<int, int, const char*, int, int, int, int, int, int, int>(
              &QsciScintillaBase::SCN_MODIFIED),
          this,
          [this](int position, int type, const char*, int length, int, int, int, int, int token,
                 int) { OnModified(position, type, length, token); });
  // A safety net for selection moves that reach the control some other way.
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
    if (operationDepth_ == 0) Flush();
  });
  // Styling inside Scintilla's request is how it expects to be answered: the text is about to
  // be drawn.
  connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
    if (!folding_) emit StyleNeeded(position);
  });
  for (auto savePoint :
       {&QsciScintillaBase::SCN_SAVEPOINTLEFT, &QsciScintillaBase::SCN_SAVEPOINTREACHED})
    connect(this, savePoint, this, [this] {
      modifiedChanged_ = true;
      if (operationDepth_ == 0) Flush();
    });
}

void RichEdit::Configure() {
  SendScintilla(SCI_SETCODEPAGE, 0L);
  SendScintilla(SCI_SETEOLMODE, long(SC_EOL_CRLF));
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 0L);  // fromMimeData already makes CR LF
  SendScintilla(SCI_SETLEXER, long(SCLEX_CONTAINER));
  SendScintilla(SCI_SETWORDCHARS, 0UL, kWordCharacters);
  SendScintilla(SCI_SETMODEVENTMASK, kFollowedEvents);
  SendScintilla(SCI_USEPOPUP, 0L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_INDICSETSTYLE, kStrikeIndicator, long(INDIC_STRIKE));
  SendScintilla(SCI_INDICSETFLAGS, kStrikeIndicator, long(SC_INDICFLAG_VALUEBEFORE));
  SendScintilla(SCI_SETMARGINTYPEN, kLineNumberMargin, long(SC_MARGIN_NUMBER));
  SendScintilla(SCI_SETMARGINWIDTHN, kLineNumberMargin, 0L);
  SendScintilla(SCI_SETCARETLINEVISIBLE, 1L);
  SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1L);
  SendScintilla(SCI_SETCARETLINEBACK, kCaretLineColour);
  ConfigureFolding();
  ReleaseProgramShortcuts();
  ConfigureList();
}

// Scintilla's own bindings win over the main window's shortcuts while the control has the
// focus: Ctrl+U would make the selection lower case under a menu item "To Uppercase",
// Ctrl+L would cut the line under "To Lowercase", Alt+Left would move the caret instead of
// going back after Go to Definition, and Ctrl+Shift+[ and ] would extend the selection by
// paragraphs under the fold commands. The program's commands own these keys.
void RichEdit::ReleaseProgramShortcuts() {
  constexpr long kCtrl = long(SCMOD_CTRL) << 16;
  constexpr long kCtrlShift = long(SCMOD_CTRL | SCMOD_SHIFT) << 16;
  constexpr long kCtrlAlt = long(SCMOD_CTRL | SCMOD_ALT) << 16;
  constexpr long kAlt = long(SCMOD_ALT) << 16;
  for (long key : {kCtrl | 'U', kCtrlShift | 'U', kCtrl | 'L', kAlt | SCK_LEFT})
    SendScintilla(SCI_CLEARCMDKEY, key);
  // The fold keys, with the bracket as the key and as the brace Shift makes of it.
  for (long modifiers : {kCtrlShift, kCtrlAlt})
    for (long key : {'[', ']', '{', '}'})
      SendScintilla(SCI_CLEARCMDKEY, modifiers | key);
}

// --- Completion list and call tip

void RichEdit::ConfigureList() {
  new ListEntrySizes(*this);
  SendScintilla(SCI_AUTOCSETSEPARATOR, long(kListSeparator));
  SendScintilla(SCI_AUTOCSETTYPESEPARATOR, long(kListTypeSeparator));
  SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
  SendScintilla(SCI_AUTOCSETCASEINSENSITIVEBEHAVIOUR, long(SC_CASEINSENSITIVEBEHAVIOUR_IGNORECASE));
  // An entry accepted inside a word replaces the rest of the word too.
  SendScintilla(SCI_AUTOCSETDROPRESTOFWORD, 1L);
  SendScintilla(SCI_AUTOCSETMAXHEIGHT, kListRows);
}

void RichEdit::RegisterListImage(int image, const QImage& picture) {
  // QScintilla takes the picture itself in place of Scintilla's RGBA bytes.
  SendScintilla(SCI_REGISTERRGBAIMAGE, static_cast<unsigned long>(image), picture);
}

void RichEdit::ShowList(long typed, const std::vector<ListEntry>& entries) {
  std::string list;
  for (const ListEntry& entry : entries) {
    if (!list.empty()) list += kListSeparator;
    list += entry.text;
    list += kListTypeSeparator;
    list += std::to_string(entry.image);
  }
  listTyped_ = typed;
  SendScintilla(SCI_AUTOCSHOW, uintptr_t(typed), list.c_str());
}

bool RichEdit::IsListChoiceTyped() const {
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long wordStart = ListWordStart();
  std::string chosen(
      size_t(SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void*>(nullptr))), '\0');
  SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void*>(chosen.data()));
  return TextRange(wordStart, caret - wordStart) == chosen;
}

void RichEdit::CancelList() {
  SendScintilla(SCI_AUTOCCANCEL);
}

void RichEdit::ShowCallTip(long position, std::string_view text, long start, long end) {
  if (!IsCallTipShown() || position != callTip_.position || text != callTip_.text) {
    callTip_.position = position;
    callTip_.text = text;
    SendScintilla(SCI_CALLTIPSHOW, uintptr_t(position), callTip_.text.c_str());
  }
  SendScintilla(SCI_CALLTIPSETHLT, start, end);
  callTip_.highlight = {start, end - start};
}

void RichEdit::CancelCallTip() {
  SendScintilla(SCI_CALLTIPCANCEL);
}

// --- Whole text

std::string_view RichEdit::Text() const {
  const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return std::string_view(bytes, size_t(Length()));
}

void RichEdit::SetText(std::string_view text) {
  ReplaceAll(text);
}

void RichEdit::LoadText(std::string text) {
  Operation operation(*this);
  // Nothing to follow while a document is loaded, and QScintilla would turn the whole old and
  // new text into QStrings for its change notifications: twice the text's size, in passing.
  SendScintilla(SCI_SETMODEVENTMASK, 0L);
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
  AnnounceChange(0, Length(), long(text.size()));
  accessibility_.Reset();
  ReplaceAll(text);
  textChanged_ = true;
  SendScintilla(SCI_SETMODEVENTMASK, kFollowedEvents);
  SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  splices_.clear();
  SetSavePoint();
  undoKinds_.Clear();
}

void RichEdit::ReplaceAll(std::string_view text) {
  Operation operation(*this);
  ProgramEdit edit(*this);
  SendScintilla(SCI_CLEARALL);
  // Room for the text and its styles with a little to spare: growing while the text goes in
  // would leave megabytes unused, and reading the text whole needs one byte more than it.
  SendScintilla(SCI_ALLOCATE, long(text.size()) + kSpareRoom);
  SendScintilla(SCI_ADDTEXT, uintptr_t(text.size()), text.data());
  SendScintilla(SCI_SETEMPTYSELECTION, 0L);
}

std::string RichEdit::TextRange(long start, long length) const {
  return std::string(RangeView(start, length));
}

std::string_view RichEdit::RangeView(long start, long length) const {
  const Range range = Clipped({start, length});
  const auto* bytes =
      reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, range.start, range.length));
  return std::string_view(bytes, size_t(range.length));
}

void RichEdit::SetUtf8(bool utf8) {
  utf8_ = utf8;
  SendScintilla(SCI_SETCODEPAGE, utf8 ? long(SC_CP_UTF8) : 0L);
}

// Only the runs of bytes beyond ASCII change, so that bookmarks and the caret stay where they
// were in the text around them.
void RichEdit::ConvertToUtf8() {
  if (utf8_) return;
  std::vector<TextEdit> edits;
  const std::string_view text = Text();
  for (size_t at = 0; at < text.size();) {
    if (uint8_t(text[at]) < 0x80) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && uint8_t(text[end]) >= 0x80)
      ++end;
    edits.push_back({at, end - at, Cp1252AsUtf8(text.substr(at, end - at))});
    at = end;
  }
  ApplyEdits(std::move(edits), UndoKind::LastAction);
  SetUtf8(true);
}

void RichEdit::SetEncodingQuestion(std::function<bool(const QString& text)> question) {
  encodingQuestion_ = std::move(question);
}

bool RichEdit::MayEnter(const QString& text) {
  if (IsEncodable(text, utf8_)) return true;
  return encodingQuestion_ && encodingQuestion_(text) && utf8_;
}

// --- Selection

long RichEdit::SelStart() const {
  return SendScintilla(SCI_GETSELECTIONSTART);
}

long RichEdit::SelLength() const {
  return SendScintilla(SCI_GETSELECTIONEND) - SelStart();
}

void RichEdit::SetSelStart(long start) {
  Select(start, 0);
}

void RichEdit::SetSelLength(long length) {
  Select(SelStart(), length);
}

// A selection that would split a character takes it whole: its start moves back to the
// character's first byte, its end past the character's last.
void RichEdit::Select(long start, long length) {
  Operation operation(*this);
  const long total = Length();
  long from = std::clamp(start, 0L, total);
  long to = std::clamp(start + std::max(length, 0L), from, total);
  while (IsInsideCharacter(from))
    --from;
  if (length <= 0) to = from;
  while (IsInsideCharacter(to))
    ++to;
  SendScintilla(SCI_SETSEL, from, to);
}

bool RichEdit::IsInsideCharacter(long position) const {
  if (position <= 0 || position >= Length()) return false;
  const char at = CharAt(position);
  if (at == '\n' && CharAt(position - 1) == '\r') return true;
  // A UTF-8 follower byte, with its lead byte at most three bytes back.
  if (!utf8_ || (uint8_t(at) & 0xC0) != 0x80) return false;
  for (long back = 1; back <= 3 && position - back >= 0; ++back) {
    const uint8_t before = uint8_t(CharAt(position - back));
    if ((before & 0xC0) != 0x80) return before >= 0xC0;
  }
  return false;
}

std::string RichEdit::SelText() const {
  return TextRange(SelStart(), SelLength());
}

void RichEdit::ReplaceSelection(std::string_view text, UndoKind kind) {
  Operation operation(*this, kind);
  ProgramEdit edit(*this);
  const long start = SelStart();
  SendScintilla(SCI_DELETERANGE, start, SelLength());
  SendScintilla(SCI_SETEMPTYSELECTION, start);
  SendScintilla(SCI_ADDTEXT, uintptr_t(text.size()), text.data());
}

void RichEdit::ApplyEdits(std::vector<TextEdit> edits, UndoKind kind) {
  if (edits.empty()) return;
  Operation operation(*this, kind);
  Grouped group(*this, edits.size());
  ProgramEdit edit(*this);
  if (IsSpliceCheaper(edits)) {
    SpliceLines(std::move(edits));
    return;
  }
  long shift = 0;  // how far the edits made so far moved the text after them
  for (const TextEdit& change : edits) {
    const long at = long(change.position) + shift;
    SendScintilla(SCI_SETTARGETRANGE, at, at + long(change.removed));
    SendScintilla(SCI_REPLACETARGET, uintptr_t(change.inserted.size()), change.inserted.data());
    shift += long(change.inserted.size()) - long(change.removed);
  }
}

bool RichEdit::IsSpliceCheaper(const std::vector<TextEdit>& edits) const {
  if (edits.size() < kFewestSplicedEdits || !SendScintilla(SCI_GETUNDOCOLLECTION)) return false;
  const size_t span = edits.back().position + edits.back().removed - edits.front().position;
  return span <= edits.size() * kSplicedBytesPerEdit && LineSplice::KeepsLines(Text(), edits);
}

// The stretch is replaced between two undo records of the program's own, which tell an undo or
// a redo of the step that it is this splice. The changes are announced one by one, as the edits
// would have been.
void RichEdit::SpliceLines(std::vector<TextEdit> edits) {
  const LineSplice splice(std::move(edits));
  const LineStates states(*this, splice);
  states.KeepHiddenLines(*this);
  const int token = ++lastSpliceToken_;
  // An undo record of the program's own leaves the saved state without Scintilla telling it,
  // and the changes after it then find the text already changed.
  const bool wasModified = IsModified();
  SendScintilla(SCI_ADDUNDOACTION, token, 0L);
  if (IsModified() != wasModified) modifiedChanged_ = true;
  const long mask = SendScintilla(SCI_GETMODEVENTMASK);
  SendScintilla(SCI_SETMODEVENTMASK, 0L);
  ReplaceByPieces(splice.Edits());
  SendScintilla(SCI_SETMODEVENTMASK, mask);
  SendScintilla(SCI_ADDUNDOACTION, token, 0L);
  AnnounceSplice(splice);
  states.Restore(*this, splice);
  splices_.emplace(token, splice);
}

// Piece by piece, in text order: a piece's buffer, and Scintilla's undo record of it, come from
// memory the program already has, where buffers of the stretch's whole size would be fresh pages
// each time. Each piece is read just behind the last one, where Scintilla's gap already is.
void RichEdit::ReplaceByPieces(const std::vector<TextEdit>& edits) {
  std::string piece;
  long shift = 0;  // how far the pieces replaced so far moved the text after them
  for (size_t first = 0; first < edits.size();) {
    const size_t start = edits[first].position;
    size_t last = first;
    while (last + 1 < edits.size() && edits[last].position - start < kSplicePieceBytes)
      ++last;
    const size_t end = edits[last].position + edits[last].removed;
    const std::string_view old = RangeView(long(start) + shift, long(end - start));
    piece.clear();
    size_t from = start;
    for (size_t k = first; k <= last; ++k) {
      piece.append(old.substr(from - start, edits[k].position - from));
      piece.append(edits[k].inserted);
      from = edits[k].position + edits[k].removed;
    }
    // Scintilla announces nothing here: the tools are told of each piece as a replacement.
    accessibility_.Changing(long(start) + shift, long(end - start), long(piece.size()), true, true);
    SendScintilla(SCI_SETTARGETRANGE, long(start) + shift, long(end) + shift);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(piece.size()), piece.data());
    shift += long(piece.size()) - long(end - start);
    first = last + 1;
  }
}

void RichEdit::AnnounceSplice(const LineSplice& splice) {
  grouped_->clear();
  splice.AppendInOrder(*grouped_);
  announced_ += int(grouped_->size());
}

void RichEdit::TypeAtCaret(std::string_view bytes, UndoKind kind) {
  Operation operation(*this, kind);
  // Scintilla merges it with the typing around it, as a typed key.
  predicting_ = merging_.Knows();
  const int before = changes_;
  {
    std::optional<AnnouncedOnly> announced;
    if (predicting_) announced.emplace(*this);
    SendScintilla(SCI_ADDTEXT, uintptr_t(bytes.size()), bytes.data());
  }
  if (predicting_) {
    predicting_ = false;
    classified_ = true;
  } else if (changes_ - before == 1) {
    merging_.Plain(lastChange_);
    classified_ = true;
  }
  SendScintilla(SCI_SCROLLCARET);
}

// --- Lines

long RichEdit::LineFromChar(long position) const {
  return SendScintilla(SCI_LINEFROMPOSITION, position);
}

long RichEdit::LineStart(long line) const {
  return SendScintilla(SCI_POSITIONFROMLINE, line);
}

long RichEdit::LineEnd(long line) const {
  return SendScintilla(SCI_GETLINEENDPOSITION, line);
}

long RichEdit::LineCount() const {
  return SendScintilla(SCI_GETLINECOUNT);
}

// Folds hide lines between the ones shown: each run of lines shown one after the other is one
// stretch of the text.
std::vector<RichEdit::Range> RichEdit::ShownStretches() const {
  const long firstShown = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  const long lastShown = firstShown + SendScintilla(SCI_LINESONSCREEN) + 1;  // partly shown
  const long lineCount = LineCount();
  std::vector<Range> stretches;
  long previous = -1;
  for (long shown = firstShown; shown <= lastShown; ++shown) {
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, shown);
    if (line >= lineCount || line <= previous) continue;  // past the end, or a wrapped line
    previous = line;
    const long start = LineStart(line);
    const long end = line + 1 < lineCount ? LineStart(line + 1) : Length();
    if (!stretches.empty() && stretches.back().start + stretches.back().length == start)
      stretches.back().length = end - stretches.back().start;
    else
      stretches.push_back({start, end - start});
  }
  return stretches;
}

long RichEdit::LastShownLine() const {
  const long lastShown = SendScintilla(SCI_GETFIRSTVISIBLELINE) + SendScintilla(SCI_LINESONSCREEN);
  return std::min(SendScintilla(SCI_DOCLINEFROMVISIBLE, lastShown), LineCount() - 1);
}

// --- Search

long RichEdit::Find(std::string_view what, long start, long end, bool wholeWord, bool matchCase) {
  if (what.empty()) return -1;
  SendScintilla(SCI_SETSEARCHFLAGS,
                long((wholeWord ? SCFIND_WHOLEWORD : 0) | (matchCase ? SCFIND_MATCHCASE : 0)));
  SendScintilla(SCI_SETTARGETRANGE, std::max(start, 0L), std::min(end, Length()));
  const long found = SendScintilla(SCI_SEARCHINTARGET, uintptr_t(what.size()), what.data());
  if (found >= 0) Select(found, long(what.size()));
  return found;
}

// --- Undo and clipboard

void RichEdit::Undo() {
  Operation operation(*this);
  if (!SendScintilla(SCI_CANUNDO)) return;
  PerformStep(SCI_UNDO);
  undoKinds_.Undone();
}

void RichEdit::Redo() {
  Operation operation(*this);
  if (!SendScintilla(SCI_CANREDO)) return;
  PerformStep(SCI_REDO);
  undoKinds_.Redone();
}

void RichEdit::PerformStep(unsigned int undoOrRedo) {
  Grouped group(*this);
  AnnouncedOnly announced(*this);
  SendScintilla(undoOrRedo);
  if (!performedSplice_) return;
  // Scintilla replaced the stretch in one go, as the splice was made.
  AnnounceSplice(*performedSplice_);
  performedStates_->Restore(*this, *performedSplice_);
  performedSplice_.reset();
  performedStates_.reset();
}

// The first of a splice's two records that an undo or a redo (PerformStep) reaches comes before
// its text changes: the lines' states are taken then.
void RichEdit::OnSplicePerformed(int token, bool undone) {
  const auto found = splices_.find(token);
  if (!grouped_ || performedSplice_ || found == splices_.end()) return;
  performedSplice_ = undone ? found->second.Reversed() : found->second;
  performedStates_.emplace(*this, *performedSplice_);
  performedStates_->KeepHiddenLines(*this);
}

// Scintilla merges no change into a step across the saved state.
void RichEdit::SetSavePoint() {
  SendScintilla(SCI_SETSAVEPOINT);
  merging_.Fresh();
}

bool RichEdit::CanPaste() const {
  return SendScintilla(SCI_CANPASTE) != 0;
}

void RichEdit::Cut() {
  Operation operation(*this, UndoKind::Cut);
  SendScintilla(SCI_CUT);
}

void RichEdit::Copy() {
  SendScintilla(SCI_COPY);
}

// The clipboard's text goes in as a program edit, which announces its change without
// Scintilla's costly after-change notification.
void RichEdit::Paste() {
  const QMimeData* source = QGuiApplication::clipboard()->mimeData();
  if (readOnly_ || !canInsertFromMimeData(source) || !MayEnter(source->text())) return;
  bool rectangular = false;
  const QByteArray bytes = fromMimeData(source, rectangular);
  ReplaceSelection(std::string_view(bytes.constData(), size_t(bytes.size())), UndoKind::Paste);
  SendScintilla(SCI_SCROLLCARET);
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

QByteArray RichEdit::fromMimeData(const QMimeData* source, bool& rectangular) const {
  rectangular = false;
  const std::string bytes = WithCrLfBreaksOnly(EncodedText(source->text(), utf8_));
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QMimeData* RichEdit::toMimeData(const QByteArray& text, bool) const {
  auto* data = new QMimeData;
  data->setText(DecodedText(std::string_view(text.constData(), size_t(text.size())), utf8_));
  return data;
}

// --- Styles

void RichEdit::SetBaseFont(const std::string& fontName, int fontSize) {
  styles_.SetBase(fontName, fontSize);
  lineNumberDigits_ = 0;  // the digits' width changed with the font
  FitLineNumberMargin();
}

// --- Margins

void RichEdit::SetLineNumbers(bool shown) {
  lineNumbers_ = shown;
  lineNumberDigits_ = 0;
  FitLineNumberMargin();
}

// Resized only when the line count gains or loses a digit.
void RichEdit::FitLineNumberMargin() {
  if (!lineNumbers_) {
    SendScintilla(SCI_SETMARGINWIDTHN, kLineNumberMargin, 0L);
    return;
  }
  int digits = 1;
  for (long count = LineCount(); count >= 10; count /= 10)
    ++digits;
  digits = std::max(digits, kFewestLineDigits);
  if (digits == lineNumberDigits_) return;
  lineNumberDigits_ = digits;
  std::string widest(size_t(digits) + 1, '9');
  widest.front() = '_';
  const long width = SendScintilla(SCI_TEXTWIDTH, long(STYLE_LINENUMBER), widest.c_str());
  SendScintilla(SCI_SETMARGINWIDTHN, kLineNumberMargin, width);
}

void RichEdit::ApplyStyles(long start, std::string_view styles, const std::vector<Strike>& struck) {
  const Range range = Clipped({start, long(styles.size())});
  if (range.length == 0) return;
  SendScintilla(SCI_STARTSTYLING, range.start, 0L);
  SendScintilla(SCI_SETSTYLINGEX, range.length, styles.data());
  if (!mayBeStruck_ && struck.empty()) return;
  SendScintilla(SCI_SETINDICATORCURRENT, kStrikeIndicator);
  SendScintilla(SCI_INDICATORCLEARRANGE, range.start, range.length);
  for (const Strike& strike : struck) {
    SendScintilla(SCI_SETINDICATORVALUE,
                  long(SC_INDICVALUEBIT | (strike.color & SC_INDICVALUEMASK)));
    SendScintilla(SCI_INDICATORFILLRANGE, strike.start, strike.length);
    mayBeStruck_ = true;
  }
}

void RichEdit::SetEndStyled(long position) {
  SendScintilla(SCI_STARTSTYLING, std::clamp(position, 0L, Length()), 0L);
}

// As a selection is clipped: the start into the text, then the length to what follows it.
RichEdit::Range RichEdit::Clipped(Range range) const {
  const long total = Length();
  range.start = std::clamp(range.start, 0L, total);
  range.length = std::clamp(range.length, 0L, total - range.start);
  return range;
}

TextFormat RichEdit::FormatAt(long position) const {
  TextFormat format = styles_.FormatOf(StyleAt(position));
  format.strikethrough = IsStruckAt(position);
  return format;
}

int RichEdit::StyleAt(long position) const {
  return int(SendScintilla(SCI_GETSTYLEAT, position));
}

bool RichEdit::IsStruckAt(long position) const {
  return SendScintilla(SCI_INDICATORVALUEAT, kStrikeIndicator, position) != 0;
}

// --- States

void RichEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SendScintilla(SCI_SETREADONLY, long(readOnly));
}

// --- Assistive tools

void RichEdit::SetIndicatorAttribute(int indicator, std::string attribute) {
  indicatorAttributes_.push_back({indicator, std::move(attribute)});
}

void RichEdit::EnsureStyled(long start, long end) {
  if (end > SendScintilla(SCI_GETENDSTYLED)) emit StylesWanted(start, end);
}

// --- Notifications

void RichEdit::OnModified(int position, int type, int length, int token) {
  if (type & kSpliceEvents) {
    if (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO))
      OnSplicePerformed(token, type & SC_PERFORMED_UNDO);
    return;
  }
  if (type & kAnnouncedEvents) {
    ++announced_;
    const bool inserts = type & SC_MOD_BEFOREINSERT;
    const long removed = inserts ? 0 : length;
    const long inserted = inserts ? length : 0;
    // QScintilla tells the tools itself of a change it hears of once made.
    const bool told = !(SendScintilla(SCI_GETMODEVENTMASK) & kChangeEvents);
    accessibility_.Changing(position, removed, inserted, told, grouped_ != nullptr);
    if (grouped_)
      Collect({size_t(position), size_t(removed), size_t(inserted)});
    else
      AnnounceChange(position, removed, inserted);
    if (predicting_) Predicted({inserts, position, length});
    return;
  }
  if (!(type & kChangeEvents)) return;
  textChanged_ = true;
  ++changes_;
  lastChange_ = {bool(type & SC_MOD_INSERTTEXT), position, length};
  if (type & SC_PERFORMED_USER) undoKinds_.Performed(type & SC_STARTACTION, currentKind_);
  if (type & SC_LASTSTEPINUNDOREDO) {
    if (type & SC_PERFORMED_UNDO) undoKinds_.Undone();
    if (type & SC_PERFORMED_REDO) undoKinds_.Redone();
  }
}

// A replacement reaches the control as a removal and an insertion at one place: one change.
void RichEdit::Collect(const TextChange& change) {
  if (!grouped_->empty()) {
    TextChange& last = grouped_->back();
    if (last.inserted == 0 && change.removed == 0 && last.position == change.position) {
      last.inserted = change.inserted;
      return;
    }
  }
  grouped_->push_back(change);
}

void RichEdit::AnnounceChange(long position, long removed, long inserted) {
  emit TextChanging(position, removed, inserted);
}

// A plain key's change, announced before it happens: whether it starts an undo step follows
// from the change before it.
void RichEdit::Predicted(const UndoMerging::Change& change) {
  undoKinds_.Performed(merging_.StartsStep(change), currentKind_);
  merging_.Plain(change);
  textChanged_ = true;
}

void RichEdit::Flush() {
  if (textChanged_) {
    textChanged_ = false;
    if (lineNumbers_) FitLineNumberMargin();
    emit TextChanged();
  }
  if (modifiedChanged_) {
    modifiedChanged_ = false;
    emit ModifiedChanged(IsModified());
  }
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const bool selectionMoved = anchor != lastAnchor_ || caret != lastCaret_;
  accessibility_.Flush(selectionMoved);
  if (selectionMoved) {
    lastAnchor_ = anchor;
    lastCaret_ = caret;
    emit SelectionChanged();
  }
}

bool RichEdit::TypeEncoded(const QString& typed, UndoKind kind) {
  if (readOnly_ || typed.isEmpty()) return false;
  if (!MayEnter(typed)) return true;
  if (utf8_) return false;
  const bool latin1 =
      std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x100; });
  if (latin1) return false;
  Operation operation(*this, kind);
  const std::string bytes = EncodedText(typed, false);
  if (SelLength() == 0 && !SendScintilla(SCI_GETOVERTYPE)) {
    TypeAtCaret(bytes, kind);
    return true;
  }
  SendScintilla(SCI_REPLACESEL, 0UL, bytes.c_str());
  SendScintilla(SCI_SCROLLCARET);
  return true;
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  if (TakeEditKey(*event)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
    emit ListRequested();
    event->accept();
    return;
  }
  // Enter or Tab after a word that already is the chosen entry types as ever: the list only
  // closes, so that finishing a command with Enter still breaks the line.
  const bool acceptKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->key() == Qt::Key_Tab;
  if (acceptKey && IsListShown() && IsListChoiceTyped()) CancelList();
  // Accepting an entry replaces the word: no plain change, and nothing typed of the key's own.
  const bool listKey = IsListShown() && IsListKey(*event);
  const UndoKind kind = KindOfKey(*event);
  if (kind == UndoKind::Typing && TypeEncoded(event->text(), kind)) {
    event->accept();
    return;
  }
  Operation operation(*this, kind);
  emit KeyDown(event->key(), event->modifiers());
  // A plain key makes one plain change at a single caret. While the merging of undo steps is
  // known, the control listens to the announcements alone: QScintilla answers every
  // after-change notification with an accessibility offset counted from the start of the
  // text, which costs milliseconds per key deep inside a multi-megabyte script.
  const bool plain = IsPlainEditKey(*event) && !listKey && !readOnly_ &&
                     SendScintilla(SCI_GETSELECTIONS) == 1 && !SendScintilla(SCI_GETOVERTYPE) &&
                     SendScintilla(SCI_GETCURRENTPOS) == SendScintilla(SCI_GETANCHOR);
  predicting_ = plain && merging_.Knows();
  if (predicting_) SendScintilla(SCI_SETMODEVENTMASK, kAnnouncedEvents);
  const int before = changes_;
  QsciScintillaBase::keyPressEvent(event);
  if (predicting_) {
    SendScintilla(SCI_SETMODEVENTMASK, kFollowedEvents);
    predicting_ = false;
    classified_ = true;
  } else if (plain && changes_ - before == 1) {
    merging_.Plain(lastChange_);
    classified_ = true;
  }
  if (!listKey) emit KeyTyped(event->key(), event->text());
}

// Undo, redo and paste by key go the control's own way rather than Scintilla's.
bool RichEdit::TakeEditKey(const QKeyEvent& event) {
  if (IsUndoKey(event)) {
    Undo();
  } else if (IsRedoKey(event)) {
    Redo();
  } else if (event.matches(QKeySequence::Paste)) {
    Paste();
  } else {
    return false;
  }
  return true;
}

void RichEdit::keyReleaseEvent(QKeyEvent* event) {
  QsciScintillaBase::keyReleaseEvent(event);
  emit KeyUp(event->key(), event->modifiers());
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (event->preeditString().isEmpty() && TypeEncoded(event->commitString(), UndoKind::Typing)) {
    event->accept();
    return;
  }
  Operation operation(*this, UndoKind::Typing);
  QsciScintillaBase::inputMethodEvent(event);
}

void RichEdit::mousePressEvent(QMouseEvent* event) {
  Operation operation(*this);
  QsciScintillaBase::mousePressEvent(event);
}

void RichEdit::mouseMoveEvent(QMouseEvent* event) {
  Operation operation(*this);
  QsciScintillaBase::mouseMoveEvent(event);
}

void RichEdit::mouseReleaseEvent(QMouseEvent* event) {
  {
    // A middle click pastes the X11 selection.
    Operation operation(
        *this, event->button() == Qt::MiddleButton ? UndoKind::Paste : UndoKind::LastAction);
    QsciScintillaBase::mouseReleaseEvent(event);
  }
  emit MouseUp(event->button(), event->globalPosition().toPoint());
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  Operation operation(*this);
  QsciScintillaBase::mouseDoubleClickEvent(event);
}

void RichEdit::dropEvent(QDropEvent* event) {
  // Dropped file addresses open the files; only dropped text goes into the document.
  const QMimeData* dropped = event->mimeData();
  if (!readOnly_ && !dropped->hasUrls() && dropped->hasText() && !MayEnter(dropped->text())) {
    event->ignore();
    return;
  }
  Operation operation(*this, UndoKind::DragDrop);
  QsciScintillaBase::dropEvent(event);
}

void RichEdit::focusInEvent(QFocusEvent* event) {
  QsciScintillaBase::focusInEvent(event);
  emit FocusGained();
}

// The editor shows its own menu when the right button is released.
void RichEdit::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}

// What the view shows may need the editor's work first (the fold levels of lines not drawn
// before). Styles the colouring asks for while the control paints are defined after the paint
// (see StyleTable).
void RichEdit::paintEvent(QPaintEvent* event) {
  emit Painting();
  styles_.HoldDefinitions();
  const auto defineHeld = qScopeGuard([this] { styles_.DefineHeld(); });
  QsciScintillaBase::paintEvent(event);
}
