/*
 * Turns the process arguments into a start-up record, then builds every window of the program into
 * a forms::Program and links the windows that need one another. The main window comes first
 * because most later windows take it by reference. The weapons and ammunition windows point at
 * each other, so that link is closed only once both exist. Last, the main window gets its peers
 * and the program gets its title.
 */
#include "scenarioeditor/ui/qrledprogram.h"

#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/pathtext.h"
#include "scenarioeditor/ui/commentform.h"
#include "scenarioeditor/ui/dicestatform.h"
#include "scenarioeditor/ui/dumpform.h"
#include "scenarioeditor/ui/fileform.h"
#include "scenarioeditor/ui/hexform.h"
#include "scenarioeditor/ui/positionform.h"
#include "scenarioeditor/ui/summaryform.h"
#include "scenarioeditor/ui/turnsform.h"
#include "scenarioeditor/ui/weaponsform.h"

namespace qrl::scenui {

QrlEdStartUp StartUpOfThisProcess(int argc, const char* const* argv) {
  // CommandLineFile starts empty (nullopt) and stays so when no argument follows the program name.
  QrlEdStartUp startUp{forms::ProgramFilePath(), std::nullopt};
  // Not QCoreApplication::arguments(): it decodes the bytes, and a byte that
  // is no UTF-8 would come back as a replacement character.
  if (argc > 1 && argv[1]) startUp.CommandLineFile = std::string(argv[1]);
  return startUp;
}

QrlEdWindows BuildQrlEd(forms::Program& program, scen::EditorSession& session, scen::DiceTable& dice,
                        const QrlEdStartUp& startUp) {
  QrlEdWindows w;
  // Form1 is created first because the dice statistics, position, summary and ammunition windows
  // are all built with *w.Form1.
  w.Form1 = &program.CreateForm<TForm1>(session, dice, startUp);
  w.Form1->SetHelpFile(PathText(session.Document.ProgramDir + std::string(HelpFileName)));
  w.WeaponsForm = &program.CreateForm<TWeaponsForm>(session);
  w.CommentForm = &program.CreateForm<TCommentForm>(session.Document);
  w.DiceStatForm = &program.CreateForm<TDiceStatForm>(dice, *w.Form1);
  w.FileForm = &program.CreateForm<TFileForm>();
  w.PositionForm = &program.CreateForm<TPositionForm>(session, *w.Form1);
  w.SummaryForm = &program.CreateForm<TSummaryForm>(session, *w.Form1);
  w.TurnsForm = &program.CreateForm<TTurnsForm>(session);
  // The ammunition window takes the weapons window at construction. The weapons window can only be
  // told about the ammunition window afterwards, which closes the two-way link.
  w.AmmoForm = &program.CreateForm<TAmmoForm>(session, *w.Form1, *w.WeaponsForm);
  w.WeaponsForm->SetAmmoForm(w.AmmoForm);
  w.DumpForm = &program.CreateForm<TDumpForm>(session);
  w.HexForm = &program.CreateForm<THexForm>(session);
  // Nine windows are passed here; the weapons window and Form1 itself are not among them.
  w.Form1->SetPeers(
      {w.FileForm, w.DiceStatForm, w.AmmoForm, w.PositionForm, w.SummaryForm, w.TurnsForm, w.DumpForm, w.HexForm,
       w.CommentForm});
  // The title is built with an explicit length because a string_view need not end in a null byte.
  program.SetTitle(QString::fromLatin1(ProgramTitle.data(), qsizetype(ProgramTitle.size())));
  return w;
}

}  // namespace qrl::scenui
