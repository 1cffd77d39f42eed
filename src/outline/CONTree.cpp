/*
 * Shows a parser's blocks as a tree: one root node, the category folders under it, and a node for
 * each block inside its category's folder, ordered by where the block starts in the text. Once
 * SetParser is called, the parser's BlockAdded, BlockDeleted, BlockChanged and ParseComplete
 * signals become node changes. While a parse runs, new block nodes wait in pendingNodes_ and join
 * their folders together. Root and folder nodes are found by key in nodes_, block nodes by block
 * index in blockNodes_, and BlockOf maps a node back to its block. Clicks and menu items are sent
 * out as ObjectClick, ObjectDblClick, ObjectDelete and ObjectAdd.
 */
#include "outline/CONTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/CParser.h"
#include "outline/OutlineImages.h"
#include "outline/OutlineNode.h"
#include "outline/OutlineTitle.h"
#include "ui/Cp1252.h"

namespace {
// The icon edge in pixels; WidthForNames counts it as well.
constexpr int kImageSize = 16;

// Image numbers of the root and of a folder, closed and open. NodeImage and MouseUp use these to
// tell the root and folders apart from block nodes.
constexpr int kRootImage = 1;
constexpr int kFolderImage = 2;
constexpr int kOpenFolderImage = 3;

const QString kRootKey = QStringLiteral("Root");

// The static cast holds because every item this class puts into the view is an OutlineNode.
OutlineNode* AsNode(QTreeWidgetItem* item) {
  return static_cast<OutlineNode*>(item);
}
const OutlineNode* AsNode(const QTreeWidgetItem* item) {
  return static_cast<const OutlineNode*>(item);
}
}  // namespace

CONTree::CONTree(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  lblTreeTitle_ = new OutlineTitle(QStringLiteral("Objects"), this);
  tvw_ = new QTreeWidget(this);
  tvw_->setObjectName("tvw");
  tvw_->setAccessibleName(QStringLiteral("Objects"));
  tvw_->setHeaderHidden(true);
  tvw_->setColumnCount(1);
  tvw_->setUniformRowHeights(true);
  tvw_->setIconSize(QSize(kImageSize, kImageSize));
  tvw_->header()->setStretchLastSection(true);
  tvw_->viewport()->installEventFilter(this);
  column->addWidget(lblTreeTitle_);
  column->addWidget(tvw_, 1);
  connect(tvw_, &QTreeWidget::currentItemChanged, this, &CONTree::ShowSelectedImage);
  BuildMenus();
  InitRoot();
}

CONTree::~CONTree() {
  // The parser's connections capture this, so they are cut before the tree goes away.
  DisconnectParser();
}

// A block's name sits behind three indentations (the root's, its folder's, its own), its
// picture, and the margins the view keeps around both; the scroll bar and the frame take their
// share of the width too.
int CONTree::WidthForNames(int characters) {
  const QStyle* style = QApplication::style();
  const int text = QFontMetrics(QApplication::font("QTreeWidget")).averageCharWidth() * characters;
  const int margins = 4 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  return text + 3 * style->pixelMetric(QStyle::PM_TreeViewIndentation) + kImageSize + margins +
         style->pixelMetric(QStyle::PM_ScrollBarExtent) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void CONTree::BuildMenus() {
  mnuBlock_ = new QMenu(QStringLiteral("&Block"), this);
  mnuBlock_->setObjectName("mnuBlock");
  QAction* mnuBlockGoto = mnuBlock_->addAction(QStringLiteral("&Goto"), this, [this] {
    if (auto block = BlockOf(tvw_->currentItem())) emit ObjectClick(block);
  });
  mnuBlockGoto->setObjectName("mnuBlockGoto");
  mnuBlock_->setDefaultAction(mnuBlockGoto);
  mnuBlock_->addSeparator();
  mnuBlock_->addAction(QStringLiteral("&Add..."), this, &CONTree::Add)
      ->setObjectName("mnuBlockAdd");
  mnuBlock_
      ->addAction(QStringLiteral("&Edit..."), this,
                  [this] {
                    if (auto block = BlockOf(tvw_->currentItem())) emit ObjectDblClick(block);
                  })
      ->setObjectName("mnuBlockEdit");
  mnuBlock_
      ->addAction(QStringLiteral("&Remove"), this,
                  [this] {
                    if (auto block = BlockOf(tvw_->currentItem())) emit ObjectDelete(block);
                  })
      ->setObjectName("mnuBlockRemove");

  mnuFolder_ = new QMenu(QStringLiteral("&Folder"), this);
  mnuFolder_->setObjectName("mnuFolder");
  QAction* expand = mnuFolder_->addAction(QStringLiteral("&Expand"));
  expand->setObjectName("mnuFolderExpand");
  mnuFolder_->setDefaultAction(expand);
  mnuFolder_->addAction(QStringLiteral("&Compress"))->setObjectName("mnuFolderCompress");
  mnuFolder_->addSeparator();
  mnuFolder_
      ->addAction(QStringLiteral("&Add..."), this,
                  [this] {
                    const QTreeWidgetItem* selected = tvw_->currentItem();
                    // The folder menu adds only when a folder is selected; the root, image
                    // kRootImage, is excluded.
                    if (selected && NodeImage(selected) > kRootImage) Add();
                  })
      ->setObjectName("mnuFolderAdd");
}

void CONTree::SetParser(CParser* parser) {
  // The old parser's connections are cut before the new one is connected. Passing nullptr leaves
  // the tree unsubscribed but keeps the nodes it has.
  DisconnectParser();
  m_oParser = parser;
  ConnectParser();
}

void CONTree::ConnectParser() {
  if (!m_oParser) return;
  // The connection ids are kept so that DisconnectParser can remove exactly these handlers.
  blockAddedId_ = m_oParser->BlockAdded.Connect([this](CBlock& block) { BlockAdded(block); });
  blockDeletedId_ = m_oParser->BlockDeleted.Connect([this](int index) { BlockDeleted(index); });
  blockChangedId_ = m_oParser->BlockChanged.Connect([this](CBlock& block) { UpdateBlock(block); });
  parseCompleteId_ = m_oParser->ParseComplete.Connect([this] { FlushPendingNodes(); });
}

void CONTree::DisconnectParser() {
  if (!m_oParser) return;
  m_oParser->BlockAdded.Disconnect(blockAddedId_);
  m_oParser->BlockDeleted.Disconnect(blockDeletedId_);
  m_oParser->BlockChanged.Disconnect(blockChangedId_);
  m_oParser->ParseComplete.Disconnect(parseCompleteId_);
}

// Adding thousands of nodes one by one makes the view take note of each; a whole parse's
// nodes join their folders in one step per folder.
void CONTree::FlushPendingNodes() {
  for (auto& [parent, children] : pendingNodes_)
    parent->addChildren(children);
  pendingNodes_.clear();
}

QString CONTree::NodeKey(const QTreeWidgetItem* node) {
  return node ? AsNode(node)->Key() : QString();
}

int CONTree::NodeImage(const QTreeWidgetItem* node) {
  return node ? AsNode(node)->Image() : 0;
}

QTreeWidgetItem* CONTree::Node(const QString& key) const {
  // Root and folders are found by their own keys; a block node by the key "b" followed by its
  // block index. Example: "b12" finds block 12, while "b" or "bx" finds nothing.
  if (QTreeWidgetItem* node = nodes_.value(key)) return node;
  if (!key.startsWith(QLatin1Char('b'))) return nullptr;
  bool isNumber = false;
  const int blockIndex = key.mid(1).toInt(&isNumber);
  return isNumber ? blockNodes_.value(blockIndex) : nullptr;
}

OutlineNode* CONTree::AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                              int image, int selectedImage) {
  // Keys are unique, as in a tree control that refuses a second node with a known key: a
  // category that differs from another only in spaces shares that one's folder.
  if (OutlineNode* existing = nodes_.value(key)) return existing;
  auto* node = new OutlineNode(key, text, image, selectedImage);
  // Any node whose key is already known is returned at the guard above, so each key maps to one
  // node.
  nodes_.insert(key, node);
  if (parent) {
    // Waiting block nodes join their folders first, so that the tree is complete before any node
    // is added to it.
    FlushPendingNodes();
    parent->addChild(node);
  } else {
    tvw_->addTopLevelItem(node);
  }
  return node;
}

// While the parser loads, nodes wait and join their folder together (see FlushPendingNodes);
// after that each goes to its place at once.
void CONTree::AddBlockNode(QTreeWidgetItem* folder, const CBlock& block, int image) {
  // The block's text is CP-1252, so it is converted for display; the node is found again by its
  // block index.
  auto* node = new OutlineNode(block.Index(), FromCp1252(block.ToString()), image);
  blockNodes_.insert(block.Index(), node);
  if (!m_oParser->IsParsing()) {
    FlushPendingNodes();
    // Outside a parse, the node goes straight to its place by text order.
    folder->insertChild(NodePlace(folder, block), node);
    return;
  }
  // Only the first waiting node queues a flush. ParseComplete flushes too, and whichever runs
  // first empties the list, leaving the other with nothing to do.
  if (pendingNodes_.empty())
    QMetaObject::invokeMethod(this, &CONTree::FlushPendingNodes, Qt::QueuedConnection);
  // pendingNodes_ holds one entry per folder, in the order each folder got its first waiting node;
  // the search finds this folder's entry or adds it at the end.
  auto waiting = std::find_if(pendingNodes_.begin(), pendingNodes_.end(),
                              [folder](const auto& entry) { return entry.first == folder; });
  if (waiting == pendingNodes_.end())
    waiting = pendingNodes_.insert(pendingNodes_.end(), {folder, {}});
  waiting->second.append(node);
}

// The node leaves the tree before it is deleted: the view moves the selection off it while it
// is still whole, and tells us so.
void CONTree::RemoveBlockNode(int blockIndex) {
  // A node still waiting has no parent yet. Flushing first means it leaves its folder like the
  // others, and it is not deleted while pendingNodes_ still points to it.
  FlushPendingNodes();
  OutlineNode* node = blockNodes_.take(blockIndex);
  if (!node) return;
  if (QTreeWidgetItem* folder = node->parent()) folder->removeChild(node);
  delete node;
}

void CONTree::InitRoot() {
  // Waiting nodes are not in the view, so clear() would not delete them. Flushing first puts them
  // in the tree, where clear() deletes them with it.
  FlushPendingNodes();
  tvw_->clear();
  nodes_.clear();
  blockNodes_.clear();
  folderOfCategory_.clear();
  // The root takes the last note given, so a note set before this call is kept.
  QTreeWidgetItem* root = AddNode(nullptr, kRootKey, FromCp1252(rootText_), kRootImage, kRootImage);
  root->setExpanded(true);
}

void CONTree::SetRootNote(const std::string& text) {
  rootText_ = text;
  if (OutlineNode* root = nodes_.value(kRootKey)) root->SetText(FromCp1252(text));
}

// Folders are made in the order their categories first appear among the structures that have a
// primitive. Empty categories are skipped and each name appears once. Example: categories "A",
// "B", "A" give folders c0 "A" and c1 "B".
void CONTree::InitCategories(int /*documentNumber*/) {
  if (!m_oParser || !m_oParser->Definition()) return;
  std::vector<std::string> categories;
  for (const auto& structure : m_oParser->Definition()->Structures()) {
    if (!structure->Primitive()) continue;
    const std::string& category = structure->Primitive()->Category();
    if (category.empty() ||
        std::find(categories.begin(), categories.end(), category) != categories.end())
      continue;
    categories.push_back(category);
  }
  QTreeWidgetItem* root = nodes_.value(kRootKey);
  for (size_t i = 0; i < categories.size(); ++i)
    AddNode(root, QStringLiteral("c%1").arg(i), FromCp1252(categories[i]), kFolderImage,
            kOpenFolderImage);
}

QTreeWidgetItem* CONTree::CategoryFolder(const std::string& category) {
  // Each category string is looked up once; operator[] adds an empty entry the first time, and the
  // lines below fill it.
  if (OutlineNode* known = folderOfCategory_[category]) return known;
  const QString text = FromCp1252(category);
  QTreeWidgetItem* root = nodes_.value(kRootKey);
  OutlineNode* folder = nullptr;
  for (int i = 0; i < root->childCount() && !folder; ++i) {
    QTreeWidgetItem* node = root->child(i);
    // A folder under the root with the same text and the closed-folder image is taken as this
    // category's folder.
    if (node->text(0) == text && NodeImage(node) == kFolderImage) folder = AsNode(node);
  }
  if (!folder) {
    // A new folder's key is its text without spaces, for example "My Items" becomes "MyItems".
    // AddNode gives back the folder that already has that key.
    QString key = text;
    key.remove(QLatin1Char(' '));
    folder = AddNode(root, key, text, kFolderImage, kOpenFolderImage);
  }
  folderOfCategory_[category] = folder;
  return folder;
}

void CONTree::BlockAdded(CBlock& block) {
  const std::shared_ptr<CStructure>& structure = block.Structure();
  // A block with no structure or no primitive goes directly under the root. Its image is the
  // structure's ImageID plus 3, or 3 when there is no structure.
  const bool hasPrimitive = structure && structure->Primitive();
  QTreeWidgetItem* folder =
      hasPrimitive ? CategoryFolder(structure->Primitive()->Category()) : nodes_.value(kRootKey);
  AddBlockNode(folder, block, (structure ? structure->ImageID() : 0) + 3);
}

int CONTree::NodePlace(const QTreeWidgetItem* folder, const CBlock& block) const {
  if (!m_oParser) return -1;
  // A binary search for the first child whose block starts at or after this block's start.
  // Example: children starting at 10, 40 and 90, with a new block at 50, give place 2.
  const size_t start = m_oParser->PlaceOf(block).start;
  int low = 0, high = folder->childCount();
  while (low < high) {
    const int middle = (low + high) / 2;
    const std::shared_ptr<CBlock> other = BlockOf(folder->child(middle));
    // Folders (under the root) and blocks that left go first.
    if (!other || m_oParser->PlaceOf(*other).start < start)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void CONTree::BlockDeleted(int index) {
  RemoveBlockNode(index);
}

void CONTree::UpdateBlock(const CBlock& block) {
  // Only the node's text changes; the node keeps its place in the tree.
  if (OutlineNode* node = blockNodes_.value(block.Index()))
    node->SetText(FromCp1252(block.ToString()));
}

void CONTree::SelectBlock(const CBlock& block) {
  // Flushing puts a node still waiting from a parse into the tree, so it can be shown and made
  // current.
  FlushPendingNodes();
  QTreeWidgetItem* node = blockNodes_.value(block.Index());
  if (!node) return;
  if (node->parent()) node->parent()->setExpanded(true);
  tvw_->setCurrentItem(node);
}

std::shared_ptr<CBlock> CONTree::BlockOf(const QTreeWidgetItem* node) const {
  // The root and folders have a negative block index, so they map to no block.
  if (!node || AsNode(node)->BlockIndex() < 0 || !m_oParser) return nullptr;
  return m_oParser->Blocks().Peek(AsNode(node)->BlockIndex());
}

void CONTree::ShowSelectedImage(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // The node that loses the selection gets its normal image back, and the node that gains it shows
  // its selected image.
  if (previous) AsNode(previous)->ShowSelected(false);
  if (current) AsNode(current)->ShowSelected(true);
}

bool CONTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvw_->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      MouseUp(mouse->button(), mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // After the view's own handling, which selects the node under the pointer.
      QMetaObject::invokeMethod(this, &CONTree::DoubleClick, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CONTree::MouseUp(Qt::MouseButton button, const QPoint& position) {
  const QTreeWidgetItem* node = tvw_->itemAt(position);
  const QPoint screen = tvw_->viewport()->mapToGlobal(position);
  // A release on the root or a folder only opens the folder menu, on the right button. A release
  // on empty space falls through: a left click finds no block, and a right click opens the block
  // menu.
  if (node && NodeImage(node) <= kOpenFolderImage) {
    if (button == Qt::RightButton) mnuFolder_->popup(screen);
    return;
  }
  if (button == Qt::LeftButton) {
    if (auto block = BlockOf(node)) emit ObjectClick(block);
  } else if (button == Qt::RightButton) {
    mnuBlock_->popup(screen);
  }
}

void CONTree::DoubleClick() {
  if (auto block = BlockOf(tvw_->currentItem())) emit ObjectDblClick(block);
}

void CONTree::Add() {
  if (!m_oParser || !m_oParser->Definition()) return;
  auto& structures = m_oParser->Definition()->Structures();
  const QTreeWidgetItem* selected = tvw_->currentItem();
  std::shared_ptr<CStructure> chosen;
  // The structure to add is picked in this order: the first structure in the selected folder's
  // category, then the selected block's structure, then the definition's first structure, which
  // also covers the root or no selection.
  if (NodeImage(selected) == kFolderImage || NodeImage(selected) == kOpenFolderImage) {
    // The folder's text is converted back to CP-1252 so it can be compared with the categories as
    // the definition holds them.
    const std::string category = ToCp1252(selected->text(0));
    for (const auto& structure : structures)
      if (structure->Primitive() && structure->Primitive()->Category() == category) {
        chosen = structure;
        break;
      }
  } else if (auto block = BlockOf(selected)) {
    chosen = block->Structure();
  }
  if (!chosen && structures.Count() > 0) chosen = *structures.begin();
  if (chosen) emit ObjectAdd(chosen);
}
