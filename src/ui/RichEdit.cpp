#include "ui/RichEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "ui/Cp1252.h"
#include "core/LineBreaks.h"

namespace {

using Sci = QsciScintillaBase;

// Double-click and whole-word search treat these as the characters of a word.
constexpr char kWordCharacters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
// The container indicator that draws strikethrough, in the colour of its text.
constexpr int kStrikeIndicator = Sci::INDIC_CONTAINER;
// Ranges formatted together are read and styled in stretches of at most this many characters.
constexpr long kLongestStretch = 1 << 16;
// Room beyond a text put in whole: the first keys typed do not make Scintilla grow its buffers.
constexpr long kSpareRoom = 4096;

// Changes are announced before they happen (TextChanging) and followed once done.
// Scintilla merges consecutive typed characters into one undo step. While such a run of typing
// goes on, the control listens to the announcements alone: QScintilla answers every
// SC_MOD_INSERTTEXT with an accessibility offset that it counts from the start of the text,
// which costs milliseconds per key deep inside a multi-megabyte script.
constexpr long kAnnouncedEvents = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
constexpr long kChangeEvents = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
constexpr long kAllChangeEvents = kAnnouncedEvents | kChangeEvents;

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

}  // namespace

// Everything done on the control runs inside an Operation; when the outermost one ends, the
// change and selection notifications are raised.
class RichEdit::Operation {
 public:
  explicit Operation(RichEdit& control, UndoKind kind = UndoKind::LastAction)
      : control_(control), previousKind_(control.currentKind_) {
    ++control_.operationDepth_;
    control_.currentKind_ = kind;
  }
  ~Operation() {
    control_.currentKind_ = previousKind_;
    if (--control_.operationDepth_ == 0) control_.Flush();
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  RichEdit& control_;
  UndoKind previousKind_;
};

// A change of the text by the program: allowed while read-only, and one undo step.
class RichEdit::ProgramEdit {
 public:
  explicit ProgramEdit(RichEdit& control) : control_(control) {
    control_.SendScintilla(SCI_SETREADONLY, 0L);
    control_.SendScintilla(SCI_BEGINUNDOACTION);
    control_.typingRunEnd_ = -1;  // the group ends Scintilla's merging of typed characters
  }
  ~ProgramEdit() {
    control_.SendScintilla(SCI_ENDUNDOACTION);
    control_.SendScintilla(SCI_SETREADONLY, long(control_.readOnly_));
  }
  ProgramEdit(const ProgramEdit&) = delete;
  ProgramEdit& operator=(const ProgramEdit&) = delete;

 private:
  RichEdit& control_;
};

RichEdit::RichEdit(QWidget* parent) : QsciScintillaBase(parent), styles_(*this) {
  Configure();
  connect(this,
          qOverload<int, int, const char*, int, int, int, int, int, int, int>(
              &QsciScintillaBase::SCN_MODIFIED),
          this,
          [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
            OnModified(position, type, length);
          });
  // A safety net for selection moves that reach the control some other way.
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
    if (operationDepth_ == 0) Flush();
  });
}

void RichEdit::Configure() {
  SendScintilla(SCI_SETCODEPAGE, 0L);
  SendScintilla(SCI_SETEOLMODE, long(SC_EOL_CRLF));
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 0L);  // fromMimeData already makes CR LF
  SendScintilla(SCI_SETLEXER, long(SCLEX_CONTAINER));
  SendScintilla(SCI_SETWORDCHARS, 0UL, kWordCharacters);
  SendScintilla(SCI_SETMODEVENTMASK, kAllChangeEvents);
  SendScintilla(SCI_USEPOPUP, 0L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_INDICSETSTYLE, kStrikeIndicator, long(INDIC_STRIKE));
  SendScintilla(SCI_INDICSETFLAGS, kStrikeIndicator, long(SC_INDICFLAG_VALUEBEFORE));
  ReleaseProgramShortcuts();
}

// Scintilla's own bindings win over the main window's shortcuts while the control has the
// focus: Ctrl+U would make the selection lower case under a menu item "To Uppercase", and
// Ctrl+L would cut the line under "To Lowercase". The program's commands own these keys.
void RichEdit::ReleaseProgramShortcuts() {
  constexpr long kCtrl = long(SCMOD_CTRL) << 16;
  constexpr long kCtrlShift = long(SCMOD_CTRL | SCMOD_SHIFT) << 16;
  for (long key : {kCtrl | 'U', kCtrlShift | 'U', kCtrl | 'L'})
    SendScintilla(SCI_CLEARCMDKEY, key);
}

// --- Whole text

std::string_view RichEdit::Text() const {
  if (GapPosition() != Length()) gapCopies_.clear();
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
  ReplaceAll(text);
  textChanged_ = true;
  SendScintilla(SCI_SETMODEVENTMASK, kAllChangeEvents);
  SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  typingRunEnd_ = -1;
  undoKinds_.Clear();
}

void RichEdit::ReplaceAll(std::string_view text) {
  Operation operation(*this);
  ProgramEdit edit(*this);
  formatInserts_ = false;
  SendScintilla(SCI_CLEARALL);
  // Room for the text and its styles with a little to spare: growing while the text goes in
  // would leave megabytes unused, and reading the text whole needs one byte more than it.
  SendScintilla(SCI_ALLOCATE, long(text.size()) + kSpareRoom);
  SendScintilla(SCI_ADDTEXT, uintptr_t(text.size()), text.data());
  formatInserts_ = true;
  Strike(0, Length(), false, 0);
  SendScintilla(SCI_SETEMPTYSELECTION, 0L);
}

std::string RichEdit::TextRange(long start, long length) const {
  return std::string(RangeView(start, length));
}

std::string_view RichEdit::RangeView(long start, long length) const {
  const Range range = Clipped({start, length});
  if (Straddles(range)) gapCopies_.clear();
  return PointedRange(range);
}

std::string_view RichEdit::RangeViewInPlace(long start, long length) const {
  const Range range = Clipped({start, length});
  if (!Straddles(range)) return PointedRange(range);
  for (const GapCopy& copy : gapCopies_)
    if (copy.start == range.start && long(copy.text.size()) == range.length) return copy.text;
  std::string bytes(size_t(range.length) + 1, '\0');  // Scintilla ends the copy with a NUL
  SendScintilla(SCI_GETTEXTRANGE, range.start, range.start + range.length, bytes.data());
  bytes.pop_back();
  return gapCopies_.emplace_back(GapCopy{range.start, std::move(bytes)}).text;
}

long RichEdit::GapPosition() const {
  return SendScintilla(SCI_GETGAPPOSITION);
}

bool RichEdit::Straddles(Range range) const {
  const long gap = GapPosition();
  return range.start < gap && gap < range.start + range.length;
}

std::string_view RichEdit::PointedRange(Range range) const {
  const auto* bytes =
      reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, range.start, range.length));
  return std::string_view(bytes, size_t(range.length));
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

void RichEdit::Select(long start, long length) {
  Operation operation(*this);
  const long total = Length();
  const long from = std::clamp(start, 0L, total);
  const long to = std::clamp(start + std::max(length, 0L), from, total);
  SendScintilla(SCI_SETSEL, from, to);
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
  SendScintilla(SCI_UNDO);
}

void RichEdit::Redo() {
  Operation operation(*this);
  SendScintilla(SCI_REDO);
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

void RichEdit::Paste() {
  Operation operation(*this, UndoKind::Paste);
  SendScintilla(SCI_SETREADONLY, long(readOnly_));
  SendScintilla(SCI_PASTE);
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

QByteArray RichEdit::fromMimeData(const QMimeData* source, bool& rectangular) const {
  rectangular = false;
  const std::string bytes = WithCrLf(ToCp1252(source->text()));
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QMimeData* RichEdit::toMimeData(const QByteArray& text, bool) const {
  auto* data = new QMimeData;
  data->setText(FromCp1252(text.constData(), long(text.size())));
  return data;
}

// --- Character formats

void RichEdit::SetBaseFont(const std::string& fontName, int fontSize) {
  Operation operation(*this);
  styles_.SetBase(fontName, fontSize);
  SendScintilla(SCI_STARTSTYLING, 0L, 0L);
  SendScintilla(SCI_SETSTYLING, Length(), long(StyleTable::kPlainStyle));
  Strike(0, Length(), false, 0);
  insertionFormat_.reset();
}

void RichEdit::FormatRange(long start, long length, const TextFormat& format) {
  const Range range = Clipped({start, length});
  if (range.length == 0) return;
  SendScintilla(SCI_STARTSTYLING, range.start, 0L);
  SendScintilla(SCI_SETSTYLING, range.length, long(styles_.StyleFor(format)));
  Strike(range.start, range.length, format.strikethrough, format.color);
}

void RichEdit::FormatRanges(const std::vector<Range>& ranges, const TextFormat& format) {
  const int style = styles_.StyleFor(format);
  for (size_t first = 0, next = 0; first < ranges.size(); first = next) {
    // Nearby ranges go together, as long as the stretch they cover stays short.
    long begin = Length(), end = 0;
    for (next = first; next < ranges.size(); ++next) {
      const Range clipped = Clipped(ranges[next]);
      if (clipped.length == 0) continue;
      const long newBegin = std::min(begin, clipped.start);
      const long newEnd = std::max(end, clipped.start + clipped.length);
      if (next > first && newEnd - newBegin > kLongestStretch) break;
      begin = newBegin;
      end = newEnd;
    }
    StyleStretch(begin, end, std::span(ranges).subspan(first, next - first), style);
  }
  for (const Range& range : ranges) {
    const Range clipped = Clipped(range);
    if (clipped.length > 0)
      Strike(clipped.start, clipped.length, format.strikethrough, format.color);
  }
}

// The styles between the ranges are read and written back unchanged: Scintilla styles a
// stretch in one call, where a call per range would cost a notification and a redraw each.
void RichEdit::StyleStretch(long begin, long end, std::span<const Range> ranges, int style) {
  if (begin >= end) return;
  SendScintilla(SCI_STARTSTYLING, begin, 0L);
  if (ranges.size() == 1) {  // perhaps long: nothing to keep
    SendScintilla(SCI_SETSTYLING, end - begin, long(style));
    return;
  }
  std::string cells(size_t(2 * (end - begin) + 2), '\0');  // character, style, ...; two NULs
  SendScintilla(SCI_GETSTYLEDTEXT, begin, end, cells.data());
  std::string run(size_t(end - begin), '\0');
  for (size_t i = 0; i < run.size(); ++i)
    run[i] = cells[2 * i + 1];
  for (const Range& range : ranges) {
    const Range clipped = Clipped(range);
    if (clipped.length > 0)
      std::fill_n(run.begin() + (clipped.start - begin), clipped.length, char(style));
  }
  SendScintilla(SCI_SETSTYLINGEX, run.size(), run.data());
}

// As a selection is clipped: the start into the text, then the length to what follows it.
RichEdit::Range RichEdit::Clipped(Range range) const {
  const long total = Length();
  range.start = std::clamp(range.start, 0L, total);
  range.length = std::clamp(range.length, 0L, total - range.start);
  return range;
}

void RichEdit::SetSelectionFormat(const TextFormat& format) {
  if (SelLength() > 0)
    FormatRange(SelStart(), SelLength(), format);
  else
    insertionFormat_ = InsertionFormat{styles_.StyleFor(format), format.strikethrough};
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

void RichEdit::Strike(long start, long length, bool struck, long color) {
  if (!struck && !mayBeStruck_) return;
  SendScintilla(SCI_SETINDICATORCURRENT, kStrikeIndicator);
  if (struck) {
    SendScintilla(SCI_SETINDICATORVALUE, long(SC_INDICVALUEBIT | (color & SC_INDICVALUEMASK)));
    SendScintilla(SCI_INDICATORFILLRANGE, start, length);
    mayBeStruck_ = true;
  } else {
    SendScintilla(SCI_INDICATORCLEARRANGE, start, length);
    if (start == 0 && length >= Length()) mayBeStruck_ = false;
  }
}

// Typed or pasted characters take the insertion format when one is set, else the format
// of the character before them.
void RichEdit::FormatInsertedText(long position, long length) {
  InsertionFormat format{StyleTable::kPlainStyle, false};
  if (insertionFormat_)
    format = *insertionFormat_;
  else if (position > 0)
    format = {StyleAt(position - 1), IsStruckAt(position - 1)};
  SendScintilla(SCI_STARTSTYLING, position, 0L);
  SendScintilla(SCI_SETSTYLING, length, long(format.style));
  Strike(position, length, format.struck, styles_.FormatOf(format.style).color);
}

// --- States

void RichEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  SendScintilla(SCI_SETREADONLY, long(readOnly));
}

// --- Notifications

void RichEdit::OnModified(int position, int type, int length) {
  if (type & kAnnouncedEvents) {
    const bool inserts = type & SC_MOD_BEFOREINSERT;
    AnnounceChange(position, inserts ? 0 : length, inserts ? length : 0);
    if (typingRun_) OnTypingRunChange(position, type, length);
    return;
  }
  if (!(type & kChangeEvents)) return;
  textChanged_ = true;
  if (type & SC_PERFORMED_USER) undoKinds_.Performed(type & SC_STARTACTION, currentKind_);
  if (type & SC_LASTSTEPINUNDOREDO) {
    if (type & SC_PERFORMED_UNDO) undoKinds_.Undone();
    if (type & SC_PERFORMED_REDO) undoKinds_.Redone();
  }
  if ((type & SC_MOD_INSERTTEXT) && formatInserts_) FormatInsertedText(position, length);
  // A typed character outside any group: Scintilla may merge the next one into its step.
  const bool typed = plainKey_ && (type & SC_MOD_INSERTTEXT) && (type & SC_PERFORMED_USER);
  typingRunEnd_ = typed && length == 1 ? position + 1 : -1;
}

void RichEdit::AnnounceChange(long position, long removed, long inserted) {
  gapCopies_.clear();
  emit TextChanging(position, removed, inserted);
}

// A change announced before it happens, while a run of typing goes on.
void RichEdit::OnTypingRunChange(int position, int type, int length) {
  if (type & SC_MOD_BEFOREINSERT) {
    // The bytes are formatted once Scintilla holds them (FormatTypedText).
    undoKinds_.Performed(false, currentKind_);
    typingRunEnd_ = position + length;
    typedText_ = {position, length};
  } else {
    undoKinds_.Performed(true, currentKind_);
    typingRunEnd_ = -1;
  }
  textChanged_ = true;
}

// Gives a character typed in a run its format.
void RichEdit::FormatTypedText() {
  const auto [position, length] = *typedText_;
  if (formatInserts_) FormatInsertedText(position, length);
}

void RichEdit::Flush() {
  if (textChanged_) {
    textChanged_ = false;
    emit TextChanged();
  }
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  if (anchor != lastAnchor_ || caret != lastCaret_) {
    lastAnchor_ = anchor;
    lastCaret_ = caret;
    insertionFormat_.reset();
    emit SelectionChanged();
  }
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  Operation operation(*this, KindOfKey(*event));
  emit KeyDown(event->key(), event->modifiers());
  const QString typed = event->text();
  plainKey_ = KindOfKey(*event) == UndoKind::Typing && typed.size() == 1 && typed.at(0).isPrint() &&
              SendScintilla(SCI_GETSELECTIONS) == 1 && !SendScintilla(SCI_GETOVERTYPE) &&
              SendScintilla(SCI_GETCURRENTPOS) == SendScintilla(SCI_GETANCHOR);
  const bool quick = plainKey_ && SendScintilla(SCI_GETCURRENTPOS) == typingRunEnd_;
  if (quick) {
    typingRun_ = true;
    SendScintilla(SCI_SETMODEVENTMASK, kAnnouncedEvents);
  }
  QsciScintillaBase::keyPressEvent(event);
  if (quick) {
    typingRun_ = false;
    SendScintilla(SCI_SETMODEVENTMASK, kAllChangeEvents);
    if (typedText_) FormatTypedText();
  }
  typedText_.reset();
  plainKey_ = false;
}

void RichEdit::keyReleaseEvent(QKeyEvent* event) {
  QsciScintillaBase::keyReleaseEvent(event);
  emit KeyUp(event->key(), event->modifiers());
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event) {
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
