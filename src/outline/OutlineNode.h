#pragma once

#include <QString>
#include <QTreeWidgetItem>

// A node of the object tree. A large script has tens of thousands of them, so a node keeps
// its name, key and pictures in plain members and answers the view's questions from them,
// instead of storing a value per role.
class OutlineNode : public QTreeWidgetItem {
 public:
  // The root or a folder, known by a key of its own.
  OutlineNode(const QString& key, const QString& text, int image, int selectedImage);
  // The node of the block with this key number.
  OutlineNode(int blockIndex, const QString& text, int image);

  // "b" and the block's key number for a block; the given key otherwise.
  QString Key() const;
  // The block's key number, or -1 for the root and the folders.
  int BlockIndex() const { return blockIndex_; }
  int Image() const { return image_; }
  // The name shown, which is also the tool tip (names may be wider than the panel).
  void SetText(const QString& text);
  // Selected nodes show their selected picture.
  void ShowSelected(bool selected);

  QVariant data(int column, int role) const override;

  static QString BlockKey(int blockIndex);

 private:
  QString key_;
  QString text_;
  int blockIndex_ = -1;
  int image_;
  int selectedImage_;
  bool showsSelected_ = false;
};
