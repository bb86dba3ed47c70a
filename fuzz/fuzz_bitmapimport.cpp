// Any bytes as the picture the bitmap import loads, then both converts over
// a map of 16 stored columns of 80 rows whose sections 38 and 39 claim any
// size, up to 65535 x 65535. Input: the claimed width and height (two bytes
// each, little-endian), the scales across and down (a byte each), then the
// picture file. A picture is refused or whole; the converts write only
// inside the per-hex sections, and a huge claim costs no more than the
// stored hexes.
#include <QtGui/QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "gamefile/bytes.h"
#include "gamefile/mapsections.h"
#include "gamefile/randomsource.h"
#include "mapeditor/core/bitmapimport.h"
#include "mapeditor/core/bmpreader.h"
#include "mapeditor/core/mapdocument.h"

using namespace qrl;
using namespace qrl::map;

namespace {

constexpr int StoredColumns = 16;
// Where the input's fields lie.
constexpr size_t ClaimedWidthAt = 0;
constexpr size_t ClaimedHeightAt = 2;
constexpr size_t XScaleAt = 4;
constexpr size_t YScaleAt = 5;
constexpr size_t PictureAt = 6;
// Pictures of at most 16 MB, so that each input stays quick.
constexpr int PictureMegabytes = 16;

void Check(bool condition) {
  if (!condition) std::abort();
}

MapDocument MakeMap(int claimedWidth, int claimedHeight) {
  MapDocument doc;
  doc.MapKind = CurrentMapKind;
  doc.MapStride = SmallMapStride;
  doc.MapWidth = claimedWidth;
  doc.MapHeight = claimedHeight;
  int32_t at = 0;
  auto lay = [&](int id, int32_t size) {
    doc.SectionOffset[size_t(id)] = at;
    doc.SectionSize[size_t(id)] = size;
    at += size;
  };
  const int32_t hexes = StoredColumns * SmallMapStride;
  for (int id = BaseLayerSection; id <= LastOverlaySection; ++id) lay(id, hexes * TileWordSize);
  lay(HexRecordSection, hexes * MapHexRecordSize);
  lay(TileStackSection, hexes * TileStackSize);
  lay(HexByteSection, hexes * HexByteSize);
  lay(MapWidthSection, 2);
  lay(MapHeightSection, 2);
  doc.MapFileBufFill = at;
  WriteLe16(doc.Section(MapWidthSection).data(), uint16_t(claimedWidth));
  WriteLe16(doc.Section(MapHeightSection).data(), uint16_t(claimedHeight));
  return doc;
}

int Scale(uint8_t byte) { return MinImportScale + byte % (MaxImportScale - MinImportScale + 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PictureAt) return 0;
  QImageReader::setAllocationLimit(PictureMegabytes);
  const QImage picture = ReadImportPicture(std::span<const uint8_t>(data + PictureAt, size - PictureAt));
  if (picture.isNull()) return 0;
  Check(picture.format() == QImage::Format_RGB32 && picture.width() > 0 && picture.height() > 0);

  MapDocument doc = MakeMap(ReadLe16(data + ClaimedWidthAt), ReadLe16(data + ClaimedHeightAt));
  const auto sizesAt = doc.MapFileBuf.begin() + doc.SectionOffset[MapWidthSection];
  const auto fillEnd = doc.MapFileBuf.begin() + doc.MapFileBufFill;
  const std::vector<uint8_t> sizes(sizesAt, fillEnd);
  const ImportGeometry geometry{Scale(data[XScaleAt]), Scale(data[YScaleAt]), 0, 0};
  RandomSource random;
  AltConvert(doc, picture, geometry);
  TerConvert(doc, picture, geometry, random);
  // Sections 38 and 39 and the bytes past the sections stay as they were.
  Check(std::equal(sizes.begin(), sizes.end(), sizesAt));
  Check(std::all_of(fillEnd, doc.MapFileBuf.end(), [](uint8_t b) { return b == 0; }));
  return 0;
}
