/*
 * Reads each side's weapon names from its OOB file, found by number in the OOB folder, and builds
 * the texts windows show for weapons. A file holds fixed-size name records, each ending at its
 * first zero byte. LoadOobWeaponNames fills a WeaponNameTable's names and Loaded flags per side.
 * WeaponCellText falls back to numbered texts for a side that is not loaded; WeaponListItems lists
 * whatever names the table holds.
 */
#include "scenarioeditor/core/oobnames.h"

#include <algorithm>
#include <cstring>

#include "gamefile/fileio.h"
#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"

namespace qrl::scen {

namespace {

constexpr int MinOobNumberDigits = 2;

const std::string* NameOf(const WeaponNameTable& table, int side, int weapon) {
  if (side < 0 || side >= SideCount || weapon < 0 || weapon >= WeaponCount) return nullptr;
  return &table.Names[size_t(side)][size_t(weapon)];
}

}  // namespace

std::string OobFileName(uint32_t oobNumber) {
  std::string digits = std::to_string(oobNumber);
  // Pads to at least two digits: 7 gives "OOB07", and 123 gives "OOB123".
  if (digits.size() < MinOobNumberDigits) digits.insert(0, MinOobNumberDigits - digits.size(), '0');
  return "OOB" + digits;
}

std::array<std::string, WeaponCount> ReadOobNames(std::span<const uint8_t> file) {
  std::array<std::string, WeaponCount> names;
  for (size_t i = 0; i < names.size(); ++i) {
    std::array<uint8_t, WeaponNameRecordSize> record;
    // Record bytes past the file's end, whether the whole record or its tail, are MissingOobByte.
    record.fill(MissingOobByte);
    const size_t start = i * WeaponNameRecordSize;
    if (start < file.size()) {
      const size_t present = std::min(record.size(), file.size() - start);
      std::memcpy(record.data(), file.data() + start, present);
    }
    // A name ends at the first zero; a record with no zero uses all WeaponNameRecordSize bytes.
    const auto end = std::find(record.begin(), record.end(), uint8_t(0));
    names[i].assign(record.begin(), end);
  }
  // Weapon 0 is NoWeaponName whatever the file holds.
  names[0] = NoWeaponName;
  return names;
}

std::vector<BoxMessage> LoadOobWeaponNames(const std::string& oobDir, const std::array<uint32_t, SideCount>& oobNumbers,
                                           WeaponNameTable& table) {
  std::vector<BoxMessage> boxes;
  for (int side = 0; side < SideCount; ++side) {
    const std::string name = OobFileName(oobNumbers[size_t(side)]);
    const std::optional<std::vector<uint8_t>> file = ReadFileStart(FindFileCaseBlind(oobDir, name), OobNamesBytes);
    // On failure only Loaded is cleared; Names keeps that side's earlier names.
    table.Loaded[size_t(side)] = file.has_value();
    if (!file) {
      // The box names the file as the program built it, not a case-blind match.
      boxes.push_back({OobOpenFailureBefore + oobDir + name + OobOpenFailureAfter, OobOpenFailureCaption});
      continue;
    }
    table.Names[size_t(side)] = ReadOobNames(*file);
  }
  return boxes;
}

QString WeaponCellText(const WeaponNameTable& table, int side, int slot, int weapon) {
  // With no names loaded, the text numbers the slot from 1 rather than the weapon: slot 0 gives
  // the prefix followed by "1".
  if (!table.IsLoaded(side)) return UnnamedWeaponPrefix + QString::number(slot + 1);
  const std::string* name = NameOf(table, side, weapon);
  // A weapon number outside the table shows that number.
  if (!name) return UnnamedWeaponPrefix + QString::number(weapon);
  return FromCp1252(*name);
}

QStringList WeaponListItems(const WeaponNameTable& table, int side) {
  QStringList items;
  items.reserve(WeaponCount);
  for (int i = 0; i < WeaponCount; ++i) {
    const std::string* name = NameOf(table, side, i);
    // Each item reads "i) name". For an out-of-range side, the name part is empty.
    items.push_back(QString::number(i) + QStringLiteral(") ") + (name ? FromCp1252(*name) : QString()));
  }
  return items;
}

}  // namespace qrl::scen
