// The bitmap import window driven offscreen: loads through the dialog seam,
// the origin following the scroll box while the window is active, the boxes
// and both converts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "forms/filedialogs.h"
#include "forms/messages.h"
#include "gamefile/bytes.h"
#include "mapeditor/core/bmpwriter.h"
#include "mapeditor/core/hexelevation.h"
#include "mapeditor/ui/importform.h"
#include "mapeditor/ui/pictureimage.h"
#include "tests/support/accessible.h"
#include "tests/support/gamefilebuilder.h"
#include "tests/support/rlebmpbuilder.h"
#include "tools/sampledata/samplemap.h"

namespace qrl::mapui {
namespace {

// Converts the std::string paths the tests build into the QString form that dialog answers and
// expected box texts use.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Delivers a bare event synchronously through QCoreApplication::sendEvent, so the window's handler
// has run before the call returns; the tests fake activation changes this way without waiting on
// the window system.
void SendEvent(QWidget& window, QEvent::Type type) {
  QEvent event(type);
  QCoreApplication::sendEvent(&window, &event);
}

// Another window of the program, to take the activation away.
class OtherForm : public QWidget, public forms::FormBase {
 public:
  // A parentless QWidget that is also a FormBase over itself, so it can be shown and activated as
  // a separate top-level window of the program.
  OtherForm() : QWidget(nullptr), FormBase(this) {}
};

// Each test gets a fresh TImportForm over the fixture's Doc and Random, shown and exposed before
// the body runs; tests that assign Doc later change the same object the window reads.
class ImportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TImportForm>(Doc, Random);
    Form->show();
    // An ASSERT in SetUp ends the test at once if the window is never exposed, so no test body
    // runs against an unmapped window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  // Form is declared last and reset here, so the window goes away while the Doc and Random it was
  // built over still exist.
  void TearDown() override { Form.reset(); }

  // A picture whose pixel (x, y) has red x % 256 and green y % 256.
  std::string WriteBitmap(const std::string& name, int width, int height) {
    // Worked example: pixel (300, 20) gets red 300 % 256 = 44, green 20 and blue 7, which is what
    // the load test reads back at that point.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    // The name is appended to Folder directly, so Folder must end in a separator.
    test::WriteFile(Folder + name, EncodeBmp(picture));
    return Folder + name;
  }
  // Static so tests can encode a QImage without going through WriteBitmap's generated pattern.
  static test::Bytes EncodeBmp(const QImage& picture) { return map::EncodeBmp24(picture); }

  // The script is a local with one answer, so it answers only the dialog this click shows; the
  // load goes through a real mouse click on LoadBtn, not a direct method call.
  void Load(const std::string& path) {
    forms::DialogScript script;
    script.Choose(Q(path));
    QTest::mouseClick(Form->LoadBtn, Qt::LeftButton);
  }

  // What the window system sends when the window becomes the active one.
  void Activate() { SendEvent(*Form, QEvent::WindowActivate); }

  // Records the message boxes shown while the test runs; tests clear it between steps so each
  // count covers one action.
  forms::MessageLog Boxes;
  // Holds no answers, so a dialog no test answers finds nothing here, as the plain LoadBtn click
  // at the end of the failed-load test relies on.
  forms::DialogScript Unanswered;
  // A temporary folder per fixture; every file the tests write goes under it.
  std::string Folder = test::MakeTempFolder("importform");
  // Default-constructed; the window reports it as a 100 x 80 map, and tests replace it by
  // assignment to change what the window reads.
  map::MapDocument Doc;
  // Starts with RandomState 1, which the refusal test checks is left untouched.
  RandomSource Random;
  std::unique_ptr<TImportForm> Form;
};

// The initial state: captions, sizes, ranges, object and accessible names as built.
TEST_F(ImportFormTest, StartsWithItsControlsNamedAndSet) {
  EXPECT_EQ(Form->windowTitle(), "Import");
  EXPECT_EQ(Form->size(), QSize(657, 529));
  EXPECT_EQ(Form->BmpSB->size(), QSize(508, 408));
  EXPECT_EQ(Form->ImgSizeLbl->text(), "0x0 Bitmap");
  EXPECT_EQ(Form->OriginLbl->text(), "at 0,0");
  // Shown, the window became the active one: the map's size, and the timer runs.
  EXPECT_EQ(Form->MapSizeLbl->text(), "Map Size: 100x80");
  EXPECT_TRUE(Form->Timer1->isActive());
  // A window that was never shown has an empty map-size label and a stopped timer, so both are set
  // by activation, not by construction.
  TImportForm hidden(Doc, Random);
  EXPECT_EQ(hidden.MapSizeLbl->text(), "");
  EXPECT_FALSE(hidden.Timer1->isActive());
  // Both scale boxes run from 2 to 15, start at 5 and stop at the ends instead of wrapping.
  for (QSpinBox* scale : {Form->XScaleEdit, Form->YScaleEdit}) {
    EXPECT_EQ(scale->minimum(), 2);
    EXPECT_EQ(scale->maximum(), 15);
    EXPECT_EQ(scale->value(), 5);
    EXPECT_FALSE(scale->wrapping());
  }
  // The timer polls every 200 ms; the origin test waits on it instead of expecting an immediate
  // change.
  EXPECT_EQ(Form->Timer1->interval(), 200);
  // A step of one pixel, so each arrow press moves the bitmap and the origin by exactly one.
  EXPECT_EQ(Form->BmpSB->horizontalScrollBar()->singleStep(), 1);
  EXPECT_EQ(Form->BmpSB->verticalScrollBar()->singleStep(), 1);
  struct Named {
    QWidget* Control;
    const char* Name;
    const char* Accessible;
  };
  // The accessible name is the caption where a control shows one and the object name otherwise;
  // the labels carry their current texts.
  const Named named[] = {{Form.get(), "ImportForm", "Import"},     {Form->ImgSizeLbl, "ImgSizeLbl", "0x0 Bitmap"},
                         {Form->OriginLbl, "OriginLbl", "at 0,0"},   {Form->MapSizeLbl, "MapSizeLbl", "Map Size: 100x80"},
                         {Form->XScaleEdit, "XScaleEdit", "XScaleEdit"}, {Form->YScaleEdit, "YScaleEdit", "YScaleEdit"},
                         {Form->LoadBtn, "LoadBtn", "Load Bmp"},     {Form->AltBtn, "AltBtn", "Alt Convert"},
                         {Form->TerBtn, "TerBtn", "Ter Convert"},    {Form->BmpSB, "BmpSB", "BmpSB"},
                         {Form->BmpImg, "BmpImg", "BmpImg"}};
  for (const Named& n : named) {
    EXPECT_EQ(n.Control->objectName(), n.Name);
    EXPECT_EQ(test::AccessibleName(n.Control), n.Accessible);
  }
  EXPECT_EQ(Form->LoadBtn->text(), "Load Bmp");
  // The fixed labels have no fields of their own, so they are found among all child QLabels by
  // their text.
  for (const char* text : {"Conversion Scale (x,y)", "X", "Pixels/Hex"}) {
    const auto labels = Form->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; })) << text;
  }
}

// The second load must undo the scroll and origin that the first one left behind.
TEST_F(ImportFormTest, LoadingShowsTheBitmapFromItsCornerAndResetsTheOrigin) {
  // 700 x 600 is larger than the 508 x 408 scroll box, so both bars have a range to move in.
  Load(WriteBitmap("first.bmp", 700, 600));
  Form->BmpSB->horizontalScrollBar()->setValue(40);
  Form->BmpSB->verticalScrollBar()->setValue(30);
  // The origin is set by hand so that the reset to 0 is visible even without a timer tick.
  Form->ImportOriginX = 40;
  forms::DialogScript script;
  script.Choose(Q(WriteBitmap("second.bmp", 900, 500)));
  // Called directly rather than by a click; the local script still answers and records the dialog
  // it shows.
  Form->LoadBtnClick();
  ASSERT_EQ(script.Calls().size(), 1u);
  // The filter is written as description|pattern pairs.
  EXPECT_EQ(script.Calls()[0].Filter, "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(script.Calls()[0].Title, "");
  EXPECT_TRUE(Boxes.Entries().empty());
  // After a load the label reads "w,h Bitmap" with trailing spaces, not the "0x0 Bitmap" form it
  // starts with; the origin label likewise drops its "at " prefix.
  EXPECT_EQ(Form->ImgSizeLbl->text(), "900,500 Bitmap    ");
  EXPECT_EQ(Form->OriginLbl->text(), "0,0    ");
  EXPECT_EQ(Form->ImportOriginX, 0);
  EXPECT_EQ(Form->ImportOriginY, 0);
  EXPECT_EQ(Form->BmpSB->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(Form->BmpSB->verticalScrollBar()->value(), 0);
  // The picture widget takes the bitmap's full size, which is what gives the scroll box its range.
  EXPECT_EQ(Form->BmpImg->size(), QSize(900, 500));
  // The 900 x 500 bitmap is now shown: red 300 % 256 = 44 at column 300, green 20 at row 20.
  EXPECT_EQ(Form->BmpImg->Picture().pixel(300, 20), qRgb(300 % 256, 20, 7));
}

TEST_F(ImportFormTest, AFileThatIsNoPictureKeepsTheLastOne) {
  Load(WriteBitmap("good.bmp", 50, 40));
  // Origin and label are set by hand so the test can see that a failed load leaves both as they
  // were.
  Form->ImportOriginX = 3;
  Form->OriginLbl->setText("3,0    ");
  // Starts with the BMP signature but is far too short for a header; the other two paths are a
  // file that does not exist and the folder itself.
  test::WriteFile(Folder + "bad.bmp", {'B', 'M', 1, 2, 3});
  for (const std::string& path : {Folder + "bad.bmp", Folder + "missing.bmp", Folder}) {
    SCOPED_TRACE(path);
    // Cleared per path, so exactly one error box is expected from each failed load.
    Boxes.Clear();
    Load(path);
    ASSERT_EQ(Boxes.Entries().size(), 1u);
    EXPECT_EQ(Boxes.Entries()[0].Kind, forms::BoxKind::Message);
    EXPECT_EQ(Boxes.Entries()[0].Text, "Could not load bitmap " + Q(path));
    EXPECT_EQ(Boxes.Entries()[0].Caption, "Error");
    // The picture, its size label, the origin label and the origin field all keep the last good
    // load.
    EXPECT_EQ(Form->BmpImg->Picture().size(), QSize(50, 40));
    EXPECT_EQ(Form->ImgSizeLbl->text(), "50,40 Bitmap    ");
    EXPECT_EQ(Form->OriginLbl->text(), "3,0    ");
    EXPECT_EQ(Form->ImportOriginX, 3);
  }
  // A cancelled dialog changes nothing either.
  QTest::mouseClick(Form->LoadBtn, Qt::LeftButton);
  // No dialog answer means no load and no box, so the label keeps the good bitmap's size.
  EXPECT_EQ(Form->ImgSizeLbl->text(), "50,40 Bitmap    ");
}

// A run-length coded bitmap whose rows end early: the pixels its escapes skip
// are colour index 0, and so are what the converts read there.
TEST_F(ImportFormTest, ARunLengthBitmapShowsTheSkippedPixelsInColourZero) {
  // The colours expected for palette indices 0 and 1; they must match the two palette entries
  // handed to RleBmp below.
  const QRgb zero = qRgb(10, 200, 30), one = qRgb(255, 0, 0);
  // A 40 x 30 picture with a two-entry palette; its coded stream is filled in by the loop that
  // follows.
  test::RleBmp bmp{40, 30, 8, 1, {0x0AC81E, 0xFF0000}, {}};
  // One pixel of index 1 at the start of each stored row, then end of line.
  for (int row = 0; row < 30; ++row) bmp.Stream.insert(bmp.Stream.end(), {1, 1, test::RleEscape, test::RleEndOfLine});
  // BuildRleBmp turns the description into file bytes, which then go through the same dialog load
  // as a plain bitmap.
  test::WriteFile(Folder + "rle.bmp", test::BuildRleBmp(bmp));
  Load(Folder + "rle.bmp");
  // Row by row: (0, y) has index 1 and (1..39, y) are the pixels the end-of-line escape skipped,
  // so they must read as index 0; ASSERT stops at the first wrong pixel instead of reporting up to
  // 1200.
  const QImage& picture = Form->BmpImg->Picture();
  ASSERT_EQ(picture.size(), QSize(40, 30));
  EXPECT_EQ(Form->ImgSizeLbl->text(), "40,30 Bitmap    ");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(picture.pixel(x, y), x == 0 ? one : zero) << x << "," << y;
}

TEST_F(ImportFormTest, TheOriginFollowsTheScrollBoxWhileTheWindowIsActive) {
  // Assigned before the activation below, so the map-size label that activation sets reads 30 x
  // 20.
  Doc = sample::MakeBlankMap(30, 20);
  // 1200 x 1000 leaves both bars room for the positions used below.
  Load(WriteBitmap("big.bmp", 1200, 1000));
  // The window system's own activations settle first, so that only the
  // test's ones follow.
  OtherForm other;
  // Showing another window and waiting for it to be active lets the window system's own activation
  // events arrive before the test sends its own.
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  SendEvent(other, QEvent::WindowActivate);
  Activate();
  // The activation starts the polling timer and refreshes the map size.
  EXPECT_TRUE(Form->Timer1->isActive());
  EXPECT_EQ(Form->MapSizeLbl->text(), "Map Size: 30x20");
  Form->BmpSB->horizontalScrollBar()->setValue(17);
  Form->BmpSB->verticalScrollBar()->setValue(23);
  // The origin is copied only on a timer tick, so the check polls for up to 5000 ms instead of
  // reading straight after setValue.
  QTRY_COMPARE_WITH_TIMEOUT(Form->OriginLbl->text(), QString("17,23    "), 5000);
  EXPECT_EQ(Form->ImportOriginX, 17);
  EXPECT_EQ(Form->ImportOriginY, 23);

  // Another window of the program becomes active: the origin stays.
  SendEvent(other, QEvent::WindowActivate);
  // The bar moves while the other window is active; the direct tick below then stops the timer
  // instead of copying 50 into the origin.
  Form->BmpSB->horizontalScrollBar()->setValue(50);
  Form->Timer1Timer();
  EXPECT_FALSE(Form->Timer1->isActive());
  EXPECT_EQ(Form->ImportOriginX, 17);
  EXPECT_EQ(Form->OriginLbl->text(), "17,23    ");

  // A click on the scroll box or its picture shows the horizontal position alone.
  QTest::mouseClick(Form->BmpImg, Qt::LeftButton, {}, QPoint(60, 30));  // scrolled by (50, 23)
  // The label shows the horizontal bar's value of 50, not the click point (60, 30) nor the
  // vertical position.
  EXPECT_EQ(Form->OriginLbl->text(), "50");
  // Cleared, so the next text can only come from the click on the viewport.
  Form->OriginLbl->clear();
  Form->BmpSB->horizontalScrollBar()->setValue(51);
  // A click on the viewport of the scroll box sets the label the same way, now with the bar at 51.
  QTest::mouseClick(Form->BmpSB->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Form->OriginLbl->text(), "51");

  // The clicks made the window the active one again. Away and back: the
  // map's size is read anew.
  SendEvent(other, QEvent::WindowActivate);
  // The map is replaced while the window is inactive; the next activation must read its 12 x 9
  // size anew.
  Doc = sample::MakeBlankMap(12, 9);
  Activate();
  EXPECT_EQ(Form->MapSizeLbl->text(), "Map Size: 12x9");
  // With the window active again, a tick copies the bar's 51 into the origin.
  Form->Timer1Timer();
  EXPECT_EQ(Form->ImportOriginX, 51);
  // Hiding the window also stops the timer.
  Form->hide();
  EXPECT_FALSE(Form->Timer1->isActive());
}

TEST_F(ImportFormTest, ConvertsRefuseWithoutAMapOrABitmap) {
  const std::vector<uint8_t> before = Doc.MapFileBuf;
  // Doc is still default-constructed here, and each button refuses with "Load a map first".
  for (QPushButton* button : {Form->AltBtn, Form->TerBtn}) {
    Boxes.Clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Boxes.Entries().size(), 1u);
    EXPECT_EQ(Boxes.Entries()[0].Text, "Load a map first");
    EXPECT_EQ(Boxes.Entries()[0].Caption, "Error");
  }
  // With a map but no bitmap loaded, the refusal changes to "Load a bitmap first".
  Doc = sample::MakeBlankMap(10, 8);
  const std::vector<uint8_t> blank = Doc.MapFileBuf;
  for (QPushButton* button : {Form->AltBtn, Form->TerBtn}) {
    Boxes.Clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Boxes.Entries().size(), 1u);
    EXPECT_EQ(Boxes.Entries()[0].Text, "Load a bitmap first");
    EXPECT_EQ(Boxes.Entries()[0].Caption, "Error");
  }
  // The refusals leave the map bytes as they were.
  EXPECT_EQ(Doc.MapFileBuf, blank);
  // RandomState is still 1, so no refusal drew from the random source.
  EXPECT_EQ(Random.RandomState, 1u);
}

TEST_F(ImportFormTest, BothConvertsUseTheScaleAndTheOrigin) {
  // The map is assigned before the bitmap is loaded; both converts write into its bytes.
  Doc = sample::MakeBlankMap(20, 16);
  // Greys, greens and reds varied over the picture.
  QImage picture(200, 200, QImage::Format_RGB32);
  // Red, green and blue each vary with position, so a wrong scale or origin would read other
  // pixels and give other bytes.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x + y) % 3 ? 0 : 90));
  test::WriteFile(Folder + "terrain.bmp", map::EncodeBmp24(picture));
  Load(Folder + "terrain.bmp");
  // Scale 4 x 6 and origin (10, 20) go into the window directly; the expected calls pass them in
  // the same order {4, 6, 10, 20}.
  Form->XScaleEdit->setValue(4);
  Form->YScaleEdit->setValue(6);
  Form->ImportOriginX = 10;
  Form->ImportOriginY = 20;

  // expected copies Doc before any convert and is run through the core functions, so the button
  // must produce the very same bytes.
  map::MapDocument expected = Doc;
  map::AltConvert(expected, picture, {4, 6, 10, 20});
  QTest::mouseClick(Form->AltBtn, Qt::LeftButton);
  EXPECT_EQ(Doc.MapFileBuf, expected.MapFileBuf);

  // A fresh RandomSource starts from the same state as the unused fixture Random, so the two can
  // be compared after equal draws.
  RandomSource replay;
  map::TerConvert(expected, picture, {4, 6, 10, 20}, replay);
  // Two runs against two clicks: the second click continues the random sequence from where the
  // first left it, so the states must still match.
  map::TerConvert(expected, picture, {4, 6, 10, 20}, replay);
  QTest::mouseClick(Form->TerBtn, Qt::LeftButton);
  QTest::mouseClick(Form->TerBtn, Qt::LeftButton);  // the sequence runs on
  EXPECT_EQ(Doc.MapFileBuf, expected.MapFileBuf);
  EXPECT_EQ(Random.RandomState, replay.RandomState);
  // Different from 1, so the terrain convert did draw from the source.
  EXPECT_NE(Random.RandomState, 1u);
  EXPECT_TRUE(Boxes.Entries().empty());
}

}  // namespace
}  // namespace qrl::mapui
