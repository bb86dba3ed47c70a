/*
 * Checks the generated sample map three ways. First, written to the game file format and loaded
 * back, it comes out as a 100 by 80 small-stride map whose road and railroad links point both
 * ways. Second, every hex of it lands on an elevation shade of the sample pattern sheet in the
 * contour picture. Third, every image of every sample terrain graphics file reads, while the first
 * index past the end is refused.
 */
#include <gtest/gtest.h>

#include "mapeditor/core/contourmap.h"
#include "mapeditor/core/mapfile.h"
#include "mapeditor/core/maprenderer.h"
#include "tools/sampledata/patternsheet.h"
#include "tools/sampledata/samplemap.h"
#include "tools/sampledata/sampletiles.h"

namespace qrl::map {
namespace {

TEST(SampleMapTest, LoadsAsA100By80MapWithRoadsConnectedBothWays) {
  MapDocument doc;
  doc.MarkWantedSections();
  // The map makes the full round trip: built in memory, written by BuildMapFile, then read back.
  // The checks below therefore see what the loader rebuilds, not the builder's own document.
  ASSERT_EQ(LoadMapFromGameFile(BuildMapFile(sample::BuildSampleMap()), doc).Status, MapLoadStatus::Loaded);
  EXPECT_EQ(doc.MapWidth, 100);
  EXPECT_EQ(doc.MapHeight, 80);
  EXPECT_EQ(doc.MapStride, SmallMapStride);

  struct Kind {
    int MaskByte, PresenceByte;
    uint8_t PresenceBit;
  };
  // Each kind pairs the record byte that holds its six direction bits with the byte and bit that
  // mark the hex as carrying it at all. Railroads keep their mark in byte 2, both road kinds in
  // byte 0.
  const Kind kinds[] = {{HexRecord::SecondaryRoadMask, 0, SecondaryRoadBit},
                        {HexRecord::PavedRoadMask, 0, PavedRoadBit},
                        {HexRecord::RailroadMask, 2, RailroadBit}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.MaskByte);
    int connections = 0;
    for (int col = 0; col < doc.MapWidth; ++col) {
      for (int row = 0; row < doc.MapHeight; ++row) {
        const auto rec = doc.MapHexRecordAt(col, row);
        for (int bit = 0; bit < 6; ++bit) {
          // Bits 0..5 are the six directions, so dir runs 1, 2, 4, 8, 16, 32.
          const auto dir = HexDir(1 << bit);
          if (!(rec[size_t(kind.MaskByte)] & dir)) continue;
          ++connections;
          const HexPos to = HexNeighbour({col, row}, dir);
          const auto other = doc.MapHexRecordAt(to.Col, to.Row);
          // An empty record here would mean the link leads to a hex with no record, and the ASSERT
          // stops before it is indexed.
          ASSERT_FALSE(other.empty());
          EXPECT_TRUE(rec[size_t(kind.PresenceByte)] & kind.PresenceBit);
          EXPECT_TRUE(other[size_t(kind.PresenceByte)] & kind.PresenceBit);
          // The neighbour must link back along the bit that sample::OppositeDir gives for dir, or
          // the link is one-way.
          EXPECT_TRUE(other[size_t(kind.MaskByte)] & sample::OppositeDir(dir)) << col << "," << row;
        }
      }
    }
    // More than 100 links per kind guards against a map with none, which would pass every check
    // above without testing anything.
    EXPECT_GT(connections, 100);
  }
}

// The sample map and the sample sheet are shown together in the contour
// window: every hex must find an elevation shade there, not the white of a
// cell outside the sheet nor a terrain marker of the marker row.
TEST(SampleMapTest, EveryHexHasAnElevationShadeInTheSamplePatternSheet) {
  const MapDocument doc = sample::BuildSampleMap();
  const QImage picture = BuildContourPicture(doc, sample::BuildPatternSheet(), false);
  constexpr QPoint CellCentre(ContourCellSize / 2, ContourCellSize / 2);  // clear of the edge ticks
  int white = 0;
  int onMarkerRow = 0;
  for (int col = 0; col < doc.MapWidth; ++col) {
    for (int row = 0; row < doc.MapHeight; ++row) {
      // A cell centre left in the background colour means the hex's elevation found no cell of the
      // sheet.
      white += picture.pixel(ContourCellPosition(col, row) + CellCentre) == ContourBackgroundColour;
      // The elevation byte is read as int8_t, so stored values above 127 count as negative
      // heights.
      const auto elevation = int8_t(doc.MapHexRecordAt(col, row)[HexRecord::Elevation]);
      // A sheet row at or below MarkerSheetRow holds terrain markers, not shades.
      onMarkerRow += ElevationSheetCell(elevation).y() >= MarkerSheetRow;
    }
  }
  EXPECT_EQ(white, 0);
  EXPECT_EQ(onMarkerRow, 0);
}

TEST(SampleTilesTest, EveryImageOfEverySampleFileReads) {
  for (int file : sample::SampleShpFileNumbers()) {
    SCOPED_TRACE(file);
    const auto bytes = sample::SampleShpFile(file);
    // The road piece file holds RoadKinds * RoadPiecesPerKind images; every other sample file
    // holds SampleImagesPerFile.
    const int count = file == RoadPieceFile ? sample::RoadKinds * sample::RoadPiecesPerKind : sample::SampleImagesPerFile;
    ShpReader reader;
    TileImages images;
    for (int image = 0; image < count; ++image) {
      TileGfx tile;
      EXPECT_EQ(reader.ReadShp(image, bytes, tile, images), ShpLoaded) << image;
    }
    TileGfx past;
    // Index count is one past the last image and must report ShpNoSuchImage rather than a read of
    // whatever bytes follow.
    EXPECT_EQ(reader.ReadShp(count, bytes, past, images), ShpNoSuchImage);
  }
}

}  // namespace
}  // namespace qrl::map
