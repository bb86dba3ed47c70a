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
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/fuzzmap.h"
#include "gamefile/randomsource.h"
#include "mapeditor/core/bitmapimport.h"
#include "mapeditor/core/bmpreader.h"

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

int Scale(uint8_t byte) { return MinImportScale + byte % (MaxImportScale - MinImportScale + 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PictureAt) return 0;
  QImageReader::setAllocationLimit(PictureMegabytes);
  const QImage picture = ReadImportPicture(std::span<const uint8_t>(data + PictureAt, size - PictureAt));
  if (picture.isNull()) return 0;
  Check(picture.format() == QImage::Format_RGB32 && picture.width() > 0 && picture.height() > 0);

  static MapDocument doc = qrl::fuzz::MakeLaidOutMap(StoredColumns, 0, 0);
  static const std::vector<uint8_t> pristine(doc.MapFileBuf.begin(), doc.MapFileBuf.begin() + doc.MapFileBufFill);
  qrl::fuzz::ClaimMapSize(doc, ReadLe16(data + ClaimedWidthAt), ReadLe16(data + ClaimedHeightAt));
  const std::vector<uint8_t> sizes(doc.MapFileBuf.begin() + doc.SectionOffset[MapWidthSection],
                                   doc.MapFileBuf.begin() + doc.MapFileBufFill);
  const ImportGeometry geometry{Scale(data[XScaleAt]), Scale(data[YScaleAt]), 0, 0};
  RandomSource random;
  AltConvert(doc, picture, geometry);
  TerConvert(doc, picture, geometry, random);
  // Sections 38 and 39 and the bytes past the sections stay as they were.
  static const std::vector<uint8_t> zeros(doc.MapFileBuf.size() - size_t(doc.MapFileBufFill), 0);
  Check(std::equal(sizes.begin(), sizes.end(), doc.MapFileBuf.begin() + doc.SectionOffset[MapWidthSection]));
  Check(std::memcmp(doc.MapFileBuf.data() + doc.MapFileBufFill, zeros.data(), zeros.size()) == 0);
  std::copy(pristine.begin(), pristine.end(), doc.MapFileBuf.begin());
  return 0;
}
