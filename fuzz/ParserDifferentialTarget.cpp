// The fast parser against the literal reference parser on a definition and a text made
// from the input, then edits made from the input, each group followed by a clean-up: any
// difference in blocks, lexing or keywords is a finding.
#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"
#include "analysis/ParserComparison.h"
#include "analysis/ReferenceParser.h"

namespace {

// Reads the input front to back; past its end every read gives zeros.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Bytes(size_t count) {
    std::string bytes;
    while (count-- > 0 && at_ < size_)
      bytes += static_cast<char>(data_[at_++]);
    return bytes;
  }
  std::string Rest() { return Bytes(size_ - at_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Structures (names may repeat), tokens with raw texts and every flag, primitives with raw
// names: the first bytes of the input.
std::unique_ptr<CDefinition> ReadDefinition(InputReader& input) {
  auto definition = std::make_unique<CDefinition>();
  std::vector<std::shared_ptr<CPrimitive>> primitives;
  for (int count = input.Byte() % 5; count > 0; --count) {
    // One read per statement: the order of reads in one call's arguments is the compiler's.
    const std::string name = input.Bytes(input.Byte() % 6);
    const bool takesParameters = input.Byte() % 2;
    primitives.push_back(AddPrimitive(
        *definition, name,
        takesParameters ? std::vector<std::string>{"p", "q"} : std::vector<std::string>{}));
  }
  const char* names[] = {"S1", "S2", "S1", "S3"};
  std::vector<std::shared_ptr<CStructure>> structures;
  for (int count = 1 + input.Byte() % 3; count > 0; --count) {
    const uint8_t choice = input.Byte();
    structures.push_back(AddStructure(*definition, names[choice % 4],
                                      primitives.empty() || choice & 4
                                          ? nullptr
                                          : primitives[(choice >> 3) % primitives.size()]));
  }
  for (int count = 1 + input.Byte() % 8; count > 0; --count) {
    const uint8_t flags = input.Byte();
    const size_t structure = (flags >> 4) % (structures.size() + 1);
    AddToken(*definition, input.Bytes(input.Byte() % 7), flags & 1,
             structure < structures.size() ? structures[structure] : nullptr, flags & 2, flags & 4);
  }
  return definition;
}

void Expect(bool same, const char* what) {
  if (!same) throw FuzzFinding(std::string("the parser and the reference differ: ") + what);
}

}  // namespace

void FuzzParserDifferential(const uint8_t* data, size_t size) {
  InputReader input(data, size);
  const auto definition = ReadDefinition(input);
  // Edits: position, removed count and inserted bytes, a byte each, taken from the input.
  std::vector<RandomScripts::Edit> edits;
  std::vector<bool> cleanUpAfter;
  for (int count = input.Byte() % 6; count > 0; --count) {
    const uint8_t how = input.Byte();
    edits.push_back({input.Byte(), size_t(how % 5), input.Bytes(how / 5 % 4)});
    cleanUpAfter.push_back(how & 0x80);
  }
  const std::string text = input.Rest();
  const ReferenceParser reference(*definition);
  auto sameAsReference = [&](CParser& parser, const std::string& now, const char* step) {
    Expect(Describe(parser) == Describe(reference, now), step);
    Expect(Describe(parser.Lexer()) == Describe(ReferenceParser::Lex(now)), step);
  };

  EditedDocument document(*definition, text);
  sameAsReference(document.Parser(), text, "Parse");
  Expect(Describe(document.Parser().ParseKeyWords(text)) == Describe(reference.ParseKeyWords(text)),
         "ParseKeyWords");
  for (size_t i = 0; i < edits.size(); ++i) {
    RandomScripts::Edit edit = edits[i];
    edit.position = edit.position * (document.Text().size() + 1) / 256;
    edit.removed = std::min(edit.removed, document.Text().size() - edit.position);
    document.Apply(edit);
    if (!cleanUpAfter[i] && i + 1 < edits.size()) continue;
    document.Parser().CleanUpBlocks();
    sameAsReference(document.Parser(), document.Text(), "CleanUpBlocks");
  }
}
