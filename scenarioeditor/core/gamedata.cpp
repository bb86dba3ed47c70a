/*
 * Converts between the window's texts and the game data record and prestige bytes of the loaded
 * file. ReadGameData fills texts only from records whose slot holds its own section; anything else
 * keeps the absent text. RetainGameData parses the texts back, writes their low bytes and skips
 * absent records. SameValues compares the texts alone.
 */
#include "scenarioeditor/core/gamedata.h"

#include "gamefile/strtoint.h"
#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/ownrecords.h"
#include "scenarioeditor/core/recordlayout.h"

namespace qrl::scen {

using namespace RecordLayout;

namespace {

constexpr int32_t PrestigeBase = 256;

// Casting through uint64_t keeps the low 8 bits of negatives too: -1 gives 255, and 300 gives 44.
uint8_t LowByte(int64_t value) { return uint8_t(uint64_t(value) & 0xFF); }

}  // namespace

GameDataTexts::GameDataTexts() {
  const QString absent = TableText(AbsentRecordText);
  Bytes.fill(absent);
  Prestige = absent;
  Description = absent;
  for (int col = 0; col < VictoryColumnCount; ++col) {
    Victory.SetCell(col, 0, TableText(VictoryHeadings[size_t(col)]));
    // Rows 1 to VictoryShownEntries start absent; row 0 holds the headings.
    for (int row = 1; row <= VictoryShownEntries; ++row) Victory.SetCell(col, row, absent);
  }
}

bool SameValues(const GameDataTexts& a, const GameDataTexts& b) {
  return a.Bytes == b.Bytes && a.Prestige == b.Prestige && a.Description == b.Description && a.Victory == b.Victory;
}

GameDataTexts ReadGameData(const GameFileSlots& fileSlots) {
  GameDataTexts texts;
  const auto record = OwnGameDataRecord(fileSlots);
  texts.GameDataPresent = !record.empty();
  if (texts.GameDataPresent) {
    for (size_t i = 0; i < GameDataByteFields.size(); ++i)
      texts.Bytes[i] = QString::number(record[size_t(GameDataByteFields[i].Offset)]);
    texts.Description = FromCp1252(FieldText(record, GameData::Description, GameData::DescriptionSize));
    for (int col = 0; col < VictoryColumnCount; ++col)
      for (int i = 0; i < VictoryShownEntries; ++i)
        texts.Victory.SetCell(col, i + 1, QString::number(record[size_t(VictoryArrays[size_t(col)] + i)]));
  }
  const auto prestige = OwnPrestige(fileSlots);
  texts.PrestigePresent = !prestige.empty();
  // The prestige is two little-endian bytes: bytes 44 and 1 give 44 + 256 × 1 = 300.
  if (texts.PrestigePresent) texts.Prestige = QString::number(prestige[0] + PrestigeBase * prestige[1]);
  return texts;
}

bool RetainGameData(GameFileSlots& fileSlots, const GameDataTexts& texts) {
  const auto record = OwnGameDataRecord(fileSlots);
  const auto prestige = OwnPrestige(fileSlots);
  if (!record.empty())
    for (size_t i = 0; i < GameDataByteFields.size(); ++i)
      SetFieldByte(record, GameDataByteFields[i].Offset, LowByte(IntFromText(texts.Bytes[i])));
  if (!prestige.empty()) {
    const int32_t value = IntFromText(texts.Prestige);
    // For 300, the low byte is 300 % 256 = 44 and the high byte is 300 / 256 = 1. For -1, C++
    // truncation gives -1 and 0, stored as 255 and 0.
    SetFieldByte(prestige, 0, LowByte(value % PrestigeBase));
    SetFieldByte(prestige, 1, LowByte(value / PrestigeBase));
  }
  if (!record.empty()) {
    SetFieldText(record, GameData::Description, GameData::DescriptionSize, ToCp1252(texts.Description));
    for (int col = 0; col < VictoryColumnCount; ++col)
      for (int i = 0; i < VictoryShownEntries; ++i)
        SetFieldByte(record, VictoryArrays[size_t(col)] + i, LowByte(IntFromText(texts.Victory.Cell(col, i + 1))));
  }
  // True when either the record or the prestige was absent, so its texts were not stored.
  return record.empty() || prestige.empty();
}

}  // namespace qrl::scen
