/*
 * These tests cover copying a rectangle of hexes to text and pasting that text back into a map.
 * The text is a 13-character header line followed by one 190-character line per hex. Each hex line
 * has 47 four-character columns: the section-29 byte, the low and high bytes of sections 2..7, 20
 * hex-record bytes and 14 tile-stack bytes. Pasting writes only the hexes that land inside the
 * target map. CheckRegionCopy classifies a rectangle given as first column, first row, last column
 * and last row, with both corners included.
 */
#include <gtest/gtest.h>

#include "mapeditor/core/mapfile.h"
#include "mapeditor/core/regiontext.h"
#include "tests/support/gamefilebuilder.h"

namespace qrl::map {
namespace {

MapDocument LoadedMap(int width, int height, int stride = 80) {
  MapDocument doc;
  doc.MarkWantedSections();
  // The map comes from a game file built for the test, and the load must report Loaded before any
  // test uses it.
  EXPECT_EQ(LoadMapFromGameFile(test::MakeMapGameFile(width, height, stride), doc).Status, MapLoadStatus::Loaded);
  return doc;
}

// Strips every '\r', so the same text can be pasted with LF line ends.
std::string ToLf(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

TEST(RegionTextTest, OneHexIs203CharactersOfFourCharacterColumns) {
  MapDocument doc = LoadedMap(100, 80);
  // 6001 is 0x1771, so the section-2 columns read 113 (0x71) and then 23 (0x17).
  doc.SetTileWordAt(2, 0, 0, 6001);
  const std::string text = RegionText(doc, {0, 0, 0, 0});
  ASSERT_EQ(text.size(), 203u);
  EXPECT_EQ(text.substr(0, 13), "  4   1   1\r\n");
  EXPECT_EQ(text.substr(13 + 4, 8), "113  23 ");
  EXPECT_EQ(text.substr(201), "\r\n");
}

// Every record of hex (2, 5) of a map of 80 rows per column (hex index 165),
// each byte distinct, put straight into the sections at the hex's offsets.
void PutEveryRecordOfHex2And5(MapDocument& doc) {
  // Hex index is column × stride + row, so 2 × 80 + 5 = 165. That index is scaled by each
  // section's record size: 1 byte in section 29, 2 in sections 2..7, 20 in section 8 and 14 in
  // section 28.
  constexpr size_t Index = 165;
  doc.Section(29)[Index] = 201;
  for (int id = 2; id <= 7; ++id) {
    // Section 3, for example, gets 31 and 32, so each section's bytes can be told apart in the
    // line.
    doc.Section(id)[2 * Index] = uint8_t(10 * id + 1);
    doc.Section(id)[2 * Index + 1] = uint8_t(10 * id + 2);
  }
  for (size_t i = 0; i < 20; ++i) doc.Section(8)[20 * Index + i] = uint8_t(100 + i);
  for (size_t i = 0; i < 14; ++i) doc.Section(28)[14 * Index + i] = uint8_t(150 + i);
}

// Columns in line order: the section-29 byte; sections 2..7, low byte then
// high byte; the 20 hex-record bytes; the 14 tile-stack bytes.
constexpr std::string_view Hex2And5Line =
    "201  21  22  31  32  41  42  51  52  61  62  71  72 "
    "100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 "
    "150 151 152 153 154 155 156 157 158 159 160 161 162 163 \r\n";

// Checks both directions. Copying gives the written line, and pasting that line into a fresh map
// gives the same file bytes as writing the records directly.
TEST(RegionTextTest, AHandWrittenLineOfOneHexHoldsEveryRecordInItsColumns) {
  MapDocument source = LoadedMap(100, 80);
  PutEveryRecordOfHex2And5(source);
  EXPECT_EQ(RegionText(source, {2, 5, 2, 5}), "  4   1   1\r\n" + std::string(Hex2And5Line));

  MapDocument target = LoadedMap(100, 80);
  MapDocument expected = LoadedMap(100, 80);
  PutEveryRecordOfHex2And5(expected);
  const std::string text = "  4   1   1\r\n" + std::string(Hex2And5Line);
  ASSERT_EQ(PasteRegionText(target, 2, 5, text, RegionSource::Clipboard).HexesWritten, 1);
  EXPECT_EQ(BuildMapFile(target), BuildMapFile(expected));
}

TEST(RegionTextTest, CopyThenPasteAtTheSamePlaceChangesNothing) {
  MapDocument doc = LoadedMap(100, 80);
  const std::vector<uint8_t> before = BuildMapFile(doc);
  const std::string text = RegionText(doc, {10, 20, 19, 29});
  // A 10 × 10 region is 100 lines of 190 characters after the header.
  EXPECT_EQ(text.size(), 13u + 190u * 100u);
  for (RegionSource source : {RegionSource::File, RegionSource::Clipboard})
    EXPECT_EQ(PasteRegionText(doc, 10, 20, text, source).Status, RegionPasteStatus::Pasted);
  EXPECT_EQ(BuildMapFile(doc), before);
}

TEST(RegionTextTest, PasteWritesTheHexesInsideTheMapAndLfReadsLikeCrLf) {
  MapDocument source = LoadedMap(100, 80);
  const std::string text = RegionText(source, {0, 0, 9, 9});
  for (const std::string& form : {text, ToLf(text)}) {
    MapDocument target = LoadedMap(100, 80);
    // Make the target's hexes differ from the source's.
    for (int c = 0; c < 100; ++c)
      for (int r = 0; r < 80; ++r) target.SetTileWordAt(2, c, r, 1234);
    // A 10 × 10 region pasted at (95, 75) on a 100 × 80 map has only its first 5 × 5 hexes inside
    // the map; the other 75 are dropped. The target's words are set to 1234 so the written hexes
    // can be found.
    const RegionPasteResult result = PasteRegionText(target, 95, 75, form, RegionSource::File);
    ASSERT_EQ(result.Status, RegionPasteStatus::Pasted);
    EXPECT_EQ(result.HexesWritten, 25);
    int pasted = 0;
    for (int c = 90; c < 100; ++c)
      for (int r = 70; r < 80; ++r)
        if (target.TileWordAt(2, c, r) != 1234) {
          ++pasted;
          EXPECT_EQ(target.TileWordAt(2, c, r), source.TileWordAt(2, c - 95, r - 75));
          EXPECT_TRUE(std::equal(target.MapHexRecordAt(c, r).begin(), target.MapHexRecordAt(c, r).end(),
                                 source.MapHexRecordAt(c - 95, r - 75).begin()));
        }
    EXPECT_EQ(pasted, 25);
  }
}

// The region is stored at index column × 80 + row in one map and column × 240 + row in the other.
// The hex lines read back from the new place must match the lines copied, and pasting them back
// must leave the small map's bytes unchanged.
TEST(RegionTextTest, ARegionMovesBetweenMapsOf80And240RowsPerColumn) {
  MapDocument small = LoadedMap(100, 80);
  MapDocument large = LoadedMap(100, 200, 240);
  const std::string fromSmall = RegionText(small, {3, 70, 7, 79});
  ASSERT_EQ(PasteRegionText(large, 50, 150, fromSmall, RegionSource::File).Status, RegionPasteStatus::Pasted);
  EXPECT_EQ(RegionText(large, {50, 150, 54, 159}).substr(13), fromSmall.substr(13));
  const std::vector<uint8_t> smallBefore = BuildMapFile(small);
  ASSERT_EQ(PasteRegionText(small, 3, 70, RegionText(large, {50, 150, 54, 159}), RegionSource::File).Status,
            RegionPasteStatus::Pasted);
  EXPECT_EQ(BuildMapFile(small), smallBefore);
}

TEST(RegionTextTest, CopyChecks) {
  MapDocument none;
  EXPECT_EQ(CheckRegionCopy(none, {0, 0, 1, 1}), RegionCopyCheck::NoMap);
  // An empty rectangle is reported as Empty even without a map, before the missing map is checked.
  EXPECT_EQ(CheckRegionCopy(none, {1, 0, 0, 0}), RegionCopyCheck::Empty);
  MapDocument doc = LoadedMap(100, 80);
  struct Case {
    RegionRect rect;
    RegionCopyCheck check;
  };
  const Case cases[] = {
      {{0, 0, 99, 79}, RegionCopyCheck::Copy},
      {{5, 5, 4, 9}, RegionCopyCheck::Empty},
      {{0, 0, 100, 0}, RegionCopyCheck::OutsideMap},
      {{-1, 0, 3, 3}, RegionCopyCheck::OutsideMap},
      {{-2147483647, -2147483647, 2147483647, 2147483647}, RegionCopyCheck::OutsideMap},
      {{2147483647, 0, -2147483647, 0}, RegionCopyCheck::Empty},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckRegionCopy(doc, c.rect), c.check);
}

TEST(RegionTextTest, BadHeadersAndOddTexts) {
  MapDocument doc = LoadedMap(20, 20);
  const std::vector<uint8_t> before = BuildMapFile(doc);
  const std::string hexLine = RegionText(doc, {0, 0, 0, 0}).substr(13);
  struct Case {
    std::string text;
    RegionSource source;
    RegionPasteStatus status;
  };
  const Case cases[] = {
      {"", RegionSource::File, RegionPasteStatus::BadHeader},
      {"4 1\r\n" + hexLine, RegionSource::File, RegionPasteStatus::BadHeader},
      {"  0   1   1\r\n" + hexLine, RegionSource::Clipboard, RegionPasteStatus::BadHeader},
      {"  4 100   1\r\n" + hexLine, RegionSource::Clipboard, RegionPasteStatus::BadHeader},
      {"  4   1  80\r\n" + hexLine, RegionSource::Clipboard, RegionPasteStatus::BadHeader},
      {"  4   0   5\r\n", RegionSource::File, RegionPasteStatus::Pasted},
      {"  4 2147483647 2147483647\r\n" + hexLine, RegionSource::File, RegionPasteStatus::Pasted},
      {"  0 -5 2147483647\r\n", RegionSource::File, RegionPasteStatus::Pasted},
      {"  4   3   3\r\n" + hexLine.substr(0, 50), RegionSource::File, RegionPasteStatus::Pasted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    EXPECT_EQ(PasteRegionText(doc, 0, 0, c.text, c.source).Status, c.status);
  }
  // No case above may change the map. The pasted lines hold hex (0, 0)'s own records, a line cut
  // short writes nothing, and the rest write no hex at all.
  EXPECT_EQ(BuildMapFile(doc), before);
  // Far away pastes only drop hexes.
  EXPECT_EQ(PasteRegionText(doc, 2147483600, 0, "  4 100 1\r\n" + hexLine, RegionSource::File).Status, RegionPasteStatus::Pasted);
  EXPECT_EQ(BuildMapFile(doc), before);
  // A line of any length: every column reads the digits up to the line's end.
  ASSERT_EQ(PasteRegionText(doc, 0, 0, "  4   1   1\r\n" + std::string(100000, '7') + "\r\n", RegionSource::File).Status,
            RegionPasteStatus::Pasted);
  EXPECT_EQ(doc.TileWordAt(2, 0, 0), 0x7171);  // 7...7 (99,996 or 99,992 digits) mod 256 = 0x71
}

TEST(RegionTextTest, ALineWithoutANumberInAColumnLeavesItsHexButIsConsumed) {
  MapDocument doc = LoadedMap(20, 20);
  MapDocument other = LoadedMap(20, 20);
  for (int c = 0; c < 20; ++c) other.SetTileWordAt(2, c, 0, 777);
  std::string text = RegionText(other, {0, 0, 1, 0});
  // Offset 133 is the start of column 30 of the first hex line. Column 30 is hex-record byte 17
  // there: 1 + 12 = 13 columns come before the 20 record bytes.
  const size_t secondLine = 13 + 190;
  text.replace(secondLine - 190 + 4 * 30, 4, "  x ");  // first hex line, value 30
  ASSERT_EQ(PasteRegionText(doc, 0, 0, text, RegionSource::File).Status, RegionPasteStatus::Pasted);
  // Hex (0, 0) keeps its own word because its line had a non-number column. Hex (1, 0) still gets
  // 777, so the bad line was consumed and the paste went on to the next line.
  EXPECT_NE(doc.TileWordAt(2, 0, 0), 777);
  EXPECT_EQ(doc.TileWordAt(2, 1, 0), 777);
}

}  // namespace
}  // namespace qrl::map
