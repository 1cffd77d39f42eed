#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/LineCharacterCounts.h"

class QAccessibleEvent;
class RichEdit;

// What assistive tools (a screen reader, through the desktop's accessibility bus) are told of a
// RichEdit's text: positions as character offsets (see CountCharacters), and the events of its
// changes, caret and selection. Nothing is kept or raised while no tool listens: the characters
// of each line are counted when a tool first asks, and followed from then on, so that an offset
// is found in logarithmic time plus a walk along one line, whatever the text's size.
//
// Changes are announced before they are made (Changing); each is followed once the text holds
// it, which is when the next one is announced, an offset is asked for, or the operation ends.
// The events of an operation are raised together at its end (Flush), in the order made, so
// that a group of changes (a Replace All, an undo) reaches the tools as one burst.
class TextAccessibility {
 public:
  explicit TextAccessibility(RichEdit& control);

  // Whether a tool listens: the platform's, or an observer in its place.
  static bool Listened();
  // An observer takes the place of the platform's tools, which the offscreen platform of tests
  // and benchmarks lacks; an empty function removes it.
  static void Observe(std::function<void(QAccessibleEvent&)> observer);
  // To the platform's tools when they listen, and to the observer.
  static void Raise(QAccessibleEvent& event);

  // --- Offsets (positions are clipped to the text; an offset inside a CR LF counts its CR)
  long CharacterOf(long position);
  long PositionOf(long character);
  long CharacterCount();

  // --- Following the text (the control calls these)
  // Before a change: `removed` bytes at `position` make way for `inserted` ones. `told`: the
  // tools hear of it from here (QScintilla tells them itself of the changes it is notified of
  // after they are made). `grouped`: one of a group of changes.
  void Changing(long position, long removed, long inserted, bool told, bool grouped);
  // The text changed unannounced (a whole text loaded).
  void Reset();
  // An operation ended: the tools hear of its changes, then of the caret and selection when
  // they moved.
  void Flush(bool selectionMoved);

 private:
  struct Pending {
    long position;
    long removed;
    long inserted;
    // The lines the change reaches before it is made (from the line before it, whose break it
    // may join or split).
    long firstLine;
    long lastLine;
    bool told;
    bool grouped;
    long offset;  // of the position, when told
    QString removedText;
  };
  struct Event {
    long offset;
    QString removed;
    QString inserted;
  };

  void Settle();
  void FollowLines(const Pending& change);
  void Tell(const Pending& change);
  // Counts the lines up to (not including) `lines`.
  void KnowLines(long lines);
  // The characters of each line in [first, end).
  std::vector<size_t> CountLines(long first, long end) const;

  RichEdit& control_;
  LineCharacterCounts counts_;
  std::optional<Pending> pending_;
  std::vector<Event> events_;
  bool selected_ = false;  // whether the selection told last was not empty
};
