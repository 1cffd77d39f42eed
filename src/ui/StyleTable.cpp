/*
 * Maps each distinct resolved character format to one Scintilla style number and sends that
 * style's font, size, colours and attributes to the control. SetBase starts everything again: it
 * defines the default style, copies it to every style, then defines style 0 as the plain format.
 * StyleFor reuses a known format's number; otherwise it takes the next free number and either
 * defines the style at once or, between HoldDefinitions and DefineHeld, only records the format so
 * that DefineHeld defines it later.
 */
#include "ui/StyleTable.h"

#include <Qsci/qsciscintillabase.h>

#include "ui/Windows1252Glyphs.h"

namespace {

constexpr long kWhite = 0xFFFFFF;

// Scintilla reserves 32 to 39 for its own purposes (default, line numbers, braces, ...).
std::vector<int> UsableStyleNumbers() {
  std::vector<int> numbers;
  // Pushed from high to low so that the back, which StyleFor takes first, is 1: numbers go out
  // from 1 to 31, then from 40 to 127, 119 in all, while 0 stays the plain style.
  for (int n = 127; n >= 40; --n)
    numbers.push_back(n);
  for (int n = 31; n >= 1; --n)
    numbers.push_back(n);
  return numbers;
}

}  // namespace

StyleTable::StyleTable(QsciScintillaBase& control)
    : control_(control), formats_(QsciScintillaBase::STYLE_MAX + 1) {
  // The name is empty and baseSize_ is passed back unchanged, so the first base is size 10 and no
  // font name is sent.
  SetBase(std::string(), baseSize_);
}

void StyleTable::SetBase(const std::string& fontName, int fontSize) {
  if (!fontName.empty()) baseName_ = fontName;
  if (fontSize > 0) baseSize_ = fontSize;
  styles_.clear();
  held_.clear();
  freeNumbers_ = UsableStyleNumbers();
  TextFormat plain;
  plain.fontName = baseName_;
  plain.fontSize = baseSize_;
  Define(QsciScintillaBase::STYLE_DEFAULT, plain);
  // STYLECLEARALL copies the default style just defined to every style, which is why style 0 is
  // defined after it and not before.
  control_.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  Define(kPlainStyle, plain);
  styles_[plain] = kPlainStyle;
}

int StyleTable::StyleFor(const TextFormat& format) {
  // Resolving first lets a format with an empty name or zero size share one number with the same
  // format spelled out in base values, whatever its strikethrough.
  const TextFormat resolved = Resolved(format);
  auto found = styles_.find(resolved);
  if (found != styles_.end()) return found->second;
  if (freeNumbers_.empty()) return kPlainStyle;
  const int style = freeNumbers_.back();
  freeNumbers_.pop_back();
  styles_[resolved] = style;
  if (holding_) {
    // Recorded now, so FormatOf answers for the number before its style is sent.
    formats_[size_t(style)] = resolved;
    held_.push_back(style);
  } else {
    Define(style, resolved);
  }
  return style;
}

void StyleTable::HoldDefinitions() {
  holding_ = true;
}

void StyleTable::DefineHeld() {
  holding_ = false;
  const std::vector<int> held = std::move(held_);
  held_.clear();
  for (int style : held)
    Define(style, formats_[size_t(style)]);
}

TextFormat StyleTable::FormatOf(int style) const {
  if (style < 0 || style >= int(formats_.size())) return formats_[kPlainStyle];
  return formats_[style];
}

TextFormat StyleTable::Resolved(TextFormat format) const {
  if (format.fontName.empty()) format.fontName = baseName_;
  if (format.fontSize <= 0) format.fontSize = baseSize_;
  format.strikethrough = false;
  return format;
}

void StyleTable::Define(int style, const TextFormat& format) {
  using Sci = QsciScintillaBase;
  if (!format.fontName.empty()) {
    UseWindows1252GlyphsWith(QString::fromStdString(format.fontName));
    control_.SendScintilla(Sci::SCI_STYLESETFONT, uintptr_t(style), format.fontName.c_str());
  }
  control_.SendScintilla(Sci::SCI_STYLESETSIZE, style, long(format.fontSize));
  control_.SendScintilla(Sci::SCI_STYLESETFORE, style, format.color & 0xFFFFFF);
  control_.SendScintilla(Sci::SCI_STYLESETBACK, style, kWhite);
  control_.SendScintilla(Sci::SCI_STYLESETBOLD, style, long(format.bold));
  control_.SendScintilla(Sci::SCI_STYLESETITALIC, style, long(format.italic));
  control_.SendScintilla(Sci::SCI_STYLESETUNDERLINE, style, long(format.underline));
  if (style < int(formats_.size())) formats_[style] = format;
}
