/*
 * Serialises an RleBmp into a whole BMP file, every field little-endian: the file header, a
 * 40-byte information header, the colour table, then the stream exactly as given. The sizes in the
 * headers are worked out from the number of colours and the length of the stream.
 */
#include "tests/support/rlebmpbuilder.h"

#include "gamefile/bytes.h"

namespace qrl::test {

namespace {
constexpr uint32_t FileHeaderBytes = 14;
constexpr uint32_t InfoHeaderBytes = 40;
constexpr uint32_t ColourEntryBytes = 4;

void AppendLe16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}
}  // namespace

Bytes BuildRleBmp(const RleBmp& bmp) {
  const uint32_t colours = uint32_t(bmp.Colours.size());
  // The offset of the pixel data: 14 + 40 + 4 per colour, so 16 colours give 118.
  const uint32_t pixelData = FileHeaderBytes + InfoHeaderBytes + ColourEntryBytes * colours;
  Bytes out = {'B', 'M'};
  // The file size is that offset plus the stream's length.
  AppendLe32(out, pixelData + uint32_t(bmp.Stream.size()));
  AppendLe32(out, 0);  // two reserved 16-bit fields
  AppendLe32(out, pixelData);
  AppendLe32(out, InfoHeaderBytes);
  AppendLe32(out, uint32_t(bmp.Width));
  AppendLe32(out, uint32_t(bmp.Height));
  AppendLe16(out, 1);  // planes
  AppendLe16(out, bmp.Bits);
  AppendLe32(out, bmp.Compression);
  AppendLe32(out, uint32_t(bmp.Stream.size()));
  AppendLe32(out, 0);  // horizontal resolution
  AppendLe32(out, 0);  // vertical resolution
  AppendLe32(out, colours);
  AppendLe32(out, 0);  // important colours: all
  // Each 0xRRGGBB entry is stored as blue, green, red, then a zero byte.
  for (uint32_t rgb : bmp.Colours) {
    out.push_back(uint8_t(rgb));
    out.push_back(uint8_t(rgb >> 8));
    out.push_back(uint8_t(rgb >> 16));
    out.push_back(0);
  }
  out.insert(out.end(), bmp.Stream.begin(), bmp.Stream.end());
  return out;
}

}  // namespace qrl::test
