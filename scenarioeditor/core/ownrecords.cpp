/*
 * Implements the record accessors by pairing each RecordLayout lookup with a slot test. The const
 * versions return an empty span unless the slot holds its own section; the mutable versions pass
 * the lookup through. Map width, height and rows per column are derived from those spans, so an
 * absent slot counts as size 0.
 */
#include "scenarioeditor/core/ownrecords.h"

#include "gamefile/bytes.h"

namespace qrl::scen {

using namespace RecordLayout;

namespace {

template <class Span>
Span IfOwn(const GameFileSlots& fileSlots, int slot, Span record) {
  // A default-constructed span is empty, which callers read as absent.
  return SlotHoldsOwnSection(fileSlots, slot) ? record : Span();
}

// When FieldLe16 yields no value, the size reads 0.
int32_t SizeValue(std::span<const uint8_t> value) { return FieldLe16(value, 0).value_or(0); }

}  // namespace

// The mutable record accessors check the slot themselves.
std::span<uint8_t> OwnUnitRecord(GameFileSlots& fileSlots, int side, int unit) {
  return UnitRecordAt(fileSlots, side, unit);
}
std::span<const uint8_t> OwnUnitRecord(const GameFileSlots& fileSlots, int side, int unit) {
  return IfOwn(fileSlots, UnitSlot, UnitRecordAt(fileSlots, side, unit));
}
std::span<uint8_t> OwnPositionRecord(GameFileSlots& fileSlots, int side, int unit) {
  return PositionRecordAt(fileSlots, side, unit);
}
std::span<const uint8_t> OwnPositionRecord(const GameFileSlots& fileSlots, int side, int unit) {
  return IfOwn(fileSlots, PositionSlot, PositionRecordAt(fileSlots, side, unit));
}
std::span<uint8_t> OwnGameDataRecord(GameFileSlots& fileSlots) { return GameDataRecordAt(fileSlots); }
std::span<const uint8_t> OwnGameDataRecord(const GameFileSlots& fileSlots) {
  return IfOwn(fileSlots, GameDataSlot, GameDataRecordAt(fileSlots));
}
std::span<uint8_t> OwnPrestige(GameFileSlots& fileSlots) { return PrestigeAt(fileSlots); }
std::span<const uint8_t> OwnPrestige(const GameFileSlots& fileSlots) {
  return IfOwn(fileSlots, PrestigeSlot, PrestigeAt(fileSlots));
}

int32_t OwnMapWidth(const GameFileSlots& fileSlots) {
  return SizeValue(IfOwn(fileSlots, MapWidthSlot, MapWidthAt(fileSlots)));
}
int32_t OwnMapHeight(const GameFileSlots& fileSlots) {
  return SizeValue(IfOwn(fileSlots, MapHeightSlot, MapHeightAt(fileSlots)));
}

int32_t OwnRowsPerColumn(const GameFileSlots& fileSlots) {
  // An absent slot gives StrideForBaseLayerSize a size of 0.
  const int32_t size = int32_t(IfOwn(fileSlots, MapLayoutSlot, SlotBytes(fileSlots, MapLayoutSlot)).size());
  return StrideForBaseLayerSize(size);
}

std::span<const uint8_t> OwnMapHexRecord(const GameFileSlots& fileSlots, int32_t x, int32_t y, int32_t rowsPerColumn) {
  // Negative coordinates, or a row at or past rowsPerColumn, are absent before any offset is
  // computed.
  if (x < 0 || y < 0 || y >= rowsPerColumn) return {};
  // Records run column by column. With 80 rows and 20-byte records, hex (2, 5) starts at (2 × 80 +
  // 5) × 20 = 3300. The int64 arithmetic keeps a large x from overflowing.
  const int64_t offset = (int64_t(x) * rowsPerColumn + y) * MapHexRecordSize;
  return IfOwn(fileSlots, MapHexSlot, RecordInSlot(fileSlots, MapHexSlot, offset, MapHexRecordSize));
}

}  // namespace qrl::scen
