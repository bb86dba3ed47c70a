/*
 * Tests StringGrid, a table addressed by whole-grid (col, row) coordinates that include its fixed
 * heading rows and columns. The Qt view's model holds only the data cells, so fixed row 0 appears
 * as horizontal header data and a fixed column as vertical header data. The tests cover
 * out-of-range access, resizing, and the OnSelectCell handler, which is asked before user moves
 * and may refuse them but is not asked for moves the view makes itself. They also cover cell
 * editors, Tab leaving the grid, mouse buttons and drags, column widths, range selection, and the
 * draw and heading hooks. The fixture's grid is shown and exposed so that CellRect gives real
 * viewport geometry for clicks.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "forms/messages.h"
#include "forms/stringgrid.h"

namespace qrl::forms {
namespace {

// A grid with one fixed heading row, as most of the programs' grids have.
class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Grid.SetColCount(3);
    Grid.SetRowCount(4);
    Grid.SetFixedRows(1);
    Grid.resize(400, 300);
    Grid.show();
    // Waiting for exposure gives the cells their on-screen rectangles before any click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
  }

  void Click(int col, int row) {
    // CellRect maps grid coordinates to viewport pixels. An empty rectangle fails the test instead
    // of clicking at the origin.
    QRect cell = Grid.CellRect(col, row);
    ASSERT_FALSE(cell.isEmpty()) << col << "," << row;
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }

  StringGrid Grid;
};

// (2, 3) is the last cell of the 3×4 grid. Writes past either end or at negative indices are
// ignored, reads there give "", and the counts do not change.
TEST_F(StringGridTest, CellsOutsideReadEmptyAndWritesThereAreDropped) {
  Grid.SetCell(2, 3, "x");
  Grid.SetCell(3, 0, "beyond");
  Grid.SetCell(0, 4, "beyond");
  Grid.SetCell(-1, 0, "beyond");
  EXPECT_EQ(Grid.Cell(2, 3), "x");
  EXPECT_EQ(Grid.Cell(3, 0), "");
  EXPECT_EQ(Grid.Cell(0, 4), "");
  EXPECT_EQ(Grid.Cell(0, -1), "");
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_EQ(Grid.ColCount(), 3);
}

TEST_F(StringGridTest, DroppedRowsAreGoneAndAddedRowsAreEmpty) {
  for (int row = 0; row < 4; ++row) Grid.SetCell(1, row, QString::number(row));
  // Shrinking drops the texts of the removed rows, and growing again adds empty rows rather than
  // restoring them.
  Grid.SetRowCount(2);
  EXPECT_EQ(Grid.Cell(1, 1), "1");
  EXPECT_EQ(Grid.Cell(1, 2), "");
  Grid.SetRowCount(5);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Grid.Cell(1, 1), "1");
  EXPECT_EQ(Grid.Cell(1, 2), "");
  EXPECT_EQ(Grid.Cell(1, 3), "");
  // Five grid rows less the one fixed row leaves four model rows.
  EXPECT_EQ(Grid.model()->rowCount(), 4);  // one row is the heading
  Grid.SetColCount(1);
  // Column 1 was dropped by the shrink to one column and comes back empty.
  Grid.SetColCount(3);
  EXPECT_EQ(Grid.Cell(1, 1), "");
  // A negative count clamps to zero.
  Grid.SetRowCount(-3);
  EXPECT_EQ(Grid.RowCount(), 0);
}

TEST_F(StringGridTest, FixedCellsAreHeadingsThatCannotBeSelected) {
  Grid.SetFixedCols(1);
  Grid.SetCell(0, 0, "Sec.");
  Grid.SetCell(1, 0, "File");
  Grid.SetCell(0, 1, "Main");
  Grid.SetCell(1, 1, "12");
  // With one fixed row and one fixed column, grid (1, 0) is horizontal header 0, grid (0, 1) is
  // vertical header 0 and grid (1, 1) is model index (0, 0). The corner cell (0, 0) is still
  // readable through Cell.
  EXPECT_EQ(Grid.model()->headerData(0, Qt::Horizontal).toString(), "File");
  EXPECT_EQ(Grid.model()->headerData(0, Qt::Vertical).toString(), "Main");
  EXPECT_EQ(Grid.model()->index(0, 0).data().toString(), "12");
  EXPECT_EQ(Grid.Cell(0, 0), "Sec.");
  EXPECT_EQ(Grid.Col(), 1);  // before any selection: the first data cell
  EXPECT_EQ(Grid.Row(), 1);
  // Fixed cells cannot become current, so SetCurrentCell returns false for them.
  EXPECT_FALSE(Grid.SetCurrentCell(0, 2));
  EXPECT_FALSE(Grid.SetCurrentCell(1, 0));
  EXPECT_TRUE(Grid.SetCurrentCell(2, 3));
  EXPECT_EQ(Grid.Col(), 2);
  EXPECT_EQ(Grid.Row(), 3);
}

TEST_F(StringGridTest, ColumnWidthsIncludeTheFixedColumn) {
  Grid.SetFixedCols(1);
  Grid.SetDefaultColWidth(30);
  Grid.SetColWidth(0, 60);
  Grid.SetColWidth(2, 107);
  // ColWidth counts the fixed column: ColWidth(0) is the vertical header's width, and grid column
  // n is view column n-1. A column added later gets the default width.
  EXPECT_EQ(Grid.ColWidth(0), 60);
  EXPECT_EQ(Grid.ColWidth(1), 30);
  EXPECT_EQ(Grid.ColWidth(2), 107);
  EXPECT_EQ(Grid.verticalHeader()->width(), 60);
  EXPECT_EQ(Grid.columnWidth(0), 30);
  EXPECT_EQ(Grid.columnWidth(1), 107);
  Grid.SetColCount(4);
  EXPECT_EQ(Grid.ColWidth(3), 30);
  EXPECT_EQ(Grid.columnWidth(2), 30);
}

TEST_F(StringGridTest, TheHandlerSeesTheTargetAndMayRefuseTheMove) {
  std::vector<std::pair<int, int>> asked;
  bool allow = true;
  // The handler gets the target before the move. Setting canSelect to false keeps the cursor where
  // it is.
  Grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
    asked.push_back({col, row});
    canSelect = allow;
  };
  Click(1, 2);
  EXPECT_EQ(Grid.Col(), 1);
  EXPECT_EQ(Grid.Row(), 2);
  allow = false;
  Click(2, 3);
  EXPECT_EQ(Grid.Col(), 1);
  EXPECT_EQ(Grid.Row(), 2);
  // The refused click also leaves the selection as the single cell, given as left, top, right,
  // bottom.
  EXPECT_EQ(Grid.Selection(), (GridRect{1, 2, 1, 2}));
  QTest::keyClick(&Grid, Qt::Key_Down);
  EXPECT_EQ(Grid.Row(), 2);
  EXPECT_FALSE(Grid.SetCurrentCell(0, 1));
  // The asks in order: the allowed click, the refused click, Down refused at (1,3), and
  // SetCurrentCell refused at (0,1). Column 0 is a data column here because no fixed column is
  // set.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {1, 3}, {0, 1}}), asked);
  allow = true;
  QTest::keyClick(&Grid, Qt::Key_Down);
  EXPECT_EQ(Grid.Row(), 3);
}

TEST_F(StringGridTest, MovesThatTheModelCausesAskNoHandler) {
  std::vector<std::pair<int, int>> asked;
  Grid.OnSelectCell = [&](int col, int row, bool&) { asked.push_back({col, row}); };
  {  // a grid that gets the focus as its window shows and activates
    QWidget form;
    StringGrid* other = new StringGrid(&form);
    other->SetColCount(3);
    other->SetRowCount(4);
    other->SetFixedRows(1);
    other->resize(300, 200);
    // Sharing the handler sends any asks from this grid into the same vector.
    other->OnSelectCell = Grid.OnSelectCell;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(other->Row(), 1);
  }

  struct Case {
    const char* What;
    std::function<void()> Change;
  };
  const Case cases[] = {
      {"rows removed", [&] { Grid.SetRowCount(2); }},
      {"columns removed", [&] { Grid.SetColCount(2); }},
      {"fixed rows changed", [&] { Grid.SetFixedRows(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Grid.SetColCount(3);
    Grid.SetRowCount(4);
    Grid.SetFixedRows(1);
    // The cursor starts at the last cell, so each change below removes or shifts the cell it is
    // on.
    Click(2, 3);
    ASSERT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 3}}));
    c.Change();
    // Runs queued view updates before the asks are counted.
    QApplication::processEvents();
    EXPECT_EQ(asked.size(), 1u);
    asked.clear();
  }
  Click(1, 1);  // the user's moves still ask
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(StringGridTest, AClickOnTheSelectedCellIsReportedOnlyWhenTheGridCannotBeEdited) {
  std::vector<std::pair<int, int>> asked;
  Grid.OnSelectCell = [&](int col, int row, bool&) { asked.push_back({col, row}); };
  Click(1, 2);
  Click(1, 2);
  // In a grid that cannot be edited, a second click on the current cell asks again. In an editable
  // grid it is not reported.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}), asked);
  Grid.SetEditable(true);
  Click(1, 2);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(StringGridTest, AThrowingHandlerRefusesAndIsShown) {
  MessageLog log;
  Grid.OnSelectCell = [](int, int, bool&) { throw std::runtime_error("'x' is not a valid integer value"); };
  // The exception counts as a refusal: the cursor stays on column 0 and the exception's text goes
  // to the message log.
  EXPECT_FALSE(Grid.SetCurrentCell(2, 2));
  EXPECT_EQ(Grid.Col(), 0);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Text, "'x' is not a valid integer value");
}

TEST_F(StringGridTest, AReadSeesTheTextOfAnOpenEditor) {
  Grid.SetEditable(true);
  Grid.SetCell(1, 1, "60");
  ASSERT_TRUE(Grid.SetCurrentCell(1, 1));
  Grid.setFocus();
  QTest::keyClick(&Grid, Qt::Key_F2);
  // F2 opened an editor on model index (0, 1), which is grid row 1 less the heading row.
  auto* editor = qobject_cast<QLineEdit*>(Grid.indexWidget(Grid.model()->index(0, 1)));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "75");
  // Cell reads the open editor's text while editing goes on, and SetCell writes into that editor.
  EXPECT_EQ(Grid.Cell(1, 1), "75");
  EXPECT_EQ(Grid.indexWidget(Grid.model()->index(0, 1)), editor);  // still editing
  Grid.SetCell(1, 1, "80");  // a program's write shows in the open editor
  EXPECT_EQ(editor->text(), "80");
}

// The editor holds typing over a text the cell already had: a program's
// write of that same text replaces the typing, and the next read sees it.
TEST_F(StringGridTest, AWriteOfTheTextTheCellHoldsReplacesTheTypingInItsEditor) {
  // Typing on the grid opens the editor and replaces the cell's text with what is typed.
  Grid.SetEditable(true);
  Grid.SetCell(1, 1, " -");
  ASSERT_TRUE(Grid.SetCurrentCell(1, 1));
  QTest::keyClicks(&Grid, "5");
  auto* editor = qobject_cast<QLineEdit*>(Grid.indexWidget(Grid.model()->index(0, 1)));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->text(), "5");
  // This write is not skipped just because the stored text already equals " -".
  Grid.SetCell(1, 1, " -");
  EXPECT_EQ(editor->text(), " -");
  EXPECT_EQ(Grid.Cell(1, 1), " -");
}

// Tab, Shift+Tab and Ctrl+Tab leave the grid for the window's next and
// previous control, from the grid and from an open cell editor, whose text is
// kept; the cursor stays where it was.
TEST(StringGridKeysTest, TabLeavesTheGridFromTheGridAndFromItsEditor) {
  QWidget form;
  auto* before = new QLineEdit(&form);
  auto* grid = new StringGrid(&form);
  auto* after = new QLineEdit(&form);
  grid->SetColCount(3);
  grid->SetRowCount(4);
  grid->SetFixedRows(1);
  grid->SetEditable(true);
  grid->setGeometry(0, 30, 300, 150);
  after->move(0, 190);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  struct Case {
    const char* Keys;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Editing;
    QLineEdit* Reached;
  };
  const Case cases[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, false, after},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false, before},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false, after},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, before},
      {"Tab in the editor", Qt::Key_Tab, Qt::NoModifier, true, after},
      {"Shift+Tab in the editor", Qt::Key_Backtab, Qt::ShiftModifier, true, before},
  };
  int typed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    // Each case starts from the same cursor, with the focus given as a Tab arrival.
    ASSERT_TRUE(grid->SetCurrentCell(2, 2));
    grid->setFocus(Qt::TabFocusReason);
    // A different digit for each editing case lets the kept text be told apart from an earlier
    // case's text.
    if (c.Editing) QTest::keyClicks(grid, QString::number(++typed));
    // The key goes to whatever has focus, which is the open editor in the editing cases.
    QTest::keyClick(QApplication::focusWidget(), c.Key, c.Modifiers);
    EXPECT_EQ(QApplication::focusWidget(), c.Reached);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    if (c.Editing) {
      EXPECT_EQ(grid->Cell(2, 2), QString::number(typed));
    }
  }
}

// Only a left press moves the cursor; dragging moves it across a grid that
// cannot be edited, and not across one that can: its select handler would
// run for every cell passed.
TEST_F(StringGridTest, OnlyALeftPressChoosesACellAndADragChoosesNone) {
  std::vector<std::pair<int, int>> asked;
  Grid.OnSelectCell = [&](int col, int row, bool&) { asked.push_back({col, row}); };
  // Right and middle clicks and double clicks ask nothing, and the cursor stays on its first data
  // row.
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(Grid.viewport(), button, {}, Grid.CellRect(2, 3).center());
    QTest::mouseDClick(Grid.viewport(), button, {}, Grid.CellRect(2, 3).center());
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Grid.Row(), 1);

  auto drag = [&] {
    QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, Grid.CellRect(1, 1).center());
    QTest::mouseMove(Grid.viewport(), Grid.CellRect(1, 2).center());
    QTest::mouseMove(Grid.viewport(), Grid.CellRect(1, 3).center());
    QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, Grid.CellRect(1, 3).center());
  };
  for (bool editable : {false, true}) {
    SCOPED_TRACE(editable ? "editable" : "not editable");
    Grid.SetEditable(editable);
    ASSERT_TRUE(Grid.SetCurrentCell(2, 2));
    asked.clear();
    drag();
    // In both modes only the press at (1,1) asks the handler, and the cursor ends on the press's
    // row.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Grid.Row(), 1);
  }
}

// A column shows at least as wide as its heading needs in the fonts here,
// whether the heading is in the fixed row or in row 0 of a grid without one;
// a column told to fit its texts also grows for its widest cell. ColWidth
// stays as given.
TEST_F(StringGridTest, ColumnsGrowToShowTheirHeadingsAndTheTextsTheyFit) {
  const QString wide = "A heading wider than thirty pixels";
  Grid.SetDefaultColWidth(30);
  Grid.SetCell(1, 0, wide);
  // ColWidth keeps the given 30 while the shown width grows to the heading's size hint. Column 2
  // has no wide heading and stays at 30.
  EXPECT_EQ(Grid.ColWidth(1), 30);
  EXPECT_GT(Grid.columnWidth(1), 30);
  EXPECT_GE(Grid.columnWidth(1), Grid.horizontalHeader()->sectionSizeHint(1));
  EXPECT_EQ(Grid.columnWidth(2), 30);

  Grid.SetFixedRows(0);
  Grid.SetHeadingsInFirstRow(true);
  Grid.SetCell(2, 0, wide);
  // Row 0 is still a data row here, so RowCount stays 4. The column shows its heading's size hint
  // with a pixel to spare, and the heading is copied to the header data.
  EXPECT_GE(Grid.columnWidth(2) - 1, Grid.sizeHintForIndex(Grid.model()->index(0, 2)).width());
  EXPECT_EQ(Grid.model()->headerData(2, Qt::Horizontal).toString(), wide);  // for an assistive client
  EXPECT_EQ(Grid.Cell(2, 0), wide);
  EXPECT_EQ(Grid.RowCount(), 4);

  Grid.FitColToTexts(0);
  Grid.SetCell(0, 3, wide);
  // Model row 3 is grid row 3 because no rows are fixed.
  EXPECT_GE(Grid.columnWidth(0) - 1, Grid.sizeHintForIndex(Grid.model()->index(3, 0)).width());
  Grid.SetRowCount(3);  // the row with the wide text is gone: the column shrinks back
  EXPECT_EQ(Grid.columnWidth(0), 30);
}

TEST_F(StringGridTest, AlwaysShowEditorOpensTheEditorOnSelection) {
  Grid.SetEditable(true);
  Grid.SetAlwaysShowEditor(true);
  ASSERT_TRUE(Grid.SetCurrentCell(2, 2));
  // With the editor always shown, selecting a cell opens its editor without F2. Model row 1 is
  // grid row 2.
  EXPECT_NE(qobject_cast<QLineEdit*>(Grid.indexWidget(Grid.model()->index(1, 2))), nullptr);
}

TEST_F(StringGridTest, ANotEditableGridOpensNoEditor) {
  ASSERT_TRUE(Grid.SetCurrentCell(1, 1));
  Grid.setFocus();
  QTest::keyClick(&Grid, Qt::Key_F2);
  QTest::keyClicks(&Grid, "9");
  // F2 and typing open no editor and leave the cell empty.
  EXPECT_EQ(Grid.indexWidget(Grid.model()->index(0, 1)), nullptr);
  EXPECT_EQ(Grid.Cell(1, 1), "");
}

TEST_F(StringGridTest, RangeSelectionGivesTheSelectedBlock) {
  Grid.SetRangeSelect(true);
  Click(0, 1);
  QRect target = Grid.CellRect(2, 2);
  QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, target.center());
  // Shift-click extends the block from (0, 1) to (2, 2), given as left, top, right, bottom.
  EXPECT_EQ(Grid.Selection(), (GridRect{0, 1, 2, 2}));
}

TEST_F(StringGridTest, DrawAndHeadingHooksGetGridCoordinates) {
  std::vector<std::pair<int, int>> drawn;
  Grid.OnDrawCell = [&](int col, int row, QPainter&, const QRect&) { drawn.push_back({col, row}); };
  // repaint draws at once, so the hook calls are recorded before the checks.
  Grid.viewport()->repaint();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(2, 3)), drawn.end());
  // Heading cells are not passed to OnDrawCell.
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), std::make_pair(2, 0)), drawn.end());

  int released = -1;
  Grid.OnHeadingMouseUp = [&](int col) { released = col; };
  QHeaderView* header = Grid.horizontalHeader();
  // A point five pixels into header section 2, at half the header's height. With no fixed column,
  // section 2 is grid column 2.
  QPoint overColumn2(header->sectionViewportPosition(2) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, overColumn2);
  EXPECT_EQ(released, 2);
}

}  // namespace
}  // namespace qrl::forms
