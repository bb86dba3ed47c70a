// The main window's commands that exchange text with other files: comment
// files, CSV unit files and the info table.
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLabel>

#include "forms/messages.h"
#include "gamefile/fileio.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/commentfile.h"
#include "scenarioeditor/core/csvunitfile.h"
#include "scenarioeditor/core/texttables.h"
#include "scenarioeditor/ui/commentform.h"
#include "scenarioeditor/ui/mainform.h"

namespace qrl::scenui {

namespace {

namespace Comment = scen::CommentDialogs;
namespace Csv = scen::CsvDialogs;
namespace Table = scen::TableDialogs;


}  // namespace

void ShowFileError(QWidget* parent, std::string_view text) {
  forms::ShowMessage(parent, TableText(text), TableText(ErrorCaption));
}

void TForm1::EditCommentFile1Click() {
  if (!Peers.CommentForm) return;
  Peers.CommentForm->show();
  Peers.CommentForm->raise();
  Peers.CommentForm->activateWindow();
}

void TForm1::LoadCommentFile1Click() {
  OpenDialog1.SetFilter(TableText(Comment::Filter));
  OpenDialog1.SetFileNameBytes(scen::CommentFileName(Session.Document.CurrentFile));
  if (!OpenDialog1.Execute()) return;
  auto file = ReadFileStart(OpenDialog1.FileNameBytes(), scen::CommentFileSize);
  if (!file) return ShowFileError(this, Comment::NotOpened);
  EditCommentFile1Click();
  // The window's activation arrives later: the window records the text as
  // newer than the game's comment, so that activation keeps it. The
  // document's comment stays the loaded game's.
  if (Peers.CommentForm) Peers.CommentForm->ShowLoadedComment(scen::ReadCommentText(*file));
}

void TForm1::SaveCommentFile1Click() {
  SaveDialog1.SetFilter(TableText(Comment::Filter));
  SaveDialog1.SetTitle(TableText(Comment::SaveTitle));
  SaveDialog1.SetDefaultExt(TableText(Comment::DefaultExtension));
  SaveDialog1.SetFileNameBytes(scen::CommentFileName(Session.Document.CurrentFile));
  if (!SaveDialog1.Execute()) return;
  const std::string text = Peers.CommentForm ? Peers.CommentForm->CommentBytes() : Session.Document.CommentText;
  const scen::EncodedComment comment = scen::EncodeCommentFile(text);
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), comment.Bytes))
    return ShowFileError(this, Comment::NotCreated);
  if (comment.Cut) forms::ShowMessage(this, TableText(Comment::Cut), TableText(Comment::CutCaption));
}

void TForm1::SaveCSVUnitFile1Click() {
  SaveDialog1.SetTitle(TableText(Csv::SaveTitle));
  SaveDialog1.SetFilter(TableText(Csv::Filter));
  SaveDialog1.SetDefaultExt(TableText(Csv::DefaultExtension));
  if (!SaveDialog1.Execute()) return;
  const int side = SideIndex();
  const int units = side >= 0 && side < scen::SideCount ? Session.Grid.UnitCount[size_t(side)] : 0;
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), scen::CsvUnitFileText(Session.Document.Slots, side, units)))
    ShowFileError(this, Csv::NotCreated);
}

void TForm1::LoadCSVUnitFile1Click() {
  OpenDialog1.SetTitle(TableText(Csv::LoadTitle));
  OpenDialog1.SetFilter(TableText(Csv::Filter));
  if (!OpenDialog1.Execute()) return;
  auto file = ReadWholeFile(OpenDialog1.FileNameBytes());
  if (!file) return ShowFileError(this, Csv::NotOpened);
  const int side = SideIndex();
  // The grid's edits go in first and the paste over them, so the grid then
  // shows the pasted records and keeps its edits of what the paste left.
  scen::StoreBesideGrid(Session, nullptr, [&] { scen::PasteCsvUnitFile(Session.Document.Slots, side, *file); });
}

void TForm1::PrintInfoAs1Click() {
  PullGridCells();
  if (Session.Grid.Cells.RowCount() < scen::InfoTableMinRows) return;
  SaveDialog1.SetTitle(TableText(Table::InfoTitle));
  SaveDialog1.SetFilter(TableText(Table::Filter));
  SaveDialog1.SetDefaultExt(TableText(Table::DefaultExtension));
  if (!SaveDialog1.Execute()) return;
  const std::string table = scen::InfoTable(FileLbl->text(), SideIndex(),
                                            {SideButtons[0]->text(), SideButtons[1]->text()}, Session.Grid.Cells);
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), table)) ShowFileError(this, Table::NotCreated);
}

}  // namespace qrl::scenui
