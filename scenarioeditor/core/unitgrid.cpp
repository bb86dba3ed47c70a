/*
 * Fills the main unit grid from one side's unit and leader records, writes the user's edits back,
 * and shows the records again afterwards. Each fill copies Cells into Filled, and Edited compares
 * the two, so a store writes only the cells the user changed. RefreshUnitGrid fills a copy of the
 * grid and moves only the cells whose record text changed, so edits the store left alone are kept.
 * SwitchSide stores before it refills, so the edits go into FilledSide and not into the new side.
 */
#include "scenarioeditor/core/unitgrid.h"

#include <algorithm>
#include <cstdio>

#include "gamefile/strtoint.h"
#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"

namespace qrl::scen {

using namespace RecordLayout;

// The position in this table is the nation code, so its order matters.
const std::array<std::string_view, ModernNationCount> ModernNations = {
    "West Germany", "Egypt",          "Poland",        "Syria",         "Israel",      "Japan",
    "France",       "United Kingdom", "PLO",           "Jordan",        "Iran",        "Russia",
    "USA",          "USMC",           "China",         "Australia",     "Gulf States", "Iraq",
    "India",        "North Korea",    "South Korea",   "Taiwan",        "Mujadeen",    "North Vietnam",
    "South Vietnam", "Pakistan",      "Afghanistan",   "Belgium",       "Netherlands", "Norway",
    "Canada",       "Greece",         "Turkey",        "Spain",         "Italy",       "Denmark",
    "East Germany", "Czechoslovakia", "Hungary",       "Romania",       "Libya",       "Yugoslavia",
    "Green",        "Red"};

// The position here is the code minus FirstWartimeNation, so "Germany" is code 70.
const std::array<std::string_view, WartimeNationCount> WartimeNations = {
    "Germany",     "Finland", "Italy",     "Rumania",  "Hungary",    "Japan",  "France",     "Britain",
    "Belgium",     "Netherlands", "Poland", "Soviet Union", "US Army", "US Marines", "China", "Greece",
    "Norway",      "Yugoslavia",  "Canada", "India",    "ANZAC",      "Free France"};

namespace {

// The unit and leader columns that hold one byte each, with their fields.
struct ByteColumn {
  int Column;
  int32_t Field;
};
// Each of these leader columns is stored as one byte per row, in this order.
constexpr std::array<ByteColumn, 4> LeaderByteColumns = {{{RalColumn, Leader::Rally},
                                                           {InfColumn, Leader::Infantry},
                                                           {ArtColumn, Leader::Artillery},
                                                           {ArmColumn, Leader::Armour}}};
constexpr std::array<ByteColumn, 2> UnitByteColumns = {{{ExpColumn, Unit::Experience}, {MorColumn, Unit::Morale}}};


// The cell's integer; stored values keep only their low 8 bits.
uint8_t LowByte(int32_t value) { return uint8_t(uint32_t(value) & 0xFF); }

// Scans from the last slot down, so the count covers unused slots below the highest one in use; -1
// gives a count of 0, which leaves only the heading row.
int HighestUnitInUse(const GameFileSlots& fileSlots, int side) {
  for (int k = UnitsPerSide - 1; k >= 0; --k)
    if (FieldByteOrZero(UnitRecordAt(fileSlots, side, k), Unit::InUse) != 0) return k;
  return -1;
}

// One labeler is shared by all rows of a fill, so each formation gets its letter in the order the
// rows meet it.
void FillRow(const GameFileSlots& fileSlots, UnitGridState& grid, int side, int unitNumber, FormationLabeler& labels) {
  auto unit = UnitRecordAt(fileSlots, side, unitNumber);
  auto leader = LeaderRecordAt(fileSlots, side, unitNumber);
  CellTable& cells = grid.Cells;
  const int row = unitNumber + 1;
  const bool inUse = FieldByteOrZero(unit, Unit::InUse) != 0;
  cells.SetCell(SideColumn, row, QString::number(FieldByteOrZero(unit, Unit::SideByte)));
  cells.SetCell(UnitLabelColumn, row,
                labels.Next(FieldByteOrZero(unit, Unit::Formation), FieldByteOrZero(unit, Unit::FormationNumber)));
  // An unused slot shows EmptySlotName; unless it is edited, that text is never stored, because
  // Filled holds the same text.
  cells.SetCell(UnitNameColumn, row, inUse ? FromCp1252(UnitName(unit)) : TableText(EmptySlotName));
  cells.SetCell(LeaderNameColumn, row, FromCp1252(FieldText(leader, Leader::Name, LeaderNameBytes)));
  for (const ByteColumn& c : UnitByteColumns) cells.SetCell(c.Column, row, QString::number(FieldByteOrZero(unit, c.Field)));
  for (const ByteColumn& c : LeaderByteColumns)
    cells.SetCell(c.Column, row, QString::number(FieldByteOrZero(leader, c.Field)));
}

void FillCells(const GameFileSlots& fileSlots, UnitGridState& grid, int side) {
  for (int t = 0; t < SideCount; ++t) {
    // The nation comes from unit 0 of each side, and both sides are read whichever side is filled.
    const uint8_t code = FieldByteOrZero(UnitRecordAt(fileSlots, t, 0), Unit::Country);
    grid.SideName[size_t(t)] = NationName(code);
    grid.OobNumber[size_t(t)] = code;
  }
  const int count = HighestUnitInUse(fileSlots, side) + 1;
  grid.UnitCount[size_t(side)] = count;
  grid.Cells.SetRowCount(count + 1);
  FormationLabeler labels;
  for (int k = 0; k < count; ++k) FillRow(fileSlots, grid, side, k, labels);
  grid.FilledSide = side;
  // A selection past the new rows moves to the last row, e.g. row 12 with 5 units becomes 5.
  grid.SelectedRow = std::clamp(grid.SelectedRow, 0, count);
}

// A cell holds an edit unless it still shows what the records gave it.
bool Edited(const UnitGridState& grid, int col, int row) {
  // A cell outside Filled's rows counts as an edit.
  return !grid.Filled.Contains(col, row) || grid.Cells.Cell(col, row) != grid.Filled.Cell(col, row);
}

void StoreByteCell(const UnitGridState& grid, const ByteColumn& c, int row, std::span<uint8_t> record) {
  if (Edited(grid, c.Column, row)) SetFieldByte(record, c.Field, LowByte(IntFromText(grid.Cells.Cell(c.Column, row))));
}

// The typed name, cut to nameBytes, and a zero byte after it.
void StoreNameCell(const UnitGridState& grid, int col, int row, std::span<uint8_t> record, int32_t field,
                   int32_t nameBytes) {
  if (!Edited(grid, col, row)) return;
  // The name is cut to nameBytes and written into nameBytes + 1 bytes, so a zero byte follows it.
  const std::string name = ToCp1252(grid.Cells.Cell(col, row)).substr(0, size_t(nameBytes));
  SetFieldText(record, field, nameBytes + 1, name);
}

}  // namespace

QString NationName(int code) {
  if (code >= 0 && code < ModernNationCount) return TableText(ModernNations[size_t(code)]);
  if (code >= FirstWartimeNation && code < FirstWartimeNation + WartimeNationCount)
    return TableText(WartimeNations[size_t(code - FirstWartimeNation)]);
  return QStringLiteral("Nation ") + QString::number(code);
}

QString FormationLabeler::Next(uint8_t formation, uint8_t number) {
  // Distinct is read after it is raised, so the 26th formation met already switches its own label
  // to two letters.
  if (Index[formation] == NoIndex) Index[formation] = Distinct++;
  const int index = Index[formation];
  char label[16];
  if (Distinct < OneLetterLimit) {
    // For example, index 1 with number 7 gives "B7 "; %-2d pads on the right.
    std::snprintf(label, sizeof label, "%c%-2d", 'A' + index, int(number));
  } else {
    // For example, index 1 gives 'A' + 0 and 'A' + 1, so number 7 becomes "AB7".
    std::snprintf(label, sizeof label, "%c%c%d", 'A' + index / OneLetterLimit, 'A' + index % OneLetterLimit,
                  int(number));
  }
  return QString::fromLatin1(label);
}

void SetUpUnitGrid(UnitGridState& grid) {
  grid.SideName = {};
  // Makes sure the heading row exists before the headings are written into it.
  if (grid.Cells.RowCount() < 1) grid.Cells.SetRowCount(1);
  for (int column = 0; column < GridColumnCount; ++column)
    grid.Cells.SetCell(column, 0, TableText(GridHeadings[size_t(column)]));
}

void FillUnitGrid(const GameFileSlots& fileSlots, UnitGridState& grid, int side) {
  if (side < 0 || side >= SideCount) return;
  FillCells(fileSlots, grid, side);
  // Right after a fill every cell equals its Filled entry, so none of them counts as an edit.
  grid.Filled = grid.Cells;
}

void RefreshUnitGrid(const GameFileSlots& fileSlots, UnitGridState& grid) {
  const int side = grid.FilledSide;
  if (side == NoSide) return;
  // A copy is filled so that the edits in grid.Cells survive the comparison.
  UnitGridState fresh = grid;
  FillUnitGrid(fileSlots, fresh, side);
  const bool sameRows = fresh.Cells.RowCount() == grid.Cells.RowCount() &&
                        fresh.Filled.RowCount() == grid.Filled.RowCount();
  // When the row count changed, the rows no longer match one to one, and a full refill drops every
  // edit.
  if (!sameRows) {
    FillUnitGrid(fileSlots, grid, side);
    return;
  }
  // Only cells whose record text changed are replaced. For example, 300 typed over a stored 50 is
  // stored as 44 and then shows 44; typed over a stored 44 it keeps showing "300".
  for (int row = 1; row < grid.Cells.RowCount(); ++row)
    for (int col = 0; col < GridColumnCount; ++col)
      if (fresh.Filled.Cell(col, row) != grid.Filled.Cell(col, row))
        grid.Cells.SetCell(col, row, fresh.Filled.Cell(col, row));
  grid.Filled = std::move(fresh.Filled);
  grid.SideName = fresh.SideName;
  grid.OobNumber = fresh.OobNumber;
}

void StoreUnitGrid(GameFileSlots& fileSlots, const UnitGridState& grid) {
  const int side = grid.FilledSide;
  if (side == NoSide) return;
  const CellTable& cells = grid.Cells;
  // Every leader is written before any unit, so a ConversionError in a unit row leaves the leader
  // writes in place.
  for (int row = 1; row < cells.RowCount(); ++row) {
    auto leader = LeaderRecordAt(fileSlots, side, row - 1);
    StoreNameCell(grid, LeaderNameColumn, row, leader, Leader::Name, LeaderNameBytes);
    for (const ByteColumn& c : LeaderByteColumns) StoreByteCell(grid, c, row, leader);
  }
  for (int row = 1; row < cells.RowCount(); ++row) {
    auto unit = UnitRecordAt(fileSlots, side, row - 1);
    for (const ByteColumn& c : UnitByteColumns) StoreByteCell(grid, c, row, unit);
    StoreNameCell(grid, UnitNameColumn, row, unit, Unit::Name, StoredUnitNameBytes);
  }
}

void StoreAndRefreshUnitGrid(GameFileSlots& fileSlots, UnitGridState& grid) {
  StoreUnitGrid(fileSlots, grid);
  RefreshUnitGrid(fileSlots, grid);
}

char LeaderClassOf(int32_t infantry, int32_t artillery, int32_t armour) {
  // Ties fall through to TankLeader, e.g. infantry 5, artillery 5, armour 3 gives 'T'.
  if (infantry > armour && infantry > artillery) return InfantryLeader;
  if (artillery > infantry && artillery > armour) return ArtilleryLeader;
  return TankLeader;
}

void ClassifyLeaders(UnitGridState& grid) {
  if (grid.FilledSide == NoSide) return;
  // Limits the rows to the side's unit count, to the table's rows and to the size of LeaderClass.
  const int rows = std::min({grid.UnitCount[size_t(grid.FilledSide)], grid.Cells.RowCount() - 1, UnitSlotCount});
  for (int row = 1; row <= rows; ++row) {
    const int32_t infantry = IntFromText(grid.Cells.Cell(InfColumn, row));
    const int32_t artillery = IntFromText(grid.Cells.Cell(ArtColumn, row));
    const int32_t armour = IntFromText(grid.Cells.Cell(ArmColumn, row));
    grid.LeaderClass[size_t(row - 1)] = LeaderClassOf(infantry, artillery, armour);
  }
}

// A negative row is set to 0, the heading row.
void SelectGridRow(const GameFileSlots&, UnitGridState& grid, int row) { grid.SelectedRow = std::max(row, 0); }

void SwitchSide(GameFileSlots& fileSlots, UnitGridState& grid, int newSide) {
  // If the store throws, the refill below never runs, and the grid stays filled for FilledSide.
  StoreUnitGrid(fileSlots, grid);
  FillUnitGrid(fileSlots, grid, newSide);
  ClassifyLeaders(grid);
}

}  // namespace qrl::scen
