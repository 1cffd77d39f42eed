#pragma once

#include <QWidget>
#include <string>

class OutlineTitle;
class QTreeWidget;

// One document's bookmarks list beside its object tree: the title and the two-column list
// ("Pos", "Label"), and the document's file name under which its bookmarks are kept. Adding,
// storing and choosing bookmarks come with the bookmarks work.
class CONBookmarks : public QWidget {
  Q_OBJECT
 public:
  explicit CONBookmarks(QWidget* parent = nullptr);

  const std::string& Filename() const { return filename_; }
  void SetFilename(const std::string& filename) { filename_ = filename; }

  QTreeWidget* List() const { return lvwBookmarks_; }

 private:
  OutlineTitle* lblTreeTitle_;
  QTreeWidget* lvwBookmarks_;
  std::string filename_;
};
