#include "analysis/ParserComparison.h"

#include <sstream>

#include "analysis/ConDefinition.h"

namespace {

const std::vector<std::string> kPieces = {
    "actor", "ACTOR", "Actor", "enda", "ends", "state",     "st",
    "ac",    "{",     "}",     "//",   "/*",   "*/",        " ",
    " ",     "\t",    "\r\n",  "\r\n", "\r",   "\n",        "x",
    "y",     "e",     "a",     "end",  "A",    "ai",        "actor A 1\r\n",
    "\xC4",  "\xE4",  "\x9A",  "\x8A", "0",    "\r\nactor "};

const std::vector<std::string> kMarkerTexts = {
    "actor", "Actor", "act", "enda", "ends", "end", "state", "st",   "{",  "}",
    "\r\n",  "e",     " a",  "a",    "",     "x y", "\xC4",  "\x8A", "tor"};

const std::vector<std::string> kNames = {"a",  "ac", "act", "actor", "e",    "end", "enda", "",
                                         "st", "x",  "{",   "\xE4",  "\x9A", " ",   "tor"};

}  // namespace

std::string Describe(CObjectCollection<CBlock>& blocks) {
  std::ostringstream out;
  for (const auto& block : blocks)
    out << Describe(block) << "\n";
  return out.str();
}

std::string Describe(const std::shared_ptr<CBlock>& block) {
  if (!block) return "(none)";
  std::ostringstream out;
  out << block->Index() << " [" << block->Text() << "] "
      << (block->Structure() ? block->Structure()->StructureName() : "-") << "@"
      << block->Structure().get() << " {" << block->Values().GenerateString() << "} <"
      << block->ErrorString() << ">";
  return out.str();
}

std::string Describe(const CObjectCollection<CKeyWord>& keywords) {
  std::ostringstream out;
  for (const auto& keyword : keywords)
    out << keyword->Index() << " [" << keyword->Text() << "] " << keyword->BeginPosition() << " "
        << keyword->Primitive().get() << "\n";
  return out.str();
}

std::unique_ptr<CDefinition> RandomScripts::Definition() {
  auto definition = std::make_unique<CDefinition>();
  std::vector<std::shared_ptr<CPrimitive>> primitives;
  for (int i = Below(6); i >= 0; --i)
    primitives.push_back(
        AddPrimitive(*definition, kNames[Below(kNames.size())],
                     Below(2) ? std::vector<std::string>{"p", "q"} : std::vector<std::string>{}));
  const char* structureNames[] = {"S1", "S2", "S1", "S3"};
  std::vector<std::shared_ptr<CStructure>> structures;
  for (int i = 1 + Below(4); i > 0; --i)
    structures.push_back(AddStructure(*definition, structureNames[Below(4)],
                                      Below(2) ? primitives[Below(primitives.size())] : nullptr));
  for (int i = 2 + Below(7); i > 0; --i) {
    std::shared_ptr<CStructure> structure =
        Below(8) == 0 ? nullptr : structures[Below(structures.size())];
    AddToken(*definition, kMarkerTexts[Below(kMarkerTexts.size())], Below(5) < 2 ? 1 : 0, structure,
             Below(2) == 0, Below(4) != 0);
  }
  return definition;
}

const std::string& RandomScripts::Piece() {
  return kPieces[Below(kPieces.size())];
}

std::string RandomScripts::Text(int maxPieces) {
  std::string text;
  for (int i = Below(maxPieces + 1); i > 0; --i)
    text += Piece();
  return text;
}

std::string RandomScripts::Edit(const std::string& text) {
  const size_t at = text.empty() ? 0 : Below(text.size() + 1);
  if (Below(2) == 0 || text.empty()) return text.substr(0, at) + Piece() + text.substr(at);
  return text.substr(0, at) + text.substr(std::min(text.size(), at + 1 + Below(8)));
}

long RandomScripts::Position(const std::string& text) {
  return Below(text.size() + 2);
}
