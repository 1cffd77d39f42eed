// Colouring: the colours of the text are a function of the parser's view of it and of the
// settings — each block in its structure's style, keywords in the keyword style, comments in
// the comment style — worked out for the text about to be shown. Edits and the parser's
// changes mark text as unstyled; the control asks for styles before it shows such text.
// Colouring never enters the undo history and never changes the dirty flag.
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "analysis/CParser.h"
#include "core/ModMain.h"
#include "core/ModString.h"
#include "core/ModTag.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "editor/UnstyledText.h"
#include "settings/AppSettings.h"
#include "ui/RichEdit.h"

namespace {

const std::string kKeywordStyle = "AutoFormat_[Keywords]";
const std::string kCommentStyle = "AutoFormat_[Comments]";

// The editor size the element formats are written for (the shipped editor size). An element
// keeps only its difference from it, so that every element follows the editor's size.
constexpr int kElementsBaseSize = 10;

int ElementFontSize(int elementSize, int editorSize) {
  if (elementSize <= 0) return 0;  // the editor's size
  return std::max(1, editorSize + elementSize - kElementsBaseSize);
}

TextFormat StyleFromSetting(const std::string& settingKey, int editorSize) {
  const std::string tags = AppSettings().ReadSetting(settingKey);
  TextFormat format;
  format.color = ToLong(GetTag(tags, "fontcolor"));
  format.fontName = GetTag(tags, "fontname");
  format.fontSize = ElementFontSize(ToInteger(GetTag(tags, "fontsize")), editorSize);
  format.bold = GetTag(tags, "fontbold") == "yes";
  format.italic = GetTag(tags, "fontitalic") == "yes";
  format.underline = GetTag(tags, "fontunderline") == "yes";
  format.strikethrough = GetTag(tags, "fontstrikethru") == "yes";
  return format;
}

// The formats one stretch is coloured with, numbered as they are first met; each setting is
// read once per stretch. Number 0 is the plain style.
class StylePalette {
 public:
  explicit StylePalette(StyleTable& styles)
      : styles_(styles), entries_{{StyleTable::kPlainStyle, {}}} {}

  uint8_t Of(const std::string& settingKey) {
    const auto found = numbers_.find(settingKey);
    if (found != numbers_.end()) return found->second;
    const TextFormat format = StyleFromSetting(settingKey, styles_.BaseFontSize());
    entries_.push_back({styles_.StyleFor(format), format});
    return numbers_[settingKey] = uint8_t(entries_.size() - 1);
  }
  char Style(uint8_t number) const { return char(entries_[number].style); }
  const TextFormat& Format(uint8_t number) const { return entries_[number].format; }

 private:
  struct Entry {
    int style;
    TextFormat format;
  };
  StyleTable& styles_;
  std::vector<Entry> entries_;
  std::map<std::string, uint8_t> numbers_;
};

}  // namespace

void CONEditor::FormatCode() {
  m_bColored = true;
  RestyleAll();
}

void CONEditor::ClearColoring() {
  m_bColored = false;
  RestyleAll();
}

void CONEditor::SetFont(const std::string& fontName, const std::string& fontSize) {
  rtb->SetBaseFont(TrimSpaces(fontName).empty() ? std::string() : fontName,
                   TrimSpaces(fontSize).empty() ? 0 : ToInteger(fontSize));
  RestyleAll();
}

void CONEditor::SetLineNumbers(bool shown) {
  rtb->SetLineNumbers(shown);
}

bool CONEditor::LineNumbers() const {
  return rtb->LineNumbers();
}

void CONEditor::RestyleAll() {
  if (m_bColored) DefineElementStyles();
  m_oUnstyled->Clear();
  MarkUnstyled(0, size_t(rtb->Length()));
}

// Every element's style is there before the text is shown in it: a style the control is told
// of while it paints is defined only after that paint, which would show the text plain first.
void CONEditor::DefineElementStyles() {
  StylePalette palette(rtb->Styles());
  palette.Of(kKeywordStyle);
  palette.Of(kCommentStyle);
  if (const CDefinition* definition = m_oParser->Definition())
    for (const auto& structure : definition->Structures())
      palette.Of("AutoFormat_" + structure->StructureName());
}

// Text that is shown is styled at the next paint, which the control asks for.
void CONEditor::MarkUnstyled(size_t start, size_t end) {
  m_oUnstyled->Add(start, end);
  if (m_bStyling) return;
  rtb->SetEndStyled(long(m_oUnstyled->First(size_t(rtb->Length()))));
  rtb->viewport()->update();
}

void CONEditor::StyleShownText() {
  for (const RichEdit::Range& shown : rtb->ShownStretches())
    StyleText(shown.start, shown.start + shown.length);
}

void CONEditor::StyleText(long start, long end) {
  if (m_bStyling) return;
  m_bStyling = true;
  try {
    // The lexing follows the text before anything is coloured by it; what it changes is
    // marked unstyled meanwhile.
    m_oParser->Lexer();
    for (const auto& [from, to] : m_oUnstyled->Take(size_t(start), size_t(end))) {
      // Whole lines: an edit may have changed the words around it.
      const long lineStart = rtb->LineStart(rtb->LineFromChar(long(from)));
      const long lastLine = rtb->LineFromChar(long(to) - 1);
      const long lineEnd =
          lastLine + 1 < rtb->LineCount() ? rtb->LineStart(lastLine + 1) : rtb->Length();
      StyleStretch(lineStart, lineEnd);
    }
  } catch (...) {
    m_bStyling = false;
    throw;
  }
  m_bStyling = false;
  rtb->SetEndStyled(long(m_oUnstyled->First(size_t(rtb->Length()))));
}

void CONEditor::StyleStretch(long start, long end) {
  StylePalette palette(rtb->Styles());
  std::vector<uint8_t> formats(size_t(end - start), 0);
  auto fill = [&](size_t from, size_t to, uint8_t format) {
    from = std::max(from, size_t(start));
    to = std::min(to, size_t(end));
    if (from < to)
      std::fill(formats.begin() + long(from - start), formats.begin() + long(to - start), format);
  };
  if (m_bColored) {
    m_oParser->ForEachBlockIn(
        size_t(start), size_t(end), [&](const CBlock& block, CParser::Place place) {
          const auto structure = block.Structure();
          const std::string name = structure ? structure->StructureName() : "";
          fill(place.start, place.end, palette.Of("AutoFormat_" + name));
        });
    if (SettingIsOn("AutoFormat_EnableKeywords")) {
      const uint8_t keyword = palette.Of(kKeywordStyle);
      m_oParser->ForEachKeyword(
          size_t(start), size_t(end),
          [&](size_t at, size_t length, const auto&) { fill(at, at + length, keyword); });
    }
    const ScriptLexer& lexer = m_oParser->Lexer();
    for (size_t i = lexer.FirstEndingAfter(size_t(start)); i < lexer.Count(); ++i) {
      const ScriptLexer::Range range = lexer.At(i);
      if (range.start >= size_t(end)) break;
      if (range.kind != ScriptLexer::Kind::Text)
        fill(range.start, range.end, palette.Of(kCommentStyle));
    }
  }
  std::string styles(formats.size(), '\0');
  std::vector<RichEdit::Strike> struck;
  for (size_t i = 0; i < formats.size(); ++i) {
    styles[i] = palette.Style(formats[i]);
    const TextFormat& format = palette.Format(formats[i]);
    if (!format.strikethrough) continue;
    if (!struck.empty() && struck.back().start + struck.back().length == start + long(i) &&
        struck.back().color == format.color)
      ++struck.back().length;
    else
      struck.push_back({start + long(i), 1, format.color});
  }
  rtb->ApplyStyles(start, styles, struck);
}
