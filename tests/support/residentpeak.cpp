#include "tests/support/residentpeak.h"

#include <fstream>
#include <string>
#include <string_view>

namespace qrl::test {

namespace {

constexpr int64_t BytesPerKilobyte = 1024;
// Written to clear_refs, it resets the process's peak resident size.
constexpr std::string_view ResetPeakCommand = "5";

// A "Key:   123 kB" line of /proc/self/status, in bytes.
std::optional<int64_t> StatusBytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':')
      return std::stoll(line.substr(key.size() + 1)) * BytesPerKilobyte;
  return std::nullopt;
}

bool ResetPeak() {
  std::ofstream clearRefs("/proc/self/clear_refs");
  clearRefs << ResetPeakCommand;
  clearRefs.flush();
  return bool(clearRefs);
}

}  // namespace

ResidentPeak::ResidentPeak() {
  // The peak right after the reset is where the work starts from: the
  // memory resident now, plus what reading it just touched (ASan's own
  // bookkeeping among it), which the reset cannot undo.
  if (ResetPeak()) StartBytes = StatusBytes("VmHWM");
}

std::optional<int64_t> ResidentPeak::GrowthBytes() const {
  const auto peak = StatusBytes("VmHWM");
  if (!StartBytes || !peak) return std::nullopt;
  return *peak - *StartBytes;
}

}  // namespace qrl::test
