#pragma once
// The loaded-looking map that fuzz targets work on: every per-hex section of
// `columns` columns of 80 rows, then sections 38 and 39, laid back to back
// from the start of the buffer as a load lays them.
#include <cstdint>

#include "gamefile/bytes.h"
#include "gamefile/mapsections.h"
#include "mapeditor/core/mapdocument.h"

namespace qrl::fuzz {

// The size sections 38 and 39 claim, and the document's copy of it.
inline void ClaimMapSize(map::MapDocument& doc, int width, int height) {
  doc.MapWidth = width;
  doc.MapHeight = height;
  WriteLe16(doc.Section(map::MapWidthSection).data(), uint16_t(width));
  WriteLe16(doc.Section(map::MapHeightSection).data(), uint16_t(height));
}

// Per-hex bytes all zero, the claimed size as given.
inline map::MapDocument MakeLaidOutMap(int columns, int width, int height) {
  using namespace map;
  MapDocument doc;
  doc.MapKind = CurrentMapKind;
  doc.MapStride = SmallMapStride;
  int32_t at = 0;
  auto lay = [&](int id, int32_t size) {
    doc.SectionOffset[size_t(id)] = at;
    doc.SectionSize[size_t(id)] = size;
    at += size;
  };
  const int32_t hexes = columns * SmallMapStride;
  for (int id = BaseLayerSection; id <= LastOverlaySection; ++id) lay(id, hexes * TileWordSize);
  lay(HexRecordSection, hexes * MapHexRecordSize);
  lay(TileStackSection, hexes * TileStackSize);
  lay(HexByteSection, hexes * HexByteSize);
  lay(MapWidthSection, 2);
  lay(MapHeightSection, 2);
  doc.MapFileBufFill = at;
  ClaimMapSize(doc, width, height);
  return doc;
}

}  // namespace qrl::fuzz
