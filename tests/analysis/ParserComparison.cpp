/*
 * Turns the fast parser's blocks, the reference parser's blocks, lexer ranges and keyword lists
 * into one line of text per item, so two parsers can be compared by plain string equality. It also
 * supplies a seeded generator of definitions, script texts and edits drawn from small fixed
 * vocabularies. EditedDocument keeps a CParser attached to a StringText it owns and parses once at
 * construction. After that it reports edits either one at a time before each is applied (Apply) or
 * as a batch after all of them are applied (ApplyGroup).
 */
#include "analysis/ParserComparison.h"

#include <sstream>

#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"

namespace {

// Fragments joined at random into script text: whole and partial markers in several cases, braces,
// comment openers and closers, every kind of line break, some high bytes and a few complete lines.
// The blank and the CR LF each appear twice, so they are drawn twice as often as other pieces.
const std::vector<std::string> kPieces = {"actor",
                                          "ACTOR",
                                          "Actor",
                                          "enda",
                                          "ends",
                                          "state",
                                          "st",
                                          "ac",
                                          "{",
                                          "}",
                                          "//",
                                          "/*",
                                          "*/",
                                          " ",
                                          " ",
                                          "\t",
                                          "\r\n",
                                          "\r\n",
                                          "\r",
                                          "\n",
                                          "x",
                                          "y",
                                          "e",
                                          "a",
                                          "end",
                                          "A",
                                          "ai",
                                          "actor A 1\r\n",
                                          "\xC4",
                                          "\xE4",
                                          "\x9A",
                                          "\x8A",
                                          "0",
                                          "\r\nactor ",
                                          "/",
                                          "*",
                                          "endswitch",
                                          "enda//x",
                                          "definequote",
                                          "definequote 1 a//b\r\n",
                                          "redefinequote"};

// Texts for generated tokens; the empty entry gives tokens without text, which the reference
// parser skips.
const std::vector<std::string> kMarkerTexts = {
    "actor", "Actor", "act", "enda", "ends", "end", "state", "st",   "{",  "}",
    "\r\n",  "e",     " a",  "a",    "",     "x y", "\xC4",  "\x8A", "tor"};

// Primitive names; several share beginnings (a, ac, act, actor), and the empty entry gives a
// nameless primitive, which keyword parsing skips.
const std::vector<std::string> kNames = {"a",  "ac", "act", "actor", "e",    "end", "enda", "",
                                         "st", "x",  "{",   "\xE4",  "\x9A", " ",   "tor"};

}  // namespace

namespace {

// Formats one block as start-end [text] structure@address {values} <problems>, with '-' for a
// block without structure. Because the address is printed, two descriptions agree only when both
// sides point at the very same CStructure object.
std::string DescribeBlock(size_t start, size_t end, const std::shared_ptr<CStructure>& structure,
                          std::string_view text, const std::string& values,
                          const std::string& problems) {
  std::ostringstream out;
  out << start << "-" << end << " [" << text << "] "
      << (structure ? structure->StructureName() : "-") << "@" << structure.get() << " {" << values
      << "} <" << problems << ">\n";
  return out.str();
}

}  // namespace

// Blocks are listed in the collection's order, with places taken from PlaceOf, so a different
// block order also shows up as a difference.
std::string Describe(const CParser& parser) {
  std::string described;
  for (const auto& block : parser.Blocks()) {
    const CParser::Place place = parser.PlaceOf(*block);
    described += DescribeBlock(place.start, place.end, block->Structure(), block->Text(),
                               block->Values().GenerateString(), block->ErrorString());
  }
  return described;
}

// A throwaway CBlock is built for each reference block only to get its values string the same way
// the fast parser's blocks give it; problems come from the reference's own check.
std::string Describe(const ReferenceParser& reference, const std::string& text) {
  std::string described;
  for (const ReferenceParser::Block& found : reference.Parse(text)) {
    const std::string blockText = text.substr(found.start, found.end - found.start);
    CBlock block;
    block.SetStructure(found.structure);
    block.SetText(blockText);
    described += DescribeBlock(found.start, found.end, found.structure, blockText,
                               block.Values().GenerateString(), reference.Problems(text, found));
  }
  return described;
}

// Each range prints as start-end:kind followed by a blank, with the kind as its integer value; no
// ranges give an empty string.
std::string Describe(const std::vector<ScriptLexer::Range>& ranges) {
  std::ostringstream out;
  for (const ScriptLexer::Range& range : ranges)
    out << range.start << "-" << range.end << ":" << int(range.kind) << " ";
  return out.str();
}

std::string Describe(const ScriptLexer& lexer) {
  std::vector<ScriptLexer::Range> ranges;
  for (size_t i = 0; i < lexer.Count(); ++i)
    ranges.push_back(lexer.At(i));
  return Describe(ranges);
}

// The primitive is printed by address, so two keywords match only when they point at the same
// primitive object.
std::string Describe(const CObjectCollection<CKeyWord>& keywords) {
  std::ostringstream out;
  for (const auto& keyword : keywords)
    out << keyword->Index() << " [" << keyword->Text() << "] " << keyword->BeginPosition() << " "
        << keyword->Primitive().get() << "\n";
  return out.str();
}

// Makes 1 to 6 primitives, because the loop runs from Below(6), which is 0 to 5, down to 0
// inclusive. It then makes 1 to 4 structures and 2 to 8 tokens.
std::unique_ptr<CDefinition> RandomScripts::Definition() {
  auto definition = std::make_unique<CDefinition>();
  std::vector<std::shared_ptr<CPrimitive>> primitives;
  for (int i = Below(6); i >= 0; --i)
    primitives.push_back(
        AddPrimitive(*definition, kNames[Below(kNames.size())],
                     Below(2) ? std::vector<std::string>{"p", "q"} : std::vector<std::string>{}));
  // S1 appears twice, so half the draws give S1 and structures often share a name.
  const char* structureNames[] = {"S1", "S2", "S1", "S3"};
  std::vector<std::shared_ptr<CStructure>> structures;
  for (int i = 1 + Below(4); i > 0; --i)
    structures.push_back(AddStructure(*definition, structureNames[Below(4)],
                                      Below(2) ? primitives[Below(primitives.size())] : nullptr));
  for (int i = 2 + Below(7); i > 0; --i) {
    // One token in eight has no structure, so some tokens take part in no block.
    std::shared_ptr<CStructure> structure =
        Below(8) == 0 ? nullptr : structures[Below(structures.size())];
    // The numeric argument is 1 with a chance of 2 in 5 and 0 otherwise; the two flags are true
    // with chances of 1 in 2 and 3 in 4.
    AddToken(*definition, kMarkerTexts[Below(kMarkerTexts.size())], Below(5) < 2 ? 1 : 0, structure,
             Below(2) == 0, Below(4) != 0);
  }
  return definition;
}

const std::string& RandomScripts::Piece() {
  return kPieces[Below(kPieces.size())];
}

// Joins 0 to maxPieces pieces, so the empty text is one possible result.
std::string RandomScripts::Text(int maxPieces) {
  std::string text;
  for (int i = Below(maxPieces + 1); i > 0; --i)
    text += Piece();
  return text;
}

// The position may be any index from 0 up to the text's end. One time in three nothing is removed;
// otherwise up to 8 characters are removed, clipped at the end: at 10 in a 12-character text, at
// most 2. A removal gets an empty insertion half the time, which makes a pure deletion, while an
// edit that removes nothing always inserts a piece.
RandomScripts::Edit RandomScripts::EditOf(const std::string& text) {
  const size_t at = text.empty() ? 0 : Below(text.size() + 1);
  const size_t removed = Below(3) == 0 ? 0 : std::min(text.size() - at, size_t(Below(9)));
  return {at, removed, removed > 0 && Below(2) == 0 ? std::string() : Piece()};
}

// Gives 0 to size+1, so, read as a 1-based position, it reaches one step outside the text at each
// end.
long RandomScripts::Position(const std::string& text) {
  return Below(text.size() + 2);
}

// The parser reads the text through document_ rather than through a copy. document_ is declared
// before parser_, so it is destroyed after the parser.
EditedDocument::EditedDocument(CDefinition& definition, std::string text)
    : document_(std::move(text)), parser_(std::make_unique<CParser>()) {
  parser_->SetDefinition(&definition);
  parser_->ShareDocument(&document_);
  parser_->Parse();
}

// Each change records the position, removal and insertion length it had when made, in order, so
// later positions refer to the text left by earlier edits. The parser hears of the whole group
// only once every edit is already in the text.
void EditedDocument::ApplyGroup(const std::vector<RandomScripts::Edit>& edits) {
  std::vector<TextChange> changes;
  for (const RandomScripts::Edit& edit : edits) {
    changes.push_back({edit.position, edit.removed, edit.inserted.size()});
    edit.ApplyTo(document_.Text());
  }
  parser_->DocumentChangedMany(changes);
}

// The parser is told first, while the text still holds what is about to be removed, and only then
// is the text edited.
void EditedDocument::Apply(const RandomScripts::Edit& edit) {
  parser_->DocumentChanging(edit.position, edit.removed, edit.inserted.size());
  edit.ApplyTo(document_.Text());
}
