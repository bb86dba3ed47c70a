#pragma once
// Pictures from the bytes of bitmap files. Qt's BMP reader leaves the pixels
// that a run-length coded bitmap skips (end-of-line, end-of-bitmap and delta
// escapes) unwritten, and the rows a file cut short lacks, so the picture
// would hold whatever memory was there and the bitmap import would convert
// it. Run-length coded bitmaps are decoded here instead, every skipped pixel
// taking colour index 0, as the format defines; an uncompressed one cut short
// is refused; every other picture goes through Qt's readers.
#include <QtGui/QImage>
#include <cstdint>
#include <span>

namespace qrl::map {

// True for a BMP file whose information header names run-length coded pixels
// (8 or 4 bits a pixel), whether or not the rest of it is sound.
bool IsRunLengthBmp(std::span<const uint8_t> bytes);

// Such a file as an RGB32 picture. Indices past the colour table are black.
// Null when a header or the colour table is unusable (no run-length coding,
// its bit count, a size of 0, more than 256 colours, tables past the end of
// the file) or the picture would have more than `maxPixels` pixels. Pixel
// data cut short by the end of the file leaves the rest at index 0.
QImage DecodeRunLengthBmp(std::span<const uint8_t> bytes, int64_t maxPixels);

// True for a BMP file of uncompressed pixels (plain or bit-field coded) that
// ends before the last byte of its last row.
bool IsCutShortBmp(std::span<const uint8_t> bytes);

// The picture the bitmap import works on, in RGB32: run-length coded BMPs
// decoded as above within Qt's own allocation limit, any other file by Qt's
// readers. Null when it cannot be read, or is a BMP cut short.
QImage ReadImportPicture(std::span<const uint8_t> bytes);

}  // namespace qrl::map
