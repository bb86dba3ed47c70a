/*
 * Builds the dice window's data from a DiceTable: a sorted list of distinct countries, a
 * two-column table of one country's sets, and the roll texts of the selected set for editing.
 * CountryStats keeps that table with its headings in row 0. ChooseCountry rebuilds rows from 1 on,
 * each row holding a set's index in the DiceTable. SelectedSetEdits reads that index back from the
 * row Selected to find the set. Selected 0 means no row is chosen.
 */
#include "scenarioeditor/core/dicestats.h"

#include <algorithm>

#include "qttext/listorder.h"
#include "qttext/tabletext.h"
#include "gamefile/strtoint.h"

namespace qrl::scen {

namespace {

bool SameIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QStringList CountryList(const DiceTable& dice) {
  QStringList countries;
  for (int32_t i = 0; i < dice.DiceCount; ++i) {
    const QString& country = dice.DiceData[size_t(i)].Country;
    // Duplicates are found case-insensitively, so "France" and "FRANCE" are listed once, under the
    // spelling met first.
    bool listed = std::any_of(countries.begin(), countries.end(),
                              [&](const QString& item) { return SameIgnoringCase(item, country); });
    if (!listed) countries.append(country);
  }
  // stable_sort keeps the first-met order among names that ListBoxLess counts equal.
  std::stable_sort(countries.begin(), countries.end(), ListBoxLess);
  return countries;
}

CountryStats::CountryStats() { WriteHeadings(); }

void CountryStats::WriteHeadings() {
  Descriptions.SetCell(DescriptionIndexColumn, 0, TableText(DescriptionIndexHeading));
  Descriptions.SetCell(DescriptionTextColumn, 0, TableText(DescriptionTextHeading));
}

void CountryStats::ChooseCountry(const DiceTable& dice, const QString& country) {
  // Selected goes back to 0 before the rows are rebuilt, so an old row number never points into
  // the new rows.
  Selected = 0;
  Descriptions.SetRowCount(1);
  WriteHeadings();
  for (int32_t i = 0; i < dice.DiceCount; ++i) {
    const Dice_Data& set = dice.DiceData[size_t(i)];
    // Matching here is exact and case-sensitive.
    if (set.Country != country) continue;
    int row = Descriptions.RowCount();
    Descriptions.SetRowCount(row + 1);
    // The set's position in DiceData is stored as text, and SelectedSetEdits parses it back, so a
    // row need not share the set's position.
    Descriptions.SetCell(DescriptionIndexColumn, row, QString::number(i));
    Descriptions.SetCell(DescriptionTextColumn, row, set.Description);
  }
}

void CountryStats::ClearDescriptions() {
  Selected = 0;
  Descriptions.SetRowCount(1);
}

std::optional<RollEdits> CountryStats::SelectedSetEdits(const DiceTable& dice) const {
  if (Selected < 1) return std::nullopt;
  // A cell that does not parse, or an index LoadedSet rejects, gives nullopt.
  std::optional<int32_t> index = TryStrToInt(Descriptions.Cell(DescriptionIndexColumn, Selected).toStdString());
  const Dice_Data* set = index ? dice.LoadedSet(*index) : nullptr;
  if (!set) return std::nullopt;
  RollEdits edits;
  for (size_t j = 0; j < RollCount; ++j)
    for (size_t k = 0; k < RollValueCount; ++k) edits.Text[j][k] = QString::number(set->roll[j][k]);
  return edits;
}

}  // namespace qrl::scen
