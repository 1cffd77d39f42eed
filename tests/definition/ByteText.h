#pragma once

#include <initializer_list>
#include <string>

// A text of the given byte values, for writing file images out byte by byte.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values)
    bytes += static_cast<char>(v);
  return bytes;
}
