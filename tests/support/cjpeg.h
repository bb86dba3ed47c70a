#pragma once
// libjpeg-turbo's cjpeg, which the JPEG writer must match byte for byte:
// found on PATH and started directly, without a shell in front, so that
// timing it measures cjpeg.
#include <cstdint>
#include <functional>
#include <string>

namespace qrl::test {

// The path of cjpeg on PATH, or empty when it is not installed.
std::string FindCjpeg();

// A binary PPM (P6) of `width` x `height` pixels; rgbRow(y) gives row y as
// 3 * width bytes red, green, blue.
std::string PpmFile(int width, int height, const std::function<const uint8_t*(int)>& rgbRow);

// Runs `cjpeg -quality Q -baseline -outfile output input` and waits for it;
// true when it exited with 0.
bool RunCjpeg(const std::string& cjpeg, int quality, const std::string& input, const std::string& output);

}  // namespace qrl::test
