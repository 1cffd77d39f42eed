#pragma once

// The fold level of a line: how deep its start lies, and whether a fold opens on it (the line
// after it lies deeper).
struct FoldLevel {
  int depth = 0;
  bool header = false;
  bool operator==(const FoldLevel&) const = default;
};
