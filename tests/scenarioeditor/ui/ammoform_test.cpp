/*
 * GUI tests for the unit data window and its weapons list, driven through a rig that starts the
 * editor in a temporary folder holding OOB files and a two-sided scenario. Tests select grid rows,
 * open the window by button or menu, type values and switch windows. They check when the window
 * reloads from the record and when typed text survives. Retain writes window values into the unit
 * and leader records; Copy and Paste go through the session's UnitData. The fixture members are
 * initialised in declaration order (folder, OOB files, scenario file, rig), since the rig needs
 * all three.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/weaponsform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"

namespace qrl::scenui::test {
namespace {

// TwoSides with weapons and fire control values that tell the units apart.
ScenarioFixture Armed() {
  ScenarioFixture f = TwoSides();
  // Unit (0,1) gets the weapons 12, 40, 0 and 7 at bytes 219 to 222. Byte 134 holds the value the
  // FC edit shows: 22, 11 and 33 for the three units used.
  const uint8_t weapons[] = {12, 40, 0, 7};
  std::memcpy(f.Unit(0, 1) + 219, weapons, 4);
  f.Unit(0, 0)[219] = 3;
  f.Unit(0, 0)[134] = 22;
  f.Unit(0, 1)[134] = 11;
  f.Unit(1, 1)[134] = 33;
  return f;
}

class AmmoFormTest : public ::testing::Test {
 protected:
  TAmmoForm& Ammo() { return *Rig.Windows.AmmoForm; }
  TWeaponsForm& Weapons() { return *Rig.Windows.WeaponsForm; }
  QString Fc() { return Ammo().Edit(scen::UnitEdit::FC)->text(); }
  // Row 0 is the heading, so row k shows unit k − 1 of the filled side.
  void SelectRow(int row, int col = 2) { ASSERT_TRUE(Rig.Form1().InfoStringGrid->SetCurrentCell(col, row)); }
  void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void OpenUnitData() {
    QTest::mouseClick(Rig.Form1().AmmoBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ammo()));
  }
  void ClickWeaponCell(int row) {
    forms::StringGrid& grid = *Ammo().WeaponsGrid;
    // The click goes to the centre of column 0, the weapon-name column, of the given row.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, row).center());
  }
  const uint8_t* Unit(int side, int k) { return scen::UnitRecordAt(Rig.Session.Document.Slots, side, k).data(); }

  std::string Folder = qrl::test::MakeTempFolder("ammoform");
  bool OobFilesPut = PutOobFiles(Folder);
  std::string Path = Put(Folder, "SCEN001.DAT", Armed().Build());
  QrlEdRig Rig{StartUpIn(Folder, Path)};
};

TEST_F(AmmoFormTest, TheWindowsCarryTheirNamesCaptionsAndStartValues) {
  TAmmoForm& a = Ammo();
  EXPECT_EQ(a.windowTitle(), "Unit Data");
  EXPECT_EQ(a.objectName(), "AmmoForm");
  EXPECT_EQ(a.size(), QSize(434, 592));
  EXPECT_EQ(Weapons().windowTitle(), "Weapons");
  EXPECT_EQ(Weapons().size(), QSize(249, 602));
  for (auto [name, caption] : {std::pair{"CopyBtn", "Copy"}, {"RetainBtn", "Retain"}, {"PasteBtn", "Paste"},
                               {"PrintBtn", "Print"}}) {
    auto* button = a.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(button->accessibleName(), caption);
  }
  EXPECT_FALSE(a.PasteBtn->isEnabled());
  EXPECT_TRUE(a.PrintBtn->isEnabled());
  auto* set = Weapons().findChild<QPushButton*>("SetBtn");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->accessibleName(), "Set");
  EXPECT_EQ(Weapons().findChild<QWidget*>("WeaponsLB")->accessibleName(), "WeaponsLB");
  const char* const edits[] = {"UnitNumberEdit", "UnitTypeEdit", "MOBEdit",   "CountryNumberEdit", "ImageNumberEdit",
                               "FCEdit",         "RoFEdit",      "SpeedEdit", "SwimEdit",          "SmokeEdit",
                               "SizeEdit",       "VisionEdit",   "StabEdit",  "SmkdEdit",          "RngfEdit",
                               "RadioEdit",      "CostEdit",     "LiftEdit",  "LiftCostEdit",      "MenEdit",
                               "SurvEdit",       "SupressEdit",  "DamageEdit", "KillsEdit"};
  for (const char* name : edits) {
    auto* edit = a.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    EXPECT_EQ(edit->accessibleName(), name);
    // Before any unit is shown, every numeric edit starts at "0".
    EXPECT_EQ(edit->text(), "0") << name;
  }
  EXPECT_EQ(a.findChild<QLineEdit*>("NameEdit")->text(), "Unit Name");
  EXPECT_TRUE(a.findChild<QLineEdit*>("LeaderEdit")->isReadOnly());
  EXPECT_EQ(a.findChild<QLabel*>("ULbl")->text(), "XX");
  EXPECT_EQ(a.findChild<QLabel*>("UnitLbl")->text(), "Unit: ");
  auto* rank = a.findChild<QComboBox*>("RankCB");
  ASSERT_NE(rank, nullptr);
  ASSERT_EQ(rank->count(), 10);
  EXPECT_EQ(rank->itemText(0), "1-Pvt");
  EXPECT_EQ(rank->itemText(9), "10-Gen");
  for (const char* name : {"WeaponsGrid", "ArmorGrid"})
    EXPECT_EQ(a.findChild<QWidget*>(name)->accessibleName(), name);
}

TEST_F(AmmoFormTest, ShownFromTheButtonAndTheMenuItWithTheSelectedUnit) {
  SelectRow(2);
  OpenUnitData();
  // Row 2 shows unit (0,1), so FC is byte 134's value 11. Weapon 12 prints as "W12" and weapon 0
  // prints as "None".
  EXPECT_EQ(Fc(), "11");
  EXPECT_EQ(Ammo().NameEdit->text(), "Pz IV 2");
  EXPECT_EQ(Ammo().ULbl->text(), "A2 ");
  EXPECT_EQ(Ammo().LeaderEdit->text(), "Lt/Brandt");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 0), "Weapon");
  EXPECT_EQ(Ammo().ArmorGrid->Cell(0, 4), "Turret Slope");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 1), "W12");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 3), "None");
  EXPECT_EQ(Ammo().WeaponsGrid->Col(), 1);

  Ammo().hide();
  QAction* item = Rig.Form1().MainMenu1->findChild<QAction*>("EditUnitData1");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(Ammo().isVisible());
  Ammo().hide();
  Rig.Form1().MainMenu1->findChild<QAction*>("PrintAmmo1")->trigger();
  EXPECT_TRUE(Ammo().isVisible());
}

TEST_F(AmmoFormTest, TypedValuesSurviveVisitsToTheMainWindowAndTheWeaponList) {
  SelectRow(2);
  OpenUnitData();
  Ammo().Edit(scen::UnitEdit::FC)->setText("99");
  Activate(Rig.Form1());
  // Reselecting the row already shown, in another column, does not reload, so the typed 99
  // survives.
  SelectRow(2, 5);  // another cell of the row shown
  Activate(Ammo());
  EXPECT_EQ(Fc(), "99");

  ClickWeaponCell(3);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Weapons()));
  // The list holds 250 entries, each written as "index) name".
  ASSERT_EQ(Weapons().WeaponsLB->count(), 250);
  EXPECT_EQ(Weapons().WeaponsLB->item(0)->text(), "0) None");
  EXPECT_EQ(Weapons().WeaponsLB->item(17)->text(), "17) W17");
  Weapons().WeaponsLB->setCurrentRow(17);
  QTest::mouseClick(Weapons().SetBtn, Qt::LeftButton);
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 3), "W17");
  EXPECT_EQ(Rig.Session.Grid.CurrentWeapons, (std::array<int16_t, 4>{12, 40, 17, 7}));
  // Set changes only the session's current weapons. The record byte for slot 3, which is 219 + 2 =
  // 221, waits for Retain.
  EXPECT_EQ(Unit(0, 1)[221], 0);  // only Retain stores it

  Activate(Rig.Form1());
  SelectRow(2, 4);
  Activate(Ammo());
  EXPECT_EQ(Fc(), "99");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 3), "W17");
  QTest::mouseClick(Ammo().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(Unit(0, 1)[134], 99);
  EXPECT_EQ(Unit(0, 1)[221], 17);
  EXPECT_EQ(Unit(0, 1)[218], 70);  // the side's OOB number goes with the weapon
  EXPECT_TRUE(Rig.Log.Entries().empty());
}

TEST_F(AmmoFormTest, ANameCellOpensTheListAlsoWhenItIsTheCurrentCellAndSetNeedsAnItem) {
  SelectRow(2);
  OpenUnitData();
  ClickWeaponCell(2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Weapons()));
  Weapons().hide();
  Activate(Ammo());
  // The second click lands on a cell that is already current, and it must still open the list.
  ASSERT_EQ(Ammo().WeaponsGrid->Col(), 0);
  ClickWeaponCell(2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Weapons()));
  // Row 2 of the weapons grid is weapon slot 1, counted from 0.
  EXPECT_EQ(Rig.Session.UnitData.WeaponSlot, 1);

  QTest::mouseClick(Weapons().SetBtn, Qt::LeftButton);  // nothing chosen
  EXPECT_EQ(Rig.Session.Grid.CurrentWeapons, (std::array<int16_t, 4>{12, 40, 0, 7}));
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 2), "W40");
  Weapons().WeaponsLB->setCurrentRow(5);
  Activate(Ammo());
  Activate(Weapons());  // every activation clears the choice
  EXPECT_EQ(Weapons().WeaponsLB->currentRow(), -1);
  QTest::mouseClick(Weapons().SetBtn, Qt::LeftButton);
  EXPECT_EQ(Rig.Session.Grid.CurrentWeapons[1], 40);
}

TEST_F(AmmoFormTest, ASelectionOfAnotherRowReloadsTheVisibleWindow) {
  SelectRow(2);
  OpenUnitData();
  Ammo().Edit(scen::UnitEdit::FC)->setText("99");
  SelectRow(1);
  // Selecting another row while the window is visible reloads it, so the typed 99 is dropped for
  // unit (0,0)'s values.
  EXPECT_EQ(Fc(), "22");
  EXPECT_EQ(Ammo().NameEdit->text(), "Pz IV 1");
  EXPECT_EQ(Rig.Session.Grid.CurrentWeapons, (std::array<int16_t, 4>{3, 0, 0, 0}));
  SelectRow(0);  // the heading row: the controls stay
  EXPECT_EQ(Ammo().NameEdit->text(), "Pz IV 1");
  // While hidden, a selection only names the row; the next show reads it.
  Ammo().hide();
  SelectRow(2);
  EXPECT_EQ(Fc(), "22");
  OpenUnitData();
  EXPECT_EQ(Fc(), "11");
}

// The leader's rank byte at the unit's first showing: 0 and bytes above 10 name no rank.
class AmmoFormRankTest : public AmmoFormTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(AmmoFormRankTest, ALeaderWithoutARankShowsNoItemAndRetainStoresZero) {
  // Byte 19 of the leader record holds the rank. The test sets it on the record the window is
  // about to show.
  uint8_t& rank = scen::LeaderRecordAt(Rig.Session.Document.Slots, 0, 1)[19];
  rank = GetParam();
  scen::LeaderRecordAt(Rig.Session.Document.Slots, 0, 0)[19] = 3;
  SelectRow(2);
  OpenUnitData();
  // Pending events are run before the combo box is read.
  QApplication::processEvents();
  EXPECT_EQ(Ammo().RankCB->currentIndex(), -1);
  EXPECT_EQ(Ammo().RankCB->currentText(), "");
  QTest::mouseClick(Ammo().RetainBtn, Qt::LeftButton);
  // Retain with no rank item selected stores 0, whatever the byte held before.
  EXPECT_EQ(rank, 0);

  SelectRow(1);
  // Rank 3 names the item "3-Sgt", so reselecting a ranked unit fills the box again.
  EXPECT_EQ(Ammo().RankCB->currentText(), "3-Sgt");
  SelectRow(2);
  EXPECT_EQ(Ammo().RankCB->currentIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(RankBytes, AmmoFormRankTest, ::testing::Values(uint8_t(0), uint8_t(11), uint8_t(255)));

TEST(AmmoFormNoLeaderTest, AUnitWhoseLeaderRecordIsAbsentShowsNoRankItem) {
  // The leaders of side 1 lie past the end of a cut leader section.
  ScenarioFixture f = Armed();
  // The cut section is 400 records of 32 bytes.
  f.Sections[34].resize(400 * 32);
  const std::string folder = qrl::test::MakeTempFolder("ammoform");
  QrlEdRig rig{StartUpIn(folder, Put(folder, "SCEN001.DAT", f.Build()))};
  rig.ClickSide(1);
  ASSERT_TRUE(rig.Form1().InfoStringGrid->SetCurrentCell(2, 1));
  TAmmoForm& ammo = *rig.Windows.AmmoForm;
  QTest::mouseClick(rig.Form1().AmmoBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ammo));
  QApplication::processEvents();
  EXPECT_EQ(ammo.RankCB->currentIndex(), -1);
  EXPECT_EQ(ammo.RankCB->currentText(), "");
}

// The window shows side 0's unit when the main window switches sides: its
// values belong to no unit the grid now names, and no Retain stores them.
TEST_F(AmmoFormTest, AfterASideSwitchRetainStoresOnlyWhatTheWindowShowsOfTheNewSide) {
  SelectRow(2);
  OpenUnitData();
  Ammo().Edit(scen::UnitEdit::FC)->setText("99");
  Activate(Rig.Form1());
  Rig.ClickSide(1);
  const std::vector<uint8_t> side0Unit(Unit(0, 1), Unit(0, 1) + 258);
  const std::vector<uint8_t> side1Unit(Unit(1, 1), Unit(1, 1) + 258);
  // The button handler is called directly, with no activation. The window then reads the new
  // side's unit instead of storing, and neither record changes.
  Ammo().RetainBtnClick();  // reached without an activation: the window reads the new unit instead
  EXPECT_EQ(Fc(), "33");
  EXPECT_EQ(Ammo().NameEdit->text(), "Strelki 1");
  EXPECT_EQ(std::vector<uint8_t>(Unit(0, 1), Unit(0, 1) + 258), side0Unit);
  EXPECT_EQ(std::vector<uint8_t>(Unit(1, 1), Unit(1, 1) + 258), side1Unit);
  EXPECT_EQ(Rig.Session.Grid.CurrentWeapons, (std::array<int16_t, 4>{0, 0, 0, 0}));

  Activate(Rig.Form1());
  Rig.ClickSide(0);
  // A click into the window activates it before the press reaches the
  // button: it reads side 0's unit, and Retain stores what it then shows.
  QTest::mouseClick(Ammo().RetainBtn, Qt::LeftButton);
  EXPECT_EQ(Fc(), "11");
  EXPECT_EQ(Unit(0, 1)[134], 11);
  EXPECT_EQ(Unit(0, 1)[219], 12);
  EXPECT_EQ(std::vector<uint8_t>(Unit(1, 1), Unit(1, 1) + 258), side1Unit);
}

// Copy parses every edit first, so one bad value aborts it with an exception box.
TEST_F(AmmoFormTest, AFailedCopyKeepsThePreviousCopyAndPaste) {
  SelectRow(2);
  OpenUnitData();
  QLineEdit* lcost = Ammo().Edit(scen::UnitEdit::LCost);
  lcost->setText("x");
  QTest::mouseClick(Ammo().CopyBtn, Qt::LeftButton);
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"'x' is not a valid integer value", "QrlEd"}}, forms::BoxKind::Exception));
  EXPECT_FALSE(Ammo().PasteBtn->isEnabled());
  EXPECT_FALSE(Rig.Session.UnitData.CopiedUnit.has_value());

  lcost->setText("4");
  QTest::mouseClick(Ammo().CopyBtn, Qt::LeftButton);
  ASSERT_TRUE(Ammo().PasteBtn->isEnabled());
  lcost->setText("y");
  Ammo().NameEdit->setText("Renamed");
  QTest::mouseClick(Ammo().CopyBtn, Qt::LeftButton);
  // The second Copy fails on "y", so the earlier copy stays, still holding the name "Pz IV 2" and
  // not "Renamed".
  EXPECT_EQ(Rig.Session.UnitData.CopiedUnit->Name, "Pz IV 2");

  SelectRow(1);
  QTest::mouseClick(Ammo().PasteBtn, Qt::LeftButton);
  EXPECT_EQ(Ammo().NameEdit->text(), "Pz IV 2");
  EXPECT_EQ(Fc(), "11");
  // Paste fills the window from the copy, including the LCost and weapon values.
  EXPECT_EQ(lcost->text(), "4");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 2), "W40");
}

TEST_F(AmmoFormTest, WithoutTheSidesOobFileTheSlotsAreNumberedAndTheListStaysShut) {
  std::filesystem::remove(Folder + "OOB70");
  Rig.Log.Clear();
  Rig.LoadByWindow(Folder, "SCEN001.DAT -> ");
  EXPECT_EQ(Rig.Log.Entries(), OobWarnings(Folder, {"OOB70"}));
  SelectRow(2);
  OpenUnitData();
  // With no OOB file the weapon cells fall back to numbered names, and clicks on them do not open
  // the list.
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 1), "Weapon #1");
  EXPECT_EQ(Ammo().WeaponsGrid->Cell(0, 4), "Weapon #4");
  ClickWeaponCell(1);
  EXPECT_FALSE(Weapons().isVisible());
}

TEST_F(AmmoFormTest, LocateOobFilesChoosesTheFolderOfTheNextLoad) {
  const std::string other = qrl::test::MakeTempFolder("ammoform-oob");
  Bytes names(3750, 0);
  // 3750 bytes are 250 entries of 15 bytes each, so entry 3 starts at byte 15 × 3 = 45.
  names[15 * 3] = 'X';
  Put(other, "OOB70", names);
  QAction* item = Rig.Form1().MainMenu1->findChild<QAction*>("LocateMOBFiles1");
  ASSERT_NE(item, nullptr);
  // The filter left over from another command is replaced by this command's own filter.
  Rig.Form1().OpenDialog1.SetFilter("Scenarios (*.dat)|*.dat");  // left by another command

  forms::DialogScript script;
  script.Cancel().Choose(QString::fromStdString(other + "OOB70"));
  item->trigger();
  // A cancelled dialog leaves OobDir unchanged.
  EXPECT_EQ(Rig.Doc().OobDir, Folder);
  item->trigger();
  ASSERT_EQ(script.Calls().size(), 2u);
  EXPECT_EQ(script.Calls()[1].Title, "Open Any MOB File");
  EXPECT_EQ(script.Calls()[1].Filter, "All Files (*.*)|*.*");
  EXPECT_EQ(script.Calls()[1].InitialDir, QString::fromStdString(Folder));
  EXPECT_EQ(Rig.Doc().OobDir, other);
  // Changing the folder does not reread the names; only the next load does.
  EXPECT_EQ(Rig.Session.WeaponNames.Names[0][3], "W3");  // read again only by a load

  Rig.Log.Clear();
  Rig.LoadByWindow(Folder, "SCEN001.DAT -> ");
  EXPECT_EQ(Rig.Log.Entries(), OobWarnings(other, {"OOB81"}));
  EXPECT_EQ(Rig.Session.WeaponNames.Names[0][3], "X");
}

TEST_F(AmmoFormTest, ALoadsOobWarningsFollowItsOwnBoxesAndComeBeforeAProtectedFileCloses) {
  ScenarioFixture f = Armed();
  f.Sections[33] = Bytes{0, 0, 0, 0, 1, 0, 0, 0};
  // No OOB55 file exists, so this load adds a warning.
  f.Unit(0, 0)[167] = 55;  // no OOB55
  Put(Folder, "SCEN002.DAT", f.Build());
  SelectRow(1);
  OpenUnitData();
  Rig.Log.Clear();
  Rig.LoadByWindow(Folder, "SCEN002.DAT -> ");
  // The load's own protection box comes first and the OOB warning follows. Both are logged before
  // the protected file closes the windows.
  EXPECT_EQ(Rig.Log.Entries(),
            Boxes({{"This scenario is protected and cannot be edited.", "Security Violation"},
                   {qPrintable("Could not open " + QString::fromStdString(Folder) +
                               "OOB55. Weapons names not available"),
                    "Warning"}}));
  EXPECT_TRUE(Rig.Form1().isHidden());
  EXPECT_FALSE(Ammo().isVisible());  // a load from the menu closes the unit data window
}

}  // namespace
}  // namespace qrl::scenui::test
