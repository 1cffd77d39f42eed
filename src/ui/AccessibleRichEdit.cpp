/*
 * Exposes the script editor to Qt accessibility as a text and editable-text interface. Tools speak
 * in character offsets: each method converts them to the control's byte positions with
 * `PositionOf`, and back with `CharacterOf`, both through the control's `Accessibility` object.
 * The work itself is done through `RichEdit` calls or Scintilla messages. `SegmentAt` serves the
 * three boundary queries, `LooksAlike` bounds the run that `attributes` reports, and all edits go
 * through `replaceText`.
 */
#include "ui/AccessibleRichEdit.h"

#include <QColor>
#include <QStringList>
#include <algorithm>

#include "core/LineBreaks.h"
#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

namespace {

using AccessibleSci = QsciScintillaBase;

// The colour is laid out as 0xBBGGRR, red in the low byte: 0x0000FF gives "rgb(255,0,0)".
QString AttributeColour(long colour) {
  return QStringLiteral("rgb(%1,%2,%3)")
      .arg(colour & 0xFF)
      .arg((colour >> 8) & 0xFF)
      .arg((colour >> 16) & 0xFF);
}

}  // namespace

AccessibleRichEdit::AccessibleRichEdit(RichEdit* control)
    : QAccessibleWidget(control, QAccessible::EditableText) {}

QAccessibleInterface* AccessibleRichEdit::Create(const QString& className, QObject* object) {
  // Any other class, or a non-widget, gets nullptr so that other factories can answer. The
  // `static_cast` depends on this class-name check.
  if (className != QLatin1String("RichEdit") || !object->isWidgetType()) return nullptr;
  return new AccessibleRichEdit(static_cast<RichEdit*>(object));
}

void* AccessibleRichEdit::interface_cast(QAccessible::InterfaceType type) {
  // Each cast selects the matching base subobject, so the pointer returned is valid as the
  // interface that was asked for.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleRichEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.multiLine = true;
  // Editable and read-only always mirror each other, following the control's current mode.
  state.editable = !Control().IsReadOnly();
  state.readOnly = Control().IsReadOnly();
  state.selectableText = true;
  return state;
}

void AccessibleRichEdit::doAction(const QString& actionName) {
  if (actionName == setFocusAction() && widget()->isEnabled()) widget()->activateWindow();
  QAccessibleWidget::doAction(actionName);
}

RichEdit& AccessibleRichEdit::Control() const {
  return *static_cast<RichEdit*>(widget());
}

long AccessibleRichEdit::PositionOf(long character) const {
  return Control().Accessibility().PositionOf(character);
}

long AccessibleRichEdit::CharacterOf(long position) const {
  return Control().Accessibility().CharacterOf(position);
}

// --- Selection and caret

void AccessibleRichEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const RichEdit& control = Control();
  // Only index 0 exists. An empty selection reports none and leaves both offsets at 0.
  if (selectionIndex != 0 || control.SelLength() == 0) return;
  *startOffset = int(CharacterOf(control.SelStart()));
  *endOffset = int(CharacterOf(control.SelStart() + control.SelLength()));
}

int AccessibleRichEdit::selectionCount() const {
  // The editor holds at most one selection, so the count is 0 or 1.
  return Control().SelLength() > 0 ? 1 : 0;
}

// One selection at a time: another replaces it.
void AccessibleRichEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleRichEdit::removeSelection(int selectionIndex) {
  // Collapsing the selection onto the caret removes it without moving the caret.
  if (selectionIndex == 0) Control().SetSelStart(Control().Caret());
}

void AccessibleRichEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // Offsets may arrive in either order. `Select` takes a start and a length, so the smaller offset
  // becomes the start.
  const long start = PositionOf(std::min(startOffset, endOffset));
  Control().Select(start, PositionOf(std::max(startOffset, endOffset)) - start);
  // Resets the remembered caret column so that later up and down moves follow the new selection.
  Control().SendScintilla(AccessibleSci::SCI_CHOOSECARETX);
}

int AccessibleRichEdit::cursorPosition() const {
  return int(CharacterOf(Control().Caret()));
}

// The arrow keys go on from the new caret, not from the column the caret last had.
void AccessibleRichEdit::setCursorPosition(int position) {
  RichEdit& control = Control();
  control.SetSelStart(PositionOf(position));
  control.SendScintilla(AccessibleSci::SCI_CHOOSECARETX);
  // Brings the caret into view so that the position the tool set is visible.
  control.SendScintilla(AccessibleSci::SCI_SCROLLCARET);
}

// --- Text

QString AccessibleRichEdit::text(int startOffset, int endOffset) const {
  const long start = PositionOf(startOffset);
  // An end before the start gives an empty string rather than a negative length.
  const long end = std::max(start, PositionOf(endOffset));
  return DecodedText(Control().RangeView(start, end - start), Control().IsUtf8());
}

int AccessibleRichEdit::characterCount() const {
  return int(Control().Accessibility().CharacterCount());
}

AccessibleRichEdit::Segment AccessibleRichEdit::SegmentAt(
    long character, QAccessible::TextBoundaryType boundaryType) const {
  RichEdit& control = Control();
  const long position = PositionOf(character);
  switch (boundaryType) {
    case QAccessible::CharBoundary:
      // A character segment is one character wide, cut off at the text's end.
      return {character, std::min(character + 1, control.Accessibility().CharacterCount())};
    case QAccessible::WordBoundary: {
      // A run of word characters, of blanks or of other characters: Scintilla's classes.
      const long end = control.SendScintilla(AccessibleSci::SCI_WORDENDPOSITION, position, 0L);
      const long start = control.SendScintilla(AccessibleSci::SCI_WORDSTARTPOSITION, end, 0L);
      return {CharacterOf(start), CharacterOf(end)};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: {
      const long line = control.LineFromChar(position);
      // A line's segment includes its line break, up to the next line's start; the last line runs
      // to the text's end.
      const long end = line + 1 < control.LineCount() ? control.LineStart(line + 1)
                                                       : control.Length();
      return {CharacterOf(control.LineStart(line)), CharacterOf(end)};
    }
    case QAccessible::NoBoundary:
      break;
  }
  // `NoBoundary` covers the whole text.
  return {0, control.Accessibility().CharacterCount()};
}

QString AccessibleRichEdit::SegmentText(Segment segment, int* startOffset, int* endOffset) const {
  *startOffset = int(segment.start);
  *endOffset = int(segment.end);
  return text(*startOffset, *endOffset);
}

QString AccessibleRichEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  const long count = Control().Accessibility().CharacterCount();
  // At the end of the text, the segment is the one before it (the last line, the last word).
  const long at = offset >= count && count > 0 ? count - 1 : std::max(offset, 0);
  // An empty text has only the empty segment at 0.
  if (count == 0) return SegmentText({0, 0}, startOffset, endOffset);
  return SegmentText(SegmentAt(at, boundaryType), startOffset, endOffset);
}

QString AccessibleRichEdit::textBeforeOffset(int offset,
                                             QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  const long count = Control().Accessibility().CharacterCount();
  // Clamping keeps the lookup inside the text. The segment before is the one holding the character
  // just before this segment's start. With lines "ab\n" and "cd", offset 4 lies in {3,5}, and
  // character 2 gives {0,3}.
  const Segment at = SegmentAt(std::clamp(long(offset), 0L, count), boundaryType);
  if (at.start <= 0) return SegmentText({0, 0}, startOffset, endOffset);
  return SegmentText(SegmentAt(at.start - 1, boundaryType), startOffset, endOffset);
}

QString AccessibleRichEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  const long count = Control().Accessibility().CharacterCount();
  const Segment at = SegmentAt(std::clamp(long(offset), 0L, count), boundaryType);
  // The next segment starts where this one ends. When this one reaches the end, the answer is an
  // empty segment at the count.
  if (at.end >= count) return SegmentText({count, count}, startOffset, endOffset);
  return SegmentText(SegmentAt(at.end, boundaryType), startOffset, endOffset);
}

// --- Geometry: in screen coordinates, from the view's

QRect AccessibleRichEdit::characterRect(int offset) const {
  RichEdit& control = Control();
  const long position = PositionOf(offset);
  // `SCI_POSITIONAFTER` steps over a whole multi-byte character, so the width covers all of it.
  const long next = control.SendScintilla(AccessibleSci::SCI_POSITIONAFTER, position);
  const int x = int(control.SendScintilla(AccessibleSci::SCI_POINTXFROMPOSITION, 0UL, position));
  const int y = int(control.SendScintilla(AccessibleSci::SCI_POINTYFROMPOSITION, 0UL, position));
  const long line = control.LineFromChar(position);
  const int height = int(control.SendScintilla(AccessibleSci::SCI_TEXTHEIGHT, line));
  int width = int(control.SendScintilla(AccessibleSci::SCI_POINTXFROMPOSITION, 0UL, next)) - x;
  // A position at a line's end has no following glyph on its line, so it gets half the line height
  // as its width.
  if (width <= 0 || control.LineFromChar(next) != line) width = height / 2;  // a line break
  // Scintilla's points are relative to the viewport, so the corner is mapped to screen
  // coordinates.
  return QRect(control.viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height));
}

int AccessibleRichEdit::offsetAtPoint(const QPoint& point) const {
  RichEdit& control = Control();
  const QPoint inView = control.viewport()->mapFromGlobal(point);
  const long position =
      control.SendScintilla(AccessibleSci::SCI_CHARPOSITIONFROMPOINTCLOSE, inView.x(), inView.y());
  return position < 0 ? -1 : int(CharacterOf(position));
}

void AccessibleRichEdit::scrollToSubstring(int startIndex, int endIndex) {
  // The start is passed as the primary position, so it is the part kept in view when the whole
  // range does not fit.
  Control().SendScintilla(AccessibleSci::SCI_SCROLLRANGE, PositionOf(endIndex), PositionOf(startIndex));
}

// --- Attributes: the colouring the user sees, and the indicators' meaning (a squiggle's error)

bool AccessibleRichEdit::LooksAlike(long position, long other) const {
  const RichEdit& control = Control();
  // Two places look alike only if the style, the struck state and every listed indicator all
  // agree.
  if (control.StyleAt(position) != control.StyleAt(other)) return false;
  if (control.IsStruckAt(position) != control.IsStruckAt(other)) return false;
  for (const RichEdit::IndicatorAttribute& indicator : control.IndicatorAttributes()) {
    const auto valueAt = [&](long at) {
      // Any nonzero indicator value counts as set, so two different nonzero values still compare
      // alike.
      return control.SendScintilla(AccessibleSci::SCI_INDICATORVALUEAT, indicator.indicator, at) != 0;
    };
    if (valueAt(position) != valueAt(other)) return false;
  }
  return true;
}

QString AccessibleRichEdit::attributes(int offset, int* startOffset, int* endOffset) const {
  RichEdit& control = Control();
  const long position = PositionOf(offset);
  const long line = control.LineFromChar(position);
  const long lineStart = control.LineStart(line);
  const long lineEnd = control.LineEnd(line);
  // Styles the line before `StyleAt` is read, so the run's bounds reflect the current colouring.
  control.EnsureStyled(lineStart, lineEnd);
  long start = position;
  // Walks left from the position, then right, never past the line's ends. The line break is
  // therefore never part of a run.
  while (start > lineStart && LooksAlike(position, start - 1))
    --start;
  // The run holds the character at the position. At or past the line's end it starts empty, and
  // the end offset is raised to one past the start below.
  long end = std::min(position + 1, std::max(lineEnd, position));
  while (end < lineEnd && LooksAlike(position, end))
    ++end;
  *startOffset = int(CharacterOf(start));
  *endOffset = int(std::max(CharacterOf(end), long(*startOffset) + 1));

  const TextFormat format = control.FormatAt(position);
  const StyleTable& styles = control.Styles();
  // An empty font name or a size of zero or less means the style uses the style table's base font.
  const std::string& family = format.fontName.empty() ? styles.BaseFontName() : format.fontName;
  const int size = format.fontSize > 0 ? format.fontSize : styles.BaseFontSize();
  QStringList parts{
      QStringLiteral("font-family:\"%1\"").arg(QString::fromStdString(family)),
      QStringLiteral("font-size:%1pt").arg(size),
      QStringLiteral("font-weight:%1").arg(format.bold ? "bold" : "normal"),
      QStringLiteral("font-style:%1").arg(format.italic ? "italic" : "normal"),
      QStringLiteral("color:%1").arg(AttributeColour(format.color)),
  };
  if (format.underline) parts << QStringLiteral("text-underline-style:solid");
  if (format.strikethrough) parts << QStringLiteral("text-line-through-type:single");
  // Each set indicator adds its own attribute text, such as a squiggle's error.
  for (const RichEdit::IndicatorAttribute& indicator : control.IndicatorAttributes())
    if (control.SendScintilla(AccessibleSci::SCI_INDICATORVALUEAT, indicator.indicator, position) != 0)
      parts << QString::fromStdString(indicator.attribute);
  // Each "name:value" pair is closed by ';', the last one included.
  return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}

// --- Editing, as the user would: undoable, and not while the text is read-only

void AccessibleRichEdit::deleteText(int startOffset, int endOffset) {
  // Deleting and inserting are both replacements, so both keep the read-only check and the undo
  // behaviour of `replaceText`.
  replaceText(startOffset, endOffset, QString());
}

void AccessibleRichEdit::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleRichEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  RichEdit& control = Control();
  // A read-only control ignores every edit, so a tool cannot change text the user cannot.
  if (control.IsReadOnly()) return;
  const long start = PositionOf(std::min(startOffset, endOffset));
  control.Select(start, PositionOf(std::max(startOffset, endOffset)) - start);
  // The text is encoded in the control's encoding and passed through `WithCrLfBreaksOnly`, then
  // replaces the selected range as a typing step for undo.
  control.ReplaceSelection(WithCrLfBreaksOnly(EncodedText(text, control.IsUtf8())),
                           UndoKind::Typing);
}
