// The fast parser against the literal reference parser on a definition and a text made
// from the input: any difference in blocks, keywords, lookups or clean-up deletions is a
// finding.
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
  for (int count = input.Byte() % 5; count > 0; --count)
    primitives.push_back(AddPrimitive(*definition, input.Bytes(input.Byte() % 6),
                                      input.Byte() % 2 ? std::vector<std::string>{"p", "q"}
                                                       : std::vector<std::string>{}));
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
  const uint8_t positions[] = {input.Byte(), input.Byte(), input.Byte(), input.Byte()};
  const std::string text = input.Rest();

  CParser fast;
  fast.SetDefinition(definition.get());
  ReferenceParser reference(*definition);
  std::vector<int> fastDeleted, referenceDeleted;
  fast.BlockDeleted.Connect([&](int index) { fastDeleted.push_back(index); });
  reference.Blocks().ItemDeleted.Connect([&](int index) { referenceDeleted.push_back(index); });
  auto sameBlocks = [&](const char* step) {
    Expect(Describe(fast.Blocks()) == Describe(reference.Blocks()), step);
    Expect(fastDeleted == referenceDeleted, step);
  };

  fast.Parse(text);
  reference.Parse(text);
  sameBlocks("Parse");
  const std::string added = text.substr(text.size() / 2);
  fast.Parse(added, true);
  reference.Parse(added, true);
  sameBlocks("Parse adding");
  Expect(Describe(fast.ParseKeyWords(text)) == Describe(reference.ParseKeyWords(text)),
         "ParseKeyWords");

  // The user removes a stretch; lookups and a clean-up follow.
  const size_t cut = text.size() / 3;
  const std::string edited = text.substr(0, cut) + text.substr(std::min(text.size(), cut + 5));
  for (uint8_t p : positions) {
    const long position = static_cast<long>(p * (edited.size() + 2) / 255);
    Expect(Describe(fast.GetObjectAtPos(edited, position)) ==
               Describe(reference.GetObjectAtPos(edited, position)),
           "GetObjectAtPos");
    sameBlocks("GetObjectAtPos");
  }
  fast.CleanUpBlocks(text);
  reference.CleanUpBlocks(text);
  sameBlocks("CleanUpBlocks");
}
