/*
 * Tests the forms helpers on real Qt controls: CheckItem over a checkable QAction, the nesting
 * TWaitCursor, the scroll bar setters and key handling, and the list box click connection. Each
 * test builds its controls on the stack and drives them through triggers, QTest key presses or
 * mouse clicks. It then checks both the resulting state and how often, and in what order, the
 * handlers ran.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "forms/checkitem.h"
#include "forms/listbox.h"
#include "forms/messages.h"
#include "forms/numbers.h"
#include "forms/scrollbars.h"
#include "forms/waitcursor.h"

namespace qrl::forms {
namespace {

TEST(CheckItemTest, OneTriggerInvertsTheMarkOnce) {
  QWidget form;
  QMenu menu(&form);
  CheckItem showHexes(menu.addAction("Show Hexes"));
  int runs = 0;
  // stateSeen starts true, so the later check that it is false proves the handler really ran and
  // read the old state.
  bool stateSeen = true;
  showHexes.OnClick(&form, [&] {
    ++runs;
    stateSeen = showHexes.Checked();
    // The handler flips the state itself. The checks below show each trigger inverts the mark
    // exactly once, not twice.
    showHexes.SetChecked(!showHexes.Checked());
  });
  EXPECT_FALSE(showHexes.Checked());
  EXPECT_FALSE(showHexes.Action()->isChecked());

  showHexes.Action()->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(stateSeen);  // the handler sees the state from before the trigger
  EXPECT_TRUE(showHexes.Checked());
  EXPECT_TRUE(showHexes.Action()->isChecked());

  showHexes.Action()->trigger();
  EXPECT_FALSE(showHexes.Checked());
  EXPECT_FALSE(showHexes.Action()->isChecked());
}

TEST(CheckItemTest, TheMarkFollowsTheProgramWhenTheHandlerLeavesTheStateOrThrows) {
  // The log collects the error reported when the handler throws; exactly one entry is expected at
  // the end.
  MessageLog log;
  QWidget form;
  QAction action(&form);
  CheckItem item(&action);
  item.SetChecked(true);
  bool fail = false;
  item.OnClick(&form, [&] {
    // Parsing "x" as a number fails, so the second trigger's handler throws.
    if (fail) StrToInt("x");
  });
  action.trigger();
  // A trigger flips a checkable action by itself, yet the mark stays checked because the handler
  // left the item's state alone.
  EXPECT_TRUE(item.Checked());
  EXPECT_TRUE(action.isChecked());
  fail = true;
  action.trigger();
  EXPECT_TRUE(item.Checked());
  EXPECT_TRUE(action.isChecked());
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(WaitCursorTest, NestsAndPutsBackTheCursorShownBefore) {
  // The test expects no override cursor at its start.
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    TWaitCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      TWaitCursor inner;
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A cursor set outside any TWaitCursor must be on screen again once the wait cursor's scope
  // ends.
  QApplication::setOverrideCursor(Qt::CrossCursor);
  { TWaitCursor during; }
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // Pops the cross cursor so later tests again start with none.
  QApplication::restoreOverrideCursor();
}

TEST(ScrollBarsTest, RangesAreNeverNegativeAndChangesRunNoHandler) {
  QScrollBar bar(Qt::Horizontal);
  // The spy must see zero valueChanged signals at the end: the setters move the bar without
  // running change handlers.
  QSignalSpy changes(&bar, &QScrollBar::valueChanged);
  SetScrollMax(bar, 86);
  SetScrollPosition(bar, 40);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 86);
  EXPECT_EQ(bar.value(), 40);

  // A maximum of 10 − 14 = −4 becomes 0, and the value follows to 0.
  SetScrollMax(bar, 10 - 14);  // a map narrower than the view
  EXPECT_EQ(bar.maximum(), 0);
  EXPECT_EQ(bar.value(), 0);

  SetScrollMax(bar, 5);
  // A position of 9 above the maximum of 5 ends at 5; a position of −3 ends at 0.
  SetScrollPosition(bar, 9);  // clamped by the bar
  EXPECT_EQ(bar.value(), 5);
  SetScrollPosition(bar, -3);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(changes.count(), 0);
}

// A scroll bar of its own is a control in the Tab order that keys move as
// the framework's does, each move running its change handler.
TEST(ScrollBarsTest, ABarThatTakesTheFocusMovesByArrowsPagesAndEnds) {
  QScrollBar bar(Qt::Horizontal);
  bar.setRange(0, 50);
  bar.setSingleStep(2);
  bar.setPageStep(10);
  TakeFocusAndKeys(bar);
  EXPECT_TRUE(bar.focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(bar.focusPolicy() & Qt::ClickFocus);
  std::vector<int> handled;
  QObject::connect(&bar, &QScrollBar::valueChanged, [&](int position) { handled.push_back(position); });
  // With a step of 2 and a page of 10 on 0..50: Right 0→2, Down →4, PageDown →14, Left →12, Up
  // →10, PageUp →0 (clamped from −10), End →50, Home →0.
  const std::pair<Qt::Key, int> moves[] = {
      {Qt::Key_Right, 2}, {Qt::Key_Down, 4},    {Qt::Key_PageDown, 14}, {Qt::Key_Left, 12}, {Qt::Key_Up, 10},
      {Qt::Key_PageUp, 0}, {Qt::Key_End, 50}, {Qt::Key_Home, 0},
  };
  for (const auto& [key, position] : moves) {
    QTest::keyClick(&bar, key);
    EXPECT_EQ(bar.value(), position) << QKeySequence(key).toString().toStdString();
  }
  // Every key moved the value, so the handler ran eight times in key order.
  EXPECT_EQ(handled, std::vector<int>({2, 4, 14, 12, 10, 0, 50, 0}));
}

// OnClick of a list box: at each change of the selected item and at a click
// on the item already selected, once per click.
TEST(ListBoxClickTest, RunsOnEveryChangeAndOnAClickOnTheSelectedItem) {
  QWidget form;
  auto* list = new QListWidget(&form);
  list->addItems({"Britain", "Germany", "Italy"});
  list->resize(200, 200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  std::vector<int> rows;
  ConnectListBoxClick(list, &form, [&] { rows.push_back(list->currentRow()); });
  auto click = [&](int row) {
    // Clicks at the centre of the item's rectangle, given in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  click(1);
  // The second click on the already selected row runs the handler again, which is why 1 appears
  // twice in the expected rows.
  click(1);
  click(2);
  // A current row set by the program counts as a change and adds 0. The Down key then adds 1.
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(rows, std::vector<int>({1, 1, 2, 0, 1}));
}

TEST(ListBoxClickTest, ShowingAndFocusingTheListChooseNothing) {
  QWidget form;
  auto* list = new QListWidget(&form);
  list->addItems({"Britain", "Germany", "Italy"});
  list->resize(200, 200);
  std::vector<int> rows;
  ConnectListBoxClick(list, &form, [&] { rows.push_back(list->currentRow()); });
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Lets the pending focus events arrive before the focus is checked.
  QApplication::processEvents();
  ASSERT_TRUE(list->hasFocus());
  EXPECT_TRUE(rows.empty());
  // The item that the focus made current is chosen by the first click on it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(rows, std::vector<int>({0}));
  // A control-click on the chosen item takes the choice away: no item to run for.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(list->selectedItems().size(), 0);
  EXPECT_EQ(rows, std::vector<int>({0}));
}

}  // namespace
}  // namespace qrl::forms
