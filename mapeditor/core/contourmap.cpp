/*
 * Draws the contour picture by copying 9 x 9 cells out of a pattern sheet. Each of the 256
 * elevation cells and 15 marker cells is read from the sheet once into a SheetCell. Then each
 * stored hex with a record copies the cell for its elevation byte and, with terrain on, overlays
 * the markers of its set bits, leaving out their background colour. Sheets are decoded with the
 * same run-length and cut-short guards as the import picture, plus a pixel limit checked from the
 * header before Qt allocates. ContourSaveTargetFor chooses BMP or JPEG output from the chosen
 * name.
 */
#include "mapeditor/core/contourmap.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImageReader>
#include <algorithm>
#include <array>
#include <cstring>

#include "gamefile/fileio.h"
#include "mapeditor/core/bmpreader.h"
#include "mapeditor/core/mapextent.h"
#include "mapeditor/core/pixelcanvas.h"

namespace qrl::map {

namespace {

constexpr int TickLength = 9;
constexpr int LeftTickLength = 10;
// 36 bytes: one cell row of 32-bit pixels.
constexpr int CellBytes = ContourCellSize * int(sizeof(QRgb));

// One sheet cell, ready to copy: its pixels and, for a marker, which of them
// are drawn.
struct SheetCell {
  bool Inside = false;
  std::array<QRgb, ContourCellSize * ContourCellSize> Pixels{};
  std::array<bool, ContourCellSize * ContourCellSize> Opaque{};
};

// The whole 10-pixel pitch must fit, so a sheet 200 pixels wide has cells i = 0..19. The 64-bit
// product avoids overflow for large i.
bool CellInside(const QImage& sheet, int i, int j) {
  return i >= 0 && j >= 0 && int64_t(SheetPitch) * i + SheetPitch <= sheet.width() &&
         int64_t(SheetPitch) * j + SheetPitch <= sheet.height();
}

SheetCell ReadSheetCell(const QImage& sheet, int i, int j) {
  SheetCell cell;
  if (!CellInside(sheet, i, j)) return cell;
  cell.Inside = true;
  for (int y = 0; y < ContourCellSize; ++y) {
    // The +1 skips the grid line at the start of each pitch.
    const QRgb* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(SheetPitch * j + 1 + y));
    std::memcpy(&cell.Pixels[size_t(ContourCellSize * y)], line + SheetPitch * i + 1, size_t(CellBytes));
  }
  // The marker is transparent in the colour of its bottom-left pixel.
  const QRgb transparent = cell.Pixels[size_t(ContourCellSize * (ContourCellSize - 1))];
  for (size_t p = 0; p < cell.Pixels.size(); ++p) cell.Opaque[p] = cell.Pixels[p] != transparent;
  return cell;
}

void DrawTicks(QImage& picture, int cols, int rows) {
  const int w = picture.width();
  const int h = picture.height();
  // Ticks fall on columns 0, 10, 20 and on up to `cols`, at x = 9c + 10.
  for (int c = 0; c <= cols; c += ContourTickEvery) {
    const int x = ContourCellSize * c + ContourOrigin;
    DrawLine(picture, {x, 0}, {x, TickLength}, ContourTickColour, ContourTickPenWidth);
    DrawLine(picture, {x, h}, {x, h - TickLength}, ContourTickColour, ContourTickPenWidth);
  }
  for (int r = 0; r <= rows; r += ContourTickEvery) {
    const int y = ContourCellSize * r + ContourOrigin;
    DrawLine(picture, {0, y}, {LeftTickLength, y}, ContourTickColour, ContourTickPenWidth);
    DrawLine(picture, {w, y}, {w - TickLength, y}, ContourTickColour, ContourTickPenWidth);
  }
}

// Does no clipping. ContourPictureSize leaves room: the last cell's right edge is 9 * cols + 13,
// below the width 9 * cols + 24, and its bottom edge is 9 * rows + 9, below 9 * rows + 20.
void CopyCell(QImage& picture, QPoint at, const SheetCell& cell) {
  for (int y = 0; y < ContourCellSize; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(at.y() + y)) + at.x();
    std::memcpy(line, &cell.Pixels[size_t(ContourCellSize * y)], size_t(CellBytes));
  }
}

void DrawMarker(QImage& picture, QPoint at, const SheetCell& marker) {
  for (int y = 0; y < ContourCellSize; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(at.y() + y)) + at.x();
    for (int x = 0; x < ContourCellSize; ++x) {
      const size_t p = size_t(ContourCellSize * y + x);
      if (marker.Opaque[p]) line[x] = marker.Pixels[p];
    }
  }
}

}  // namespace

// Elevation 30 gives v = 35 and cell (15, 1). Elevation -3 gives (2, 0). Elevation -10 gives v =
// -5 and cell (-5, 0), which CellInside rejects.
QPoint ElevationSheetCell(int8_t elevation) {
  const int v = elevation + ElevationCellBias;
  return {v % SheetCellsPerRow, v / SheetCellsPerRow};
}

QPoint ContourCellPosition(int col, int row) {
  // Odd rows are shifted 4 pixels right; the extra width covers this shift.
  const int shift = (row % 2 != 0) ? ContourOddRowShift : 0;
  return {ContourCellSize * col + ContourOrigin + shift, ContourCellSize * row + ContourOrigin};
}

QSize ContourPictureSize(const MapDocument& doc) {
  const MapExtent extent = StoredMapExtent(doc);
  return {ContourCellSize * extent.Cols + ContourExtraWidth, ContourCellSize * extent.Rows + ContourExtraHeight};
}

std::optional<QImage> DecodePatternSheet(std::span<const uint8_t> bytes) {
  // Qt's reader would leave the pixels such a sheet skips unwritten.
  if (IsRunLengthBmp(bytes)) {
    QImage sheet = DecodeRunLengthBmp(bytes, MaxSheetPixels);
    if (sheet.isNull()) return std::nullopt;
    return sheet;
  }
  if (IsCutShortBmp(bytes)) return std::nullopt;  // its missing rows would be leftover memory
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  // The reader is forced to BMP and asked only for the size first, so an oversized sheet is
  // refused before any pixels are allocated.
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (!size.isValid() || int64_t(size.width()) * size.height() > MaxSheetPixels) return std::nullopt;
  QImage sheet = reader.read();
  if (sheet.isNull()) return std::nullopt;
  return sheet.convertToFormat(QImage::Format_RGB32);
}

std::optional<QImage> ReadPatternSheet(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return DecodePatternSheet(*bytes);
}

QImage BuildContourPicture(const MapDocument& doc, const QImage& sheetPicture, bool terrain) {
  const MapExtent extent = StoredMapExtent(doc);
  QImage picture(ContourPictureSize(doc), QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(ContourBackgroundColour);
  DrawTicks(picture, extent.Cols, extent.Rows);

  // Converted because cells are copied as 32-bit QRgb scan lines.
  const QImage sheet = sheetPicture.convertToFormat(QImage::Format_RGB32);
  // Every cell an elevation byte can address (v = -123 .. 132 gives rows -6..6),
  // read once.
  constexpr int MinCellNumber = -128 + ElevationCellBias;
  std::array<SheetCell, 256> elevationCells;
  for (int e = -128; e <= 127; ++e) {
    const QPoint cell = ElevationSheetCell(int8_t(e));
    // The index works out to e + 128, so bytes -128..127 map onto slots 0..255.
    elevationCells[size_t(e + ElevationCellBias - MinCellNumber)] = ReadSheetCell(sheet, cell.x(), cell.y());
  }
  std::array<SheetCell, MarkedTerrainBits> markers;
  for (int k = 0; k < MarkedTerrainBits; ++k) markers[size_t(k)] = ReadSheetCell(sheet, k, MarkerSheetRow);

  for (int row = 0; row < extent.Rows; ++row) {
    for (int col = 0; col < extent.Cols; ++col) {
      const auto rec = doc.MapHexRecordAt(col, row);
      if (rec.empty()) continue;
      const QPoint at = ContourCellPosition(col, row);
      // Read as signed, so water's byte 253 becomes -3.
      const int8_t elevation = int8_t(rec[HexRecord::Elevation]);
      const SheetCell& cell = elevationCells[size_t(elevation + ElevationCellBias - MinCellNumber)];
      if (cell.Inside) CopyCell(picture, at, cell);
      if (!terrain) continue;
      // The two terrain bytes are read little-endian. Bit 15 is never tested.
      const int bits = rec[HexRecord::TerrainBits] + 256 * rec[HexRecord::TerrainBits + 1];
      for (int k = 0; k < MarkedTerrainBits; ++k) {
        if ((bits & (1 << k)) && markers[size_t(k)].Inside) DrawMarker(picture, at, markers[size_t(k)]);
      }
    }
  }
  return picture;
}

ContourSaveTarget ContourSaveTargetFor(const std::string& chosenPath) {
  // The extension is looked for only after the last '/', so "maps.v2/out" has none and becomes
  // "maps.v2/out.jpg".
  const size_t nameStart = chosenPath.rfind('/') == std::string::npos ? 0 : chosenPath.rfind('/') + 1;
  const size_t dot = chosenPath.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  // The comparison is case-sensitive: "x.BMP" becomes "x.jpg", and "a/b.png" becomes "a/b.jpg".
  if (hasExtension && chosenPath.compare(dot, std::string::npos, ".bmp") == 0) return {true, chosenPath};
  const std::string stem = hasExtension ? chosenPath.substr(0, dot) : chosenPath;
  return {false, stem + ".jpg"};
}

}  // namespace qrl::map
