/*
 * Builds and operates the picture strip that shows every image of one terrain graphics file side
 * by side. LoadTransferStrip reads the image count and decodes each image with ForceOwnBitmap held
 * set. It lays the strip out from the images' widths with LayOutStrip and draws the readable
 * images into a new picture, which then replaces the caller's strip. ImageAt and Press turn a
 * click x into a picked image and move its two mark lines. StampTileWord turns the pick's caption
 * plus the file number into the TileWord a stamp stores.
 */
#include "mapeditor/core/transferstrip.h"

#include <algorithm>
#include <utility>

#include "gamefile/bytes.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/mapdocument.h"

namespace qrl::map {

namespace {

constexpr int TileWordModulus = 65536;

// ForceOwnBitmap is set only while the strip reads an image, whatever way the
// read ends, so the map drawing's reads keep using the image list.
class OwnBitmapReads {
 public:
  // The destructor clears the flag however the scope is left, whether ReadShp returns or throws;
  // copying is deleted so only one object resets it.
  explicit OwnBitmapReads(ShpReader& reader) : Reader(reader) { Reader.ForceOwnBitmap = true; }
  ~OwnBitmapReads() { Reader.ForceOwnBitmap = false; }
  OwnBitmapReads(const OwnBitmapReads&) = delete;
  OwnBitmapReads& operator=(const OwnBitmapReads&) = delete;

 private:
  ShpReader& Reader;
};

// The number of images the strip of `fileNumber` shows, or none when the
// file's count cannot be used.
std::optional<int> StripImageCount(std::span<const uint8_t> file, int fileNumber) {
  // The count is a signed 32-bit little-endian value at ShpCountOffset; a file too short to hold
  // it, or a count below 0 or above ShpMaxImages, gives none.
  if (file.size() < size_t(ShpCountOffset) + 4) return std::nullopt;
  const int32_t count = ReadLe32Signed(file.data() + ShpCountOffset);
  if (count < 0 || count > ShpMaxImages) return std::nullopt;
  // Only the cliff faces file is capped: 40 images there show as 30, while any other file shows
  // its full count.
  return fileNumber == CliffFacesFile ? std::min(count, CliffFacesStripImages) : count;
}

// Copies the tile's pixels that are not transparent to (x, y), clipped.
void DrawStripImage(QImage& strip, const QImage& image, const QRect& opaque, int x, int y) {
  // Only the opaque rectangle is visited, shifted to the image's place and cut to the strip.
  // Skipped transparent pixels keep the strip's background, which is the same colour.
  const QRect target = opaque.translated(x, y).intersected(strip.rect());
  for (int row = target.top(); row <= target.bottom(); ++row) {
    // Source pixel (col - x, row - y) undoes the shift applied to the rectangle.
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(row - y));
    auto* to = reinterpret_cast<QRgb*>(strip.scanLine(row));
    for (int col = target.left(); col <= target.right(); ++col) {
      if (from[col - x] != ShpTransparentColour) to[col] = from[col - x];
    }
  }
}

}  // namespace

StripLayout LayOutStrip(std::span<const int32_t> widths) {
  StripLayout layout;
  layout.TransferTileX.reserve(widths.size());
  // Example: widths 10, 0 and 20 give left edges 3, 16 and 19 and a strip width of 42; an
  // unreadable image of width 0 still takes one gap, and no widths give a strip 3 wide.
  int32_t x = StripGap;
  for (int32_t width : widths) {
    layout.TransferTileX.push_back(x);
    x += width + StripGap;
  }
  layout.Width = x;
  return layout;
}

std::optional<int> TransferStrip::ImageAt(int x) const {
  if (!HasStrip()) return std::nullopt;
  int n = 0;
  while (n < TransferTileCount() && TransferTiles[size_t(n)].X < x) ++n;
  --n;
  while (n >= 0 && !TransferTiles[size_t(n)].Readable) --n;
  if (n < 0) return std::nullopt;
  return n;
}

bool TransferStrip::Press(int x) {
  const std::optional<int> picked = ImageAt(x);
  if (!picked) return false;
  // The old marks are painted over in the background colour before the new ones are drawn, so only
  // one pick is marked at a time.
  if (TransferSelected) DrawMarks(*TransferSelected, StripBackground);
  TransferSelected = picked;
  DrawMarks(*picked, StripMarkColour);
  return true;
}

std::vector<int32_t> TransferStrip::TileWidths() const {
  std::vector<int32_t> widths;
  widths.reserve(TransferTiles.size());
  for (const TransferTile& tile : TransferTiles) widths.push_back(tile.Width);
  return widths;
}

TransferStrip::MarkLines TransferStrip::MarkLinesOf(int index) const {
  const TransferTile& tile = TransferTiles[size_t(index)];
  // Example: an image at 16 of width 10 covers 16..25, so its marks go to 15 and 27, both inside
  // the 3-pixel gaps around it.
  return {tile.X - 1, tile.X + tile.Width + 1};
}

void TransferStrip::DrawMarks(int index, QRgb colour) {
  const MarkLines lines = MarkLinesOf(index);
  // Lines run down from y 0 for the smaller of the picture's width and height, which is the full
  // height for a strip at least 100 pixels wide; mark columns off the picture are skipped.
  const int length = std::min(Picture.width(), Picture.height());
  for (int x : {lines.Left, lines.Right}) {
    if (x < 0 || x >= Picture.width()) continue;
    for (int y = 0; y < length; ++y) Picture.setPixel(x, y, colour);
  }
}

std::string IconNumberCaption(int image) { return "#" + std::to_string(image) + "   "; }

uint16_t StampTileWord(std::string_view iconNumberCaption, int fileNumber) {
  // The word keeps the low 16 bits of the sum, so the number may be taken
  // modulo 65536 as its digits come.
  int number = 0;
  // Index 0 is passed over as the "#", and digits are read up to the first other character, so
  // "#12   " gives 12 and "#" alone gives 0.
  for (size_t i = 1; i < iconNumberCaption.size(); ++i) {
    const char c = iconNumberCaption[i];
    if (c < '0' || c > '9') break;
    number = (number * 10 + (c - '0')) % TileWordModulus;
  }
  // Example: "#12   " with file 24 gives 12 + 250 * 24 = 6012; a sum above 65535 keeps only its
  // low 16 bits.
  return uint16_t(int64_t(number) + int64_t(ImagesPerShpFile) * fileNumber);
}

StripLoadStatus LoadTransferStrip(TransferStrip& strip, int fileNumber, std::span<const uint8_t> file,
                                  ShpReader& reader, TileImages& images) {
  const std::optional<int> count = StripImageCount(file, fileNumber);
  if (!count) return StripLoadStatus::CannotRead;

  // All work goes into a new strip, so `strip` keeps its tiles, picture and pick until the final
  // move.
  TransferStrip fresh;
  fresh.TransferTiles.assign(size_t(*count), TransferTile{});
  std::vector<TileGfx> tiles(static_cast<size_t>(*count));
  for (int i = 0; i < *count; ++i) {
    TileGfx& tile = tiles[size_t(i)];
    int status;
    {
      OwnBitmapReads ownBitmap(reader);
      status = reader.ReadShp(i, file, tile, images);
    }
    // A failed read, or one that gives no bitmap, leaves the default entry: width 0 and
    // unreadable, so the image takes only a gap and is never picked.
    if (status != ShpLoaded || !tile.Bitmap) continue;
    fresh.TransferTiles[size_t(i)] = TransferTile{0, tile.Bitmap->width(), true};
  }

  // Placing needs every width, so layout and drawing wait until all images are read, with the
  // bitmaps kept in `tiles` until then.
  const StripLayout layout = LayOutStrip(fresh.TileWidths());
  for (int i = 0; i < *count; ++i) fresh.TransferTiles[size_t(i)].X = layout.TransferTileX[size_t(i)];
  fresh.Picture = QImage(layout.Width, StripHeight, QImage::Format_RGB32);
  fresh.Picture.fill(StripBackground);
  for (int i = 0; i < *count; ++i) {
    const TileGfx& tile = tiles[size_t(i)];
    const TransferTile& placed = fresh.TransferTiles[size_t(i)];
    if (placed.Readable) DrawStripImage(fresh.Picture, *tile.Bitmap, tile.OpaqueRect, placed.X, StripImageY);
  }

  // The old pick survives only if its index exists in the new file and names a readable image
  // there; otherwise the new strip has no pick.
  if (strip.TransferSelected && *strip.TransferSelected < *count &&
      fresh.TransferTiles[size_t(*strip.TransferSelected)].Readable) {
    fresh.TransferSelected = strip.TransferSelected;
  }
  strip = std::move(fresh);
  return StripLoadStatus::Loaded;
}

StripLoadStatus LoadTransferStrip(TransferStrip& strip, int fileNumber, const std::string& path, ShpReader& reader,
                                  TileImages& images) {
  const std::optional<std::vector<uint8_t>> file = ReadWholeFile(path);
  // A file that cannot be read whole leaves the strip unchanged.
  if (!file) return StripLoadStatus::CannotOpen;
  return LoadTransferStrip(strip, fileNumber, *file, reader, images);
}

}  // namespace qrl::map
