#pragma once

#include <memory>
#include <string>

#include "analysis/CBlock.h"
#include "analysis/CKeyWord.h"
#include "analysis/CParser.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"

// The parser's steps as literally as they are described, one text search per token and
// start position, with the agreed mends (the first/last marker occurrence that passes the
// line start test counts; tokens without a structure take part in no search; no 16-bit
// limits). Slow on purpose: the differential tests hold the fast CParser against it.
class ReferenceParser {
 public:
  explicit ReferenceParser(CDefinition& definition) : definition_(definition) {
    templates_.SetDefinition(&definition);
    blocks_.SetParent(&templates_);
  }

  CObjectCollection<CBlock>& Blocks() { return blocks_; }

  void Parse(const std::string& text, bool addToExisting = false);
  void CleanUpBlocks(const std::string& text);
  CObjectCollection<CKeyWord> ParseKeyWords(const std::string& text);
  // Without `cleanUp`, a block the lookup adds is left for a later CleanUpBlocks, as an
  // editor that cleans up once typing pauses does.
  std::shared_ptr<CBlock> GetObjectAtPos(const std::string& text, long position,
                                         bool cleanUp = true);

 private:
  struct Found {
    std::shared_ptr<CToken> token;
    long position = -1;
  };
  Found FindNextBlockBegin(const std::string& text, long start) const;
  Found FindLastBlockBegin(const std::string& text) const;
  Found FindStructureToken(const std::string& text, const CStructure& structure, long start,
                           int tokenType) const;
  std::shared_ptr<CBlock> AddBlock(const std::shared_ptr<CStructure>& structure,
                                   const std::string& text, bool endMissing);

  const CDefinition& definition_;
  // The blocks' Parent: a blank block text reads as a template of the definition's markers.
  CParser templates_;
  CObjectCollection<CBlock> blocks_;
};
