/*
 * Checks the logic behind the unit data window without its widgets. Each test builds records with
 * ScenarioFixture, reads them into an EditorSession's document slots and fills the unit grid for
 * side 0. Show then switches the side and selects a row before ReloadUnitData, so the session
 * remembers which unit was loaded. RetainUnitData, CopyUnitData and PasteUnitData all work from
 * that loaded unit. Byte images of unit and leader records taken before and after each call show
 * which offsets changed, and ReloadMark objects on the document's Changes show which windows go
 * stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "gamefile/strtoint.h"
#include "scenarioeditor/core/editorsession.h"
#include "scenarioeditor/core/unitdata.h"
#include "tests/scenarioeditor/scenariofixture.h"

namespace qrl::scen {
namespace {

using test::Bytes;
using test::ScenarioFixture;

// Units 0 and 1 of both sides in use; every other byte of their records holds
// a value of its own, so that a write to a wrong byte shows.
ScenarioFixture Units() {
  ScenarioFixture f;
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < 2; ++k) {
      uint8_t* u = f.Unit(side, k);
      // Each byte from 16 up gets (i*7 + side*31 + k*13 + 1) mod 256. For side 1's unit 1, Men at
      // byte 116 is 857 mod 256 = 89, the value the reload test expects.
      for (int i = 16; i < 258; ++i) u[i] = uint8_t(i * 7 + side * 31 + k * 13 + 1);
      f.PutUnit(side, k, side == 0 ? (k == 0 ? "Pz IV" : "Tiger") : (k == 0 ? "T-34" : "KV-1"));
      uint8_t* l = f.Leader(side, k);
      f.PutLeader(side, k, "Lt/Brandt", 40, 10, 20, 15);
      l[19] = uint8_t(3 + side + k);  // rank
      // Kills take two bytes, low at 28 and high at 29, so side 1's unit 1 starts with 0x11 +
      // 1*256 = 273.
      l[28] = uint8_t(0x10 + k);      // kills
      l[29] = uint8_t(side);
    }
  // Retain writes byte 167 of a side's first unit into byte 217 as the side's OOB number: 14 for
  // side 0 and 81 for side 1.
  f.Unit(0, 0)[167] = 14;  // side 0's nation and OOB number
  f.Unit(1, 0)[167] = 81;
  return f;
}

class UnitDataTest : public ::testing::Test {
 protected:
  void Load(const ScenarioFixture& f) {
    ReadSaveFileRecords(f.Build(), S.Document.Slots);
    // Only side 0 is filled here. Show switches the grid when a test asks for the other side.
    FillUnitGrid(S.Document.Slots, S.Grid, 0);
  }
  // The window reloads with row `row` of `side` selected in the main grid.
  UnitDataValues Show(int side, int row) {
    if (S.Grid.FilledSide != side) SwitchSide(S.Document.Slots, S.Grid, side);
    SelectGridRow(S.Document.Slots, S.Grid, row);
    UnitDataValues values;
    // The reload gets the row's first three cells, as the main grid would give them.
    // ReloadUnitData returns true for a row that holds a unit.
    const UnitRowTexts texts{S.Grid.Cells.Cell(1, row), S.Grid.Cells.Cell(2, row), S.Grid.Cells.Cell(3, row)};
    EXPECT_TRUE(ReloadUnitData(S, texts, values));
    return values;
  }
  uint8_t* Unit(int side, int k) { return UnitRecordAt(S.Document.Slots, side, k).data(); }
  uint8_t* Leader(int side, int k) { return LeaderRecordAt(S.Document.Slots, side, k).data(); }
  // Unit records are 258 bytes and leader records are 32, the spans these images copy.
  Bytes UnitBytes(int side, int k) { return Bytes(Unit(side, k), Unit(side, k) + 258); }
  Bytes LeaderBytes(int side, int k) { return Bytes(Leader(side, k), Leader(side, k) + 32); }

  std::unique_ptr<EditorSession> Session = std::make_unique<EditorSession>();
  EditorSession& S = *Session;
};

// Offsets where two byte images differ.
std::set<int> Changed(const Bytes& before, const Bytes& after) {
  std::set<int> at;
  // Only before's length is walked, so both images must be the same size. Every call here compares
  // two images of the same record.
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) at.insert(int(i));
  return at;
}

TEST_F(UnitDataTest, AReloadShowsTheUnitOfTheSelectedRowAndItsLeader) {
  ScenarioFixture f = Units();
  uint8_t* u = f.Unit(1, 1);
  // Img# is stored low byte first: 0x9C40 is 40000.
  u[18] = 0x40, u[19] = 0x9C;                        // Img# 40000
  u[66] = 9, u[250] = 12, u[108] = 3, u[94] = 21;   // armour
  u[46] = 1, u[47] = 2, u[61] = 99;                  // ammunition of slots 0 and 3
  u[219] = 5, u[220] = 0, u[221] = 250, u[222] = 17;
  u[167] = 7;
  f.Leader(1, 1)[28] = 0x2C, f.Leader(1, 1)[29] = 0x01;  // kills 300, leader 400 + 1
  Load(f);
  // Row 2 of side 1's grid is its unit 1, as LoadedUnit shows. In these tests, row r always maps
  // to unit r-1.
  const UnitDataValues v = Show(1, 2);
  EXPECT_EQ(S.UnitData.UnitDataSide, 1);
  EXPECT_EQ(S.UnitData.LoadedUnit, 1);
  EXPECT_EQ(v.Name, "KV-1");
  EXPECT_EQ(v.Label, S.Grid.Cells.Cell(1, 2));
  EXPECT_EQ(v.Leader, "Lt/Brandt");
  EXPECT_EQ(v.Edit(UnitEdit::Image), "40000");
  EXPECT_EQ(v.Edit(UnitEdit::Kills), "300");
  EXPECT_EQ(v.Edit(UnitEdit::Country), "7");
  // Ctry# and Mob# both read byte 167, so both show 7.
  EXPECT_EQ(v.Edit(UnitEdit::Mob), "7");
  EXPECT_EQ(v.Edit(UnitEdit::Men), QString::number(uint8_t(116 * 7 + 31 + 13 + 1)));
  // Rank byte 5 (3 + side 1 + unit 1) shows as list item 4.
  EXPECT_EQ(v.RankIndex, 5 - 1);  // rank byte 5
  EXPECT_EQ(v.Armour[0][1], "9");   // Sides, Hull Normal
  EXPECT_EQ(v.Armour[0][3], "12");  // Sk-Tp, Hull Normal
  EXPECT_EQ(v.Armour[1][1], "3");   // Sides, Hull Slope
  EXPECT_EQ(v.Armour[2][3], "21");  // Sk-Tp, Turret Normal
  // Hull Slope has no Sk-Tp field, so that cell stays empty.
  EXPECT_EQ(v.Armour[1][3], "");    // Sk-Tp, Hull Slope: no field
  EXPECT_EQ(v.Ammunition[0][0], "1");
  EXPECT_EQ(v.Ammunition[0][1], "2");
  EXPECT_EQ(v.Ammunition[3][3], "99");
  EXPECT_EQ(S.Grid.CurrentWeapons, (std::array<int16_t, 4>{5, 0, 250, 17}));
  // No names loaded for the side: the slot numbers.
  EXPECT_EQ(v.WeaponCells, (std::array<QString, 4>{"Weapon #1", "Weapon #2", "Weapon #3", "Weapon #4"}));
}

TEST_F(UnitDataTest, RankBytesOutsideOneToTenShowNoItemAndRetainStoresZero) {
  struct Case {
    uint8_t Byte;
    int Index;
    uint8_t Stored;
  };
  // Bytes 1 to 10 show as items 0 to 9 and store back unchanged. Bytes 0, 11 and 255 show no item,
  // and Retain then writes 0.
  for (const Case& c : {Case{0, NoRank, 0}, Case{1, 0, 1}, Case{10, 9, 10}, Case{11, NoRank, 0}, Case{255, NoRank, 0}}) {
    ScenarioFixture f = Units();
    f.Leader(0, 1)[19] = c.Byte;
    Load(f);
    const UnitDataValues v = Show(0, 2);
    EXPECT_EQ(v.RankIndex, c.Index) << int(c.Byte);
    RetainUnitData(S, v);
    EXPECT_EQ(Leader(0, 1)[19], c.Stored) << int(c.Byte);
  }
}

// Values typed into the window, stored by Retain: the bytes each must give,
// worked out from the record layout.
TEST_F(UnitDataTest, RetainStoresEachValueInItsBytes) {
  struct Case {
    const char* Name;
    std::function<void(UnitDataValues&, EditorSession&)> Type;
    std::vector<std::pair<int, uint8_t>> UnitBytes;  // offset, value
    std::vector<int> Kept;                           // unit offsets that must not change
    std::vector<std::pair<int, uint8_t>> LeaderBytes = {};
  };
  auto edit = [](UnitEdit e, const char* text) {
    return [e, text](UnitDataValues& v, EditorSession&) { v.Edit(e) = text; };
  };
  // Country and Mob share byte 167, and Mob is written later, so 7 wins. Sides, Hull Normal fills
  // two groups of three bytes and skips 69 and 73. Numbers keep their low bits: Men 256 gives 0
  // and FC -1 gives 0xFF. Kills -1 gives 0xFF, 0x00, and rank item 9 stores byte 10.
  const std::vector<Case> cases = {
      {"Ctry# 5, Mob# 7: Mob# comes last",
       [](UnitDataValues& v, EditorSession&) {
         v.Edit(UnitEdit::Country) = "5";
         v.Edit(UnitEdit::Mob) = "7";
       },
       {{167, 7}}, {}},
      {"Sides, Hull Normal 9", [](UnitDataValues& v, EditorSession&) { v.Armour[0][1] = "9"; },
       {{66, 9}, {67, 9}, {68, 9}, {70, 9}, {71, 9}, {72, 9}}, {69, 73}},
      {"Sk-Tp, Hull Normal 12", [](UnitDataValues& v, EditorSession&) { v.Armour[0][3] = "12"; }, {{250, 12}},
       {251, 252}},
      {"weapons 5, 0, 7, 0 with OOB number 14",
       [](UnitDataValues&, EditorSession& s) { s.Grid.CurrentWeapons = {5, 0, 7, 0}; },
       {{219, 5}, {220, 0}, {221, 7}, {222, 0}, {217, 14}}, {215, 216, 218}},
      {"Img# 65535", edit(UnitEdit::Image, "65535"), {{18, 0xFF}, {19, 0xFF}}, {}},
      {"Img# 40000", edit(UnitEdit::Image, "40000"), {{18, 0x40}, {19, 0x9C}}, {}},
      {"Men 256", edit(UnitEdit::Men, "256"), {{116, 0}}, {}},
      {"FC -1", edit(UnitEdit::FC, "-1"), {{134, 0xFF}}, {}},
      {"Kills 300", edit(UnitEdit::Kills, "300"), {}, {}, {{28, 0x2C}, {29, 0x01}}},
      {"Kills -1", edit(UnitEdit::Kills, "-1"), {}, {}, {{28, 0xFF}, {29, 0x00}}},
      {"rank item 9", [](UnitDataValues& v, EditorSession&) { v.RankIndex = 9; }, {}, {}, {{19, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from fresh records and edits side 0's unit 0 through grid row 1.
    Load(Units());
    UnitDataValues v = Show(0, 1);
    const Bytes before = UnitBytes(0, 0);
    c.Type(v, S);
    RetainUnitData(S, v);
    for (auto [offset, value] : c.UnitBytes) EXPECT_EQ(Unit(0, 0)[offset], value) << offset;
    for (int offset : c.Kept) EXPECT_EQ(Unit(0, 0)[offset], before[size_t(offset)]) << offset;
    for (auto [offset, value] : c.LeaderBytes) EXPECT_EQ(Leader(0, 0)[offset], value) << offset;
    // Every case's Retain sets byte 166 to 1, whatever was typed.
    EXPECT_EQ(Unit(0, 0)[166], 1);
  }
}

TEST_F(UnitDataTest, AReloadThenRetainChangesOnlyTheMarkTheOobBytesTheGroupCopiesAndABadRank) {
  for (const uint8_t rank : {uint8_t(4), uint8_t(200)}) {
    SCOPED_TRACE(int(rank));
    ScenarioFixture f = Units();
    uint8_t* u = f.Unit(0, 1);
    u[219] = 3, u[220] = 0, u[221] = 8, u[222] = 9;  // slot 1 empty: its OOB byte 216 stays
    // The mark is cleared so that Retain setting it shows up as a change.
    u[166] = 0;
    f.Leader(0, 1)[19] = rank;
    Load(f);
    const Bytes unitBefore = UnitBytes(0, 1), leaderBefore = LeaderBytes(0, 1);
    RetainUnitData(S, Show(0, 2));
    // With nothing typed, only these unit bytes change: the mark at 166, the OOB bytes 217 and 218
    // of the filled later slots, and armour bytes that differ from the first byte of their group
    // and take its value.
    std::set<int> expected = {166, 217, 218, 63, 64, 67, 68, 70, 71, 72, 75, 76,
                              79, 80, 83, 84, 86, 87, 88, 91, 92, 95, 96};
    EXPECT_EQ(Changed(unitBefore, UnitBytes(0, 1)), expected);
    // Rank 4 stores back as 4. Rank 200 shows no item and is stored as 0, so only byte 19 changes.
    EXPECT_EQ(Changed(leaderBefore, LeaderBytes(0, 1)), rank > 10 ? std::set<int>{19} : std::set<int>{});
  }
}

TEST_F(UnitDataTest, RetainStopsAtTheFirstValueThatIsNoInteger) {
  Load(Units());
  UnitDataValues v = Show(0, 1);
  v.Ammunition[3][3] = "77";
  v.Armour[2][0] = "55";  // Front, Turret Normal
  v.Edit(UnitEdit::Kills) = "300";
  v.Edit(UnitEdit::Damage) = "abc";
  v.Edit(UnitEdit::Men) = "5";
  S.Grid.CurrentWeapons = {1, 2, 3, 4};
  const Bytes before = UnitBytes(0, 0);
  // Retain converts and writes in order and throws at Damage. Ammunition, weapons, armour and
  // kills written before it stay. Men, which comes after it, and the mark at 166 are not written.
  EXPECT_THROW(RetainUnitData(S, v), ConversionError);
  EXPECT_EQ(Unit(0, 0)[61], 77);
  EXPECT_EQ(Unit(0, 0)[222], 4);
  EXPECT_EQ(Unit(0, 0)[80], 55);
  EXPECT_EQ(Leader(0, 0)[28], 0x2C);
  EXPECT_EQ(Unit(0, 0)[116], before[116]);  // Men comes after Damage
  EXPECT_EQ(Unit(0, 0)[166], before[166]);
}

TEST_F(UnitDataTest, RetainWritesIntoTheUnitLoadedLastAndNothingWithoutOne) {
  Load(Units());
  const Bytes side0Unit = UnitBytes(0, 0);
  UnitDataValues v;
  // Before any reload no unit is loaded, so Retain writes nothing.
  RetainUnitData(S, v);  // before the first reload
  EXPECT_EQ(UnitBytes(0, 0), side0Unit);

  v = Show(0, 1);
  v.Edit(UnitEdit::Men) = "42";
  // The grid moves on to the other side and another row; the window was not reloaded.
  SwitchSide(S.Document.Slots, S.Grid, 1);
  SelectGridRow(S.Document.Slots, S.Grid, 2);
  const Bytes side1Unit = UnitBytes(1, 1);
  RetainUnitData(S, v);
  EXPECT_EQ(Unit(0, 0)[116], 42);
  EXPECT_EQ(UnitBytes(1, 1), side1Unit);
}

TEST_F(UnitDataTest, AbsentRecordsShowZerosAndOnlyTheirOwnWritesAreDropped) {
  // The leaders of side 1 lie past the end of a cut leader section.
  ScenarioFixture f = Units();
  // Only 400 leader records of 32 bytes are kept. Side 1's leaders lie past them, so they read as
  // zeros and writes to them are dropped, while the unit's writes still land.
  f.Sections[34].resize(400 * 32);
  Load(f);
  UnitDataValues v = Show(1, 1);
  EXPECT_EQ(v.Edit(UnitEdit::Kills), "0");
  EXPECT_EQ(v.RankIndex, NoRank);
  v.Edit(UnitEdit::Men) = "42";
  v.Edit(UnitEdit::Kills) = "300";
  RetainUnitData(S, v);
  EXPECT_EQ(Unit(1, 0)[116], 42);
  EXPECT_EQ(Unit(1, 0)[166], 1);

  // A unit whose name begins with a zero byte is not written.
  Unit(1, 1)[0] = 0;
  v = Show(1, 2);
  v.Edit(UnitEdit::Men) = "42";
  const Bytes before = UnitBytes(1, 1);
  RetainUnitData(S, v);
  EXPECT_EQ(UnitBytes(1, 1), before);
}

TEST_F(UnitDataTest, CopyOnOneSidePastedIntoAUnitOfTheOtherAndRetained) {
  ScenarioFixture f = Units();
  uint8_t* src = f.Unit(0, 1);
  src[18] = 0x40, src[19] = 0x9C;  // Img# 40000
  src[219] = 5, src[220] = 6, src[221] = 7, src[222] = 8;
  Load(f);
  UnitDataValues source = Show(0, 2);
  source.Armour[0][0] = "-1";  // Front, Hull Normal
  const UnitCopy copy = CopyUnitData(S, source);
  EXPECT_EQ(copy.SourceSide, 0);
  // Characteristics are int16, so Img# 40000 is held as 40000 − 65536 = −25536 and is pasted back
  // as 40000.
  EXPECT_EQ(copy.Characteristics[15], int16_t(40000 - 65536));  // Img#, low 16 bits

  const Bytes srcUnit = UnitBytes(0, 1), destBefore = UnitBytes(1, 1), destLeader = LeaderBytes(1, 1);
  UnitDataValues dest = Show(1, 2);
  const UnitDataValues destShown = dest;
  // Paste shows the source's name and values but keeps the destination's damage, suppression,
  // kills, hull Sk-Tp and rank. The weapons go into the grid's CurrentWeapons, which Retain then
  // writes.
  PasteUnitData(S, copy, dest);
  EXPECT_EQ(dest.Name, "Tiger");  // shown, never stored
  EXPECT_EQ(dest.Edit(UnitEdit::Image), "40000");
  EXPECT_EQ(dest.Armour[0][0], "-1");
  for (UnitEdit kept : {UnitEdit::Damage, UnitEdit::Suppression, UnitEdit::Kills})
    EXPECT_EQ(dest.Edit(kept), destShown.Edit(kept));
  EXPECT_EQ(dest.Armour[0][3], destShown.Armour[0][3]);  // hull Sk-Tp
  EXPECT_EQ(dest.RankIndex, destShown.RankIndex);
  EXPECT_EQ(S.Grid.CurrentWeapons, (std::array<int16_t, 4>{5, 6, 7, 8}));
  RetainUnitData(S, dest);

  const Bytes after = UnitBytes(1, 1);
  const int carried[] = {46, 53, 61, 66, 74, 78, 82, 90, 94, 107, 108, 109, 110, 111, 112, 116, 117, 129, 133,
                         134, 136, 147, 16, 18, 19, 24, 168, 189, 190, 191, 193, 195, 198, 206, 219, 222, 223};
  for (int at : carried) EXPECT_EQ(after[size_t(at)], srcUnit[size_t(at)]) << at;
  // Each armour group gets the value of the source group's first byte.
  for (auto [at, from] : {std::pair{72, 66}, {88, 82}, {96, 94}, {76, 74}})
    EXPECT_EQ(after[size_t(at)], srcUnit[size_t(from)]) << at;
  // The −1 typed into Front, Hull Normal lands as 0xFF in bytes 62 and 64, and a reload shows it
  // unsigned as 255.
  EXPECT_EQ(after[62], 0xFF);  // -1 pasted signed
  EXPECT_EQ(after[64], 0xFF);
  EXPECT_EQ(after[167], srcUnit[167]);
  for (int at : {0, 1, 2, 3, 118, 122, 250})  // name, suppression, damage, hull Sk-Tp
    EXPECT_EQ(after[size_t(at)], destBefore[size_t(at)]) << at;
  // The OOB byte takes 81 from the destination side's first unit, not 14 from the source side.
  EXPECT_EQ(after[217], 81);  // the shown side's OOB number
  EXPECT_EQ(LeaderBytes(1, 1), destLeader);
  EXPECT_EQ(Show(1, 2).Armour[0][0], "255");
}

TEST_F(UnitDataTest, ACopyStopsAtAValueThatIsNoInteger) {
  Load(Units());
  UnitDataValues v = Show(0, 1);
  // Copy converts LCost, so an empty text throws. Damage is not copied, so its text is never
  // converted.
  v.Edit(UnitEdit::LCost) = "";
  EXPECT_THROW(CopyUnitData(S, v), ConversionError);
  v.Edit(UnitEdit::LCost) = "3";
  v.Edit(UnitEdit::Damage) = "not copied";
  EXPECT_NO_THROW(CopyUnitData(S, v));
}

TEST_F(UnitDataTest, TheWindowReloadsOnlyForAnotherUnitOrAChangeOfTheSession) {
  Load(Units());
  SelectGridRow(S.Document.Slots, S.Grid, 0);
  // Row 0 holds no unit, so the window keeps its controls.
  EXPECT_FALSE(UnitDataNeedsReload(S));  // no unit row: the controls stay
  SelectGridRow(S.Document.Slots, S.Grid, 1);
  EXPECT_TRUE(UnitDataNeedsReload(S));  // never loaded
  UnitDataValues v = Show(0, 1);
  EXPECT_FALSE(UnitDataNeedsReload(S));
  SelectGridRow(S.Document.Slots, S.Grid, 2);
  EXPECT_TRUE(UnitDataNeedsReload(S));
  v = Show(0, 2);

  // A window's own store does not make it stale. Another window's StoredOwn does, yet leaves that
  // other window current.
  RetainUnitData(S, v);  // its own store
  EXPECT_FALSE(UnitDataNeedsReload(S));
  ReloadMark otherWindow;
  otherWindow.Reloaded(S.Document.Changes);
  otherWindow.StoredOwn(S.Document.Changes);  // another window's store
  EXPECT_TRUE(UnitDataNeedsReload(S));
  EXPECT_FALSE(otherWindow.Stale(S.Document.Changes));
  v = Show(0, 2);

  // Note stands for a change of the whole document and forces a reload even for the same side and
  // row.
  S.Document.Changes.Note();  // a load, a CSV paste, a dump load: same side and row
  EXPECT_TRUE(UnitDataNeedsReload(S));
}

TEST_F(UnitDataTest, ARetainThatWritesWhatIsThereLeavesOtherWindowsAsTheyAre) {
  Load(Units());
  UnitDataValues v = Show(0, 1);
  ReloadMark otherWindow;
  otherWindow.Reloaded(S.Document.Changes);
  // The first Retain turns byte 166 from 139 into 1, so other windows go stale. The second writes
  // identical bytes and notes no change.
  RetainUnitData(S, v);  // marks the unit changed
  EXPECT_TRUE(otherWindow.Stale(S.Document.Changes));
  otherWindow.Reloaded(S.Document.Changes);
  RetainUnitData(S, v);
  EXPECT_FALSE(otherWindow.Stale(S.Document.Changes));
  EXPECT_FALSE(UnitDataNeedsReload(S));
}

TEST_F(UnitDataTest, TheWeaponListOpensForALoadedSideAndSetChangesOnlyTheChosenSlot) {
  Load(Units());
  Show(1, 1);
  // With no weapon names loaded for the shown side 1, the list does not open.
  EXPECT_FALSE(ChooseWeaponSlot(S, 0, 3));  // no names for the side
  S.WeaponNames.Loaded[1] = true;
  S.WeaponNames.Names[1][17] = "Flak 88";
  EXPECT_FALSE(ChooseWeaponSlot(S, 1, 3));
  // Once side 1's names are loaded, only the call (0, 3) opens the list, and it sets WeaponSlot to
  // 2.
  ASSERT_TRUE(ChooseWeaponSlot(S, 0, 3));
  EXPECT_EQ(S.UnitData.WeaponSlot, 2);
  const auto weapons = S.Grid.CurrentWeapons;
  // The values −1 and 250 are refused and leave every slot as it was. The value 17 sets only slot
  // 2 and returns its name.
  EXPECT_EQ(SetChosenWeapon(S, -1), std::nullopt);
  EXPECT_EQ(SetChosenWeapon(S, 250), std::nullopt);
  EXPECT_EQ(S.Grid.CurrentWeapons, weapons);
  EXPECT_EQ(SetChosenWeapon(S, 17), std::optional<QString>("Flak 88"));
  EXPECT_EQ(S.Grid.CurrentWeapons[2], 17);
  EXPECT_EQ(S.Grid.CurrentWeapons[0], weapons[0]);
}

}  // namespace
}  // namespace qrl::scen
