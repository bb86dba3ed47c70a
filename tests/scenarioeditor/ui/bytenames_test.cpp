// Game files whose names are no UTF-8, as files made on Windows often are,
// in a folder whose name is none either: named on the command line or chosen
// in the open-file window, each loads with its comment (found in any case),
// and the saves offer its own name and write that very file. A program kept
// in such a folder saves into it what its dialogs starting there are given.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "gamefile/gamefileslots.h"
#include "scenarioeditor/core/commentfile.h"
#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/dumpform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"
#include "tests/support/menuclicks.h"

namespace qrl::scenui::test {
namespace {

struct OddName {
  std::string Game;
  std::string Comment;  // its comment file, named in another case than the name rule gives
  QString Listed;       // its item in the open-file window
};

// A Windows-1252 byte, and a sequence that is no UTF-8 at all; the list shows
// each as a replacement character.
const OddName OddNames[] = {
    {"Scen\xE9" "1.DAT", "SCEN\xE9" "1.cmt", QString::fromUtf8("Scen\uFFFD1.DAT -> Attack at dawn")},
    {"bad\xC3\x28.dat", "BAD\xC3\x28.CMT", QString::fromUtf8("bad\uFFFD(.datAttack at dawn")},
};

QString Shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

Bytes CommentFile(std::string_view text) {
  Bytes bytes(scen::CommentFileSize, 0);
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

// The experience of side 0's first unit as a game file holds it.
int FirstUnitExperience(const std::string& path) {
  auto fileSlots = std::make_unique<GameFileSlots>();
  ReadSaveFileRecords(ReadBytes(path), *fileSlots);
  return fileSlots->GameFileBuf[size_t(fileSlots->SlotOffset[1]) + 119];
}

// Enters the folder of the folder list's item `folderItem` by a double click,
// unless it is empty; then selects the file item `fileItem` by a click and
// clicks "OK".
FileFormAnswers::Answer ClickItemThenOk(const QString& folderItem, const QString& fileItem) {
  return [folderItem, fileItem](TFileForm& form) {
    if (!folderItem.isEmpty()) {
      QListWidgetItem* folder = form.Directory->findItems(folderItem, Qt::MatchExactly).value(0);
      ASSERT_NE(folder, nullptr) << folderItem.toStdString();
      // Through the window system, which makes a double click of two clicks.
      const QPoint at = form.Directory->viewport()->mapTo(&form, form.Directory->visualItemRect(folder).center());
      QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, at);
    }
    const auto found = form.FileList->findItems(fileItem, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << fileItem.toStdString();
    QTest::mouseClick(form.FileList->viewport(), Qt::LeftButton, {},
                      form.FileList->visualItemRect(found.front()).center());
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
  };
}

// The program's folder, with the weapon names of the fixture's sides, holds
// the games' folder.
class NonUtf8NamesTest : public ::testing::Test {
 protected:
  std::string Folder = qrl::test::MakeTempFolder("bytenames");
  bool OobFilesPut = PutOobFiles(Folder);
  const std::string GamesFolderName = "Spiele\xE9";
  std::string GamesFolder = Folder + GamesFolderName + "/";
  bool GamesFolderMade = std::filesystem::create_directory(GamesFolder);

  std::string PutGame(const OddName& name) {
    Put(GamesFolder, name.Comment, CommentFile("Attack at dawn"));
    return Put(GamesFolder, name.Game, TwoSides().Build());
  }

  std::set<std::string> GamesFolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GamesFolder)) names.insert(entry.path().filename());
    return names;
  }

  static void Choose(QrlEdRig& rig, const char* item) {
    qrl::test::ClickMenuItem(*rig.Form1().MainMenu1, *rig.Form1().findChild<QAction*>(item));
  }

  // The loaded game, checked, then edited and saved under the name each save
  // dialog offers, taken as it is shown.
  void ExpectLoadedThenSaveAsOffered(QrlEdRig& rig, const std::string& game) {
    EXPECT_EQ(rig.Doc().CurrentFile, game);
    EXPECT_EQ(rig.Doc().CommentText, "Attack at dawn");
    EXPECT_EQ(rig.Form1().FileLbl->text(), "Edit(QRL): " + Shown(game).toLower());
    EXPECT_EQ(rig.ShownCell(2, 1), "Pz IV 1");
    EXPECT_TRUE(rig.Log.Entries().empty());

    const std::set<std::string> before = GamesFolderEntries();
    rig.Type(4, 1, "77");
    forms::DialogScript script;
    script.Choose(Shown(game));
    Choose(rig, "SaveQRLSaveScn1");
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].FileName, Shown(game));
    EXPECT_TRUE(script.Calls()[0].AskedOverwrite);
    EXPECT_EQ(FirstUnitExperience(game), 77);
    EXPECT_EQ(rig.Doc().CurrentFile, game);

    const std::string comment = scen::CommentFileName(game);
    script.Choose(Shown(comment));
    Choose(rig, "SaveCommentFile1");
    EXPECT_EQ(ReadBytes(comment).size(), scen::CommentFileSize);
    std::set<std::string> after = before;
    after.insert(std::filesystem::path(comment).filename());
    EXPECT_EQ(GamesFolderEntries(), after);  // no file under a replacement character
    EXPECT_TRUE(rig.Log.Entries().empty());
  }
};

TEST_F(NonUtf8NamesTest, AGameNamedOnTheCommandLineLoadsWithItsCommentAndIsSavedUnderItsOwnName) {
  for (const OddName& name : OddNames) {
    SCOPED_TRACE(name.Listed.toStdString());
    const std::string game = PutGame(name);
    const char* argv[] = {"QrlEd", game.c_str(), nullptr};
    QrlEdStartUp startUp = StartUpOfThisProcess(2, argv);
    EXPECT_EQ(startUp.CommandLineFile, game);
    startUp.ProgramPath = Folder + "QrlEd";
    QrlEdRig rig(startUp);
    EXPECT_EQ(rig.Answers.Showings(), 0);
    rig.Form1().show();
    ActivateAndSettle(rig.Form1());
    QTest::mouseClick(rig.Form1().OpenImage, Qt::LeftButton);
    ExpectLoadedThenSaveAsOffered(rig, game);
  }
}

TEST_F(NonUtf8NamesTest, AGameChosenInTheOpenFileWindowLoadsWithItsCommentAndIsSavedUnderItsOwnName) {
  for (const OddName& name : OddNames) PutGame(name);
  QrlEdRig rig(StartUpIn(Folder));
  rig.Form1().show();
  ActivateAndSettle(rig.Form1());
  // The window starts in the program's folder, later in the last game's.
  QString folderItem = Shown(GamesFolderName);
  for (const OddName& name : OddNames) {
    SCOPED_TRACE(name.Listed.toStdString());
    rig.Answers.Then(ClickItemThenOk(std::exchange(folderItem, QString()), name.Listed));
    Choose(rig, "LoadQRLSave1");
    ExpectLoadedThenSaveAsOffered(rig, GamesFolder + name.Game);
    EXPECT_EQ(rig.Doc().SaveDir, GamesFolder);
  }
}

// The dump's and the Unit Data window's dialogs start in the program's
// folder; a name typed there lands in that very folder, and a dump saved
// there loads back.
TEST_F(NonUtf8NamesTest, AFileSavedUnderANameTypedWhereTheDialogStartsGoesIntoTheProgramsFolder) {
  PutOobFiles(GamesFolder);
  QrlEdRig rig(StartUpIn(GamesFolder, Put(GamesFolder, "SCEN001.DAT", TwoSides().Build())));
  rig.Form1().show();
  ASSERT_EQ(rig.Doc().ProgramDir, GamesFolder);
  ASSERT_TRUE(rig.Log.Entries().empty());

  struct SaveCase {
    const char* Command;
    std::function<void(QrlEdRig&)> ShowAndSave;  // shows the window and clicks its save button
    QString Typed;
    std::string Written;
  };
  const auto dump = [](QrlEdRig& r) -> TDumpForm& {
    Choose(r, "DumpFile1");
    return *r.Windows.DumpForm;
  };
  const SaveCase cases[] = {
      {"Dump All", [&](QrlEdRig& r) { QTest::mouseClick(dump(r).AllBtn, Qt::LeftButton); }, "game.all", "game.all"},
      {"Dump Stats", [&](QrlEdRig& r) { QTest::mouseClick(dump(r).StatsBtn, Qt::LeftButton); }, "stats.txt",
       "stats.txt"},
      {"Unit Data Print",
       [](QrlEdRig& r) {
         Choose(r, "PrintAmmo1");
         QTest::mouseClick(r.Windows.AmmoForm->PrintBtn, Qt::LeftButton);
       },
       "units", "units.txt"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.Command);
    ActivateAndSettle(rig.Form1());
    rig.Log.Clear();
    const std::set<std::string> before = GamesFolderEntries();
    forms::DialogScript script;
    script.Choose(c.Typed);
    c.ShowAndSave(rig);
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].InitialDir, Shown(GamesFolder));
    EXPECT_TRUE(rig.Log.Entries().empty());
    EXPECT_FALSE(ReadBytes(GamesFolder + c.Written).empty());
    std::set<std::string> after = before;
    after.insert(c.Written);
    EXPECT_EQ(GamesFolderEntries(), after);
  }

  rig.Log.Clear();
  forms::DialogScript script;
  script.Choose("game.all");
  QTest::mouseClick(rig.Windows.DumpForm->LoadBtn, Qt::LeftButton);
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_TRUE(rig.Log.Entries().empty());
}

}  // namespace
}  // namespace qrl::scenui::test
