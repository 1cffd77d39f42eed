// The parser fuzzer's seeds and every input that ever made it report run clean.
#include <gtest/gtest.h>

#include <filesystem>

#include "FuzzTargets.h"
#include "analysis/ConDefinition.h"

namespace {

namespace fs = std::filesystem;

// Replays each regular file of the fuzz corpus and crashes folders through the differential
// target, passing over .gitkeep placeholders and absent folders.
TEST(ParserFuzzReplay, SeedsAndFindings) {
  int replayed = 0;
  for (const char* folder : {"corpus", "crashes"}) {
    const fs::path inputs = fs::path(QM_SOURCE_DIR) / "fuzz" / folder / "parser_differential";
    if (!fs::is_directory(inputs)) continue;
    for (const auto& entry : fs::directory_iterator(inputs)) {
      if (!entry.is_regular_file() || entry.path().filename() == ".gitkeep") continue;
      const std::string bytes = ReadFileBytes(entry.path().string());
      EXPECT_NO_THROW(
          FuzzParserDifferential(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
          << entry.path();
      ++replayed;
    }
  }
  // Fails when no input at all was found, so an empty input tree cannot pass unnoticed.
  EXPECT_GT(replayed, 0);
}

}  // namespace
