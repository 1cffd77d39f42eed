/*
 * Replays every file under fuzz/corpus and fuzz/crashes through the matching fuzz target and
 * expects none of them to throw. Each harness pairs the folder name used in both trees with its
 * target function, and each harness must find at least one input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FuzzTargets.h"
#include "definition/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
  const char* name;
  void (*target)(const uint8_t*, size_t);
};

const Harness kHarnesses[] = {
    {"definition_reader", FuzzDefinitionReader},
    {"settings_reader", FuzzSettingsReader},
    {"snippet_reader", FuzzSnippetReader},
    {"art_reader", FuzzArtReader},
    {"palette_reader", FuzzPaletteReader},
};

// Every seed and every input that ever crashed a fuzzer runs clean.
TEST(FuzzReplay, SeedCorporaAndCrashInputs) {
  const fs::path fuzz = fs::path(QM_SOURCE_DIR) / "fuzz";
  for (const Harness& harness : kHarnesses) {
    int replayed = 0;
    for (const char* folder : {"corpus", "crashes"}) {
      const fs::path inputs = fuzz / folder / harness.name;
      // A harness may lack either folder, but the count check below still requires one input
      // overall.
      if (!fs::is_directory(inputs)) continue;
      for (const auto& entry : fs::directory_iterator(inputs)) {
        // Skips entries that are not files, and .gitkeep placeholders.
        if (!entry.is_regular_file() || entry.path().filename() == ".gitkeep") continue;
        const std::string bytes = TempFolder::Read(entry.path().string());
        EXPECT_NO_THROW(
            harness.target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++replayed;
      }
    }
    EXPECT_GT(replayed, 0) << "no seed corpus for " << harness.name;
  }
}

}  // namespace
