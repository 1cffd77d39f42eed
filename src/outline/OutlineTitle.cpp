/*
 * Makes a bold label, padded and as tall as one line, in the active highlight colours.
 */
#include "outline/OutlineTitle.h"

OutlineTitle::OutlineTitle(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setObjectName("lblTreeTitle");
  setAutoFillBackground(true);
  QPalette colours = palette();
  // A colour set without a group applies to every group, so the title keeps the active colours
  // while the window is inactive.
  colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::WindowText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setContentsMargins(4, 1, 4, 1);
  // The height is fixed only after the bold font and the margins are set, since both change the
  // size hint.
  setFixedHeight(sizeHint().height());
}
