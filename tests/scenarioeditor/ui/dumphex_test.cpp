/*
 * Drives the Dump and Hex windows over a saved game loaded from a temporary folder. The dump
 * window lists the image's slots and writes them to files or reads them back; the hex window shows
 * one slot as lines of bytes and stores a typed byte back into the image. Each test first calls
 * Start, then opens the windows through their menu actions, and answers every file dialog in order
 * through a DialogScript. Image, copied right after the load, is what the checks compare with to
 * show that a failed or read-only step left the bytes alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

#include "scenarioeditor/ui/dumpform.h"
#include "scenarioeditor/ui/hexform.h"
#include "scenarioeditor/ui/turnsform.h"
#include "tests/scenarioeditor/dumpfixture.h"
#include "tests/scenarioeditor/ui/qrledrig.h"

namespace qrl::scenui::test {
namespace {

// Slot 3 of the dump fixture begins at 0x1E, which is 30: the 20 header bytes of slot 0 plus the
// 10 of slot 1. The stats file below shows the same address, 1E.
constexpr size_t Slot3Start = 0x1E;

class DumpHexTest : public ::testing::Test {
 protected:
  // Removes the temporary folder with every dump, section and text file the test wrote into it.
  void TearDown() override { std::filesystem::remove_all(Folder); }

  // The program started on `file`, with the chosen window shown.
  void Start(const Bytes& file) {
    PutOobFiles(Folder);  // so that the load shows no weapon-name warnings
    // The game file is written into the folder and named as the file to start on, so the program
    // comes up with it already loaded.
    Rig = std::make_unique<QrlEdRig>(StartUpIn(Folder, Put(Folder, "SCEN007.DAT", file)));
    // A copy of the buffer, taken before any window can touch it.
    Image = Rig->Doc().Slots.GameFileBuf;
  }
  TDumpForm& ShowDump() {
    Rig->Form1().findChild<QAction*>("DumpFile1")->trigger();
    // Runs the activation handler directly. That handler fills the label and the grid, as the
    // reload after B.DAT further down also relies on.
    Rig->Windows.DumpForm->FormActivate();
    return *Rig->Windows.DumpForm;
  }
  THexForm& ShowHex() {
    Rig->Form1().findChild<QAction*>("HexEditor1")->trigger();
    return *Rig->Windows.HexForm;
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  const std::vector<uint8_t>& Buf() { return Rig->Doc().Slots.GameFileBuf; }
  // Dialog answers must be full paths in the test folder, because the script hands them back
  // exactly as they are given.
  QString Path(const std::string& name) const { return QString::fromStdString(Folder + name); }

  // A fresh folder for each test, created before Start puts the oob files and the game into it.
  std::string Folder = qrl::test::MakeTempFolder("dumphex");
  std::unique_ptr<QrlEdRig> Rig;
  std::vector<uint8_t> Image;  // the buffer as loaded
};

// Each spec is "objectName:accessible name", split at the colon. A control that is missing fails
// the test at once, before its name is read.
TEST_F(DumpHexTest, EveryControlCarriesItsNameAndCaption) {
  Start(qrl::test::DumpGameFile());
  TDumpForm& dump = ShowDump();
  THexForm& hex = ShowHex();
  EXPECT_TRUE(dump.isVisible());
  EXPECT_TRUE(hex.isVisible());
  EXPECT_EQ(dump.windowTitle(), "Dump");
  EXPECT_EQ(hex.windowTitle(), "Hex");
  const std::vector<std::pair<QWidget*, const char*>> named = {
      {&dump, "DumpGrid:DumpGrid"},   {&dump, "AllBtn:All"},          {&dump, "SectionBtn:Section"},
      {&dump, "StatsBtn:Stats"},      {&dump, "LoadBtn:Load All"},    {&dump, "LoadSectionBtn:Ld Sec"},
      {&hex, "HexGrid:HexGrid"},      {&hex, "SectionUD:SectionUD"},  {&hex, "SectionEdit:SectionEdit"},
      {&hex, "SizeEdit:SizeEdit"},    {&hex, "DisplayRG:Display"},    {&hex, "DisplayRG0:Combo"},
      {&hex, "DisplayRG1:Hex"},       {&hex, "DisplayRG2:Dec."},      {&hex, "RetainBtn:Retain"},
      {&hex, "PgUpBtn:PgUpBtn"},      {&hex, "LnUpBtn:LnUpBtn"},      {&hex, "LnDnBtn:LnDnBtn"},
      {&hex, "PgDnBtn:PgDnBtn"},
  };
  for (const auto& [window, spec] : named) {
    // A spec such as "DisplayRG2:Dec." splits into the object name DisplayRG2 and the name the
    // control must carry, "Dec.".
    const QStringList parts = QString(spec).split(':');
    QWidget* control = window->findChild<QWidget*>(parts[0]);
    ASSERT_NE(control, nullptr) << spec;
    EXPECT_EQ(control->accessibleName(), parts[1]) << spec;
  }
  EXPECT_NE(dump.findChild<QLabel*>("DumpLbl"), nullptr);
  const std::vector<std::pair<QAbstractButton*, const char*>> hints = {
      {hex.PgUpBtn, "Page Up"}, {hex.LnUpBtn, "Line Up"}, {hex.LnDnBtn, "Line Down"}, {hex.PgDnBtn, "Page Down"}};
  for (const auto& [button, hint] : hints) EXPECT_EQ(button->toolTip(), hint);
  // With the default line width of 16, the grid has 17 columns (the line column plus 16 bytes) and
  // 11 rows (the heading row plus ten lines).
  EXPECT_EQ(hex.SizeEdit->text(), "16");
  EXPECT_EQ(hex.SectionUD->minimum(), 0);
  EXPECT_EQ(hex.SectionUD->maximum(), 60);
  EXPECT_EQ(hex.HexGrid->ColWidth(0), 60);
  EXPECT_EQ(hex.HexGrid->ColWidth(1), 30);
  EXPECT_EQ(hex.HexGrid->RowCount(), 11);
  EXPECT_EQ(dump.DumpGrid->ColWidth(2), 107);
}

TEST_F(DumpHexTest, TheDumpCommandsWriteTheHeaderUntilARowIsChosenThenThatRowsSlot) {
  Start(qrl::test::DumpGameFile());
  TDumpForm& dump = ShowDump();
  // The fixture holds slots 0, 1 and 3, so the grid has one heading row and three slot rows, with
  // slot 3 in row 3.
  EXPECT_EQ(dump.DumpLbl->text(), "3 Sections");
  EXPECT_EQ(dump.DumpGrid->RowCount(), 4);
  EXPECT_EQ(dump.DumpGrid->Cell(0, 3), "  3");
  EXPECT_EQ(dump.DumpGrid->Cell(2, 3), " 00001E");

  forms::DialogScript script;
  // The four answers are used one per dialog, in the order the four clicks below open them.
  script.Choose(Path("head.s0")).Choose(Path("three.s3")).Choose(Path("game.all")).Choose(Path("stats.txt"));
  // No row is chosen yet, so Section writes the header, slot 0. After row 3 is chosen, the same
  // button writes slot 3.
  Click(dump.SectionBtn);
  ASSERT_TRUE(dump.DumpGrid->SetCurrentCell(1, 3));
  Click(dump.SectionBtn);
  Click(dump.AllBtn);
  Click(dump.StatsBtn);
  EXPECT_TRUE(Rig->Log.Entries().empty());
  EXPECT_EQ(ReadBytes(Folder + "head.s0"), qrl::test::DumpHeader());
  EXPECT_EQ(ReadBytes(Folder + "three.s3"), qrl::test::DumpRecord3());
  EXPECT_EQ(ReadBytes(Folder + "game.all"),
            qrl::test::Concat({qrl::test::DumpHeader(), qrl::test::DumpRecord1(), qrl::test::DumpRecord3()}));
  // Sizes are written in decimal and addresses in hex, each line ending in CR LF. For example, 20
  // + 10 + 300 gives the 330 bytes, and 14 hex is slot 1's start at byte 20.
  const std::string stats = "330 bytes in " + Rig->Doc().CurrentFile +
                            "\r\nSect  Size(d)  Address(h)\r\n  0       20        0\r\n  1       10       14\r\n"
                            "  3      300       1E\r\n";
  EXPECT_EQ(ReadBytes(Folder + "stats.txt"), Bytes(stats.begin(), stats.end()));

  ASSERT_EQ(script.Calls().size(), 4u);
  for (const forms::DialogCall& call : script.Calls()) {
    EXPECT_EQ(call.Kind, forms::DialogKind::Save);
    EXPECT_EQ(call.InitialDir, QString::fromStdString(Folder));
    EXPECT_EQ(call.Title, "");
  }
  EXPECT_EQ(script.Calls()[0].Filter, "Sections (*.s*)|*.s*|All Files(*.*)|*.*");
  EXPECT_EQ(script.Calls()[2].Filter, "All Sections (*.all)|*.all|All Files(*.*)|*.*");
  EXPECT_EQ(script.Calls()[3].Filter, "All Sections (*.all)|*.all|All Files(*.*)|*.*");  // Stats sets none

  // Another file lists other slots: the chosen row no longer stands for slot 3.
  Put(Folder, "B.DAT", qrl::test::GameFileBuilder().Section(1, {1, 2, 3}).Build());
  // B.DAT holds only the header and slot 1, so after the reload there are 2 sections and the old
  // row 3 no longer exists.
  Rig->LoadByWindow(Folder, "B.DAT");
  dump.FormActivate();
  EXPECT_EQ(dump.DumpLbl->text(), "2 Sections");
  // The selection falls back to tag 0, the header, instead of pointing at a row for a slot the new
  // file does not have.
  EXPECT_EQ(dump.Selection().Tag(), 0);
}

TEST_F(DumpHexTest, ASaveThatFailsKeepsWhatWasThereAndTheDialogAsksBeforeReplacing) {
  Start(qrl::test::DumpGameFile());
  TDumpForm& dump = ShowDump();
  // A one-byte file that the second All save must replace completely.
  Put(Folder, "old.all", Bytes{9});
  forms::DialogScript script;
  // The first answer names a folder that does not exist. The save fails with an error box, and the
  // folder is not created.
  script.Choose(Path("gone/new.all")).Choose(Path("old.all"));
  Click(dump.AllBtn);
  EXPECT_EQ(Rig->Log.Entries(), Boxes({{"Could not open output file", "Error"}}));
  EXPECT_FALSE(std::filesystem::exists(Folder + "gone"));
  Click(dump.AllBtn);
  ASSERT_EQ(script.Calls().size(), 2u);
  EXPECT_FALSE(script.Calls()[0].AskedOverwrite);
  EXPECT_TRUE(script.Calls()[1].AskedOverwrite);
  // The replaced file now holds the whole 330-byte image, not its old single byte.
  EXPECT_EQ(ReadBytes(Folder + "old.all").size(), 330u);
}

TEST_F(DumpHexTest, DumpsLoadedBackChangeTheImageAndTheUnitGridOrAreRefusedWhole) {
  Start(TwoSides().Build());
  TDumpForm& dump = ShowDump();
  ASSERT_EQ(Rig->ShownCell(2, 1), "Pz IV 1");
  // Row 2 is slot 1. In TwoSides, this slot holds the unit records that the main grid shows.
  ASSERT_TRUE(dump.DumpGrid->SetCurrentCell(0, 2));  // slot 1: the units
  {
    forms::DialogScript script;
    script.Choose(Path("units.s1")).Choose(Path("game.all"));
    Click(dump.SectionBtn);
    Click(dump.AllBtn);
  }
  Bytes units = ReadBytes(Folder + "units.s1");
  // Two sides of 400 records, 258 bytes each, give 206400 bytes. A section file must have this
  // size to be read back.
  ASSERT_EQ(units.size(), 2u * 400 * 258);
  // Copies the eight bytes of "Tiger 1" and its terminating zero over the first unit's name, at
  // the start of the section.
  std::copy_n("Tiger 1", 8, units.begin());
  Put(Folder, "tiger.s1", units);
  // Each of these files is one byte longer than the data it would replace, so both are refused
  // without reading any of it.
  Put(Folder, "long.s1", Bytes(units.size() + 1, 0));
  Put(Folder, "long.all", Bytes(ReadBytes(Folder + "game.all").size() + 1, 0));

  forms::DialogScript script;
  script.Choose(Path("tiger.s1"));
  Click(dump.LoadSectionBtn);
  EXPECT_EQ(Rig->ShownCell(2, 1), "Tiger 1");
  script.Choose(Path("game.all"));
  // Reading game.all back undoes the tiger section, and the grid and buffer are again exactly as
  // loaded.
  Click(dump.LoadBtn);
  EXPECT_EQ(Rig->ShownCell(2, 1), "Pz IV 1");
  EXPECT_EQ(Buf(), Image);
  EXPECT_TRUE(Rig->Log.Entries().empty());

  script.Choose(Path("long.s1")).Choose(Path("long.all")).Choose(Path("missing.all"));
  Click(dump.LoadSectionBtn);
  Click(dump.LoadBtn);
  Click(dump.LoadBtn);
  const char* const tooLarge = "The file is larger than the data it would replace; nothing was read.";
  EXPECT_EQ(Rig->Log.Entries(), Boxes({{tooLarge, "Error"}, {tooLarge, "Error"}, {"Could not open file", "Error"}}));
  EXPECT_EQ(Buf(), Image);
  EXPECT_EQ(Rig->ShownCell(2, 1), "Pz IV 1");

  ASSERT_EQ(script.Calls().size(), 5u);
  EXPECT_EQ(script.Calls()[0].Kind, forms::DialogKind::Open);
  EXPECT_EQ(script.Calls()[0].Title, "Load a Section Dump File");
  EXPECT_EQ(script.Calls()[1].Title, "Load a Dump File");
  EXPECT_EQ(script.Calls()[1].InitialDir, QString::fromStdString(Folder));
  EXPECT_EQ(script.Calls()[1].Filter, "");
}

TEST_F(DumpHexTest, TheHexViewScrollsAndTakesOnlyUsableLineWidths) {
  Start(qrl::test::DumpGameFile());
  THexForm& hex = ShowHex();
  // Shows slot 3. In the default display, byte 5 appears as the hex digits 0D and byte 6 as the
  // single character A.
  hex.SectionUD->setValue(3);
  EXPECT_EQ(hex.HexGrid->Cell(0, 1), "0000");
  EXPECT_EQ(hex.HexGrid->Cell(6, 1), "0D");
  EXPECT_EQ(hex.HexGrid->Cell(7, 1), "A");
  Click(hex.PgDnBtn);
  EXPECT_EQ(hex.HexGrid->Cell(0, 1), "000A");
  EXPECT_EQ(hex.HexGrid->Cell(0, 10), "0013");
  Click(hex.LnUpBtn);
  EXPECT_EQ(hex.HexGrid->Cell(0, 1), "0009");
  Click(hex.PgUpBtn);
  EXPECT_EQ(hex.HexGrid->Cell(0, 1), "0000");

  // Each of these texts (empty, zero, negative, too large or not a number) keeps the line width at
  // 16 and shows no message.
  for (const char* text : {"", "0", "-3", "257", "100000", "x"}) {
    hex.SizeEdit->setText(text);
    EXPECT_EQ(hex.View().BytesPerLine, 16) << text;
    EXPECT_EQ(hex.HexGrid->ColCount(), 17) << text;
  }
  EXPECT_TRUE(Rig->Log.Entries().empty());
  hex.SizeEdit->setText("32");
  EXPECT_EQ(hex.HexGrid->ColCount(), 33);
  // Row 0 heads each byte column with its index: column 32 holds byte 31, 1F.
  EXPECT_EQ(hex.HexGrid->Cell(32, 0), "1F");
  hex.SizeEdit->setText("8");
  EXPECT_EQ(hex.HexGrid->ColCount(), 17);
  EXPECT_EQ(hex.HexGrid->Cell(8, 1), "07");
  EXPECT_EQ(hex.HexGrid->Cell(9, 1), "");
  EXPECT_EQ(hex.HexGrid->Cell(16, 10), "");

  hex.SizeEdit->setText("16");
  for (int i = 0; i < 5; ++i) Click(hex.PgDnBtn);
  for (int i = 0; i < 20; ++i) Click(hex.LnDnBtn);
  EXPECT_EQ(hex.View().HexOffset, 288);
  EXPECT_EQ(hex.HexGrid->Cell(12, 1), "+");  // byte 299 of the slot, the image's last
  EXPECT_EQ(hex.HexGrid->Cell(13, 1), "");

  Click(hex.DisplayButtons[2]);
  EXPECT_EQ(hex.View().Mode, scen::HexMode::Dec);
  // In decimal mode, the same last byte, the character '+', shows as its code 43.
  EXPECT_EQ(hex.HexGrid->Cell(12, 1), "43");
  EXPECT_EQ(hex.HexGrid->font().pointSize(), 9);
  EXPECT_EQ(Buf(), Image);
}

TEST_F(DumpHexTest, RetainStoresTheSelectedCellsByteOrSaysWhyNot) {
  Start(qrl::test::DumpGameFile());
  THexForm& hex = ShowHex();
  hex.SectionUD->setValue(3);
  ASSERT_TRUE(hex.HexGrid->SetCurrentCell(3, 2));  // byte 18 of slot 3
  // The typed cell text is read as hex, so "41" is stored as the byte 0x41.
  hex.HexGrid->SetCell(3, 2, "41");
  Click(hex.RetainBtn);
  EXPECT_EQ(Buf()[Slot3Start + 18], 0x41);
  EXPECT_EQ(hex.HexGrid->Cell(3, 2), "41");  // not refilled

  Click(hex.DisplayButtons[1]);
  // The text is read with 0x put in front of it. "ZZ" fails that parse, and the byte keeps 0x41.
  hex.HexGrid->SetCell(3, 2, "ZZ");
  Click(hex.RetainBtn);
  EXPECT_EQ(Buf()[Slot3Start + 18], 0x41);
  hex.SizeEdit->setText("2");
  // At two bytes a line, column 3 would be a third byte, and no byte of the image stands behind
  // it.
  ASSERT_TRUE(hex.HexGrid->SetCurrentCell(3, 2));  // beyond a line of two bytes
  hex.HexGrid->SetCell(3, 2, "7");
  Click(hex.RetainBtn);
  EXPECT_EQ(Rig->Log.Entries(),
            (std::vector<forms::ShownBox>{
                {forms::BoxKind::Exception, "'0xZZ' is not a valid integer value", "QrlEd"},
                {forms::BoxKind::Message, "This cell holds no loaded byte; nothing was stored.", "Error"}}));
  Bytes expected = Image;
  expected[Slot3Start + 18] = 0x41;
  EXPECT_EQ(Buf(), expected);
}

TEST_F(DumpHexTest, TheHexViewReloadsOnActivationOnlyWhenTheImageChanged) {
  Start(qrl::test::DumpGameFile());
  THexForm& hex = ShowHex();
  TDumpForm& dump = ShowDump();
  hex.SectionUD->setValue(3);
  // A typed value that was never retained. It shows whether the next activation refills the grid.
  hex.HexGrid->SetCell(2, 1, "typed");
  ASSERT_TRUE(hex.HexGrid->SetCurrentCell(3, 1));
  hex.HexGrid->SetCell(3, 1, "7E");
  // Stores 0x7E at byte 2 of slot 3 and does not refill the grid, so the unretained "typed" in the
  // next cell survives the activation.
  Click(hex.RetainBtn);  // its own store keeps the other typed cell
  hex.FormActivate();
  EXPECT_EQ(hex.HexGrid->Cell(2, 1), "typed");

  {
    forms::DialogScript script;
    script.Choose(Path("game.all"));
    Click(dump.AllBtn);
  }
  hex.FormActivate();  // writing a dump changes nothing in the image
  EXPECT_EQ(hex.HexGrid->Cell(2, 1), "typed");

  forms::DialogScript script;
  script.Choose(Path("game.all"));
  // Reading game.all brings back the very bytes already in the image, yet the view reloads. So a
  // load alone triggers the refill, without any difference in the bytes.
  Click(dump.LoadBtn);
  hex.FormActivate();
  EXPECT_EQ(hex.HexGrid->Cell(2, 1), "01");
  // Byte 2 holds the retained 0x7E, which the default display shows as the character '~'.
  EXPECT_EQ(hex.HexGrid->Cell(3, 1), "~");

  hex.HexGrid->SetCell(2, 1, "typed");
  Rig->ClickSide(1);  // the main window stores its rows into the records
  hex.FormActivate();
  EXPECT_EQ(hex.HexGrid->Cell(2, 1), "01");

  hex.HexGrid->SetCell(2, 1, "typed");
  hex.hide();
  ShowHex();
  // Showing the window again after hiding it also refills the grid from the image.
  EXPECT_EQ(hex.HexGrid->Cell(2, 1), "01");
}

TEST_F(DumpHexTest, ARetainOfTheByteAsItStandsLeavesOtherWindowsTypedValues) {
  Start(qrl::test::DumpGameFile());
  Rig->Form1().findChild<QAction*>("EditGameData1")->trigger();
  TTurnsForm& turns = *Rig->Windows.TurnsForm;
  QLineEdit* turn = turns.findChild<QLineEdit*>("TurnEdit");
  const QString loadedTurn = turn->text();
  // A value typed into the turns window but not stored.
  turn->setText("99");
  THexForm& hex = ShowHex();
  hex.SectionUD->setValue(3);
  ASSERT_TRUE(hex.HexGrid->SetCurrentCell(3, 1));
  // Stores the byte the cell already shows. The image keeps the same bytes, so the turns window
  // does not reload and keeps 99.
  Click(hex.RetainBtn);  // the cell as shown: the byte that is there
  turns.FormActivate();
  EXPECT_EQ(turn->text(), "99");

  hex.HexGrid->SetCell(3, 1, "7E");
  // This time the byte changes, and the next activation of the turns window reloads it from the
  // image. That discards the typed 99.
  Click(hex.RetainBtn);
  turns.FormActivate();
  EXPECT_EQ(turn->text(), loadedTurn);
}

}  // namespace
}  // namespace qrl::scenui::test
