/*
 * Turns a picture into map data by sampling one pixel per stored hex at SamplePoint. AltConvert
 * runs three passes in a fixed order. ElevationPass writes elevations and marks water and swamp.
 * HillsidePass lays hillside stacks on hexes with a non-zero slope mask. HalfLevelPass lifts the
 * feet of slopes by half a level and sets each hex's code from the final elevation byte.
 * TerConvert is a single pass that rolls trees and rough ground for each non-grey pixel. A hex
 * with no record still gets its hex byte and tile words set; only the record writes are skipped.
 */
#include "mapeditor/core/bitmapimport.h"

#include "gamefile/bytes.h"
#include "mapeditor/core/hexelevation.h"
#include "mapeditor/core/mapextent.h"

namespace qrl::map {

namespace {

// Ends a HillsideTable row early: HillsidePass stops at the first negative entry.
constexpr int8_t N = -1;

// Grey levels (rounded-down mean of the components) and what they become.
struct GreyStep {
  int MinGrey;
  int Elevation;
};
// Checked from the highest step down, so the first step the grey meets wins. For example, grey 200
// fails 220, meets 180 and gives 20. A grey below 100 falls through to AltValue's colour tests.
constexpr GreyStep GreySteps[] = {{220, 30}, {180, 20}, {140, 10}, {100, 0}};

// Fields of MapHexRecord the import writes.
constexpr int TerrainByte0 = 0;
constexpr int TerrainByte1 = 1;
constexpr int CoverByte = 6;
constexpr int SlopeFootByte = 7;
constexpr int CoverCodeByte = 8;
constexpr uint8_t TreesBit = 4;   // byte 0
constexpr uint8_t SwampBit = 4;   // byte 1
constexpr uint8_t RoughBit = 16;  // byte 1
constexpr uint8_t SwampOrRoughCover = 2;
constexpr uint8_t TreesCover = 8;
constexpr uint8_t SlopeFoot = 2;
constexpr uint8_t TreesCode = 30;
constexpr uint8_t RoughCode = 20;

// Section 29's codes.
constexpr uint8_t WaterHexCode = 40;
constexpr uint8_t SwampHexCode = 10;
constexpr int LandCodeBase = 1;
constexpr int RoughCodeBase = 5;
constexpr int CodedLevelLimit = 100;  // byte 4 values from here on keep their code

// Tiles: first image of a run of five varied by position, or drawn at random.
constexpr int TileVariants = 5;
const uint16_t WaterTileBase = MakeTileWord(22, 31);
const uint16_t SwampTileBase = MakeTileWord(5, 31);
const uint16_t TreeTileBase = MakeTileWord(9, 0);
constexpr int TreeTileCount = 18;
const uint16_t RoughTileBase = MakeTileWord(3, 31);
constexpr int RoughTileCount = 4;
constexpr int TreeSection = 6;

constexpr int HalfLevel = 5;
constexpr int PercentRolls = 100;
// A tree or rough roll passes when the percent roll is at most c - 155. Green 200 gives a 45%
// chance, green 255 gives 100%, and a component of 155 or less never passes.
constexpr int CertainComponent = 155;  // a component above this has (c - 155) % chance

int RandomPercent(RandomSource& random) { return random.RandomBelow(PercentRolls) + 1; }

void MarkWater(MapDocument& doc, int col, int row) {
  doc.SetHexByteAt(col, row, WaterHexCode);
  // The five images are varied by position: hex (3, 4) takes the base image + 2.
  doc.SetTileWordAt(BaseLayerSection, col, row, uint16_t(WaterTileBase + (col + row) % TileVariants));
}

// Takes the record so it can also set the swamp bit and the cover. With no record, only the hex
// code and tile are set.
void MarkSwamp(MapDocument& doc, int col, int row, std::span<uint8_t> record) {
  doc.SetHexByteAt(col, row, SwampHexCode);
  doc.SetTileWordAt(BaseLayerSection, col, row, uint16_t(SwampTileBase + (col + row) % TileVariants));
  if (record.empty()) return;
  record[TerrainByte1] |= SwampBit;
  record[CoverByte] = SwampOrRoughCover;
}

// Every hex of the map, row by row, as far as the file stores it: sections
// 38 and 39 may claim far more hexes than there are.
template <class Visit>
void ForMapHexes(const MapDocument& doc, Visit visit) {
  const MapExtent stored = StoredMapExtent(doc);
  for (int row = 0; row < stored.Rows; ++row)
    for (int col = 0; col < stored.Cols; ++col) visit(col, row);
}

void ElevationPass(MapDocument& doc, const QImage& picture, const ImportGeometry& geometry) {
  // Starts at 0, so a first hex with a dark pixel lacking blue and green gets 0. After that it
  // carries the last value in row-major order, across row ends too.
  int previous = 0;
  ForMapHexes(doc, [&](int col, int row) {
    const int value = AltValue(SamplePixel(picture, SamplePoint(geometry, col, row)), previous);
    previous = value;
    const auto record = doc.MapHexRecordAt(col, row);
    // Stored as 16-bit two's complement, so water (-3) becomes 0xFFFD.
    if (!record.empty()) WriteLe16(&record[HexRecord::Elevation], uint16_t(int16_t(value)));
    if (value == WaterElevation) MarkWater(doc, col, row);
    if (value == SwampElevation) MarkSwamp(doc, col, row, record);
  });
}

// The hexes whose six neighbours all lie on the stored map: its last stored
// column and row are its border, whatever sections 38 and 39 claim.
template <class Visit>
void ForInnerHexes(const MapDocument& doc, Visit visit) {
  const MapExtent stored = StoredMapExtent(doc);
  for (int row = 1; row < stored.Rows - 1; ++row)
    for (int col = 1; col < stored.Cols - 1; ++col) visit(col, row);
}

void HillsidePass(MapDocument& doc) {
  ForInnerHexes(doc, [&](int col, int row) {
    // A mask of 0 leaves the hex's tile stack as it was.
    const uint8_t mask = HexSlopeMask(doc, col, row);
    if (mask == 0) return;
    const auto stack = doc.TileStackAt(col, row);
    if (stack.empty()) return;
    int count = 0;
    // Writes images from the stack's first word until a -1 or three images. The count byte then
    // records how many were written.
    for (int8_t image : HillsideTable[mask]) {
      if (image < 0) break;
      PutTileWord(&stack[size_t(TileStackFirstWord + TileWordSize * count)], MakeTileWord(HillsideFile, image));
      ++count;
    }
    stack[TileStackCountByte] = uint8_t(count);
  });
}

void HalfLevelPass(MapDocument& doc) {
  ForInnerHexes(doc, [&](int col, int row) {
    const std::optional<int> e = HexElevation(doc, col, row);
    const auto record = doc.MapHexRecordAt(col, row);
    if (!e || record.empty()) return;
    // Levels are compared as tens, so a land hex below its highest neighbour's level gets lvl + 5:
    // lvl 10 becomes 15.
    const int lvl = ElevationLevel(*e) * 10;
    const int mlvl = ElevationLevel(MaxNeighbourElevation(doc, col, row)) * 10;
    // `*e >= 0` keeps water (-3) and swamp (-2) from becoming slope feet.
    if (*e >= 0 && mlvl > lvl) {
      // Only the low byte: for the elevations 0..30 this import writes, the
      // high byte is already 0.
      record[HexRecord::Elevation] = uint8_t(lvl + HalfLevel);
      record[SlopeFootByte] = SlopeFoot;
    }
    // Read after the possible half-level write, so the code reflects it: 15 gives code 2 and 30
    // gives code 4. Water's low byte 0xFD (253) and swamp's 0xFE (254) are 100 or more, so they
    // keep codes 40 and 10.
    const int b = record[HexRecord::Elevation];
    if (b < CodedLevelLimit) doc.SetHexByteAt(col, row, uint8_t(b / 10 + LandCodeBase));
  });
}

// Grey pixels, including the white read outside the picture, are skipped by TerConvert without a
// draw.
bool IsGrey(Rgb c) { return c.Red == c.Green && c.Green == c.Blue; }

void ScatterOnHex(MapDocument& doc, int col, int row, Rgb colour, RandomSource& random) {
  const auto record = doc.MapHexRecordAt(col, row);
  // The tree roll and tree image draw come before the rough roll, which fixes the order of draws
  // from `random`.
  if (RandomPercent(random) <= colour.Green - CertainComponent) {
    if (!record.empty()) {
      record[TerrainByte0] |= TreesBit;
      record[CoverByte] = TreesCover;
      record[CoverCodeByte] = TreesCode;
    }
    doc.SetTileWordAt(TreeSection, col, row, uint16_t(TreeTileBase + random.RandomBelow(TreeTileCount)));
  }
  if (RandomPercent(random) <= colour.Red - CertainComponent) {
    if (!record.empty()) {
      // The rough code is the elevation byte / 10 + 5: 15 gives 6. This replaces any code the
      // half-level pass set. The rough tile replaces the base-layer tile.
      doc.SetHexByteAt(col, row, uint8_t(record[HexRecord::Elevation] / 10 + RoughCodeBase));
      record[TerrainByte1] |= RoughBit;
      record[CoverByte] = SwampOrRoughCover;
      record[CoverCodeByte] = RoughCode;
    }
    doc.SetTileWordAt(BaseLayerSection, col, row, uint16_t(RoughTileBase + random.RandomBelow(RoughTileCount)));
  }
}

}  // namespace

// Indexed by slope mask 0..63; each row is read until its first N.
const std::array<std::array<int8_t, MaxHillsideImages>, 64> HillsideTable = {{
    {N, N, N},  {4, N, N},  {5, N, N},  {11, N, N}, {0, N, N},  {4, N, N},  {6, N, N},  {17, N, N},
    {1, N, N},  {4, 1, N},  {5, 1, N},  {11, 1, N}, {7, N, N},  {7, 4, N},  {2, 12, N}, {23, N, N},
    {2, N, N},  {4, 2, N},  {5, 2, N},  {11, 2, N}, {0, 2, N},  {4, 2, N},  {6, 2, N},  {17, 2, N},
    {8, N, N},  {8, 4, N},  {8, 5, N},  {11, 8, N}, {13, N, N}, {13, 4, N}, {18, N, N}, {24, N, N},
    {3, N, N},  {10, N, N}, {3, 5, N},  {16, N, N}, {3, 0, N},  {10, 0, N}, {6, 3, N},  {22, N, N},
    {3, 1, N},  {10, 1, N}, {5, 3, 1},  {16, 1, N}, {7, 3, N},  {10, 7, N}, {12, 3, N}, {29, N, N},
    {9, N, N},  {15, N, N}, {9, 5, N},  {21, N, N}, {9, 0, N},  {15, 0, N}, {9, 6, N},  {28, N, N},
    {14, N, N}, {20, N, N}, {14, 5, N}, {27, N, N}, {19, N, N}, {26, N, N}, {25, N, N}, {30, N, N},
}};

// With scale 5 and origin (0, 0), hex (3, 2) samples pixel (17, 12).
PixelPos SamplePoint(const ImportGeometry& geometry, int col, int row) {
  return {geometry.XScale * col + geometry.OriginX + geometry.XScale / 2,
          geometry.YScale * row + geometry.OriginY + geometry.YScale / 2};
}

// The default Rgb is white, grey 255, which AltValue turns into 30.
Rgb SamplePixel(const QImage& picture, PixelPos at) {
  // QImage::pixel reads garbage (and warns) outside the picture.
  if (!picture.valid(at.X, at.Y)) return {};
  const QRgb pixel = picture.pixel(at.X, at.Y);
  return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Integer mean: (100, 0, 200) gives grey 100 and so 0. (0, 0, 90) gives grey 30 and blue, so
// water. (0, 60, 0) gives swamp. (30, 0, 0) keeps `previous`.
int AltValue(Rgb colour, int previous) {
  const int grey = (colour.Red + colour.Green + colour.Blue) / 3;
  for (const GreyStep& step : GreySteps)
    if (grey >= step.MinGrey) return step.Elevation;
  if (colour.Blue > 0) return WaterElevation;
  if (colour.Green > 0) return SwampElevation;
  return previous;
}

// Only these two conditions are checked: a map kind is set and the picture is not null.
ImportRefusal CheckImportReady(const MapDocument& doc, const QImage& picture) {
  if (doc.MapKind == NoMapKind) return ImportRefusal::NoMap;
  if (picture.isNull()) return ImportRefusal::NoBitmap;
  return ImportRefusal::None;
}

void AltConvert(MapDocument& doc, const QImage& picture, const ImportGeometry& geometry) {
  ElevationPass(doc, picture, geometry);
  HillsidePass(doc);
  HalfLevelPass(doc);
}

void TerConvert(MapDocument& doc, const QImage& picture, const ImportGeometry& geometry, RandomSource& random) {
  ForMapHexes(doc, [&](int col, int row) {
    const Rgb colour = SamplePixel(picture, SamplePoint(geometry, col, row));
    if (!IsGrey(colour)) ScatterOnHex(doc, col, row, colour, random);
  });
}

}  // namespace qrl::map
