/*
 * Tests the file dialog wrappers over Qt. It covers turning "description|pattern" filter strings
 * into Qt name filters, adding a default extension, and choosing the start folder. While a
 * DialogScript exists, Execute shows nothing: it takes the script's next queued answer and records
 * the call as a DialogCall, which lets the tests check a dialog's properties and its overwrite
 * decision. The other tests drive the real QFileDialog from inside its modal loop through
 * AnswerNextDialog. Names made of non-UTF-8 bytes are checked through the Bytes accessors, since
 * the shown QString text is only their decoding.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

#include "forms/filedialogs.h"
#include "forms/messages.h"
#include "gamefile/fileio.h"
#include "tests/support/gamefilebuilder.h"

namespace qrl::forms {
namespace {

// Parts alternate description and pattern. Each pair becomes "description (patterns)", with ";"
// joined by spaces, spaces trimmed and "*.*" turned into "*". A description with no pattern after
// it is dropped, and an empty part stops the list. For example, "Both| *.a ; *.* " gives "Both
// (*.a *)".
TEST(QtNameFiltersTest, ConvertsTheFrameworksFilterForm) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  const Case cases[] = {
      {"Maps (*.dat)|*.dat|All Files (*.*)| *.*", {"Maps (*.dat) (*.dat)", "All Files (*.*) (*)"}},
      {"Dice Data (*.txt;*.kxe)|*.txt;*.kxe", {"Dice Data (*.txt;*.kxe) (*.txt *.kxe)"}},
      {"Section Dump (*.s*)|*.s*|All Files (*.*)|*.*", {"Section Dump (*.s*) (*.s*)", "All Files (*.*) (*)"}},
      {"Both| *.a ; *.* ", {"Both (*.a *)"}},
      {"", {}},
      {"Lonely description", {}},
      {"Text|*.txt|No pattern", {"Text (*.txt)"}},
      // An empty part ends the list.
      {"Empty pattern||Text|*.txt", {}},
      {"Text/KXEd (*.txt,*.kxe)| *.txt;*.kxe||All Files *.*|*.*", {"Text/KXEd (*.txt,*.kxe) (*.txt *.kxe)"}},
      {"A|*.a|", {"A (*.a)"}},
  };
  // Streaming the filter names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(QString::fromLatin1(c.filter)), c.expected) << c.filter;
}

// The extension is added only when the last path component has no dot. A trailing dot counts as an
// extension, and an empty extension or a path ending in a slash leaves the path as it is.
TEST(WithDefaultExtTest, AppendsOnlyToANameWithoutExtension) {
  struct Case {
    const char* path;
    const char* ext;
    const char* expected;
  };
  const Case cases[] = {
      {"/maps/region", "txt", "/maps/region.txt"},
      {"/maps/region.txt", "dat", "/maps/region.txt"},
      {"/maps.old/region", "dat", "/maps.old/region.dat"},  // a dot in the folder is no extension
      {"/maps/region.", "dat", "/maps/region."},
      {"/maps/region", "", "/maps/region"},
      {"/maps/", "dat", "/maps/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithDefaultExt(QString::fromLatin1(c.path), QString::fromLatin1(c.ext)), QString::fromLatin1(c.expected))
        << c.path;
  }
}

// A bare file name leaves the initial dir as the start folder, and a name with a folder replaces
// it. The result keeps its trailing slash.
TEST(FileDialogTest, StartsInTheFileNamesFolderElseInTheInitialDir) {
  SaveDialog dialog(nullptr);
  dialog.SetInitialDir("/games/");
  dialog.SetFileName("pzmap00.dat");
  EXPECT_EQ(dialog.StartFolder(), "/games/");
  dialog.SetFileName("/saves/scen012.dat");
  EXPECT_EQ(dialog.StartFolder(), "/saves/");
}

TEST(DialogScriptTest, PropertiesPersistBetweenCommands) {
  QTemporaryDir dir;
  SaveDialog dialog(nullptr);
  DialogScript script;
  // Answers are queued in order: first a full path, then a bare name to be resolved against the
  // start folder.
  script.Choose(dir.filePath("first.jpg")).Choose("second");
  // One command sets title, filter and extension ...
  dialog.SetTitle("Save Map Quadrant As JPEG Image");
  dialog.SetFilter("JPEG file (*.jpg)|*.jpg|All Files (*.*)|*.*");
  dialog.SetDefaultExt("jpg");
  ASSERT_TRUE(dialog.Execute());
  // ... the next sets nothing and shows what the last one left.
  ASSERT_TRUE(dialog.Execute());
  ASSERT_EQ(script.Calls().size(), 2u);
  const DialogCall& second = script.Calls()[1];
  EXPECT_EQ(second.Kind, DialogKind::Save);
  EXPECT_EQ(second.Title, "Save Map Quadrant As JPEG Image");
  EXPECT_EQ(second.Filter, "JPEG file (*.jpg)|*.jpg|All Files (*.*)|*.*");
  EXPECT_EQ(second.DefaultExt, "jpg");
  // The second call offers the file the first call chose.
  EXPECT_EQ(second.FileName, dir.filePath("first.jpg"));
  // A typed name is taken in the start folder and gets the default extension.
  EXPECT_EQ(dialog.FileName(), dir.filePath("second.jpg"));
}

TEST(DialogScriptTest, CancelChangesNothing) {
  OpenDialog dialog(nullptr);
  dialog.SetFileName("/games/a.dat");
  DialogScript script;
  script.Cancel();
  // A cancelled Execute returns false and leaves FileName as it was.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/games/a.dat");
  EXPECT_FALSE(dialog.Execute());  // no answer left: cancelled too
  // The unanswered call is recorded as well.
  EXPECT_EQ(script.Calls().size(), 2u);
  EXPECT_EQ(script.Calls()[0].Kind, DialogKind::Open);
  EXPECT_EQ(script.AnswersLeft(), 0);
}

// An empty file at `path`; false when it cannot be made.
bool MakeFile(const QString& path) {
  QFile file(path);
  // Opening for writing creates the file, and the QFile destructor closes it again.
  return file.open(QIODevice::WriteOnly);
}

// AskedOverwrite is true only for a save dialog with OverwritePrompt on (the default) whose
// resulting name, after the default extension is added, already exists. Here "old" becomes
// old.dat, which exists, so it asks. new.dat does not exist, so it does not ask. With the prompt
// off it never asks, and an open dialog never asks.
TEST(DialogScriptTest, RecordsWhenTheSaveDialogWouldAskBeforeOverwriting) {
  QTemporaryDir dir;
  QString existing = dir.filePath("old.dat");
  ASSERT_TRUE(MakeFile(existing));

  SaveDialog dialog(nullptr);
  EXPECT_TRUE(dialog.OverwritePrompt());
  dialog.SetDefaultExt("dat");
  DialogScript script;
  script.Choose(dir.filePath("old")).Choose(dir.filePath("new.dat")).Choose(existing);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_TRUE(dialog.Execute());
  dialog.SetOverwritePrompt(false);
  EXPECT_TRUE(dialog.Execute());
  ASSERT_EQ(script.Calls().size(), 3u);
  EXPECT_TRUE(script.Calls()[0].AskedOverwrite);  // "old" became old.dat, which exists
  EXPECT_FALSE(script.Calls()[1].AskedOverwrite);
  EXPECT_FALSE(script.Calls()[2].AskedOverwrite);

  OpenDialog open(nullptr);
  script.Choose(existing);
  EXPECT_TRUE(open.Execute());
  EXPECT_FALSE(script.Calls().back().AskedOverwrite);
}

// Names as Windows makes them: a Windows-1252 byte, and a sequence that is
// no UTF-8 at all.
const std::string NonUtf8Names[] = {"Sc\xE9" "n", "bad\xC3\x28"};

// The text a dialog displays for raw name bytes. Expectations about the bytes go through
// FileNameBytes, not through this decoded text.
QString Shown(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

TEST(DialogScriptTest, AnOfferedFolderOrNameConfirmedAsShownKeepsItsBytes) {
  const std::string root = qrl::test::MakeTempFolder("dialogbytes");
  for (const std::string& odd : NonUtf8Names) {
    const std::string folder = root + odd + "/";
    std::filesystem::create_directory(folder);
    const std::string game = folder + odd + ".dat";
    qrl::test::WriteFile(game, {'x'});
    SaveDialog dialog(nullptr);
    dialog.SetDefaultExt("dat");
    DialogScript script;
    // The path is set from its bytes, while FileName gives its decoded form.
    dialog.SetFileNameBytes(game);
    EXPECT_EQ(dialog.FileName(), Shown(game));

    // Taken as offered: the file that is there, which a save replaces only
    // after asking.
    script.Choose(Shown(game));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileNameBytes(), game);
    EXPECT_TRUE(script.Calls().back().AskedOverwrite);
    // A typed name in the offered folder.
    script.Choose("new");
    ASSERT_TRUE(dialog.Execute());
    // The typed name is joined to the offered folder's bytes and gets ".dat".
    EXPECT_EQ(dialog.FileNameBytes(), folder + "new.dat");
    EXPECT_FALSE(script.Calls().back().AskedOverwrite);
    // The offered name in another folder.
    dialog.SetFileNameBytes(game);
    // The answer decodes the root plus the offered name's shown text. The expectation is that this
    // maps back to the root's bytes plus the original name bytes.
    script.Choose(QString::fromStdString(root) + Shown(odd) + ".dat");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileNameBytes(), root + odd + ".dat");
    // A name without extension in the start folder: the extension follows
    // its bytes, whether the dialog hands the name back as offered or, as
    // Qt's does, with the extension already appended.
    for (const QString& answer : {Shown(odd), Shown(odd) + ".dat"}) {
      // The start folder and the extensionless name are set from bytes on each pass, so both
      // answer forms start from the same offer.
      dialog.SetInitialDirBytes(folder);
      dialog.SetFileNameBytes(odd);
      script.Choose(answer);
      ASSERT_TRUE(dialog.Execute());
      EXPECT_EQ(dialog.FileNameBytes(), game);
      EXPECT_TRUE(script.Calls().back().AskedOverwrite);
    }
  }
}

// The real Qt dialog, answered from inside its modal loop.
template <class Answer>
void AnswerNextDialog(Answer answer) {
  // A zero-delay timer fires once Execute's modal loop processes events, so the dialog is already
  // visible. The first visible QFileDialog among the top-level windows gets the answer.
  QTimer::singleShot(0, [answer] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* shown = qobject_cast<QFileDialog*>(window); shown && shown->isVisible()) {
        answer(*shown);
        return;
      }
    }
    // The test fails when no file dialog was visible when the timer fired.
    ADD_FAILURE() << "no file dialog shown";
  });
}

TEST(FileDialogTest, TheShownOpenDialogCarriesThePropertiesAndReturnsTheFullPath) {
  QTemporaryDir dir;
  QString path = dir.filePath("scen001.dat");
  ASSERT_TRUE(MakeFile(path));

  OpenDialog dialog(nullptr);
  dialog.SetTitle("Pick KX3 Map to Convert");
  dialog.SetFilter("Maps (*.dat)|*.dat|All Files (*.*)| *.*");
  dialog.SetInitialDir(dir.path() + "/");
  QString title, folder;
  QStringList filters;
  // Starts as true, so the expectation below fails if the answer callback never ran.
  bool native = true;
  AnswerNextDialog([&](QFileDialog& shown) {
    title = shown.windowTitle();
    folder = shown.directory().absolutePath();
    filters = shown.nameFilters();
    native = !shown.testOption(QFileDialog::DontUseNativeDialog);
    shown.selectFile("scen001.dat");
    static_cast<QDialog&>(shown).accept();  // QFileDialog::accept checks the name as OK does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(title, "Pick KX3 Map to Convert");
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  // The same conversion as QtNameFilters, applied to the shown dialog.
  EXPECT_EQ(filters, QStringList({"Maps (*.dat) (*.dat)", "All Files (*.*) (*)"}));
  EXPECT_FALSE(native);
  // FileName is the absolute path of the file selected in the dialog.
  EXPECT_EQ(dialog.FileName(), QFileInfo(path).absoluteFilePath());
}

TEST(FileDialogTest, TheShownSaveDialogAddsTheDefaultExtensionAndCancelKeepsTheName) {
  QTemporaryDir dir;
  SaveDialog dialog(nullptr);
  dialog.SetDefaultExt("txt");
  dialog.SetFileName(dir.path() + "/region");
  QString offered;
  AnswerNextDialog([&](QFileDialog& shown) {
    offered = shown.selectedFiles().value(0);
    static_cast<QDialog&>(shown).accept();  // QFileDialog::accept checks the name as OK does
  });
  ASSERT_TRUE(dialog.Execute());
  // Only the first six characters are compared, because the offered name may already carry the
  // extension.
  EXPECT_EQ(QFileInfo(offered).fileName().left(6), "region");
  EXPECT_EQ(dialog.FileName(), QDir(dir.path()).absoluteFilePath("region.txt"));

  // A rejected dialog makes Execute return false and keeps the previous choice.
  AnswerNextDialog([](QFileDialog& shown) { shown.reject(); });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), QDir(dir.path()).absoluteFilePath("region.txt"));
}

// With the offered file already present, accepting asks the replace question. The queued answers
// decline first, which brings the dialog back, and then agree.
TEST(FileDialogTest, TheShownSaveDialogAsksBeforeReplacingTheFileTheOfferedBytesName) {
  QTemporaryDir dir;
  for (const std::string& odd : NonUtf8Names) {
    const std::string game = QFile::encodeName(dir.path()).toStdString() + "/" + odd + ".dat";
    qrl::test::WriteFile(game, {'x'});
    SaveDialog dialog(nullptr);
    dialog.SetFileNameBytes(game);
    MessageLog questions;
    QStringList offered;
    const auto acceptAsOffered = [&](QFileDialog& shown) {
      offered << shown.selectedFiles().value(0);
      static_cast<QDialog&>(shown).accept();
    };
    // Declined, the dialog comes back; agreed, the offered file is the choice.
    questions.AnswerNext(false);
    questions.AnswerNext(true);
    questions.WhenShown([&](const ShownBox&) {
      // After the first question box, the reopened dialog is answered as well. The second box
      // needs no re-arming because the dialog ends after it.
      if (questions.Entries().size() == 1) AnswerNextDialog(acceptAsOffered);
    });
    AnswerNextDialog(acceptAsOffered);
    ASSERT_TRUE(dialog.Execute());
    // Both times the dialog offered the decoded form of the existing file's name.
    EXPECT_EQ(offered, QStringList({Shown(game), Shown(game)}));
    // The question names only the file, not its folder.
    const ShownBox question{BoxKind::Question, Shown(odd) + ".dat already exists.\nDo you want to replace it?",
                            "Confirm Save As"};
    ASSERT_EQ(questions.Entries().size(), 2u);
    for (const ShownBox& asked : questions.Entries()) {
      EXPECT_EQ(asked.Kind, question.Kind);
      EXPECT_EQ(asked.Text, question.Text);
      EXPECT_EQ(asked.Caption, question.Caption);
    }
    EXPECT_EQ(dialog.FileNameBytes(), game);
    EXPECT_EQ(ReadWholeFile(game), std::vector<uint8_t>{'x'});  // choosing writes nothing
  }
}

}  // namespace
}  // namespace qrl::forms
