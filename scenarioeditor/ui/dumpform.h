#pragma once
// "Dump": the non-empty slots of the image, with commands that write the
// whole image, the selected slot or a text listing to a file, and read such
// dumps back into the image. The list is rebuilt at every activation. The
// window's state below its controls is the core's DumpSelection.
#include <QWidget>

#include "forms/filedialogs.h"
#include "forms/formbase.h"
#include "forms/stringgrid.h"
#include "scenarioeditor/core/editorsession.h"
#include "scenarioeditor/core/sectiondump.h"

class QLabel;
class QPushButton;

namespace qrl::scenui {

class TDumpForm : public QWidget, public forms::FormBase {
 public:
  // session outlives the window; the dialogs start in its ProgramDir.
  explicit TDumpForm(scen::EditorSession& session);

  void FormCreate();
  void FormActivate() override;
  void DumpGridSelectCell(int col, int row, bool& canSelect);
  void AllBtnClick();
  void SectionBtnClick();
  void StatsBtnClick();
  void LoadBtnClick();
  void LoadSectionBtnClick();

  const scen::DumpSelection& Selection() const { return Selected; }

  QLabel* DumpLbl;
  forms::StringGrid* DumpGrid;
  QPushButton* AllBtn;
  QPushButton* SectionBtn;
  QPushButton* StatsBtn;
  QPushButton* LoadBtn;
  QPushButton* LoadSectionBtn;
  forms::SaveDialog SaveDialog1{this};
  forms::OpenDialog OpenDialog1{this};

 private:
  // Runs the save dialog and writes the bytes to the chosen file.
  void SaveWithDialog(std::span<const uint8_t> bytes);
  // Runs a dump load as a store beside the unit grid, then shows its box.
  template <class Load>
  void LoadOverImage(Load load);
  void ShowBox(const scen::BoxMessage& box);

  scen::EditorSession& Session;
  scen::ScenarioDocument& Doc;
  scen::DumpSelection Selected;
};

}  // namespace qrl::scenui
