#include "outline/CONTree.h"

#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "analysis/CParser.h"
#include "outline/TestDefinition.h"

namespace {

class CONTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTestDefinition(definition);
    parser.SetDefinition(&definition);
    tree.SetParser(&parser);
    tree.InitCategories(1);
    tree.resize(240, 400);
    QObject::connect(&tree, &CONTree::ObjectClick, [this](auto block) { clicked = block; });
    QObject::connect(&tree, &CONTree::ObjectDblClick, [this](auto block) { edited = block; });
    QObject::connect(&tree, &CONTree::ObjectDelete, [this](auto block) { deleted = block; });
    QObject::connect(&tree, &CONTree::ObjectAdd, [this](auto structure) { added = structure; });
  }

  QTreeWidgetItem* Node(const char* key) const { return tree.Node(QLatin1String(key)); }
  QString ParentKey(const char* key) const { return CONTree::NodeKey(Node(key)->parent()); }

  std::shared_ptr<CBlock> AddFromOutside(const char* structureName, const std::string& text) {
    auto block = std::make_shared<CBlock>();
    for (const auto& structure : definition.Structures())
      if (structure->StructureName() == structureName) block->SetStructure(structure);
    block->SetText(text);
    parser.Blocks().Add(block);
    return block;
  }

  QPoint PointOf(const char* key) const { return tree.View()->visualItemRect(Node(key)).center(); }

  void Release(Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(tree.View()->viewport(), button, Qt::NoModifier, at);
  }

  CDefinition definition;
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
  EXPECT_EQ(CONTree::NodeKey(root->child(0)), "c0");
  EXPECT_EQ(root->child(0)->text(0), "Actors");
  EXPECT_EQ(CONTree::NodeKey(root->child(1)), "c1");
  EXPECT_EQ(root->child(1)->text(0), "States");
  EXPECT_EQ(CONTree::NodeImage(root->child(0)), 2);
}

TEST_F(CONTreeTest, ParsedBlocksGoUnderTheirCategoriesWithoutBeingSelected) {
  parser.Parse(kTestScript);
  ASSERT_EQ(parser.Blocks().Count(), 3);
  EXPECT_EQ(ParentKey("b1"), "c0");
  EXPECT_EQ(Node("b1")->text(0), "APLAYER");
  EXPECT_EQ(CONTree::NodeImage(Node("b1")), 4);
  EXPECT_EQ(ParentKey("b2"), "c1");
  EXPECT_EQ(Node("b2")->text(0), "jump");
  EXPECT_EQ(CONTree::NodeImage(Node("b2")), 6);
  // The comment's structure has no primitive: straight under the root.
  EXPECT_EQ(ParentKey("b3"), "Root");
  EXPECT_EQ(CONTree::NodeImage(Node("b3")), 7);
  EXPECT_EQ(tree.View()->currentItem(), nullptr);
  EXPECT_FALSE(Node("c0")->isExpanded());
}

TEST_F(CONTreeTest, BlockAddedFromOutsideIsSelectedInItsOpenedFolder) {
  parser.Parse(kTestScript);
  auto block = AddFromOutside("useractor", "useractor enemy FIEND 10\r\nenda");
  const QString key = QStringLiteral("b%1").arg(block->Index());
  EXPECT_EQ(tree.View()->currentItem(), tree.Node(key));
  EXPECT_EQ(CONTree::NodeKey(tree.Node(key)->parent()), "c0");
  EXPECT_TRUE(Node("c0")->isExpanded());
}

TEST_F(CONTreeTest, CategoryWithoutFolderGetsOneKeyedWithoutSpaces) {
  AddEventStructure(definition);
  parser.Parse("onevent EVENT_GAME\r\nendevent\r\nonevent EVENT_EGS\r\nendevent\r\n");
  EXPECT_EQ(ParentKey("b1"), "GameEvents");
  EXPECT_EQ(ParentKey("b2"), "GameEvents");
  EXPECT_EQ(Node("GameEvents")->text(0), "Game Events");
  EXPECT_EQ(Node("Root")->childCount(), 3);
}

TEST_F(CONTreeTest, DeletedUpdatedAndSelectedBlocks) {
  parser.Parse(kTestScript);
  parser.Blocks().Item(1)->SetValue("name", "DUKE");
  tree.UpdateBlock(*parser.Blocks().Item(1));
  EXPECT_EQ(Node("b1")->text(0), "DUKE");

  tree.SelectBlock(*parser.Blocks().Item(2));
  EXPECT_TRUE(Node("c1")->isExpanded());
  EXPECT_EQ(tree.View()->currentItem(), Node("b2"));

  parser.Blocks().Delete(1);
  EXPECT_EQ(Node("b1"), nullptr);
  EXPECT_EQ(Node("c0")->childCount(), 0);
  // A block never shown is not an error; nor is updating or selecting it.
  auto stray = std::make_shared<CBlock>();
  stray->SetIndex(99);
  tree.UpdateBlock(*stray);
  tree.SelectBlock(*stray);
  parser.BlockDeleted(99);
  EXPECT_EQ(Node("Root")->childCount(), 3);
}

TEST_F(CONTreeTest, MouseReleasesClickBlocksAndPopUpMenus) {
  parser.Parse(kTestScript);
  tree.SelectBlock(*parser.Blocks().Item(1));
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

  Release(Qt::LeftButton, PointOf("c0"));
  EXPECT_EQ(clicked, nullptr);
  Release(Qt::LeftButton, PointOf("b1"));
  EXPECT_EQ(clicked, parser.Blocks().Item(1));

  Release(Qt::RightButton, PointOf("c0"));
  EXPECT_TRUE(tree.FolderMenu()->isVisible());
  EXPECT_EQ(tree.FolderMenu()->defaultAction()->text(), "&Expand");
  tree.FolderMenu()->close();

  // Empty space below the nodes: the block menu, acting on the selected node.
  Release(Qt::RightButton, QPoint(10, tree.View()->viewport()->height() - 5));
  EXPECT_TRUE(tree.BlockMenu()->isVisible());
  EXPECT_EQ(tree.BlockMenu()->defaultAction()->text(), "&Goto");
  tree.BlockMenu()->close();

  tree.SelectBlock(*parser.Blocks().Item(2));  // opens its folder
  QCoreApplication::processEvents();
  QTest::mouseDClick(tree.View()->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf("b2"));
  QCoreApplication::processEvents();
  EXPECT_EQ(edited, parser.Blocks().Item(2));
}

TEST_F(CONTreeTest, MenuCommandsActOnTheSelectedNode) {
  parser.Parse(kTestScript);
  const auto trigger = [this](QMenu* menu, const char* name) {
    menu->findChild<QAction*>(QLatin1String(name))->trigger();
  };
  tree.SelectBlock(*parser.Blocks().Item(2));
  trigger(tree.BlockMenu(), "mnuBlockGoto");
  EXPECT_EQ(clicked, parser.Blocks().Item(2));
  trigger(tree.BlockMenu(), "mnuBlockEdit");
  EXPECT_EQ(edited, parser.Blocks().Item(2));
  trigger(tree.BlockMenu(), "mnuBlockRemove");
  EXPECT_EQ(deleted, parser.Blocks().Item(2));
  trigger(tree.BlockMenu(), "mnuBlockAdd");
  EXPECT_EQ(added->StructureName(), "state");

  struct AddCase {
    const char* selected;
    const char* menuItem;
    const char* structure;  // nullptr: no ObjectAdd
  };
  AddEventStructure(definition);
  parser.Parse("onevent EVENT_GAME\r\nendevent\r\n", true);
  definition.Structures().Delete(5);  // the folder's category no longer has a structure
  for (const AddCase& c :
       {AddCase{"c1", "mnuFolderAdd", "state"}, AddCase{"GameEvents", "mnuFolderAdd", "actor"},
        AddCase{"Root", "mnuBlockAdd", "actor"}, AddCase{"Root", "mnuFolderAdd", nullptr}}) {
    added = nullptr;
    tree.View()->setCurrentItem(Node(c.selected));
    trigger(c.menuItem[3] == 'F' ? tree.FolderMenu() : tree.BlockMenu(), c.menuItem);
    if (c.structure)
      EXPECT_EQ(added ? added->StructureName() : "", c.structure) << c.selected;
    else
      EXPECT_EQ(added, nullptr) << c.selected;
  }
}

}  // namespace
