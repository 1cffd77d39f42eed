/*
 * Loads the glyph font and records its family in a function-local static, which later substitution
 * calls read; nothing is substituted until the install has succeeded.
 */
#include "ui/Windows1252Glyphs.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

QString& GlyphsFamily() {
  static QString family;
  return family;
}

}  // namespace

void InstallWindows1252Glyphs(const QString& folder) {
  const int font = QFontDatabase::addApplicationFont(folder + "/windows-1252-glyphs.ttf");
  // On a failed load the recorded family stays empty, and every later substitution call returns
  // without effect.
  if (font < 0) return;
  const QStringList families = QFontDatabase::applicationFontFamilies(font);
  if (!families.isEmpty()) GlyphsFamily() = families.front();
}

void UseWindows1252GlyphsWith(const QString& family) {
  const QString& glyphs = GlyphsFamily();
  // The check stops the same substitute being added twice to a family.
  if (glyphs.isEmpty() || family.isEmpty() || QFont::substitutes(family).contains(glyphs)) return;
  QFont::insertSubstitution(family, glyphs);
}
