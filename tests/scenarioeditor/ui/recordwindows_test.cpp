/*
 * Drives the position/property, game data and battle summary windows offscreen through a QrlEdRig
 * started on a scenario file, acting on their real controls and checking both what the windows
 * show and the bytes held in the document's slots. Each fixture writes SCEN001.DAT from
 * Positioned() and the OOB files into a fresh temporary folder before the rig starts up with that
 * file as its argument, so every test begins with it loaded. Windows open when the main window's
 * actions are triggered by object name. Reloads are forced by calling FormActivate directly or by
 * making a window active. Boxes the program shows land in Rig.Log, which several tests compare
 * whole.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>

#include "scenarioeditor/ui/positionform.h"
#include "scenarioeditor/ui/summaryform.h"
#include "scenarioeditor/ui/turnsform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"

namespace qrl::scenui::test {
namespace {

// Writes x and y little-endian into the first four bytes of a unit's 20-byte position record in
// section 17, with 400 records per side; for side 1, unit 0 the record starts at (400 + 0) * 20 =
// 8000, and x = 20 becomes the bytes 20, 0. The other 16 bytes keep what the fixture built.
void PutPosition(ScenarioFixture& f, int side, int unit, int16_t x, int16_t y) {
  uint8_t* p = &f.Sections[17][(size_t(side) * 400 + size_t(unit)) * 20];
  p[0] = uint8_t(x & 0xFF);
  p[1] = uint8_t((x >> 8) & 0xFF);
  p[2] = uint8_t(y & 0xFF);
  p[3] = uint8_t((y >> 8) & 0xFF);
}

// TwoSides with side 0's units at (3,3), (9,5) and (10,4), and game data.
ScenarioFixture Positioned() {
  ScenarioFixture f = TwoSides();
  PutPosition(f, 0, 0, 3, 3);
  PutPosition(f, 0, 1, 9, 5);
  PutPosition(f, 0, 2, 10, 4);
  // Side 1's second unit gets no position here, so the list shows its X as 0 after a switch to
  // side 1.
  PutPosition(f, 1, 0, 20, 20);
  for (int u = 0; u < 3; ++u) {
    f.Unit(0, u)[168] = uint8_t(u == 2 ? 3 : 12);
    // Byte 116 is what the list shows under "Men": 5, 0 and 5 for A1, A2 and B12.
    f.Unit(0, u)[116] = uint8_t(u == 1 ? 0 : 5);
    f.Unit(0, u)[231] = 5;
  }
  // Game data: turn 4 of 20 in bytes 15 and 14, month 6 and year 44 in bytes 3 and 4, which the
  // windows show as "4", "Turns: 4/20" and "Date: 6/44".
  f.Sections[37][15] = 4;
  f.Sections[37][14] = 20;
  f.Sections[37][3] = 6;
  f.Sections[37][4] = 44;
  return f;
}

// Every test starts with SCEN001.DAT loaded and side 0's three units listed; the helpers reach the
// three record windows and their controls.
class RecordWindowsTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order, and the tests rely on it: the folder exists and the
  // scenario and OOB files are written before Rig starts up and loads LoadedPath.
  std::string Folder = qrl::test::MakeTempFolder("recordwindows");
  std::string LoadedPath = Put(Folder, "SCEN001.DAT", Positioned().Build());
  bool OobFilesWritten = PutOobFiles(Folder);  // so that loads show no weapon-name warnings
  QrlEdRig Rig{StartUpIn(Folder, LoadedPath)};

  TPositionForm& Position() { return *Rig.Windows.PositionForm; }
  TTurnsForm& Turns() { return *Rig.Windows.TurnsForm; }
  TSummaryForm& Summary() { return *Rig.Windows.SummaryForm; }
  // Opens a window as its menu item does, by triggering the main window's action with this object
  // name.
  void Open(const char* item) { Rig.Form1().findChild<QAction*>(item)->trigger(); }
  QString ListCell(int col, int row) { return Position().PositionGrid->Cell(col, row); }
  // Starts at row 1 to skip the heading row, giving one cell per listed unit.
  std::vector<QString> ListColumn(int col) {
    std::vector<QString> cells;
    for (int row = 1; row < Position().PositionGrid->RowCount(); ++row) cells.push_back(ListCell(col, row));
    return cells;
  }
  // Clicks at the cell's centre in viewport coordinates, so the grid's own press handling runs,
  // unlike SetCell.
  void ClickListCell(int col, int row) {
    forms::StringGrid& grid = *Position().PositionGrid;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(col, row).center());
  }
  // Press, move and release on the overview image in its own pixel coordinates, which the window
  // turns into a box on the map.
  void Drag(QPoint from, QPoint to) {
    QWidget* image = Position().findChild<QWidget*>("PositionImage");
    QTest::mousePress(image, Qt::LeftButton, {}, from);
    QTest::mouseMove(image, to);
    QTest::mouseRelease(image, Qt::LeftButton, {}, to);
  }
  QLineEdit* TurnsEdit(const char* name) { return Turns().findChild<QLineEdit*>(name); }
  // Reads the record straight from the document's slots, so it shows what Retain stored rather
  // than what the list shows.
  const uint8_t* PositionBytes(int side, int unit) {
    return scen::PositionRecordAt(Rig.Doc().Slots, side, unit).data();
  }
};

TEST_F(RecordWindowsTest, ABoxDrawnOnTheOverviewSetsTheDropEditsAndSelectsTheUnitsInside) {
  Open("Position1");
  ASSERT_TRUE(Position().isVisible());
  EXPECT_EQ(Position().windowTitle(), "Position/Property Editor");
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "A2 ", "B12"}));
  EXPECT_EQ(ListColumn(scen::PosXColumn), std::vector<QString>({"3", "9", "10"}));
  EXPECT_EQ(ListCell(scen::PosNameColumn, 3), "Gren 1");
  // A2 at (9,5) is drawn at pixel (36,15): the overview spends 4 pixels per x step and 3 per y
  // step.
  EXPECT_EQ(Position().Overview().Picture.pixel(4 * 9, 3 * 5), qRgb(255, 255, 0));

  // At that scale the press at (9,7) lands on (2,2) and the release at (41,19) on (10,6), the
  // label's text; the box's centre is then (6,4) and its half-sizes 4 and 2. B12 at (10,4) sits on
  // the right edge and is not selected.
  Drag({9, 7}, {41, 19});
  EXPECT_EQ(Position().XRangeEdit->text(), "4");
  EXPECT_EQ(Position().YRangeEdit->text(), "2");
  EXPECT_EQ(Position().XDropEdit->text(), "6");
  EXPECT_EQ(Position().YDropEdit->text(), "4");
  EXPECT_EQ(Position().XYLbl->text(), "10,6");
  QTest::mouseClick(Position().SelectBtn, Qt::LeftButton);
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 *", "A2 *", "B12"}));

  // A drop moves the marked units in the list only; Retain stores it.
  Position().XRangeEdit->setText("1");
  Position().YRangeEdit->setText("1");
  // With range 1 by 1 both marked units land on (6,4), while B12 keeps (10,4).
  QTest::mouseClick(Position().DropBtn, Qt::LeftButton);
  EXPECT_EQ(ListColumn(scen::PosXColumn), std::vector<QString>({"6", "6", "10"}));
  EXPECT_EQ(ListColumn(scen::PosYColumn), std::vector<QString>({"4", "4", "4"}));
  // Until Retain, the record still holds A2's old x of 9.
  EXPECT_EQ(PositionBytes(0, 1)[0], 9);
  QTest::mouseClick(Position().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(PositionBytes(0, 1)[0], 6);
  EXPECT_EQ(PositionBytes(0, 1)[2], 4);
  EXPECT_TRUE(Rig.Log.Entries().empty());

  // Set "Men" 7..7 writes the marked units only.
  Position().PropertyCB->setCurrentText("Men");
  EXPECT_EQ(ListColumn(scen::PosPropertyColumn), std::vector<QString>({"5", "0", "5"}));
  Position().MinEdit->setText("7");
  Position().MaxEdit->setText("7");
  QTest::mouseClick(Position().SetBtn, Qt::LeftButton);
  EXPECT_EQ(ListColumn(scen::PosPropertyColumn), std::vector<QString>({"7", "7", "5"}));
  // Byte 166 reads 1 for the marked A2 and stays 0 for the unmarked B12.
  EXPECT_EQ(scen::UnitRecordAt(Rig.Doc().Slots, 0, 1)[166], 1);
  EXPECT_EQ(scen::UnitRecordAt(Rig.Doc().Slots, 0, 2)[166], 0);
}

// Only a left press on a " Unit" cell marks its unit: right and middle
// presses mark nothing, nor does a drag over the cells below the pressed
// one; "Set" then writes only into the unit the user marked.
TEST_F(RecordWindowsTest, RightAndMiddlePressesAndDragsOverTheListMarkNoUnit) {
  Open("Position1");
  QWidget* cells = Position().PositionGrid->viewport();
  auto unitCell = [&](int row) { return Position().PositionGrid->CellRect(scen::PosLabelColumn, row).center(); };
  QTest::mouseClick(cells, Qt::RightButton, {}, unitCell(2));
  QTest::mouseClick(cells, Qt::MiddleButton, {}, unitCell(3));
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "A2 ", "B12"}));

  // The press marks row 1; moving over rows 2 and 3 with the button held must not mark them.
  QTest::mousePress(cells, Qt::LeftButton, {}, unitCell(1));
  QTest::mouseMove(cells, unitCell(2));
  QTest::mouseMove(cells, unitCell(3));
  QTest::mouseRelease(cells, Qt::LeftButton, {}, unitCell(3));
  QTest::mouseClick(cells, Qt::RightButton, {}, unitCell(1));  // on the current cell: still no toggle
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 *", "A2 ", "B12"}));

  Position().PropertyCB->setCurrentText("Men");
  Position().MinEdit->setText("7");
  Position().MaxEdit->setText("7");
  QTest::mouseClick(Position().SetBtn, Qt::LeftButton);
  // Only A1 took the 7; A2 keeps its 0 and B12 its 5.
  EXPECT_EQ(ListColumn(scen::PosPropertyColumn), std::vector<QString>({"7", "0", "5"}));
}

// Tab walks the game data as the window lays it out: each date's month then
// its year, the rows top to bottom, Retain under the left column, then the
// grid of victory hexes right of it.
TEST_F(RecordWindowsTest, GameDataTabsThroughItsLayoutRowByRow) {
  Open("EditGameData1");
  // Turns must be the active window for Tab to move focus and for focusWidget to follow it.
  ActivateAndSettle(Turns());
  TurnsEdit("TurnEdit")->setFocus(Qt::TabFocusReason);
  std::vector<QString> order = {"TurnEdit"};
  // Twenty-one presses from TurnEdit visit all 22 controls once, ending on VictoryGrid.
  for (int i = 0; i < 21; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName());
  }
  EXPECT_EQ(order, std::vector<QString>({"TurnEdit",       "MaxTurnsEdit",       "VisibilityEdit", "TerrainEdit",
                                         "StartMonthEdit", "StartYearEdit",      "EndMonthEdit",   "EndYearEdit",
                                         "MonthEdit",      "YearEdit",           "Country1Edit",   "Country2Edit",
                                         "Country3Edit",   "Country4Edit",       "MinorVictoriesEdit",
                                         "MajorVictoriesEdit", "BattlesEdit",    "MaxBattlesEdit", "PrestigeEdit",
                                         "DescriptionEdit", "RetainButton",      "VictoryGrid"}));
}

TEST_F(RecordWindowsTest, ClicksOnTheUnitCellToggleTheMarkAndAHeadingReleaseSorts) {
  Open("Position1");
  ClickListCell(scen::PosLabelColumn, 3);
  EXPECT_EQ(ListCell(scen::PosLabelColumn, 3), "B12*");
  {  // the marked row carries a red strip at the right of its " Unit" cell
    forms::StringGrid& grid = *Position().PositionGrid;
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect marked = grid.CellRect(scen::PosLabelColumn, 3), unmarked = grid.CellRect(scen::PosLabelColumn, 2);
    EXPECT_EQ(shot.pixel(marked.left() + 40 - 5, marked.center().y()), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(unmarked.left() + 40 - 5, unmarked.center().y()), qRgb(255, 0, 0));
  }
  ClickListCell(scen::PosLabelColumn, 3);  // the current cell again
  EXPECT_EQ(ListCell(scen::PosLabelColumn, 3), "B12");
  ClickListCell(scen::PosLabelColumn, 2);
  ClickListCell(scen::PosXColumn, 1);  // other columns only move the cursor
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "A2 *", "B12"}));

  QHeaderView* heading = Position().PositionGrid->horizontalHeader();
  auto releaseOver = [&](int col) {
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(col) + 5, heading->height() / 2));
  };
  // A release over a heading sorts by that column: the label sort gives the number column 1, 0, 2,
  // the property sort keeps the order it finds, and the number sort restores 0, 1, 2.
  releaseOver(scen::PosLabelColumn);
  EXPECT_EQ(ListColumn(scen::PosNumberColumn), std::vector<QString>({"1", "0", "2"}));
  releaseOver(scen::PosPropertyColumn);
  EXPECT_EQ(ListColumn(scen::PosNumberColumn), std::vector<QString>({"1", "0", "2"}));
  releaseOver(scen::PosNumberColumn);
  EXPECT_EQ(ListColumn(scen::PosNumberColumn), std::vector<QString>({"0", "1", "2"}));
}

TEST_F(RecordWindowsTest, AShorterListMarksNoUnitThatNobodyChose) {
  // The main window is shown so that it can be activated and its side buttons clicked as a user
  // would.
  Rig.Form1().show();
  Open("Position1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Position()));
  // This leaves the cursor on row 3, which side 1's two-row list does not have.
  ClickListCell(scen::PosLabelColumn, 3);
  ASSERT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "A2 ", "B12*"}));

  // The other side has two units: the list shrinks under the cursor.
  ActivateAndSettle(Rig.Form1());
  Rig.ClickSide(1);
  ActivateAndSettle(Position());
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "B3 "}));
  Position().PropertyCB->setCurrentText("Men");
  Position().MinEdit->setText("7");
  Position().MaxEdit->setText("7");
  QTest::mouseClick(Position().SetBtn, Qt::LeftButton);
  // Side 1's units never got byte 116 in Positioned, so 0 here means Set wrote nothing.
  EXPECT_EQ(ListColumn(scen::PosPropertyColumn), std::vector<QString>({"0", "0"}));
  for (int unit = 0; unit < 2; ++unit) {  // no unit was marked: Set wrote neither Men nor the changed mark
    EXPECT_EQ(scen::UnitRecordAt(Rig.Doc().Slots, 1, unit)[116], 0) << unit;
    EXPECT_EQ(scen::UnitRecordAt(Rig.Doc().Slots, 1, unit)[166], 0) << unit;
  }

  // So does a load of a file with fewer units.
  ActivateAndSettle(Rig.Form1());
  Rig.ClickSide(0);
  ActivateAndSettle(Position());
  ClickListCell(scen::PosLabelColumn, 3);
  ASSERT_EQ(ListCell(scen::PosLabelColumn, 3), "B12*");
  ScenarioFixture fewer = Positioned();
  // Clearing byte 182 of unit 2 drops B12, leaving the two-row list expected below.
  fewer.Unit(0, 2)[182] = 0;
  Put(Folder, "SCEN002.DAT", fewer.Build());
  ActivateAndSettle(Rig.Form1());
  // The open-file window lists each file as its name followed by " -> ".
  Rig.LoadByWindow(Folder, "SCEN002.DAT -> ");
  ActivateAndSettle(Position());
  EXPECT_EQ(ListColumn(scen::PosLabelColumn), std::vector<QString>({"A1 ", "A2 "}));
}

TEST_F(RecordWindowsTest, TypedValuesSurviveOtherWindowsUntilWhatTheWindowShowsChanges) {
  Open("Position1");
  Open("EditGameData1");
  Position().PositionGrid->SetCell(scen::PosXColumn, 1, "44");
  TurnsEdit("TurnEdit")->setText("99");
  // Other windows become active and these come back: nothing has changed.
  Rig.Form1().FormActivate();
  Position().FormActivate();
  Turns().FormActivate();
  EXPECT_EQ(ListCell(scen::PosXColumn, 1), "44");
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "99");

  // A store by the game data window reloads the position window; itself only
  // where it stored something other than it shows (300 as 44).
  TurnsEdit("TurnEdit")->setText("12");
  TurnsEdit("MaxTurnsEdit")->setText("30");
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  // The first Retain stored exactly what was shown, so this activation keeps the 31 typed after
  // it.
  TurnsEdit("MaxTurnsEdit")->setText("31");
  Turns().FormActivate();
  EXPECT_EQ(TurnsEdit("MaxTurnsEdit")->text(), "31");
  // 300 does not fit the byte and is stored as 300 - 256 = 44, which differs from the text, so the
  // next activation reloads.
  TurnsEdit("TurnEdit")->setText("300");
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  EXPECT_EQ(scen::GameDataRecordAt(Rig.Doc().Slots)[15], 44);
  // The Retain itself reloads nothing; the text stays until the window is activated.
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "300");
  TurnsEdit("MaxTurnsEdit")->setText("33");  // a second Retain in the same window still stores
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  EXPECT_EQ(scen::GameDataRecordAt(Rig.Doc().Slots)[14], 33);
  EXPECT_EQ(TurnsEdit("MaxTurnsEdit")->text(), "33");
  Turns().FormActivate();
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "44");
  Position().FormActivate();
  // The store's reload dropped the typed 44 and brought back A1's stored x of 3.
  EXPECT_EQ(ListCell(scen::PosXColumn, 1), "3");

  // A side switch reloads both; the game data window then shows the stored turn.
  Position().PositionGrid->SetCell(scen::PosXColumn, 1, "45");
  // On side 1 the first unit has x 20 and the second, with no position written, 0.
  Rig.ClickSide(1);
  Position().FormActivate();
  Turns().FormActivate();
  EXPECT_EQ(ListColumn(scen::PosXColumn), std::vector<QString>({"20", "0"}));
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "44");

  // So does a load.
  TurnsEdit("TurnEdit")->setText("1");
  // Loading SCEN001.DAT again restores turn byte 4 and drops the typed 1.
  Rig.LoadByWindow(Folder, "SCEN001.DAT -> ");
  Turns().FormActivate();
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "4");
}

// A Set or Retain that writes no different byte, stopped by a bad value
// before its first write or writing back what was there, is no change:
// the other window keeps what its user typed.
TEST_F(RecordWindowsTest, AStoreThatChangesNoByteLeavesTheOtherWindowsTypedValues) {
  Open("Position1");
  Open("EditGameData1");
  TurnsEdit("TurnEdit")->setText("99");
  Position().MinEdit->setText("x");
  // Min 'x' stops Set before its first write, and the grid's 'y' stops Retain the same way; each
  // failure is logged as an exception box.
  QTest::mouseClick(Position().SetBtn, Qt::LeftButton);
  Position().PositionGrid->SetCell(scen::PosXColumn, 1, "y");
  QTest::mouseClick(Position().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"'x' is not a valid integer value", "QrlEd"},
                                      {"'y' is not a valid integer value", "QrlEd"}},
                                     forms::BoxKind::Exception));
  Turns().FormActivate();
  EXPECT_EQ(TurnsEdit("TurnEdit")->text(), "99");

  Position().PositionGrid->SetCell(scen::PosXColumn, 1, "44");
  TurnsEdit("TurnEdit")->setText("4");  // the stored turn: Retain writes what is there
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  Position().FormActivate();
  EXPECT_EQ(ListCell(scen::PosXColumn, 1), "44");
  // A text that is no number ends this Retain before it writes, so nothing changes.
  TurnsEdit("TurnEdit")->setText("z");
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  Position().FormActivate();
  EXPECT_EQ(ListCell(scen::PosXColumn, 1), "44");
}

TEST_F(RecordWindowsTest, GameDataRetainStopsAtATextThatIsNoNumber) {
  Open("EditGameData1");
  EXPECT_EQ(Turns().windowTitle(), "Game Data");
  EXPECT_EQ(TurnsEdit("MonthEdit")->text(), "6");
  EXPECT_EQ(Turns().PrestigeEdit->text(), "300");
  EXPECT_EQ(Turns().VictoryGrid->Cell(3, 0), " Side");
  TurnsEdit("TurnEdit")->setText("7");
  TurnsEdit("BattlesEdit")->setText("x");
  TurnsEdit("MonthEdit")->setText("9");
  // Retain writes TurnEdit before it reaches BattlesEdit and stops there, so byte 15 takes 7 while
  // MonthEdit's 9 never reaches byte 3.
  QTest::mouseClick(Turns().RetainButton, Qt::LeftButton);
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"'x' is not a valid integer value", "QrlEd"}}, forms::BoxKind::Exception));
  EXPECT_EQ(scen::GameDataRecordAt(Rig.Doc().Slots)[15], 7);
  EXPECT_EQ(scen::GameDataRecordAt(Rig.Doc().Slots)[3], 6);
}

TEST_F(RecordWindowsTest, TheSummaryRecomputesAtEachActivation) {
  Open("ViewBattleSummary1");
  EXPECT_EQ(Summary().windowTitle(), "Battle Summary");
  forms::StringGrid& grid = *Summary().SummarySG;
  EXPECT_EQ(grid.ColWidth(0), 160);
  EXPECT_EQ(grid.ColWidth(1), 80);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(0, 1), "Gren 1");
  EXPECT_EQ(grid.Cell(3, 2), "1/2");
  // Codes 70 and 81 at byte 167 of each side's first unit in TwoSides give the two names; turns
  // and date come from the game data bytes set in Positioned.
  EXPECT_EQ(Summary().CountryLbl->text(), "Germany vs. Soviet Union");
  EXPECT_EQ(Summary().TurnLbl->text(), "Turns: 4/20");
  EXPECT_EQ(Summary().DateLbl->text(), "Date: 6/44");
  EXPECT_EQ(Summary().UnitsKilledLbl->text(), "Units Killed  1");
  // The summary shows side 1 only at its next activation, called here directly.
  Rig.ClickSide(1);
  Summary().FormActivate();
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Summary().TotalUnitsLbl->text(), "Total Units  2");
}

TEST_F(RecordWindowsTest, EveryControlCarriesItsNameAndAnAccessibleName) {
  const std::vector<std::pair<QWidget*, std::vector<const char*>>> windows = {
      {&Position(),
       {"PositionGrid", "MapSB", "PositionImage", "XDropEdit", "YDropEdit", "XRangeEdit", "YRangeEdit", "DensityEdit",
        "DensityUpDown", "DropBtn", "ResetBtn", "RetainBtn", "SelectBtn", "UnselectBtn", "PropertyCB", "MaxEdit",
        "MinEdit", "SetBtn"}},
      {&Turns(),
       {"TurnEdit", "MaxTurnsEdit", "VisibilityEdit", "TerrainEdit", "StartMonthEdit", "StartYearEdit", "EndMonthEdit",
        "EndYearEdit", "MonthEdit", "YearEdit", "Country1Edit", "Country2Edit", "Country3Edit", "Country4Edit",
        "MinorVictoriesEdit", "MajorVictoriesEdit", "BattlesEdit", "MaxBattlesEdit", "PrestigeEdit", "DescriptionEdit",
        "VictoryGrid", "RetainButton"}},
      {&Summary(), {"SummarySG"}},
  };
  for (const auto& [window, names] : windows)
    for (const char* name : names) {
      auto* control = window->findChild<QWidget*>(name);
      ASSERT_TRUE(control) << name;
      EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
  EXPECT_EQ(Position().DropBtn->accessibleName(), "Drop");
  EXPECT_EQ(Position().DropBtn->toolTip(), "Place the units inside the box");
  EXPECT_EQ(Position().PropertyCB->count(), 16);
  EXPECT_EQ(Position().PropertyCB->currentText(), "Suppression");
  EXPECT_EQ(Position().DensityUpDown->maximum(), 15);
  // None of these windows has been opened yet, so the game data edits still hold their initial
  // texts rather than loaded values.
  EXPECT_EQ(Turns().DescriptionEdit->text(), "Description");
  EXPECT_EQ(Turns().findChild<QLineEdit*>("TurnEdit")->text(), "??");
  for (const char* label : {"TurnLbl", "DateLbl", "CountryLbl", "MenLbl", "MenKilledLbl", "TotalUnitsLbl",
                            "UnitsKilledLbl", "CostLbl", "DamageLbl"})
    EXPECT_TRUE(Summary().findChild<QLabel*>(label)) << label;
}

TEST(RecordWindowsMapOnlyTest, NoWindowChangesAByteOfAMapOnlyFile) {
  const std::string folder = qrl::test::MakeTempFolder("recordwindows-map");
  const std::string path = Put(folder, "pzmap00.dat", qrl::test::MakeMapGameFile(100, 80, 80));
  QrlEdRig rig(StartUpIn(folder, path));
  rig.Log.Clear();  // the load's weapon-name warnings: a map has no OOB numbers
  // A copy of the whole buffer, compared after every store button has been pressed.
  const std::vector<uint8_t> before = rig.Doc().Slots.GameFileBuf;
  rig.Form1().findChild<QAction*>("Position1")->trigger();
  rig.Form1().findChild<QAction*>("EditGameData1")->trigger();
  rig.Form1().findChild<QAction*>("ViewBattleSummary1")->trigger();
  TPositionForm& position = *rig.Windows.PositionForm;
  TTurnsForm& turns = *rig.Windows.TurnsForm;
  EXPECT_FALSE(turns.findChild<QLineEdit*>("TurnEdit")->isEnabled());
  EXPECT_EQ(turns.PrestigeEdit->text(), "??");
  QTest::mouseClick(position.RetainBtn, Qt::LeftButton);
  QTest::mouseClick(position.SetBtn, Qt::LeftButton);
  QTest::mouseClick(turns.RetainButton, Qt::LeftButton);
  EXPECT_TRUE(rig.Doc().Slots.GameFileBuf == before);
  EXPECT_EQ(rig.Windows.SummaryForm->TurnLbl->text(), "Turns: ?\?/?\?");
  // Slot 1 holds the map's base layer, which the main grid reads as units without positions.
  EXPECT_EQ(rig.Log.Entries(), Boxes({{"Some units have no position record in this file and were skipped.", "Warning"},
                                      {"Some game data is not in this file and was not stored.", "Warning"}}));
}

}  // namespace
}  // namespace qrl::scenui::test
