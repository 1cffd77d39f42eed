/*
 * Writes palette images of several sizes with EncodePng and reads them back through Qt's PNG
 * reader, checking the size and every pixel's colour against the palette.
 */
#include <gtest/gtest.h>
#include <QImage>

#include "art/PngWriter.h"

namespace {

// Qt's own PNG reader reads the written file back: sizes, and colours through the palette.
TEST(PngImage, QtReadsTheWrittenImageBack) {
  // Red equals the index, so every index has its own colour and a wrong index shows as a wrong
  // pixel; i * 7 wraps within a byte.
  std::array<PaletteColor, Palette::kColorCount> colors{};
  for (size_t i = 0; i < colors.size(); ++i)
    colors[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(128, 128), QSize(400, 300)}) {
    std::string rows;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        rows += static_cast<char>((x * 5 + y * 3) & 0xFF);
    const std::string png = EncodePng(size.width(), size.height(), rows, colors);
    QImage image;
    ASSERT_TRUE(
        image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
        << size.width() << "x" << size.height();
    ASSERT_EQ(image.size(), size);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        // The same formula gives back the index that was written for this pixel.
        const PaletteColor& color = colors[(x * 5 + y * 3) & 0xFF];
        ASSERT_EQ(image.pixel(x, y), qRgb(color.red, color.green, color.blue)) << x << "," << y;
      }
  }
}

}  // namespace
