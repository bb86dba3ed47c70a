// The lake fill from pixel 0, 0 of a 4,000 x 4,000 picture on each lake
// shape (rows or columns of one elevation between one-pixel walls open at
// alternate ends: repeated whole-picture sweeps would need one sweep per
// turn; a checkerboard, whose lake pixels touch only diagonally; one plain;
// random noise), and the reading of a generated 1,000 x 1,000 elevation file
// in both record layouts.
#include <benchmark/benchmark.h>

#include "gamefile/fileio.h"
#include "mapeditor/core/altmap.h"
#include "mapeditor/core/demfile.h"
#include "tests/support/demfilebuilder.h"
#include "tests/support/lakeshapes.h"

namespace {

using namespace qrl::map;
using qrl::test::LakeShape;

constexpr int Side = 4000;

int64_t LakePixels(const QImage& picture) {
  int64_t count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) count += line[x] == LakeColour ? 1 : 0;
  }
  return count;
}

void BM_LakeFill(benchmark::State& state) {
  const auto shape = LakeShape(state.range(0));
  DemGrid grid;
  grid.DemCols = Side;
  grid.DemRows = Side;
  grid.Values = qrl::test::LakeShapeValues(shape, Side, Side);
  const QImage drawn = DrawAltMap(grid, DemMinMax(grid));
  QImage picture;
  for (auto _ : state) {
    state.PauseTiming();
    picture = drawn.copy();
    state.ResumeTiming();
    MakeLake(picture, grid, 0, 0);
    benchmark::DoNotOptimize(picture.constBits());
  }
  // How much of the picture the lake took, to tell the shapes apart.
  state.counters["lake_pixels"] = double(LakePixels(picture));
  state.SetLabel(qrl::test::LakeShapeName(shape));
}
// Wall-clock time: the fill runs on several threads, so the main thread's
// processor time is only part of it.
BENCHMARK(BM_LakeFill)
    ->DenseRange(int(LakeShape::Rows), int(LakeShape::RandomNoise))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReadDemFile(benchmark::State& state) {
  const auto layout = state.range(0) == 0 ? qrl::test::DemLayout::ShortRecords : qrl::test::DemLayout::ReusedLayout;
  const std::vector<uint8_t> file = qrl::test::BuildDemFile(qrl::test::DemPattern(1000, 1000), layout);
  const std::string path = qrl::test::MakeTempFolder("bench-dem") + "1000CEL0.DDF";
  qrl::test::WriteFile(path, file);
  for (auto _ : state) {
    DemReadOutcome read = LoadDemFile(path);
    if (read.Status != DemReadStatus::Read || read.Grid.DemRows != 1000) state.SkipWithError("not read");
    benchmark::DoNotOptimize(read.Grid.Values.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
  state.SetLabel(layout == qrl::test::DemLayout::ShortRecords ? "own leaders" : "reused layout");
}
BENCHMARK(BM_ReadDemFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
