#include "ui/ListEntrySizes.h"

#include <QChildEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <array>
#include <optional>

namespace {

// Every entry has the picture, margins and height of the first; only its text is measured,
// by the advances of its characters (shaping each entry's text costs more than the rest of
// the list together).
class AdvanceSizedDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!besidesText_) {
      const QSize first = QStyledItemDelegate::sizeHint(option, index);
      metrics_.emplace(option.font);
      besidesText_ = QSize(first.width() - TextWidth(text), first.height());
    }
    return {TextWidth(text) + besidesText_->width(), besidesText_->height()};
  }

 private:
  int TextWidth(const QString& text) const {
    int width = 0;
    for (QChar character : text) {
      const char16_t code = character.unicode();
      if (code >= advances_.size()) return metrics_->horizontalAdvance(text);
      if (advances_[code] < 0) advances_[code] = metrics_->horizontalAdvance(character);
      width += advances_[code];
    }
    return width;
  }

  mutable std::optional<QSize> besidesText_;
  mutable std::optional<QFontMetrics> metrics_;
  mutable std::array<int, 256> advances_ = MakeUnknownAdvances();

  static std::array<int, 256> MakeUnknownAdvances() {
    std::array<int, 256> advances;
    advances.fill(-1);
    return advances;
  }
};

}  // namespace

ListEntrySizes::ListEntrySizes(QObject& control) : QObject(&control) {
  control.installEventFilter(this);
}

// A child is announced while it is being made; it is a list once it is polished, which the view
// does before it asks for the first size.
bool ListEntrySizes::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() != QEvent::ChildAdded) return false;
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) child->installEventFilter(this);
  } else if (event->type() == QEvent::Polish) {
    watched->removeEventFilter(this);
    if (auto* list = qobject_cast<QListWidget*>(watched)) {
      auto* delegate = new AdvanceSizedDelegate(list);
      delegate->setObjectName(QStringLiteral("advanceSizedDelegate"));
      list->setItemDelegate(delegate);
    }
  }
  return false;
}
