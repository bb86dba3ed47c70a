/*
 * Builds the battle summary of one side: a heading row, one row per order-of-battle unit type
 * found among that side's in-use units, and date, turn and total texts. Units are first gathered
 * into a 256-slot array indexed by their OobUnitNumber byte, so rows come out in ascending type
 * number whatever order the units stand in. Each row shows name, type, cost, alive/count and men
 * now/men at start; the summed groups feed the totals texts.
 */
#include "scenarioeditor/core/battlesummary.h"

#include <algorithm>
#include <optional>

#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/ownrecords.h"
#include "scenarioeditor/core/recordlayout.h"

namespace qrl::scen {

using namespace RecordLayout;

namespace {

// One slot per value of the unit record's OobUnitNumber byte, so any byte value indexes the groups
// array.
constexpr int UnitTypeCount = 256;

// Accumulates one unit type; a Count of 0 marks an unused slot, and Name comes from the first unit
// of the type met.
struct Group {
  QString Name;
  int64_t Count = 0, Alive = 0, MenNow = 0, MenAtStart = 0, Cost = 0, Damage = 0;
};

struct Totals {
  int64_t Count = 0, Alive = 0, MenNow = 0, MenAtStart = 0, Cost = 0, Damage = 0;
};


// A game-data byte as decimal text, or AbsentRecordText when the field can't be read, so the date
// and turn lines still show.
QString ByteText(std::span<const uint8_t> record, int32_t offset) {
  const auto value = FieldByte(record, offset);
  return value ? QString::number(*value) : TableText(AbsentRecordText);
}

// A unit counts as alive while it has men left; Damage is summed here but reaches only the totals,
// not a row.
void AddUnit(Group& group, std::span<const uint8_t> unit) {
  if (group.Count == 0) group.Name = FromCp1252(UnitName(unit));
  const uint8_t menNow = unit[Unit::MenNow];
  ++group.Count;
  group.MenNow += menNow;
  group.MenAtStart += unit[Unit::MenAtStart];
  group.Damage += unit[Unit::Damage];
  group.Cost += UnitCost(unit);
  if (menNow > 0) ++group.Alive;
}

}  // namespace

// Dearer classes cost half again, rounded down, before the multiply: cost 7, a dearer class and
// CostCount 4 give (7 + 3) * 4 = 40. Unreadable fields read as zero.
int64_t UnitCost(std::span<const uint8_t> unit) {
  const int64_t cost = FieldByteOrZero(unit, Unit::Cost);
  const int unitClass = FieldByteOrZero(unit, Unit::Class);
  const bool dearer = std::find(DearerClasses.begin(), DearerClasses.end(), unitClass) != DearerClasses.end();
  return (dearer ? cost + cost / 2 : cost) * FieldByteOrZero(unit, Unit::CostCount);
}

BattleSummary ComputeBattleSummary(const GameFileSlots& fileSlots, int side, int unitCount,
                                   const std::array<QString, 2>& sideNames) {
  BattleSummary summary;
  for (int col = 0; col < SummaryColumnCount; ++col) summary.Rows.SetCell(col, 0, TableText(SummaryHeadings[size_t(col)]));

  const auto gameData = OwnGameDataRecord(fileSlots);
  summary.DateText = "Date: " + ByteText(gameData, GameData::Month) + "/" + ByteText(gameData, GameData::Year);
  summary.TurnText = "Turns: " + ByteText(gameData, GameData::Turn) + "/" + ByteText(gameData, GameData::MaxTurns);

  std::array<Group, UnitTypeCount> groups;
  int groupCount = 0;
  // A side other than 0 or 1 yields no units; the count is clamped to 0..UnitsPerSide.
  const int units = (side == 0 || side == 1) ? std::clamp(unitCount, 0, UnitsPerSide) : 0;
  for (int u = 0; u < units; ++u) {
    const auto unit = OwnUnitRecord(fileSlots, side, u);
    // Absent records and records whose InUse byte is 0 stay out of every group and total.
    if (unit.empty() || unit[Unit::InUse] == 0) continue;
    Group& group = groups[unit[Unit::OobUnitNumber]];
    if (group.Count == 0) ++groupCount;
    AddUnit(group, unit);
  }

  // One heading row plus one row per non-empty group, counted during the gather pass so the table
  // is sized before it is filled.
  summary.Rows.SetRowCount(1 + groupCount);
  Totals totals;
  int row = 1;
  for (int type = 0; type < UnitTypeCount; ++type) {
    const Group& g = groups[size_t(type)];
    if (g.Count == 0) continue;
    summary.Rows.SetCell(0, row, g.Name);
    summary.Rows.SetCell(1, row, QString::number(type));
    summary.Rows.SetCell(2, row, QString::number(g.Cost));
    summary.Rows.SetCell(3, row, QString::number(g.Alive) + "/" + QString::number(g.Count));
    summary.Rows.SetCell(4, row, QString::number(g.MenNow) + "/" + QString::number(g.MenAtStart));
    ++row;
    totals.Count += g.Count;
    totals.Alive += g.Alive;
    totals.MenNow += g.MenNow;
    totals.MenAtStart += g.MenAtStart;
    totals.Cost += g.Cost;
    totals.Damage += g.Damage;
  }

  summary.MenText = "Men  " + QString::number(totals.MenAtStart);
  // Killed figures are differences: 120 men at start and 85 now give 35 killed; a unit with 0 men
  // counts as killed.
  summary.MenKilledText = "Men Killed  " + QString::number(totals.MenAtStart - totals.MenNow);
  summary.TotalUnitsText = "Total Units  " + QString::number(totals.Count);
  summary.UnitsKilledText = "Units Killed  " + QString::number(totals.Count - totals.Alive);
  summary.CostText = "Cost " + QString::number(totals.Cost);
  summary.DamageText = "Damage " + QString::number(totals.Damage);
  summary.CountryText = sideNames[0] + " vs. " + sideNames[1];
  return summary;
}

}  // namespace qrl::scen
