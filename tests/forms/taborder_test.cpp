// The Tab order by layout, and what an assistive client is told a window and
// a picture are.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "forms/accessibleroles.h"
#include "forms/formbase.h"
#include "forms/taborder.h"

namespace qrl::forms {
namespace {

// Each expected order is a list of indexes into Places, given in Tab order. In the first case,
// places 0 and 2 share y 120 and so make one row, read by x (92, then 142). Places 1 and 3 at y
// 148 follow, giving {0, 2, 1, 3}. In the second case, the right edit's top at 118 still counts as
// the row of the edit at 120.
TEST(LayoutOrderTest, RowsAreReadAcrossAndColumnsBesideATallControlAfterIt) {
  struct Case {
    const char* Layout;
    std::vector<QRect> Places;
    std::vector<size_t> Order;
  };
  const Case cases[] = {
      {"two rows of two edits, made column by column",
       {{92, 120, 40, 24}, {92, 148, 40, 24}, {142, 120, 40, 24}, {142, 148, 40, 24}},
       {0, 2, 1, 3}},
      {"a row whose right edit stands a little higher", {{142, 118, 40, 28}, {92, 120, 40, 24}}, {1, 0}},
      {"a column of edits with a button under it, and a tall grid right of them",
       {{300, 30, 250, 400}, {92, 8, 40, 24}, {8, 410, 100, 28}, {92, 36, 40, 24}},
       {1, 3, 2, 0}},
      {"buttons close beside a grid's rows, edits under the grid, a tall grid further right",
       {{250, 32, 144, 300}, {212, 104, 22, 22}, {8, 32, 200, 172}, {68, 220, 60, 24}, {212, 80, 22, 22}},
       {2, 4, 1, 3, 0}},
      {"a row of buttons under a grid", {{100, 300, 80, 24}, {8, 8, 300, 280}, {8, 300, 80, 24}}, {1, 2, 0}},
      {"overlapping places", {{20, 10, 50, 50}, {10, 20, 50, 50}}, {0, 1}},
  };
  // The Layout text names the case that fails.
  for (const Case& c : cases) EXPECT_EQ(LayoutOrder(c.Places), c.Order) << c.Layout;
}

// Joins a parentless QWidget with FormBase, which is handed the widget itself. This stands for a
// program window in both tests below.
class Form : public QWidget, public FormBase {
 public:
  Form() : QWidget(nullptr), FormBase(this) {}
};

// A window's Tab order follows its layout once it shows, whatever order its
// controls were made in; Shift+Tab goes back the same way.
TEST(LayoutOrderTest, AShownWindowTabsInLayoutOrder) {
  Form form;
  // The edits are made out of layout order. The Start row is at y 120, the End row at y 148 and
  // Retain below both, so creation order differs from Tab order.
  const std::pair<const char*, QRect> made[] = {
      {"EndYear", {142, 148, 40, 24}}, {"Retain", {8, 200, 80, 28}},    {"StartMonth", {92, 120, 40, 24}},
      {"EndMonth", {92, 148, 40, 24}}, {"StartYear", {142, 120, 40, 24}},
  };
  for (const auto& [name, place] : made) {
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(name);
    edit->setGeometry(place);
  }
  form.resize(300, 260);
  form.show();
  form.activateWindow();
  // The focus checks below read QApplication::focusWidget, so the test stops here if the window
  // never becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.findChild<QWidget*>("StartMonth")->setFocus();
  std::vector<QString> forward, backward;
  // Five Tabs from StartMonth pass the other four edits and wrap back to StartMonth.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward.push_back(QApplication::focusWidget()->objectName());
  }
  // Five Shift+Tabs from StartMonth walk the same cycle in reverse and end on StartMonth again.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    backward.push_back(QApplication::focusWidget()->objectName());
  }
  EXPECT_EQ(forward, std::vector<QString>({"StartYear", "EndMonth", "EndYear", "Retain", "StartMonth"}));
  EXPECT_EQ(backward, std::vector<QString>({"Retain", "EndYear", "EndMonth", "StartYear", "StartMonth"}));
}

TEST(AccessibleRoleTest, AProgramWindowIsAFrameAModalOneADialogAndAPictureAnImage) {
  // A modal-style window built the same way as Form, but on QDialog, so its role can be compared
  // with Form's.
  class ModalForm : public QDialog, public FormBase {
   public:
    ModalForm() : QDialog(nullptr), FormBase(this) {}
  };
  Form form;
  ModalForm modal;
  auto* picture = new QWidget(&form);
  // Only this child is marked as a picture. The panel made next is left unmarked, so the two can
  // be compared.
  ShowAsPicture(picture);
  auto* panel = new QWidget(&form);
  // Reads the role Qt's accessible interface reports for an object.
  auto role = [](QObject* object) { return QAccessible::queryAccessibleInterface(object)->role(); };
  EXPECT_EQ(role(&form), QAccessible::Window);
  EXPECT_EQ(role(&modal), QAccessible::Dialog);
  EXPECT_EQ(role(picture), QAccessible::Graphic);
  EXPECT_EQ(role(panel), QAccessible::Client);  // a panel is left as Qt reports it
}

}  // namespace
}  // namespace qrl::forms
