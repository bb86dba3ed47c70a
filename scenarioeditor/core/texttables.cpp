/*
 * Builds the two text tables by joining fixed headings with screen texts converted to Windows-1252
 * and padded to column widths the way printf field widths would pad them. The info table is a
 * label line, a side line and a heading line, then one line per grid row from 1 with a three-digit
 * row number. The detail table prints the name and identity edits, the armour grid, the weapons
 * grid and two lines of characteristics, and ends with a blank line.
 */
#include "scenarioeditor/core/texttables.h"

#include <algorithm>

#include "qttext/cp1252text.h"

namespace qrl::scen {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// printf's "%Ns" (right-aligned) and "%-Ns" (left-aligned) over bytes: pads
// to width, never cuts.
std::string Pad(const QString& text, size_t width, bool left) {
  std::string bytes = ToCp1252(text);
  // A text as long as the width or longer comes back whole: "Panther" at width 3 stays "Panther",
  // pushing the later columns right.
  if (bytes.size() >= width) return bytes;
  std::string fill(width - bytes.size(), ' ');
  return left ? bytes + fill : fill + bytes;
}
std::string Right(const QString& text, size_t width) { return Pad(text, width, false); }
std::string Left(const QString& text, size_t width) { return Pad(text, width, true); }

constexpr int InfoFormationColumn = 1;
constexpr int InfoUnitNameColumn = 2;
constexpr int InfoLeaderColumn = 3;
constexpr int InfoFirstValueColumn = 4;
constexpr int InfoLastValueColumn = 9;
constexpr int InfoNameWidth = 18;

std::string RowNumber(int row) {
  std::string digits = std::to_string(row);
  // Pads with zeros to three digits: 7 gives "007", while 1234 stays "1234".
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string InfoTable(const QString& fileLabel, int side, const std::array<QString, 2>& sideNames,
                      const CellTable& cells) {
  // The label line keeps a space before its line end.
  std::string out = ToCp1252(fileLabel) + " " + std::string(LineEnd);
  out += "Side " + std::to_string(side) + " ";
  out += "  " + ToCp1252(sideNames[0]) + " vs. " + ToCp1252(sideNames[1]) + std::string(LineEnd);
  out += "    UN  Unit Number        Leader             ";
  out += "Exp Mor Ral Inf Art Arm " + std::string(LineEnd);
  // Starts at row 1 because row 0 of the grid holds headings; a grid with only its heading row
  // yields the three header lines and nothing more.
  for (int row = 1; row < cells.RowCount(); ++row) {
    out += RowNumber(row) + " ";
    out += Right(cells.Cell(InfoFormationColumn, row), 3) + " ";
    out += Left(cells.Cell(InfoUnitNameColumn, row), InfoNameWidth) + " ";
    // The leader gets no separator after its 18 characters; the six values of columns 4..9 follow,
    // each three wide and trailed by a space.
    out += Left(cells.Cell(InfoLeaderColumn, row), InfoNameWidth);
    for (int col = InfoFirstValueColumn; col <= InfoLastValueColumn; ++col) out += Right(cells.Cell(col, row), 3) + " ";
    out += LineEnd;
  }
  return out;
}

std::string DetailTable(const DetailTableTexts& t) {
  const std::string end(LineEnd);
  std::string out = "Unit: " + Left(t.Name, 17) + "  ";
  out += "Unit# " + Right(t.Edit(UnitEdit::UnitNumber), 3) + "  ";
  out += "Class " + Right(t.Edit(UnitEdit::Class), 3) + "  ";
  out += "MOB# " + Right(t.Edit(UnitEdit::Mob), 2) + "  ";
  out += "Ctry# " + Right(t.Edit(UnitEdit::Country), 2) + "  ";
  out += "#Img " + Right(t.Edit(UnitEdit::Image), 3) + "  " + end;
  out += "Area          Front  Sides   Rear   Sk-Tp" + end;

  // The sloped rows hold three armour values, the others four.
  struct ArmorLine {
    const char* Title;
    int Row;
    int LastColumn;
  };
  constexpr ArmorLine ArmorLines[] = {
      {"Hull Normal  ", 1, 4}, {"Hull Sloped  ", 2, 3}, {"Turret Around", 3, 4}, {"Turret Sloped", 4, 3}};
  for (const ArmorLine& line : ArmorLines) {
    out += line.Title;
    // Armor is indexed [column][row]: column 1 is three wide after two spaces, later columns five
    // wide, so sloped rows print Front, Sides and Rear while the others add Sk-Tp.
    out += "  " + Right(t.Armor[1][size_t(line.Row)], 3);
    for (int col = 2; col <= line.LastColumn; ++col) out += "  " + Right(t.Armor[size_t(col)][size_t(line.Row)], 5);
    out += end;
  }

  out += "Weapon               HE  AP  S1  S2" + end;
  // Rows 1..4 of the weapons grid: column 0 is the name padded to 20, columns 1..4 the four
  // two-wide values.
  for (size_t row = 1; row <= 4; ++row) {
    out += Left(t.Weapons[0][row], 20);
    out += " " + Right(t.Weapons[1][row], 2) + "  " + Right(t.Weapons[2][row], 2) + "  " + Right(t.Weapons[3][row], 2) +
           "  " + Right(t.Weapons[4][row], 2);
    out += end;
  }

  // The characteristics, two lines of eight.
  struct Field {
    const char* Label;
    UnitEdit Edit;
  };
  constexpr Field FieldLines[2][8] = {
      {{"FC", UnitEdit::FC}, {"RoF", UnitEdit::RoF}, {"Speed", UnitEdit::Speed}, {"Swim", UnitEdit::Swim},
       {"Smoke", UnitEdit::Smoke}, {"Size", UnitEdit::Size}, {"Vision", UnitEdit::Vision}, {"Stab.", UnitEdit::Stab}},
      {{"SmkD", UnitEdit::SmkD}, {"RngF", UnitEdit::RngF}, {"Radio", UnitEdit::Radio}, {"Cost", UnitEdit::Cost},
       {"Lift", UnitEdit::Lift}, {"LCost", UnitEdit::LCost}, {"Men", UnitEdit::Men}, {"Surv.", UnitEdit::Surv}}};
  for (const auto& line : FieldLines) {
    // Each field prints as its label, a space, a two-wide value and two spaces, eight fields to a
    // line.
    for (const Field& field : line) out += std::string(field.Label) + " " + Right(t.Edit(field.Edit), 2) + "  ";
    out += end;
  }
  // This blank line is the fourteenth: one name line, the armour heading, four armour lines, the
  // weapon heading, four weapon lines and two field lines come first.
  out += end;
  return out;
}

}  // namespace qrl::scen
