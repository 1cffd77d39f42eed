#pragma once

#include <QAccessibleWidget>

class RichEdit;

// The script editor's text as assistive tools read and edit it: offsets are characters (see
// TextAccessibility), and every answer costs the same however long the script is, except the
// ones that hand over the whole text. A script has no sentences or paragraphs: a line stands for
// either.
class AccessibleRichEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleRichEdit(RichEdit* control);
  // The factory QAccessible asks for every object.
  static QAccessibleInterface* Create(const QString& className, QObject* object);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  // A tool that gives the editor the focus brings its window forward too, as a click would.
  void doAction(const QString& actionName) override;

  // --- QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                           int* startOffset, int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                          int* startOffset, int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // --- QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

  // Qt's QAccessibleTextInterface::text hides the interface's text(QAccessible::Text).
  using QAccessibleWidget::text;

 private:
  struct Segment {
    long start;  // character offsets
    long end;
  };
  RichEdit& Control() const;
  long PositionOf(long character) const;
  long CharacterOf(long position) const;
  // The segment of the boundary's kind that holds the character.
  Segment SegmentAt(long character, QAccessible::TextBoundaryType boundaryType) const;
  QString SegmentText(Segment segment, int* startOffset, int* endOffset) const;
  // The stretch around the position that looks the same: one style, struck or not, and the
  // same indicators, within its line.
  bool LooksAlike(long position, long other) const;
};
