#include "tests/support/lakeshapes.h"

#include <random>

namespace qrl::test {

namespace {

// The same seed every run, so that benchmark figures compare.
constexpr unsigned NoiseSeed = 22;

// A wall on every odd line, open at the far end on lines 1, 5, 9, ... and at
// the near end on lines 3, 7, 11, ...
bool SerpentineWall(int line, int along, int length) {
  if (line % 2 == 0) return false;
  const int opening = (line / 2) % 2 == 0 ? length - 1 : 0;
  return along != opening;
}

}  // namespace

std::vector<int16_t> LakeShapeValues(LakeShape shape, int cols, int rows) {
  std::vector<int16_t> values(size_t(cols) * size_t(rows), LakeLevel);
  std::mt19937 random(NoiseSeed);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      bool wall = false;
      switch (shape) {
        case LakeShape::Rows: wall = SerpentineWall(y, x, cols); break;
        case LakeShape::Columns: wall = SerpentineWall(x, y, rows); break;
        case LakeShape::DiagonalLinks: wall = (x + y) % 2 != 0; break;
        case LakeShape::Uniform: break;
        case LakeShape::RandomNoise: wall = random() % 2 != 0; break;
      }
      if (wall) values[size_t(y) * size_t(cols) + size_t(x)] = WallLevel;
    }
  }
  if (!values.empty()) values[0] = LakeLevel;
  return values;
}

const char* LakeShapeName(LakeShape shape) {
  switch (shape) {
    case LakeShape::Rows: return "rows";
    case LakeShape::Columns: return "columns";
    case LakeShape::DiagonalLinks: return "diagonal links";
    case LakeShape::Uniform: return "uniform";
    case LakeShape::RandomNoise: return "random noise";
  }
  return "";
}

}  // namespace qrl::test
