/*
 * Tests the main editor window through QrlEdRig: loading from the command line, switching sides in
 * the grid, saving through a scripted dialog, the protection boxes that end the program, refused
 * and failing saves, the menu bar, accessible names, the splash picture and the grid's column
 * headers. Each test gets a new temporary folder holding the OOB files and a scenario tagged
 * "KXQRL_SAVE_V101", and starts the editor in that folder. Helpers compare the shown grid rows and
 * decode saved files into their records, slot by slot. The answer to the file window
 * (rig.Answers.Then) or to the save dialog (DialogScript) must be set up before the click that
 * opens it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "gamefile/gamefileslots.h"
#include "scenarioeditor/ui/ammoform.h"
#include "tests/scenarioeditor/ui/qrledrig.h"
#include "tests/support/accessible.h"

namespace qrl::scenui::test {
namespace {

using Cells = std::vector<QString>;

// The heading row as the grid shows it, leading spaces included, so " Unit" and "Unit" are
// different texts to EXPECT_EQ.
const Cells Headings = {"Side", " Unit", " Unit Name", " Leaders", "Exp", "Mor", "Ral", "Inf", "Art", "Arm"};
// Side 0 of TwoSides() as the grid shows it, one vector per unit row. A label of fewer than three
// characters ends in a space ("A1 " next to "B12").
const std::vector<Cells> Side0Rows = {
    {"0", "A1 ", "Pz IV 1", "Hptm/Weber", "61", "71", "50", "60", "50", "50"},
    {"0", "A2 ", "Pz IV 2", "Lt/Brandt", "62", "72", "40", "10", "20", "15"},
    {"0", "B12", "Gren 1", "Fw/Keller", "63", "73", "45", "30", "30", "30"},
};
// Side 1 has two units. These rows show only after ClickSide(1).
const std::vector<Cells> Side1Rows = {
    {"1", "A1 ", "T-34 1", "Kpt/Orlov", "64", "74", "55", "40", "70", "70"},
    {"1", "B3 ", "Strelki 1", "Lt/Petrov", "65", "75", "35", "80", "20", "10"},
};

// Text and caption of the box that the loader shows for a set protection byte. Three tests count
// these boxes.
const char* const ProtectedText = "This scenario is protected and cannot be edited.";
const char* const ProtectedCaption = "Security Violation";

// The row count is the units plus one heading row. The ASSERT returns from this helper only, but
// it keeps the loop from reading rows the grid does not have.
void ExpectGridShows(QrlEdRig& rig, const std::vector<Cells>& rows) {
  ASSERT_EQ(rig.Form1().InfoStringGrid->RowCount(), int(rows.size()) + 1);
  EXPECT_EQ(rig.ShownRow(0), Headings);
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rig.ShownRow(int(r) + 1), rows[r]) << "row " << r + 1;
}

// Both side button captions in one vector, so that one expectation checks both.
std::vector<QString> SideCaptions(QrlEdRig& rig) {
  return {rig.Form1().SideButtons[0]->text(), rig.Form1().SideButtons[1]->text()};
}

// The decoded bytes of every record of a game file, by slot.
std::vector<Bytes> DecodedRecords(const Bytes& file) {
  // ReadSaveFileRecords fills the slot table with an offset and a size for each record, both
  // pointing into GameFileBuf.
  auto fileSlots = std::make_unique<GameFileSlots>();
  ReadSaveFileRecords(file, *fileSlots);
  std::vector<Bytes> records;
  // Slots are counted from 1 to RecordCount, so record k of the result is slot k + 1.
  for (int slot = 1; slot <= fileSlots->RecordCount; ++slot) {
    auto first = fileSlots->GameFileBuf.begin() + fileSlots->SlotOffset[size_t(slot)];
    records.emplace_back(first, first + fileSlots->SlotSize[size_t(slot)]);
  }
  return records;
}

// Only the overlap is compared, both in the number of slots and in each record's length, so a
// missing or extra byte adds nothing. For example {1,2,3} against {1,9} counts 1.
size_t DifferingBytes(const std::vector<Bytes>& a, const std::vector<Bytes>& b) {
  size_t count = 0;
  for (size_t slot = 0; slot < std::min(a.size(), b.size()); ++slot)
    for (size_t i = 0; i < std::min(a[slot].size(), b[slot].size()); ++i) count += a[slot][i] != b[slot][i];
  return count;
}

// Focuses the "Unit Data" button as Tab would. The ASSERT makes sure the key really goes to that
// button and not to a widget that kept the focus.
void PressOnUnitData(QrlEdRig& rig, Qt::Key key) {
  rig.Form1().AmmoBtn->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), rig.Form1().AmmoBtn);
  QTest::keyClick(QApplication::focusWidget(), key);
}

// The members are set up in the order they are declared: the folder first, then the OOB files in
// it, then the current-version scenario. OobFilesPut exists only so that PutOobFiles runs before
// the game file is written.
class MainFormTest : public ::testing::Test {
 protected:
  std::string Folder = qrl::test::MakeTempFolder("mainform");
  bool OobFilesPut = PutOobFiles(Folder);
  std::string LoadedPath = Put(Folder, "Scen012.DAT", TwoSides().Build("KXQRL_SAVE_V101"));
};

TEST_F(MainFormTest, ACurrentGameFileNamedOnTheCommandLineIsLoadedWhileTheWindowIsCreated) {
  QrlEdRig rig(StartUpIn(Folder, LoadedPath));
  // A file given on the command line is loaded without the open-file window ever showing.
  EXPECT_EQ(rig.Answers.Showings(), 0);  // no open-file window
  EXPECT_TRUE(rig.Log.Entries().empty());
  EXPECT_EQ(rig.Form1().FileLbl->text(), "Edit(QRL): " + QString::fromStdString(LoadedPath).toLower());
  EXPECT_EQ(rig.Doc().SaveDir, Folder);
  EXPECT_EQ(rig.Doc().ProgramDir, Folder);
  EXPECT_FALSE(rig.Doc().OpenedFromCommandLine);
  EXPECT_EQ(rig.Form1().windowTitle(), "Morvain Qarlmoor Editor");
  EXPECT_EQ(QCoreApplication::applicationName(), "QrlEd");
  EXPECT_EQ(SideCaptions(rig), std::vector<QString>({"Germany", "Soviet Union"}));
  EXPECT_EQ(rig.Form1().SideIndex(), 0);
  ExpectGridShows(rig, Side0Rows);
  // Column widths as the form sets them: 130 for the unit name and 32 for the Exp column.
  EXPECT_EQ(rig.Form1().InfoStringGrid->ColWidth(2), 130);
  EXPECT_EQ(rig.Form1().InfoStringGrid->ColWidth(4), 32);

  rig.ClickSide(1);
  EXPECT_EQ(rig.Form1().SideIndex(), 1);
  ExpectGridShows(rig, Side1Rows);
}

// A file with an older version tag, a missing file and no argument at all must each leave the
// empty state: "File" label, GameKind 0, default side names, heading row only.
TEST_F(MainFormTest, AnyOtherArgumentStartsWithNothingLoaded) {
  const std::string older = Put(Folder, "old.dat", TwoSides().Build("BRUND2_SAVE_V100"));
  for (std::optional<std::string> argument : {std::optional<std::string>(older),
                                              std::optional<std::string>(Folder + "missing.dat"),
                                              std::optional<std::string>()}) {
    QrlEdRig rig(StartUpIn(Folder, argument));
    EXPECT_EQ(rig.Form1().FileLbl->text(), "File");
    EXPECT_EQ(rig.Doc().GameKind, 0);
    EXPECT_EQ(SideCaptions(rig), std::vector<QString>({"Side 0", "Side 1"}));
    EXPECT_EQ(rig.Form1().InfoStringGrid->RowCount(), 1);
    EXPECT_TRUE(rig.Log.Entries().empty());
  }
}

TEST_F(MainFormTest, EditsAreStoredIntoTheirOwnSideOnSwitchAndSaveAndOnlyTheyChange) {
  QrlEdRig rig(StartUpIn(Folder, LoadedPath));
  rig.Type(4, 1, "77");       // side 0, unit 0, experience
  rig.Type(2, 2, "Renamed");  // side 0, unit 1, name
  rig.ClickSide(1);
  // Morale keeps only the low 8 bits: 300 - 256 = 44, which is the value shown after switching
  // away and back.
  rig.Type(5, 2, "300");  // side 1, unit 1, morale: stored as its low 8 bits
  rig.ClickSide(0);
  EXPECT_EQ(rig.ShownCell(4, 1), "77");
  rig.ClickSide(1);
  EXPECT_EQ(rig.ShownCell(5, 2), "44");

  // No side switch follows this edit, so the save itself must store it before writing.
  rig.Type(4, 1, "12");  // side 1, unit 0: stored by the save itself
  forms::DialogScript script;
  const std::string saved = Folder + "Saved.DAT";
  // The scripted dialog answers the save request with this path and records the call for the
  // checks below.
  script.Choose(QString::fromStdString(saved));
  rig.Form1().SaveQRLSaveScn1Click();
  EXPECT_TRUE(rig.Log.Entries().empty());

  ASSERT_EQ(script.Calls().size(), 1u);
  const forms::DialogCall& call = script.Calls()[0];
  EXPECT_EQ(call.Kind, forms::DialogKind::Save);
  EXPECT_EQ(call.Title, "Save KXQRL Version 1.0 Scenario");
  EXPECT_EQ(call.Filter, "Scenarios (*.dat)|*.dat|All files (*.*)| *.*");
  EXPECT_EQ(call.DefaultExt, "dat");
  EXPECT_EQ(call.InitialDir, QString::fromStdString(Folder));
  EXPECT_EQ(call.FileName, QString::fromStdString(LoadedPath));
  // After a save the label shows the lower-cased path without the "Edit(QRL): " prefix.
  EXPECT_EQ(rig.Form1().FileLbl->text(), QString::fromStdString(saved).toLower());
  EXPECT_EQ(rig.Doc().CurrentFile, saved);

  // The expected file repeats the four edits on a fresh fixture. Byte 119 holds experience and
  // byte 120 morale, as the typed cells show.
  ScenarioFixture expected = TwoSides();
  expected.Unit(0, 0)[119] = 77;
  // The 15-byte name is cleared first, so that no tail of "Pz IV 2" is left after the shorter
  // "Renamed".
  std::fill_n(expected.Unit(0, 1), 15, uint8_t(0));
  std::memcpy(expected.Unit(0, 1), "Renamed", 7);
  expected.Unit(1, 1)[120] = 44;
  expected.Unit(1, 0)[119] = 12;
  const std::vector<Bytes> original = DecodedRecords(ReadBytes(LoadedPath));
  const std::vector<Bytes> want = DecodedRecords(expected.Build());
  const std::vector<Bytes> got = DecodedRecords(ReadBytes(saved));
  EXPECT_EQ(got, want);
  // "Pz IV 2" and "Renamed" share no byte in place; the three numbers changed.
  EXPECT_EQ(DifferingBytes(original, got), 7u + 3u);
}

// Two non-zero bytes in section 33 give two boxes. RunProgram is used here instead of a rig, so
// the test can see that the main window closes before the event loop starts.
TEST_F(MainFormTest, TheProtectionBoxesComeOnceForEachSetFlagByteAndTheProgramEndsBeforeItsLoop) {
  ScenarioFixture f = TwoSides();
  f.Sections[33] = Bytes{0, 0, 0, 0, 1, 0, 2, 0};
  const std::string path = Put(Folder, "SCEN099.DAT", f.Build());
  forms::MessageLog log;
  bool closedAtStartUp = false, loopRan = false;
  int windows = 0;
  scen::EditorSession session;
  scen::DiceTable dice;
  // A zero-time timer fires only once the loop runs, so loopRan staying false shows the loop never
  // began.
  forms::RunProgram([&](forms::Program& program) {
    QrlEdWindows w = BuildQrlEd(program, session, dice, StartUpIn(Folder, path));
    closedAtStartUp = program.MainFormWasClosed();
    // All eleven windows are still built, even though the main window closed during start-up.
    windows = int(w.Form1 != nullptr) + int(w.WeaponsForm != nullptr) + int(w.CommentForm != nullptr) +
              int(w.DiceStatForm != nullptr) + int(w.FileForm != nullptr) + int(w.PositionForm != nullptr) +
              int(w.SummaryForm != nullptr) + int(w.TurnsForm != nullptr) + int(w.AmmoForm != nullptr) +
              int(w.DumpForm != nullptr) + int(w.HexForm != nullptr);
    QTimer::singleShot(0, w.Form1, [&] {
      loopRan = true;
      QCoreApplication::quit();
    });
  });
  EXPECT_TRUE(closedAtStartUp);
  EXPECT_FALSE(loopRan);
  EXPECT_EQ(windows, 11);
  EXPECT_EQ(log.Entries(), Boxes({{ProtectedText, ProtectedCaption}, {ProtectedText, ProtectedCaption}}));
  EXPECT_EQ(session.Document.CurrentFile, path);  // the load finished before the window closed
  // Three units, as in Side0Rows, show that side 0 was read in full.
  EXPECT_EQ(session.Grid.UnitCount[0], 3);
}

// A single set flag byte, at the last position, gives one box. The file is chosen from the menu
// while the program is already running.
TEST_F(MainFormTest, AProtectedFileChosenFromTheMenuEndsTheRunningProgram) {
  ScenarioFixture f = TwoSides();
  f.Sections[33] = Bytes{0, 0, 0, 0, 0, 0, 0, 9};
  Put(Folder, "SCEN099.DAT", f.Build());
  forms::MessageLog log;
  forms::DialogScript noDialogs;
  scen::EditorSession session;
  scen::DiceTable dice;
  // The answers object must outlive the setup lambda, because the load runs later from the timer
  // inside the event loop.
  std::unique_ptr<FileFormAnswers> answers;
  bool closedByLoad = false;
  forms::RunProgram([&](forms::Program& program) {
    QrlEdWindows w = BuildQrlEd(program, session, dice, StartUpIn(Folder));
    answers = std::make_unique<FileFormAnswers>(*w.FileForm);
    answers->Then(FileFormAnswers::Choose("SCEN099.DAT -> "));
    // The load runs from the first turn of the event loop, so closing the window ends a program
    // that is really running.
    QTimer::singleShot(0, w.Form1, [&program, &closedByLoad, form1 = w.Form1] {
      form1->LoadQRLSave1Click();
      closedByLoad = program.MainFormWasClosed() && form1->isHidden();
    });
    // Ends a run whose window did not close, so that the test fails instead of waiting.
    QTimer::singleShot(30000, w.Form1, [] { QCoreApplication::quit(); });
  });
  answers.reset();
  EXPECT_TRUE(closedByLoad);
  EXPECT_EQ(log.Entries(), Boxes({{ProtectedText, ProtectedCaption}}));
}

// The reading's boxes come while the grid still shows the earlier file; the
// new one's rows follow once they are closed.
TEST_F(MainFormTest, TheLoadsBoxesComeBeforeTheGridIsRefilled) {
  // The first unit is renamed "Later 1", so the grid shows whether the new file's rows have
  // replaced the old ones.
  ScenarioFixture protectedFile = TwoSides();
  protectedFile.PutUnit(0, 0, "Later 1");
  protectedFile.Sections[33] = Bytes{0, 0, 0, 0, 1, 0, 0, 0};
  ScenarioFixture tooLarge = TwoSides();
  tooLarge.PutUnit(0, 0, "Later 1");
  tooLarge.Sections[47] = Bytes(5'000'000, 1);  // packs small, decodes past the buffer
  struct Case {
    const char* Name;
    Bytes File;
    std::vector<QString> Captions;
  };
  const Case cases[] = {
      {"SCEN050.DAT", protectedFile.Build(), {ProtectedCaption}},
      {"SCEN051.DAT", tooLarge.Build(), {"Error", "Warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Put(Folder, c.Name, c.File);
    QrlEdRig rig(StartUpIn(Folder, LoadedPath));
    std::vector<QString> behindBoxes, captions;
    // Each time a box is shown, its caption is recorded together with what cell (2,1) displays at
    // that moment.
    rig.Log.WhenShown([&](const forms::ShownBox& box) {
      captions.push_back(box.Caption);
      behindBoxes.push_back(rig.ShownCell(2, 1));
    });
    rig.LoadByWindow(Folder, QString(c.Name) + " -> ");
    EXPECT_EQ(captions, c.Captions);
    // Every box must have seen the earlier file's "Pz IV 1".
    EXPECT_EQ(behindBoxes, std::vector<QString>(c.Captions.size(), "Pz IV 1"));
    // Once the boxes are closed, the new file's rows fill the grid.
    EXPECT_EQ(rig.ShownCell(2, 1), "Later 1");
  }
}

// With nothing loaded, both save commands stop with an error box and never open a dialog.
TEST_F(MainFormTest, SavesAreRefusedBeforeAnyLoadAndForAPartlyReadFile) {
  {
    QrlEdRig rig(StartUpIn(Folder));
    forms::DialogScript script;
    rig.Form1().SaveQRLSaveScn1Click();
    rig.Form1().SaveMapFile1Click();
    const char* const text = "You are not editing a KXQRL Version 1.0 file. Aborting";
    EXPECT_EQ(rig.Log.Entries(), Boxes({{text, "Error"}, {text, "Error"}}));
    EXPECT_TRUE(script.Calls().empty());
  }
  // 100 records: the last is not read, so the whole file must not be saved.
  qrl::test::GameFileBuilder builder;
  ScenarioFixture f = TwoSides();
  // Sections 1 to 48 come from the fixture and 49 to 100 are one byte each, so the file has 100
  // records. Loading it gives exactly one warning.
  for (int id = 1; id <= 48; ++id) builder.Section(id, f.Sections[size_t(id)]);
  for (int id = 49; id <= 100; ++id) builder.Section(id, Bytes{uint8_t(id)});
  const std::string path = Put(Folder, "SCEN100.DAT", builder.Build());
  QrlEdRig rig(StartUpIn(Folder, path));
  ASSERT_EQ(rig.Log.Entries().size(), 1u);
  EXPECT_EQ(rig.Log.Entries()[0].Caption, "Warning");
  // Clearing the log leaves only the save's own box to check.
  rig.Log.Clear();
  forms::DialogScript script;
  rig.Form1().SaveQRLSaveScn1Click();
  EXPECT_EQ(rig.Log.Entries(),
            Boxes({{"Only part of the loaded file was read, so saving it whole would lose the rest. Aborting",
                    "Aborting Save"}}));
  EXPECT_TRUE(script.Calls().empty());
}

// Only the map save dialog is used. The typed cell must not reach the document's buffer.
TEST_F(MainFormTest, TheMapSaveOffersItsOwnNameAndStoresNoGridCells) {
  QrlEdRig rig(StartUpIn(Folder, LoadedPath));
  rig.Type(4, 1, "99");
  forms::DialogScript script;
  script.Choose("pzmap00.dat");
  rig.Form1().SaveMapFile1Click();
  EXPECT_TRUE(rig.Log.Entries().empty());
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].Title, "Save KXQRL Version 1.0 Map");
  EXPECT_EQ(script.Calls()[0].FileName, "pzmap00.dat");
  EXPECT_EQ(script.Calls()[0].InitialDir, QString::fromStdString(Folder));
  const std::vector<Bytes> map = DecodedRecords(ReadBytes(Folder + "pzmap00.dat"));
  EXPECT_EQ(map.size(), 16u);  // the map sections only
  EXPECT_EQ(rig.Doc().CurrentFile, LoadedPath);
  // Experience of side 0, unit 0 (byte 119 of slot 1) still holds the loaded 61, not the typed 99.
  EXPECT_EQ(rig.Doc().Slots.GameFileBuf[size_t(rig.Doc().Slots.SlotOffset[1]) + 119], 61);
  EXPECT_EQ(rig.ShownCell(4, 1), "99");  // still on screen, stored by a later switch or save
}

TEST_F(MainFormTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheLabel) {
  QrlEdRig rig(StartUpIn(Folder, LoadedPath));
  const std::string target = Put(Folder, "keep.dat", Bytes{1, 2, 3});
  forms::DialogScript script;
  script.Choose(QString::fromStdString(target));
  // A file size limit makes the writes fail as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  // The old limit is saved so that it can be put back right after the save, letting later writes
  // in this process work as usual.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays the same, which is what allows setrlimit
  // to raise the soft limit back.
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  rig.Form1().SaveQRLSaveScn1Click();
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(rig.Log.Entries(), Boxes({{"Could not open New save file!", "Aborting Save"}}));
  ASSERT_EQ(script.Calls().size(), 1u);
  // keep.dat already exists, so the dialog asked before overwriting it.
  EXPECT_TRUE(script.Calls()[0].AskedOverwrite);
  // The failed save left the old file's three bytes as they were.
  EXPECT_EQ(ReadBytes(target), Bytes({1, 2, 3}));
  EXPECT_EQ(rig.Form1().FileLbl->text(), "Edit(QRL): " + QString::fromStdString(LoadedPath).toLower());
  EXPECT_EQ(rig.Doc().CurrentFile, LoadedPath);
}

TEST_F(MainFormTest, TheMenuBarHoldsEveryCommandInOrderAndOnlyTheBuiltOnesAreEnabled) {
  QrlEdRig rig(StartUpIn(Folder));
  std::vector<std::string> items;
  for (QAction* menuAction : rig.Form1().MainMenu1->actions()) {
    // Top-level menus are written in brackets, separators as "-", and each enabled item gets " +"
    // added, so one vector checks both the order and the enabled state.
    items.push_back(("[" + menuAction->text() + "]").toStdString());
    for (QAction* item : menuAction->menu()->actions())
      items.push_back(item->isSeparator() ? "-" : item->text().toStdString() + (item->isEnabled() ? " +" : ""));
  }
  const std::vector<std::string> expected = {
      "[Files]",
      "Load QRL Scen/Save File +", "Save QRL Scen/Save File +", "-", "Save Map File +", "-",
      "Load Comment File +", "Save Comment File +", "-", "Locate OOB Files +", "-",
      "Paste CSV Unit File +", "Save CSV Unit File +", "-", "Exit QrlEd +",
      "[Tools]",
      "Edit Unit Data +", "Edit Game Data +", "Position/Property Editor +", "-",
      "Load Country Data +", "Select Country Data +", "-", "Edit Comment File +", "-",
      "View Battle Summary +", "-", "Dump File +", "Hex Editor +", "-", "Print Info +", "Print Ammo +",
      "[Help]",
      "About +", "Help +"};
  // Every command in every menu is expected to be enabled.
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(rig.Form1().AmmoBtn->isEnabled());
  EXPECT_EQ(rig.Form1().AmmoBtn->text(), "Unit Data");
}

// An assistive client finds every control of the three windows by its
// accessible name: its caption, or its own name where it shows none.
TEST_F(MainFormTest, EveryControlCarriesItsNameForAssistiveClients) {
  QrlEdRig rig(StartUpIn(Folder));
  std::vector<std::pair<QString, QString>> controls = {
      {"InfoStringGrid", "InfoStringGrid"}, {"OpenImage", "OpenImage"}, {"SideRG", "Side"},
      {"AmmoBtn", "Unit Data"},             {"ExpRollBtn", "Exp Roll"}, {"MorRollBtn", "Mor Roll"},
      {"RalRollBtn", "Rally Roll"},         {"Sk1RollBtn", "Sk1 Roll"}, {"Sk2RollBtn", "Sk2 Roll"},
      {"RollAllBtn", "Roll All"},           {"MainMenu1", "MainMenu1"}, {"FileLbl", "File"},
  };
  // The five rolls each have seven value edits, so these loops add 35 controls, each named by
  // joining the roll and the edit name.
  for (const char* roll : {"Exp", "Mor", "Ral", "Sk1", "Sk2"})
    for (const char* value : {"MEdit", "PDEdit", "PSEdit", "MDEdit", "MSEdit", "MinEdit", "MaxEdit"})
      controls.push_back({QString(roll) + value, QString(roll) + value});
  // The ASSERT stops at the first control that findChild cannot find, before its name is read.
  for (const auto& [name, accessible] : controls) {
    QWidget* control = rig.Form1().findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    EXPECT_EQ(qrl::test::AccessibleName(control), accessible) << name.toStdString();
  }
  EXPECT_EQ(rig.Form1().objectName(), "Form1");
  EXPECT_EQ(qrl::test::AccessibleName(&rig.Form1()), "Morvain Qarlmoor Editor");
  // Every item that is not a separator has an object name, and no separator has one.
  for (QAction* menuAction : rig.Form1().MainMenu1->actions())
    for (QAction* item : menuAction->menu()->actions())
      EXPECT_EQ(item->objectName().isEmpty(), item->isSeparator()) << item->text().toStdString();

  // The country stats window has its own title and control names.
  TDiceStatForm& stats = rig.DiceStatForm();
  EXPECT_EQ(stats.objectName(), "DiceStatForm");
  EXPECT_EQ(qrl::test::AccessibleName(&stats), "Country Stats");
  EXPECT_EQ(qrl::test::AccessibleName(stats.CountryLB), "CountryLB");
  EXPECT_EQ(qrl::test::AccessibleName(stats.DescriptionGrid), "DescriptionGrid");
  EXPECT_EQ(qrl::test::AccessibleName(stats.SetBtn), "Set");

  // Captions the program changes are read as they stand.
  std::vector<QString> shown;
  // Names are read while the file window is open. Choose then loads a file, which closes the
  // window.
  rig.Answers.Then([&](TFileForm& form) {
    shown = {form.objectName(),
             qrl::test::AccessibleName(&form),
             qrl::test::AccessibleName(form.MaskBtn),
             qrl::test::AccessibleName(form.OKBtn),
             qrl::test::AccessibleName(form.CancelBtn),
             qrl::test::AccessibleName(form.FileList),
             qrl::test::AccessibleName(form.Directory),
             // Qt on Linux reads a combo box's name as its current item; the
             // name set is there for clients that ask for the property.
             form.DriveLetter->accessibleName(),
             qrl::test::AccessibleName(form.FileNameEdit),
             form.DirectoryLbl->objectName()};
    FileFormAnswers::Choose("Scen012.DAT -> ")(form);
  });
  rig.Form1().LoadQRLSave1Click();
  EXPECT_EQ(shown, std::vector<QString>({"FileForm", "Open Version 1.1 file", "All (*.*)", "OK", "Cancel", "FileList",
                                         "Directory", "DriveLetter", "FileNameEdit", "DirectoryLbl"}));
  EXPECT_EQ(qrl::test::AccessibleName(rig.Form1().SideButtons[1]), "Soviet Union");
}

// Each way of dismissing the splash starts a new rig, so the splash shows again on that window's
// first activation.
TEST_F(MainFormTest, TheSplashComesOnTheFirstActivationOnlyAndEachWayOfStartingWorkHidesIt) {
  struct Case {
    const char* Name;
    std::function<void(QrlEdRig&)> Dismiss;
  };
  const std::vector<Case> cases = {
      {"click on the picture", [](QrlEdRig& rig) { QTest::mouseClick(rig.Form1().OpenImage, Qt::LeftButton); }},
      {"click on the form",
       [](QrlEdRig& rig) { QTest::mouseClick(rig.Form1().centralWidget(), Qt::LeftButton, {}, QPoint(700, 300)); }},
      {"cancelled load", [](QrlEdRig& rig) { rig.Form1().LoadQRLSave1Click(); }},
      {"cancelled country data", [](QrlEdRig& rig) { rig.Form1().LoadCountryData1Click(); }},
      // A key on a control goes to the picture in front of it: Space does not
      // press the focused "Unit Data".
      {"Return", [](QrlEdRig& rig) { PressOnUnitData(rig, Qt::Key_Return); }},
      {"Space", [](QrlEdRig& rig) { PressOnUnitData(rig, Qt::Key_Space); }},
      {"Escape", [](QrlEdRig& rig) { PressOnUnitData(rig, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QrlEdRig rig(StartUpIn(Folder));
    TForm1& form = rig.Form1();
    // The splash is set up when the window is first activated, so the test waits for that
    // activation.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.InfoStringGrid->isHidden());
    EXPECT_FALSE(form.OpenImage->isHidden());
    const QImage splash = form.OpenImage->pixmap().toImage();
    const QRect grid = form.InfoStringGrid->geometry();
    // The picture is 12 pixels narrower and 30 pixels shorter than the grid, placed 6 right and 24
    // down: 6 + 6 across and 24 + 6 down.
    ASSERT_EQ(splash.size(), QSize(grid.width() - 12, grid.height() - 30));
    EXPECT_EQ(form.OpenImage->geometry().topLeft(), grid.topLeft() + QPoint(6, 24));
    EXPECT_EQ(splash.pixelColor(1, splash.height() / 2), QColor(Qt::blue));
    EXPECT_EQ(splash.pixelColor(splash.width() / 2, splash.height() - 20), QColor(Qt::black));
    // Counts the pure red pixels in rows top up to, but not including, bottom, across the full
    // width.
    auto redIn = [&](int top, int bottom) {
      int red = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < splash.width(); ++x) red += splash.pixelColor(x, y) == QColor(Qt::red);
      return red;
    };
    EXPECT_GT(redIn(40, 120), 0);    // "QRL Ed"
    EXPECT_GT(redIn(150, 230), 0);   // the two lines below it
    EXPECT_EQ(redIn(0, 40), 0);
    EXPECT_EQ(redIn(235, splash.height()), 0);

    c.Dismiss(rig);
    EXPECT_FALSE(form.InfoStringGrid->isHidden());
    EXPECT_TRUE(form.OpenImage->isHidden());
    EXPECT_FALSE(rig.Windows.AmmoForm->isVisible());
    // Another program window and back: an activation, but no splash.
    rig.DiceStatForm().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.DiceStatForm()));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.InfoStringGrid->isHidden());
    EXPECT_TRUE(form.OpenImage->isHidden());
  }
}

// The heading row is row 0 of the cells, yet an assistive client reads its
// texts as the column headers: the cell a click chose is announced under
// "Exp", and the cells stay as they are.
TEST_F(MainFormTest, TheHeadingRowNamesTheColumnsToAssistiveClients) {
  QrlEdRig rig(StartUpIn(Folder, LoadedPath));
  forms::StringGrid& grid = *rig.Form1().InfoStringGrid;
  rig.Form1().show();
  ActivateAndSettle(rig.Form1());
  // Clicks the Exp cell of grid row 2, which is side 0, unit 1, whose value is "62".
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(scen::ExpColumn, 2).center());
  ASSERT_EQ(grid.Col(), scen::ExpColumn);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* chosen = table->cellAt(grid.currentIndex().row(), grid.currentIndex().column());
  ASSERT_NE(chosen, nullptr);
  const QList<QAccessibleInterface*> headers = chosen->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0]->text(QAccessible::Name), "Exp");
  // Qt hands the header cell over unregistered; a client's bridge registers
  // it, and the registry frees it.
  QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(headers[0]));
  EXPECT_EQ(chosen->text(QAccessible::Name), "62");
  std::vector<QString> described;
  // The column descriptions repeat the heading texts, leading spaces included.
  for (int col = 0; col < table->columnCount(); ++col) described.push_back(table->columnDescription(col));
  EXPECT_EQ(described, Headings);
  // Reading through the accessibility interface must leave the cells unchanged.
  ExpectGridShows(rig, Side0Rows);
}

// The formation labels of a side with more than 25 formations take two
// letters and up to three digits: the column grows so that each shows
// whole, as does its heading.
TEST_F(MainFormTest, TheLabelColumnShowsLongLabelsAndItsHeadingWhole) {
  // Side 0 gets 30 units. The last one's label, "BD229", has two letters and three digits.
  ScenarioFixture f = TwoSides();
  for (int k = 0; k < 30; ++k) f.PutUnit(0, k, "Unit", uint8_t(100 + k), uint8_t(200 + k));
  QrlEdRig rig(StartUpIn(Folder, Put(Folder, "SCEN030.DAT", f.Build())));
  forms::StringGrid& grid = *rig.Form1().InfoStringGrid;
  ASSERT_EQ(rig.ShownCell(scen::UnitLabelColumn, 30), "BD229");
  // ColWidth reports the width as it was given. The loop checks the view's actual width against
  // each cell's size hint, heading row 0 included.
  EXPECT_EQ(grid.ColWidth(scen::UnitLabelColumn), 32);  // as given
  for (int row = 0; row < grid.RowCount(); ++row) {
    const QModelIndex cell = grid.model()->index(row, scen::UnitLabelColumn);
    EXPECT_LT(grid.sizeHintForIndex(cell).width(), grid.columnWidth(scen::UnitLabelColumn)) << row;
  }
}

// SelectedRow follows the row of the chosen cell. Choosing heading row 0 sets it to 0.
TEST_F(MainFormTest, SelectingACellNamesItsRowAndTheHeadingRowReadsNoRecord) {
  QrlEdRig rig(StartUpIn(Folder, Put(Folder, "SCEN002.DAT", TwoSides().Build())));
  ASSERT_TRUE(rig.Form1().InfoStringGrid->SetCurrentCell(2, 2));
  EXPECT_EQ(rig.Session.Grid.SelectedRow, 2);
  ASSERT_TRUE(rig.Form1().InfoStringGrid->SetCurrentCell(2, 0));
  EXPECT_EQ(rig.Session.Grid.SelectedRow, 0);
}

TEST_F(MainFormTest, AboutHelpAndExit) {
  QrlEdRig rig(StartUpIn(Folder));
  rig.Form1().findChild<QAction*>("About1")->trigger();
  ASSERT_EQ(rig.Log.Entries().size(), 1u);
  EXPECT_EQ(rig.Log.Entries()[0].Caption, "About QRL Ed");
  EXPECT_EQ(rig.Log.Entries()[0].Text.split(u'\n').front(), "This is Version 0.050b of QRL Ed");
  rig.Log.Clear();

  rig.Form1().findChild<QAction*>("Help1")->trigger();
  // The help file is looked for in the program folder, which here is the test folder, so its
  // absence gives one error box.
  EXPECT_EQ(rig.Log.Entries(),
            Boxes({{qPrintable("Could not find the help file " + QString::fromStdString(Folder) + "QrlEd.html"),
                    "Error"}}));

  // The window is shown first, so that Exit can be seen to hide it.
  rig.Form1().show();
  rig.Form1().findChild<QAction*>("ExitQrlEd1")->trigger();
  EXPECT_TRUE(rig.Form1().isHidden());
}

}  // namespace
}  // namespace qrl::scenui::test
