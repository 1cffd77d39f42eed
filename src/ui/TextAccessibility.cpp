/*
 * Gives assistive tools a RichEdit's text as character offsets and as text events. Offsets come
 * from per-line character counts in counts_, which KnowLines fills on demand and FollowLines keeps
 * current after each change. Changing records one pending change; Settle, run at the start of each
 * offset query, of Changing and of Flush, applies the previous change once the control holds it,
 * first queueing its event, then recounting its lines. Flush raises the queued events in order,
 * then the caret and selection events. With no listener, Changing drops all state and Flush drops
 * the queued events.
 */
#include "ui/TextAccessibility.h"

#include <QAccessible>
#include <algorithm>
#include <utility>

#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

namespace {

std::function<void(QAccessibleEvent&)>& AccessibilityObserver() {
  // One observer for the whole process, shared by every instance through the static Observe and
  // Raise.
  static std::function<void(QAccessibleEvent&)> observer;
  return observer;
}

}  // namespace

TextAccessibility::TextAccessibility(RichEdit& control) : control_(control) {}

bool TextAccessibility::Listened() {
  return QAccessible::isActive() || AccessibilityObserver();
}

void TextAccessibility::Observe(std::function<void(QAccessibleEvent&)> observer) {
  AccessibilityObserver() = std::move(observer);
}

void TextAccessibility::Raise(QAccessibleEvent& event) {
  QAccessible::updateAccessibility(&event);
  if (AccessibilityObserver()) AccessibilityObserver()(event);
}

// --- Offsets

long TextAccessibility::CharacterOf(long position) {
  Settle();
  position = std::clamp(position, 0L, control_.Length());
  const long line = control_.LineFromChar(position);
  KnowLines(line);
  const long start = control_.LineStart(line);
  return long(counts_.CharactersBefore(size_t(line)) +
              CountCharacters(control_.RangeView(start, position - start), control_.IsUtf8()));
}

long TextAccessibility::PositionOf(long character) {
  Settle();
  const long lineCount = control_.LineCount();
  KnowLines(lineCount);
  const long line = long(counts_.LineOfCharacter(size_t(std::max(character, 0L))));
  // An offset that no known line holds is answered with the end of the text.
  if (line >= lineCount) return control_.Length();
  const long start = control_.LineStart(line);
  const long end = line + 1 < lineCount ? control_.LineStart(line + 1) : control_.Length();
  // The offset within its line, turned into bytes by walking that one line only.
  const size_t within = size_t(character) - counts_.CharactersBefore(size_t(line));
  return start + long(BytesOfCharacters(control_.RangeView(start, end - start), within,
                                        control_.IsUtf8()));
}

long TextAccessibility::CharacterCount() {
  Settle();
  KnowLines(control_.LineCount());
  return long(counts_.KnownCharacters());
}

void TextAccessibility::KnowLines(long lines) {
  const long known = long(counts_.Known());
  // Counts already known are kept; only lines from `known` up to `lines` are counted, in one
  // CountLines pass.
  if (known >= lines) return;
  for (size_t count : CountLines(known, lines))
    counts_.Append(count);
}

// One pass over the lines' bytes: every LF, and every CR not followed by LF, ends a line, as in
// the control. The range ends at a line's start, so a CR LF is never cut in two.
std::vector<size_t> TextAccessibility::CountLines(long first, long end) const {
  const long lineCount = control_.LineCount();
  const long from = control_.LineStart(first);
  const long to = end < lineCount ? control_.LineStart(end) : control_.Length();
  const std::string_view bytes = control_.RangeView(from, to - from);
  const bool utf8 = control_.IsUtf8();
  std::vector<size_t> counts;
  counts.reserve(size_t(end - first));
  size_t lineStart = 0;
  for (size_t k = 0; k < bytes.size(); ++k) {
    // In "a\r\nb" the CR at index 1 is followed by LF, so only the LF at index 2 ends a line: 3
    // characters for "a\r\n", then 1 for "b" after the loop.
    const bool lineEnds =
        bytes[k] == '\n' || (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n'));
    if (!lineEnds) continue;
    counts.push_back(CountCharacters(bytes.substr(lineStart, k + 1 - lineStart), utf8));
    lineStart = k + 1;
  }
  if (counts.size() < size_t(end - first))  // the last line, which no break ends
    counts.push_back(CountCharacters(bytes.substr(lineStart), utf8));
  return counts;
}

// --- Following the text

void TextAccessibility::Changing(long position, long removed, long inserted, bool told,
                                 bool grouped) {
  if (!Listened()) {
    Reset();
    return;
  }
  Settle();
  Pending change{position, removed, inserted, 0, 0, told, grouped, 0, {}};
  change.firstLine = control_.LineFromChar(std::max(position - 1, 0L));
  change.lastLine = control_.LineFromChar(position + removed);
  if (told) {
    // Taken before the change is made, while the removed bytes still exist; the Settle inside
    // CharacterOf finds nothing, as pending_ was just emptied.
    change.offset = CharacterOf(position);
    change.removedText = DecodedText(control_.RangeView(position, removed), control_.IsUtf8());
  }
  // Only one change waits at a time: the next Changing, query or Flush settles it.
  pending_ = std::move(change);
}

void TextAccessibility::Reset() {
  counts_.Clear();
  pending_.reset();
  events_.clear();
}

void TextAccessibility::Settle() {
  if (!pending_) return;
  const Pending change = std::move(*pending_);
  pending_.reset();
  if (change.told) Tell(change);
  FollowLines(change);
}

// The lines the change reached are counted again. A change that adds or removes lines inside a
// group forgets the counts after it instead of shifting them: they are counted again, once,
// when next needed.
void TextAccessibility::FollowLines(const Pending& change) {
  const size_t known = counts_.Known();
  // A change starting after the known lines touches no count; those lines are counted when first
  // needed.
  if (size_t(change.firstLine) >= known) return;
  if (size_t(change.lastLine) >= known) {
    counts_.Forget(size_t(change.firstLine));
    return;
  }
  const long newLastLine = control_.LineFromChar(change.position + change.inserted);
  const long removedLines = change.lastLine - change.firstLine + 1;
  // For example, a grouped change turning 1 line into 3 forgets every count from its first line
  // on; an ungrouped one has its lines recounted in place.
  if (change.grouped && newLastLine - change.firstLine + 1 != removedLines) {
    counts_.Forget(size_t(change.firstLine));
    return;
  }
  counts_.Replace(size_t(change.firstLine), size_t(removedLines),
                  CountLines(change.firstLine, newLastLine + 1));
}

// A removal followed by an insertion at the same place is one replacement.
void TextAccessibility::Tell(const Pending& change) {
  QString inserted =
      DecodedText(control_.RangeView(change.position, change.inserted), control_.IsUtf8());
  // A removal of "ab" at offset 3 followed by an insertion of "cd" at offset 3 becomes one update
  // event instead of two.
  if (!events_.empty() && events_.back().inserted.isEmpty() &&
      events_.back().offset == change.offset && change.removedText.isEmpty()) {
    events_.back().inserted = std::move(inserted);
    return;
  }
  events_.push_back({change.offset, change.removedText, std::move(inserted)});
}

void TextAccessibility::Flush(bool selectionMoved) {
  Settle();
  if (!Listened()) {
    events_.clear();
    return;
  }
  std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& event : events) {
    const int offset = int(event.offset);
    if (event.removed.isEmpty()) {
      QAccessibleTextInsertEvent inserted(&control_, offset, event.inserted);
      Raise(inserted);
    } else if (event.inserted.isEmpty()) {
      QAccessibleTextRemoveEvent removed(&control_, offset, event.removed);
      Raise(removed);
    } else {
      QAccessibleTextUpdateEvent replaced(&control_, offset, event.removed, event.inserted);
      Raise(replaced);
    }
  }
  if (!selectionMoved) return;
  QAccessibleTextCursorEvent caret(&control_, int(CharacterOf(control_.Caret())));
  Raise(caret);
  const bool selected = control_.SelLength() > 0;
  // A selection that stays empty is not told again; one that just became empty is told once, with
  // equal start and end.
  if (!selected && !selected_) return;
  selected_ = selected;
  const long start = control_.SelStart();
  QAccessibleTextSelectionEvent selection(&control_, int(CharacterOf(start)),
                                          int(CharacterOf(start + control_.SelLength())));
  Raise(selection);
}
