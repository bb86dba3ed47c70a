/*
 * Moves one unit between its unit and leader records and the unit data window's texts.
 * ReloadUnitData reads the records of the grid's selected row into UnitDataValues and the grid's
 * CurrentWeapons, remembers the side and unit, and marks the reload against the document's change
 * counter. RetainUnitData writes the texts back through StoreBesideGrid, then tells the mark
 * whether the records now read back as shown. CopyUnitData and PasteUnitData carry the values
 * through a UnitCopy as 16-bit numbers, and the tables here fix which record bytes each armour
 * cell and edit reads and writes.
 */
#include "scenarioeditor/core/unitdata.h"

#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/editorsession.h"

namespace qrl::scen {

namespace {

namespace Unit = RecordLayout::Unit;

// The enumerator values index values.Armour[row][column], columns and rows both 0..3.
enum ArmourColumn : int { Front, Sides, Rear, SkTp };
enum ArmourRow : int { HullNormal, HullSlope, TurretNormal, TurretSlope };

// Normal armour lies in groups of four bytes; the window shows a group's
// first byte and Retain writes its first three.
constexpr int32_t ArmourGroupBytes = 4;
// The fourth byte of each four-byte group is never written by Retain.
constexpr int32_t ArmourGroupWritten = 3;
// Group 3, for example, starts at Unit::Armour + 12.
constexpr int32_t NormalGroup(int group) { return Unit::Armour + ArmourGroupBytes * group; }
constexpr int32_t Slope(int index) { return Unit::ArmourSlopes + index; }

// The sloped rows have no Sk-Tp cell here, and groups 2 and 6 are not shown: each side cell shows
// group 1 or 5 and writes both groups of its row.
struct ArmourCell {
  int Column, Row;
  int32_t Byte;
};
// The cells a reload fills, with the byte each shows.
constexpr std::array<ArmourCell, 14> ShownArmour = {{
    {Front, HullNormal, NormalGroup(0)},      {Sides, HullNormal, NormalGroup(1)},
    {Rear, HullNormal, NormalGroup(3)},       {SkTp, HullNormal, Unit::HullTopArmour},
    {Front, HullSlope, Slope(0)},             {Sides, HullSlope, Slope(1)},
    {Rear, HullSlope, Slope(2)},              {Front, TurretNormal, NormalGroup(4)},
    {Sides, TurretNormal, NormalGroup(5)},    {Rear, TurretNormal, NormalGroup(7)},
    {SkTp, TurretNormal, NormalGroup(8)},     {Front, TurretSlope, Slope(3)},
    {Sides, TurretSlope, Slope(4)},           {Rear, TurretSlope, Slope(5)},
}};

// Each step writes Count copies of one cell's value from byte First on; Slope(1) and Slope(4) are
// written twice with the same value.
struct ArmourWrite {
  int Column, Row;
  int32_t First, Count;
};
// Retain's armour steps in order: the side cells go into both side groups,
// with their slope written between and after; hull Sk-Tp goes to one byte.
constexpr std::array<ArmourWrite, 18> RetainedArmour = {{
    {Front, HullNormal, NormalGroup(0), ArmourGroupWritten},   {Front, HullSlope, Slope(0), 1},
    {Sides, HullNormal, NormalGroup(1), ArmourGroupWritten},   {Sides, HullSlope, Slope(1), 1},
    {Sides, HullNormal, NormalGroup(2), ArmourGroupWritten},   {Sides, HullSlope, Slope(1), 1},
    {Rear, HullNormal, NormalGroup(3), ArmourGroupWritten},    {Rear, HullSlope, Slope(2), 1},
    {Front, TurretNormal, NormalGroup(4), ArmourGroupWritten}, {Front, TurretSlope, Slope(3), 1},
    {Sides, TurretNormal, NormalGroup(5), ArmourGroupWritten}, {Sides, TurretSlope, Slope(4), 1},
    {Sides, TurretNormal, NormalGroup(6), ArmourGroupWritten}, {Sides, TurretSlope, Slope(4), 1},
    {Rear, TurretNormal, NormalGroup(7), ArmourGroupWritten},  {Rear, TurretSlope, Slope(5), 1},
    {SkTp, TurretNormal, NormalGroup(8), ArmourGroupWritten},  {SkTp, HullNormal, Unit::HullTopArmour, 1},
}};

// Thirteen cells: hull Sk-Tp is not copied, turret Sk-Tp is.
struct GridCell {
  int Column, Row;
};
// UnitCopy::Armour's order.
constexpr std::array<GridCell, CopiedArmourCells> CopiedArmour = {{
    {Front, HullNormal}, {Sides, HullNormal}, {Rear, HullNormal},
    {Front, HullSlope}, {Sides, HullSlope}, {Rear, HullSlope},
    {Front, TurretNormal}, {Sides, TurretNormal}, {Rear, TurretNormal}, {SkTp, TurretNormal},
    {Front, TurretSlope}, {Sides, TurretSlope}, {Rear, TurretSlope},
}};

// Retain's unit fields in order; Mob# comes after Ctry#, so byte 167 ends
// with the Mob# value.
constexpr std::array<UnitEdit, 23> RetainedUnitEdits = {
    UnitEdit::Damage, UnitEdit::Men,     UnitEdit::Suppression, UnitEdit::Smoke,      UnitEdit::FC,
    UnitEdit::Speed,  UnitEdit::RoF,     UnitEdit::Size,        UnitEdit::Cost,       UnitEdit::Vision,
    UnitEdit::Lift,   UnitEdit::Country, UnitEdit::Surv,        UnitEdit::Stab,       UnitEdit::RngF,
    UnitEdit::Radio,  UnitEdit::UnitNumber, UnitEdit::Image,    UnitEdit::Class,      UnitEdit::Swim,
    UnitEdit::SmkD,   UnitEdit::Mob,     UnitEdit::LCost};

// UnitCopy::Characteristics' order.
constexpr std::array<UnitEdit, CopiedEditCount> CopiedEdits = {
    UnitEdit::FC,   UnitEdit::RoF,  UnitEdit::Speed, UnitEdit::Smoke, UnitEdit::Size,  UnitEdit::Vision,
    UnitEdit::Cost, UnitEdit::Lift, UnitEdit::Men,   UnitEdit::Country, UnitEdit::Surv, UnitEdit::Stab,
    UnitEdit::RngF, UnitEdit::Radio, UnitEdit::UnitNumber, UnitEdit::Image, UnitEdit::Class, UnitEdit::Swim,
    UnitEdit::SmkD, UnitEdit::Mob,  UnitEdit::LCost};

// Used to take the high byte of a 16-bit value.
constexpr int32_t ByteRange = 256;

// Keeps the low 8 bits: 300 gives 44 and -1 gives 255.
uint8_t LowByte(int32_t value) { return uint8_t(uint32_t(value) & 0xFF); }
// Keeps the low 16 bits as signed: 70000 gives 4464 and 40000 gives -25536.
int16_t Low16(int32_t value) { return int16_t(uint16_t(uint32_t(value) & 0xFFFF)); }

QString Number(int64_t value) { return QString::number(value); }

int32_t ReadField(std::span<const uint8_t> record, const UnitEditSpec& spec) {
  // A two-byte field reads as 0 when FieldLe16 gives no value.
  if (spec.TwoBytes) return FieldLe16(record, spec.Field).value_or(0);
  return FieldByteOrZero(record, spec.Field);
}

// A 16-bit field takes the low byte and the low byte of the value divided by
// 256, rounded toward zero (so -1 becomes FF 00).
void WriteField(std::span<uint8_t> record, const UnitEditSpec& spec, int32_t value) {
  SetFieldByte(record, spec.Field, LowByte(value));
  // 300 is stored as 2C 01: the low byte is 44 and 300 / 256 is 1.
  if (spec.TwoBytes) SetFieldByte(record, spec.Field + 1, LowByte(value / ByteRange));
}

const QString& ArmourText(const UnitDataValues& values, int column, int row) {
  // Row first, then column, matching how ShownArmour and CopiedArmour fill the array.
  return values.Armour[size_t(row)][size_t(column)];
}

}  // namespace

bool UnitRowSelected(const EditorSession& session) {
  const UnitGridState& grid = session.Grid;
  // Needs a grid filled for a side, a row below the headings (row 0), and row - 1 being a unit
  // slot of that side.
  return grid.FilledSide != NoSide && grid.SelectedRow >= 1 && IsUnitSlot(grid.FilledSide, grid.SelectedRow - 1);
}

namespace {

bool ShowsOtherUnit(const EditorSession& session) {
  const UnitDataState& state = session.UnitData;
  // The window shows another unit when either its unit number or its side differs from the grid's
  // selection.
  return state.LoadedUnit != session.Grid.SelectedRow - 1 || state.UnitDataSide != session.Grid.FilledSide;
}

void TakeRowTexts(UnitDataState& state, const UnitRowTexts& row, UnitDataValues& values) {
  values.Name = row.Name;
  values.Label = row.Label;
  values.Leader = row.Leader;
  // The kept copy lets TakeChangedRowTexts tell later whether the grid's texts for this unit
  // moved.
  state.RowTexts = row;
}

}  // namespace

bool UnitDataNeedsReload(const EditorSession& session) {
  if (!UnitRowSelected(session)) return false;
  // A reload is needed when another unit is selected or the mark reports the window stale against
  // the document's changes.
  return ShowsOtherUnit(session) || session.UnitData.Mark.Stale(session.Document.Changes);
}

bool UnitDataShowsOutdatedUnit(const EditorSession& session) {
  if (!UnitRowSelected(session)) return false;
  return ShowsOtherUnit(session) || session.UnitData.Mark.ChangedElsewhere(session.Document.Changes);
}

bool TakeChangedRowTexts(EditorSession& session, const UnitRowTexts& row, UnitDataValues& values) {
  UnitDataState& state = session.UnitData;
  // Nothing is taken when no unit is loaded or the grid row texts match what was last taken.
  if (state.LoadedUnit == NoUnit || row == state.RowTexts) return false;
  TakeRowTexts(state, row, values);
  return true;
}

namespace {

// The unit's and its leader's fields into values, and its weapons into
// weapons; the grid's texts and the Sk-Tp slope cells stay as they are.
void ReadUnitRecords(const EditorSession& session, int side, int unitNumber, UnitDataValues& values,
                     std::array<int16_t, WeaponSlots>& weapons) {
  const auto unit = UnitRecordAt(session.Document.Slots, side, unitNumber);
  const auto leader = LeaderRecordAt(session.Document.Slots, side, unitNumber);
  for (int slot = 0; slot < WeaponSlots; ++slot) {
    // The weapon byte is read unsigned and widened, so its value is 0..255.
    weapons[size_t(slot)] = int16_t(FieldByteOrZero(unit, Unit::Weapons + slot));
    values.WeaponCells[size_t(slot)] = WeaponCellText(session.WeaponNames, side, slot, weapons[size_t(slot)]);
    // The ammunition of slot s and kind k sits at Unit::Ammunition + AmmunitionKinds * s + k.
    for (int kind = 0; kind < AmmunitionKinds; ++kind)
      values.Ammunition[size_t(slot)][size_t(kind)] =
          Number(FieldByteOrZero(unit, Unit::Ammunition + AmmunitionKinds * slot + kind));
  }
  for (const ArmourCell& cell : ShownArmour)
    values.Armour[size_t(cell.Row)][size_t(cell.Column)] = Number(FieldByteOrZero(unit, cell.Byte));
  for (int e = 0; e < UnitEditCount; ++e) {
    const UnitEditSpec& spec = UnitEditSpecs[size_t(e)];
    // Each edit reads from the leader record or the unit record as its spec says.
    values.Edits[size_t(e)] = Number(ReadField(spec.InLeader ? leader : unit, spec));
  }
  const int rank = FieldByteOrZero(leader, RecordLayout::Leader::Rank);
  // Ranks 1..RankCount map to indexes 0..RankCount-1; any other byte, 0 included, gives NoRank.
  values.RankIndex = rank >= 1 && rank <= RankCount ? rank - 1 : NoRank;
}

// The loaded unit's records read as the window shows them.
bool ShowsLoadedUnit(const EditorSession& session, const UnitDataValues& shown) {
  const UnitDataState& state = session.UnitData;
  // Starting from the shown values keeps the fields ReadUnitRecords leaves alone (names, sloped
  // Sk-Tp cells) equal, so the comparison covers only what the records give.
  UnitDataValues stored = shown;
  std::array<int16_t, WeaponSlots> weapons{};
  ReadUnitRecords(session, state.UnitDataSide, state.LoadedUnit, stored, weapons);
  // The weapons are compared against the grid's CurrentWeapons, since the window's weapon cells
  // are only their names.
  return stored == shown && weapons == session.Grid.CurrentWeapons;
}

}  // namespace

bool ReloadUnitData(EditorSession& session, const UnitRowTexts& row, UnitDataValues& values) {
  if (!UnitRowSelected(session)) return false;
  UnitGridState& grid = session.Grid;
  UnitDataState& state = session.UnitData;
  // Grid row 1 is unit 0, because row 0 holds the headings.
  const int side = grid.FilledSide, unitNumber = grid.SelectedRow - 1;
  state.UnitDataSide = side;
  state.LoadedUnit = unitNumber;
  // The weapon numbers go straight into the grid's CurrentWeapons, which Retain and Copy later
  // read.
  ReadUnitRecords(session, side, unitNumber, values, grid.CurrentWeapons);
  TakeRowTexts(state, row, values);
  // Marked after the read, so changes made from here on show as stale.
  state.Mark.Reloaded(session.Document.Changes);
  return true;
}

namespace {

void WriteUnitData(EditorSession& session, const UnitDataValues& values, std::span<uint8_t> unit,
                   std::span<uint8_t> leader) {
  const UnitGridState& grid = session.Grid;
  // i runs over every slot and kind pair: i / AmmunitionKinds is the slot, i % AmmunitionKinds the
  // kind, the same layout the reload reads.
  for (int i = 0; i < WeaponSlots * AmmunitionKinds; ++i)
    SetFieldByte(unit, Unit::Ammunition + i,
                 LowByte(IntFromText(values.Ammunition[size_t(i / AmmunitionKinds)][size_t(i % AmmunitionKinds)])));
  for (int slot = 0; slot < WeaponSlots; ++slot)
    SetFieldByte(unit, Unit::Weapons + slot, LowByte(grid.CurrentWeapons[size_t(slot)]));
  // Slots 1..3 carry the OOB number of their weapon; slot 0 and empty slots keep theirs.
  const uint8_t oobNumber = LowByte(int32_t(grid.OobNumber[size_t(session.UnitData.UnitDataSide)]));
  for (int slot = 1; slot < WeaponSlots; ++slot)
    if (FieldByteOrZero(unit, Unit::Weapons + slot) != 0) SetFieldByte(unit, Unit::WeaponOob + slot - 1, oobNumber);
  for (const ArmourWrite& write : RetainedArmour) {
    const uint8_t value = LowByte(IntFromText(ArmourText(values, write.Column, write.Row)));
    for (int32_t i = 0; i < write.Count; ++i) SetFieldByte(unit, write.First + i, value);
  }
  // Kills is the only edit written into the leader record.
  WriteField(leader, SpecOf(UnitEdit::Kills), IntFromText(values.Edit(UnitEdit::Kills)));
  // The inverse of the reload's mapping: rank index 0 is stored as 1.
  SetFieldByte(leader, RecordLayout::Leader::Rank, LowByte(values.RankIndex + 1));
  // Later steps win wherever two edits share a byte.
  for (UnitEdit edit : RetainedUnitEdits) WriteField(unit, SpecOf(edit), IntFromText(values.Edit(edit)));
  // The unit's Changed byte is set on every Retain.
  SetFieldByte(unit, Unit::Changed, 1);
}

}  // namespace

void RetainUnitData(EditorSession& session, const UnitDataValues& values) {
  UnitDataState& state = session.UnitData;
  // With no unit loaded there is nothing to write back.
  if (state.LoadedUnit == NoUnit) return;
  const auto unit = UnitRecordAt(session.Document.Slots, state.UnitDataSide, state.LoadedUnit);
  const auto leader = LeaderRecordAt(session.Document.Slots, state.UnitDataSide, state.LoadedUnit);
  // FieldByteOrZero also gives 0 when the record itself is absent, so both cases stop here.
  if (FieldByteOrZero(unit, Unit::Name) == 0) return;  // no unit in the slot (or none at all)
  // The write runs through StoreBesideGrid with this window's mark.
  StoreBesideGrid(session, &state.Mark, [&] { WriteUnitData(session, values, unit, leader); });
  // A value that does not survive the store, such as 300 kept as 44, makes this false.
  state.Mark.OwnStoreShows(ShowsLoadedUnit(session, values));
}

UnitCopy CopyUnitData(const EditorSession& session, const UnitDataValues& values) {
  UnitCopy copy;
  copy.Name = values.Name;
  for (size_t i = 0; i < CopiedArmour.size(); ++i)
    copy.Armour[i] = Low16(IntFromText(ArmourText(values, CopiedArmour[i].Column, CopiedArmour[i].Row)));
  for (int kind = 0; kind < AmmunitionKinds; ++kind)
    for (int slot = 0; slot < WeaponSlots; ++slot)
      copy.Ammunition[size_t(kind)][size_t(slot)] = Low16(IntFromText(values.Ammunition[size_t(slot)][size_t(kind)]));
  copy.Weapons = session.Grid.CurrentWeapons;
  for (size_t i = 0; i < CopiedEdits.size(); ++i) copy.Characteristics[i] = Low16(IntFromText(values.Edit(CopiedEdits[i])));
  // The source side is kept so that a paste names the weapons from that side's list.
  copy.SourceSide = Low16(session.UnitData.UnitDataSide);
  return copy;
}

void PasteUnitData(EditorSession& session, const UnitCopy& copy, UnitDataValues& values) {
  // Only the window's texts and the grid's CurrentWeapons change here; the records change when
  // Retain runs.
  values.Name = copy.Name;
  for (size_t i = 0; i < CopiedArmour.size(); ++i)
    values.Armour[size_t(CopiedArmour[i].Row)][size_t(CopiedArmour[i].Column)] = Number(copy.Armour[i]);
  session.Grid.CurrentWeapons = copy.Weapons;
  for (int slot = 0; slot < WeaponSlots; ++slot)
    values.WeaponCells[size_t(slot)] = WeaponCellText(session.WeaponNames, copy.SourceSide, slot, copy.Weapons[size_t(slot)]);
  for (int kind = 0; kind < AmmunitionKinds; ++kind)
    for (int slot = 0; slot < WeaponSlots; ++slot)
      values.Ammunition[size_t(slot)][size_t(kind)] = Number(copy.Ammunition[size_t(kind)][size_t(slot)]);
  for (size_t i = 0; i < CopiedEdits.size(); ++i) {
    const int16_t value = copy.Characteristics[i];
    values.Edit(CopiedEdits[i]) =
        SpecOf(CopiedEdits[i]).Paste == PasteAs::Unsigned ? Number(uint16_t(value)) : Number(value);
  }
}

bool ChooseWeaponSlot(EditorSession& session, int col, int row) {
  // Only column 0, rows 1..WeaponSlots, picks a weapon slot; row 1 is slot 0.
  if (col != 0 || row < 1 || row > WeaponSlots) return false;
  // Refused while no weapon names are loaded for the window's side.
  if (!session.WeaponNames.IsLoaded(session.UnitData.UnitDataSide)) return false;
  session.UnitData.WeaponSlot = row - 1;
  return true;
}

std::optional<QString> SetChosenWeapon(EditorSession& session, int item) {
  // An item outside 0..WeaponCount-1 changes nothing.
  if (item < 0 || item >= WeaponCount) return std::nullopt;
  const UnitDataState& state = session.UnitData;
  // The choice goes to the grid's CurrentWeapons; the record gets it on the next Retain.
  session.Grid.CurrentWeapons[size_t(state.WeaponSlot)] = int16_t(item);
  return WeaponCellText(session.WeaponNames, state.UnitDataSide, state.WeaponSlot, item);
}

}  // namespace qrl::scen
