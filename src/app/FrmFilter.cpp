/*
 * Lets the user choose a document and the blocks to keep from it, then builds the filtered text.
 * The constructor lists "[Current]" (data -1) and each named document (data = its index in
 * named_); when no document is current, it disables every control but Cancel. FillTree adds one
 * checkable node per structure kind of the definition, with the chosen document's blocks of that
 * kind under it, and every node carries a key under kFilterKeyRole. Filter follows the checked
 * block nodes back to their blocks by key, groups their texts by structure and stores the result
 * of FilterResults. Only Filter clears m_bCancelled.
 */
#include "app/FrmFilter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "analysis/CParser.h"
#include "analysis/ScriptFilter.h"
#include "core/ModMain.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "ui/Cp1252.h"
#include "ui/WindowHelpers.h"

namespace {
// Nodes carry their key: "s" + the structure's Index, "b" + the block's Index.
constexpr int kFilterKeyRole = Qt::UserRole;
}  // namespace

FrmFilter::FrmFilter(const CDefinition& definition, CONEditor* current,
                     std::vector<NamedDocument> named, QWidget* parent)
    : QDialog(parent), definition_(definition), current_(current), named_(std::move(named)) {
  BuildWindow();
  Connect();
  EnableChoice(current_ != nullptr);
  if (!current_) return;
  cboDocument->addItem(QStringLiteral("[Current]"), -1);
  for (size_t i = 0; i < named_.size(); ++i)
    cboDocument->addItem(named_[i].name, static_cast<int>(i));
  cboDocument->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the tree for "[Current]" is filled by calling
  // DocumentClicked directly.
  DocumentClicked();
}

void FrmFilter::BuildWindow() {
  setObjectName("FrmFilter");
  setWindowTitle(QStringLiteral("CON Script Filter"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(289, 257);
  lblDocument = Place(new QLabel(QStringLiteral("Document:"), this), "lblDocument", 8, 8, 65, 17);
  cboDocument = Place(new QComboBox(this), "cboDocument", 80, 8, 202, 21);
  lblFilterBy = Place(new QLabel(QStringLiteral("Filter By:"), this), "lblFilterBy", 8, 32, 65, 17);
  tvwFilter = Place(new QTreeWidget(this), "tvwFilter", 80, 32, 201, 177);
  tvwFilter->setHeaderHidden(true);
  cmdFilter = Place(new QPushButton(QStringLiteral("Filter"), this), "cmdFilter", 112, 224, 81, 25);
  cmdFilter->setDefault(true);
  cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 200, 224, 81, 25);
  lblDocument->setBuddy(cboDocument);
  SetLabelFor(lblFilterBy, tvwFilter);
}

void FrmFilter::Connect() {
  connect(cboDocument, &QComboBox::activated, this, &FrmFilter::DocumentClicked);
  connect(tvwFilter, &QTreeWidget::itemChanged, this, &FrmFilter::NodeCheck);
  connect(cmdFilter, &QPushButton::clicked, this, &FrmFilter::Filter);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmFilter::EnableChoice(bool enabled) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{lblDocument, cboDocument, lblFilterBy, tvwFilter, cmdFilter})
    control->setEnabled(enabled);
}

void FrmFilter::DocumentClicked() {
  // An entry with a blank name leaves the choice disabled and the tree as it was.
  const bool chosen = !cboDocument->currentText().trimmed().isEmpty();
  EnableChoice(chosen);
  if (chosen) FillTree();
}

CONEditor* FrmFilter::ChosenEditor() const {
  const int named = cboDocument->currentData().toInt();
  // Data -1 selects the current document; any other value indexes named_.
  return named < 0 ? current_ : named_[static_cast<size_t>(named)].editor;
}

void FrmFilter::FillTree() {
  // Blocks itemChanged while nodes get their check states, so NodeCheck does not run for each new
  // node.
  const QSignalBlocker blocker(tvwFilter);
  tvwFilter->clear();
  CONEditor& editor = *ChosenEditor();
  // The blocks listed are those of the text as it is now, not as the last pause left them.
  editor.CleanUpBlocks();
  const auto blocks = editor.Parser().Blocks().Snapshot();
  for (const auto& structure : definition_.Structures()) {
    auto* node = new QTreeWidgetItem(tvwFilter, {FromCp1252(structure->StructureName())});
    node->setData(0, kFilterKeyRole, QStringLiteral("s%1").arg(structure->Index()));
    node->setCheckState(0, Qt::Unchecked);
    for (const auto& block : blocks) {
      // Blocks without a structure are left out. The rest match by structure name, so each block
      // appears under the node of its kind.
      if (!block->Structure() || block->Structure()->StructureName() != structure->StructureName())
        continue;
      auto* child = new QTreeWidgetItem(node, {FromCp1252(block->ToString())});
      child->setData(0, kFilterKeyRole, QStringLiteral("b%1").arg(block->Index()));
      child->setCheckState(0, Qt::Unchecked);
    }
  }
}

// A structure node's check goes to its blocks; a block's check leaves its structure alone.
void FrmFilter::NodeCheck(QTreeWidgetItem* node) {
  // Only structure nodes have children, so block nodes and structures with no blocks stop here.
  if (node->childCount() == 0) return;
  const QSignalBlocker blocker(tvwFilter);
  for (int i = 0; i < node->childCount(); ++i)
    node->child(i)->setCheckState(0, node->checkState(0));
}

void FrmFilter::Filter() {
  CONEditor& editor = *ChosenEditor();
  const CObjectCollection<CBlock>& blocks = editor.Parser().Blocks();
  std::vector<FilterSection> sections;
  for (int s = 0; s < tvwFilter->topLevelItemCount(); ++s) {
    const QTreeWidgetItem* node = tvwFilter->topLevelItem(s);
    // Every structure gets a section, including one with no checked blocks; its name goes back to
    // CP1252 from the node's text.
    FilterSection& section = sections.emplace_back(FilterSection{ToCp1252(node->text(0)), {}});
    for (int b = 0; b < node->childCount(); ++b) {
      const QTreeWidgetItem* child = node->child(b);
      if (child->checkState(0) != Qt::Checked) continue;
      // A child key of "b17" gives block index 17. A block no longer in the collection gives null
      // and is skipped.
      const auto block =
          blocks.Peek(NumberAfterPrefix(child->data(0, kFilterKeyRole).toString().toStdString()));
      if (block) section.blockTexts.emplace_back(block->Text());
    }
  }
  m_sFilterText = FilterResults(FileNamePart(editor.Filename()), sections);
  m_bCancelled = false;
  accept();
}
