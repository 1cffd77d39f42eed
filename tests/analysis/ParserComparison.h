#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/CBlock.h"
#include "analysis/CKeyWord.h"
#include "definition/CDefinition.h"
#include "definition/CObjectCollection.h"

// What the differential tests and the fuzzer compare: every property of a block or keyword
// in a printable form, in collection order.
std::string Describe(CObjectCollection<CBlock>& blocks);
std::string Describe(const CObjectCollection<CKeyWord>& keywords);
std::string Describe(const std::shared_ptr<CBlock>& block);

// Random material over a small vocabulary of markers, braces, comments, line breaks and
// noise, so that markers meet in every way: in mid-line, overlapping, in other case.
class RandomScripts {
 public:
  explicit RandomScripts(uint32_t seed) : random_(seed) {}

  // Structures (some sharing a name), tokens of every kind (some without structure or text)
  // and primitives (some sharing beginnings, one without name).
  std::unique_ptr<CDefinition> Definition();
  std::string Text(int maxPieces);
  // The text with one piece inserted or a stretch deleted.
  std::string Edit(const std::string& text);
  long Position(const std::string& text);

 private:
  const std::string& Piece();
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  std::mt19937 random_;
};
