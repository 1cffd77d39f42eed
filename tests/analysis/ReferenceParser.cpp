#include "analysis/ReferenceParser.h"

#include <algorithm>

#include "core/ModString.h"

namespace {

CompareMode ModeOf(const CToken& token) {
  return token.IsCaseSensitive() ? CompareMode::Exact : CompareMode::IgnoreCase;
}

// 1-based position: spaces, TABs and LFs before it are passed over; a CR or the text's start
// means a line start, anything else not.
bool IsAtLineStart(const std::string& text, long position) {
  for (long i = position - 1; i >= 1; --i) {
    const char c = text[i - 1];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    return c == '\r';
  }
  return true;
}

bool TakesPartInSearches(const CToken& token) {
  return !token.Text().empty() && token.Structure();
}

// Takes the candidate when it is found and lies before the best one so far (earlier
// tokens win ties because later ones must be strictly better).
bool IsBetter(long candidate, long best, bool latest) {
  if (candidate <= 0) return false;
  if (best <= 0) return true;
  return latest ? candidate > best : candidate < best;
}

}  // namespace

ReferenceParser::Found ReferenceParser::FindNextBlockBegin(const std::string& text,
                                                           long start) const {
  Found best;
  for (const auto& token : definition_.Tokens()) {
    if (token->TokenType() != 0 || !token->BeginsOnNewLine() || !TakesPartInSearches(*token))
      continue;
    long position = FindText(start, text, token->Text(), ModeOf(*token));
    while (position > 0 && !IsAtLineStart(text, position))
      position = FindText(position + 1, text, token->Text(), ModeOf(*token));
    if (IsBetter(position, best.position, false)) best = {token, position};
  }
  return best;
}

ReferenceParser::Found ReferenceParser::FindLastBlockBegin(const std::string& text) const {
  Found best;
  for (const auto& token : definition_.Tokens()) {
    if (token->TokenType() != 0 || !token->BeginsOnNewLine() || !TakesPartInSearches(*token))
      continue;
    long last = 0;
    for (long position = FindText(1, text, token->Text(), ModeOf(*token)); position > 0;
         position = FindText(position + 1, text, token->Text(), ModeOf(*token)))
      if (IsAtLineStart(text, position)) last = position;
    if (IsBetter(last, best.position, true)) best = {token, last};
  }
  return best;
}

ReferenceParser::Found ReferenceParser::FindStructureToken(const std::string& text,
                                                           const CStructure& structure, long start,
                                                           int tokenType) const {
  Found best;
  for (const auto& token : definition_.Tokens()) {
    if (!TakesPartInSearches(*token) || token->TokenType() != tokenType ||
        token->Structure()->StructureName() != structure.StructureName())
      continue;
    const long position = FindText(start, text, token->Text(), ModeOf(*token));
    if (IsBetter(position, best.position, false)) best = {token, position};
  }
  return best;
}

std::shared_ptr<CBlock> ReferenceParser::AddBlock(const std::shared_ptr<CStructure>& structure,
                                                  const std::string& text, bool endMissing) {
  auto block = std::make_shared<CBlock>();
  block->SetStructure(structure);
  block->SetText(text);
  if (endMissing) block->AddError(1);
  blocks_.Add(block);
  return block;
}

void ReferenceParser::Parse(const std::string& text, bool addToExisting) {
  if (!addToExisting) blocks_.Clear();
  const std::string all = "\r\n" + text;
  long p = 1;
  for (;;) {
    const Found begin = FindNextBlockBegin(all, p);
    if (begin.position < 0) return;
    const std::shared_ptr<CStructure>& structure = begin.token->Structure();
    const long searchFrom = begin.position + static_cast<long>(begin.token->Text().size());
    const Found end = FindStructureToken(all, *structure, searchFrom, 1);
    const std::string blockText =
        end.position > 0 ? all.substr(begin.position - 1,
                                      end.position + end.token->Text().size() - begin.position)
                         : all.substr(begin.position - 1);
    AddBlock(structure, blockText, end.position < 0);
    p = begin.position + static_cast<long>(blockText.size());
  }
}

void ReferenceParser::CleanUpBlocks(const std::string& text) {
  for (const auto& block : blocks_.Snapshot()) {
    const std::string signature(block->BeginSignature());
    const long at = FindText(1, text, signature, CompareMode::IgnoreCase);
    if (at == 0) {
      blocks_.Delete(block->Index());
      continue;
    }
    Found begin;
    if (block->Structure()) begin = FindStructureToken(text, *block->Structure(), at, 0);
    if (begin.position < 0 ||
        (begin.token->BeginsOnNewLine() && !IsAtLineStart(text, begin.position))) {
      blocks_.Delete(block->Index());
      return;
    }
    const Found end = FindStructureToken(text, *block->Structure(), begin.position, 1);
    block->SetText(end.position > 0
                       ? text.substr(begin.position - 1,
                                     end.position + end.token->Text().size() - begin.position)
                       : text.substr(begin.position - 1));
  }
}

CObjectCollection<CKeyWord> ReferenceParser::ParseKeyWords(const std::string& text) {
  CObjectCollection<CKeyWord> keywords;
  const std::string all = "\r\n" + text;
  for (long p = 1;;) {
    std::shared_ptr<CPrimitive> best;
    long bestAt = 0;
    for (const auto& primitive : definition_.Primitives()) {
      if (primitive->PrimitiveName().empty()) continue;
      const long at = FindText(p, all, primitive->PrimitiveName(), CompareMode::IgnoreCase);
      if (IsBetter(at, bestAt, false)) best = primitive, bestAt = at;
    }
    if (!best) return keywords;
    auto keyword = std::make_shared<CKeyWord>();
    keyword->SetText(all.substr(bestAt - 1, best->PrimitiveName().size()));
    keyword->SetPrimitive(best);
    keyword->SetBeginPosition(bestAt);
    keywords.Add(keyword);
    p = bestAt + static_cast<long>(keyword->Text().size());
  }
}

std::shared_ptr<CBlock> ReferenceParser::GetObjectAtPos(const std::string& text, long position,
                                                        bool cleanUp) {
  const long length = static_cast<long>(text.size());
  if (position < 1 || position > length) return nullptr;
  const long firstStart = std::max(1L, position - 32766);
  const std::string first = text.substr(firstStart - 1, position - firstStart + 1);
  const std::string second = text.substr(position, 32767);
  const std::string window = first + second;
  const long p = static_cast<long>(first.size());

  const Found begin = FindLastBlockBegin(first);
  if (begin.position < 0) return nullptr;
  const long s = begin.position;
  const std::shared_ptr<CStructure>& structure = begin.token->Structure();
  const Found end =
      FindStructureToken(window, *structure, s + static_cast<long>(begin.token->Text().size()), 1);
  const long spanEnd = end.position > 0
                           ? end.position + static_cast<long>(end.token->Text().size()) - 1
                           : static_cast<long>(window.size());
  if (p > spanEnd) return nullptr;
  const std::string blockText = window.substr(s - 1, spanEnd - s + 1);
  const std::string firstLine = FirstLine(blockText);
  for (const auto& block : blocks_) {
    const std::string_view signature = block->BeginSignature();
    if (signature.find(firstLine) != std::string_view::npos ||
        firstLine.find(signature) != std::string::npos)
      return block;
  }
  std::shared_ptr<CBlock> block = AddBlock(structure, blockText, end.position < 0);
  if (cleanUp) CleanUpBlocks(text);
  return block;
}
