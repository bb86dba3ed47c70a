/*
 * Checks the two plain-text reports against exact expected strings. InfoTable prints a label, a
 * side line and a heading, then one padded line per grid row. DetailTable turns the texts of the
 * unit data windows into fourteen CRLF-ended lines.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "scenarioeditor/core/texttables.h"

namespace qrl::scen {
namespace {

TEST(InfoTableTest, PrintsTheGridAsShownWithPaddingThatNeverCuts) {
  CellTable cells(10, 3);
  const QStringList row1 = {"", "1A", "Panzer IV", "Hptm/Wittmann", "60", "70", "3", "4", "5", "6"};
  // The long unit number and name widen their fields instead of being cut, which pushes the later
  // columns of row 2 to the right.
  const QStringList row2 = {"", "A1234", "A name longer than 18", "L", "100", "", "", "", "", "1"};
  for (int col = 0; col < 10; ++col) {
    cells.SetCell(col, 1, row1[col]);
    cells.SetCell(col, 2, row2[col]);
  }
  const std::string expected =
      "Edit(QRL): scen001.dat \r\n"
      "Side 1   Germany vs. Russia\r\n"
      "    UN  Unit Number        Leader             Exp Mor Ral Inf Art Arm \r\n"
      "001  1A Panzer IV          Hptm/Wittmann      60  70   3   4   5   6 \r\n"
      "002 A1234 A name longer than 18 L                 100                   1 \r\n";
  // Side 1 prints as "Side 1", and the two side names are joined with " vs. ".
  EXPECT_EQ(InfoTable("Edit(QRL): scen001.dat", 1, {"Germany", "Russia"}, cells), expected);
}

TEST(DetailTableTest, FourteenLinesFromTheWindowsTexts) {
  DetailTableTexts t;
  t.Name = "Tiger";
  t.Edit(UnitEdit::UnitNumber) = "12";
  t.Edit(UnitEdit::Class) = "3";
  t.Edit(UnitEdit::Mob) = "7";
  t.Edit(UnitEdit::Country) = "5";
  t.Edit(UnitEdit::Image) = "40000";
  // Each armour cell is col*10+row, so a misplaced value is visible: column 2, row 3 prints "23".
  // The sloped rows print no fourth column.
  for (size_t col = 1; col <= 4; ++col)
    for (size_t row = 1; row <= 4; ++row) t.Armor[col][row] = QString::number(col * 10 + row);
  t.Weapons[0][1] = "88mm KwK";
  // Only weapon row 1 is filled, so rows 2 to 4 come out as lines of spaces.
  for (size_t col = 1; col <= 4; ++col) t.Weapons[col][1] = QString::number(col);
  // Each characteristic its own number, so that no two change places unseen.
  for (int e = int(UnitEdit::FC); e <= int(UnitEdit::Surv); ++e) t.Edit(UnitEdit(e)) = QString::number(e);
  const std::string table = DetailTable(t);
  const std::string expected =
      "Unit: Tiger              Unit#  12  Class   3  MOB#  7  Ctry#  5  #Img 40000  \r\n"
      "Area          Front  Sides   Rear   Sk-Tp\r\n"
      "Hull Normal     11     21     31     41\r\n"
      "Hull Sloped     12     22     32\r\n"
      "Turret Around   13     23     33     43\r\n"
      "Turret Sloped   14     24     34\r\n"
      "Weapon               HE  AP  S1  S2\r\n"
      "88mm KwK              1   2   3   4\r\n"
      "                                   \r\n"
      "                                   \r\n"
      "                                   \r\n"
      "FC  5  RoF  6  Speed  7  Swim  8  Smoke  9  Size 10  Vision 11  Stab. 12  \r\n"
      "SmkD 13  RngF 14  Radio 15  Cost 16  Lift 17  LCost 18  Men 19  Surv. 20  \r\n"
      "\r\n";
  EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace qrl::scen
