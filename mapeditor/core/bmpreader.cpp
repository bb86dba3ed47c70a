/*
 * Turns the bytes of a picture file into an RGB32 QImage. For run-length coded BMPs, ReadRleHeader
 * validates the header and builds a 256-entry colour table. The picture is then filled with index
 * 0's colour, and DecodeRuns walks the stream, writing through RunLengthCanvas, which keeps a
 * cursor and drops pixels outside the picture. Uncompressed BMPs whose rows would run past the end
 * of the file are refused by IsCutShortBmp before Qt sees them. Everything else goes to
 * QImage::loadFromData.
 */
#include "mapeditor/core/bmpreader.h"

#include <QtCore/QByteArray>
#include <QtGui/QImageReader>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

#include "gamefile/bytereader.h"
#include "gamefile/bytes.h"

namespace qrl::map {

namespace {

// The 14-byte file header, then the information header (at least 40 bytes
// where the pixels can be compressed), then the colour table.
constexpr size_t FileHeaderBytes = 14;
constexpr size_t PixelDataOffsetAt = 10;
constexpr size_t InfoHeaderSizeAt = 14;
constexpr size_t WidthAt = 18;
constexpr size_t HeightAt = 22;
constexpr size_t BitCountAt = 28;
constexpr size_t CompressionAt = 30;
constexpr size_t ColoursUsedAt = 46;
constexpr uint32_t MinInfoHeaderBytes = 40;
constexpr size_t ColourEntryBytes = 4;  // blue, green, red, reserved
constexpr uint32_t MaxColours = 256;

constexpr uint32_t UncompressedPixels = 0;
constexpr uint32_t Rle8Compression = 1;
constexpr uint32_t Rle4Compression = 2;
constexpr uint32_t BitFieldPixels = 3;
// The old 12-byte core header: 16-bit width, height and bit count.
constexpr uint32_t CoreHeaderBytes = 12;
constexpr size_t CoreWidthAt = 18;
constexpr size_t CoreHeightAt = 20;
constexpr size_t CoreBitCountAt = 24;
constexpr uint64_t RowAlignBits = 32;  // rows are padded to whole 32-bit words
constexpr uint64_t RowAlignBytes = 4;
constexpr int Rle8Bits = 8;
constexpr int Rle4Bits = 4;
constexpr int NibbleBits = 4;
constexpr int LowNibble = 0x0F;

// What follows a run count of 0.
constexpr int EndOfLine = 0;
constexpr int EndOfBitmap = 1;
constexpr int Delta = 2;
// Absolute runs are padded to a whole number of 16-bit words.
constexpr size_t RunPadding = 2;

// Qt's conversion shows indices past a short colour table as opaque black.
constexpr QRgb PastTableColour = 0xFF000000;
constexpr int64_t Rgb32PixelBytes = 4;
// Turns Qt's allocation limit, given in megabytes, into a pixel count.
constexpr int64_t MegabyteBytes = int64_t(1) << 20;

using Bytes = std::span<const uint8_t>;
using ColourTable = std::array<QRgb, MaxColours>;

struct RleHeader {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int Bits = 0;
  size_t PixelData = 0;  // file offset of the run-length stream
  // Holds all 256 entries, so any 8-bit index is valid. Entries past the file's own table are
  // opaque black.
  ColourTable Colours{};
};

// The bit count must match the compression: RLE8 needs 8 bits and RLE4 needs 4. Any other pair,
// such as RLE8 with 4 bits, is refused.
std::optional<int> RleBits(uint32_t compression, uint16_t bitCount) {
  if (compression == Rle8Compression && bitCount == Rle8Bits) return Rle8Bits;
  if (compression == Rle4Compression && bitCount == Rle4Bits) return Rle4Bits;
  return std::nullopt;
}

std::optional<ColourTable> ReadColourTable(Bytes bytes, size_t at, uint32_t count) {
  // `at` is checked first so the subtraction cannot wrap. Dividing the room instead of multiplying
  // `count` by 4 avoids overflow.
  if (count > MaxColours || at > bytes.size() || (bytes.size() - at) / ColourEntryBytes < count) return std::nullopt;
  ColourTable table;
  table.fill(PastTableColour);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data() + at + i * ColourEntryBytes;
    table[i] = qRgb(entry[2], entry[1], entry[0]);
  }
  return table;
}

std::optional<RleHeader> ReadRleHeader(Bytes bytes) {
  // At least 54 bytes, so every fixed field read below, the last ending at byte 50, lies inside
  // the file.
  if (bytes.size() < FileHeaderBytes + MinInfoHeaderBytes || !IsRunLengthBmp(bytes)) return std::nullopt;
  const uint32_t infoBytes = ReadLe32(&bytes[InfoHeaderSizeAt]);
  if (bytes.size() - FileHeaderBytes < infoBytes) return std::nullopt;
  const auto bits = RleBits(ReadLe32(&bytes[CompressionAt]), ReadLe16(&bytes[BitCountAt]));
  const int32_t width = ReadLe32Signed(&bytes[WidthAt]);
  const int32_t height = ReadLe32Signed(&bytes[HeightAt]);
  const uint32_t pixelData = ReadLe32(&bytes[PixelDataOffsetAt]);
  // INT32_MIN is refused because std::abs of it overflows. A negative height means a top-down
  // bitmap.
  if (!bits || width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min() || pixelData > bytes.size())
    return std::nullopt;
  const uint32_t coloursUsed = ReadLe32(&bytes[ColoursUsedAt]);
  // A colours-used value of 0 means a full table for the depth: 256 entries for 8 bits, 16 for 4.
  // The table starts right after the information header.
  const auto colours = ReadColourTable(bytes, FileHeaderBytes + infoBytes, coloursUsed ? coloursUsed : 1u << *bits);
  if (!colours) return std::nullopt;
  return RleHeader{width, std::abs(height), height < 0, *bits, pixelData, *colours};
}

// Puts colour indices into the picture at a position in stream order: rows
// from the bottom one up (from the top one down in a top-down bitmap), each
// left to right. Places outside the picture are passed over.
class RunLengthCanvas {
 public:
  // Keeps references to the picture and to the header's colour table, so both must outlive the
  // canvas.
  RunLengthCanvas(QImage& picture, const RleHeader& header)
      : Picture(picture), Colours(header.Colours), TopDown(header.TopDown) {}

  // Indices from pick(0) .. pick(count - 1), left to right.
  template <class Pick>
  void PutRun(int count, Pick pick) {
    // Clamped to the room left on the line. With width 10, X at 8 and a count of 5, only 2 pixels
    // are written, yet X becomes 13. After a delta past the edge, `shown` is 0.
    const int64_t shown = std::clamp<int64_t>(Picture.width() - X, 0, count);
    if (Y < Picture.height()) {
      // A bottom-up file's first stream row is the picture's last scan line.
      auto* line = reinterpret_cast<QRgb*>(Picture.scanLine(int(TopDown ? Y : Picture.height() - 1 - Y)));
      for (int64_t i = 0; i < shown; ++i) line[X + i] = Colours[size_t(pick(int(i)))];
    }
    // Advances by the full count even when clipped, so later runs on the line stay in place.
    X += count;
  }
  void EndLine() {
    X = 0;
    ++Y;
  }
  void Move(int right, int down) {
    X += right;
    Y += down;
  }
  bool PastLastRow() const { return Y >= Picture.height(); }

 private:
  QImage& Picture;
  const ColourTable& Colours;
  bool TopDown;
  int64_t X = 0;
  int64_t Y = 0;
};

// Index i of a run whose bytes hold one index each (8 bits) or two, high
// nibble first (4 bits).
int RunIndex(int bits, uint8_t byte, int i) {
  if (bits == Rle8Bits) return byte;
  // Even i takes the high nibble: byte 0x3A gives 3 for i = 0 and 10 for i = 1.
  return i % 2 == 0 ? byte >> NibbleBits : byte & LowNibble;
}

// False when the file ends inside the run.
bool PutAbsoluteRun(ByteReader& in, RunLengthCanvas& canvas, int bits, int count) {
  // Five 4-bit indices take 3 bytes, stored as 4 because runs pad to 16-bit words. Only the 3 run
  // bytes must be present for the run to be drawn.
  const size_t runBytes = bits == Rle8Bits ? size_t(count) : (size_t(count) + 1) / 2;
  const size_t storedBytes = (runBytes + RunPadding - 1) / RunPadding * RunPadding;
  if (in.Remaining() < runBytes) return false;
  const uint8_t* run = in.All().data() + in.Position();
  const int perByte = bits == Rle8Bits ? 1 : 2;
  canvas.PutRun(count, [&](int i) { return RunIndex(bits, run[i / perByte], i % perByte); });
  in.Skip(storedBytes);
  return true;
}

void DecodeRuns(ByteReader& in, RunLengthCanvas& canvas, int bits) {
  while (!canvas.PastLastRow()) {
    // A negative value from ReadByte ends decoding, so a count with no value byte after it stops
    // the loop.
    const int count = in.ReadByte();
    const int value = in.ReadByte();
    if (value < 0) return;
    // An encoded run repeats one byte: for 4 bits, its two nibbles alternate.
    if (count > 0) {
      canvas.PutRun(count, [&](int i) { return RunIndex(bits, uint8_t(value), i); });
      continue;
    }
    switch (value) {
      case EndOfLine:
        canvas.EndLine();
        break;
      case EndOfBitmap:
        return;
      case Delta: {
        const int right = in.ReadByte();
        const int down = in.ReadByte();
        if (down < 0) return;
        canvas.Move(right, down);
        break;
      }
      // Escape values 3..255 start an absolute run of that many literal indices.
      default:
        if (!PutAbsoluteRun(in, canvas, bits, value)) return;
    }
  }
}

int64_t QtAllocationLimitPixels() {
  const int megabytes = QImageReader::allocationLimit();
  // A limit of 0 or less means no limit. Otherwise 256 MB gives 256 * 2^20 / 4 = 67,108,864
  // pixels.
  if (megabytes <= 0) return std::numeric_limits<int64_t>::max();
  return int64_t(megabytes) * MegabyteBytes / Rgb32PixelBytes;
}

}  // namespace

bool IsRunLengthBmp(Bytes bytes) {
  // Needs the 34 bytes up to the end of the compression field.
  if (bytes.size() < CompressionAt + sizeof(uint32_t) || bytes[0] != 'B' || bytes[1] != 'M') return false;
  if (ReadLe32(&bytes[InfoHeaderSizeAt]) < MinInfoHeaderBytes) return false;
  const uint32_t compression = ReadLe32(&bytes[CompressionAt]);
  return compression == Rle8Compression || compression == Rle4Compression;
}

QImage DecodeRunLengthBmp(Bytes bytes, int64_t maxPixels) {
  const std::optional<RleHeader> header = ReadRleHeader(bytes);
  // The product is taken in 64 bits, so a huge width and height cannot overflow before the limit
  // check.
  if (!header || int64_t(header->Width) * header->Height > maxPixels) return {};
  QImage picture(header->Width, header->Height, QImage::Format_RGB32);
  if (picture.isNull()) return {};
  // Pixels the stream skips or never reaches keep index 0's colour.
  picture.fill(header->Colours[0]);
  ByteReader in(bytes);
  in.Seek(header->PixelData);
  RunLengthCanvas canvas(picture, *header);
  DecodeRuns(in, canvas, header->Bits);
  return picture;
}

bool IsCutShortBmp(Bytes bytes) {
  if (bytes.size() < CoreBitCountAt + sizeof(uint16_t) || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t headerBytes = ReadLe32(&bytes[InfoHeaderSizeAt]);
  int64_t width = 0, height = 0;
  uint32_t bitCount = 0, compression = UncompressedPixels;
  // The core header's fields are 16-bit. The height is sign-extended so a top-down sign survives.
  if (headerBytes == CoreHeaderBytes) {
    width = ReadLe16(&bytes[CoreWidthAt]);
    height = int16_t(ReadLe16(&bytes[CoreHeightAt]));
    bitCount = ReadLe16(&bytes[CoreBitCountAt]);
  } else if (headerBytes >= MinInfoHeaderBytes && bytes.size() >= CompressionAt + sizeof(uint32_t)) {
    width = int32_t(ReadLe32(&bytes[WidthAt]));
    height = int32_t(ReadLe32(&bytes[HeightAt]));
    bitCount = ReadLe16(&bytes[BitCountAt]);
    compression = ReadLe32(&bytes[CompressionAt]);
  } else {
    return false;  // no header Qt reads either
  }
  // Other compressions are not judged here; run-length ones are decoded before this check in
  // ReadImportPicture.
  if (compression != UncompressedPixels && compression != BitFieldPixels) return false;
  if (width <= 0 || height == 0 || bitCount == 0) return false;
  // Rows round up to whole 32-bit words: width 10 at 24 bits is 240 bits, which gives 8 words, or
  // 32 bytes.
  const uint64_t rowBytes = (uint64_t(width) * bitCount + RowAlignBits - 1) / RowAlignBits * RowAlignBytes;
  const uint64_t rows = uint64_t(std::llabs(height));
  const uint64_t pixelData = ReadLe32(&bytes[PixelDataOffsetAt]);
  if (pixelData > bytes.size()) return true;
  // rowBytes is at least 4 here, and dividing avoids overflowing rows * rowBytes.
  return (uint64_t(bytes.size()) - pixelData) / rowBytes < rows;
}

QImage ReadImportPicture(Bytes bytes) {
  if (IsRunLengthBmp(bytes)) return DecodeRunLengthBmp(bytes, QtAllocationLimitPixels());
  if (IsCutShortBmp(bytes)) return {};
  // fromRawData does not copy, so `bytes` must stay alive until loadFromData returns.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QImage picture;
  if (!picture.loadFromData(data)) return {};
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace qrl::map
