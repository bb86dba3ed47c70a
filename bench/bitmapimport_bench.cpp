// The bitmap import's two converts on the 100 x 80 sample-sized map: as the
// map's size sections say, and with sections 38 and 39 claiming 65535 x 65535
// (the converts visit only the hexes the file stores, so both take the same).
#include <benchmark/benchmark.h>

#include <QImage>

#include "gamefile/randomsource.h"
#include "mapeditor/core/bitmapimport.h"
#include "tools/sampledata/samplemap.h"

namespace {

using namespace qrl::map;

constexpr int Width = 100, Height = 80;
constexpr int ClaimedSize = 65535;

// A picture with every grey level and tinted pixels, five pixels a hex.
QImage VariedPicture() {
  QImage picture(Width * DefaultImportScale, Height * DefaultImportScale, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
  return picture;
}

MapDocument ImportMap(bool claimHuge) {
  MapDocument doc = qrl::sample::MakeBlankMap(Width, Height);
  if (claimHuge) {
    doc.MapWidth = ClaimedSize;
    doc.MapHeight = ClaimedSize;
  }
  return doc;
}

void BM_AltConvert(benchmark::State& state) {
  const QImage picture = VariedPicture();
  const MapDocument start = ImportMap(state.range(0) != 0);
  for (auto _ : state) {
    MapDocument doc = start;
    AltConvert(doc, picture, {});
    benchmark::DoNotOptimize(doc.MapFileBuf.data());
  }
}
BENCHMARK(BM_AltConvert)->ArgName("claims65535")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TerConvert(benchmark::State& state) {
  const QImage picture = VariedPicture();
  const MapDocument start = ImportMap(state.range(0) != 0);
  for (auto _ : state) {
    MapDocument doc = start;
    qrl::RandomSource random;
    TerConvert(doc, picture, {}, random);
    benchmark::DoNotOptimize(doc.MapFileBuf.data());
  }
}
BENCHMARK(BM_TerConvert)->ArgName("claims65535")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
