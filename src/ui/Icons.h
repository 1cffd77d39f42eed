#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the program. Toolbar pictures come from the desktop's icon theme when it has
// them and from our own small drawings otherwise, so the toolbars look right without a theme.
QIcon ThemedIcon(const char* themeName, const char* ownName);
// One of our own drawings, by its file name without ".svg" ("tree-star").
QIcon OwnIcon(const char* ownName);
// The window icon, the resource "QUILLMARK".
QIcon ApplicationIcon();
// One of our own drawings drawn to fill exactly this size, on a transparent background.
QPixmap OwnPicture(const char* ownName, const QSize& size);
// The splash window's picture, 500 by 250 pixels.
QPixmap SplashArt();
