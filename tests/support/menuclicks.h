#pragma once
// Choosing a menu item as a user does: a click on its menu's title in the
// window's menu bar opens the menu, a click on the item chooses it. The
// window must be shown and active.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace qrl::test {

inline void ClickMenuItem(QMenuBar& bar, QAction& item) {
  for (QAction* title : bar.actions()) {
    QMenu* menu = title->menu();
    if (!menu || !menu->actions().contains(&item)) continue;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << item.text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&item).center());
    return;
  }
  ADD_FAILURE() << "no menu holds " << item.text().toStdString();
}

}  // namespace qrl::test
