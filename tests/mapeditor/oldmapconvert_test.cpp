/*
 * Tests the conversion of older map files, built by OldMapBuilder in its KX2 and KX3 generations,
 * into a MapDocument. LoadedMap writes a blank sample map into a game file and loads it, and
 * ConvertKx2Map or ConvertKx3Map then lays the older file over it. Results are read back through
 * tile words, hex-record bytes and whole sections. The tests cover KX2 road-piece and building
 * renumbering, re-laid records, border filling, the KX3 building clean-up, relaying whole sections
 * and rebuilding the file, hex codes and cut files. Refusals must leave every byte and table of
 * the document as loaded.
 */
#include "mapeditor/core/oldmapconvert.h"

#include <gtest/gtest.h>

#include <map>

#include "gamefile/bytes.h"
#include "mapeditor/core/mapfile.h"
#include "tests/support/gamefilebuilder.h"
#include "tests/support/oldmapbuilder.h"
#include "tools/sampledata/samplemap.h"

namespace qrl::map {
namespace {

using test::Bytes;
using test::OldGeneration;
using test::OldMapBuilder;

constexpr uint16_t Empty = EmptyTileWord;

// The map as "Load QRL Map" leaves it: a blank 100 x 80 map whose sections
// 16, 17, 20, 47 and 48 hold what `extra` gives (empty where it gives nothing).
MapDocument LoadedMap(const std::map<int, Bytes>& extra = {}, int width = 100, int height = 80) {
  // The blank map gives the default bytes of each map section.
  const MapDocument blank = sample::MakeBlankMap(width, height);
  test::GameFileBuilder file;
  for (int32_t id : MapSectionIds) {
    auto bytes = blank.Section(id);
    const auto it = extra.find(id);
    // A section named in extra replaces the blank's bytes, so a test can start from a chosen or
    // empty section.
    file.Section(id, it != extra.end() ? it->second : Bytes(bytes.begin(), bytes.end()));
  }
  MapDocument doc;
  doc.MarkWantedSections();
  // EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value. A failed load still hands back the document.
  EXPECT_EQ(LoadMapFromGameFile(file.Build(), doc).Status, MapLoadStatus::Loaded);
  return doc;
}

Bytes SectionOf(const MapDocument& doc, int id) {
  auto bytes = doc.Section(id);
  return Bytes(bytes.begin(), bytes.end());
}

// A hex with no word reads as 0, which is kept apart from Empty.
uint16_t Word(const MapDocument& doc, int layer, int col, int row) { return doc.TileWordAt(layer, col, row).value_or(0); }

uint8_t RecordByte(const MapDocument& doc, int col, int row, int byte) {
  // The byte index must lie within the hex record's span.
  return doc.MapHexRecordAt(col, row)[size_t(byte)];
}

// Three entries are checked by their direction flags and one by its plain value.
TEST(RoadTileMaskTest, NamesTheDirectionsOfThePieces) {
  EXPECT_EQ(RoadTileMask[0], DirE | DirW);
  EXPECT_EQ(RoadTileMask[26], AllHexDirs);
  EXPECT_EQ(RoadTileMask[36], DirSE | DirW | DirNW | DirNE);
  EXPECT_EQ(RoadTileMask[37], 46);
}

// One tile in the older map at hex (10, 11), then what the KX2 conversion makes of it.
TEST(Kx2ConversionTest, RoadPiecesBuildingsAndMovedTilesAreRenumbered) {
  struct Case {
    const char* Name;
    int Layer;
    uint16_t Old;
    bool StoneBldg;
    bool Buildings;
    // Only the layers named here may hold a word at (10, 11). Every other overlay layer must read
    // Empty.
    std::map<int, uint16_t> Layers;  // expected words of the layers named; the others stay empty
    uint8_t Byte0 = 0;
    uint8_t Byte12 = 0;
    uint8_t Byte13 = 0;
  };
  // The words read as file plus piece, for example 6088 is road piece 88. A secondary piece in
  // layer 4 leaves no tile, sets 0x40 in byte 0 and puts its mask in byte 12. A paved piece in
  // layer 5 sets 0x80 and puts its mask in byte 13.
  const Case cases[] = {
      {"secondary road piece 0", 4, 6000, false, false, {}, 0x40, 9, 0},
      {"paved road piece 88", 5, 6088, false, false, {}, 0x80, 0, 58},
      {"special piece 38 in layer 4", 4, 6038, false, false, {{5, 6063}}},
      {"special piece 38 in layer 3", 3, 6038, false, false, {{3, 6038}, {5, 6063}}},
      {"special piece 42 in layer 4", 4, 6042, false, false, {{5, 6065}}},
      {"special piece 95 in layer 3", 3, 6095, false, false, {{3, 6095}, {5, 6071}}},
      // Put into layer 5 from layer 6, then examined there and removed.
      {"special piece 90 in layer 6", 6, 6090, false, false, {{6, 6090}}},
      {"special piece 38 in layer 7", 7, 6038, false, false, {{7, 6038}}},
      {"special piece 38 in layer 5", 5, 6038, false, false, {{5, 6063}}},
      {"piece 44 anywhere", 3, 6044, false, false, {}},
      {"old building on stone", 6, 7255, true, false, {{6, 6755}}, 0x10},
      {"old building on stone, KXZKT ticked", 6, 7255, true, true, {{6, 6755}}, 0x10},
      {"old building on wood", 3, 7255, false, true, {{3, 6505}}},
      {"wood building, KXZKT ticked", 7, 6505, false, true, {{7, 15005}}},
      {"wood building", 7, 6505, false, false, {{7, 6505}}},
      {"stone building, KXZKT ticked", 5, 6755, false, true, {{5, 15255}}},
      {"file 30 in layer 4", 4, 7501, false, false, {{6, 7501}}},
      {"file 9 in layer 4", 4, 2251, false, false, {{6, 2251}}},
      {"file 31 in layer 3", 3, 7751, false, false, {{3, 7751}}},
  };
  constexpr int Col = 10, Row = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OldMapBuilder old(OldGeneration::Kx2);
    old.Tile(c.Layer, Col, Row, c.Old);
    // Byte 7 of the older record is set to 0x10 for the stone cases, and their converted byte 0 is
    // expected to hold 0x10.
    if (c.StoneBldg) old.HexRecord(Col, Row)[7] = 0x10;
    MapDocument doc = LoadedMap();
    ASSERT_EQ(ConvertKx2Map(doc, old.Build(), c.Buildings), OldMapStatus::Converted);
    // Every overlay layer is checked, not only those named, so a word left in a wrong layer fails.
    for (int layer = FirstOverlaySection; layer <= LastOverlaySection; ++layer) {
      const auto it = c.Layers.find(layer);
      EXPECT_EQ(Word(doc, layer, Col, Row), it == c.Layers.end() ? Empty : it->second) << "layer " << layer;
    }
    EXPECT_EQ(RecordByte(doc, Col, Row, 0), c.Byte0);
    EXPECT_EQ(RecordByte(doc, Col, Row, HexRecord::SecondaryRoadMask), c.Byte12);
    EXPECT_EQ(RecordByte(doc, Col, Row, HexRecord::PavedRoadMask), c.Byte13);
  }
}

TEST(Kx2ConversionTest, RecordsAreReLaidAndRoadBitsAddedToThoseOfTheRecord) {
  MapDocument doc = LoadedMap();
  // The loaded record of hex (3, 4): bytes i = 100 + i.
  auto loaded = doc.MapHexRecordAt(3, 4);
  // The loaded bytes are numbered 100 + i and the stack bytes 200 + i, so any byte the conversion
  // keeps can be told from one it writes.
  for (size_t i = 0; i < loaded.size(); ++i) loaded[i] = uint8_t(100 + i);
  auto loadedStack = doc.TileStackAt(3, 4);
  for (size_t i = 0; i < loadedStack.size(); ++i) loadedStack[i] = uint8_t(200 + i);

  OldMapBuilder old(OldGeneration::Kx2);
  auto rec = old.HexRecord(3, 4);
  for (size_t i = 0; i < rec.size(); ++i) rec[i] = uint8_t(i + 1);  // old byte i holds i + 1
  old.Tile(4, 3, 4, 6001).Tile(5, 3, 4, 6052);                      // masks 36 and 9
  old.Stack(3, 4, 2, {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x1111, 0x2222});

  ASSERT_EQ(ConvertKx2Map(doc, old.Build(), false), OldMapStatus::Converted);
  // Byte 0 is old byte 7 (value 8) with 0x40 and 0x80 for the two road tiles. Byte 1 is old byte 8
  // (9), bytes 4 to 6 are old bytes 0 to 2, and byte 8 is old byte 4. Bytes 12 and 13 OR the masks
  // into the loaded 112 and 113. The rest stay as loaded.
  const Bytes expected = {
      uint8_t(8 | 0x40 | 0x80), 9, 102, 103, 1, 2, 3, 107, 5, 109, 110, 111,
      uint8_t(112 | 36), uint8_t(113 | 9), 114, 115, 116, 117, 118, 119};
  auto converted = doc.MapHexRecordAt(3, 4);
  EXPECT_EQ(Bytes(converted.begin(), converted.end()), expected);
  auto stack = doc.TileStackAt(3, 4);
  // The stack keeps the count 2 in byte 0 and the loaded 201 in byte 1. The six words follow
  // little-endian in bytes 2 to 13.
  EXPECT_EQ(Bytes(stack.begin(), stack.end()),
            Bytes({2, 201, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE, 0x11, 0x11, 0x22, 0x22}));
  EXPECT_EQ(Word(doc, 4, 3, 4), Empty);
  EXPECT_EQ(Word(doc, 5, 3, 4), Empty);
}

// Roads come from tiles only on the hexes of the loaded map's size.
TEST(Kx2ConversionTest, RoadsAreDerivedOnlyWithinTheLoadedMapSize) {
  MapDocument doc = LoadedMap({}, 100, 80);
  // The width and height are narrowed after loading, so (49, 39) lies inside, while column 50 and
  // row 40 lie outside, although the sections still hold 100 x 80 hexes.
  doc.MapWidth = 50;
  doc.MapHeight = 40;
  OldMapBuilder old(OldGeneration::Kx2);
  old.Tile(4, 49, 39, 6000).Tile(4, 50, 10, 6000).Tile(4, 10, 40, 6000);
  ASSERT_EQ(ConvertKx2Map(doc, old.Build(), false), OldMapStatus::Converted);
  EXPECT_EQ(RecordByte(doc, 49, 39, HexRecord::SecondaryRoadMask), 9);
  EXPECT_EQ(RecordByte(doc, 50, 10, HexRecord::SecondaryRoadMask), 0);
  EXPECT_EQ(RecordByte(doc, 10, 40, HexRecord::SecondaryRoadMask), 0);
}

// A base word that names its hex.
uint16_t BaseWord(int col, int row) { return uint16_t(100 * col + row); }

// Each hex gets its own base word and its column and row as elevation bytes. After conversion,
// base word and record bytes 4 and 5 show which hex a border copied from.
OldMapBuilder NumberedOldMap(OldGeneration gen, int height) {
  OldMapBuilder old(gen, 100, 100, height);
  for (int col = 0; col < 100; ++col)
    for (int row = 0; row < OldMapBuilder::Stride; ++row) {
      old.Tile(2, col, row, BaseWord(col, row));
      // Elevation bytes: KX2 old bytes 0, 1; KX3 bytes 4, 5.
      auto rec = old.HexRecord(col, row);
      // KX2 elevation bytes sit at 0 and 1 and end up at 4 and 5 of the converted record, as the
      // renumbering test traces for the first three bytes.
      const int at = gen == OldGeneration::Kx2 ? 0 : 4;
      rec[size_t(at)] = uint8_t(col);
      rec[size_t(at + 1)] = uint8_t(row);
    }
  return old;
}

TEST(BorderFillTest, CopiesFromTheInnerNeighboursUpToTheOlderHeightWithinTheStoredRows) {
  struct Hex {
    int Col, Row;
  };
  struct Expect {
    Hex At;
    Hex From;  // the hex whose terrain it holds afterwards (itself: unchanged)
  };
  struct Case {
    int Height;
    std::vector<Expect> Hexes;
  };
  // With height 60, (5, 0) takes (5, 1) and (5, 59) takes (5, 58). (0, 30) and (99, 30) take their
  // inner neighbours, corners take the diagonal hex, and rows at 60 or beyond stay. Heights above
  // 80 fill as 80 does, against row 79. Height 0 still fills row 0 but leaves corner (0, 0).
  const Case cases[] = {
      {60,
       {{{5, 0}, {5, 1}}, {{5, 59}, {5, 58}}, {{5, 79}, {5, 79}}, {{0, 30}, {1, 30}}, {{99, 30}, {98, 30}},
        {{0, 70}, {0, 70}}, {{0, 0}, {1, 1}}, {{99, 59}, {98, 58}}, {{5, 30}, {5, 30}}}},
      {79, {{{5, 78}, {5, 77}}, {{5, 79}, {5, 79}}, {{0, 79}, {0, 79}}}},
      {80, {{{5, 79}, {5, 78}}, {{0, 79}, {1, 78}}, {{99, 0}, {98, 1}}}},
      {81, {{{5, 79}, {5, 78}}, {{0, 79}, {1, 78}}}},
      {300, {{{5, 79}, {5, 78}}, {{99, 79}, {98, 78}}}},
      {65535, {{{5, 79}, {5, 78}}, {{0, 79}, {1, 78}}}},
      {1, {{{5, 0}, {5, 1}}, {{0, 0}, {1, 1}}, {{0, 1}, {0, 1}}, {{5, 79}, {5, 79}}, {{4, 79}, {4, 79}}}},
      {0, {{{5, 0}, {5, 1}}, {{0, 0}, {0, 0}}, {{5, 79}, {5, 79}}, {{4, 79}, {4, 79}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Height);
    MapDocument doc = LoadedMap();
    ASSERT_EQ(ConvertKx2Map(doc, NumberedOldMap(OldGeneration::Kx2, c.Height).Build(), false), OldMapStatus::Converted);
    for (const Expect& e : c.Hexes) {
      SCOPED_TRACE(testing::Message() << e.At.Col << "," << e.At.Row);
      EXPECT_EQ(Word(doc, BaseLayerSection, e.At.Col, e.At.Row), BaseWord(e.From.Col, e.From.Row));
      EXPECT_EQ(RecordByte(doc, e.At.Col, e.At.Row, 4), e.From.Col);
      EXPECT_EQ(RecordByte(doc, e.At.Col, e.At.Row, 5), e.From.Row);
    }
    // The document's height stays 80 while the height section takes the older value, even 65535.
    EXPECT_EQ(doc.MapHeight, 80);
    EXPECT_EQ(ReadLe16(doc.Section(MapHeightSection).data()), c.Height);
  }
}

TEST(BorderFillTest, ANarrowLoadedMapKeepsEveryCopyInsideItsSections) {
  // 50 columns stored: the right border columns 98 and 99 have no records.
  MapDocument doc = LoadedMap({}, 50, 80);
  OldMapBuilder old(OldGeneration::Kx2, 50, 50, 80);
  old.Tile(2, 1, 1, 1234);
  ASSERT_EQ(ConvertKx2Map(doc, old.Build(), false), OldMapStatus::Converted);
  // (1, 0) and (0, 0) both copy the tile at (1, 1). The base layer keeps 50 * 80 * 2 = 8000 bytes,
  // so no copy grows the section.
  EXPECT_EQ(Word(doc, BaseLayerSection, 1, 0), 1234);
  EXPECT_EQ(Word(doc, BaseLayerSection, 0, 0), 1234);
  EXPECT_EQ(doc.SectionSize[BaseLayerSection], 50 * 80 * 2);
}

TEST(Kx3ConversionTest, BordersAreFilledOnlyOnAFile28Base) {
  for (const uint16_t base : {uint16_t(7000), uint16_t(7249), uint16_t(7250), uint16_t(6999)}) {
    SCOPED_TRACE(base);
    OldMapBuilder old = NumberedOldMap(OldGeneration::Kx3, 80);
    old.Tile(2, 0, 0, base);
    MapDocument doc = LoadedMap();
    ASSERT_EQ(ConvertKx3Map(doc, old.Build()), OldMapStatus::Converted);
    // Only base words 7000 to 7249 at (0, 0) trigger filling, so 6999 and 7250 check the two
    // edges.
    const bool filled = base >= 7000 && base <= 7249;
    EXPECT_EQ(Word(doc, BaseLayerSection, 5, 0), BaseWord(5, filled ? 1 : 0));
    // When filled, (0, 0) takes (1, 1) and loses the word just placed there. Otherwise it keeps
    // that word.
    EXPECT_EQ(Word(doc, BaseLayerSection, 0, 0), filled ? BaseWord(1, 1) : base);
  }
}

TEST(Kx3ConversionTest, RecordsAreCopiedAndBuildingsOnRoadsCleared) {
  struct Case {
    const char* Name;
    uint8_t Byte0, Byte12, Byte13, Byte14;
    bool Cleaned;
  };
  // A record is cleaned only when byte 0 has a building bit (0x10 or 0x20) and byte 12 or 13 is
  // non-zero. The railroad byte 14 alone does not count.
  const Case cases[] = {
      {"secondary road, stone building", 0x10 | 0x04, 1, 0, 0, true},
      {"paved road, wood building", 0x20 | 0x80, 0, 2, 0, true},
      {"both buildings", 0x30, 4, 4, 0, true},
      {"railroad only", 0x30, 0, 0, 8, false},
      {"road without building", 0x40 | 0x0F, 1, 0, 0, false},
      {"building without road", 0x10, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MapDocument doc = LoadedMap();
    // Byte 19 lies past the 19 bytes of a KX3 record, so it must keep the loaded 0xAB.
    doc.MapHexRecordAt(7, 8)[19] = 0xAB;
    OldMapBuilder old(OldGeneration::Kx3);
    auto rec = old.HexRecord(7, 8);
    for (size_t i = 0; i < rec.size(); ++i) rec[i] = uint8_t(50 + i);
    rec[0] = c.Byte0;
    rec[12] = c.Byte12;
    rec[13] = c.Byte13;
    rec[14] = c.Byte14;
    old.Tile(5, 7, 8, 4321);
    ASSERT_EQ(ConvertKx3Map(doc, old.Build()), OldMapStatus::Converted);

    Bytes expected(rec.begin(), rec.end());
    expected.push_back(0xAB);
    // Cleaning drops the building bits 0x30 from byte 0, zeroes bytes 6 and 8, and removes the
    // layer-5 tile.
    if (c.Cleaned) {
      expected[0] &= uint8_t(~0x30);
      expected[6] = 0;
      expected[8] = 0;
    }
    auto converted = doc.MapHexRecordAt(7, 8);
    EXPECT_EQ(Bytes(converted.begin(), converted.end()), expected);
    EXPECT_EQ(Word(doc, 5, 7, 8), c.Cleaned ? Empty : 4321);
  }
}

TEST(Kx3ConversionTest, NoRoadsFromTilesNoRenumberingAndNoLayerMove) {
  OldMapBuilder old(OldGeneration::Kx3);
  // The same kinds of words that KX2 renumbers or moves must come through KX3 as they are, with no
  // road bits set.
  old.Tile(4, 2, 2, 6000).Tile(4, 2, 3, 7501).Tile(3, 2, 4, 7255).Tile(5, 2, 5, 6088);
  MapDocument doc = LoadedMap();
  ASSERT_EQ(ConvertKx3Map(doc, old.Build()), OldMapStatus::Converted);
  EXPECT_EQ(Word(doc, 4, 2, 2), 6000);
  EXPECT_EQ(Word(doc, 4, 2, 3), 7501);
  EXPECT_EQ(Word(doc, 3, 2, 4), 7255);
  EXPECT_EQ(Word(doc, 5, 2, 5), 6088);
  EXPECT_EQ(RecordByte(doc, 2, 2, 0), 0);
  EXPECT_EQ(RecordByte(doc, 2, 5, HexRecord::PavedRoadMask), 0);
}

// Loaded record k: bytes that tell the records apart, without building bits in byte 0.
Bytes LoadedRecordPattern(size_t size, size_t k) {
  Bytes b(size);
  // Masking to the low four bits keeps 0x10 and 0x20 out of byte 0, so no loaded record looks like
  // a building on a road. For example, record 1 starts 7, 8, 9.
  for (size_t i = 0; i < size; ++i) b[i] = uint8_t((k * 7 + i) & 0x0F);
  return b;
}

TEST(Kx3ConversionTest, ShorterOrMissingOlderRecordsLeaveTheRestAsLoaded) {
  auto patterned = [] {
    MapDocument doc = LoadedMap();
    // 8000 hexes are 100 columns of 80 rows, so k / 80 is the column and k % 80 the row.
    for (int k = 0; k < 8000; ++k) {
      auto rec = doc.MapHexRecordAt(k / 80, k % 80);
      const Bytes p = LoadedRecordPattern(rec.size(), size_t(k));
      std::copy(p.begin(), p.end(), rec.begin());
    }
    return doc;
  };
  {
    SCOPED_TRACE("7000 records");
    MapDocument doc = patterned();
    const MapDocument before = doc;
    OldMapBuilder old(OldGeneration::Kx3);
    old.SectionBytes(8).resize(7000 * 19 + 5, 0x01);  // and a partial record, ignored
    ASSERT_EQ(ConvertKx3Map(doc, old.Build()), OldMapStatus::Converted);
    EXPECT_EQ(RecordByte(doc, 0, 0, 3), 0);
    // 6999 and 7000 sit on either side of the last older record, and 7999 is the final hex.
    for (int k : {6999, 7000, 7001, 7999}) {
      auto rec = doc.MapHexRecordAt(k / 80, k % 80);
      auto was = before.MapHexRecordAt(k / 80, k % 80);
      if (k < 7000) {
        EXPECT_EQ(rec[18], 0) << k;
        EXPECT_EQ(rec[19], was[19]) << k;
      } else {
        EXPECT_TRUE(std::equal(rec.begin(), rec.end(), was.begin())) << k;
      }
    }
  }
  {
    SCOPED_TRACE("no section 8");
    MapDocument doc = patterned();
    const Bytes records = SectionOf(doc, HexRecordSection);
    OldMapBuilder old(OldGeneration::Kx3);
    // Hex (99, 79) is the last of 8000, so its stack is read even though section 8 is missing.
    old.Drop(8).Stack(99, 79, 6, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(ConvertKx3Map(doc, old.Build()), OldMapStatus::Converted);
    EXPECT_EQ(SectionOf(doc, HexRecordSection), records);
    EXPECT_EQ(doc.TileStackAt(99, 79)[0], 6);
    // Bytes 12 and 13 hold the sixth word, 6, little-endian.
    EXPECT_EQ(doc.TileStackAt(99, 79)[13], 0);
    EXPECT_EQ(doc.TileStackAt(99, 79)[12], 6);
  }
}

TEST(OldMapRebuildTest, WholeSectionsTakeTheOlderSizeAndTheFileIsLaidOutAnew) {
  const Bytes positions(37, 0x17);
  // The blank map leaves sections 16 and 20 empty, so the conversion must grow them.
  MapDocument doc = LoadedMap({{17, positions}, {47, Bytes(5, 0x47)}});
  ASSERT_EQ(doc.SectionSize[16], 0);
  ASSERT_EQ(doc.SectionSize[20], 0);
  OldMapBuilder old(OldGeneration::Kx2);
  Bytes sixteen(100);
  for (size_t i = 0; i < sixteen.size(); ++i) sixteen[i] = uint8_t(i);
  old.Set(16, sixteen).Set(20, {7, 8, 9}).Set(29, Bytes(8000, 0x29));
  ASSERT_EQ(ConvertKx2Map(doc, old.Build(), false), OldMapStatus::Converted);

  const Bytes saved = BuildMapFile(doc);
  MapDocument reloaded;
  reloaded.MarkWantedSections();
  ASSERT_EQ(LoadMapFromGameFile(saved, reloaded).Status, MapLoadStatus::Loaded);
  EXPECT_EQ(SectionOf(reloaded, 16), sixteen);
  EXPECT_EQ(SectionOf(reloaded, 20), Bytes({7, 8, 9}));
  EXPECT_EQ(SectionOf(reloaded, 17), positions);
  EXPECT_EQ(SectionOf(reloaded, 47), Bytes(5, 0x47));
  EXPECT_EQ(SectionOf(reloaded, 29), Bytes(8000, 0x29));
  // Laid out as the loader lays a map, so a reload gives the same tables.
  EXPECT_EQ(reloaded.SectionOffset, doc.SectionOffset);
  EXPECT_EQ(reloaded.SectionSize, doc.SectionSize);
  EXPECT_EQ(reloaded.MapFileBufFill, doc.MapFileBufFill);
  EXPECT_TRUE(reloaded.MapFileBuf == doc.MapFileBuf);
  EXPECT_EQ(BuildMapFile(reloaded), saved);

  // A shorter section 16 moves the later sections down and leaves zeros behind them.
  OldMapBuilder shorter(OldGeneration::Kx3);
  // Sections 20 and 29 are dropped, so the second conversion must keep what the first one wrote.
  shorter.Set(16, {1, 2, 3}).Drop(20).Drop(29);
  ASSERT_EQ(ConvertKx3Map(doc, shorter.Build()), OldMapStatus::Converted);
  MapDocument again;
  again.MarkWantedSections();
  ASSERT_EQ(LoadMapFromGameFile(BuildMapFile(doc), again).Status, MapLoadStatus::Loaded);
  EXPECT_EQ(SectionOf(again, 16), Bytes({1, 2, 3}));
  EXPECT_EQ(SectionOf(again, 20), Bytes({7, 8, 9}));
  EXPECT_EQ(SectionOf(again, 17), positions);
  EXPECT_EQ(SectionOf(again, 29), Bytes(8000, 0x29));
  EXPECT_EQ(again.SectionOffset, doc.SectionOffset);
  EXPECT_TRUE(again.MapFileBuf == doc.MapFileBuf);
}

TEST(OldMapRebuildTest, ShortOrMissingSizeSectionsLeaveTheLoadedOnes) {
  for (const Bytes& height : {Bytes{}, Bytes{60}}) {
    MapDocument doc = LoadedMap();
    OldMapBuilder old(OldGeneration::Kx2);
    old.Set(39, height).Drop(38);
    ASSERT_EQ(ConvertKx2Map(doc, old.Build(), false), OldMapStatus::Converted);
    // The loaded width and height, 100 and 80, stay little-endian in sections 38 and 39 whether
    // the older height section is empty or one byte long.
    EXPECT_EQ(SectionOf(doc, 38), Bytes({100, 0}));
    EXPECT_EQ(SectionOf(doc, 39), Bytes({80, 0}));
  }
}

TEST(OldMapRefusalTest, AFileThatDoesNotFitOrIsNoOlderMapChangesNothing) {
  struct Case {
    const char* Name;
    Bytes File;
    bool Kx3;
    OldMapStatus Status;
    int Height = 80;
  };
  auto kx2 = [] { return OldMapBuilder(OldGeneration::Kx2); };
  auto kx3 = [] { return OldMapBuilder(OldGeneration::Kx3); };
  auto codesOnly = [] {
    OldMapBuilder old(OldGeneration::Kx3);
    for (int id : {2, 3, 4, 5, 6, 7, 8, 28}) old.Drop(id);
    return old.Build();
  };
  // Each DoesNotFit case goes one record, stack or code past 8000, or oversizes sections 16 and
  // 20. The last field is the loaded map's height.
  const Case cases[] = {
      {"section 5 of 16,100 bytes", kx2().Set(5, Bytes(16'100, 0xFF)).Build(), false, OldMapStatus::DoesNotFit},
      {"section 8 of 8001 records", kx2().Set(8, Bytes(8001 * 12, 0)).Build(), false, OldMapStatus::DoesNotFit},
      {"KX3 section 8 of 8001 records", kx3().Set(8, Bytes(8001 * 19, 0)).Build(), true, OldMapStatus::DoesNotFit},
      {"section 28 of 8001 stacks", kx3().Set(28, Bytes(8001 * 13, 0)).Build(), true, OldMapStatus::DoesNotFit},
      {"section 20 of 1,300,000 bytes", kx2().Set(20, Bytes(1'300'000, 1)).Build(), false, OldMapStatus::DoesNotFit},
      {"sections 16 and 20 together too large", kx3().Set(16, Bytes(500'000, 1)).Set(20, Bytes(500'000, 2)).Build(),
       true, OldMapStatus::DoesNotFit},
      {"into a 240-row map", kx2().Build(), false, OldMapStatus::DoesNotFit, 200},
      {"80-row hex codes alone into a 240-row map", codesOnly(), true, OldMapStatus::DoesNotFit, 200},
      {"section 29 of 8001 codes", kx2().Set(29, Bytes(8001, 1)).Build(), false, OldMapStatus::DoesNotFit},
      {"KX3 file into the KX2 conversion", kx3().Build(), false, OldMapStatus::NotOldMapFile},
      {"KX2 file into the KX3 conversion", kx2().Build(), true, OldMapStatus::NotOldMapFile},
      {"magic followed by a blank", kx2().Build("BRUND2_SAVE_V100 "), false, OldMapStatus::NotOldMapFile},
      {"current-game file", test::MakeMapGameFile(100, 80, 80), true, OldMapStatus::NotOldMapFile},
      {"empty file", {}, false, OldMapStatus::NotOldMapFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MapDocument doc = LoadedMap({}, 100, c.Height);
    const Bytes before = BuildMapFile(doc);
    const MapDocument copy = doc;
    // KX2 conversions here pass true for the buildings flag, so that path is refused too.
    const OldMapStatus status = c.Kx3 ? ConvertKx3Map(doc, c.File) : ConvertKx2Map(doc, c.File, true);
    EXPECT_EQ(status, c.Status);
    // The rebuilt file, buffer, offsets and sizes must all match the untouched copy.
    EXPECT_EQ(BuildMapFile(doc), before);
    EXPECT_TRUE(doc.MapFileBuf == copy.MapFileBuf);
    EXPECT_EQ(doc.SectionOffset, copy.SectionOffset);
    EXPECT_EQ(doc.SectionSize, copy.SectionSize);
  }
}

// Section 29 holds one code byte per hex: the older codes go over the first
// hexes, and the hexes past them keep the codes they had.
TEST(OldMapConversionTest, OlderHexCodesGoOverTheFirstHexesAndTheRestStay) {
  // Without runs, so that the builder stores them unpacked and a cut falls among them.
  const auto codes = [](size_t count) {
    Bytes b(count);
    // Adding 37 each step never gives two equal neighbours, so no runs form.
    for (size_t k = 0; k < count; ++k) b[k] = uint8_t(k * 37 + 5);
    return b;
  };
  OldMapBuilder cut(OldGeneration::Kx3);
  cut.Set(29, codes(8000)).Drop(38).Drop(39);
  Bytes cutFile = cut.Build();
  // The last 7000 bytes of section 29 are removed, leaving the first 1000 codes.
  cutFile.resize(cutFile.size() - 7000);  // ends 1,000 bytes into section 29
  OldMapBuilder fiftyColumns(OldGeneration::Kx2, 50);
  fiftyColumns.Set(29, codes(50 * 80));
  struct Case {
    const char* Name;
    Bytes File;
    bool Kx3;
    size_t OlderCodes;
  };
  const Case cases[] = {
      {"file cut 1,000 bytes into section 29", cutFile, true, 1000},
      {"section 29 cut short", OldMapBuilder(OldGeneration::Kx3).Set(29, codes(1234)).Build(), true, 1234},
      {"older map of 50 columns", fiftyColumns.Build(), false, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MapDocument doc = LoadedMap();
    const auto loaded = doc.Section(HexByteSection);
    std::fill(loaded.begin(), loaded.end(), 0xC3);
    const OldMapStatus status = c.Kx3 ? ConvertKx3Map(doc, c.File) : ConvertKx2Map(doc, c.File, false);
    ASSERT_EQ(status, OldMapStatus::Converted);
    // 0xC3 marks the loaded codes, and only the first OlderCodes bytes may differ from it.
    Bytes expected(8000, 0xC3);
    const Bytes older = codes(c.OlderCodes);
    std::copy(older.begin(), older.end(), expected.begin());
    EXPECT_EQ(SectionOf(doc, HexByteSection), expected);
  }
}

TEST(OldMapConversionTest, AFileCutShortConvertsWhatItHolds) {
  OldMapBuilder old(OldGeneration::Kx2);
  old.Tile(2, 1, 5, 1111);
  Bytes file = old.Build();
  // The header and the first 100 stored bytes of the first record (section 2).
  file.resize(20 + 9 + 100);
  MapDocument doc = LoadedMap();
  ASSERT_EQ(ConvertKx2Map(doc, file, false), OldMapStatus::Converted);
  // The tile from the kept bytes is converted, the base layer keeps 100 * 80 * 2 = 16000 bytes,
  // and the missing height section leaves 80.
  EXPECT_EQ(Word(doc, BaseLayerSection, 1, 5), 1111);
  EXPECT_EQ(doc.SectionSize[BaseLayerSection], 16000);
  EXPECT_EQ(SectionOf(doc, 39), Bytes({80, 0}));
}

}  // namespace
}  // namespace qrl::map
