#include "outline/CONBookmarks.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "outline/OutlineTitle.h"

CONBookmarks::CONBookmarks(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  lblTreeTitle_ = new OutlineTitle(QStringLiteral("Bookmarks"), this);
  lvwBookmarks_ = new QTreeWidget(this);
  lvwBookmarks_->setObjectName("lvwBookmarks");
  lvwBookmarks_->setRootIsDecorated(false);
  lvwBookmarks_->setUniformRowHeights(true);
  lvwBookmarks_->setHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Label")});
  lvwBookmarks_->header()->resizeSection(0, 60);
  column->addWidget(lblTreeTitle_);
  column->addWidget(lvwBookmarks_, 1);
}
