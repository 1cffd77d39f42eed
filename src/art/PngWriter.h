#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "art/Palette.h"

// The checksums PNG files carry: CRC-32 of every chunk, Adler-32 of the compressed image data.
uint32_t Crc32(std::string_view bytes);
uint32_t Adler32(std::string_view bytes);

// A PNG file of a palette image: `rows` holds width x height palette indices row by row. The
// image data is stored uncompressed (deflate's stored blocks), which every reader accepts and
// needs no compression library. Widths and heights below 1 throw std::invalid_argument.
std::string EncodePng(int width, int height, std::string_view rows,
                      const std::array<PaletteColor, Palette::kColorCount>& colors);
