#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The real scripts of the shared test data, one set per folder, for the tests of the shipped
// language definition.

struct ShippedScriptFile {
  std::string name;   // the file name inside its set's folder
  std::string bytes;  // the file as stored
};

struct ShippedScriptSet {
  std::string folder;  // the set's folder name, as the test data README names it
  std::vector<ShippedScriptFile> files;
};

inline std::string ReadShippedFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The three sets with their files in name order.
inline std::vector<ShippedScriptSet> ShippedScriptSets() {
  const std::filesystem::path root = std::filesystem::path(QM_SHARED_DIR) / "testdata" / "con";
  std::vector<ShippedScriptSet> sets;
  for (const char* folder : {"duke3d-atomic15", "duke3d-rebalance", "eduke32-zombies"}) {
    ShippedScriptSet set{folder, {}};
    for (const auto& entry : std::filesystem::directory_iterator(root / folder))
      set.files.push_back({entry.path().filename().string(), ReadShippedFile(entry.path())});
    std::sort(set.files.begin(), set.files.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    sets.push_back(std::move(set));
  }
  return sets;
}
