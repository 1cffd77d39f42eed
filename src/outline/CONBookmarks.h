#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "settings/BookmarkList.h"

class OutlineTitle;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// One document's bookmarks list beside its object tree: the title and the two-column list
// ("Line:Col", "Label") of named character positions, in text order. The bookmarks follow the edits of the text
// (TextChanging) and are kept in the settings store under the document's file name, with
// their positions in the text as last saved. Labels are UTF-8 text.
class CONBookmarks : public QWidget {
  Q_OBJECT
 public:
  explicit CONBookmarks(QWidget* parent = nullptr);

  bool DoesBookmarkExist(long position) const;
  // Adds a bookmark, stores the list and shows it.
  void AddBookmark(const std::string& label, long position);

  // The document's file name, the key of its stored bookmarks. The first name a document
  // gets merges the stored bookmarks into the list; a later one moves the stored entry.
  const std::string& Filename() const { return filename_; }
  void SetFilename(const std::string& filename);

  // Before `removed` characters at `position` make way for `inserted` ones.
  void TextChanging(long position, long removed, long inserted);
  void TextChangedMany(const std::vector<TextChange>& changes);
  // The text as it is now is the saved one: its positions are stored.
  void MarkSaved();
  // The saved text is read again: back to the stored positions (shown once the load is over).
  void RevertToSaved();
  // The current positions, in list order.
  std::vector<long> Positions() const;
  // The position of the bookmark a row of the list shows.
  long RowPosition(const QTreeWidgetItem* row) const;

  // Where a position lies in the text: 1-based line and column. Until one is given, the list
  // shows the positions themselves.
  using PlaceFinder = std::function<std::pair<long, long>(long position)>;
  void SetPlaceFinder(PlaceFinder placeOf);

  QTreeWidget* List() const { return lvwBookmarks_; }
  QMenu* ItemMenu() const { return mnuItem_; }

 signals:
  // The user chose the bookmark at this position.
  void BookmarkClicked(long position);
  // Bookmarks were added, removed or moved (once a change of the text is over).
  void PositionsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void LoadBookmarks();
  void RenameBookmarks(const std::string& filename);
  void Store() const;
  void ShowRows();
  void ShowPositions();
  // Once the current change of the text is over.
  void ShowPositionsLater();
  QTreeWidgetItem* SelectedRow() const;
  void GotoSelected();
  void RemoveSelected();
  void ClearAll();

  OutlineTitle* lblTreeTitle_;
  QTreeWidget* lvwBookmarks_;
  QMenu* mnuItem_;
  QAction* mnuItemGoto_;
  std::string filename_;
  BookmarkList bookmarks_;
  PlaceFinder placeOf_;
  // Moved bookmarks wait to be shown until the change of the text is over.
  bool positionsDue_ = false;
};
