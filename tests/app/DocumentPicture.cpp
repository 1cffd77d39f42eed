/*
 * Tells a test whether the editor's parser and outline tree still agree with a fresh parse of the
 * editor's text. The fresh parser gets the same definition; the blocks' descriptions are compared
 * first, and only when they agree are the tree's block nodes, grouped by folder, compared with
 * what the blocks say they should be. The first difference found comes back as text showing both
 * sides.
 */
#include "app/DocumentPicture.h"

#include <QStringList>
#include <QTreeWidget>
#include <map>

#include "analysis/CParser.h"
#include "analysis/ParserComparison.h"
#include "editor/CONEditor.h"
#include "outline/CONTree.h"
#include "ui/Cp1252.h"

namespace {

using Folders = std::map<QString, QStringList>;

QString Show(const Folders& folders) {
  QString shown;
  for (const auto& [folder, nodes] : folders)
    shown += "[" + folder + "] " + nodes.join(QStringLiteral(" | ")) + "\n";
  return shown;
}

// Each block once, under its category (none: the root), as "b<key> <name>", in text order.
Folders ExpectedNodes(const CParser& parser) {
  Folders expected;
  for (const auto& block : parser.Blocks()) {
    const auto primitive = block->Structure()->Primitive();
    expected[primitive ? FromCp1252(primitive->Category()) : QString()].push_back(
        QStringLiteral("b%1 ").arg(block->Index()) + FromCp1252(block->ToString()));
  }
  return expected;
}

Folders ShownNodes(const CONTree& tree) {
  Folders shown;
  for (QTreeWidgetItemIterator node(tree.View()); *node; ++node) {
    // Only keys beginning with 'b' are block nodes; folder nodes are passed over.
    if (!CONTree::NodeKey(*node).startsWith('b')) continue;
    const QTreeWidgetItem* folder = (*node)->parent();
    // A block directly under the root counts under the empty category, as ExpectedNodes files a
    // block with no primitive.
    const QString category = CONTree::NodeKey(folder) == "Root" ? QString() : folder->text(0);
    shown[category].push_back(CONTree::NodeKey(*node) + " " + (*node)->text(0));
  }
  return shown;
}

}  // namespace

std::string DifferenceFromAFreshParse(CONEditor& editor, const CONTree& tree) {
  CParser& parser = editor.Parser();
  CParser fresh;
  fresh.SetDefinition(parser.Definition());
  fresh.Parse(std::string(editor.Text()));
  const std::string blocks = Describe(parser), freshBlocks = Describe(fresh);
  // Trees are compared only once the blocks agree, since the expected nodes come from the editor's
  // parser.
  if (blocks != freshBlocks) return "blocks:\n" + blocks + "\nfresh parse:\n" + freshBlocks;
  const Folders expected = ExpectedNodes(parser), shown = ShownNodes(tree);
  if (shown != expected)
    return "tree:\n" + Show(shown).toStdString() + "\nblocks:\n" + Show(expected).toStdString();
  return {};
}
