#pragma once
// How far the resident memory of this process rises during a piece of work:
// construction resets the kernel's high-water mark (VmHWM) to the memory
// resident now, and GrowthBytes reads how far it has risen since. Measured
// in the same process, so the memory of earlier tests and ASan's own memory,
// already resident before the work starts, do not count.
#include <cstdint>
#include <optional>

namespace qrl::test {

class ResidentPeak {
 public:
  ResidentPeak();
  // nullopt when the kernel offers no resettable peak (no /proc, or a kernel
  // older than 4.0): a test then skips its memory check.
  std::optional<int64_t> GrowthBytes() const;

 private:
  std::optional<int64_t> StartBytes;
};

}  // namespace qrl::test
