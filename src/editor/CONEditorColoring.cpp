// Colouring: blocks in their structure's style, keywords in the keyword style, the typing
// format, typed keywords. Colouring is styling of the text control: it never enters the undo
// history and never changes the dirty flag.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "analysis/CParser.h"
#include "analysis/KeywordIndex.h"
#include "core/ModString.h"
#include "core/ModTag.h"
#include "settings/AppSettings.h"
#include "core/ModMain.h"
#include "editor/BlockPlaces.h"
#include "editor/CONEditor.h"
#include "ui/RichEdit.h"

namespace {

// The typed-keyword check looks no further back than this.
constexpr long kTypedKeywordReach = 32755;
const std::string kKeywordStyle = "AutoFormat_[Keywords]";

std::string StyleKey(const CBlock& block) {
  return "AutoFormat_" + (block.Structure() ? block.Structure()->StructureName() : std::string());
}

bool EndsWithIgnoringCase(std::string_view text, const std::string& name) {
  if (name.size() > text.size()) return false;
  return std::equal(name.begin(), name.end(), text.end() - long(name.size()),
                    [](char a, char b) { return UpperCase(a) == UpperCase(b); });
}

// Views into the blocks' texts: valid until a block's text changes.
std::vector<std::string_view> BeginSignatures(const std::vector<std::shared_ptr<CBlock>>& blocks) {
  std::vector<std::string_view> signatures;
  signatures.reserve(blocks.size());
  for (const auto& block : blocks)
    signatures.push_back(block->BeginSignature());
  return signatures;
}

}  // namespace

TextFormat CONEditor::StyleFromSetting(const std::string& settingKey) const {
  const std::string tags = AppSettings().ReadSetting(settingKey);
  TextFormat format;
  format.color = ToLong(GetTag(tags, "fontcolor"));
  format.fontName = GetTag(tags, "fontname");
  format.fontSize = ToInteger(GetTag(tags, "fontsize"));
  format.bold = GetTag(tags, "fontbold") == "yes";
  format.italic = GetTag(tags, "fontitalic") == "yes";
  format.underline = GetTag(tags, "fontunderline") == "yes";
  format.strikethrough = GetTag(tags, "fontstrikethru") == "yes";
  return format;
}

void CONEditor::ApplyTextStyle(const std::string& settingKey) {
  rtb->SetSelectionFormat(StyleFromSetting(settingKey));
}

// Blocks are painted where their first line first occurs, compared exactly; keywords over
// them relative to where it first occurs ignoring case.
void CONEditor::FormatCode() {
  const auto blocks = m_oParser->Blocks().Snapshot();
  // The whole text first: reading it closes the gap, which would spoil the signatures' views.
  const std::string_view text = rtb->Text();
  const SignaturePlaces places = FirstOccurrences(BeginSignatures(blocks), text);
  ColorAllBlocks(blocks, places.exact);
  if (SettingIsOn("AutoFormat_EnableKeywords")) ColorAllKeywords(blocks, places.ignoringCase);
}

void CONEditor::ColorAllBlocks(const std::vector<std::shared_ptr<CBlock>>& blocks,
                               const std::vector<long>& places) {
  std::unordered_map<const CStructure*, TextFormat> styles;  // read once per structure and pass
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (places[i] < 0) continue;
    auto style = styles.find(blocks[i]->Structure().get());
    if (style == styles.end())
      style = styles.emplace(blocks[i]->Structure().get(), StyleFromSetting(StyleKey(*blocks[i])))
                  .first;
    rtb->FormatRange(places[i], long(blocks[i]->Text().size()), style->second);
  }
}

// Keywords are painted block by block, all of a block at once; the last keyword painted ends
// up selected. Every keyword takes the same format, so a block placed where an earlier one
// with the same text is placed adds nothing: it is neither scanned nor painted again.
void CONEditor::ColorAllKeywords(const std::vector<std::shared_ptr<CBlock>>& blocks,
                                 const std::vector<long>& places) {
  if (!m_oParser->Definition()) return;  // no primitives, no keywords
  const KeywordIndex keywords(*m_oParser->Definition());
  const TextFormat keyword = StyleFromSetting(kKeywordStyle);
  auto textOf = [&](size_t i) -> std::string_view { return blocks[i]->Text(); };
  const std::vector<int> twins = EarlierTwins(places, textOf);
  auto keywordsOf = [&](size_t i, std::vector<RichEdit::Range>& found) {
    found.clear();
    keywords.ForEachKeyword(textOf(i), [&](long start, std::string_view written, int) {
      found.push_back({places[i] + start, long(written.size())});
    });
  };
  IgnoringEvents([&] {
    std::vector<bool> painted(blocks.size());  // has keywords
    std::optional<size_t> lastPainted;
    std::vector<RichEdit::Range> found;
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (places[i] < 0) continue;
      if (twins[i] >= 0) {
        if (painted[size_t(twins[i])]) lastPainted = size_t(twins[i]);
        continue;
      }
      keywordsOf(i, found);
      if (found.empty()) continue;
      rtb->FormatRanges(found, keyword);
      painted[i] = true;
      lastPainted = i;
    }
    if (!lastPainted) return;
    keywordsOf(*lastPainted, found);
    rtb->Select(found.back().start, found.back().length);
  });
}

void CONEditor::SetFont(const std::string& fontName, const std::string& fontSize) {
  const bool dirty = m_bDirty;
  rtb->SetBaseFont(TrimSpaces(fontName).empty() ? std::string() : fontName,
                   TrimSpaces(fontSize).empty() ? 0 : ToInteger(fontSize));
  SetIsDirty(dirty);
}

void CONEditor::ClearColoring() {
  SetFont(AppSettings().ReadSetting("EditorFontName"), AppSettings().ReadSetting("EditorFontSize"));
}

// With an empty selection: what the next typed characters look like at the caret's place.
void CONEditor::SetTypingFormat() {
  if (m_oCurrentBlock) {
    ApplyTextStyle(StyleKey(*m_oCurrentBlock));
    return;
  }
  TextFormat plain;
  plain.fontName = AppSettings().ReadSetting("EditorFontName");
  plain.fontSize = ToInteger(AppSettings().ReadSetting("EditorFontSize"));
  rtb->SetSelectionFormat(plain);
}

// Paints a primitive name that ends right before the caret, without looking for word
// boundaries; the typing format stays as it was.
void CONEditor::ColorTypedKeyword() {
  if (!SettingIsOn("Code_DynamicParsing") || !SettingIsOn("Code_AutoFormat") ||
      !SettingIsOn("AutoFormat_EnableKeywords") || !m_oParser->Definition())
    return;
  const long caret = SelStart();
  const long reach = std::min(caret, kTypedKeywordReach);
  const std::string_view before = rtb->RangeView(caret - reach, reach);
  std::optional<TextFormat> keyword;
  for (const auto& primitive : m_oParser->Definition()->Primitives()) {
    const std::string& name = primitive->PrimitiveName();
    if (name.empty() || !EndsWithIgnoringCase(before, name)) continue;
    if (!keyword) keyword = StyleFromSetting(kKeywordStyle);
    rtb->FormatRange(caret - long(name.size()), long(name.size()), *keyword);
    if (SelLength() != 0) SetSelStart(caret);
  }
}
