/*
 * Shows one document's BookmarkList in a two-column list and keeps that list in step with the
 * settings store. Each row holds the bookmark's index in the list and its position, which is the
 * sort key. ShowRows rebuilds every row after bookmarks are added, removed, cleared or loaded.
 * ShowPositions only rewrites the position text and sort keys when the text's edits move
 * bookmarks, and that refresh is queued so a burst of edits is shown once. Each change to the list
 * is followed by Store, which writes only once the document has a name. Mouse releases on the
 * list's viewport come through eventFilter.
 */
#include "outline/CONBookmarks.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ModString.h"
#include "outline/OutlineTitle.h"
#include "settings/AppSettings.h"

namespace {

constexpr int kPosColumnWidth = 60;
// A row's bookmark: its index in the list; and its position, by which the rows are sorted.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;

// A row of the list, in text order whatever its place shows.
class BookmarkRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // With column 0 sorted, rows order by their numeric position, not by the "Line:Col" text. As
  // strings, "10:1" would sort before "9:1". Sorting by any other column uses the default text
  // comparison.
  bool operator<(const QTreeWidgetItem& other) const override {
    if (treeWidget()->sortColumn() != 0) return QTreeWidgetItem::operator<(other);
    return data(0, kPositionRole).toLongLong() < other.data(0, kPositionRole).toLongLong();
  }
};

// A name of nothing but spaces counts as no name: the bookmarks of such a document stay in the
// list only and are not stored.
bool IsBlankBookmarkName(const std::string& name) {
  return TrimSpaces(name).empty();
}

}  // namespace

CONBookmarks::CONBookmarks(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  lblTreeTitle_ = new OutlineTitle(QStringLiteral("Bookmarks"), this);
  lvwBookmarks_ = new QTreeWidget(this);
  lvwBookmarks_->setObjectName("lvwBookmarks");
  lvwBookmarks_->setAccessibleName(QStringLiteral("Bookmarks"));
  lvwBookmarks_->setRootIsDecorated(false);
  lvwBookmarks_->setUniformRowHeights(true);
  lvwBookmarks_->setHeaderLabels({QStringLiteral("Line:Col"), QStringLiteral("Label")});
  // Wide enough for its caption.
  lvwBookmarks_->header()->resizeSection(
      0, std::max(kPosColumnWidth, lvwBookmarks_->header()->sectionSizeHint(0)));
  lvwBookmarks_->sortByColumn(0, Qt::AscendingOrder);
  // Clicks land on the viewport, not on the tree widget itself, so the filter watches the
  // viewport.
  lvwBookmarks_->viewport()->installEventFilter(this);
  column->addWidget(lblTreeTitle_);
  column->addWidget(lvwBookmarks_, 1);
  BuildMenu();
}

void CONBookmarks::BuildMenu() {
  mnuItem_ = new QMenu(QStringLiteral("Item"), this);
  mnuItem_->setObjectName("mnuItem");
  const auto add = [this](const char* name, const QString& caption) {
    QAction* item = mnuItem_->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
  };
  mnuItemGoto_ = add("mnuItemGoto", QStringLiteral("&Goto"));
  QAction* remove = add("mnuItemRemove", QStringLiteral("&Remove"));
  mnuItem_->addSeparator();
  QAction* clear = add("mnuItemClear", QStringLiteral("&Clear"));
  // Present for its place in the menu; it has no action.
  add("mnuItemImportExport", QStringLiteral("&Import/Export..."))->setEnabled(false);
  mnuItem_->setDefaultAction(mnuItemGoto_);
  connect(mnuItemGoto_, &QAction::triggered, this, &CONBookmarks::GotoSelected);
  connect(remove, &QAction::triggered, this, &CONBookmarks::RemoveSelected);
  connect(clear, &QAction::triggered, this, &CONBookmarks::ClearAll);
}

bool CONBookmarks::DoesBookmarkExist(long position) const {
  return bookmarks_.Contains(position);
}

void CONBookmarks::AddBookmark(const std::string& label, long position) {
  bookmarks_.Add(label, position);
  Store();
  ShowRows();
}

void CONBookmarks::SetFilename(const std::string& filename) {
  // The first name merges in the stored bookmarks; after that, a new name moves the stored entry
  // and keeps the list as it is. Example: "" then "a.con" loads the stored bookmarks; "a.con" then
  // "b.con" renames them in the store.
  if (filename == filename_) return;
  if (!IsBlankBookmarkName(filename_)) {
    RenameBookmarks(filename);
    return;
  }
  filename_ = filename;
  LoadBookmarks();
}

// The bookmarks held (of an untitled document) come first, then the stored ones.
void CONBookmarks::LoadBookmarks() {
  bookmarks_.Merge(AppSettings().ReadBookmarks(filename_));
  // Writing back right away puts the bookmarks that were held before the name into the store as
  // well.
  Store();
  ShowRows();
}

void CONBookmarks::RenameBookmarks(const std::string& filename) {
  // The stored entry moves first; Store then writes the current list under the new name.
  AppSettings().ChangeBookmarks(filename_, filename);
  filename_ = filename;
  Store();
}

// An untitled document's bookmarks wait in the list for its first name.
void CONBookmarks::Store() const {
  if (!IsBlankBookmarkName(filename_)) AppSettings().WriteBookmarks(filename_, bookmarks_.StoredText());
}

// The rows and the editor's symbols follow once the change is over: one edit of many lines
// (an indent) moves the bookmarks many times.
void CONBookmarks::TextChanging(long position, long removed, long inserted) {
  // A refresh is queued only when the list reports that a bookmark moved.
  if (bookmarks_.TextChanging(position, removed, inserted)) ShowPositionsLater();
}

void CONBookmarks::TextChangedMany(const std::vector<TextChange>& changes) {
  if (bookmarks_.TextChangedMany(changes)) ShowPositionsLater();
}

void CONBookmarks::ShowPositionsLater() {
  // Every change made before the event loop runs again shares the one queued refresh. The flag is
  // cleared inside the call, before ShowPositions runs, so a change made after that queues a new
  // refresh.
  if (positionsDue_) return;
  positionsDue_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        positionsDue_ = false;
        ShowPositions();
      },
      Qt::QueuedConnection);
}

void CONBookmarks::MarkSaved() {
  // The list records its current positions as the saved ones, and Store then writes them to the
  // settings.
  bookmarks_.MarkSaved();
  Store();
}

void CONBookmarks::RevertToSaved() {
  bookmarks_.RevertToSaved();
  ShowPositionsLater();
}

std::vector<long> CONBookmarks::Positions() const {
  std::vector<long> positions;
  for (const BookmarkList::Bookmark& item : bookmarks_.Items())
    positions.push_back(item.position);
  return positions;
}

void CONBookmarks::SetPlaceFinder(PlaceFinder placeOf) {
  placeOf_ = std::move(placeOf);
  // Refreshes at once so the first column switches from raw positions to line and column.
  ShowPositions();
}

void CONBookmarks::ShowRows() {
  // Sorting stays off while rows are added, so the list is not re-sorted for each row. Each row
  // records its bookmark's index in Items(), which is why the rows are rebuilt whenever bookmarks
  // are added or removed.
  lvwBookmarks_->setSortingEnabled(false);
  lvwBookmarks_->clear();
  const auto& items = bookmarks_.Items();
  for (size_t index = 0; index < items.size(); ++index) {
    auto* row = new BookmarkRow(lvwBookmarks_);
    row->setData(0, kIndexRole, int(index));
    row->setText(1, QString::fromStdString(items[index].label));
  }
  ShowPositions();
}

void CONBookmarks::ShowPositions() {
  // Sorting stays off while the sort keys change; turning it back on sorts the rows once by their
  // new positions.
  lvwBookmarks_->setSortingEnabled(false);
  const auto& items = bookmarks_.Items();
  for (int i = 0; i < lvwBookmarks_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvwBookmarks_->topLevelItem(i);
    // The row's stored index picks its bookmark, so this works whatever order the sort has put the
    // rows in.
    const long position = items[size_t(row->data(0, kIndexRole).toInt())].position;
    row->setData(0, kPositionRole, qlonglong(position));
    if (placeOf_) {
      const auto [line, column] = placeOf_(position);
      // Example: a place finder that returns (12, 5) shows "12:5"; without a place finder,
      // position 340 shows "340".
      row->setText(0, QStringLiteral("%1:%2").arg(line).arg(column));
    } else {
      row->setText(0, QString::number(position));
    }
  }
  lvwBookmarks_->setSortingEnabled(true);
  // Emitted after every refresh, including the ones ShowRows makes.
  emit PositionsChanged();
}

QTreeWidgetItem* CONBookmarks::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvwBookmarks_->selectedItems();
  // The first selected row, or nullptr when nothing is selected; the Goto and Remove items do
  // nothing without one.
  return selected.isEmpty() ? nullptr : selected.front();
}

long CONBookmarks::RowPosition(const QTreeWidgetItem* row) const {
  return bookmarks_.Items()[size_t(row->data(0, kIndexRole).toInt())].position;
}

void CONBookmarks::GotoSelected() {
  if (const QTreeWidgetItem* row = SelectedRow()) emit BookmarkClicked(RowPosition(row));
}

void CONBookmarks::RemoveSelected() {
  const QTreeWidgetItem* row = SelectedRow();
  if (!row) return;
  // Removes the bookmark by its position, then stores the list and rebuilds the rows, since the
  // indexes in the rows are no longer valid.
  bookmarks_.Remove(RowPosition(row));
  Store();
  ShowRows();
}

void CONBookmarks::ClearAll() {
  bookmarks_.Clear();
  Store();
  ShowRows();
}

// A left click on a row goes to its bookmark; a right click on a row offers the menu without
// moving the caret.
bool CONBookmarks::eventFilter(QObject* watched, QEvent* event) {
  // The filter acts on the release, not the press, so the view has already handled the press.
  if (watched == lvwBookmarks_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* row = lvwBookmarks_->itemAt(mouse->position().toPoint());
    // The left click is not consumed, so the view still handles the release.
    if (row && mouse->button() == Qt::LeftButton) {
      emit BookmarkClicked(RowPosition(row));
    } else if (row && mouse->button() == Qt::RightButton) {
      // Making the row current first means Goto and Remove act on the row that was right-clicked.
      // Returning true keeps the view from handling this release.
      lvwBookmarks_->setCurrentItem(row);
      mnuItem_->popup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
