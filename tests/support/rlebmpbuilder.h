#pragma once
// Run-length coded Windows bitmaps (8 or 4 bits a pixel), built from the
// format's headers, for fixtures and fuzz seeds: the pixel stream is given as
// it is stored, so that any escape, and any damage, can be written.
#include <cstdint>
#include <vector>

#include "tests/support/gamefilebuilder.h"

namespace qrl::test {

// Escapes of the pixel stream: a count of 0, then one of these.
inline constexpr uint8_t RleEscape = 0;
inline constexpr uint8_t RleEndOfLine = 0;
inline constexpr uint8_t RleEndOfBitmap = 1;
inline constexpr uint8_t RleDelta = 2;

struct RleBmp {
  int32_t Width = 0;
  int32_t Height = 0;          // negative: rows stored top-down
  uint16_t Bits = 8;           // 8 with compression 1, 4 with compression 2
  uint32_t Compression = 1;
  std::vector<uint32_t> Colours;  // 0xRRGGBB each; the header counts them
  Bytes Stream;
};

// The 14-byte file header, a 40-byte information header, the colour table,
// then the stream.
Bytes BuildRleBmp(const RleBmp& bmp);

}  // namespace qrl::test
