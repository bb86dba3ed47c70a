/*
 * Tests the run-length BMP decoder and the picture import that wraps it. Each case is built by the
 * test builder and decoded two ways, by DecodeRunLengthBmp under a generous pixel cap and by
 * ReadImportPicture. Every pixel is then compared with a grid of palette indices. Further tests
 * take a good file, change one header value or cut it short, and expect a null picture. Plain
 * 24-bit files must pass through the import unchanged, while cut, oversized or junk inputs must
 * come back null.
 */
#include "mapeditor/core/bmpreader.h"

#include <gtest/gtest.h>

#include "gamefile/bytes.h"
#include "mapeditor/core/bmpwriter.h"
#include "tests/support/rlebmpbuilder.h"

namespace qrl::map {
namespace {

using test::Bytes;
using test::RleBmp;
// Short names for the builder's escape codes, so each stream below reads as count-then-index pairs
// broken by escape sequences.
constexpr uint8_t Esc = test::RleEscape;
constexpr uint8_t Eol = test::RleEndOfLine;
constexpr uint8_t Eob = test::RleEndOfBitmap;
constexpr uint8_t Delta = test::RleDelta;

// Index 0 is no black, so that a pixel left at index 0 tells itself from
// memory that was never written.
const std::vector<uint32_t> Colours = {0x0AC81E, 0xFF0000, 0x0000FF, 0xFFFFFF};
// 2^20 = 1,048,576 pixels is above every picture here except the 4096 x 512 = 2,097,152 case, so
// only that case meets the cap.
constexpr int64_t AnyPixels = int64_t(1) << 20;

using Indices = std::vector<std::vector<int>>;  // the picture's rows, top first

// Sizes and format are asserted first so the loop never indexes past a row of expected, which must
// hold at least one row. Each pixel must equal its index's palette colour with alpha 0xFF, and a
// failure reports its x,y.
void ExpectIndices(const QImage& picture, const Indices& expected) {
  ASSERT_EQ(picture.height(), int(expected.size()));
  ASSERT_EQ(picture.width(), int(expected[0].size()));
  ASSERT_EQ(picture.format(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      EXPECT_EQ(picture.pixel(x, y), 0xFF000000 | Colours[size_t(expected[size_t(y)][size_t(x)])]) << x << "," << y;
}

TEST(RunLengthBmpTest, SkippedPixelsAreColourZeroAndRunsLandWhereTheEscapesSay) {
  struct Case {
    const char* Name;
    RleBmp Bmp;
    Indices Expected;
  };
  // Positive heights store rows bottom-up. In the first case, 2,1 paints (0,2) and (1,2) with
  // index 1. Esc 3 is an absolute run 1,2,1 plus one pad byte that keeps it even. Esc Delta 1,0
  // moves one column right on the top row, where 1,2 paints (1,0), and the bytes after Esc Eob are
  // never read.
  const Case cases[] = {
      {"8 bits: runs, absolute run, end of line, delta, end of bitmap",
       {4, 3, 8, 1, Colours,
        {2, 1, Esc, Eol, Esc, 3, 1, 2, 1, 0, Esc, Eol, Esc, Delta, 1, 0, 1, 2, Esc, Eob, 1, 3}},
       {{0, 2, 0, 0}, {1, 2, 1, 0}, {1, 1, 0, 0}}},
      {"4 bits: nibbles alternating, a stream that ends without its end of bitmap",
       {4, 3, 4, 2, Colours, {3, 0x12, Esc, Eol, Esc, 3, 0x21, 0x20, Esc, Eol, Esc, Delta, 2, 0, 1, 0x30}},
       {{0, 0, 3, 0}, {2, 1, 2, 0}, {1, 2, 1, 0}}},
      {"top-down rows, a delta down a row", {3, -2, 8, 1, Colours, {1, 1, Esc, Delta, 1, 1, 1, 2, Esc, Eob}},
       {{1, 0, 0}, {0, 0, 2}}},
      {"a run past the row's end, an absolute run cut by the end of the file",
       {3, 2, 8, 1, Colours, {5, 1, Esc, Eol, Esc, 4, 2, 2}}, {{0, 0, 0}, {1, 1, 1}}},
      {"a delta far outside the picture", {3, 2, 8, 1, Colours, {Esc, Delta, 255, 255, 1, 1, 2, 2}},
       {{0, 0, 0}, {0, 0, 0}}},
      {"no pixel data at all", {2, 2, 4, 2, Colours, {}}, {{0, 0}, {0, 0}}},
  };
  // Both decoding routes must give the same grid for every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = test::BuildRleBmp(c.Bmp);
    ASSERT_TRUE(IsRunLengthBmp(file));
    ExpectIndices(DecodeRunLengthBmp(file, AnyPixels), c.Expected);
    ExpectIndices(ReadImportPicture(file), c.Expected);
  }
}

TEST(RunLengthBmpTest, UnusableHeadersAreRefused) {
  const RleBmp good{4, 3, 8, 1, Colours, {4, 1, Esc, Eob}};
  auto with = [&](auto change) {
    RleBmp bmp = good;
    change(bmp);
    return test::BuildRleBmp(bmp);
  };
  auto patched = [&](size_t at, uint32_t value) {
    Bytes file = test::BuildRleBmp(good);
    WriteLe32(&file[at], value);
    return file;
  };
  const Bytes whole = test::BuildRleBmp(good);
  struct Case {
    const char* Name;
    Bytes File;
  };
  // Offset 10 is the pixel-data offset, 14 the information header's size, and 46 that header's
  // colours-used count. The colour table starts at 54 = 14 + 40, so 54 + 10 cuts it after two and
  // a half entries.
  const Case cases[] = {
      {"8-bit runs of 4-bit pixels", with([](RleBmp& b) { b.Bits = 4; })},
      {"4-bit runs of 8-bit pixels", with([](RleBmp& b) { b.Compression = 2; })},
      {"width 0", with([](RleBmp& b) { b.Width = 0; })},
      {"negative width", with([](RleBmp& b) { b.Width = -4; })},
      {"height 0", with([](RleBmp& b) { b.Height = 0; })},
      {"the lowest height", with([](RleBmp& b) { b.Height = INT32_MIN; })},
      {"257 colours", with([](RleBmp& b) { b.Colours.resize(257); })},
      {"no colour count and a table of 4", patched(46, 0)},
      {"colour table cut", Bytes(whole.begin(), whole.begin() + 54 + 10)},
      {"information header past the end", patched(14, 100000)},
      {"pixel data past the end", patched(10, uint32_t(whole.size() + 1))},
      {"headers cut", Bytes(whole.begin(), whole.begin() + 50)},
      {"more pixels than allowed", with([](RleBmp& b) { b.Width = 1 << 12; b.Height = 1 << 9; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(DecodeRunLengthBmp(c.File, AnyPixels).isNull());
  }
  // The untouched file decodes, so each refusal above comes from its single change.
  EXPECT_FALSE(DecodeRunLengthBmp(whole, AnyPixels).isNull());
}

TEST(RunLengthBmpTest, TheImportTakesOtherPicturesFromQtAndRefusesHugeClaims) {
  QImage picture(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) picture.setPixel(x, y, qRgb(40 * x, 60 * y, 7));
  const Bytes plain = EncodeBmp24(picture);
  EXPECT_FALSE(IsRunLengthBmp(plain));
  EXPECT_EQ(ReadImportPicture(plain), picture);

  // 100,000 x 100,000 pixels claimed by a few bytes: refused without trying to make room for them.
  const Bytes huge = test::BuildRleBmp({100000, 100000, 8, 1, Colours, {Esc, Eob}});
  EXPECT_TRUE(ReadImportPicture(huge).isNull());

  // Cut inside its pixels, the file is refused: Qt's reader would leave the
  // rows it lacks holding leftover memory.
  const Bytes cut(plain.begin(), plain.end() - 1);
  EXPECT_TRUE(IsCutShortBmp(cut));
  EXPECT_FALSE(IsCutShortBmp(plain));
  EXPECT_TRUE(ReadImportPicture(cut).isNull());

  for (const Bytes& junk : {Bytes{}, Bytes{'B', 'M'}, Bytes{'h', 'e', 'l', 'l', 'o'}}) {
    EXPECT_FALSE(IsRunLengthBmp(junk));
    EXPECT_TRUE(ReadImportPicture(junk).isNull());
  }
}

}  // namespace
}  // namespace qrl::map
