#include "mapeditor/core/jpegwriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace qrl::map {

namespace {

// libjpeg reads the rows of the picture as they lie in memory: with
// libjpeg-turbo's extended colour spaces the 32-bit pixels themselves, else
// the picture converted once to 24-bit RGB. Either way the library's colour
// conversion sees the same red, green and blue, so the file is the same.
#if defined(JCS_EXTENSIONS)
constexpr QImage::Format RowFormat = QImage::Format_RGB32;
constexpr int RowComponents = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE RowColourSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE RowColourSpace = JCS_EXT_XRGB;
#endif
#else
constexpr QImage::Format RowFormat = QImage::Format_RGB888;
constexpr int RowComponents = 3;
constexpr J_COLOR_SPACE RowColourSpace = JCS_RGB;
#endif

// libjpeg's default error_exit calls exit(): ours jumps back to the encoder,
// which then reports a failure.
struct JumpingErrorManager {
  jpeg_error_mgr Base;  // first, so that the library's pointer is ours too
  std::jmp_buf Return;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
  std::longjmp(manager->Return, 1);
}

// Warnings and traces go nowhere: a desktop program has no console to show them.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

// Everything that lives across setjmp is set up before it and released after
// it, so the jump skips no destructor. Returns false on a library error; the
// memory destination may have allocated *buffer either way.
bool Compress(const QImage& rows, int quality, jpeg_compress_struct& info, JumpingErrorManager& errors,
              unsigned char** buffer, unsigned long* size, std::vector<JSAMPROW>& rowPointers) {
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = JumpBack;
  errors.Base.emit_message = IgnoreMessage;
  errors.Base.output_message = IgnoreOutput;
  if (setjmp(errors.Return)) return false;

  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = JDIMENSION(rows.width());
  info.image_height = JDIMENSION(rows.height());
  info.input_components = RowComponents;
  info.in_color_space = RowColourSpace;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height)
    jpeg_write_scanlines(&info, rowPointers.data() + info.next_scanline, info.image_height - info.next_scanline);
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeJpeg(const QImage& picture, int quality) {
  if (picture.isNull()) return std::nullopt;
  // Through RGB32 first, so that every format drops alpha and palette the same way.
  const QImage rows = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(RowFormat);
  // libjpeg only reads the rows; its row type is not const.
  std::vector<JSAMPROW> rowPointers(size_t(rows.height()));
  for (int y = 0; y < rows.height(); ++y) rowPointers[size_t(y)] = const_cast<JSAMPLE*>(rows.constScanLine(y));
  jpeg_compress_struct info{};
  JumpingErrorManager errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = Compress(rows, std::clamp(quality, MinJpegQuality, MaxJpegQuality), info, errors, &buffer, &size, rowPointers);
  jpeg_destroy_compress(&info);
  std::optional<std::vector<uint8_t>> out;
  if (done && buffer) out.emplace(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace qrl::map
