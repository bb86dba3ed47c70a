/*
 * Runs the main window's exchange commands against files in a temporary folder: comment files of
 * 200 bytes, the CSV of units, the info table and the Unit Data window's print. LoadGame writes a
 * TwoSides game and, if given one, its comment file. It then queues an answer for the open-file
 * window and loads the game through that window, as a user would. Save and load dialogs are
 * answered in order by a DialogScript, and Log collects every message box so that each test can
 * show which errors were reported and which saves stayed silent.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/commentform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"

namespace qrl::scenui::test {
namespace {

using forms::DialogScript;

// The bytes as a string, unchanged, so CR LF and other control bytes can be searched for.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ExchangeTest : public ::testing::Test {
 protected:
  std::string Folder = qrl::test::MakeTempFolder("exchange");
  bool OobFilesWritten = PutOobFiles(Folder);  // so that loads show no weapon-name warnings
  // Started without a file, so every game is loaded through LoadGame.
  QrlEdRig Rig{StartUpIn(Folder)};

  TCommentForm& CommentForm() { return *Rig.Windows.CommentForm; }
  QString Memo() { return CommentForm().CommentMemo->toPlainText(); }
  // The comment file is written only when it is not empty, so LoadGame("scen002") gives a game
  // with no comment file at all.
  void LoadGame(const std::string& name, const Bytes& comment = {}) {
    Put(Folder, name + ".dat", TwoSides().Build());
    if (!comment.empty()) Put(Folder, name + ".cmt", comment);
    // The open-file window lists "NAME.DAT -> comment".
    const QString listed = QString::fromStdString(name + ".dat").toUpper() + " -> ";
    // The open-file window starts in SaveDir, so setting it here makes the window list the test
    // folder.
    Rig.Doc().SaveDir = Folder;
    Rig.Answers.Then([listed](TFileForm& form) {
      const auto found = form.FileList->findItems(listed, Qt::MatchStartsWith);
      ASSERT_EQ(found.size(), 1) << listed.toStdString();
      form.FileList->setCurrentItem(found.front());
      QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    });
    Rig.Form1().LoadQRLSave1Click();
  }
  // The user clicks into the main window, then back into the comment window.
  void VisitMainWindowAndComeBack() {
    // Runs both activation handlers in turn without the window system, which is where the memo is
    // either kept or refilled.
    Rig.Form1().FormActivate();
    CommentForm().FormActivate();
  }
};

TEST_F(ExchangeTest, TheMemoShowsTheGamesCommentAndKeepsTypedTextAcrossVisits) {
  // The comment ends at its zero byte, so the memo shows "Hi".
  LoadGame("scen001", Bytes{'H', 'i', 0});
  Rig.Form1().EditCommentFile1Click();
  EXPECT_TRUE(CommentForm().isVisible());
  EXPECT_EQ(Memo(), "Hi");
  CommentForm().CommentMemo->setPlainText("Attack\nat dawn");
  VisitMainWindowAndComeBack();
  EXPECT_EQ(Memo(), "Attack\nat dawn");

  // A game without a comment file has none, and the memo shows that at once.
  LoadGame("scen002");
  EXPECT_EQ(Rig.Doc().CommentText, "");
  VisitMainWindowAndComeBack();
  EXPECT_EQ(Memo(), "");
}

TEST_F(ExchangeTest, SaveCommentFileWritesTheMemoAs200Bytes) {
  LoadGame("scen001");
  Rig.Form1().EditCommentFile1Click();
  // The é is typed as its UTF-8 bytes, C3 A9.
  CommentForm().CommentMemo->setPlainText(QString::fromUtf8("Attack\nat dawn \xC3\xA9"));
  DialogScript script;
  // Given without an extension, "notes" is saved as notes.cmt because of the default extension
  // "cmt".
  script.Choose(QString::fromStdString(Folder + "notes"));
  Rig.Form1().SaveCommentFile1Click();
  ASSERT_EQ(script.Calls().size(), 1u);
  const forms::DialogCall& call = script.Calls()[0];
  EXPECT_EQ(call.Title, "Save Comment File");
  EXPECT_EQ(call.Filter, "Comment files (*.cmt)|*.cmt|All Files (*.*) |*.*");
  EXPECT_EQ(call.DefaultExt, "cmt");
  EXPECT_EQ(call.FileName, QString::fromStdString(Folder + "scen001.cmt"));
  Bytes expected(200, 0);
  // The file holds Latin-1 text: é becomes the single byte E9, the line break becomes CR LF, and
  // zeros fill the rest of the 200 bytes.
  const std::string text = "Attack\r\nat dawn \xE9";
  std::copy(text.begin(), text.end(), expected.begin());
  EXPECT_EQ(ReadBytes(Folder + "notes.cmt"), expected);
  EXPECT_TRUE(Rig.Log.Entries().empty());

  // 250 characters is more than fits. Only the first 199 are kept, so byte 199 stays zero, and a
  // warning reports the cut.
  CommentForm().CommentMemo->setPlainText(QString(250, u'x'));
  script.Choose(QString::fromStdString(Folder + "long.cmt"));
  Rig.Form1().SaveCommentFile1Click();
  const Bytes saved = ReadBytes(Folder + "long.cmt");
  ASSERT_EQ(saved.size(), 200u);
  EXPECT_EQ(saved[198], 'x');
  EXPECT_EQ(saved[199], 0);
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"Only the first 199 characters of the comment were saved.", "Warning"}}));
}

// "Save Comment File" writes what the comment window would show now: the
// comment of the game loaded last, though the window never showed it.
TEST_F(ExchangeTest, SaveCommentFileWritesTheCommentOfTheGameLoadedLast) {
  const auto saveComment = [this](const std::string& name) {
    DialogScript script;
    script.Choose(QString::fromStdString(Folder + name));
    Rig.Form1().SaveCommentFile1Click();
    return ReadBytes(Folder + name);
  };
  // A comment file as the program writes it: the text followed by zeros up to 200 bytes.
  const auto commentFile = [](const std::string& text) {
    Bytes bytes(200, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
  };
  const std::string a = Put(Folder, "SCENA.DAT", TwoSides().Build());
  Put(Folder, "SCENA.cmt", Bytes{'L', 'i', 'n', 'e', ' ', 'o', 'n', 'e', 0});
  {
    // A second program, started on SCENA.DAT from the command line. Its comment window shows "Line
    // one" once and is then closed.
    QrlEdRig fromCommandLine{StartUpIn(Folder, a)};
    fromCommandLine.Windows.CommentForm->show();  // shows "Line one", then is closed
    fromCommandLine.Windows.CommentForm->close();
    Put(Folder, "SCENB.DAT", TwoSides().Build());
    Put(Folder, "SCENB.cmt", Bytes{'B', 'r', 'a', 'v', 'o', 0});
    // Loading B while the comment window is closed changes only the document's comment.
    fromCommandLine.LoadByWindow(Folder, "SCENB.DAT -> Bravo");
    ASSERT_EQ(fromCommandLine.Doc().CommentText, "Bravo");
    DialogScript script;
    script.Choose(QString::fromStdString(Folder + "SCENB.cmt"));
    fromCommandLine.Form1().SaveCommentFile1Click();
    // The save writes "Bravo", the comment of the game loaded last, not the "Line one" the window
    // showed.
    EXPECT_EQ(ReadBytes(Folder + "SCENB.cmt"), commentFile("Bravo"));
  }

  // Started without a file: load B, save it whole under another name, then its comment.
  Rig.LoadByWindow(Folder, "SCENB.DAT -> Bravo");
  DialogScript save;
  save.Choose(QString::fromStdString(Folder + "copy.dat"));
  // Saving the game under another name leaves its comment unchanged. The next comment save still
  // writes "Bravo".
  Rig.Form1().SaveQRLSaveScn1Click();
  EXPECT_EQ(saveComment("copy.cmt"), commentFile("Bravo"));
}

// A comment saved without an edit keeps every byte, the ones a text editor
// would change among them: a no-break space and a lone CR.
TEST_F(ExchangeTest, ACommentSavedUnchangedKeepsEveryByte) {
  // 0xA0 is a no-break space in Latin-1, and the CR before 'c' is a lone CR, not part of a CR LF.
  const Bytes comment = {'a', 0xA0, 'b', '\r', 'c', '\r', '\n', 'd', 0};
  Bytes expected(200, 0);
  std::copy(comment.begin(), comment.end(), expected.begin());
  LoadGame("scen001", comment);
  Rig.Form1().show();
  ActivateAndSettle(Rig.Form1());
  Rig.Form1().findChild<QAction*>("EditCommentFile1")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&CommentForm()));
  DialogScript script;
  script.Choose(QString::fromStdString(Folder + "same.cmt"));
  Rig.Form1().SaveCommentFile1Click();
  EXPECT_EQ(ReadBytes(Folder + "same.cmt"), expected);

  // Loaded from a comment file into the window: the same.
  Put(Folder, "other.cmt", expected);
  script.Choose(QString::fromStdString(Folder + "other.cmt"));
  // Loading the same bytes from a comment file into the window must also give back all 200 bytes
  // unchanged on save.
  Rig.Form1().LoadCommentFile1Click();
  script.Choose(QString::fromStdString(Folder + "again.cmt"));
  Rig.Form1().SaveCommentFile1Click();
  EXPECT_EQ(ReadBytes(Folder + "again.cmt"), expected);

  // An edit keeps the no-break space; lines end in CR LF.
  QTest::keyClick(CommentForm().CommentMemo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(CommentForm().CommentMemo, "e");
  script.Choose(QString::fromStdString(Folder + "edited.cmt"));
  Rig.Form1().SaveCommentFile1Click();
  const Bytes edited = ReadBytes(Folder + "edited.cmt");
  ASSERT_EQ(edited.size(), 200u);
  EXPECT_EQ(edited[1], 0xA0);
  const auto end = std::find(edited.begin(), edited.end(), 0);
  // From 'b' on, the lone CR has become CR LF, the existing CR LF stays as it is, and the 'e'
  // follows the 'd'.
  EXPECT_EQ(std::string(edited.begin(), end).substr(2), "b\r\nc\r\nde");
}

TEST_F(ExchangeTest, LoadCommentFileShowsTheFilesTextWithoutChangingTheGamesComment) {
  LoadGame("scen001", Bytes{'O', 'l', 'd', 0});
  // Ten bytes and no zero: the memo shows all ten of them.
  Put(Folder, "other.cmt", Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  DialogScript script;
  script.Choose(QString::fromStdString(Folder + "other.cmt"));
  Rig.Form1().LoadCommentFile1Click();
  EXPECT_EQ(script.Calls()[0].Filter, "Comment files (*.cmt)|*.cmt|All Files (*.*) |*.*");
  // The dialog offers the comment name of the loaded game, even though a different file is then
  // read.
  EXPECT_EQ(script.Calls()[0].FileName, QString::fromStdString(Folder + "scen001.cmt"));
  EXPECT_TRUE(CommentForm().isVisible());
  EXPECT_EQ(Memo(), "0123456789");
  // The loaded file only changes the memo. The document keeps the game's comment "Old".
  EXPECT_EQ(Rig.Doc().CommentText, "Old");
  VisitMainWindowAndComeBack();
  EXPECT_EQ(Memo(), "0123456789");

  script.Choose(QString::fromStdString(Folder + "missing.cmt"));
  Rig.Form1().LoadCommentFile1Click();
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"Could not open Comment file", "Error"}}));
  // A file that cannot be opened leaves the memo as it was.
  EXPECT_EQ(Memo(), "0123456789");
}

TEST_F(ExchangeTest, ACommentFileLoadedIntoTheOpenWindowOutlivesItsActivation) {
  auto menu = [this](const char* item) { Rig.Form1().findChild<QAction*>(item)->trigger(); };
  Rig.Form1().show();
  LoadGame("scen001", Bytes{'O', 'l', 'd', 0});
  menu("EditCommentFile1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&CommentForm()));
  // Lets the window's own activation run through the event loop before the memo is read.
  QApplication::processEvents();
  ASSERT_EQ(Memo(), "Old");

  // A newer game without a comment is read while the window stays open.
  ActivateAndSettle(Rig.Form1());
  // Loading a game with no comment while the comment window stays open.
  LoadGame("scen002");
  ActivateAndSettle(Rig.Form1());
  Put(Folder, "other.cmt", Bytes{'N', 'e', 'w', 0});
  DialogScript script;
  script.Choose(QString::fromStdString(Folder + "other.cmt"));
  // The file's text must survive the activation that follows once the window is active again.
  menu("LoadCommentFile1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&CommentForm()));
  QApplication::processEvents();
  EXPECT_EQ(Memo(), "New");

  script.Choose(QString::fromStdString(Folder + "kept.cmt"));
  menu("SaveCommentFile1");
  Bytes expected(200, 0);
  std::copy_n("New", 3, expected.begin());
  EXPECT_EQ(ReadBytes(Folder + "kept.cmt"), expected);

  // The next game read replaces it at the window's next activation.
  ActivateAndSettle(Rig.Form1());
  // A newly loaded game replaces the text that was loaded from a file, and the change appears at
  // the window's next activation.
  LoadGame("scen003", Bytes{'T', 'h', 'i', 'r', 'd', 0});
  ActivateAndSettle(CommentForm());
  EXPECT_EQ(Memo(), "Third");
}

TEST_F(ExchangeTest, CsvSaveAndPasteIntoTheOtherSideRefillsTheGrid) {
  LoadGame("scen001");
  DialogScript script;
  script.Choose(QString::fromStdString(Folder + "units"));
  Rig.Form1().SaveCSVUnitFile1Click();
  EXPECT_EQ(script.Calls()[0].Title, "Save CSV (Spreadsheet File of Units");
  EXPECT_EQ(script.Calls()[0].Filter, "CSV files (*.csv)|*.csv||All Files *.*|*.*");
  EXPECT_EQ(script.Calls()[0].DefaultExt, "csv");
  const std::string csv = AsText(ReadBytes(Folder + "units.csv"));
  // Four line ends: for example, a heading line plus one per unit of the fixture's side, each
  // ending in '\n'.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);

  // Switches to side 1, then types into a cell without storing the edit.
  Rig.ClickSide(1);
  Rig.Type(2, 1, "unstored edit");
  script.Choose(QString::fromStdString(Folder + "units.csv"));
  // Loading the CSV fills the grid with the saved units and replaces the unstored edit.
  Rig.Form1().LoadCSVUnitFile1Click();
  EXPECT_EQ(script.Calls()[1].Title, "Load CSV (Spreadsheet File of Units");
  EXPECT_EQ(Rig.ShownCell(2, 1), "Pz IV 1");
  EXPECT_EQ(Rig.ShownCell(2, 3), "Gren 1");
  script.Choose(QString::fromStdString(Folder + "side1.csv"));
  Rig.Form1().SaveCSVUnitFile1Click();
  // Saving again gives the same text byte for byte, so the CSV makes a round trip through the grid
  // unchanged.
  EXPECT_EQ(AsText(ReadBytes(Folder + "side1.csv")), csv);
  EXPECT_TRUE(Rig.Log.Entries().empty());

  script.Choose(QString::fromStdString(Folder + "missing.csv"));
  Rig.Form1().LoadCSVUnitFile1Click();
  script.Choose(QString::fromStdString(Folder + "no-such-folder/x.csv"));
  Rig.Form1().SaveCSVUnitFile1Click();
  EXPECT_EQ(Rig.Log.Entries(),
            Boxes({{"Couldn't load csv file. Aborting.", "Error"}, {"Couldn't open csv file. Aborting.", "Error"}}));
}

TEST_F(ExchangeTest, PrintInfoWritesTheGridAsShown) {
  DialogScript script;
  // With no unit rows loaded, the command returns before it opens any dialog.
  Rig.Form1().PrintInfoAs1Click();  // no unit rows: no dialog
  EXPECT_TRUE(script.Calls().empty());

  LoadGame("scen001");
  // The table writes the grid as it is shown, so this unstored 99 appears in it.
  Rig.Type(4, 1, "99");  // shown, not stored
  script.Choose(QString::fromStdString(Folder + "info"));
  Rig.Form1().PrintInfoAs1Click();
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].Title, "Save Info Table");
  EXPECT_EQ(script.Calls()[0].DefaultExt, "txt");
  const std::string table = AsText(ReadBytes(Folder + "info.txt"));
  // The first line is the file label followed by a space.
  EXPECT_EQ(table.substr(0, table.find("\r\n")), Rig.Form1().FileLbl->text().toStdString() + " ");
  // Columns have a fixed width, and each row ends with a space and CR LF.
  EXPECT_NE(table.find("001 A1  Pz IV 1            Hptm/Weber         99  71  50  60  50  50 \r\n"), std::string::npos);
  EXPECT_NE(table.find("\r\n003 B12 Gren 1"), std::string::npos);

  script.Choose(QString::fromStdString(Folder + "no-such-folder/x.txt"));
  Rig.Form1().PrintInfoAs1Click();
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"Couldn't open txt file. Aborting.", "Error"}}));
}

TEST_F(ExchangeTest, PrintAppendsTheUnitDataWindowsTableWithoutAsking) {
  LoadGame("scen001");
  // Selects the first unit before opening its Unit Data window.
  ASSERT_TRUE(Rig.Form1().InfoStringGrid->SetCurrentCell(2, 1));
  Rig.Form1().AmmoBtnClick();
  TAmmoForm& ammo = *Rig.Windows.AmmoForm;
  DialogScript script;
  const std::string path = Folder + "details.txt";
  // Both prints write to the same path: the second one appends and does not ask before replacing.
  script.Choose(QString::fromStdString(path)).Choose(QString::fromStdString(path));
  QTest::mouseClick(ammo.PrintBtn, Qt::LeftButton);
  QTest::mouseClick(ammo.PrintBtn, Qt::LeftButton);
  ASSERT_EQ(script.Calls().size(), 2u);
  EXPECT_EQ(script.Calls()[0].Title, "Save Detail Table");
  EXPECT_EQ(script.Calls()[0].InitialDir, QString::fromStdString(Folder));
  EXPECT_FALSE(script.Calls()[1].AskedOverwrite);
  const std::string text = AsText(ReadBytes(path));
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0].substr(0, 13), "Unit: Pz IV 1");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[27], "");
  EXPECT_EQ(lines[14], lines[0]);
  EXPECT_TRUE(Rig.Log.Entries().empty());

  script.Choose(QString::fromStdString(Folder + "no-such-folder/x.txt"));
  // A path inside a folder that does not exist shows the same error as the info table.
  QTest::mouseClick(ammo.PrintBtn, Qt::LeftButton);
  EXPECT_EQ(Rig.Log.Entries(), Boxes({{"Couldn't open txt file. Aborting.", "Error"}}));
}

}  // namespace
}  // namespace qrl::scenui::test
