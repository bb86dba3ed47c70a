// QrlMap's main window driven offscreen: the menus, the dialogs and boxes
// through their test seams, the mouse and scroll bars through Qt Test.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/resource.h>

#include "forms/filedialogs.h"
#include "forms/messages.h"
#include "forms/program.h"
#include "gamefile/bytes.h"
#include "gamefile/fileio.h"
#include "gamefile/mapsections.h"
#include "mapeditor/core/bmpwriter.h"
#include "mapeditor/core/mapfile.h"
#include "mapeditor/ui/mainform.h"
#include "mapeditor/ui/pictureimage.h"
#include "mapeditor/ui/qrlmapforms.h"
#include "tests/support/accessible.h"
#include "tests/support/demfilebuilder.h"
#include "tests/support/gamefilebuilder.h"
#include "tests/support/menuclicks.h"
#include "tests/support/namedpipe.h"
#include "tools/sampledata/patternsheet.h"
#include "tools/sampledata/samplemap.h"
#include "tools/sampledata/sampletiles.h"
#include "tools/sampledata/shpencoder.h"

namespace qrl::mapui {
namespace {

using forms::BoxKind;
using test::Bytes;

// Converts std::string paths to QString for dialog answers and expected texts.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A program folder as QrlMap finds beside itself: the sample terrain graphics
// in Shp/ and the sample map in samples/.
const std::string& SampleProgramFolder() {
  // Built once, on first use, and shared by every test in the process: a temporary folder with
  // each sample terrain file under Shp/ and the sample map under samples/.
  static const std::string folder = [] {
    const std::string dir = test::MakeTempFolder("mapui-program");
    std::filesystem::create_directories(dir + "Shp");
    std::filesystem::create_directories(dir + "samples");
    // One file per number SampleShpFileNumbers lists, each named by map::ShpFileName.
    for (int file : sample::SampleShpFileNumbers())
      test::WriteFile(dir + "Shp/" + map::ShpFileName(file), sample::SampleShpFile(file));
    test::WriteFile(dir + "samples/sample.dat", map::BuildMapFile(sample::BuildSampleMap()));
    return dir;
  }();
  return folder;
}

// A map whose base layer names its hexes: hex (c, r) holds file c, image r,
// so the status line over it reads "c,r  fc ir".
map::MapDocument LabelledMap(int width, int height) {
  // Worked example: hex (14, 2) gets file 14, image 2, and the status line over it reads "14, 2
  // f14 i 2".
  map::MapDocument doc = sample::MakeBlankMap(width, height);
  for (int col = 0; col < width; ++col)
    for (int row = 0; row < height; ++row) doc.SetTileWordAt(map::BaseLayerSection, col, row, map::MakeTileWord(col, row));
  return doc;
}

// A terrain graphics file of 60 x 60 tiles of one colour each, drawn from the
// hex cell's reference point, so that they cover the whole view.
Bytes SolidShpFile(std::initializer_list<int16_t> colours) {
  // Image i of the file has colour colours[i], so a tile word with image i picks that colour.
  std::vector<sample::ShpFileImage> images;
  for (int16_t colour : colours) images.push_back(sample::MakeShpImage(sample::ShpPicture(60, 60, colour)));
  return sample::BuildShpFile(images);
}

// Colour indices passed to ShpPicture; tests compare pixels through map::ShpColour of these
// indices, not against the hex values.
constexpr int16_t Green = 13;   // 2BCF33
constexpr int16_t Yellow = 14;  // FFFF57
constexpr int16_t Red = 15;     // E30000

// The terrain graphics file the tests' own tiles go into.
constexpr int ShpFile = 40;
// WriteShpFolder and OwnBitmapTilesAreCountedAfterTheRedraw write the tiles of file ShpFile under
// this name.
const std::string ShpName = "Ter40z4.shp";

// Each test gets a fresh main window over the fixture's Doc and Tiles with the shared sample
// program folder, shown and exposed before its body runs.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form takes the program folder as given; the start test checks that ProgramDir, the open
    // dialog's start folder and the tile folder follow from it.
    Form = std::make_unique<TMainForm>(Doc, Tiles, SampleProgramFolder());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  // Writes the map under Folder and returns the full path, ready for Load.
  std::string WriteMap(const std::string& name, const map::MapDocument& doc) {
    test::WriteFile(Folder + name, map::BuildMapFile(doc));
    return Folder + name;
  }

  // Triggers the action directly, without the menu; the local script answers the open dialog this
  // trigger shows.
  void Load(const std::string& path) {
    forms::DialogScript script;
    script.Choose(Q(path));
    Form->LoadQRLMap1->trigger();
  }

  // Same pattern as Load, with the save action; a path that already exists makes the save dialog
  // ask about overwriting.
  void Save(const std::string& path) {
    forms::DialogScript script;
    script.Choose(Q(path));
    Form->SaveMapFile1->trigger();
  }

  // A folder of the test holding terrain graphics file ShpFile; ends in "/".
  std::string WriteShpFolder(const std::string& name, std::initializer_list<int16_t> colours) {
    // Folder already ends in a separator, so the folder's name is appended directly.
    const std::string folder = Folder + name + "/";
    std::filesystem::create_directories(folder);
    test::WriteFile(folder + ShpName, SolidShpFile(colours));
    return folder;
  }

  // The dialog picks a file, and the form keeps only its folder as the tile folder, as
  // SetShpDirectoryTakesEffectForTilesNotLoadedYet checks.
  void ChooseShpFile(const std::string& path) {
    forms::DialogScript script;
    script.Choose(Q(path));
    Form->SetShpDirectory1->trigger();
  }

  // Returns the status text after the move; a move the form ignores leaves the previous text,
  // which is what the five-pixel test checks.
  QString MoveTo(int x, int y) {
    QTest::mouseMove(Form->MapImg, QPoint(x, y));
    return Form->WhereLbl->text();
  }
  // Far from every point the tests look at, so that the next move is taken.
  void MoveAway() { MoveTo(350, 250); }

  // Reads the picture the view holds, not the screen.
  QRgb PictureAt(int x, int y) const { return Form->MapImg->Picture().pixel(x, y); }

  forms::MessageLog Boxes;
  forms::DialogScript Unanswered;  // a dialog no test answers is cancelled
  // A temporary folder per fixture; every map and tile folder the tests write goes under it.
  std::string Folder = test::MakeTempFolder("mapui");
  map::MapDocument Doc;
  // Passed to the form by reference, so tests can read the tile folder it sets.
  map::TileCache Tiles;
  std::unique_ptr<TMainForm> Form;
};

TEST_F(MainFormTest, StartsWithTheViewEmptyAndTheControlsSetUp) {
  EXPECT_EQ(Form->windowTitle(), "Ostin's Morvain Qarlmoor Map Editor");
  EXPECT_EQ(Form->size(), QSize(775, 600));
  EXPECT_EQ(Form->MapImg->size(), QSize(702, 517));
  EXPECT_TRUE(Form->MapImg->hasMouseTracking());
  EXPECT_TRUE(Form->MapImg->Picture().isNull());
  EXPECT_EQ(Form->WhereLbl->text(), "0,0");
  EXPECT_EQ(Form->ImgNumLbl->text(), "0");
  EXPECT_EQ(Form->SizeLbl->text(), "0");
  // Counts from 3 to match the captions of CB3 to CB7.
  int layer = 3;
  for (QCheckBox* box : {Form->CB3, Form->CB4, Form->CB5, Form->CB6, Form->CB7}) {
    EXPECT_EQ(box->text(), QString::number(layer++));
    EXPECT_TRUE(box->isChecked());
  }

  // The ranges of the initial 100 x 80 map.
  EXPECT_EQ(Form->HMapSB->minimum(), 0);
  // The maximum is the map size less the view: 100 - 14 columns = 86 and, below, 80 - 12 rows =
  // 68.
  EXPECT_EQ(Form->HMapSB->maximum(), 86);
  EXPECT_EQ(Form->HMapSB->singleStep(), 1);
  EXPECT_EQ(Form->HMapSB->pageStep(), 13);
  EXPECT_EQ(Form->VMapSB->minimum(), 0);
  EXPECT_EQ(Form->VMapSB->maximum(), 68);
  // The vertical step is 2, matching the view that always starts on an even row.
  EXPECT_EQ(Form->VMapSB->singleStep(), 2);
  EXPECT_EQ(Form->VMapSB->pageStep(), 10);
  EXPECT_EQ(Form->HMapSB->value(), 0);
  EXPECT_EQ(Form->VMapSB->value(), 0);

  EXPECT_EQ(Form->RedrawBtn->toolTip(), "Redraw the map");
  EXPECT_EQ(Form->SpeedButton1->toolTip(), "Transfer Tiles");
  EXPECT_EQ(Form->ShowHexesBtn->toolTip(), "Show hexes");
  EXPECT_EQ(Form->UndoBtn->toolTip(), "Undo last change");
  EXPECT_TRUE(Form->RedrawBtn->isEnabled());
  EXPECT_TRUE(Form->ShowHexesBtn->isEnabled());
  EXPECT_FALSE(Form->UndoBtn->isEnabled());
  EXPECT_TRUE(Form->SpeedButton1->isEnabled());

  EXPECT_EQ(Form->ProgramDir, SampleProgramFolder());
  EXPECT_EQ(Form->OpenDialog1.InitialDir(), Q(SampleProgramFolder()));
  EXPECT_EQ(Tiles.ShpDir, SampleProgramFolder() + "Shp/");
  // Exactly the ids in MapSectionIds are marked wanted; every other id stays 0.
  for (int id = 0; id < map::SectionWantedSize; ++id) {
    const bool mapSection = std::find(MapSectionIds.begin(), MapSectionIds.end(), id) != MapSectionIds.end();
    EXPECT_EQ(Doc.SectionWanted[size_t(id)], mapSection ? 1 : 0) << id;
  }
}

TEST_F(MainFormTest, TheMenusHoldEveryItemInOrderWithOnlyTheBuiltCommandsEnabled) {
  // "menu | caption", then " | off" for a disabled item and " | check" for a check item.
  const std::vector<QString> expected = {
      "Files | Load QRL Map",
      "Files | Save QRL Map",
      "Files | -",
      "Files | Set Shp Directory",
      "Files | -",
      "Files | Save Map Image",
      "Files | Image Quality",
      "Files | -",
      "Files | Exit",
      "Options | Show Hexes | check",
      "Options | Inspection Mode | check",
      "Options | Strat Map",
      "Options | Tile Transfer | check",
      "Tools | Import from Bitmap",
      "Tools | Import SDTS DEM",
      "Tools | -",
      "Tools | Copy To File",
      "Tools | Paste From File",
      "Tools | -",
      "Tools | Copy To Clipboard",
      "Tools | Paste From Clipboard",
      "Tools | -",
      "Tools | Contour Map",
      "Roads | Show All Road Connections | check",
      "Roads | -",
      "Roads | Show Road Connections | check",
      "Roads | Toggle Road Connection | check",
      "Roads | Toggle Road | check",
      "Roads | -",
      "Roads | Paved Road | check",
      "Roads | Secondary Road | check",
      "Roads | Railroad | check",
      "Convert | ZKT 2.x Map | off",
      "Convert | Use KXZKT Buildings | check",
      "Convert | -",
      "Convert | KX3 Map To QRL 1.0 | off",
      "Help | About",
  };
  // Walks the menu bar in order; separators become "-", and flags are appended so one list
  // comparison checks order, captions, enabling and checkability.
  std::vector<QString> shown;
  for (QAction* menuAction : Form->menuBar()->actions()) {
    for (QAction* item : menuAction->menu()->actions()) {
      QString row = menuAction->text() + " | " + (item->isSeparator() ? QString("-") : item->text());
      if (!item->isSeparator() && !item->isEnabled()) row += " | off";
      if (item->isCheckable()) row += " | check";
      // No item starts checked, checkable or not.
      EXPECT_FALSE(item->isChecked()) << row.toStdString();
      shown.push_back(row);
    }
  }
  EXPECT_EQ(shown, expected);
}

// An assistive client finds every control by its accessible name: its
// caption, or its own name where it shows none; labels keep their texts.
TEST_F(MainFormTest, EveryControlAndMenuItemCarriesItsName) {
  // The object name to look up and the accessible name expected: the caption where the control
  // shows one, the object name where it does not, and a label's current text.
  const std::pair<const char*, const char*> controls[] = {
      {"MapImg", "MapImg"},       {"HMapSB", "HMapSB"},       {"VMapSB", "VMapSB"},
      {"CB3", "3"},               {"CB4", "4"},               {"CB5", "5"},
      {"CB6", "6"},               {"CB7", "7"},               {"RedrawBtn", "RedrawBtn"},
      {"SpeedButton1", "SpeedButton1"}, {"ShowHexesBtn", "ShowHexesBtn"}, {"UndoBtn", "UndoBtn"},
      {"MainMenu1", "MainMenu1"}, {"WhereLbl", "0,0"},        {"ImgNumLbl", "0"},
      {"SizeLbl", "0"},
  };
  for (const auto& [name, accessible] : controls) {
    QWidget* control = Form->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(test::AccessibleName(control), accessible) << name;
  }
  EXPECT_EQ(Form->objectName(), "MainForm");
  EXPECT_EQ(test::AccessibleName(Form.get()), "Ostin's Morvain Qarlmoor Map Editor");
  // After a load, the accessible name follows the window title to the loaded path.
  Load(WriteMap("named.dat", LabelledMap(30, 20)));
  EXPECT_EQ(test::AccessibleName(Form.get()), "QRL : " + Q(Folder + "named.dat"));

  // Object names of the non-separator items in menu order, position for position with the caption
  // list of the menu test; TheToolsItemsShowTheImportWindowsOverTheProgramsDocument triggers
  // Tools1 to show the bitmap import window.
  std::vector<QString> items;
  for (QAction* menuAction : Form->menuBar()->actions())
    for (QAction* item : menuAction->menu()->actions())
      if (!item->isSeparator()) items.push_back(item->objectName());
  EXPECT_EQ(items, std::vector<QString>({"LoadQRLMap1", "SaveMapFile1", "SetShpDirectory1", "SaveMapImage1",
                                         "ImageQuality1", "Exit1", "ShowHexes1", "InspectionMode1", "StratMap1",
                                         "TileTransfer1", "Tools1", "ImportSDTSDEM1", "CopyToFile1",
                                         "PasteFromFile1", "CopyToClopboard1", "PasteFromClipboard1", "ContourMap1",
                                         "ShowAllRoadConnections1", "ShowRoadConnections1", "ToggleRoadConnection1",
                                         "ToggleRoad1", "PavedRoad1", "SecondaryRoad1", "Railroad1",
                                         "ConvertZKTtoQRL1", "ZKTBuildings", "KX3Map1", "About1"}));
}

TEST(QrlMapStartUpTest, CreatesTheWindowsWithTheMainWindowFirstAndFindsTheShpFolderInAnyCase) {
  forms::MessageLog boxes;
  // Saved and restored at the end, because creating the forms sets the application name to
  // "QrlMap".
  const QString savedName = QCoreApplication::applicationName();
  const std::string dir = test::MakeTempFolder("mapui-start");
  // The folder is lower-case "shp"; the tile folder must come out as dir + "shp/" with that
  // spelling.
  std::filesystem::create_directories(dir + "shp");
  map::MapDocument doc;
  map::TileCache tiles;
  RandomSource random;
  // Both start opposite to what is expected, so the checks fail if the timer callback never runs.
  bool mainShown = false, loadShpShown = true;
  // The lambda builds the forms inside RunProgram; the single-shot timer fires once events are
  // processed, records what is visible and closes the main window, after which RunProgram returns.
  forms::RunProgram([&](forms::Program& program) {
    QrlMapForms forms = CreateQrlMapForms(program, doc, tiles, random, dir);
    EXPECT_EQ(program.MainForm(), &forms.MainForm);
    EXPECT_TRUE(forms.MainForm.IsMainForm());
    EXPECT_FALSE(forms.CopyForm.IsMainForm());
    QTimer::singleShot(0, &forms.MainForm, [&, main = &forms.MainForm, loadShp = &forms.LoadShp] {
      mainShown = main->isVisible();
      loadShpShown = loadShp->isVisible();
      main->close();
    });
  });
  EXPECT_TRUE(mainShown);
  // The tile-loading window was created but not shown.
  EXPECT_FALSE(loadShpShown);
  EXPECT_EQ(QCoreApplication::applicationName(), "QrlMap");
  EXPECT_EQ(tiles.ShpDir, dir + "shp/");
  EXPECT_TRUE(boxes.Entries().empty());
  QCoreApplication::setApplicationName(savedName);
}

// Folders made on Windows often carry Windows-1252 bytes, which are no UTF-8.
TEST(QrlMapStartUpTest, AProgramFolderWhoseNameIsNoUtf8FindsItsTerrainGraphicsAndPatternSheet) {
  const QString savedName = QCoreApplication::applicationName();
  const std::string root = test::MakeTempFolder("mapui-bytes");
  // Every hex of the 3 x 3 map uses file 0, image 0, so the load must read TER00Z4.SHP from the
  // odd-named folder.
  map::MapDocument tiled = sample::MakeBlankMap(3, 3);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) tiled.SetTileWordAt(map::BaseLayerSection, col, row, map::MakeTileWord(0, 0));
  test::WriteFile(root + "map.dat", map::BuildMapFile(tiled));
  // Taken by value; each name is a byte sequence that is not valid UTF-8, and each gets its own
  // program folder.
  for (const std::string name : {"Sc\xE9" "n", "bad\xC3\x28"}) {
    const std::string dir = root + name + "/";
    // Folder and file names are upper case here, unlike the Shp/ folder of the shared sample.
    std::filesystem::create_directories(dir + "SHP");
    test::WriteFile(dir + "SHP/TER00Z4.SHP", SolidShpFile({Green}));
    test::WriteFile(dir + "GRID.BMP", map::EncodeBmp24(sample::BuildPatternSheet()));
    forms::MessageLog boxes;
    forms::DialogScript script;
    map::MapDocument doc;
    map::TileCache tiles;
    RandomSource random;
    // A new Program per folder, so each pass creates its forms afresh.
    forms::Program program;
    QrlMapForms forms = CreateQrlMapForms(program, doc, tiles, random, dir);
    TMainForm& main = forms.MainForm;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    script.Choose(Q(root + "map.dat"));
    // The load goes through the menu bar as a user's click would, answered with the map's full
    // path.
    test::ClickMenuItem(*main.menuBar(), *main.LoadQRLMap1);
    ASSERT_EQ(doc.MapKind, map::CurrentMapKind);
    // A loaded entry (0, 0) shows that the tile was read from under the odd-named folder.
    const map::TileGfx* tile = tiles.Entry(0, 0);
    EXPECT_TRUE(tile && tile->IsLoaded()) << name;

    forms.ContourForm.show();
    forms.ContourForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forms.ContourForm));
    // Show must produce a picture without any box, so the contour window also works from a folder
    // whose name is no UTF-8.
    QTest::mouseClick(forms.ContourForm.ShowBtn, Qt::LeftButton);
    EXPECT_FALSE(forms.ContourForm.ContourImg->Picture().isNull()) << name;
    EXPECT_TRUE(boxes.Entries().empty()) << name;
  }
  QCoreApplication::setApplicationName(savedName);
}

// The file names of a folder's direct entries; the save test compares such sets before and after
// each save.
std::set<std::string> EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The map dialogs, the contour window's and the SDTS window's start in such a
// program folder: a map loaded from there under a typed name, and each file
// saved under a name typed where its dialog starts, are that folder's.
TEST(QrlMapStartUpTest, FilesSavedUnderNamesTypedWhereTheDialogsStartGoIntoAProgramFolderWhoseNameIsNoUtf8) {
  struct SaveCase {
    const char* Command;
    std::function<void(QrlMapForms&)> ShowAndSave;  // shows the window and chooses its save
    // Relative names, so each resolves against the folder its dialog starts in.
    std::vector<QString> Typed;                      // into each dialog the command shows, in order
    std::string Written;
  };
  // Clicks the item through the main window's menu bar, as the user would.
  const auto chooseItem = [](QrlMapForms& f, QAction* item) { test::ClickMenuItem(*f.MainForm.menuBar(), *item); };
  // Contour's name already has its extension, while the others get theirs from their dialogs; SDTS
  // answers two dialogs, the DDF to load and then the save name.
  const SaveCase cases[] = {
      {"Save QRL Map", [&](QrlMapForms& f) { chooseItem(f, f.MainForm.SaveMapFile1); }, {"saved"}, "saved.dat"},
      // Starts where the map was saved.
      {"Save Map Image", [&](QrlMapForms& f) { chooseItem(f, f.MainForm.SaveMapImage1); }, {"view"}, "view.jpg"},
      {"Contour Map Save",
       [&](QrlMapForms& f) {
         chooseItem(f, f.MainForm.ContourMap1);
         // Show draws the contour picture first, so that Save has something to write.
         QTest::mouseClick(f.ContourForm.ShowBtn, Qt::LeftButton);
         QTest::mouseClick(f.ContourForm.SaveBtn, Qt::LeftButton);
       },
       {"contour.bmp"},
       "contour.bmp"},
      {"SDTS Save",
       [&](QrlMapForms& f) {
         chooseItem(f, f.MainForm.ImportSDTSDEM1);
         // The DDF is loaded before Save, which writes the heights as a bitmap.
         QTest::mouseClick(f.SDTS.LoadDDFBtn, Qt::LeftButton);
         QTest::mouseClick(f.SDTS.SaveBtn, Qt::LeftButton);
       },
       {"1107CEL0.DDF", "heights"},
       "heights.bmp"},
  };

  const QString savedName = QCoreApplication::applicationName();
  const std::string root = test::MakeTempFolder("mapui-bytesaves");
  map::MapDocument tiled = sample::MakeBlankMap(3, 3);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) tiled.SetTileWordAt(map::BaseLayerSection, col, row, map::MakeTileWord(0, 0));
  for (const std::string name : {"Sc\xE9" "n", "bad\xC3\x28"}) {
    SCOPED_TRACE(name);
    const std::string dir = root + name + "/";
    std::filesystem::create_directories(dir + "SHP");
    test::WriteFile(dir + "SHP/TER00Z4.SHP", SolidShpFile({Green}));
    test::WriteFile(dir + "GRID.BMP", map::EncodeBmp24(sample::BuildPatternSheet()));
    test::WriteFile(dir + "map.dat", map::BuildMapFile(tiled));
    // A small DEM of 5 x 3 heights for the SDTS window to load.
    test::WriteFile(dir + "1107CEL0.DDF", test::BuildDemFile(test::DemPattern(5, 3), test::DemLayout::ShortRecords));
    forms::MessageLog boxes;
    map::MapDocument doc;
    map::TileCache tiles;
    RandomSource random;
    forms::Program program;
    QrlMapForms forms = CreateQrlMapForms(program, doc, tiles, random, dir);
    forms.MainForm.show();
    forms.MainForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forms.MainForm));
    {
      forms::DialogScript script;
      // A bare name: it resolves only if the open dialog starts in the program folder.
      script.Choose("map.dat");
      chooseItem(forms, forms.MainForm.LoadQRLMap1);
    }
    ASSERT_EQ(doc.MapKind, map::CurrentMapKind);
    ASSERT_TRUE(boxes.Entries().empty());

    for (const SaveCase& c : cases) {
      SCOPED_TRACE(c.Command);
      // Each case reactivates the main window, since the previous case left another window active.
      forms.MainForm.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&forms.MainForm));
      boxes.Clear();
      const std::set<std::string> before = EntriesOf(dir);
      forms::DialogScript script;
      for (const QString& typed : c.Typed) script.Choose(typed);
      c.ShowAndSave(forms);
      // Every typed answer was used, so no dialog went unshown and none was answered twice.
      EXPECT_EQ(script.AnswersLeft(), 0);
      EXPECT_TRUE(boxes.Entries().empty());
      // The written file exists and is not empty.
      EXPECT_FALSE(ReadWholeFile(dir + c.Written).value_or(Bytes{}).empty());
      // Exactly one new entry, the expected name, appears in the program folder and nothing else
      // changes there.
      std::set<std::string> after = before;
      after.insert(c.Written);
      EXPECT_EQ(EntriesOf(dir), after);
    }
  }
  // The root holds only the two program folders, so no save landed in a folder of another name.
  EXPECT_EQ(EntriesOf(root), (std::set<std::string>{"Sc\xE9" "n", "bad\xC3\x28"}));
  QCoreApplication::setApplicationName(savedName);
}

TEST(QrlMapStartUpTest, TheToolsItemsShowTheImportWindowsOverTheProgramsDocument) {
  forms::MessageLog boxes;
  const QString savedName = QCoreApplication::applicationName();
  const std::string dir = test::MakeTempFolder("mapui-tools");
  map::MapDocument doc;
  map::TileCache tiles;
  RandomSource random;
  {
    forms::Program program;
    QrlMapForms forms = CreateQrlMapForms(program, doc, tiles, random, dir);
    EXPECT_EQ(forms.MainForm.Tools1->objectName(), "Tools1");
    EXPECT_EQ(forms.MainForm.ImportSDTSDEM1->objectName(), "ImportSDTSDEM1");
    EXPECT_FALSE(forms.ImportForm.isVisible());
    EXPECT_FALSE(forms.SDTS.isVisible());
    // Tools1 shows the bitmap import window, and ImportSDTSDEM1 the SDTS window.
    forms.MainForm.Tools1->trigger();
    EXPECT_TRUE(forms.ImportForm.isVisible());
    forms.MainForm.ImportSDTSDEM1->trigger();
    EXPECT_TRUE(forms.SDTS.isVisible());
    // The import window shares the program's own Doc and Random objects, not copies of them.
    EXPECT_EQ(&forms.ImportForm.Doc, &doc);
    EXPECT_EQ(&forms.ImportForm.Random, &random);
    // The SDTS window starts in the program folder.
    EXPECT_EQ(forms.SDTS.DemLastDir, dir);
  }
  EXPECT_TRUE(boxes.Entries().empty());
  QCoreApplication::setApplicationName(savedName);
}

// The other program's map-only save leaves out empty map sections.
TEST_F(MainFormTest, AMapWithoutItsOverlayTerrainAndStackSectionsLoadsAndDraws) {
  // Only these sections of the sample map are copied into the file; sections 3 to 8 and 28 are
  // left out entirely.
  const map::MapDocument sample = sample::BuildSampleMap();
  test::GameFileBuilder partial;
  for (int32_t id : {2, 16, 17, 20, 29, 38, 39, 47, 48}) {
    auto bytes = sample.Section(id);
    partial.Section(id, Bytes(bytes.begin(), bytes.end()));
  }
  test::WriteFile(Folder + "pzmap00.dat", partial.Build());
  Load(Folder + "pzmap00.dat");
  EXPECT_TRUE(Boxes.Entries().empty());
  EXPECT_EQ(Form->windowTitle(), "QRL : " + Q(Folder + "pzmap00.dat"));
  EXPECT_EQ(Doc.MapWidth, sample.MapWidth);
  // Absent sections load with size 0 instead of failing the load.
  for (int32_t id : {3, 4, 5, 6, 7, 8, 28}) EXPECT_EQ(Doc.SectionSize[size_t(id)], 0) << id;
  // A fresh cache with the same folder, so the expected picture is drawn independently of the
  // tiles the form has already loaded.
  map::TileCache freshTiles;
  freshTiles.ShpDir = Tiles.ShpDir;
  map::MapViewOptions origin;
  EXPECT_EQ(Form->MapImg->Picture(), map::RedrawMap(Doc, freshTiles, origin).Picture);
}

TEST_F(MainFormTest, LoadingShowsTheNewMapFromTheTopLeftCorner) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  // The view is moved off the corner so the reset to (0, 0) is visible.
  Form->HMapSB->setSliderPosition(5);
  Form->VMapSB->setSliderPosition(4);
  ASSERT_EQ(Form->ViewCol, 5);

  const std::string path = SampleProgramFolder() + "samples/sample.dat";
  forms::DialogScript script;
  script.Choose(Q(path));
  Form->LoadQRLMap1->trigger();

  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].Kind, forms::DialogKind::Open);
  EXPECT_EQ(script.Calls()[0].Filter, "Maps (*.dat)|*.dat|All Files (*.*)| *.*");
  EXPECT_EQ(script.Calls()[0].Title, "");  // not the load's to set
  // The open dialog's start folder moves to the folder of the loaded map.
  EXPECT_EQ(Form->OpenDialog1.InitialDir(), Q(SampleProgramFolder() + "samples/"));
  EXPECT_EQ(Form->windowTitle(), "QRL : " + Q(path));
  EXPECT_TRUE(Boxes.Entries().empty());

  EXPECT_EQ(Doc.MapKind, map::CurrentMapKind);
  EXPECT_EQ(Form->ViewCol, 0);
  EXPECT_EQ(Form->ViewRow, 0);
  EXPECT_EQ(Form->HMapSB->value(), 0);
  EXPECT_EQ(Form->VMapSB->value(), 0);
  // The sample map gives the same ranges as the initial map: 86 and 68.
  EXPECT_EQ(Form->HMapSB->maximum(), 86);
  EXPECT_EQ(Form->VMapSB->maximum(), 68);

  // The view shows the sample map from (0, 0): what the drawing makes of it
  // with a cache of its own.
  map::TileCache freshTiles;
  freshTiles.ShpDir = Tiles.ShpDir;
  map::MapViewOptions origin;
  const map::RedrawOutcome expected = map::RedrawMap(Doc, freshTiles, origin);
  EXPECT_EQ(Form->MapImg->Picture(), expected.Picture);
  EXPECT_EQ(Form->MapBitmap, expected.MapBitmap);
  // The count label shows BigBitmapCount of an independent redraw of the same map.
  EXPECT_EQ(Form->ImgNumLbl->text(), QString::number(freshTiles.Images.BigBitmapCount));
}

TEST_F(MainFormTest, OwnBitmapTilesAreCountedAfterTheRedraw) {
  std::filesystem::create_directories(Folder + "shp");
  // Image 1 is 61 x 20 pixels: too wide for the image list.
  std::vector<sample::ShpFileImage> images = {sample::MakeShpImage(sample::ShpPicture(60, 60, Green)),
                                              sample::MakeShpImage(sample::ShpPicture(61, 20, Red))};
  test::WriteFile(Folder + "shp/" + ShpName, sample::BuildShpFile(images));
  // Choosing the file sets the tile folder to Folder + "shp/".
  ChooseShpFile(Folder + "shp/" + ShpName);

  map::MapDocument doc = sample::MakeBlankMap(20, 16);
  // The 60 x 60 image 0 goes on the base layer at (0, 0) and the 61 x 20 image 1 on the first
  // overlay at (1, 0).
  doc.SetTileWordAt(map::BaseLayerSection, 0, 0, map::MakeTileWord(ShpFile, 0));
  doc.SetTileWordAt(map::FirstOverlaySection, 1, 0, map::MakeTileWord(ShpFile, 1));
  Load(WriteMap("counted.dat", doc));
  // Only the 61-pixel-wide image counts as its own bitmap; the 60 x 60 one fits the image list.
  EXPECT_EQ(Form->ImgNumLbl->text(), "1");
  EXPECT_EQ(Form->SizeLbl->text(), "1");  // 1220 pixels / 1024
}

TEST_F(MainFormTest, AMapSmallerThanTheViewHasNoScrollRangeAndTheMouseStaysOnTheMap) {
  Load(WriteMap("small.dat", LabelledMap(10, 8)));
  // A 10 x 8 map is smaller than the 14 x 12 view, so the ranges stay at 0 instead of going
  // negative.
  EXPECT_EQ(Form->HMapSB->maximum(), 0);
  EXPECT_EQ(Form->VMapSB->maximum(), 0);
  // The view's bottom-right pixel names the map's last hex (9, 7), never one past the map.
  EXPECT_EQ(MoveTo(701, 516), " 9, 7  f 9 i 7");
  EXPECT_TRUE(Boxes.Entries().empty());
}

TEST_F(MainFormTest, TheStatusLineNamesTheHexUnderTheMouse) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  struct Case {
    int X, Y;
    const char* Where;
  };
  const Case cases[] = {
      {24, 31, " 0, 0  f 0 i 0"},   {25, 31, " 1, 0  f 1 i 0"},  // even rows start at x = -27
      {50, 32, " 0, 1  f 0 i 1"},   {51, 32, " 1, 1  f 1 i 1"},  // odd rows at x = -1
      {24, 516, " 0,12  f 0 i12"},                               // the bottom pixel row: row ViewRow + 12
      {701, 100, "14, 2  f14 i 2"},                              // the last pixel column of an even row
  };
  // MoveAway before each case keeps the five-pixel rule from swallowing the move.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    MoveAway();
    EXPECT_EQ(MoveTo(c.X, c.Y), c.Where);
  }
}

TEST_F(MainFormTest, MovesWithinFivePixelsOfTheLastTakenPositionAreIgnored) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  // (5, 5) is within 5 pixels of the starting (0, 0) in both directions, so it is ignored and the
  // label keeps "0,0".
  EXPECT_EQ(MoveTo(5, 5), "0,0");  // the last taken position starts at (0, 0)

  EXPECT_EQ(MoveTo(20, 10), " 0, 0  f 0 i 0");
  // dx = 5 and dy = 5 from (20, 10); a move is taken only where one axis differs by more than 5,
  // so this one is dropped even though it lies 7 pixels away in a straight line.
  EXPECT_EQ(MoveTo(25, 15), " 0, 0  f 0 i 0");  // would be hex (1, 0)
  // The ignored move also leaves the form's mouse state on the old hex, not just the label.
  EXPECT_EQ(Form->Mouse.HexCol, 0);
  EXPECT_EQ(MoveTo(26, 10), " 1, 0  f 1 i 0");  // 6 pixels from (20, 10), 1 from (25, 15)

  EXPECT_EQ(MoveTo(10, 27), " 0, 0  f 0 i 0");
  // dy = 5 from (10, 27) is dropped; the next move, with dy = 6, is taken.
  EXPECT_EQ(MoveTo(10, 32), " 0, 0  f 0 i 0");  // would be hex (0, 1)
  EXPECT_EQ(Form->Mouse.HexRow, 0);
  EXPECT_EQ(MoveTo(10, 33), " 0, 1  f 0 i 1");
}

TEST_F(MainFormTest, TheViewStartsOnAnEvenRow) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  Form->VMapSB->setSliderPosition(3);
  // Position 3 rounds up to row 4, and the bar follows to 4.
  EXPECT_EQ(Form->ViewRow, 4);
  EXPECT_EQ(Form->VMapSB->value(), 4);
  Form->HMapSB->setSliderPosition(3);
  EXPECT_EQ(Form->ViewCol, 3);
  MoveAway();
  EXPECT_EQ(MoveTo(24, 31), " 3, 4  f 3 i 4");
  EXPECT_EQ(MoveTo(24, 500), " 3,15  f 3 i15");  // rows 4 to 15 in view

  // An odd maximum: the view starts one row past it, the bar stays at it.
  Load(WriteMap("odd.dat", LabelledMap(30, 21)));
  // 21 rows less 12 in view gives maximum 9, an odd value.
  ASSERT_EQ(Form->VMapSB->maximum(), 9);
  Form->VMapSB->setSliderPosition(9);
  // The view starts at row 10, one past the maximum, while the bar keeps 9, since it cannot go
  // past its maximum.
  EXPECT_EQ(Form->ViewRow, 10);
  EXPECT_EQ(Form->VMapSB->value(), 9);
  MoveAway();
  EXPECT_EQ(MoveTo(24, 31), " 0,10  f 0 i10");
  EXPECT_EQ(MoveTo(24, 500), " 0,20  f 0 i20");  // the view's last row, 21, lies past the map
}

// Without a mouse the bars move the view: each takes the focus in the Tab
// order, and its keys run its change handler as a move with the mouse does.
TEST_F(MainFormTest, TheKeyboardMovesTheViewThroughTheScrollBars) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  // The window must be active for key clicks to reach the focused widget.
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  // Sends each key to whichever widget has the focus at that moment, so the test follows the Tab
  // order.
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  struct Step {
    Qt::Key Key;
    int View;  // the first row or column in view after the key
  };
  // view is taken by reference, so each check reads the current ViewRow or ViewCol after the key.
  auto expectSteps = [&](const int& view, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      press(step.Key);
      EXPECT_EQ(view, step.View) << QKeySequence(step.Key).toString().toStdString();
    }
  };
  // VMapSB comes just before CB3 in the Tab order, so one Backtab from CB3 reaches it.
  Form->CB3->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), Form->VMapSB);
  // Down moves by the step of 2, End goes to 20 - 12 = 8, and PageUp by 10 from 8 stops at 0.
  expectSteps(Form->ViewRow, {{Qt::Key_Down, 2}, {Qt::Key_End, 8}, {Qt::Key_PageUp, 0}});
  press(Qt::Key_Backtab, Qt::ShiftModifier);  // round to the last control
  ASSERT_EQ(QApplication::focusWidget(), Form->HMapSB);
  // Right gives 1, PageDown adds the page of 13 to give 14, End gives 30 - 14 = 16, and Left
  // returns to 15.
  expectSteps(Form->ViewCol, {{Qt::Key_Right, 1}, {Qt::Key_PageDown, 14}, {Qt::Key_End, 16}, {Qt::Key_Left, 15}});
  MoveAway();
  // The left pixel column now names hex column 15, so the keys really moved the view.
  EXPECT_EQ(MoveTo(24, 31), "15, 0  f15 i 0");
  expectSteps(Form->ViewCol, {{Qt::Key_Home, 0}});
}

TEST_F(MainFormTest, SavingWritesTheLoadedMapAndAReloadSavesTheSameFile) {
  // The bytes of the sample map as written to disk; both saves must reproduce them exactly.
  const Bytes original = *ReadWholeFile(SampleProgramFolder() + "samples/sample.dat");
  test::WriteFile(Folder + "sample.dat", original);
  Load(Folder + "sample.dat");
  const QString caption = Form->windowTitle();

  forms::DialogScript script;
  script.Choose("saved");  // typed in the start folder, without extension
  Form->SaveMapFile1->trigger();
  ASSERT_EQ(script.Calls().size(), 1u);
  const forms::DialogCall& call = script.Calls()[0];
  EXPECT_EQ(call.Kind, forms::DialogKind::Save);
  EXPECT_EQ(call.Title, "Save Map");
  EXPECT_EQ(call.DefaultExt, "dat");
  EXPECT_EQ(call.Filter, "Map Files (*.dat)|*.dat|All Files (*.*)|*.*");
  EXPECT_EQ(call.InitialDir, Form->OpenDialog1.InitialDir());
  EXPECT_EQ(call.InitialDir, Q(Folder));
  // The file did not exist yet, so no overwrite question was recorded.
  EXPECT_FALSE(call.AskedOverwrite);
  // A save leaves the window title on the loaded path.
  EXPECT_EQ(Form->windowTitle(), caption);
  ASSERT_EQ(ReadWholeFile(Folder + "saved.dat"), original);

  // Reloading the saved file and saving to the same name asks about overwriting and writes the
  // same bytes again.
  Load(Folder + "saved.dat");
  script.Choose("saved");
  Form->SaveMapFile1->trigger();
  ASSERT_EQ(script.Calls().size(), 2u);
  EXPECT_TRUE(script.Calls()[1].AskedOverwrite);
  EXPECT_EQ(ReadWholeFile(Folder + "saved.dat"), original);
  EXPECT_TRUE(Boxes.Entries().empty());
}

TEST_F(MainFormTest, AFailedLoadShowsItsBoxAndKeepsTheMapAndTheCaption) {
  const map::MapDocument good = LabelledMap(30, 20);
  // Every map section except the width section, so a load that looks up the width fails.
  test::GameFileBuilder withoutWidth;
  for (int32_t id : MapSectionIds)
    if (id != map::MapWidthSection) {
      auto bytes = good.Section(id);
      withoutWidth.Section(id, Bytes(bytes.begin(), bytes.end()));
    }
  std::filesystem::create_directories(Folder + "bad");
  // A game file with another signature, which the load rejects with the fatal-error box.
  test::WriteFile(Folder + "bad/brund.dat", test::GameFileBuilder("BRUND2_SAVE_V100").Build());
  test::WriteFile(Folder + "bad/nowidth.dat", withoutWidth.Build());
  // A base layer of 1,300,000 bytes, over the size the load accepts.
  test::WriteFile(Folder + "bad/huge.dat",
                  test::GameFileBuilder().Section(map::BaseLayerSection, Bytes(1'300'000, 0)).Build());
  const std::string missing = Folder + "bad/nosuch.dat";
  // A named pipe path; the cases below expect it to fail to open like the missing file.
  const test::NamedPipe pipe(Folder + "bad/pipe.dat");

  struct Case {
    std::string Path;
    BoxKind Kind;
    QString Text;
    QString Caption;
    // True where the file was opened before the load failed, so the dialog's start folder still
    // moves to bad/; false where it could not be opened at all.
    bool StartFolderMoves;
  };
  const Case cases[] = {
      {missing, BoxKind::ErrorDialog, "Could not open " + Q(missing), "Error", false},
      {pipe.PathName(), BoxKind::ErrorDialog, "Could not open " + Q(pipe.PathName()), "Error", false},
      {Folder + "bad/brund.dat", BoxKind::Message, "This is not a KXQRL file!", "Fatal Error", true},
      {Folder + "bad/nowidth.dat", BoxKind::ErrorDialog, "Could not find section 38", "Error", true},
      {Folder + "bad/huge.dat", BoxKind::ErrorDialog, "The map in " + Q(Folder) + "bad/huge.dat is too large to load",
       "Error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    // Each case reloads the good map and scrolls to column 5, so the state that must survive is
    // fresh.
    Load(WriteMap("good.dat", good));
    Form->HMapSB->setSliderPosition(5);
    const QString caption = Form->windowTitle();
    const map::MapDocument before = Doc;
    const QImage picture = Form->MapImg->Picture();
    Boxes.Clear();

    Load(c.Path);
    ASSERT_EQ(Boxes.Entries().size(), 1u);
    EXPECT_EQ(Boxes.Entries()[0].Kind, c.Kind);
    EXPECT_EQ(Boxes.Entries()[0].Text, c.Text);
    EXPECT_EQ(Boxes.Entries()[0].Caption, c.Caption);
    EXPECT_EQ(Form->windowTitle(), caption);
    EXPECT_EQ(Form->OpenDialog1.InitialDir(), Q(c.StartFolderMoves ? Folder + "bad/" : Folder));
    EXPECT_TRUE(Doc.MapFileBuf == before.MapFileBuf);
    EXPECT_EQ(Doc.SectionOffset, before.SectionOffset);
    EXPECT_EQ(Doc.SectionSize, before.SectionSize);
    EXPECT_EQ(Doc.MapWidth, before.MapWidth);
    EXPECT_EQ(Doc.MapHeight, before.MapHeight);
    EXPECT_EQ(Form->ViewCol, 5);
    // 30 - 14 = 16: the ranges still belong to the good map.
    EXPECT_EQ(Form->HMapSB->maximum(), 16);
    EXPECT_EQ(Form->MapImg->Picture(), picture);
  }
  // Checked once after all cases; the pipe ends without having to be unblocked.
  EXPECT_FALSE(pipe.HadToUnblock());
}

TEST_F(MainFormTest, ASaveThatCannotBeWrittenLeavesTheOldFile) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  test::WriteFile(Folder + "old.dat", {1, 2, 3});
  // A file size limit makes the writes fail as a full disk would, for root too.
  std::signal(SIGXFSZ, SIG_IGN);
  // The current limit is kept so it can be restored right after the save.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // A 64-byte limit makes the map write fail; SIGXFSZ is ignored above, so the write returns an
  // error instead of the signal ending the test process.
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Save(Folder + "old.dat");
  ::setrlimit(RLIMIT_FSIZE, &old);

  ASSERT_EQ(Boxes.Entries().size(), 1u);
  EXPECT_EQ(Boxes.Entries()[0].Kind, BoxKind::Message);
  EXPECT_EQ(Boxes.Entries()[0].Text, "Could not open output map file " + Q(Folder) + "old.dat.");
  EXPECT_EQ(Boxes.Entries()[0].Caption, "File Error");
  // The old three bytes are still there after the failed save.
  EXPECT_EQ(ReadWholeFile(Folder + "old.dat"), Bytes({1, 2, 3}));
  // Only labelled.dat and old.dat remain in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 2);  // no temporary file left
}

TEST_F(MainFormTest, ShowHexesTogglesOncePerTriggerAndGridsOnlyTheView) {
  Load(WriteMap("labelled.dat", LabelledMap(30, 20)));
  // The left side of view cell (1, 0) runs from (25, 1) to (25, 30).
  const int gridX = 25, gridY = 15;
  // The chosen pixel is not grid-coloured before the grid is turned on, so the later checks mean
  // something.
  ASSERT_NE(PictureAt(gridX, gridY), map::GridColour);

  // One trigger turns the item on once, and both the item's state and its action agree.
  Form->ShowHexes1->Action()->trigger();
  EXPECT_TRUE(Form->ShowHexes1->Checked());
  EXPECT_TRUE(Form->ShowHexes1->Action()->isChecked());
  EXPECT_EQ(PictureAt(gridX, gridY), map::GridColour);
  // The grid is drawn only on the shown picture; MapBitmap keeps the map without it.
  EXPECT_NE(Form->MapBitmap.pixel(gridX, gridY), map::GridColour);

  QTest::mouseClick(Form->RedrawBtn, Qt::LeftButton);  // the grid stays while the item is on
  EXPECT_EQ(PictureAt(gridX, gridY), map::GridColour);

  // The toolbar button turns the same item off, and the picture goes back to MapBitmap exactly.
  QTest::mouseClick(Form->ShowHexesBtn, Qt::LeftButton);
  EXPECT_FALSE(Form->ShowHexes1->Checked());
  EXPECT_FALSE(Form->ShowHexes1->Action()->isChecked());
  EXPECT_EQ(Form->MapImg->Picture(), Form->MapBitmap);

  Form->ShowHexes1->Action()->trigger();
  EXPECT_TRUE(Form->ShowHexes1->Checked());
  EXPECT_EQ(PictureAt(gridX, gridY), map::GridColour);
}

TEST_F(MainFormTest, SetShpDirectoryTakesEffectForTilesNotLoadedYet) {
  // In folder A images 0 and 1 are green and image 2 is yellow; in folder B all three are red, so
  // the colour shows which folder a tile came from.
  const std::string folderA = WriteShpFolder("shp-a", {Green, Green, Yellow});
  const std::string folderB = WriteShpFolder("shp-b", {Red, Red, Red});
  // Columns 0..13 show image 0, the columns right of them image 1; an
  // overlay of image 2 lies on hex (5, 4), around view pixel (260, 190).
  map::MapDocument doc = sample::MakeBlankMap(30, 20);
  for (int col = 0; col < 30; ++col)
    for (int row = 0; row < 20; ++row)
      doc.SetTileWordAt(map::BaseLayerSection, col, row, map::MakeTileWord(ShpFile, col < map::ViewCols ? 0 : 1));
  doc.SetTileWordAt(map::FirstOverlaySection, 5, 4, map::MakeTileWord(ShpFile, 2));

  forms::DialogScript script;
  script.Choose(Q(folderA + ShpName));
  Form->SetShpDirectory1->trigger();
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].Kind, forms::DialogKind::Open);
  EXPECT_EQ(script.Calls()[0].Filter, "shp Files (*.shp)|*.shp|All files (*.*)|*.*");
  // Only the chosen file's folder is kept, ending in "/".
  EXPECT_EQ(Tiles.ShpDir, folderA);

  Load(WriteMap("columns.dat", doc));
  // (300, 200) lies within columns 0 to 13 and shows image 0, green; (260, 190) shows the yellow
  // overlay.
  EXPECT_EQ(PictureAt(300, 200), map::ShpColour(Green));
  EXPECT_EQ(PictureAt(260, 190), map::ShpColour(Yellow));

  // Neither the check box nor the new folder redraws: the overlay stays.
  Form->CB3->click();
  ChooseShpFile(folderB + ShpName);
  EXPECT_EQ(Tiles.ShpDir, folderB);
  // Unchecking CB3 and changing the folder redraw nothing, so the overlay is still shown.
  EXPECT_EQ(PictureAt(260, 190), map::ShpColour(Yellow));

  QTest::mouseClick(Form->RedrawBtn, Qt::LeftButton);
  EXPECT_EQ(PictureAt(260, 190), map::ShpColour(Green));  // overlay off; base tile drawn before: kept in the cache

  // Scrolling by ViewCols brings in columns of image 1, which were never drawn, so they load from
  // folder B in red.
  Form->HMapSB->setSliderPosition(map::ViewCols);
  EXPECT_EQ(PictureAt(300, 200), map::ShpColour(Red));  // never drawn before: from the new folder

  Form->SetShpDirectory1->trigger();  // cancelled
  EXPECT_EQ(Tiles.ShpDir, folderB);
}

TEST_F(MainFormTest, EachLayerBoxHidesItsOverlayFromTheNextRedraw) {
  ChooseShpFile(WriteShpFolder("shp", {Green, Yellow}) + ShpName);
  // The overlay of section s lies on hex (2 * (s - 3) + 1, 2), whose tile
  // covers view pixel (X(s), 100) and no other overlay does.
  map::MapDocument doc = sample::MakeBlankMap(20, 16);
  for (int col = 0; col < 20; ++col)
    for (int row = 0; row < 16; ++row) doc.SetTileWordAt(map::BaseLayerSection, col, row, map::MakeTileWord(ShpFile, 0));
  // Section 3's overlay sits on column 1 and section 4's on column 3, so each overlay's pixel is
  // its column times HexPitchX.
  auto pixelX = [](int section) { return (2 * (section - map::FirstOverlaySection) + 1) * map::HexPitchX; };
  for (int s = map::FirstOverlaySection; s <= map::LastOverlaySection; ++s)
    doc.SetTileWordAt(s, 2 * (s - map::FirstOverlaySection) + 1, 2, map::MakeTileWord(ShpFile, 1));
  Load(WriteMap("layers.dat", doc));

  QCheckBox* boxes[] = {Form->CB3, Form->CB4, Form->CB5, Form->CB6, Form->CB7};
  for (int s = map::FirstOverlaySection; s <= map::LastOverlaySection; ++s) {
    SCOPED_TRACE(s);
    // All boxes on and a redraw first, so each pass starts from every overlay shown.
    for (QCheckBox* box : boxes) box->setChecked(true);
    QTest::mouseClick(Form->RedrawBtn, Qt::LeftButton);
    boxes[s - map::FirstOverlaySection]->setChecked(false);
    QTest::mouseClick(Form->RedrawBtn, Qt::LeftButton);
    // Only the unchecked section's pixel falls back to the green base tile; every other overlay
    // stays yellow.
    for (int shown = map::FirstOverlaySection; shown <= map::LastOverlaySection; ++shown)
      EXPECT_EQ(PictureAt(pixelX(shown), 100), map::ShpColour(shown == s ? Green : Yellow)) << shown;
  }
}

TEST_F(MainFormTest, AboutShowsTheVersionAndExitClosesTheWindow) {
  Form->About1->trigger();
  ASSERT_EQ(Boxes.Entries().size(), 1u);
  EXPECT_EQ(Boxes.Entries()[0].Kind, BoxKind::Message);
  EXPECT_EQ(Boxes.Entries()[0].Text, "QRL Map Version 0.066\nNovember 2000");
  EXPECT_EQ(Boxes.Entries()[0].Caption, "About Ostin's Morvain Qarlmoor Map");

  // Exit hides the window and shows no further box.
  Form->Exit1->trigger();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Boxes.Entries().size(), 1u);
}

// The view shows exactly the drawn picture. With QRL_SCREENSHOT set to a
// file name the whole window with the sample map is saved there as PNG.
TEST_F(MainFormTest, TheWindowShowsTheSampleMapWithTheGrid) {
  Load(SampleProgramFolder() + "samples/sample.dat");
  Form->ShowHexes1->Action()->trigger();
  // Converted to RGB32 so the grabbed screen image can be compared with the drawn picture pixel
  // for pixel.
  const QImage view = Form->MapImg->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(view, Form->MapImg->Picture());
  // Only when the variable is set and not empty is the whole window saved as PNG.
  if (const QByteArray target = qgetenv("QRL_SCREENSHOT"); !target.isEmpty()) {
    EXPECT_TRUE(Form->grab().save(QString::fromLocal8Bit(target), "PNG"));
  }
}

}  // namespace
}  // namespace qrl::mapui
