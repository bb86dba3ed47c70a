// Every window of QrlEd, as the program creates it, opened over a loaded
// saved game, read as an assistive client and a user see it and walked with
// the keyboard alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/commentform.h"
#include "scenarioeditor/ui/dumpform.h"
#include "scenarioeditor/ui/hexform.h"
#include "scenarioeditor/ui/positionform.h"
#include "scenarioeditor/ui/summaryform.h"
#include "scenarioeditor/ui/turnsform.h"
#include "scenarioeditor/ui/weaponsform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"
#include "tests/support/windowrules.h"

namespace qrl::scenui::test {
namespace {

TEST(QrlEdWindowsTest, EveryWindowIsNamedAndReadableAndCutsNothingAndTheKeyboardReachesEveryControl) {
  const std::string folder = qrl::test::MakeTempFolder("scenui-everywindow");
  PutOobFiles(folder);
  QrlEdRig rig(StartUpIn(folder, Put(folder, "SCEN001.DAT", TwoSides().Build())));
  ASSERT_FALSE(rig.Doc().Slots.GameFileBuf.empty());
  const QrlEdWindows& w = rig.Windows;
  QWidget* const modeless[] = {w.Form1,        w.WeaponsForm, w.CommentForm, w.DiceStatForm,
                               w.PositionForm, w.SummaryForm, w.TurnsForm,   w.AmmoForm,
                               w.DumpForm,     w.HexForm};
  for (QWidget* window : modeless) qrl::test::OpenAndExpectWindowKeepsTheRules(*window);
  // The main window showed its start picture over the grid: once more with the grid.
  w.Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.Form1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(w.Form1->InfoStringGrid->isVisible());
  qrl::test::ExpectWindowKeepsTheRules(*w.Form1);
  qrl::test::ExpectKeyboardReachesEveryControl(*w.Form1);
  qrl::test::ExpectPicturesAreImages(*w.Form1, {"OpenImage"});
  qrl::test::ExpectPicturesAreImages(*w.PositionForm, {"PositionImage"});
  // The open-file window is modal: read inside its own loop, then cancelled.
  rig.Answers.Then([](TFileForm& form) {
    qrl::test::ExpectWindowKeepsTheRules(form);
    qrl::test::ExpectKeyboardReachesEveryControl(form);
  });
  rig.Form1().LoadQRLSave1Click();
  EXPECT_EQ(rig.Answers.Showings(), 1);
}

}  // namespace
}  // namespace qrl::scenui::test
