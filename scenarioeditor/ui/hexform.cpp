/*
 * Builds and drives the Hex window, a grid of one slot's bytes. The grid's contents come from the
 * core's FillHexGrid, applied to Doc.Slots under the view state State. Each control handler first
 * changes State through a core call, then refills the grid; line down and page down refill only
 * when the core call returns true. Shown records which change in Doc.Changes the grid last
 * displayed. Activation therefore reloads only after a store made elsewhere, and Retain refuses to
 * write over bytes another window has changed. Retain stores through StoreBesideGrid, so pending
 * unit-grid edits go in first.
 */
#include "scenarioeditor/ui/hexform.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/ui/gridcells.h"

namespace qrl::scenui {

namespace {

using scen::HexMode;

constexpr const char* Caption = "Hex";
constexpr int TitleColumnWidth = 60;
constexpr int ByteColumnWidth = 30;
constexpr const char* GridFontFamily = "Courier New";
constexpr std::array<const char*, 3> ModeCaptions = {"Combo", "Hex", "Dec."};

constexpr int WindowWidth = 640, WindowHeight = 400;
constexpr int Margin = 8;
constexpr QRect GridRect{Margin, Margin, 624, 290};
constexpr int ControlTop = 308, ControlHeight = 24, LabelWidth = 50;
constexpr QRect SectionRect{Margin + LabelWidth, ControlTop, 60, ControlHeight};
constexpr QRect SizeRect{Margin + LabelWidth, ControlTop + 32, 60, ControlHeight};
constexpr QRect DisplayRGRect{140, ControlTop - 6, 230, 52};
constexpr int DisplayButtonTop = 22, DisplayButtonWidth = 70;
constexpr QRect RetainRect{390, ControlTop, 80, 28};
constexpr int ScrollLeft = 490, ScrollButtonSize = 28, ScrollButtonStep = 34;

// The speed buttons show arrows, no caption: they are named by their control
// names, and their hints say what they do.
struct ScrollSpec {
  QToolButton* THexForm::*Field;
  const char* Name;
  const char* Hint;
  const char* Glyph;
  void (THexForm::*Handler)();
};
// BuildControls walks this table in order, creating each button, naming it, connecting its handler
// and storing it in the member Field points to. The buttons are placed ScrollButtonStep apart, at
// x = 490, 524, 558 and 592.
const std::array<ScrollSpec, 4> ScrollButtons = {{
    {&THexForm::PgUpBtn, "PgUpBtn", "Page Up", "\u25B2\u25B2", &THexForm::PgUpBtnClick},
    {&THexForm::LnUpBtn, "LnUpBtn", "Line Up", "\u25B2", &THexForm::LnUpBtnClick},
    {&THexForm::LnDnBtn, "LnDnBtn", "Line Down", "\u25BC", &THexForm::LnDnBtnClick},
    {&THexForm::PgDnBtn, "PgDnBtn", "Page Down", "\u25BC\u25BC", &THexForm::PgDnBtnClick},
}};

// A fixed-pitch font keeps the byte columns aligned; its point size depends on the display mode
// and is chosen by the core.
QFont GridFont(HexMode mode) {
  QFont font(GridFontFamily);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(scen::HexFontSizeOf(mode));
  return font;
}

}  // namespace

THexForm::THexForm(scen::EditorSession& session)
    : QWidget(nullptr), FormBase(this), Session(session), Doc(session.Document) {
  forms::NameControl(this, "HexForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);
  // The controls must exist before FormCreate, which sets the title column's width and fills the
  // grid.
  BuildControls();
  forms::RunHandler(this, [this] { FormCreate(); });
}

void THexForm::BuildControls() {
  HexGrid = new forms::StringGrid(this);
  forms::NameControl(HexGrid, "HexGrid");
  HexGrid->setGeometry(GridRect);
  HexGrid->SetDefaultColWidth(ByteColumnWidth);
  // This is only the starting count; every fill resets it from the cell table's ColumnCount.
  HexGrid->SetColCount(scen::NarrowHexColumnCount);
  HexGrid->SetRowCount(scen::HexRows);
  // Column 0 and row 0 are fixed title cells; FormCreate widens column 0 to TitleColumnWidth.
  HexGrid->SetFixedCols(1);
  HexGrid->SetFixedRows(1);
  HexGrid->SetEditable(true);
  HexGrid->setFont(GridFont(State.Mode));

  auto* sectionLabel = new QLabel("Section", this);
  sectionLabel->setGeometry(Margin, SectionRect.top(), LabelWidth, ControlHeight);
  SectionUD = new QSpinBox(this);
  forms::NameControl(SectionUD, "SectionUD");
  SectionUD->setGeometry(SectionRect);
  SectionUD->setRange(0, scen::MaxHexSection);
  SectionUD->setWrapping(false);
  // The value is set before the signal is connected, so construction runs no section handler. The
  // same holds for the size edit's initial text.
  SectionUD->setValue(State.HexSection);
  SectionEdit = SectionUD->findChild<QLineEdit*>();
  forms::NameControl(SectionEdit, "SectionEdit");
  sectionLabel->setBuddy(SectionUD);
  forms::Connect(SectionUD, &QSpinBox::valueChanged, this, [this] { SectionUDClick(); });

  auto* sizeLabel = new QLabel("Size", this);
  sizeLabel->setGeometry(Margin, SizeRect.top(), LabelWidth, ControlHeight);
  SizeEdit = new QLineEdit(QString::number(State.BytesPerLine), this);
  forms::NameControl(SizeEdit, "SizeEdit");
  SizeEdit->setGeometry(SizeRect);
  sizeLabel->setBuddy(SizeEdit);
  forms::Connect(SizeEdit, &QLineEdit::textChanged, this, [this] { SizeEditChange(); });

  DisplayRG = new QGroupBox("Display", this);
  forms::NameControl(DisplayRG, "DisplayRG", "Display");
  DisplayRG->setGeometry(DisplayRGRect);
  DisplayGroup = new QButtonGroup(DisplayRG);
  for (int i = 0; i < int(ModeCaptions.size()); ++i) {
    auto* button = new QRadioButton(ModeCaptions[size_t(i)], DisplayRG);
    forms::NameControl(button, QString("DisplayRG%1").arg(i), ModeCaptions[size_t(i)]);
    button->setGeometry(Margin + i * DisplayButtonWidth, DisplayButtonTop, DisplayButtonWidth, ControlHeight);
    // Each button's id equals its index in ModeCaptions, which is also its HexMode value.
    // DisplayRGClick relies on this when it casts checkedId, so "Dec." with id 2 becomes
    // HexMode(2).
    DisplayGroup->addButton(button, i);
    DisplayButtons[size_t(i)] = button;
  }
  DisplayButtons[size_t(State.Mode)]->setChecked(true);
  // idToggled fires for the button being unchecked as well as for the one being checked. Acting
  // only on the checked one makes one mode change cause one refill.
  forms::Connect(DisplayGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) DisplayRGClick();
  });

  RetainBtn = new QPushButton("Retain", this);
  forms::NameControl(RetainBtn, "RetainBtn", "Retain");
  RetainBtn->setGeometry(RetainRect);
  forms::Connect(RetainBtn, &QPushButton::clicked, this, [this] { RetainBtnClick(); });

  for (size_t i = 0; i < ScrollButtons.size(); ++i) {
    const ScrollSpec& spec = ScrollButtons[i];
    auto* button = new QToolButton(this);
    forms::NameControl(button, spec.Name);
    button->setText(QString::fromUtf8(spec.Glyph));
    button->setToolTip(spec.Hint);
    button->setAutoRaise(true);
    button->setGeometry(ScrollLeft + int(i) * ScrollButtonStep, ControlTop, ScrollButtonSize, ScrollButtonSize);
    forms::Connect(button, &QToolButton::clicked, this, [this, handler = spec.Handler] { (this->*handler)(); });
    // The button is written into whichever THexForm member the table entry names.
    this->*spec.Field = button;
  }
}

void THexForm::FormCreate() {
  HexGrid->SetColWidth(0, TitleColumnWidth);
  RefreshHexGrid();
}

void THexForm::FormShow() { RefreshHexGrid(); }

void THexForm::FormActivate() {
  // Reloading only when the image changed keeps bytes typed into the grid but not yet retained.
  if (Shown.Stale(Doc.Changes)) RefreshHexGrid();
}

void THexForm::RefreshHexGrid() { FillHexGrid(); }

void THexForm::FillHexGrid() {
  const scen::CellTable cells = scen::FillHexGrid(Doc.Slots, State);
  HexGrid->SetColCount(cells.ColumnCount());
  HexGrid->setFont(GridFont(State.Mode));
  ShowCells(cells, *HexGrid);
  // The mark is set after the cells are shown, recording the document change this display matches.
  Shown.Reloaded(Doc.Changes);
}

void THexForm::SectionUDClick() {
  scen::SetHexSection(State, SectionUD->value());
  RefreshHexGrid();
}

void THexForm::SizeEditChange() {
  // Text that is no line width (an empty edit while the user types, 0, a
  // letter) leaves the view as it is.
  if (!scen::SetBytesPerLine(State, SizeEdit->text())) return;
  RefreshHexGrid();
}

void THexForm::DisplayRGClick() {
  State.Mode = HexMode(DisplayGroup->checkedId());
  RefreshHexGrid();
}

void THexForm::PgUpBtnClick() {
  scen::PageUp(State);
  RefreshHexGrid();
}

void THexForm::LnUpBtnClick() {
  scen::LineUp(State);
  RefreshHexGrid();
}

void THexForm::LnDnBtnClick() {
  // When the core reports the view did not move, for example at the end of the data, the grid is
  // left untouched, along with any typed text.
  if (scen::LineDown(Doc.Slots, State)) RefreshHexGrid();
}

void THexForm::PgDnBtnClick() {
  if (scen::PageDown(Doc.Slots, State)) RefreshHexGrid();
}

void THexForm::RetainBtnClick() {
  // Bytes shown from before another window's store are not stored over it.
  if (Shown.ChangedElsewhere(Doc.Changes)) return RefreshHexGrid();
  // Only the top-left cell of the selection is retained, even when several cells are selected.
  const forms::GridRect selection = HexGrid->Selection();
  const QString text = HexGrid->Cell(selection.Left, selection.Top);
  // The cell keeps the text as typed; other windows showing the image reload
  // when the byte changed, and the unit grid shows it.
  scen::RetainOutcome outcome{};
  // The store goes through StoreBesideGrid with &Shown, so the unit grid's pending edits are
  // stored first. It returns whether those edits changed bytes.
  const bool gridChangedBytes = scen::StoreBesideGrid(Session, &Shown, [&] {
    outcome = scen::RetainHexCell(Doc.Slots, State, selection.Left, selection.Top, text);
  });
  // The grid's edits went in first: bytes this view shows may have changed.
  if (gridChangedBytes) RefreshHexGrid();
  // Only a missing loaded byte is reported; other outcomes close silently.
  if (outcome == scen::RetainOutcome::NoLoadedByte)
    forms::ShowMessage(this, TableText(scen::HexTexts::NoLoadedByte), TableText(scen::HexTexts::NoLoadedByteCaption));
}

}  // namespace qrl::scenui
