/*
 * Builds the "Unit Data" window from fixed pixel rectangles: a top line, the armour and weapons
 * grids, four stacked buttons, one captioned edit per UnitEdit placed by EditPlaces, and a leader
 * and rank line. Data goes between the controls and core through ReadValues and ShowValues.
 * Reload, Paste and FormActivate read what the controls show into a UnitDataValues, let a scen
 * function change it, then show it again. Retain and Copy only hand the read values to core, and
 * Print appends a table of every shown cell and edit to a file. Both grids keep row 0 and column 0
 * for headings, so data index i sits at cell i + 1.
 */
#include "scenarioeditor/ui/ammoform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "gamefile/fileio.h"
#include "qttext/tabletext.h"
#include "forms/naming.h"
#include "scenarioeditor/ui/mainform.h"
#include "scenarioeditor/ui/weaponsform.h"

namespace qrl::scenui {

namespace {

using scen::UnitEdit;

// Used both as the window title and, through NameControl, as the window's name.
constexpr const char* Caption = "Unit Data";
constexpr int WindowWidth = 434, WindowHeight = 592;
// Captions are 20 pixels high and placed LabelDrop below the 22-pixel edits beside them, so a
// caption in a row at top 316 sits at 318.
constexpr int Margin = 8, RowHeight = 22, LabelHeight = 20, LabelDrop = 2;

// The top line: the formation label, the name, Unit# and Class.
constexpr QRect UnitLblRect{Margin, 10, 34, LabelHeight};
// Starts where UnitLbl ends: 8 + 34 = 42.
constexpr QRect ULblRect{42, 10, 34, LabelHeight};
// Spans 78 to 208, leaving room for the Unit# place at 214.
constexpr QRect NameEditRect{78, 8, 130, RowHeight};
// The armour grid with Mob#, Ctry# and Img# to its right; the weapons grid
// with the buttons to its right.
constexpr QRect ArmorGridRect{Margin, 38, 316, 128};
// Starts 10 pixels below the armour grid's bottom edge (38 + 128 = 166).
constexpr QRect WeaponsGridRect{Margin, 176, 316, 128};
// Buttons sit 12 pixels right of the grids (8 + 316 + 12 = 336) and start at the weapons grid's
// top: Copy at 176, Retain at 208, Paste at 240, Print at 272.
constexpr int ButtonLeft = 336, ButtonWidth = 90, ButtonHeight = 26, ButtonStep = 32;
// Then the characteristics in four rows, a black line, and the leader's fields.
constexpr QRect DividerRect{Margin, 446, WindowWidth - 2 * Margin, 2};
// The leader line sits below the divider, which spans 446 to 448.
constexpr QRect LeaderCaptionRect{Margin, 460, 56, LabelHeight};
constexpr QRect LeaderEditRect{64, 458, 150, RowHeight};
constexpr QRect RankCaptionRect{224, 460, 40, LabelHeight};
constexpr QRect RankCBRect{264, 458, 100, RowHeight};
// Shown in the rank box only until the first ShowValues clears it.
constexpr const char* RankCBInitialText = "RankCB";

// Where one numbered edit goes: its caption starts at Left and is at least CaptionWidth wide, and
// the EditWidth-wide edit follows it.
struct EditPlace {
  UnitEdit Edit;
  int Left, Top, CaptionWidth, EditWidth;
};
// The characteristics form a 4 by 4 grid of cells, 104 pixels apart from x = 8 and 32 apart from y
// = 316. For example, Col(2) = 216 and Line(3) = 412.
constexpr int CellStep = 104, CharLeft = Margin, CharTop = 316, CharRowStep = 32;
constexpr int CharCaption = 44, NumberWidth = 54;
constexpr int CaptionGap = 4;  // the least room between a caption's text and its edit
constexpr int Col(int i) { return CharLeft + CellStep * i; }
constexpr int Line(int i) { return CharTop + CharRowStep * i; }
// AddEdit looks up widths by the UnitEdit's value (EditPlaces[size_t(edit)]), so the entries must
// stay in the enum's order.
constexpr std::array<EditPlace, scen::UnitEditCount> EditPlaces = {{
    {UnitEdit::UnitNumber, 214, 8, 38, NumberWidth},
    {UnitEdit::Class, 312, 8, 38, NumberWidth},
    {UnitEdit::Mob, 332, 38, 40, NumberWidth},
    {UnitEdit::Country, 332, 70, 40, NumberWidth},
    {UnitEdit::Image, 332, 102, 40, NumberWidth},
    {UnitEdit::FC, Col(0), Line(0), CharCaption, NumberWidth},
    {UnitEdit::RoF, Col(1), Line(0), CharCaption, NumberWidth},
    {UnitEdit::Speed, Col(2), Line(0), CharCaption, NumberWidth},
    {UnitEdit::Swim, Col(3), Line(0), CharCaption, NumberWidth},
    {UnitEdit::Smoke, Col(0), Line(1), CharCaption, NumberWidth},
    {UnitEdit::Size, Col(1), Line(1), CharCaption, NumberWidth},
    {UnitEdit::Vision, Col(2), Line(1), CharCaption, NumberWidth},
    {UnitEdit::Stab, Col(3), Line(1), CharCaption, NumberWidth},
    {UnitEdit::SmkD, Col(0), Line(2), CharCaption, NumberWidth},
    {UnitEdit::RngF, Col(1), Line(2), CharCaption, NumberWidth},
    {UnitEdit::Radio, Col(2), Line(2), CharCaption, NumberWidth},
    {UnitEdit::Cost, Col(3), Line(2), CharCaption, NumberWidth},
    {UnitEdit::Lift, Col(0), Line(3), CharCaption, NumberWidth},
    {UnitEdit::LCost, Col(1), Line(3), CharCaption, NumberWidth},
    {UnitEdit::Men, Col(2), Line(3), CharCaption, NumberWidth},
    {UnitEdit::Surv, Col(3), Line(3), CharCaption, NumberWidth},
    {UnitEdit::Suppression, Margin, 494, 70, NumberWidth},
    {UnitEdit::Damage, 142, 494, 50, NumberWidth},
    {UnitEdit::Kills, 256, 494, 36, 60},
}};

// Changes one colour role on a copy of the widget's palette and assigns it back, leaving the other
// roles as they were.
void MakeRed(QWidget* widget, QPalette::ColorRole role) {
  QPalette palette = widget->palette();
  palette.setColor(role, Qt::red);
  widget->setPalette(palette);
}

// Both grids are DataGridSize square and editable, with the heading row fixed. The weapons grid
// passes 0 fixed columns, so its slot-name column can be selected and clicked.
void SetUpDataGrid(forms::StringGrid* grid, int fixedCols) {
  grid->SetColCount(scen::DataGridSize);
  grid->SetRowCount(scen::DataGridSize);
  grid->SetFixedRows(1);
  grid->SetFixedCols(fixedCols);
  grid->SetEditable(true);
}

}  // namespace

// Controls start with a default UnitDataValues. The selected unit's values arrive only when
// FormShow calls Reload.
TAmmoForm::TAmmoForm(scen::EditorSession& session, TForm1& form1, TWeaponsForm& weaponsForm)
    : QWidget(nullptr), FormBase(this), Session(session), Form1(form1), WeaponsForm(weaponsForm) {
  forms::NameControl(this, "AmmoForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);
  BuildTopLine();
  BuildGrids();
  BuildButtons();
  BuildEdits();
  BuildLeaderLine();
}

// ULbl shows "XX" until ShowValues gives it the unit's label.
void TAmmoForm::BuildTopLine() {
  UnitLbl = new QLabel("Unit: ", this);
  UnitLbl->setObjectName("UnitLbl");
  UnitLbl->setGeometry(UnitLblRect);
  ULbl = new QLabel("XX", this);
  ULbl->setObjectName("ULbl");
  ULbl->setGeometry(ULblRect);
  NameEdit = new QLineEdit(scen::UnitDataValues().Name, this);
  forms::NameControl(NameEdit, "NameEdit");
  NameEdit->setGeometry(NameEditRect);
}

void TAmmoForm::BuildGrids() {
  ArmorGrid = new forms::StringGrid(this);
  forms::NameControl(ArmorGrid, "ArmorGrid");
  ArmorGrid->setGeometry(ArmorGridRect);
  SetUpDataGrid(ArmorGrid, 1);
  ArmorGrid->SetDefaultColWidth(scen::ArmorGridDefaultColumnWidth);

  WeaponsGrid = new forms::StringGrid(this);
  forms::NameControl(WeaponsGrid, "WeaponsGrid");
  WeaponsGrid->setGeometry(WeaponsGridRect);
  SetUpDataGrid(WeaponsGrid, 0);
  WeaponsGrid->SetRangeSelect(true);
  // canSelect is left as it is, so the grid still moves to the clicked cell.
  WeaponsGrid->OnSelectCell = [this](int col, int row, bool& canSelect) { WeaponsGridSelectCell(col, row, canSelect); };
  // A click on the name cell that is already the current one moves no cell,
  // yet it opens the list as well.
  WeaponsGrid->viewport()->installEventFilter(this);
}

// Each spec holds a reference to its button field, so the loop stores the new button straight into
// the member. Buttons are stacked in array order.
void TAmmoForm::BuildButtons() {
  struct ButtonSpec {
    QPushButton*& Button;
    const char* Name;
    const char* Caption;
    void (TAmmoForm::*Handler)();
  };
  const ButtonSpec buttons[] = {
      {CopyBtn, "CopyBtn", "Copy", &TAmmoForm::CopyBtnClick},
      {RetainBtn, "RetainBtn", "Retain", &TAmmoForm::RetainBtnClick},
      {PasteBtn, "PasteBtn", "Paste", &TAmmoForm::PasteBtnClick},
      {PrintBtn, "PrintBtn", "Print", &TAmmoForm::PrintBtnClick},
  };
  int top = WeaponsGridRect.top();
  for (const ButtonSpec& spec : buttons) {
    spec.Button = new QPushButton(spec.Caption, this);
    forms::NameControl(spec.Button, spec.Name, spec.Caption);
    spec.Button->setGeometry(ButtonLeft, top, ButtonWidth, ButtonHeight);
    top += ButtonStep;
    // All four specs carry a handler, so each button gets its click connected.
    if (spec.Handler)
      forms::Connect(spec.Button, &QPushButton::clicked, this, [this, handler = spec.Handler] { (this->*handler)(); });
  }
  // Paste waits for the first Copy that completes.
  PasteBtn->setEnabled(Session.UnitData.CopiedUnit.has_value());
  // The detail table is appended to the file the user picks, never replacing it.
  SaveDialog1.SetOverwritePrompt(false);
}

// The caption is as wide as its place or its text plus CaptionGap, whichever is larger. For
// example, a place of 44 with text 50 pixels wide gives 54, so the edit starts at left + 54. Red
// specs colour both the caption and its edit.
QLineEdit* TAmmoForm::AddEdit(UnitEdit edit, int left, int top) {
  const scen::UnitEditSpec& spec = scen::SpecOf(edit);
  const EditPlace& place = EditPlaces[size_t(edit)];
  auto* caption = new QLabel(TableText(spec.Caption), this);
  // A caption wider, in the fonts here, than its place pushes its edit aside.
  const int captionWidth =
      std::max(place.CaptionWidth, caption->fontMetrics().horizontalAdvance(caption->text()) + CaptionGap);
  caption->setGeometry(left, top + LabelDrop, captionWidth, LabelHeight);
  auto* control = new QLineEdit(scen::UnitDataValues().Edit(edit), this);
  forms::NameControl(control, TableText(spec.Name));
  control->setGeometry(left + captionWidth, top, place.EditWidth, RowHeight);
  // The caption's mnemonic then moves focus to its edit.
  caption->setBuddy(control);
  if (spec.Red) {
    MakeRed(caption, QPalette::WindowText);
    MakeRed(control, QPalette::Text);
  }
  return control;
}

void TAmmoForm::BuildEdits() {
  // Each control is stored at its enum's index, so Edit(e) and the loops over Edits in ReadValues,
  // ShowValues and DetailTexts pair control e with values.Edits[e].
  for (const EditPlace& place : EditPlaces) Edits[size_t(place.Edit)] = AddEdit(place.Edit, place.Left, place.Top);
}

void TAmmoForm::BuildLeaderLine() {
  auto* divider = new QWidget(this);
  divider->setGeometry(DividerRect);
  // Without auto-fill the black Window colour is never painted, and the divider would not show.
  divider->setAutoFillBackground(true);
  QPalette black = divider->palette();
  black.setColor(QPalette::Window, Qt::black);
  divider->setPalette(black);

  auto* leaderCaption = new QLabel("Leaders", this);
  leaderCaption->setGeometry(LeaderCaptionRect);
  LeaderEdit = new QLineEdit(this);
  forms::NameControl(LeaderEdit, "LeaderEdit");
  LeaderEdit->setGeometry(LeaderEditRect);
  // The leader's name only arrives through ShowValues and is never typed here.
  LeaderEdit->setReadOnly(true);
  leaderCaption->setBuddy(LeaderEdit);

  auto* rankCaption = new QLabel("Rank", this);
  rankCaption->setGeometry(RankCaptionRect);
  RankCB = new QComboBox(this);
  forms::NameControl(RankCB, "RankCB");
  RankCB->setGeometry(RankCBRect);
  for (std::string_view item : scen::RankItems) RankCB->addItem(TableText(item));
  // The box starts at NoRank with the design placeholder text showing.
  RankCB->setCurrentIndex(scen::NoRank);
  RankCB->setPlaceholderText(RankCBInitialText);
  rankCaption->setBuddy(RankCB);
}

// Skips the heading row and column. Weapon slot s is read from cell (0, s + 1), ammunition kind k
// of that slot from (k + 1, s + 1), and armour row r, column c from (c + 1, r + 1). For example,
// slot 0, kind 2 is cell (3, 1).
scen::UnitDataValues TAmmoForm::ReadValues() const {
  scen::UnitDataValues values;
  values.Name = NameEdit->text();
  values.Label = ULbl->text();
  values.Leader = LeaderEdit->text();
  for (int slot = 0; slot < scen::WeaponSlots; ++slot) {
    values.WeaponCells[size_t(slot)] = WeaponsGrid->Cell(0, slot + 1);
    for (int kind = 0; kind < scen::AmmunitionKinds; ++kind)
      values.Ammunition[size_t(slot)][size_t(kind)] = WeaponsGrid->Cell(kind + 1, slot + 1);
  }
  for (int row = 0; row < scen::ArmourRows; ++row)
    for (int col = 0; col < scen::ArmourColumns; ++col)
      values.Armour[size_t(row)][size_t(col)] = ArmorGrid->Cell(col + 1, row + 1);
  for (size_t e = 0; e < Edits.size(); ++e) values.Edits[e] = Edits[e]->text();
  values.RankIndex = RankCB->currentIndex();
  return values;
}

// Writes the same cells that ReadValues reads, so reading then showing the result leaves the
// controls unchanged.
void TAmmoForm::ShowValues(const scen::UnitDataValues& values) {
  NameEdit->setText(values.Name);
  ULbl->setText(values.Label);
  LeaderEdit->setText(values.Leader);
  for (int slot = 0; slot < scen::WeaponSlots; ++slot) {
    WeaponsGrid->SetCell(0, slot + 1, values.WeaponCells[size_t(slot)]);
    for (int kind = 0; kind < scen::AmmunitionKinds; ++kind)
      WeaponsGrid->SetCell(kind + 1, slot + 1, values.Ammunition[size_t(slot)][size_t(kind)]);
  }
  for (int row = 0; row < scen::ArmourRows; ++row)
    for (int col = 0; col < scen::ArmourColumns; ++col)
      ArmorGrid->SetCell(col + 1, row + 1, values.Armour[size_t(row)][size_t(col)]);
  for (size_t e = 0; e < Edits.size(); ++e) Edits[e]->setText(values.Edits[e]);
  // A unit without a rank shows an empty box, not the design text. Clearing
  // the text while no item is chosen makes Qt choose the first: clear first.
  RankCB->setPlaceholderText(QString());
  RankCB->setCurrentIndex(values.RankIndex);
}

// Reads the label, name and leader columns of Session.Grid.SelectedRow from the main window's
// InfoStringGrid.
scen::UnitRowTexts TAmmoForm::SelectedRowTexts() const {
  const int row = Session.Grid.SelectedRow;
  const forms::StringGrid& grid = *Form1.InfoStringGrid;
  return {grid.Cell(scen::UnitLabelColumn, row), grid.Cell(scen::UnitNameColumn, row),
          grid.Cell(scen::LeaderNameColumn, row)};
}

// ReloadUnitData gets the controls' current values along with the row's texts and fills values in
// place. ShowValues then puts the result on screen.
void TAmmoForm::Reload() {
  if (!scen::UnitRowSelected(Session)) return;  // the controls keep what they show
  scen::UnitDataValues values = ReadValues();
  scen::ReloadUnitData(Session, SelectedRowTexts(), values);
  ShowValues(values);
  // The next click in the name column is a change of cell.
  WeaponsGrid->SetCol(1);
}

// Column widths and headings are rewritten on every show before Reload. When a unit row is
// selected, Reload's ShowValues then replaces the weapons grid's column 0 slot headings with the
// unit's weapon cells.
void TAmmoForm::FormShow() {
  for (int col = 0; col < scen::DataGridSize; ++col) {
    WeaponsGrid->SetColWidth(col, scen::WeaponsGridColumnWidths[size_t(col)]);
    WeaponsGrid->SetCell(col, 0, TableText(scen::WeaponsGridHeadings[size_t(col)]));
    ArmorGrid->SetColWidth(col, scen::ArmorGridColumnWidths[size_t(col)]);
    ArmorGrid->SetCell(col, 0, TableText(scen::ArmorGridHeadings[size_t(col)]));
  }
  for (int slot = 0; slot < scen::WeaponSlots; ++slot)
    WeaponsGrid->SetCell(0, slot + 1, TableText(scen::WeaponsGridSlotHeadings[size_t(slot)]));
  for (int row = 0; row < scen::ArmourRows; ++row)
    ArmorGrid->SetCell(0, row + 1, TableText(scen::ArmorGridRowHeadings[size_t(row)]));
  // The print dialog opens in the program directory.
  SaveDialog1.SetInitialDirBytes(Session.Document.ProgramDir);
  Reload();
}

// Takes one of three paths. Reload if core says so. Otherwise do nothing without a selected unit
// row. Otherwise take only the changed row texts into the shown values.
void TAmmoForm::FormActivate() {
  if (scen::UnitDataNeedsReload(Session)) return Reload();
  // A name or label typed into the main grid shows here; what was typed
  // into this window stays.
  if (!scen::UnitRowSelected(Session)) return;
  scen::UnitDataValues values = ReadValues();
  if (scen::TakeChangedRowTexts(Session, SelectedRowTexts(), values)) ShowValues(values);
}

// Only values read from the unit that is current in core are stored. Otherwise the window reloads
// and nothing is retained.
void TAmmoForm::RetainBtnClick() {
  // Values shown from before another window's store are not stored over it.
  if (scen::UnitDataShowsOutdatedUnit(Session)) return Reload();
  scen::RetainUnitData(Session, ReadValues());
}

// Unlike ReadValues, this takes every cell, headings included, indexed [col][row]. For example,
// Armor[0][1] is the first armour row heading.
scen::DetailTableTexts TAmmoForm::DetailTexts() const {
  scen::DetailTableTexts t;
  t.Name = NameEdit->text();
  for (size_t e = 0; e < Edits.size(); ++e) t.Edits[e] = Edits[e]->text();
  for (int col = 0; col < scen::DataGridSize; ++col)
    for (int row = 0; row < scen::DataGridSize; ++row) {
      t.Armor[size_t(col)][size_t(row)] = ArmorGrid->Cell(col, row);
      t.Weapons[size_t(col)][size_t(row)] = WeaponsGrid->Cell(col, row);
    }
  return t;
}

// The dialog's title, filter and extension are set again on every click. Cancelling the dialog
// writes nothing.
void TAmmoForm::PrintBtnClick() {
  SaveDialog1.SetTitle(TableText(scen::TableDialogs::DetailTitle));
  SaveDialog1.SetFilter(TableText(scen::TableDialogs::Filter));
  SaveDialog1.SetDefaultExt(TableText(scen::TableDialogs::DefaultExtension));
  if (!SaveDialog1.Execute()) return;
  const std::string path = SaveDialog1.FileNameBytes();
  // Appending rewrites the file whole through the safe save, so a failed
  // write never leaves a half table behind.
  std::vector<uint8_t> bytes;
  // A file that does not exist yet starts empty and ends up holding only the table. An existing
  // file that cannot be read gets no table at all.
  if (std::filesystem::exists(path)) {
    auto existing = ReadWholeFile(path);
    if (!existing) return ShowFileError(this, scen::TableDialogs::NotCreated);
    bytes = std::move(*existing);
  }
  const std::string table = scen::DetailTable(DetailTexts());
  bytes.insert(bytes.end(), table.begin(), table.end());
  if (!SafeSaveFile(path, bytes)) ShowFileError(this, scen::TableDialogs::NotCreated);
}

// CopyUnitData's result replaces the held copy, and Paste is enabled from then on.
void TAmmoForm::CopyBtnClick() {
  // A copy that stops at a bad value leaves the previous copy whole.
  Session.UnitData.CopiedUnit = scen::CopyUnitData(Session, ReadValues());
  PasteBtn->setEnabled(true);
}

void TAmmoForm::PasteBtnClick() {
  // Nothing changes while no copy is held.
  if (!Session.UnitData.CopiedUnit) return;
  scen::UnitDataValues values = ReadValues();
  scen::PasteUnitData(Session, *Session.UnitData.CopiedUnit, values);
  ShowValues(values);
}

// ChooseWeaponSlot decides whether col and row pick a weapon slot. Only then is the weapons window
// shown, raised and activated.
void TAmmoForm::WeaponsGridSelectCell(int col, int row, bool&) {
  if (!scen::ChooseWeaponSlot(Session, col, row)) return;
  WeaponsForm.show();
  WeaponsForm.raise();
  WeaponsForm.activateWindow();
}

// Handles only a left press inside the current cell while the current column is 0, the one click
// OnSelectCell does not report. The event still goes on to the grid through the base filter.
bool TAmmoForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == WeaponsGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int col = WeaponsGrid->Col(), row = WeaponsGrid->Row();
    const bool onCurrentCell = WeaponsGrid->CellRect(col, row).contains(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && col == 0 && onCurrentCell)
      forms::RunHandler(this, [&] {
        bool canSelect = true;
        WeaponsGridSelectCell(col, row, canSelect);
      });
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qrl::scenui
