// The JPEG writer over libjpeg, read back by libjpeg and by the file's
// markers, and the quadrant picture it compresses.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <random>

#include <jpeglib.h>

#include "mapeditor/core/contourmap.h"
#include "mapeditor/core/jpegwriter.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/quadrantexport.h"
#include "tests/support/cjpeg.h"
#include "tests/support/gamefilebuilder.h"
#include "tests/support/jpegmarkers.h"
#include "tools/sampledata/samplemap.h"
#include "tools/sampledata/shpencoder.h"

namespace qrl::map {
namespace {

using test::JpegMarkers;
using test::ReadJpegMarkers;

// The size libjpeg decodes, or an empty size when it refuses the file.
struct JumpOnError {
  // Base has to stay the first member: libjpeg keeps only a pointer to it in info->err, and Jump
  // casts that pointer back to the whole struct to reach Return.
  jpeg_error_mgr Base;
  std::jmp_buf Return;
};
// Replaces error_exit, which libjpeg calls on a fatal error and does not expect to return from.
// The longjmp goes back to the setjmp in DecodedSize with value 1, so the refusal becomes an empty
// size instead of libjpeg's default exit.
[[noreturn]] void Jump(j_common_ptr info) { std::longjmp(reinterpret_cast<JumpOnError*>(info->err)->Return, 1); }

// Runs the full decode, not just the header, so a file whose header is fine but whose scan data
// libjpeg rejects also gives an empty QSize. The size is set only after jpeg_finish_decompress
// succeeds.
QSize DecodedSize(const std::vector<uint8_t>& file) {
  jpeg_decompress_struct info{};
  JumpOnError errors{};
  info.err = jpeg_std_error(&errors.Base);
  // Hooked before jpeg_create_decompress, so an error raised while creating the object also jumps
  // back.
  errors.Base.error_exit = Jump;
  QSize size;
  // setjmp gives 0 on the first pass. After a libjpeg error it gives 1, the block is skipped and
  // size stays empty.
  if (setjmp(errors.Return) == 0) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // One scanline of output_width × output_components samples, reused for every row, because only
    // the decode's success matters here.
    std::vector<JSAMPLE> row(size_t(info.output_width) * size_t(info.output_components));
    // Rows are read one at a time until output_scanline reaches output_height; stopping early
    // would make jpeg_finish_decompress report an error.
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    size = QSize(int(info.image_width), int(info.image_height));
  }
  // Reached on both paths, so whatever jpeg_create_decompress allocated is released after a
  // longjmp as well.
  jpeg_destroy_decompress(&info);
  return size;
}

// A picture that depends only on its size, with each channel wrapping at 256; for example, pixel
// (300, 10) is rgb(44, 10, 54).
QImage Gradient(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  return picture;
}

TEST(JpegWriterTest, QualityScalesTheBaselineTables) {
  const QImage picture = Gradient(64, 48);
  // The expected values follow libjpeg's quality scaling. Quality 30 gives the factor 5000 / 30 =
  // 166, so 16 becomes (16 × 166 + 50) / 100 = 27 and 121 becomes 201. Quality 90 gives the factor
  // 200 − 180 = 20, so the entries become 3 and 24. Entries are clamped to 1..255, and quality is
  // clamped to 1..100, so 0 behaves like 1 and 500 like 100.
  struct Case {
    int Quality;
    int LumaDc;
    int MaxValue;
  };
  // libjpeg's standard luminance table starts at 16 and peaks at 121.
  const Case cases[] = {{30, 27, 201}, {35, 23, 172}, {5, 160, 255}, {90, 3, 24}, {100, 1, 1}, {0, 255, 255}, {500, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Quality);
    const std::optional<std::vector<uint8_t>> file = EncodeJpeg(picture, c.Quality);
    ASSERT_TRUE(file);
    const JpegMarkers markers = ReadJpegMarkers(*file);
    ASSERT_TRUE(markers.Valid);
    EXPECT_EQ(markers.FrameMarker, 0xC0);  // SOF0
    EXPECT_EQ(markers.Components, 3);
    // 0x22 samples luminance 2 × 2 against the chroma components, which is 4:2:0 subsampling.
    EXPECT_EQ(markers.LumaSampling, 0x22);
    // Asserted before the .at calls below, so a missing luminance table ends this case without
    // throwing.
    ASSERT_TRUE(markers.Tables.count(0));
    EXPECT_EQ(markers.TablePrecision.at(0), 0);  // 8-bit values
    EXPECT_EQ(markers.Tables.at(0)[0], c.LumaDc);
    EXPECT_EQ(*std::max_element(markers.Tables.at(0).begin(), markers.Tables.at(0).end()), c.MaxValue);
    EXPECT_EQ(DecodedSize(*file), QSize(64, 48));
  }
}

TEST(JpegWriterTest, LibraryErrorsComeBackAsFailures) {
  // An empty picture has nothing to encode and must give no file.
  EXPECT_FALSE(EncodeJpeg(QImage(), 30));
  // Wider than libjpeg takes: its error must not end the process.
  EXPECT_FALSE(EncodeJpeg(QImage(65501, 1, QImage::Format_RGB32), 30));
  // A 1 × 1 picture still encodes, so the failure above comes from the width alone.
  EXPECT_TRUE(EncodeJpeg(QImage(1, 1, QImage::Format_RGB32), 30));
}

// Noise over a gradient, so that every channel and every block differs.
QImage NoisyPicture(int width, int height, QImage::Format format) {
  // A fixed seed of 7 gives the same pixels on every run, so both encoders see identical input.
  // Alpha is random too, so the ARGB case shows that alpha does not reach the file.
  QImage picture(width, height, format);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, qRgba((x + int(random() % 64)) % 256, (y + int(random() % 64)) % 256,
                                   (x * y + int(random() % 64)) % 256, int(random() % 256)));
  return picture;
}

// The file cjpeg writes from the same red, green and blue, alpha dropped.
std::optional<std::vector<uint8_t>> CjpegFile(const std::string& cjpeg, const QImage& picture, int quality) {
  // A fresh temporary folder for each call, so cases do not read each other's files.
  const std::string folder = test::MakeTempFolder("cjpeg");
  // Going through RGB32 first drops alpha. RGB888 then packs each scanline as red, green and blue
  // bytes for the PPM rows.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888);
  // A failed write gives nullopt, which the test's ASSERT then reports.
  if (!SafeSaveFile(folder + "in.ppm", test::PpmFile(rgb.width(), rgb.height(), [&](int y) { return rgb.constScanLine(y); })))
    return std::nullopt;
  // cjpeg compresses the PPM at the same quality, and its output is read back as the expected
  // bytes.
  if (!test::RunCjpeg(cjpeg, quality, folder + "in.ppm", folder + "out.jpg")) return std::nullopt;
  return ReadWholeFile(folder + "out.jpg");
}

// The files are compared byte for byte, so the headers, tables, subsampling and entropy coding
// must all match cjpeg. The test is skipped where cjpeg cannot be found.
TEST(JpegWriterTest, TheFileIsWhatCjpegWritesForTheSamePixels) {
  const std::string cjpeg = test::FindCjpeg();
  if (cjpeg.empty()) GTEST_SKIP() << "cjpeg is not installed (package libjpeg-turbo-progs)";
  struct Case {
    int Width, Height;
    QImage::Format Format;
    int Quality;
  };
  // Odd sizes leave partial blocks at both edges; the last is the quadrant's size.
  const Case cases[] = {{67, 45, QImage::Format_RGB32, 30},    {67, 45, QImage::Format_ARGB32, 75},
                        {33, 17, QImage::Format_RGB888, 100},  {1, 1, QImage::Format_RGB32, 5},
                        {2703, 1804, QImage::Format_RGB32, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " format " << int(c.Format) << " quality " << c.Quality);
    const QImage picture = NoisyPicture(c.Width, c.Height, c.Format);
    const std::optional<std::vector<uint8_t>> expected = CjpegFile(cjpeg, picture, c.Quality);
    ASSERT_TRUE(expected);
    const std::optional<std::vector<uint8_t>> file = EncodeJpeg(picture, c.Quality);
    ASSERT_TRUE(file);
    // EXPECT_TRUE on == avoids printing both multi-megabyte byte vectors when they differ.
    EXPECT_TRUE(*file == *expected);
  }
}

// SetUp writes one tile file into a temporary folder and points the TileCache at that folder. Maps
// built by TiledMap name that file in their tile words, so the rendered pictures can be checked
// against TileColour.
class QuadrantTest : public testing::Test {
 protected:
  void SetUp() override {
    // One 60 x 60 tile of solid green from the cell's reference point.
    const std::vector<sample::ShpFileImage> images = {sample::MakeShpImage(sample::ShpPicture(60, 60, 13))};
    // The file is named by ShpFileName(TileFile), so tile words naming file 40 resolve to it.
    test::WriteFile(Folder + ShpFileName(TileFile), sample::BuildShpFile(images));
    Tiles.ShpDir = Folder;
  }

  // Every stored hex carries the tile.
  MapDocument TiledMap(int width, int height) {
    MapDocument doc = sample::MakeBlankMap(width, height);
    for (int col = 0; col < width; ++col)
      for (int row = 0; row < doc.MapStride; ++row) doc.SetTileWordAt(BaseLayerSection, col, row, MakeTileWord(TileFile, 0));
    return doc;
  }

  // Samples the centre pixel of a cell of the view, counted from the quadrant's first column and
  // row.
  static QRgb At(const QImage& picture, int viewCol, int viewRow) { return picture.pixel(CellCentre(viewCol, viewRow)); }

  static constexpr int TileFile = 40;
  static constexpr QRgb TileColour = 0xFF2BCF33;
  std::string Folder = test::MakeTempFolder("quadrant");
  TileCache Tiles;
};

// Each case expects Cols = min(50, 100 − col) and Rows = min(40, 80 − row). For example, (60, 50)
// gives 40 and 30, and (99, 78) gives 1 and 2. A start at or past the map's end gives 0 × 0.
TEST_F(QuadrantTest, TheAreaStopsAtTheMapTheStrideAndFiftyByForty) {
  MapDocument doc = sample::MakeBlankMap(100, 80);
  struct Case {
    int Col, Row, Cols, Rows;
  };
  const Case cases[] = {{0, 0, 50, 40}, {60, 50, 40, 30}, {99, 78, 1, 2}, {100, 80, 0, 0}, {120, 90, 0, 0}};
  for (const Case& c : cases) {
    const MapArea area = QuadrantArea(doc, c.Col, c.Row);
    EXPECT_EQ(area.FirstCol, c.Col);
    EXPECT_EQ(area.Cols, c.Cols) << c.Col;
    EXPECT_EQ(area.Rows, c.Rows) << c.Row;
  }
  // Rows are also bounded by the stride, so a start at row 60 gives 80 − 60 = 20 rows.
  doc.MapHeight = 0xFFFF;  // claimed beyond the stride
  EXPECT_EQ(QuadrantArea(doc, 0, 60).Rows, 20);
}

// A view at (60, 50) reaches map columns 60..99 and rows 50..79, which are view cells 0..39 and
// 0..29. The picture keeps its full quadrant size, and every other cell is background.
TEST_F(QuadrantTest, AViewNearTheEndDrawsTheRestOfTheMapOnBlue) {
  const MapDocument doc = TiledMap(100, 80);
  MapViewOptions options;
  options.ViewCol = 60;
  options.ViewRow = 50;
  const QImage picture = BuildQuadrantPicture(doc, Tiles, options);
  ASSERT_EQ(picture.size(), QSize(2703, 1804));
  EXPECT_EQ(At(picture, 0, 0), TileColour);
  EXPECT_EQ(At(picture, 39, 29), TileColour);
  EXPECT_EQ(At(picture, 40, 29), BackgroundColour);
  EXPECT_EQ(At(picture, 10, 30), BackgroundColour);
  EXPECT_EQ(picture.pixel(2702, 1803), BackgroundColour);
}

TEST_F(QuadrantTest, RowsPastTheMapHeightStayBlueThoughStored) {
  // Rows 30..79 are stored and carry the tile, yet view rows 30..39 must stay background.
  const MapDocument doc = TiledMap(100, 30);
  ASSERT_EQ(doc.MapStride, 80);
  const QImage picture = BuildQuadrantPicture(doc, Tiles, MapViewOptions());
  EXPECT_EQ(At(picture, 49, 29), TileColour);
  for (int row = 30; row < 40; ++row) EXPECT_EQ(At(picture, 5, row), BackgroundColour) << row;
}

TEST_F(QuadrantTest, TheGridCoversEveryCellAndLayersFollowTheirBoxes) {
  MapDocument doc = TiledMap(10, 10);
  // A tile in section 4 at hex (0, 0), while the base layer below is emptied. The colour at cell
  // (0, 0) then depends only on whether options.CB4 draws that layer.
  doc.SetTileWordAt(4, 0, 0, MakeTileWord(TileFile, 0));
  for (int col = 0; col < 10; ++col)
    for (int row = 0; row < doc.MapStride; ++row) doc.SetTileWordAt(BaseLayerSection, col, row, EmptyTileWord);
  MapViewOptions options;
  options.CB4 = false;
  options.ShowHexes1 = true;
  const QImage picture = BuildQuadrantPicture(doc, Tiles, options);
  EXPECT_EQ(At(picture, 0, 0), BackgroundColour);
  // The grid's left side of the last cell, far past the map's end.
  const QPoint ref = CellReferencePoint(49, 39);
  // One pixel below the outline offset at the reference point of cell (49, 39), which lies far
  // outside this 10 × 10 map.
  EXPECT_EQ(picture.pixel(ref.x(), ref.y() + OutlineOffsetY + 1), GridColour);
  options.CB4 = true;
  EXPECT_EQ(At(BuildQuadrantPicture(doc, Tiles, options), 0, 0), TileColour);
}

// The view draws the own-bitmap tile of file 0, image 35 twice, one pixel
// apart; the export draws it once. Its first column has a colour of its own,
// so a second draw one pixel to the left shows as a second such column.
TEST_F(QuadrantTest, TheOwnBitmapTileOfFile0Image35IsDrawnOnce) {
  // Only column 0 of the tile uses EdgeColour, so a single draw leaves exactly TileHeight such
  // pixels in the picture.
  constexpr int16_t EdgeColour = 15, BodyColour = 14;
  constexpr int TileHeight = 20;
  sample::ShpPicture wide(70, TileHeight, BodyColour);  // too wide for the image list
  for (int y = 0; y < TileHeight; ++y) wide.At(0, y) = EdgeColour;
  // 36 images, so index 35 exists; all the others are 1 × 1 body-coloured pictures.
  std::vector<sample::ShpFileImage> file0(36, sample::MakeShpImage(sample::ShpPicture(1, 1, BodyColour)));
  file0[35] = sample::MakeShpImage(wide);
  test::WriteFile(Folder + ShpFileName(0), sample::BuildShpFile(file0));

  MapDocument doc = sample::MakeBlankMap(20, 20);
  for (int col = 0; col < 20; ++col)
    for (int row = 0; row < doc.MapStride; ++row) doc.SetTileWordAt(BaseLayerSection, col, row, EmptyTileWord);
  doc.SetTileWordAt(BaseLayerSection, 8, 2, MakeTileWord(0, 35));
  const QImage picture = BuildQuadrantPicture(doc, Tiles, MapViewOptions());

  const QPoint ref = CellReferencePoint(8, 2);
  EXPECT_EQ(picture.pixel(ref), ShpColour(EdgeColour));
  // A second draw one pixel to the left would put EdgeColour here.
  EXPECT_EQ(picture.pixel(ref + QPoint(-1, 0)), BackgroundColour);
  int edgePixels = 0;
  // Counts EdgeColour pixels over the whole picture: 20 means one column drawn once; a second draw
  // would give 40.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) edgePixels += picture.pixel(x, y) == ShpColour(EdgeColour);
  EXPECT_EQ(edgePixels, TileHeight);
}

TEST_F(QuadrantTest, TheExportCompressesToTheQualityAsked) {
  const MapDocument doc = TiledMap(100, 80);
  const std::optional<std::vector<uint8_t>> file = EncodeJpeg(BuildQuadrantPicture(doc, Tiles, MapViewOptions()), 30);
  ASSERT_TRUE(file);
  const JpegMarkers markers = ReadJpegMarkers(*file);
  EXPECT_EQ(markers.FrameMarker, 0xC0);
  EXPECT_EQ(markers.Width, 2703);
  EXPECT_EQ(markers.Height, 1804);
  // Quality 30 scales the first luminance entry from 16 to 27, as in the quality scaling test.
  EXPECT_EQ(markers.Tables.at(0)[0], 27);
  EXPECT_EQ(DecodedSize(*file), QSize(2703, 1804));
}

}  // namespace
}  // namespace qrl::map
