/*
 * Keeps the position list's table in step with the unit records and the main grid: grid row 0
 * holds the headings, and grid row r + 1 shows unit RowUnitMap[r] of list.Side. A row's selection
 * is held twice, as the mark at the end of its label cell and as the unit's entry in UnitSelected;
 * SetMark changes both, RowMarked reads only the cell, and a refill with marks rebuilds the labels
 * from UnitSelected. Select, drop and reset change only cells, while RetainPositions and
 * SetSelectedProperty write into the records. Any refill (sort, Set) reloads X, Y and Hid. from
 * the records, replacing values not yet retained.
 */
#include "scenarioeditor/core/positionlist.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "gamefile/bytes.h"
#include "gamefile/strtoint.h"
#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/ownrecords.h"

namespace qrl::scen {

using namespace RecordLayout;

namespace {

// The two values an entry of UnitSelected takes.
constexpr int32_t Unselected = 0;
constexpr int32_t Selected = 1;

// Drop candidates are int64 and can leave the int32 range, e.g. a centre of 2147483647 plus an
// offset of 5 gives 2147483652, shown as 2147483647.
int32_t ClampTo32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// SideCount is 2, so only sides 0 and 1 pass.
bool ValidSide(int side) { return side >= 0 && side < SideCount; }

// Row 0 is the heading row, so the table must already have at least one row.
void WriteHeadings(CellTable& cells) {
  for (int col = 0; col < PositionColumnCount; ++col) cells.SetCell(col, 0, TableText(PositionHeadings[size_t(col)]));
}

// X and Y of a present position record, signed.
void ShowXY(CellTable& cells, int row, std::span<const uint8_t> position) {
  // The span must be non-empty: the fields are read through data() with no size check, which is
  // why FillPositionCells tests for an absent record first.
  cells.SetCell(PosXColumn, row, QString::number(ReadLe16Signed(position.data() + Position::X)));
  cells.SetCell(PosYColumn, row, QString::number(ReadLe16Signed(position.data() + Position::Y)));
}

void FillPositionCells(CellTable& cells, int row, std::span<const uint8_t> position) {
  if (position.empty()) {
    for (int col : {PosXColumn, PosYColumn, PosHiddenColumn}) cells.SetCell(col, row, TableText(AbsentRecordText));
    return;
  }
  ShowXY(cells, row, position);
  // The hidden byte is shown as stored, so a 5 shows as 5 even though RetainPositions only ever
  // writes 0 or 1.
  cells.SetCell(PosHiddenColumn, row, QString::number(position[Position::Hidden]));
}

QString PropertyText(const PositionSource& source, int side, int unit) {
  // Offsets beyond the unit record, like an absent record, make FieldByte give nullopt and the
  // cell shows the absent text.
  if (source.PropertyOffset == NoProperty) return TableText(NoPropertyText);
  const auto value = FieldByte(OwnUnitRecord(source.Slots, side, unit), source.PropertyOffset);
  return value ? QString::number(*value) : TableText(AbsentRecordText);
}

// The main grid is indexed by unit (row unit + 1), not by list row; withMark is false only for the
// rebuild, so labels start unmarked while UnitSelected keeps its flags.
void FillRow(PositionList& list, const PositionSource& source, int r, bool withMark) {
  const int row = r + 1;
  const int unit = list.RowUnitMap[size_t(r)];
  CellTable& cells = list.Cells;
  cells.SetCell(PosNumberColumn, row, QString::number(unit));
  QString label = source.MainCells.Cell(UnitLabelColumn, unit + 1);
  if (withMark && list.UnitSelected[size_t(unit)]) label += SelectionMark;
  cells.SetCell(PosLabelColumn, row, label);
  cells.SetCell(PosNameColumn, row, source.MainCells.Cell(UnitNameColumn, unit + 1));
  FillPositionCells(cells, row, OwnPositionRecord(source.Slots, list.Side, unit));
  cells.SetCell(PosPropertyColumn, row, PropertyText(source, list.Side, unit));
}

int UnitOfRow(const PositionList& list, int r) { return list.RowUnitMap[size_t(r)]; }
QString LabelOfRow(const PositionList& list, int r) { return list.Cells.Cell(PosLabelColumn, r + 1); }
// A row's selection is read from its label cell; UnitSelected is only consulted on a refill.
bool RowMarked(const PositionList& list, int r) { return IsMarked(LabelOfRow(list, r)); }

void SetMark(PositionList& list, int r, bool on) {
  QString label = LabelOfRow(list, r);
  // The mark is added at most once and removed as its single character with chop(1), so toggling
  // never stacks marks.
  if (on && !IsMarked(label)) label += SelectionMark;
  if (!on && IsMarked(label)) label.chop(1);
  list.Cells.SetCell(PosLabelColumn, r + 1, label);
  list.UnitSelected[size_t(UnitOfRow(list, r))] = uint8_t(on ? Selected : Unselected);
}

bool HasPosition(const PositionList& list, const GameFileSlots& fileSlots, int r) {
  return !OwnPositionRecord(fileSlots, list.Side, UnitOfRow(list, r)).empty();
}

// Runs action(r, position record) for every row whose unit has a position
// record, in list order; true when rows without one were skipped.
template <class Slots, class RowAction>
bool ForRowsWithPosition(const PositionList& list, Slots& fileSlots, RowAction action) {
  bool skipped = false;
  for (int r = 0; r < list.Rows; ++r) {
    // With mutable slots the span is writable, which is what lets RetainPositions write through
    // this same loop.
    const auto position = OwnPositionRecord(fileSlots, list.Side, UnitOfRow(list, r));
    if (position.empty())
      skipped = true;
    else
      action(r, position);
  }
  return skipped;
}

// One candidate of a drop: the side of each offset, then the offsets, drawn in that order.
struct Candidate {
  // 64-bit so that a centre plus an offset cannot overflow before ClampTo32.
  int64_t X, Y;
};
Candidate DrawCandidate(int64_t cx, int64_t cy, const DropInput& input, RandomSource& random) {
  // The draw order (x side, y side, x offset, y offset) fixes which value of the random source
  // goes where. The range edits are parsed on each draw, so a non-integer range throws at the
  // first marked row. Example: centre x 10, sx 0, ox 2 gives x 8.
  const int32_t sx = random.RandomBelow(2);
  const int32_t sy = random.RandomBelow(2);
  const int64_t ox = random.RandomBelow(IntFromText(input.RangeX));
  const int64_t oy = random.RandomBelow(IntFromText(input.RangeY));
  return {sx != 0 ? cx + ox : cx - ox, sy != 0 ? cy + oy : cy - oy};
}

// Only compared, never shown, so no square root is needed.
int64_t SquaredDistance(const Candidate& c, int64_t cx, int64_t cy) {
  return (c.X - cx) * (c.X - cx) + (c.Y - cy) * (c.Y - cy);
}

}  // namespace

int32_t SelectedPropertyOffset(const QString& text) {
  // Exact, case-sensitive match against the 16 names; the first match wins.
  for (const UnitProperty& property : UnitProperties)
    if (text == TableText(property.Name)) return property.Offset;
  return NoProperty;
}

bool IsMarked(const QString& label) { return label.endsWith(SelectionMark); }

void RebuildPositionList(PositionList& list, const PositionSource& source, int side, int unitCount) {
  // An invalid side leaves an empty list: NoSide and zero rows.
  list.Side = ValidSide(side) ? side : NoSide;
  // A unitCount of 500 gives 400 rows, and -3 gives 0.
  list.Rows = list.Side == NoSide ? 0 : std::clamp(unitCount, 0, UnitsPerSide);
  // Resets every one of the UnitSlotCount entries to unit order, not just the first Rows.
  std::iota(list.RowUnitMap.begin(), list.RowUnitMap.end(), 0);
  list.Cells.SetRowCount(list.Rows + 1);
  WriteHeadings(list.Cells);
  for (int r = 0; r < list.Rows; ++r) FillRow(list, source, r, false);
}

void FillPositionGrid(PositionList& list, const PositionSource& source) {
  for (int r = 0; r < list.Rows; ++r) FillRow(list, source, r, true);
}

bool TakeMainGridTexts(PositionList& list, const CellTable& mainCells) {
  bool changed = false;
  // Writes only differing text, so changed reports a real edit and an unchanged main grid leaves
  // the list untouched.
  auto take = [&](int col, int row, const QString& text) {
    if (list.Cells.Cell(col, row) == text) return;
    list.Cells.SetCell(col, row, text);
    changed = true;
  };
  for (int r = 0; r < list.Rows; ++r) {
    const int unitRow = UnitOfRow(list, r) + 1;
    QString label = mainCells.Cell(UnitLabelColumn, unitRow);
    // The mark comes from the row's current label, not from UnitSelected.
    if (RowMarked(list, r)) label += SelectionMark;
    take(PosLabelColumn, r + 1, label);
    take(PosNameColumn, r + 1, mainCells.Cell(UnitNameColumn, unitRow));
  }
  return changed;
}

void ToggleRowSelection(PositionList& list, int row) {
  // row is a grid row; the heading row 0 and rows past Rows are ignored.
  const int r = row - 1;
  if (r < 0 || r >= list.Rows) return;
  SetMark(list, r, !RowMarked(list, r));
}

bool SelectInBox(PositionList& list, const GameFileSlots& fileSlots, const RubberBox& box) {
  if (!box.BoxDrawn) return false;
  return ForRowsWithPosition(list, fileSlots, [&](int r, std::span<const uint8_t>) {
    // Positions are read from the cells, so a drop not yet retained is what the box tests; a
    // non-integer cell throws.
    const int32_t x = IntFromText(list.Cells.Cell(PosXColumn, r + 1));
    const int32_t y = IntFromText(list.Cells.Cell(PosYColumn, r + 1));
    if (InsideBox(box, x, y) && !RowMarked(list, r)) SetMark(list, r, true);
  });
}

void UnselectAll(PositionList& list) {
  for (int r = 0; r < list.Rows; ++r)
    if (RowMarked(list, r)) SetMark(list, r, false);
}

void SortPositionGrid(PositionList& list, const PositionSource& source, int column) {
  // Column 6 (Prop.) and anything out of range leave the list unchanged.
  if (column < 0 || column >= SortableColumnCount) return;
  // Clears all entries, then records the marks visible now, so the refill below shows the same
  // selection.
  list.UnitSelected.fill(Unselected);
  for (int r = 0; r < list.Rows; ++r)
    if (RowMarked(list, r)) list.UnitSelected[size_t(UnitOfRow(list, r))] = Selected;
  // Unit order first, so the keys below can be read with row u + 1 as unit u.
  std::iota(list.RowUnitMap.begin(), list.RowUnitMap.end(), 0);
  FillPositionGrid(list, source);

  // The keys are read once from the list in unit order (row u + 1 shows unit
  // u), before any entry moves, so RowUnitMap always matches the rows shown.
  std::vector<int> order(size_t(list.Rows));
  std::iota(order.begin(), order.end(), 0);
  if (column == PosNameColumn) {
    std::vector<std::string> names;
    for (int u = 0; u < list.Rows; ++u) names.push_back(ToCp1252(list.Cells.Cell(column, u + 1)));
    // Names compare as Windows-1252 byte strings; stable_sort keeps unit order among equal names.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[size_t(a)] < names[size_t(b)]; });
  } else {
    // Numbers; a row without a value sorts after every number.
    constexpr int64_t Last = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> keys;
    for (int u = 0; u < list.Rows; ++u) {
      const QString cell = list.Cells.Cell(column, u + 1);
      // Marked labels get key 0 and unmarked 1, so marked rows come first.
      if (column == PosLabelColumn)
        keys.push_back(IsMarked(cell) ? 0 : 1);
      else if (column != PosNumberColumn && OwnPositionRecord(source.Slots, list.Side, u).empty())
        keys.push_back(Last);
      else
        keys.push_back(IntFromText(cell));
    }
    // Example: keys 5, Last, 2 for units 0, 1, 2 give the order 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
  }
  // order[r] is the unit index for list row r.
  for (int r = 0; r < list.Rows; ++r) list.RowUnitMap[size_t(r)] = order[size_t(r)];
  FillPositionGrid(list, source);
}

bool DropSelected(PositionList& list, const GameFileSlots& fileSlots, const DropInput& input, RandomSource& random) {
  // Parsed once before the loop; a non-integer drop point throws before any cell changes.
  const int64_t cx = IntFromText(input.DropX);
  const int64_t cy = IntFromText(input.DropY);
  bool skipped = false;
  for (int r = 0; r < list.Rows; ++r) {
    if (!RowMarked(list, r)) continue;
    if (!HasPosition(list, fileSlots, r)) {
      skipped = true;
      continue;
    }
    // One draw, then Density more, keeping the nearest; a Density of 0 or less gives one draw.
    // Strict < keeps the earlier of equals. Example around (100, 100): (103, 100) at 9 gives way
    // to (101, 98) at 5.
    Candidate kept = DrawCandidate(cx, cy, input, random);
    int64_t keptDistance = SquaredDistance(kept, cx, cy);
    for (int k = 0; k < input.Density; ++k) {
      const Candidate next = DrawCandidate(cx, cy, input, random);
      const int64_t distance = SquaredDistance(next, cx, cy);
      if (distance < keptDistance) {
        kept = next;
        keptDistance = distance;
      }
    }
    list.Cells.SetCell(PosXColumn, r + 1, QString::number(ClampTo32(kept.X)));
    list.Cells.SetCell(PosYColumn, r + 1, QString::number(ClampTo32(kept.Y)));
  }
  return skipped;
}

bool ResetPositions(PositionList& list, const GameFileSlots& fileSlots) {
  // Only X and Y are reread; the Hid. cells keep their text.
  return ForRowsWithPosition(list, fileSlots,
                             [&](int r, std::span<const uint8_t> position) { ShowXY(list.Cells, r + 1, position); });
}

bool RetainPositions(const PositionList& list, GameFileSlots& fileSlots) {
  return ForRowsWithPosition(list, fileSlots, [&](int r, std::span<uint8_t> position) {
    const int row = r + 1;
    // The cast keeps the low 16 bits: 70000 is stored as 4464, and -1 as 65535, which reads back
    // as -1.
    SetFieldLe16(position, Position::X, uint16_t(IntFromText(list.Cells.Cell(PosXColumn, row))));
    SetFieldLe16(position, Position::Y, uint16_t(IntFromText(list.Cells.Cell(PosYColumn, row))));
    // Any nonzero hidden cell is stored as 1.
    SetFieldByte(position, Position::Hidden, IntFromText(list.Cells.Cell(PosHiddenColumn, row)) != 0 ? 1 : 0);
  });
}

bool ListShowsStoredPositions(const PositionList& list, const GameFileSlots& fileSlots) {
  bool same = true;
  ForRowsWithPosition(list, fileSlots, [&](int r, std::span<const uint8_t> position) {
    // A scratch two-row table formats the record exactly as a refill would, so the comparison is
    // of texts.
    CellTable stored(PositionColumnCount, 2);
    FillPositionCells(stored, 1, position);
    for (int col : {PosXColumn, PosYColumn, PosHiddenColumn})
      same = same && stored.Cell(col, 1) == list.Cells.Cell(col, r + 1);
  });
  return same;
}

SetOutcome SetSelectedProperty(PositionList& list, GameFileSlots& fileSlots, const CellTable& mainCells,
                               const QString& minText, const QString& maxText, int32_t propertyOffset,
                               RandomSource& random) {
  // Both edits are parsed before the property is checked, so bad text throws even with no property
  // named.
  const int64_t min = IntFromText(minText);
  const int64_t max = IntFromText(maxText);
  // Example: min 10, max 20 gives n 11, for values 10 to 20.
  const int64_t n = max - min + 1;
  SetOutcome outcome;
  if (propertyOffset == NoProperty) return outcome;
  // Ran is set even when no row is marked.
  outcome.Ran = true;
  for (int r = 0; r < list.Rows; ++r) {
    if (!RowMarked(list, r)) continue;
    const auto unit = OwnUnitRecord(fileSlots, list.Side, UnitOfRow(list, r));
    if (unit.empty()) {
      outcome.SkippedUnits = true;
      continue;
    }
    const int64_t value = min + random.RandomBelowWide(n);
    // Only the low 8 bits are stored: 300 becomes 44.
    SetFieldByte(unit, propertyOffset, uint8_t(uint64_t(value) & 0xFF));
    SetFieldByte(unit, Unit::Changed, 1);
  }
  // The refill shows the new property bytes, and it also reloads every position from the records.
  FillPositionGrid(list, PositionSource{fileSlots, mainCells, propertyOffset});
  return outcome;
}

}  // namespace qrl::scen
