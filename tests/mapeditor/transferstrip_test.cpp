// The tile transfer strip: layout, picks and marks, the strip load with its
// refusals, the stamped tile word and the terrain index.
#include <gtest/gtest.h>

#include <climits>

#include "gamefile/bytes.h"
#include "mapeditor/core/terrainindex.h"
#include "mapeditor/core/transferstrip.h"
#include "tests/support/gamefilebuilder.h"
#include "tools/sampledata/shpencoder.h"

namespace qrl::map {
namespace {

using sample::ShpFileImage;
using test::Bytes;

// A colour index for ShpColour; the pixel checks only need it to differ from 15 and from the strip
// background.
constexpr int16_t Green = 13;

// An image `width` wide and 50 high of one colour; x0, y0 are offsets the
// strip must not use.
ShpFileImage Solid(int width, int16_t colour = Green) {
  // The offsets 17 and -9 are nonzero so that a strip honouring them would draw away from the slot
  // and fail the pixel checks.
  return sample::MakeShpImage(sample::ShpPicture(width, 50, colour), 17, -9);
}
ShpFileImage Unreadable() {
  ShpFileImage image = Solid(10);
  // A zero first word makes the reader refuse the image, which the layout then treats as an empty
  // slot.
  image.FirstWord = 0;
  return image;
}

Bytes FileOf(std::vector<ShpFileImage> images) { return sample::BuildShpFile(images); }

// A file that holds only its count.
Bytes CountOnly(int32_t count) {
  // Eight bytes hold the count and no image entries, so every image the count names is unreadable.
  Bytes file(8, 0);
  WriteLe32(file.data() + ShpCountOffset, uint32_t(count));
  return file;
}

// Keeps the strip together with the reader and image store that LoadTransferStrip fills. Several
// files can then be loaded into the same strip in turn.
struct Loaded {
  TransferStrip Strip;
  ShpReader Reader;
  TileImages Images;
  StripLoadStatus Load(const Bytes& file, int fileNumber = 5) {
    return LoadTransferStrip(Strip, fileNumber, file, Reader, Images);
  }
};

TEST(TransferStripTest, LaysOutImagesWithGapsAndUnreadableOnesAsEmptySlots) {
  struct Case {
    std::vector<int32_t> Widths;
    std::vector<int32_t> X;
    int32_t Width;
  };
  // Slots start at 3, and each next slot begins 3 past the end of the last: 3+60+3 = 66, 66+40+3 =
  // 109, and the width 109+58+3 = 170 ends on the same gap. An unreadable image counts as width 0
  // and takes only its gap: 66+0+3 = 69.
  const Case cases[] = {
      {{60, 40, 58}, {3, 66, 109}, 170},
      {{60, 0, 58}, {3, 66, 69}, 130},
      {{}, {}, 3},
      {{0}, {3}, 6},
  };
  for (const Case& c : cases) {
    const StripLayout layout = LayOutStrip(c.Widths);
    EXPECT_EQ(layout.TransferTileX, c.X);
    EXPECT_EQ(layout.Width, c.Width);
  }
}

TEST(TransferStripTest, APressPicksTheLastImageStartingLeftOfIt) {
  Loaded three;
  ASSERT_EQ(three.Load(FileOf({Solid(60), Solid(40), Solid(58)})), StripLoadStatus::Loaded);
  Loaded gap;
  ASSERT_EQ(gap.Load(FileOf({Solid(60), Unreadable(), Solid(58)})), StripLoadStatus::Loaded);
  Loaded firstUnreadable;
  ASSERT_EQ(firstUnreadable.Load(FileOf({Unreadable(), Solid(20)})), StripLoadStatus::Loaded);
  struct Case {
    const TransferStrip& Strip;
    int X;
    std::optional<int> Picked;
  };
  // An image is picked when its slot start lies strictly left of the press. With starts 3, 66 and
  // 109, a press at 3 picks nothing, 4 and 66 pick 0, 67 picks 1, and anything past 109 picks 2.
  // Empty slots are passed over, so in the gap strip 67 still picks 0 and 70 picks 2.
  const Case cases[] = {
      {three.Strip, 0, std::nullopt}, {three.Strip, 3, std::nullopt}, {three.Strip, 4, 0}, {three.Strip, 66, 0},
      {three.Strip, 67, 1},           {three.Strip, 1000, 2},         {gap.Strip, 67, 0},   {gap.Strip, 70, 2},
      {firstUnreadable.Strip, 5, std::nullopt}, {firstUnreadable.Strip, 7, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Strip.ImageAt(c.X), c.Picked) << c.X;
  EXPECT_EQ(TransferStrip().ImageAt(50), std::nullopt);  // no strip yet
}

TEST(TransferStripTest, APickMarksItsImageAndErasesTheMarksOfTheLast) {
  Loaded l;
  ASSERT_EQ(l.Load(FileOf({Solid(60), Solid(40), Solid(58)})), StripLoadStatus::Loaded);
  TransferStrip& strip = l.Strip;
  // A copy taken before any press, to prove a refused press draws nothing.
  const QImage clean = strip.Picture;
  EXPECT_EQ(strip.TransferSelected, std::nullopt);

  // 3 is the first slot's start, not left of it, so nothing is picked and Press returns false.
  EXPECT_FALSE(strip.Press(3));
  EXPECT_EQ(strip.Picture, clean);

  ASSERT_TRUE(strip.Press(67));
  EXPECT_EQ(strip.TransferSelected, 1);
  // The marks sit one pixel outside the slot: 66-1 = 65 and 66+40+1 = 107.
  EXPECT_EQ(strip.MarkLinesOf(1).Left, 65);
  EXPECT_EQ(strip.MarkLinesOf(1).Right, 107);
  for (int y : {0, 50, 99}) {
    EXPECT_EQ(strip.Picture.pixel(65, y), StripMarkColour);
    EXPECT_EQ(strip.Picture.pixel(107, y), StripMarkColour);
  }

  // Picking image 0 paints the old marks back to background and draws new ones at 3-1 = 2 and
  // 3+60+1 = 64.
  ASSERT_TRUE(strip.Press(4));
  EXPECT_EQ(strip.TransferSelected, 0);
  EXPECT_EQ(strip.Picture.pixel(65, 40), StripBackground);
  EXPECT_EQ(strip.Picture.pixel(107, 40), StripBackground);
  EXPECT_EQ(strip.Picture.pixel(2, 99), StripMarkColour);
  EXPECT_EQ(strip.Picture.pixel(64, 0), StripMarkColour);

  ASSERT_FALSE(strip.Press(0));  // keeps the pick and its marks
  EXPECT_EQ(strip.TransferSelected, 0);
  EXPECT_EQ(strip.Picture.pixel(2, 0), StripMarkColour);
}

TEST(TransferStripTest, MarkLinesOfANarrowStripAreAsLongAsTheStripIsWide) {
  Loaded l;
  ASSERT_EQ(l.Load(FileOf({Solid(20), Solid(30)})), StripLoadStatus::Loaded);  // 59 wide
  ASSERT_EQ(l.Strip.Picture.width(), 59);
  ASSERT_TRUE(l.Strip.Press(30));
  // Press 30 picks image 1, whose slot starts at 3+20+3 = 26, so its left mark is at x 25. That
  // line stops at row 58, one short of the strip's width of 59, though the picture is taller.
  EXPECT_EQ(l.Strip.Picture.pixel(25, 58), StripMarkColour);
  EXPECT_EQ(l.Strip.Picture.pixel(25, 59), StripBackground);
}

TEST(TransferStripTest, DrawsEveryImageAtItsSlotWithoutOffsetsOverTheBackground) {
  Loaded l;
  // Image 1 is transparent in its left half; image 2 is taller than the strip.
  sample::ShpPicture half(40, 50, Green);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 50; ++y) half.At(x, y) = sample::NoPixel;
  ShpFileImage tall = sample::MakeShpImage(sample::ShpPicture(58, 150, 15), 5, 5);
  ASSERT_EQ(l.Load(FileOf({Solid(60), sample::MakeShpImage(half), tall})), StripLoadStatus::Loaded);
  const QImage& p = l.Strip.Picture;
  // 3+60+3+40+3+58+3 = 170 wide, and the height is StripHeight whatever the images are.
  ASSERT_EQ(p.size(), QSize(170, StripHeight));
  // Images are drawn at (slot start, 3) with their own offsets ignored. Image 0 fills x 3..62 and
  // y 3..52, and the pixels just outside stay background.
  EXPECT_EQ(p.pixel(3, 3), ShpColour(Green));
  EXPECT_EQ(p.pixel(62, 52), ShpColour(Green));
  EXPECT_EQ(p.pixel(63, 3), StripBackground);
  EXPECT_EQ(p.pixel(3, 2), StripBackground);
  EXPECT_EQ(p.pixel(3, 53), StripBackground);
  EXPECT_EQ(p.pixel(70, 10), StripBackground);  // the transparent half of image 1
  // 66+20 = 86 is the first opaque column of image 1.
  EXPECT_EQ(p.pixel(86, 10), ShpColour(Green));
  // The tall image is cut off at the strip's bottom row, 99, and spans x 109..166.
  EXPECT_EQ(p.pixel(109, 99), ShpColour(15));
  EXPECT_EQ(p.pixel(166, 99), ShpColour(15));
  EXPECT_EQ(p.pixel(167, 99), StripBackground);

  // Every image was an own bitmap, counted where the main window counts them.
  EXPECT_EQ(l.Images.BigBitmapCount, 3);
  // The counts use each image's full size, 58 * 150 for the tall one, not the clipped part that is
  // drawn.
  EXPECT_EQ(l.Images.BigBitmapPixels, 60 * 50 + 40 * 50 + 58 * 150);
  EXPECT_TRUE(l.Images.TileIL.empty());
  EXPECT_FALSE(l.Reader.ForceOwnBitmap);
}

TEST(TransferStripTest, CountsThatCannotBeUsedRefuseTheLoadAndKeepTheStrip) {
  struct Case {
    const char* Name;
    Bytes File;
    int FileNumber;
    StripLoadStatus Status;
    int Count;
    int Width;
  };
  // A count from 0 to 250 loads even with no readable image: 250 empty slots give 3 + 250 * 3. A
  // count outside that range, or a file too short to hold the count, is refused. File 47 takes at
  // most its first 30 images, 3 + 30 * (5+3) = 243 wide, while file 46 keeps all 40 at 3 + 40 * 8
  // = 323.
  const Case cases[] = {
      {"no images", CountOnly(0), 5, StripLoadStatus::Loaded, 0, 3},
      {"250 images, none readable", CountOnly(250), 5, StripLoadStatus::Loaded, 250, 3 + 250 * 3},
      {"negative", CountOnly(-1), 5, StripLoadStatus::CannotRead, 3, 0},
      {"251", CountOnly(251), 5, StripLoadStatus::CannotRead, 3, 0},
      {"2^31-1", CountOnly(INT32_MAX), 5, StripLoadStatus::CannotRead, 3, 0},
      {"7 bytes", Bytes(7, 1), 5, StripLoadStatus::CannotRead, 3, 0},
      {"file 47 of 10 images", FileOf(std::vector<ShpFileImage>(10, Solid(5))), 47, StripLoadStatus::Loaded, 10, 83},
      {"file 47 of 40 images", FileOf(std::vector<ShpFileImage>(40, Solid(5))), 47, StripLoadStatus::Loaded, 30, 243},
      {"file 46 of 40 images", FileOf(std::vector<ShpFileImage>(40, Solid(5))), 46, StripLoadStatus::Loaded, 40, 323},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Loaded l;
    // Each case starts from a three-image strip with image 1 picked, so a refusal can be seen to
    // leave the strip, its picture and its pick untouched.
    ASSERT_EQ(l.Load(FileOf({Solid(60), Solid(40), Solid(58)})), StripLoadStatus::Loaded);
    l.Strip.Press(67);
    const QImage before = l.Strip.Picture;
    EXPECT_EQ(l.Load(c.File, c.FileNumber), c.Status);
    if (c.Status != StripLoadStatus::Loaded) {
      EXPECT_EQ(l.Strip.TransferTileCount(), 3);
      EXPECT_EQ(l.Strip.Picture, before);
      EXPECT_EQ(l.Strip.TransferSelected, 1);
      continue;
    }
    EXPECT_EQ(l.Strip.TransferTileCount(), c.Count);
    EXPECT_EQ(l.Strip.Picture.size(), QSize(c.Width, StripHeight));
  }
}

TEST(TransferStripTest, AMissingFileCannotBeOpened) {
  Loaded l;
  const std::string folder = test::MakeTempFolder("strip");
  // The path overload opens the file itself, and a file that does not exist reports CannotOpen.
  EXPECT_EQ(LoadTransferStrip(l.Strip, 7, folder + "Ter07z4.shp", l.Reader, l.Images), StripLoadStatus::CannotOpen);
  EXPECT_EQ(LoadTransferStrip(l.Strip, 7, folder, l.Reader, l.Images), StripLoadStatus::CannotOpen);  // a folder
  // Failed opens leave no strip behind when none was loaded before.
  EXPECT_FALSE(l.Strip.HasStrip());
  test::WriteFile(folder + "Ter07z4.shp", FileOf({Solid(60)}));
  EXPECT_EQ(LoadTransferStrip(l.Strip, 7, folder + "Ter07z4.shp", l.Reader, l.Images), StripLoadStatus::Loaded);
  EXPECT_EQ(l.Strip.TransferTileCount(), 1);
}

TEST(TransferStripTest, ALoadKeepsThePickOnlyWhenItNamesAReadableImage) {
  Loaded l;
  ASSERT_EQ(l.Load(FileOf({Solid(60), Solid(40), Solid(58)})), StripLoadStatus::Loaded);
  l.Strip.Press(200);
  ASSERT_EQ(l.Strip.TransferSelected, 2);

  // The pick of 2 survives into a four-image strip because image 2 exists and reads there. The new
  // picture has no marks until the next press.
  ASSERT_EQ(l.Load(FileOf({Solid(10), Solid(10), Solid(10), Solid(10)})), StripLoadStatus::Loaded);
  EXPECT_EQ(l.Strip.TransferSelected, 2);
  EXPECT_EQ(l.Strip.Picture.pixel(l.Strip.MarkLinesOf(2).Left, 0), StripBackground);  // no marks on a new strip

  // Image 2 is unreadable here, so the pick is dropped.
  ASSERT_EQ(l.Load(FileOf({Solid(10), Solid(10), Unreadable()})), StripLoadStatus::Loaded);
  EXPECT_EQ(l.Strip.TransferSelected, std::nullopt);
  l.Strip.Press(20);
  // Press 20 picked image 1 (slot start 16). A one-image file has no image 1, so the pick is
  // dropped again.
  ASSERT_EQ(l.Load(FileOf({Solid(10)})), StripLoadStatus::Loaded);
  EXPECT_EQ(l.Strip.TransferSelected, std::nullopt);
}

TEST(StampTileWordTest, ReadsTheNumberAfterTheCaptionsFirstCharacter) {
  struct Case {
    const char* Caption;
    int File;
    uint16_t Word;
  };
  // The word is file * 250 plus the digits read after the first character, up to the first
  // non-digit: 2 * 250 + 12 = 512 and 99 * 250 + 249 = 24999. With no digits there, even in an
  // empty caption, 0 is added, so "?" in file 3 gives 750 and "#7x9" gives 7.
  const Case cases[] = {
      {"#12   ", 2, 512}, {"#17   ", 2, 517}, {"?", 3, 750}, {"#0   ", 0, 0},
      {"#249   ", 99, 24999}, {"", 1, 250}, {"#", 4, 1000}, {"#7x9", 0, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(StampTileWord(c.Caption, c.File), c.Word) << c.Caption;
  // IconNumberCaption pads with three spaces, the same form the first cases parse.
  EXPECT_EQ(IconNumberCaption(12), "#12   ");
}

TEST(TerrainIndexTest, NamesEndInTheirFileNumbers) {
  EXPECT_EQ(TerrainIndexNames.front(), "Boccage  45");
  EXPECT_EQ(TerrainIndexNames[12], "Grass, Hills   01");
  EXPECT_EQ(TerrainIndexNames.back(), "52");
  struct Case {
    std::string_view Name;
    int File;
  };
  // The file number comes from the digits at the end of each name, past any spaces; a name may be
  // the number alone.
  const Case cases[] = {{"Grass, Hills   01", 1}, {"48", 48}, {"Grass, Green 00", 0}, {"Cliff Faces  47", 47}};
  for (const Case& c : cases) EXPECT_EQ(TerrainIndexFileNumber(c.Name), c.File) << c.Name;
  // Every file number 0..52 is named once.
  std::vector<int> seen(TerrainIndexSize, 0);
  // at() throws if a name yields a number outside the index size, which fails the test as well as
  // a bad count would.
  for (std::string_view name : TerrainIndexNames) ++seen.at(size_t(TerrainIndexFileNumber(name)));
  EXPECT_EQ(seen, std::vector<int>(TerrainIndexSize, 1));
}

}  // namespace
}  // namespace qrl::map
