#pragma once

#include <QHash>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CBlock;
class CParser;
class CStructure;
class OutlineNode;
class OutlineTitle;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// One document's objects: a tree whose root stands for the document, whose folders are the
// categories of the language's structures and whose leaves are the blocks its parser found,
// in text order. It follows the parser's block events and never reads the text itself; a node
// lives as long as its block, so folders keep their state while the user types.
//
// Nodes carry a key ("Root", "c0", "b12", a category without spaces) and a picture number
// (OutlineImages.h): 1 the root, 2 a folder, above 3 a block.
class CONTree : public QWidget {
  Q_OBJECT
 public:
  explicit CONTree(QWidget* parent = nullptr);
  ~CONTree() override;

  CParser* Parser() const { return m_oParser; }
  // Follows this parser's block events from now on (nullptr: none).
  void SetParser(CParser* parser);
  // Expands the block node's folder and selects the node; nothing when there is none.
  void SelectBlock(const CBlock& block);
  void SetRootNote(const std::string& text);
  std::string GetRootNode() const { return rootText_; }
  // One folder per category of the definition's structures, in order of first appearance.
  void InitCategories(int documentNumber);
  // Removes every node and adds the expanded root.
  void InitRoot();
  // Shows the block's new display text.
  void UpdateBlock(const CBlock& block);

  // The width at which block names of this many average characters of the tree's font show
  // whole.
  static int WidthForNames(int characters);

  QTreeWidget* View() const { return tvw_; }
  QTreeWidgetItem* Node(const QString& key) const;
  static QString NodeKey(const QTreeWidgetItem* node);
  static int NodeImage(const QTreeWidgetItem* node);
  QMenu* BlockMenu() const { return mnuBlock_; }
  QMenu* FolderMenu() const { return mnuFolder_; }

 signals:
  // The left button was released over a block node (also "&Goto").
  void ObjectClick(std::shared_ptr<CBlock> block);
  // A block node was double-clicked, or "&Edit..." was chosen.
  void ObjectDblClick(std::shared_ptr<CBlock> block);
  // "&Add..." was chosen: a new block of this structure is wanted.
  void ObjectAdd(std::shared_ptr<CStructure> structure);
  // "&Remove" was chosen.
  void ObjectDelete(std::shared_ptr<CBlock> block);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The root (no parent) or a folder at the end of its parent's nodes.
  OutlineNode* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                       int selectedImage);
  void AddBlockNode(QTreeWidgetItem* folder, const CBlock& block, int image);
  void RemoveBlockNode(int blockIndex);
  // The category's folder, made when the definition's categories lacked it.
  QTreeWidgetItem* CategoryFolder(const std::string& category);
  void BlockAdded(CBlock& block);
  void BlockDeleted(int index);
  // Where a block's node goes among its folder's nodes, which are in text order.
  int NodePlace(const QTreeWidgetItem* folder, const CBlock& block) const;
  std::shared_ptr<CBlock> BlockOf(const QTreeWidgetItem* node) const;
  void MouseUp(Qt::MouseButton button, const QPoint& position);
  void DoubleClick();
  void ShowSelectedImage(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void BuildMenus();
  void Add();
  void ConnectParser();
  void DisconnectParser();
  // Nodes of blocks found while the parser loads wait here and join the tree together.
  void FlushPendingNodes();

  OutlineTitle* lblTreeTitle_;
  QTreeWidget* tvw_;
  QMenu* mnuBlock_;
  QMenu* mnuFolder_;
  QHash<QString, OutlineNode*> nodes_;  // the root and the folders
  QHash<int, OutlineNode*> blockNodes_;
  std::unordered_map<std::string, OutlineNode*> folderOfCategory_;
  std::string rootText_;
  CParser* m_oParser = nullptr;
  int blockAddedId_ = 0;
  int blockDeletedId_ = 0;
  int blockChangedId_ = 0;
  int parseCompleteId_ = 0;
  std::vector<std::pair<QTreeWidgetItem*, QList<QTreeWidgetItem*>>> pendingNodes_;
};
