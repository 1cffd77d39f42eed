/*
 * Names the undo kinds, keeps one kind for each undo step on an undo and a redo stack, and
 * predicts whether a change starts a new Scintilla undo step.
 */
#include "ui/UndoKinds.h"

std::string UndoTypeName(int kind) {
  static const char* const kNames[] = {"Last Action", "Typing", "Delete",
                                       "Drag Drop",   "Cut",    "Paste"};
  if (kind < 0 || kind >= int(std::size(kNames))) return std::string();
  return kNames[kind];
}

void UndoKindRecord::Performed(bool startsStep, UndoKind kind) {
  // A merged change pushes nothing but still clears the redo stack.
  if (startsStep) undo_.push_back(kind);
  redo_.clear();
}

void UndoKindRecord::Undone() {
  if (undo_.empty()) return;
  redo_.push_back(undo_.back());
  undo_.pop_back();
}

void UndoKindRecord::Redone() {
  if (redo_.empty()) return;
  undo_.push_back(redo_.back());
  redo_.pop_back();
}

void UndoKindRecord::Clear() {
  undo_.clear();
  redo_.clear();
}

bool UndoMerging::StartsStep(const Change& change) const {
  if (state_ != State::Plain || change.insert != last_.insert) return true;
  if (change.insert) return change.position != last_.position + last_.length;
  // Example: the last removal was 1 byte at 10. Backspace removes 1 byte at 9 (9 + 1 == 10,
  // backwards); Delete removes 1 byte at 10 (same position). Both merge, but any removal longer
  // than 2 starts a step.
  const bool backwards = change.position + change.length == last_.position;
  return change.length > 2 || !(backwards || change.position == last_.position);
}

void UndoMerging::Plain(const Change& change) {
  state_ = State::Plain;
  last_ = change;
}
