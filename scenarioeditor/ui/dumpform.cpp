/*
 * The "Dump" window lists the document's slots in a read-only three-column grid and saves their
 * bytes to, or loads them from, files the user picks. Each activation rebuilds the listing from
 * Doc.Slots and lets Selected, which follows the grid's chosen row, adjust to the new listing.
 * Section and Ld Sec act on Selected's slot. Saves go through SaveWithDialog, and loads run inside
 * scen::StoreBesideGrid. Failures, and any message a load returns, appear as a message box.
 */
#include "scenarioeditor/ui/dumpform.h"

#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/ui/gridcells.h"
#include "scenarioeditor/ui/mainform.h"

namespace qrl::scenui {

namespace {

constexpr const char* Caption = "Dump";
// Pixel widths, one per dump column, applied in the constructor.
constexpr std::array<int, scen::DumpColumnCount> ColumnWidths = {46, 77, 107};

constexpr int WindowWidth = 380, WindowHeight = 330;
constexpr int Margin = 8, LabelHeight = 20;
// The grid starts below the label at 8 + 20 + 4 = 32, and the buttons stand 12 pixels to its right
// (8 + 254 + 12 = 274).
constexpr QRect GridRect{Margin, Margin + LabelHeight + 4, 254, 280};
// Buttons step down from the grid's top every 36 pixels: All at 32, Section at 68, Stats at 104,
// Load All at 140, Ld Sec at 176.
constexpr int ButtonLeft = 274, ButtonWidth = 96, ButtonHeight = 28, ButtonStep = 36;

}  // namespace

TDumpForm::TDumpForm(scen::EditorSession& session)
    : QWidget(nullptr), FormBase(this), Session(session), Doc(session.Document) {
  forms::NameControl(this, "DumpForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);

  DumpLbl = new QLabel(this);
  DumpLbl->setObjectName("DumpLbl");
  DumpLbl->setGeometry(Margin, Margin, GridRect.width(), LabelHeight);

  DumpGrid = new forms::StringGrid(this);
  forms::NameControl(DumpGrid, "DumpGrid");
  DumpGrid->setGeometry(GridRect);
  DumpGrid->SetColCount(scen::DumpColumnCount);
  DumpGrid->SetFixedCols(0);
  DumpGrid->SetFixedRows(1);
  // Rows can be selected but not edited. Row 0 holds the headings.
  DumpGrid->SetEditable(false);
  for (int col = 0; col < scen::DumpColumnCount; ++col) DumpGrid->SetColWidth(col, ColumnWidths[size_t(col)]);
  // The columns line up their blank-padded numbers only in a fixed-pitch font.
  DumpGrid->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Selecting a cell records its row in Selected.
  DumpGrid->OnSelectCell = [this](int col, int row, bool& canSelect) { DumpGridSelectCell(col, row, canSelect); };

  struct ButtonSpec {
    // A pointer to the member the loop fills, so each new button lands in its own field.
    QPushButton* TDumpForm::*Field;
    const char* Name;
    const char* Caption;
    void (TDumpForm::*Handler)();
  };
  const std::array<ButtonSpec, 5> buttons = {{
      {&TDumpForm::AllBtn, "AllBtn", "All", &TDumpForm::AllBtnClick},
      {&TDumpForm::SectionBtn, "SectionBtn", "Section", &TDumpForm::SectionBtnClick},
      {&TDumpForm::StatsBtn, "StatsBtn", "Stats", &TDumpForm::StatsBtnClick},
      {&TDumpForm::LoadBtn, "LoadBtn", "Load All", &TDumpForm::LoadBtnClick},
      {&TDumpForm::LoadSectionBtn, "LoadSectionBtn", "Ld Sec", &TDumpForm::LoadSectionBtnClick},
  }};
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* button = new QPushButton(buttons[i].Caption, this);
    forms::NameControl(button, buttons[i].Name, buttons[i].Caption);
    button->setGeometry(ButtonLeft, GridRect.top() + int(i) * ButtonStep, ButtonWidth, ButtonHeight);
    forms::Connect(button, &QPushButton::clicked, this, [this, handler = buttons[i].Handler] { (this->*handler)(); });
    this->*buttons[i].Field = button;
  }
  // Runs through RunHandler like a click handler.
  forms::RunHandler(this, [this] { FormCreate(); });
}

void TDumpForm::FormCreate() {
  SaveDialog1.SetInitialDirBytes(Doc.ProgramDir);
  OpenDialog1.SetInitialDirBytes(Doc.ProgramDir);
}

void TDumpForm::FormActivate() {
  const scen::DumpListing listing = scen::ListDumpSlots(Doc.Slots);
  DumpLbl->setText(QString::fromStdString(listing.Label));
  ShowCells(listing.Cells, *DumpGrid);
  // The tag from before the rebuild tells whether Rebuilt dropped an existing selection.
  const int tagBefore = Selected.Tag();
  Selected.Rebuilt(listing);
  // A dropped selection leaves no row marked that no longer means it.
  if (tagBefore != 0 && Selected.Tag() == 0) DumpGrid->selectionModel()->clear();
}

// Only the row counts. The column is ignored and canSelect is left as it is.
void TDumpForm::DumpGridSelectCell(int, int row, bool&) { Selected.SelectRow(row); }

void TDumpForm::ShowBox(const scen::BoxMessage& box) {
  forms::ShowMessage(this, QString::fromStdString(box.Text), QString::fromStdString(box.Caption));
}

// A cancelled dialog saves nothing. SaveDump returns a message only on failure.
void TDumpForm::SaveWithDialog(std::span<const uint8_t> bytes) {
  if (!SaveDialog1.Execute()) return;
  if (auto failure = scen::SaveDump(SaveDialog1.FileNameBytes(), bytes)) ShowBox(*failure);
}

void TDumpForm::AllBtnClick() {
  SaveDialog1.SetFilter(TableText(scen::DumpTexts::AllFilter));
  SaveWithDialog(scen::AllSectionsDump(Doc.Slots));
}

void TDumpForm::SectionBtnClick() {
  // The slot comes from the grid row last chosen, as kept by Selected.
  const int slot = Selected.SelectedSlot();
  SaveDialog1.SetFilter(TableText(scen::DumpTexts::SectionFilter));
  SaveWithDialog(scen::SectionDump(Doc.Slots, slot));
}

void TDumpForm::StatsBtnClick() {
  // Stats sets no filter, so the dialog keeps the one All or Section last set.
  const std::string text = scen::DumpStatsText(Doc.Slots, Doc.CurrentFile);
  // Passes the string's bytes as a span. text lives until SaveWithDialog returns.
  SaveWithDialog(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

template <class Load>
void TDumpForm::LoadOverImage(Load load) {
  std::optional<scen::BoxMessage> box;
  scen::StoreBesideGrid(Session, nullptr, [&] { box = load(); });
  if (box) ShowBox(*box);
}

void TDumpForm::LoadBtnClick() {
  OpenDialog1.SetTitle(TableText(scen::DumpTexts::LoadAllTitle));
  if (!OpenDialog1.Execute()) return;
  const std::string path = OpenDialog1.FileNameBytes();
  LoadOverImage([&] { return scen::LoadAllDump(Doc, path); });
}

void TDumpForm::LoadSectionBtnClick() {
  // The slot is read before the open dialog runs.
  const int slot = Selected.SelectedSlot();
  OpenDialog1.SetTitle(TableText(scen::DumpTexts::LoadSectionTitle));
  if (!OpenDialog1.Execute()) return;
  const std::string path = OpenDialog1.FileNameBytes();
  LoadOverImage([&] { return scen::LoadSectionDump(Doc, slot, path); });
}

}  // namespace qrl::scenui
