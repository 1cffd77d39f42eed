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

 private:
  std::vector<UndoKind> undo_;
  std::vector<UndoKind> redo_;
};
