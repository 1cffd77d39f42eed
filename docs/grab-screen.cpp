// Saves the whole X screen as a PNG: docs/screenshot.sh takes the README's picture with it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("Usage: grab-screen OUTPUT.png\n", stderr);
    return 2;
  }
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
  return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
