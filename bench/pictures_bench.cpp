// The pictures of QrlMap on a dense 100 x 240 map with a warm tile cache:
// the quadrant export at the origin at quality 30 (render, encode, and the
// whole export with its safe save), compared with cjpeg -quality 30 -baseline
// on the same pixels as PPM (wall time, best of 7; skipped when cjpeg is not
// installed); the contour picture with terrain markers; the strategic picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/densemap.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/contourmap.h"
#include "mapeditor/core/jpegwriter.h"
#include "mapeditor/core/quadrantexport.h"
#include "mapeditor/core/stratmap.h"
#include "tests/support/cjpeg.h"
#include "tools/sampledata/patternsheet.h"
#include "tools/sampledata/samplemap.h"

namespace {

using namespace qrl::map;
using qrl::bench::ShpFolder;

constexpr int DenseCols = 100;
constexpr int DenseRows = 240;
constexpr int ExportQuality = 30;
constexpr int CjpegRuns = 7;

// Every hex dense, with terrain bits that vary from hex to hex and an
// elevation that walks through the sheet.
const MapDocument& DenseLargeMap() {
  static const MapDocument doc = [] {
    MapDocument d = qrl::sample::MakeBlankMap(DenseCols, DenseRows);
    if (d.MapStride != DenseRows) throw std::runtime_error("the dense map is not a large map");
    for (int col = 0; col < DenseCols; ++col) {
      for (int row = 0; row < DenseRows; ++row) {
        qrl::bench::MakeHexDense(d, col, row);
        auto rec = d.MapHexRecordAt(col, row);
        rec[0] = uint8_t(0xDD ^ (col * 7 + row));
        rec[1] = uint8_t(0x1F & (col + row * 3));
        rec[HexRecord::Elevation] = uint8_t((col + row) % 133 - 5);
      }
    }
    return d;
  }();
  return doc;
}

// The tiles of the quadrant, loaded once before any timing.
TileCache& WarmTiles() {
  static TileCache tiles;
  static const bool warmed = [] {
    tiles.ShpDir = ShpFolder();
    BuildQuadrantPicture(DenseLargeMap(), tiles, MapViewOptions());
    return true;
  }();
  (void)warmed;
  return tiles;
}

const QImage& QuadrantPicture() {
  static const QImage picture = BuildQuadrantPicture(DenseLargeMap(), WarmTiles(), MapViewOptions());
  return picture;
}

// The benchmark's own files, removed at the end.
const std::string& Scratch() {
  static const qrl::bench::TemporaryFolder folder("pictures");
  return folder.Path;
}

void BM_QuadrantRender(benchmark::State& state) {
  TileCache& tiles = WarmTiles();
  for (auto _ : state) benchmark::DoNotOptimize(BuildQuadrantPicture(DenseLargeMap(), tiles, MapViewOptions()));
}
BENCHMARK(BM_QuadrantRender)->Unit(benchmark::kMillisecond);

void BM_QuadrantEncode(benchmark::State& state) {
  const QImage& picture = QuadrantPicture();
  size_t bytes = 0;
  for (auto _ : state) {
    auto file = EncodeJpeg(picture, ExportQuality);
    if (!file) state.SkipWithError("the encoder failed");
    bytes = file ? file->size() : 0;
    benchmark::DoNotOptimize(file);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_QuadrantEncode)->Unit(benchmark::kMillisecond);

// What the user waits for after the dialog: render, encode, safe save.
void BM_QuadrantExportWhole(benchmark::State& state) {
  TileCache& tiles = WarmTiles();
  const std::string path = Scratch() + "quadrant.jpg";
  for (auto _ : state) {
    auto file = EncodeJpeg(BuildQuadrantPicture(DenseLargeMap(), tiles, MapViewOptions()), ExportQuality);
    if (!file || !qrl::SafeSaveFile(path, *file)) state.SkipWithError("the export failed");
  }
}
BENCHMARK(BM_QuadrantExportWhole)->Unit(benchmark::kMillisecond);

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Both encoders by wall time on the same pixels, alternating, best of
// CjpegRuns each; cjpeg is started directly and reads the picture as PPM, as
// it would from the command line. ratio = ours / cjpeg. The two files must be
// equal.
void BM_EncodeAgainstCjpeg(benchmark::State& state, const std::string& cjpeg) {
  const QImage& picture = QuadrantPicture();
  const std::string ppm = Scratch() + "quadrant.ppm";
  const std::string out = Scratch() + "cjpeg.jpg";
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  if (!qrl::SafeSaveFile(ppm, qrl::test::PpmFile(rgb.width(), rgb.height(), [&](int y) { return rgb.constScanLine(y); }))) {
    state.SkipWithError("cannot write the PPM");
    return;
  }
  double cjpegBest = 1e300, oursBest = 1e300;
  std::optional<std::vector<uint8_t>> ours;
  for (auto _ : state) {
    for (int run = 0; run < CjpegRuns; ++run) {
      auto start = std::chrono::steady_clock::now();
      if (!qrl::test::RunCjpeg(cjpeg, ExportQuality, ppm, out)) {
        state.SkipWithError("cjpeg failed");
        return;
      }
      cjpegBest = std::min(cjpegBest, Milliseconds(std::chrono::steady_clock::now() - start));
      start = std::chrono::steady_clock::now();
      ours = EncodeJpeg(picture, ExportQuality);
      oursBest = std::min(oursBest, Milliseconds(std::chrono::steady_clock::now() - start));
    }
  }
  if (!ours || qrl::ReadWholeFile(out) != ours) state.SkipWithError("the two files differ");
  state.counters["cjpeg_best_ms"] = cjpegBest;
  state.counters["ours_best_ms"] = oursBest;
  state.counters["ours_over_cjpeg"] = oursBest / cjpegBest;
}

void BM_ContourWithTerrain(benchmark::State& state) {
  const QImage sheet = qrl::sample::BuildPatternSheet();
  for (auto _ : state) benchmark::DoNotOptimize(BuildContourPicture(DenseLargeMap(), sheet, true));
}
BENCHMARK(BM_ContourWithTerrain)->Unit(benchmark::kMillisecond);

void BM_StratRebuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildStratPicture(DenseLargeMap()));
}
BENCHMARK(BM_StratRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string cjpeg = qrl::test::FindCjpeg();
  if (cjpeg.empty()) {
    std::fprintf(stderr, "cjpeg is not installed: the comparison with it is skipped\n");
  } else {
    benchmark::RegisterBenchmark("BM_EncodeAgainstCjpeg", BM_EncodeAgainstCjpeg, cjpeg)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
