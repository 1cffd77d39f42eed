#pragma once

#include <map>
#include <string>
#include <vector>

class QsciScintillaBase;

// A character format as the colouring settings describe it.
struct TextFormat {
  std::string fontName;  // empty: the base font
  int fontSize = 0;      // 0 or less: the base size
  long color = 0;        // red + 256 * green + 65536 * blue
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;  // drawn by an indicator, not by the style

  auto operator<=>(const TextFormat&) const = default;
};

// Gives each distinct character format one Scintilla style number and defines that style
// completely. Style 0 is the base font in black. Scintilla has no strikethrough style, so
// `strikethrough` plays no part here.
//
// Scintilla drops its drawing pixmaps (the margins' among them) whenever a style changes and
// makes them again only at certain points of a paint; a style defined while the control paints
// (colouring answers the control's request for styles from inside its paint) leaves the rest of
// that paint drawing with pixmaps that are gone. So while the control paints, the table hands
// out style numbers at once and defines their styles once the paint is over.
class StyleTable {
 public:
  static constexpr int kPlainStyle = 0;

  explicit StyleTable(QsciScintillaBase& control);

  // The base font of the whole text; forgets every other style (the text must be restyled).
  void SetBase(const std::string& fontName, int fontSize);
  const std::string& BaseFontName() const { return baseName_; }
  int BaseFontSize() const { return baseSize_; }

  // The style of a format, defined on first use. When every style number is taken the
  // surplus formats share the plain style.
  int StyleFor(const TextFormat& format);
  // The format a style number stands for (strikethrough false).
  TextFormat FormatOf(int style) const;

  // Held from the start to the end of the control's paint: styles handed out meanwhile are
  // defined when the hold ends, which has the control paint again.
  void HoldDefinitions();
  void DefineHeld();

 private:
  TextFormat Resolved(TextFormat format) const;
  void Define(int style, const TextFormat& format);

  QsciScintillaBase& control_;
  std::string baseName_;
  int baseSize_ = 10;
  std::map<TextFormat, int> styles_;
  std::vector<TextFormat> formats_;  // by style number
  std::vector<int> freeNumbers_;     // still unused, the next one last
  bool holding_ = false;
  std::vector<int> held_;  // handed out while held, not yet defined
};
