/*
 * Edits the scenario's game data: one line edit per byte field, a prestige edit, a description and
 * an editable grid of victory hexes. The byte edits are made in the order of
 * scen::GameDataByteFields, and ByteEdits, Reload and ReadControls all rely on that order. Reload
 * fills the controls from scen::ReadGameData and enables them by what the record holds. Retain
 * reads them back and stores them through scen::StoreBesideGrid. Shown (a ReloadMark) ties the
 * values on screen to the document's change record. An activation reloads only when the screen is
 * stale, and Retain will not write over another window's later store.
 */
#include "scenarioeditor/ui/turnsform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/gridwidth.h"
#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/ownrecords.h"
#include "scenarioeditor/ui/gridcells.h"

namespace qrl::scenui {

namespace {

constexpr const char* Caption = "Game Data";
constexpr int WindowWidth = 560, WindowHeight = 470;
constexpr int EditWidth = 40, RowHeight = 24, LabelWidth = 84, SlashWidth = 10;
constexpr int VictoryColumnWidth = 60;
constexpr QRect VictoryLabelRect{300, 8, 200, 20};
constexpr QRect VictoryGridRect{300, 30, 252, 400};
constexpr QRect DescriptionLabelRect{8, 368, 84, 24};
constexpr QRect DescriptionEditRect{92, 368, 200, 24};
constexpr QRect RetainButtonRect{8, 410, 100, 28};
constexpr QRect PrestigeLabelRect{8, 332, 84, 24};
constexpr QRect PrestigeEditRect{92, 332, 80, 24};
constexpr const char* InitialDescription = "Description";

// Where each byte edit stands, and the labels beside the rows.
struct EditPlace {
  // The object name of an edit; it is matched against the name the edit is given from
  // GameDataByteFields.
  const char* Control;
  int X, Y;
};
// Each position is looked up by control name. A byte edit whose name has no entry here keeps the
// geometry a fresh QLineEdit starts with.
constexpr std::array<EditPlace, 18> EditPlaces = {{
    {"TurnEdit", 92, 8},         {"MaxTurnsEdit", 92, 36},      {"VisibilityEdit", 92, 64},
    {"TerrainEdit", 92, 92},     {"StartMonthEdit", 92, 120},   {"StartYearEdit", 142, 120},
    {"EndMonthEdit", 92, 148},   {"EndYearEdit", 142, 148},     {"MonthEdit", 92, 176},
    {"YearEdit", 142, 176},      {"Country1Edit", 92, 204},     {"Country2Edit", 142, 204},
    {"Country3Edit", 192, 204},  {"Country4Edit", 242, 204},    {"MinorVictoriesEdit", 92, 252},
    {"MajorVictoriesEdit", 192, 252}, {"BattlesEdit", 92, 280}, {"MaxBattlesEdit", 242, 280},
}};
struct LabelPlace {
  const char* Text;
  int X, Y, Width;
};
// The two slashes here separate month from year on the start and end date rows. The slash on the
// current-date row is made separately below.
constexpr std::array<LabelPlace, 15> LabelPlaces = {{
    {"Turn #", 8, 8, LabelWidth},     {"Max Turns", 8, 36, LabelWidth}, {"Visibility", 8, 64, LabelWidth},
    {"Terrain", 8, 92, LabelWidth},   {"Start Date", 8, 120, LabelWidth}, {"End Date", 8, 148, LabelWidth},
    {"Date", 8, 176, LabelWidth},     {"Countries", 8, 204, LabelWidth}, {"Victories", 8, 232, LabelWidth},
    {"Minor", 8, 252, LabelWidth},    {"Major", 142, 252, 50},          {"Battles", 8, 280, LabelWidth},
    {"Max Battles", 142, 280, 100},   {"/", 132, 120, SlashWidth},      {"/", 132, 148, SlashWidth},
}};

}  // namespace

TTurnsForm::TTurnsForm(scen::EditorSession& session) : QWidget(nullptr), FormBase(this), Session(session) {
  forms::NameControl(this, "TurnsForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);
  for (const LabelPlace& place : LabelPlaces) {
    auto* label = new QLabel(place.Text, this);
    label->setGeometry(place.X, place.Y, place.Width, RowHeight);
  }
  auto* dateSlash = new QLabel("/", this);
  dateSlash->setGeometry(132, 176, SlashWidth, RowHeight);
  // Every edit starts with the absent-record text and keeps it until the first Reload.
  const QString absent = TableText(scen::AbsentRecordText);
  for (size_t i = 0; i < scen::GameDataByteFields.size(); ++i) {
    const QString name = TableText(scen::GameDataByteFields[i].Control);
    auto* edit = new QLineEdit(absent, this);
    forms::NameControl(edit, name);
    // A plain linear search. The QString name is compared with each entry's C string, and on
    // duplicate names the last matching entry wins.
    for (const EditPlace& place : EditPlaces)
      if (name == place.Control) edit->setGeometry(place.X, place.Y, EditWidth, RowHeight);
    // Index i of ByteEdits matches field i of GameDataByteFields, and so texts.Bytes[i] in Reload
    // and ReadControls.
    ByteEdits[i] = edit;
  }
  auto* prestigeLabel = new QLabel("$$$", this);
  prestigeLabel->setGeometry(PrestigeLabelRect);
  PrestigeEdit = new QLineEdit(absent, this);
  forms::NameControl(PrestigeEdit, "PrestigeEdit");
  PrestigeEdit->setGeometry(PrestigeEditRect);
  auto* descriptionLabel = new QLabel("Description", this);
  descriptionLabel->setGeometry(DescriptionLabelRect);
  DescriptionEdit = new QLineEdit(InitialDescription, this);
  forms::NameControl(DescriptionEdit, "DescriptionEdit");
  DescriptionEdit->setGeometry(DescriptionEditRect);

  auto* victoryLabel = new QLabel("Victory Hexes", this);
  victoryLabel->setGeometry(VictoryLabelRect);
  VictoryGrid = new forms::StringGrid(this);
  forms::NameControl(VictoryGrid, "VictoryGrid");
  VictoryGrid->setGeometry(VictoryGridRect);
  VictoryGrid->SetColCount(scen::VictoryColumnCount);
  // One fixed heading row plus VictoryShownEntries data rows.
  VictoryGrid->SetRowCount(scen::VictoryShownEntries + 1);
  VictoryGrid->SetFixedCols(0);
  VictoryGrid->SetFixedRows(1);
  VictoryGrid->SetDefaultColWidth(VictoryColumnWidth);
  VictoryGrid->SetEditable(true);
  VictoryGrid->SetRangeSelect(true);
  // A grid that grew keeps its margin to the window's edge.
  resize(width() + forms::WidenToShowAllColumns(*VictoryGrid), height());

  RetainButton = new QPushButton("Retain", this);
  forms::NameControl(RetainButton, "RetainButton", "Retain");
  RetainButton->setGeometry(RetainButtonRect);
  forms::Connect(RetainButton, &QPushButton::clicked, this, [this] { RetainButtonClick(); });
  // FormCreate runs only after the grid exists, because it writes the headings into row 0.
  forms::RunHandler(this, [this] { FormCreate(); });
}

void TTurnsForm::FormCreate() {
  for (int col = 0; col < scen::VictoryColumnCount; ++col)
    VictoryGrid->SetCell(col, 0, TableText(scen::VictoryHeadings[size_t(col)]));
}

void TTurnsForm::FormShow() { Reload(); }

void TTurnsForm::FormActivate() {
  // An activation with no change since the last reload leaves the screen as it is, including
  // values typed but not yet retained.
  if (Shown.Stale(Session.Document.Changes)) Reload();
}

void TTurnsForm::Reload() {
  const scen::GameDataTexts texts = scen::ReadGameData(Session.Document.Slots);
  for (size_t i = 0; i < ByteEdits.size(); ++i) {
    ByteEdits[i]->setText(texts.Bytes[i]);
    // The byte edits, the description and the victory grid are all enabled by GameDataPresent.
    // Prestige has its own presence flag, so it can be editable while the rest is disabled, or the
    // other way round.
    ByteEdits[i]->setEnabled(texts.GameDataPresent);
  }
  PrestigeEdit->setText(texts.Prestige);
  PrestigeEdit->setEnabled(texts.PrestigePresent);
  DescriptionEdit->setText(texts.Description);
  DescriptionEdit->setEnabled(texts.GameDataPresent);
  ShowCells(texts.Victory, *VictoryGrid);
  VictoryGrid->setEnabled(texts.GameDataPresent);
  // Records the change state that later activations and Retain compare against.
  Shown.Reloaded(Session.Document.Changes);
}

scen::GameDataTexts TTurnsForm::ReadControls() const {
  scen::GameDataTexts texts;
  for (size_t i = 0; i < ByteEdits.size(); ++i) texts.Bytes[i] = ByteEdits[i]->text();
  texts.Prestige = PrestigeEdit->text();
  texts.Description = DescriptionEdit->text();
  // The victory cells are read from the grid into texts.Victory.
  ReadCells(*VictoryGrid, texts.Victory);
  return texts;
}

void TTurnsForm::RetainButtonClick() {
  // Values shown from before another window's store are not stored over it.
  if (Shown.ChangedElsewhere(Session.Document.Changes)) return Reload();
  const scen::GameDataTexts texts = ReadControls();
  bool someAbsent = false;
  // Shown is handed to the store so the mark can learn of this window's own store. RetainGameData
  // reports whether some part had no record to be stored into.
  scen::StoreBesideGrid(Session, &Shown, [&] { someAbsent = scen::RetainGameData(Session.Document.Slots, texts); });
  // The record is read again after the store and compared with what was typed. The result tells
  // Shown whether the screen still equals the stored values.
  Shown.OwnStoreShows(scen::SameValues(scen::ReadGameData(Session.Document.Slots), texts));
  // The warning comes after the store. The parts that had a record are already kept.
  if (someAbsent)
    forms::ShowMessage(this, QString::fromStdString(scen::GameDataNotStored.Text),
                       QString::fromStdString(scen::GameDataNotStored.Caption));
}

}  // namespace qrl::scenui
