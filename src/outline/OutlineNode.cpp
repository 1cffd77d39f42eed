/*
 * Answers the view's text, tool tip and icon for column 0 from the node's own members. A node
 * shows its selected picture only while ShowSelected has set it.
 */
#include "outline/OutlineNode.h"

#include "outline/OutlineImages.h"

OutlineNode::OutlineNode(const QString& key, const QString& text, int image, int selectedImage)
    : QTreeWidgetItem(UserType),
      key_(key),
      text_(text),
      image_(image),
      selectedImage_(selectedImage) {}

// A block node's selected picture is its normal one, so selecting it never needs a repaint.
OutlineNode::OutlineNode(int blockIndex, const QString& text, int image)
    : QTreeWidgetItem(UserType),
      text_(text),
      blockIndex_(blockIndex),
      image_(image),
      selectedImage_(image) {}

// Block 12 gets the key "b12".
QString OutlineNode::BlockKey(int blockIndex) {
  return QStringLiteral("b%1").arg(blockIndex);
}

QString OutlineNode::Key() const {
  // A block index of 0 or more wins over the key text.
  return blockIndex_ >= 0 ? BlockKey(blockIndex_) : key_;
}

void OutlineNode::SetText(const QString& text) {
  // An unchanged name does not make the view repaint.
  if (text == text_) return;
  text_ = text;
  emitDataChanged();
}

void OutlineNode::ShowSelected(bool selected) {
  if (selected == showsSelected_) return;
  showsSelected_ = selected;
  // Only a node whose two pictures differ looks different when selected.
  if (selectedImage_ != image_) emitDataChanged();
}

QVariant OutlineNode::data(int column, int role) const {
  // Other columns keep the values stored in the base item.
  if (column != 0) return QTreeWidgetItem::data(column, role);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return text_;
    case Qt::DecorationRole:
      return OutlineImage(showsSelected_ ? selectedImage_ : image_);
    default:
      return QTreeWidgetItem::data(column, role);
  }
}
