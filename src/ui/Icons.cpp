/*
 * Builds icons and pixmaps from SVG files in the ":/icons" resource bundle, which every entry
 * point registers first. ThemedIcon prefers the desktop theme and falls back to OwnIcon; each
 * pixmap is an SVG rendered to fill a picture of fixed size.
 */
#include "ui/Icons.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library, so they are registered by hand before first use.
static void RegisterIconResources() {
  // A function-local static is initialised once, so Q_INIT_RESOURCE runs only on the first call of
  // all.
  static const bool registered = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)registered;
}

QIcon OwnIcon(const char* ownName) {
  RegisterIconResources();
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(ownName)));
}

QIcon ThemedIcon(const char* themeName, const char* ownName) {
  // A null or empty theme name goes straight to the bundled drawing.
  if (themeName && *themeName && QIcon::hasThemeIcon(QLatin1String(themeName)))
    return QIcon::fromTheme(QLatin1String(themeName));
  return OwnIcon(ownName);
}

QIcon ApplicationIcon() {
  RegisterIconResources();
  return QIcon(QStringLiteral(":/icons/QUILLMARK"));
}

QPixmap OwnPicture(const char* ownName, const QSize& size) {
  RegisterIconResources();
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(ownName)));
  QPainter painter(&picture);
  renderer.render(&painter);
  return picture;
}

QPixmap SplashArt() {
  RegisterIconResources();
  QPixmap picture(500, 250);
  picture.fill(Qt::black);
  QSvgRenderer renderer(QStringLiteral(":/icons/splash.svg"));
  QPainter painter(&picture);
  renderer.render(&painter);
  return picture;
}
