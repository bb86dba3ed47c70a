// Every window of QrlMap, as the program creates it, opened over the sample
// map, read as an assistive client and a user see it and walked with the
// keyboard alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "forms/filedialogs.h"
#include "forms/messages.h"
#include "forms/program.h"
#include "gamefile/randomsource.h"
#include "mapeditor/core/mapfile.h"
#include "mapeditor/ui/qrlmapforms.h"
#include "tests/support/gamefilebuilder.h"
#include "tests/support/windowrules.h"
#include "tools/sampledata/samplemap.h"

namespace qrl::mapui {
namespace {

TEST(QrlMapWindowsTest, EveryWindowIsNamedAndReadableAndCutsNothingAndTheKeyboardReachesEveryControl) {
  forms::MessageLog boxes;
  forms::DialogScript unanswered;
  const std::string folder = test::MakeTempFolder("mapui-everywindow");
  test::WriteFile(folder + "sample.dat", map::BuildMapFile(sample::BuildSampleMap()));
  map::MapDocument doc;
  map::TileCache tiles;
  RandomSource random;
  forms::Program program;
  const QString savedName = QCoreApplication::applicationName();
  QrlMapForms forms = CreateQrlMapForms(program, doc, tiles, random, folder);
  forms.MainForm.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&forms.MainForm));
  {
    forms::DialogScript script;
    script.Choose(QString::fromStdString(folder + "sample.dat"));
    forms.MainForm.LoadQRLMap1->trigger();
  }
  ASSERT_GT(doc.MapWidth, 0);

  QWidget* const shown[] = {&forms.MainForm,    &forms.CopyForm,     &forms.HexEditForm, &forms.ImportForm,
                            &forms.QualityForm, &forms.StratForm,    &forms.TransferForm, &forms.ContourForm,
                            &forms.SDTS,        &forms.IndexForm};
  for (QWidget* window : shown) test::OpenAndExpectWindowKeepsTheRules(*window);
  test::ExpectPicturesAreImages(forms.MainForm, {"MapImg"});
  test::ExpectPicturesAreImages(forms.StratForm, {"StratImg"});
  test::ExpectPicturesAreImages(forms.TransferForm, {"TransferImg"});
  test::ExpectPicturesAreImages(forms.ImportForm, {"BmpImg"});
  test::ExpectPicturesAreImages(forms.SDTS, {"AltMapImg"});
  test::ExpectPicturesAreImages(forms.ContourForm, {"ContourImg"});
  // The terrain graphics reader's window is never shown; it is named all the same.
  EXPECT_FALSE(forms.LoadShp.isVisible());
  test::ExpectWindowKeepsTheRules(forms.LoadShp);
  QCoreApplication::setApplicationName(savedName);
}

}  // namespace
}  // namespace qrl::mapui
