#pragma once

#include <string>
#include <vector>

// The kinds of undo step the Edit menu names ("&Undo Typing", ...).
enum class UndoKind : unsigned char {
  LastAction = 0,  // no step, or a step of no named kind
  Typing = 1,
  Delete = 2,
  DragDrop = 3,
  Cut = 4,
  Paste = 5,
};

// Display name of a kind number; the empty text for numbers outside the table.
std::string UndoTypeName(int kind);

// Scintilla keeps the undo steps but cannot name them, so the kinds are kept beside its
// history: one entry per step, pushed when a step starts and moved between the two stacks
// as steps are undone and redone.
class UndoKindRecord {
 public:
  // The user changed the text: everything that could be redone is gone. A change that
  // Scintilla did not merge into the previous step starts a step of that kind.
  void Performed(bool startsStep, UndoKind kind);
  void Undone();
  void Redone();
  void Clear();

  UndoKind NextUndo() const { return undo_.empty() ? UndoKind::LastAction : undo_.back(); }
  UndoKind NextRedo() const { return redo_.empty() ? UndoKind::LastAction : redo_.back(); }
  size_t UndoSteps() const { return undo_.size(); }

 private:
  std::vector<UndoKind> undo_;
  std::vector<UndoKind> redo_;
};

// Scintilla merges a change into the undo step before it when both are plain edits of one
// kind next to each other: an insertion right where the last one ended, or the removal of one
// character (or of a CR LF) just before or right at the last removal. A group of changes, the
// saved state, an undo or a redo ends the merging. Knowing the last change, whether the next
// one starts a step follows without waiting for Scintilla's word after the change.
class UndoMerging {
 public:
  struct Change {
    bool insert;
    long position;
    long length;
  };

  // Whether the next plain change can be told (StartsStep).
  bool Knows() const { return state_ != State::Unknown; }
  bool StartsStep(const Change& change) const;
  // A plain change was made: the next one may merge with it.
  void Plain(const Change& change);
  // The next change starts a step (after a group, or at the saved state).
  void Fresh() { state_ = State::Fresh; }
  // Some other change was made, or steps were undone or redone.
  void Forget() { state_ = State::Unknown; }

 private:
  enum class State { Unknown, Fresh, Plain };
  State state_ = State::Unknown;
  Change last_{};
};
