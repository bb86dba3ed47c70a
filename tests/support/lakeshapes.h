#pragma once
// Elevation grids whose lake (the pixels of LakeLevel joined to pixel 0, 0)
// takes the shapes that strain a flood fill: long turns along rows or along
// columns, links that are only diagonal, one open plain, random noise. For
// the fill's tests and benchmarks.
#include <cstdint>
#include <vector>

namespace qrl::test {

inline constexpr int16_t LakeLevel = 100;
inline constexpr int16_t WallLevel = 200;

enum class LakeShape {
  Rows,           // rows of the lake between one-pixel walls open at alternate ends
  Columns,        // the same turned to run along columns
  DiagonalLinks,  // a checkerboard: lake pixels touch only at their corners
  Uniform,        // every pixel of the lake's level
  RandomNoise,    // about half the pixels of the lake's level, at random
};

// `cols` x `rows` values, row by row; the value at 0, 0 is always LakeLevel.
std::vector<int16_t> LakeShapeValues(LakeShape shape, int cols, int rows);

const char* LakeShapeName(LakeShape shape);

}  // namespace qrl::test
