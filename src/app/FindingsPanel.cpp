/*
 * Shows check findings in a sortable list with error and warning filters, and reports a
 * double-clicked finding's file and line through FindingChosen. ShowFindings replaces every row
 * and stores the line, column, full path and error flag as data on column 0. The sort order, the
 * filter and the double-click all read those values back instead of parsing the shown text.
 * Toggling a filter box only hides or shows rows and never rebuilds them.
 */
#include "app/FindingsPanel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// A finding's row keeps its numbers and file for sorting and for the double-click.
constexpr int kFindingLineRole = Qt::UserRole;
constexpr int kFindingColumnRole = Qt::UserRole + 1;
constexpr int kFindingFileRole = Qt::UserRole + 2;
constexpr int kFindingErrorRole = Qt::UserRole + 3;

// Sorted by its column; rows equal there keep the order of file, line and column.
class FindingRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;

  // The tuples compare field by field, so rows equal in the sort column fall back to file, then
  // line, then column.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget()->sortColumn();
    const auto place = [](const QTreeWidgetItem& row) {
      return std::tuple(row.data(0, kFindingFileRole).toString(),
                        row.data(0, kFindingLineRole).toInt(),
                        row.data(0, kFindingColumnRole).toInt());
    };
    switch (column) {
      case FindingsPanel::kLineColumn:
        return std::tuple(data(0, kFindingLineRole).toInt(), place(*this)) <
               std::tuple(other.data(0, kFindingLineRole).toInt(), place(other));
      case FindingsPanel::kColumnColumn:
        return std::tuple(data(0, kFindingColumnRole).toInt(), place(*this)) <
               std::tuple(other.data(0, kFindingColumnRole).toInt(), place(other));
      case FindingsPanel::kFileColumn:
        // The full path is compared, so equal file names in different folders stay apart and sort
        // by folder.
        return place(*this) < place(other);
      default:
        // Kind and message compare by their shown text, with the place breaking ties.
        return std::tuple(text(column), place(*this)) <
               std::tuple(other.text(column), place(other));
    }
  }
};

}  // namespace

FindingsPanel::FindingsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FindingsPanel"));
  // Both filters start checked, so every finding shows at first.
  chkErrors_ = new QCheckBox(tr("&Errors"));
  chkErrors_->setObjectName(QStringLiteral("chkFindingsErrors"));
  chkErrors_->setChecked(true);
  chkWarnings_ = new QCheckBox(tr("&Warnings"));
  chkWarnings_->setObjectName(QStringLiteral("chkFindingsWarnings"));
  chkWarnings_->setChecked(true);
  lstFindings_ = new QTreeWidget;
  lstFindings_->setObjectName(QStringLiteral("lstFindings"));
  lstFindings_->setAccessibleName(tr("Findings"));
  lstFindings_->setHeaderLabels({tr("Line"), tr("Column"), tr("Kind"), tr("Message"), tr("File")});
  lstFindings_->setRootIsDecorated(false);
  lstFindings_->setUniformRowHeights(true);
  lstFindings_->header()->setStretchLastSection(false);
  // Only the message column stretches, and the last section no longer takes the leftover width.
  lstFindings_->header()->setSectionResizeMode(kMessageColumn, QHeaderView::Stretch);
  lstFindings_->setSortingEnabled(true);
  // The list opens sorted by file, which through the tie rule means file, line, column.
  lstFindings_->sortByColumn(kFileColumn, Qt::AscendingOrder);

  auto* filters = new QHBoxLayout;
  filters->setContentsMargins(4, 0, 4, 0);
  filters->addWidget(chkErrors_);
  filters->addWidget(chkWarnings_);
  filters->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(filters);
  column->addWidget(lstFindings_, 1);

  connect(chkErrors_, &QCheckBox::toggled, this, &FindingsPanel::ApplyFilter);
  connect(chkWarnings_, &QCheckBox::toggled, this, &FindingsPanel::ApplyFilter);
  connect(lstFindings_, &QTreeWidget::itemDoubleClicked, this, &FindingsPanel::ChooseFinding);
}

void FindingsPanel::ShowFindings(const std::vector<CheckFinding>& findings) {
  // Sorting is off while rows are added, so the list sorts once when it is turned back on.
  lstFindings_->setSortingEnabled(false);
  lstFindings_->clear();
  QList<QTreeWidgetItem*> rows;
  for (const CheckFinding& finding : findings) {
    const QString file = QString::fromStdString(finding.file);
    auto* row = new FindingRow;
    row->setData(0, kFindingLineRole, finding.spot.line);
    row->setData(0, kFindingColumnRole, finding.spot.column);
    row->setData(0, kFindingFileRole, file);
    row->setData(0, kFindingErrorRole, finding.IsError());
    row->setText(kLineColumn, QString::number(finding.spot.line));
    row->setText(kColumnColumn, QString::number(finding.spot.column));
    // The kind's text is for display; the filter uses the stored error flag, not this text.
    row->setText(kKindColumn, finding.IsError() ? tr("error") : tr("warning"));
    row->setText(kMessageColumn, QString::fromStdString(finding.message));
    // The column shows only the file's name, with the full path as its tool tip.
    row->setText(kFileColumn, QFileInfo(file).fileName());
    row->setToolTip(kFileColumn, file);
    rows << row;
  }
  lstFindings_->addTopLevelItems(rows);
  lstFindings_->setSortingEnabled(true);
  // New rows start visible, so the current checkbox states are applied to them.
  ApplyFilter();
}

void FindingsPanel::ApplyFilter() {
  for (int i = 0; i < lstFindings_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lstFindings_->topLevelItem(i);
    const bool error = row->data(0, kFindingErrorRole).toBool();
    // Each row follows the box of its own kind: an unchecked "Errors" hides error rows only.
    row->setHidden(!(error ? chkErrors_ : chkWarnings_)->isChecked());
  }
}

void FindingsPanel::ChooseFinding(QTreeWidgetItem* item) {
  // A null item emits nothing; the line comes from the stored number, not the shown text.
  if (item)
    emit FindingChosen(item->data(0, kFindingFileRole).toString(),
                       item->data(0, kFindingLineRole).toInt());
}
