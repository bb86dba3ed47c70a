// The unit grid holds edits not yet stored; every other window's store takes
// them first and shows the records after, so the latest action wins and a
// save writes what the user did last. Driven through the real windows, in
// the order a user brings them up and clicks into them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSpinBox>

#include "gamefile/mapsections.h"
#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/hexform.h"
#include "scenarioeditor/ui/positionform.h"
#include "scenarioeditor/ui/turnsform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"

namespace qrl::scenui::test {
namespace {

using forms::DialogScript;

constexpr int HexDecMode = 2;
constexpr int HexBytesPerLine = 16;

// TwoSides with game data (turn 4) and a position for side 0's first unit.
ScenarioFixture Scenario(uint8_t turn = 4) {
  ScenarioFixture f = TwoSides();
  f.Sections[37][15] = turn;
  f.Sections[17][0] = 3;  // unit 0's X
  f.Sections[17][2] = 3;  // and Y
  f.Unit(0, 0)[134] = 22;
  return f;
}

// The slots' bytes, one vector a slot, as decoded from a file.
std::vector<Bytes> DecodedSlots(const Bytes& file) {
  GameFileSlots fileSlots;
  ReadSaveFileRecords(file, fileSlots);
  std::vector<Bytes> decoded;
  for (int slot = 1; slot <= fileSlots.RecordCount; ++slot) {
    const auto bytes = scen::SlotBytes(std::as_const(fileSlots), slot);
    decoded.emplace_back(bytes.begin(), bytes.end());
  }
  return decoded;
}

class StoreOrderTest : public ::testing::Test {
 protected:
  void Start(const Bytes& file) {
    Rig = std::make_unique<QrlEdRig>(StartUpIn(Folder, Put(Folder, "SCEN001.DAT", file)));
    ShowMain();
  }
  TForm1& Main() { return Rig->Form1(); }
  TTurnsForm& Turns() { return *Rig->Windows.TurnsForm; }
  THexForm& Hex() { return *Rig->Windows.HexForm; }
  TAmmoForm& Ammo() { return *Rig->Windows.AmmoForm; }
  TPositionForm& Position() { return *Rig->Windows.PositionForm; }
  scen::ScenarioDocument& Doc() { return Rig->Doc(); }
  const uint8_t* Unit(int side, int k) { return scen::UnitRecordAt(std::as_const(Doc().Slots), side, k).data(); }

  // The main window shown, active, its start picture clicked away.
  void ShowMain() {
    Main().show();
    ActivateAndSettle(Main());
    if (Main().OpenImage->isVisible()) QTest::mouseClick(Main().OpenImage, Qt::LeftButton);
    ASSERT_TRUE(Main().InfoStringGrid->isVisible());
  }
  // A window opened from the main window's menu; it comes up active.
  void Open(const char* item, QWidget& window) {
    ActivateAndSettle(Main());
    Main().findChild<QAction*>(item)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
  }
  // In the hex editor: slot `slot` in decimal, byte `offset` typed and retained.
  void PatchByte(int slot, int offset, int value) {
    ActivateAndSettle(Hex());
    Hex().SectionUD->setValue(slot);
    QTest::mouseClick(Hex().DisplayButtons[HexDecMode], Qt::LeftButton);
    TypeIntoCell(*Hex().HexGrid, offset % HexBytesPerLine + 1, offset / HexBytesPerLine + 1, QString::number(value));
    QTest::mouseClick(Hex().RetainBtn, Qt::LeftButton);
  }
  void TypeInMainGrid(int col, int row, const QString& text) {
    ActivateAndSettle(Main());
    TypeIntoCell(*Main().InfoStringGrid, col, row, text);
  }
  Bytes SaveWhole(const std::string& name) {
    ActivateAndSettle(Main());
    DialogScript script;
    script.Choose(QString::fromStdString(Folder + name));
    Main().findChild<QAction*>("SaveQRLSaveScn1")->trigger();
    return ReadBytes(Folder + name);
  }
  QLineEdit* TurnEdit() { return Turns().findChild<QLineEdit*>("TurnEdit"); }

  std::string Folder = qrl::test::MakeTempFolder("storeorder");
  bool OobFilesWritten = PutOobFiles(Folder);
  std::unique_ptr<QrlEdRig> Rig;
};

// A map-only file: its slot 1 holds section 2, the base tile layer. The grid
// shows those bytes as units, but no store writes units, leaders or
// positions into map sections.
TEST_F(StoreOrderTest, NoStoreWritesRecordsIntoTheSectionsOfAMapOnlyFile) {
  qrl::test::GameFileBuilder builder("KXQRL_SAVE_V100");
  std::vector<Bytes> sections;
  for (int32_t id : MapSectionIds) {
    Bytes section = ScenarioFixture::DefaultSection(id);
    if (id == 2) {
      section.resize(16000);
      for (size_t i = 0; i < section.size(); ++i) section[i] = uint8_t((i * 31 + 7) % 251);
    }
    builder.Section(id, section);
    sections.push_back(section);
  }
  Start(builder.Build());
  ASSERT_GT(Main().InfoStringGrid->RowCount(), 1);  // the tile bytes read as units in use

  TypeInMainGrid(scen::ExpColumn, 1, "99");
  TypeInMainGrid(scen::UnitNameColumn, 1, "Zulu");
  TypeInMainGrid(scen::LeaderNameColumn, 2, "Lt/Nobody");
  Rig->ClickSide(1);
  Rig->ClickSide(0);
  EXPECT_EQ(DecodedSlots(SaveWhole("whole.dat")), sections);
  {
    DialogScript script;
    script.Choose(QString::fromStdString(Folder + "map.dat"));
    Main().findChild<QAction*>("SaveMapFile1")->trigger();
    EXPECT_EQ(DecodedSlots(ReadBytes(Folder + "map.dat")), sections);
  }

  ASSERT_TRUE(Main().InfoStringGrid->SetCurrentCell(scen::UnitNameColumn, 1));
  QTest::mouseClick(Main().AmmoBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ammo()));
  Ammo().Edit(scen::UnitEdit::FC)->setText("5");
  for (QPushButton* button : {Ammo().CopyBtn, Ammo().PasteBtn, Ammo().RetainBtn})
    QTest::mouseClick(button, Qt::LeftButton);
  Open("EditGameData1", Turns());
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);

  ActivateAndSettle(Main());
  DialogScript csv;
  csv.Choose(QString::fromStdString(Folder + "units.csv"));
  Main().findChild<QAction*>("SaveCSVUnitFile1")->trigger();
  Bytes pasted = ReadBytes(Folder + "units.csv");
  ASSERT_FALSE(pasted.empty());
  const std::string changed = "Changed,1,2,3\r\n";
  pasted.insert(pasted.begin() + std::distance(pasted.begin(), std::find(pasted.begin(), pasted.end(), '\n')) + 1,
                changed.begin(), changed.end());
  Put(Folder, "units.csv", pasted);
  csv.Choose(QString::fromStdString(Folder + "units.csv"));
  Main().findChild<QAction*>("LoadCSVUnitFile1")->trigger();

  EXPECT_EQ(DecodedSlots(SaveWhole("after.dat")), sections);
}

// A byte patched in the hex editor is what the next save writes, and an edit
// of the grid made before it is stored too: the latest action wins.
TEST_F(StoreOrderTest, AHexPatchSurvivesTheNextSaveAndKeepsTheGridsEdits) {
  Start(Scenario().Build());
  Open("HexEditor1", Hex());
  PatchByte(1, 119, 5);  // unit 0's Exp
  EXPECT_EQ(Unit(0, 0)[119], 5);
  EXPECT_EQ(Rig->ShownCell(scen::ExpColumn, 1), "5");
  ScenarioFixture expected = Scenario();
  expected.Unit(0, 0)[119] = 5;
  EXPECT_EQ(SaveWhole("patched.dat"), expected.Build());

  TypeInMainGrid(scen::ExpColumn, 2, "70");  // unit 1's Exp, not stored yet
  TypeInMainGrid(scen::ExpColumn, 1, "88");  // unit 0's, in the lines the hex view shows
  PatchByte(1, 120, 9);                      // unit 0's Mor
  EXPECT_EQ(Rig->ShownCell(scen::ExpColumn, 2), "70");
  EXPECT_EQ(Rig->ShownCell(scen::ExpColumn, 1), "88");
  EXPECT_EQ(Rig->ShownCell(scen::MorColumn, 1), "9");
  // The hex view shows the grid's edit that its Retain stored first.
  EXPECT_EQ(Hex().HexGrid->Cell(119 % HexBytesPerLine + 1, 119 / HexBytesPerLine + 1), "88");
  expected.Unit(0, 1)[119] = 70;
  expected.Unit(0, 0)[119] = 88;
  expected.Unit(0, 0)[120] = 9;
  EXPECT_EQ(SaveWhole("both.dat"), expected.Build());
}

// A click on a window that is not the active one reaches its button only
// after the window has refreshed from a store made elsewhere since.
TEST_F(StoreOrderTest, AButtonOfAnInactiveWindowStoresWhatTheRecordsHoldNow) {
  Start(Scenario().Build());
  Open("EditGameData1", Turns());
  ASSERT_EQ(TurnEdit()->text(), "4");
  Open("HexEditor1", Hex());
  PatchByte(37, 15, 42);
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  EXPECT_EQ(TurnEdit()->text(), "42");
  EXPECT_EQ(scen::GameDataRecordAt(Doc().Slots)[15], 42);

  ASSERT_TRUE(Main().InfoStringGrid->SetCurrentCell(scen::UnitNameColumn, 1));
  ActivateAndSettle(Main());
  QTest::mouseClick(Main().AmmoBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ammo()));
  ASSERT_EQ(Ammo().Edit(scen::UnitEdit::FC)->text(), "22");
  PatchByte(1, 134, 77);  // unit 0's fire control
  ASSERT_EQ(Unit(0, 0)[166], 0);
  QTest::mouseClick(Ammo().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(Ammo().Edit(scen::UnitEdit::FC)->text(), "77");
  EXPECT_EQ(Unit(0, 0)[134], 77);
  EXPECT_EQ(Unit(0, 0)[166], 1);  // the click's Retain ran, on the refreshed values

  Open("Position1", Position());
  ASSERT_EQ(Position().PositionGrid->Cell(scen::PosXColumn, 1), "3");
  PatchByte(17, 0, 30);  // unit 0's X
  QTest::mouseClick(Position().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(Position().PositionGrid->Cell(scen::PosXColumn, 1), "30");
  EXPECT_EQ(scen::PositionRecordAt(Doc().Slots, 0, 0)[0], 30);

  // A file loaded since: the window shows its game data before it stores.
  Put(Folder, "SCEN002.DAT", Scenario(7).Build());
  ActivateAndSettle(Main());
  Rig->LoadByWindow(Folder, "SCEN002.DAT -> ");
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  EXPECT_EQ(TurnEdit()->text(), "7");
  EXPECT_EQ(scen::GameDataRecordAt(Doc().Slots)[15], 7);
}

// A load that reads nothing, cancelled or refused, changes nothing: the
// grid's side, rolls and names, and the values typed into other windows.
TEST_F(StoreOrderTest, ALoadThatReadsNothingKeepsTheGridAndTypedValues) {
  Start(Scenario().Build());
  Rig->ClickSide(1);
  QTest::mouseClick(Main().RollAllBtn, Qt::LeftButton);
  TypeInMainGrid(scen::UnitNameColumn, 1, "Renamed");
  Open("EditGameData1", Turns());
  QTest::keyClick(TurnEdit(), Qt::Key_End);
  QTest::keyClicks(TurnEdit(), "9");  // "49", not retained
  ActivateAndSettle(Main());
  const std::vector<QString> row1 = Rig->ShownRow(1), row2 = Rig->ShownRow(2);
  Put(Folder, "SCEN009.DAT", Bytes{'N', 'O', 'T', ' ', 'A', ' ', 'G', 'A', 'M', 'E', 0});

  auto expectNothingChanged = [&](const char* load) {
    EXPECT_EQ(Main().SideIndex(), 1) << load;
    EXPECT_EQ(Rig->ShownRow(1), row1) << load;
    EXPECT_EQ(Rig->ShownRow(2), row2) << load;
    ActivateAndSettle(Turns());
    EXPECT_EQ(TurnEdit()->text(), "49") << load;
    ActivateAndSettle(Main());
  };
  Rig->Answers.Then(FileFormAnswers::PressCancel());
  Main().findChild<QAction*>("LoadQRLSave1")->trigger();
  expectNothingChanged("cancelled");
  Rig->LoadByWindow(Folder, "SCEN009.DAT -> ");
  EXPECT_EQ(Rig->Log.Entries(),
            Boxes({{"This is not a KX:QRL version 1.0 or 2.0 saved game!", "Fatal Error"}}));
  expectNothingChanged("refused");

  const Bytes saved = SaveWhole("kept.dat");
  GameFileSlots fileSlots;
  ReadSaveFileRecords(saved, fileSlots);
  EXPECT_EQ(scen::UnitName(scen::UnitRecordAt(std::as_const(fileSlots), 1, 0)), "Renamed");
  EXPECT_EQ(QString::number(scen::UnitRecordAt(std::as_const(fileSlots), 1, 1)[119]), row2[scen::ExpColumn]);
}

// Unit Data and the position list show the main grid's names: a name typed
// there shows at their next activation, and what was typed into them stays.
TEST_F(StoreOrderTest, ANameTypedInTheGridReachesUnitDataAndThePositionList) {
  Start(Scenario().Build());
  ASSERT_TRUE(Main().InfoStringGrid->SetCurrentCell(scen::UnitNameColumn, 1));
  QTest::mouseClick(Main().AmmoBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ammo()));
  ASSERT_EQ(Ammo().NameEdit->text(), "Pz IV 1");
  Ammo().Edit(scen::UnitEdit::FC)->setText("99");
  Open("Position1", Position());
  TypeIntoCell(*Position().PositionGrid, scen::PosXColumn, 1, "44");

  TypeInMainGrid(scen::UnitNameColumn, 1, "Zulu");
  TypeInMainGrid(scen::UnitLabelColumn, 1, "Q7 ");
  ActivateAndSettle(Ammo());
  EXPECT_EQ(Ammo().NameEdit->text(), "Zulu");
  EXPECT_EQ(Ammo().ULbl->text(), "Q7 ");
  EXPECT_EQ(Ammo().Edit(scen::UnitEdit::FC)->text(), "99");
  DialogScript script;
  script.Choose(QString::fromStdString(Folder + "detail.txt"));
  QTest::mouseClick(Ammo().PrintBtn, Qt::LeftButton);
  const Bytes printed = ReadBytes(Folder + "detail.txt");
  EXPECT_NE(std::string(printed.begin(), printed.end()).find("Unit: Zulu"), std::string::npos);

  ActivateAndSettle(Position());
  EXPECT_EQ(Position().PositionGrid->Cell(scen::PosNameColumn, 1), "Zulu");
  EXPECT_EQ(Position().PositionGrid->Cell(scen::PosLabelColumn, 1), "Q7 ");
  EXPECT_EQ(Position().PositionGrid->Cell(scen::PosXColumn, 1), "44");
}

}  // namespace
}  // namespace qrl::scenui::test
