/*
 * Drives the outline tree widget through a parser built on the small test language, checking which
 * folder each parsed block lands in, which image and label it shows, and what the tree's mouse
 * clicks, menus and signals do. The fixture links the definition to the parser and the parser to
 * the tree, then keeps the last block or structure that each signal sends, so tests can check it.
 * Edit and Share keep a shared text and the parser in step, in the order an editor would. Nodes
 * are looked up by key: "Root", category folders "c0", "c1", …, and blocks "b1", "b2", … in parse
 * order.
 */
#include "outline/CONTree.h"

#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "analysis/CParser.h"
#include "analysis/DocumentText.h"
#include "outline/OutlineImages.h"
#include "outline/TestDefinition.h"

namespace {

// SetUp fills the definition before the parser gets it, and gives the parser to the tree before
// InitCategories creates the folders. The tree is 400 pixels high, which leaves empty space below
// the nodes for the menu test.
class CONTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTestDefinition(definition);
    parser.SetDefinition(&definition);
    tree.SetParser(&parser);
    tree.InitCategories(1);
    tree.resize(240, 400);
    // Each lambda overwrites its field with the latest payload. A test that needs to tell "nothing
    // emitted" from an earlier emission must reset the field first.
    QObject::connect(&tree, &CONTree::ObjectClick, [this](auto block) { clicked = block; });
    QObject::connect(&tree, &CONTree::ObjectDblClick, [this](auto block) { edited = block; });
    QObject::connect(&tree, &CONTree::ObjectDelete, [this](auto block) { deleted = block; });
    QObject::connect(&tree, &CONTree::ObjectAdd, [this](auto structure) { added = structure; });
  }

  QTreeWidgetItem* Node(const char* key) const { return tree.Node(QLatin1String(key)); }
  // Dereferences the node, so the key must exist.
  QString ParentKey(const char* key) const { return CONTree::NodeKey(Node(key)->parent()); }

  // The parser follows an edit of its own text, as an editor's does.
  void Edit(size_t position, size_t removed, const std::string& inserted) {
    // The parser is told of the change while the old text is still in place; the text is then
    // replaced and CleanUpBlocks runs after it. Swapping these steps would give the parser
    // positions that don't match the text it sees.
    parser.DocumentChanging(position, removed, inserted.size());
    document.Text().replace(position, removed, inserted);
    parser.CleanUpBlocks();
  }
  // The text is set before it is shared and parsed, so the first parse sees it, and later Edit
  // calls change this same StringText.
  void Share(const std::string& text) {
    document.Text() = text;
    parser.ShareDocument(&document);
    parser.Parse();
  }
  // Labels of the folder's children in display order.
  std::vector<std::string> Names(const char* folder) const {
    std::vector<std::string> names;
    for (int i = 0; i < Node(folder)->childCount(); ++i)
      names.push_back(Node(folder)->child(i)->text(0).toStdString());
    return names;
  }

  // The centre of the node's rectangle in viewport coordinates. It only hits the node while the
  // node is visible, which is why the folder is opened first in the double-click test.
  QPoint PointOf(const char* key) const { return tree.View()->visualItemRect(Node(key)).center(); }

  // QTest::mouseClick sends a press followed by a release; the tree reacts to the release.
  void Release(Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(tree.View()->viewport(), button, Qt::NoModifier, at);
  }

  CDefinition definition;
  StringText document;
  CParser parser;
  CONTree tree;
  std::shared_ptr<CBlock> clicked, edited, deleted;
  std::shared_ptr<CStructure> added;
};

TEST_F(CONTreeTest, RootAndCategoryFolders) {
  QTreeWidgetItem* root = Node("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(CONTree::NodeImage(root), 1);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(root->text(0), "");
  tree.SetRootNote("game.con*");
  EXPECT_EQ(root->text(0), "game.con*");
  EXPECT_EQ(tree.GetRootNode(), "game.con*");

  // One folder per category in order of first appearance; a structure without primitive
  // makes none.
  ASSERT_EQ(root->childCount(), 2);
  // Folders follow the order of the definition: actor and useractor both give "Actors" (c0), state
  // gives "States" (c1), and notes has no primitive, so it makes no folder.
  EXPECT_EQ(CONTree::NodeKey(root->child(0)), "c0");
  EXPECT_EQ(root->child(0)->text(0), "Actors");
  EXPECT_EQ(CONTree::NodeKey(root->child(1)), "c1");
  EXPECT_EQ(root->child(1)->text(0), "States");
  EXPECT_EQ(CONTree::NodeImage(root->child(0)), 2);

  // The selected folder shows itself open, and closed again when another node is selected.
  auto shows = [](const QTreeWidgetItem* node, int image) {
    // Equal cache keys mean the node shows that same image, not just a similar one.
    return node->icon(0).cacheKey() == OutlineImage(image).cacheKey();
  };
  EXPECT_TRUE(shows(root->child(0), 2));
  tree.View()->setCurrentItem(root->child(0));
  EXPECT_TRUE(shows(root->child(0), 3));
  tree.View()->setCurrentItem(root->child(1));
  EXPECT_TRUE(shows(root->child(0), 2));
  EXPECT_TRUE(shows(root->child(1), 3));
}

TEST_F(CONTreeTest, ParsedBlocksGoUnderTheirCategoriesWithoutBeingSelected) {
  parser.Parse(kTestScript);
  ASSERT_EQ(parser.Blocks().Count(), 3);
  EXPECT_EQ(ParentKey("b1"), "c0");
  EXPECT_EQ(Node("b1")->text(0), "APLAYER");
  // These expectations give node images as the structure's image ID plus three: actor 1→4, state
  // 3→6, notes 4→7.
  EXPECT_EQ(CONTree::NodeImage(Node("b1")), 4);
  EXPECT_EQ(ParentKey("b2"), "c1");
  EXPECT_EQ(Node("b2")->text(0), "jump");
  EXPECT_EQ(CONTree::NodeImage(Node("b2")), 6);
  // The notes' structure has no primitive: straight under the root.
  EXPECT_EQ(ParentKey("b3"), "Root");
  EXPECT_EQ(CONTree::NodeImage(Node("b3")), 7);
  EXPECT_EQ(tree.View()->currentItem(), nullptr);
  EXPECT_FALSE(Node("c0")->isExpanded());
}

// Blocks that come and go with the text join their folders in text order, unselected; the
// others keep their nodes, names follow their texts, folders stay open.
TEST_F(CONTreeTest, NodesFollowTheTextInItsOrder) {
  // The first parse gives b1 = B and b2 = D (both in c0) and b3 = s. The inserts then add A before
  // B and "useractor enemy C" before D. The node is labelled "enemy", the first word after the
  // structure token.
  Share("actor B\r\nenda\r\nactor D\r\nenda\r\nstate s\r\nends\r\n");
  Node("c0")->setExpanded(true);
  QTreeWidgetItem* b = Node("b1");
  Edit(0, 0, "actor A\r\nenda\r\n");
  Edit(document.Text().find("actor D"), 0, "useractor enemy C\r\nenda\r\n");
  EXPECT_EQ(Names("c0"), (std::vector<std::string>{"A", "B", "enemy", "D"}));
  EXPECT_EQ(Node("b1"), b);
  EXPECT_TRUE(Node("c0")->isExpanded());
  EXPECT_EQ(tree.View()->currentItem(), nullptr);
  // The first "D" in the text is the one in "actor D", so only that block's name changes, and its
  // node is relabelled in place.
  Edit(document.Text().find("D"), 1, "DD");
  EXPECT_EQ(Names("c0"), (std::vector<std::string>{"A", "B", "enemy", "DD"}));
  // Removes everything before "actor D", which deletes the A, B and enemy blocks, and with them
  // the b1 node.
  Edit(0, document.Text().find("actor D"), "");
  EXPECT_EQ(Names("c0"), (std::vector<std::string>{"DD"}));
  EXPECT_EQ(Node("b1"), nullptr);
}

// "Game Events" is added to the definition after InitCategories, so it has no folder until its
// first block arrives; the folder is then keyed without the space. The three root children are c0,
// c1 and that folder.
TEST_F(CONTreeTest, CategoryWithoutFolderGetsOneKeyedWithoutSpaces) {
  AddEventStructure(definition);
  parser.Parse("onevent EVENT_GAME\r\nendevent\r\nonevent EVENT_EGS\r\nendevent\r\n");
  EXPECT_EQ(ParentKey("b1"), "GameEvents");
  EXPECT_EQ(ParentKey("b2"), "GameEvents");
  EXPECT_EQ(Node("GameEvents")->text(0), "Game Events");
  EXPECT_EQ(Node("Root")->childCount(), 3);
}

TEST_F(CONTreeTest, DeletedUpdatedAndSelectedBlocks) {
  Share(kTestScript);
  // Peek(2) is the state block "jump", keyed b2. Selecting it opens folder c1 and makes b2 the
  // current node.
  tree.SelectBlock(*parser.Blocks().Peek(2));
  EXPECT_TRUE(Node("c1")->isExpanded());
  EXPECT_EQ(tree.View()->currentItem(), Node("b2"));

  Edit(0, document.Text().find("state"), "");
  EXPECT_EQ(Node("b1"), nullptr);
  EXPECT_EQ(Node("c0")->childCount(), 0);
  // A block never shown is not an error; nor is updating or selecting it.
  auto stray = std::make_shared<CBlock>();
  stray->SetIndex(99);
  tree.UpdateBlock(*stray);
  tree.SelectBlock(*stray);
  parser.BlockDeleted(99);
  // The root still holds c0, c1 and the notes node b3.
  EXPECT_EQ(Node("Root")->childCount(), 3);
}

// Block b1 is selected first, so the block menu opened on empty space below has a node to act on.
TEST_F(CONTreeTest, MouseReleasesClickBlocksAndPopUpMenus) {
  parser.Parse(kTestScript);
  tree.SelectBlock(*parser.Blocks().Peek(1));
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

  // A release on a folder sends no ObjectClick; a release on a block sends that block.
  Release(Qt::LeftButton, PointOf("c0"));
  EXPECT_EQ(clicked, nullptr);
  Release(Qt::LeftButton, PointOf("b1"));
  EXPECT_EQ(clicked, parser.Blocks().Peek(1));

  Release(Qt::RightButton, PointOf("c0"));
  EXPECT_TRUE(tree.FolderMenu()->isVisible());
  EXPECT_EQ(tree.FolderMenu()->defaultAction()->text(), "&Expand");
  tree.FolderMenu()->close();

  // Empty space below the nodes: the block menu, acting on the selected node.
  Release(Qt::RightButton, QPoint(10, tree.View()->viewport()->height() - 5));
  EXPECT_TRUE(tree.BlockMenu()->isVisible());
  EXPECT_EQ(tree.BlockMenu()->defaultAction()->text(), "&Goto");
  tree.BlockMenu()->close();

  // Selecting b2 opens c1, so b2 gets a real rectangle for PointOf. processEvents lets the view
  // lay it out before the double-click.
  tree.SelectBlock(*parser.Blocks().Peek(2));  // opens its folder
  QCoreApplication::processEvents();
  QTest::mouseDClick(tree.View()->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf("b2"));
  QCoreApplication::processEvents();
  EXPECT_EQ(edited, parser.Blocks().Peek(2));
}

TEST_F(CONTreeTest, MenuCommandsActOnTheSelectedNode) {
  parser.Parse(kTestScript);
  // Menu actions are found by object name, so these tests depend on those names.
  const auto trigger = [this](QMenu* menu, const char* name) {
    menu->findChild<QAction*>(QLatin1String(name))->trigger();
  };
  tree.SelectBlock(*parser.Blocks().Peek(2));
  trigger(tree.BlockMenu(), "mnuBlockGoto");
  EXPECT_EQ(clicked, parser.Blocks().Peek(2));
  trigger(tree.BlockMenu(), "mnuBlockEdit");
  EXPECT_EQ(edited, parser.Blocks().Peek(2));
  trigger(tree.BlockMenu(), "mnuBlockRemove");
  EXPECT_EQ(deleted, parser.Blocks().Peek(2));
  trigger(tree.BlockMenu(), "mnuBlockAdd");
  EXPECT_EQ(added->StructureName(), "state");

  struct AddCase {
    const char* selected;
    const char* menuItem;
    const char* structure;  // nullptr: no ObjectAdd
  };
  AddEventStructure(definition);
  parser.Parse(kTestScript + std::string("onevent EVENT_GAME\r\nendevent\r\n"));
  definition.Structures().Delete(5);  // the folder's category no longer has a structure
  // Expectations: folder c1 adds "state"; the events folder, whose category has no structure left,
  // adds "actor"; on the root the block menu adds "actor", while the folder menu emits nothing.
  for (const AddCase& c :
       {AddCase{"c1", "mnuFolderAdd", "state"}, AddCase{"GameEvents", "mnuFolderAdd", "actor"},
        AddCase{"Root", "mnuBlockAdd", "actor"}, AddCase{"Root", "mnuFolderAdd", nullptr}}) {
    // Cleared so that a case which emits nothing is not credited with the previous case's
    // structure.
    added = nullptr;
    tree.View()->setCurrentItem(Node(c.selected));
    // The fourth character picks the menu: "mnuFolderAdd"[3] is 'F', "mnuBlockAdd"[3] is 'B'.
    trigger(c.menuItem[3] == 'F' ? tree.FolderMenu() : tree.BlockMenu(), c.menuItem);
    if (c.structure)
      EXPECT_EQ(added ? added->StructureName() : "", c.structure) << c.selected;
    else
      EXPECT_EQ(added, nullptr) << c.selected;
  }
}

}  // namespace
