/*
 * The position and property editor: a list of the shown side's units (PositionGrid), a scrollable
 * overview map on which a box is dragged, and panels that drop the selected units inside that box
 * or set a chosen property between Min and Max. The list's cells live in Positions.Cells and the
 * screen grid is only their view; WithListCells reads the grid into them before a core call and
 * shows them afterwards. Main-grid data is reached only through Source, which pulls the main
 * window's cells first. Retain and Set store through scen::StoreBesideGrid with Shown, and a list
 * older than the document is reloaded instead of stored.
 */
#include "scenarioeditor/ui/positionform.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "forms/accessibleroles.h"
#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/ui/gridcells.h"
#include "scenarioeditor/ui/mainform.h"

namespace qrl::scenui {

// The overview picture: shows the core's picture and hands press, move and
// release to the window's handlers in picture pixels.
class OverviewImage : public QWidget {
 public:
  // The picture is held by reference, not copied, so it must outlive the widget; the fixed size
  // makes widget pixels equal picture pixels, and mouse tracking delivers moves with no button
  // held, which feeds the x,y label.
  OverviewImage(TPositionForm& form, const QImage& picture, QWidget* parent)
      : QWidget(parent), Form(form), Picture(picture) {
    forms::ShowAsPicture(this);
    setFixedSize(picture.size());
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Draws whatever DrawOverview last drew into the shared picture; callers must update() after
    // changing it.
    painter.drawImage(0, 0, Picture);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    forms::RunHandler(&Form, [&] { Form.PositionImageMouseDown(at.x(), at.y()); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    forms::RunHandler(&Form, [&] { Form.PositionImageMouseMove(at.x(), at.y()); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    forms::RunHandler(&Form, [&] { Form.PositionImageMouseUp(at.x(), at.y()); });
  }

 private:
  TPositionForm& Form;
  const QImage& Picture;
};

namespace {

constexpr const char* Caption = "Position/Property Editor";
constexpr int WindowWidth = 980, WindowHeight = 560;
constexpr int Margin = 8;
// Geometry is fixed in window pixels: the list on the left, the map beside it, and the panel from
// PanelLeft.
constexpr QRect GridRect{Margin, Margin, 340, 540};
constexpr QRect MapRect{356, Margin, 424, 500};
constexpr QRect XYLblRect{356, 516, 120, 20};
constexpr int PanelLeft = 790, PanelWidth = 182;
constexpr int RowHeight = 24, RowStep = 30, EditWidth = 44, SmallLabelWidth = 56;
constexpr int MarkStripWidth = 10;
constexpr QColor MarkStripColour{255, 0, 0};
// Upper bound of the Density spin box, whose range starts at 0.
constexpr int DensityMax = 15;
// Every edit made by the edit helper starts with this text, including Max and Min.
constexpr const char* InitialEditText = "1";

// Name is the control's object name, Caption its text, Hint its tooltip.
struct ButtonSpec {
  const char* Name;
  const char* Caption;
  const char* Hint;
};
constexpr ButtonSpec DropSpec{"DropBtn", "Drop", "Place the units inside the box"};
constexpr ButtonSpec ResetSpec{"ResetBtn", "Reset", "Undo the drop"};
constexpr ButtonSpec RetainSpec{"RetainBtn", "Retain", "Keep the new drop positions"};
constexpr ButtonSpec SelectSpec{"SelectBtn", "Select", "Select units within box"};
constexpr ButtonSpec UnselectSpec{"UnselectBtn", "Unselect", "Unselect all units"};
constexpr ButtonSpec SetSpec{"SetBtn", "Set", "Change the property for the selected units between Min and Max"};
constexpr const char* PropertyHint = "Choose unit property";
constexpr const char* MaxHint = "Maximum value of the selected property";
constexpr const char* MinHint = "Minimum value of the selected property";

}  // namespace

// The list is built before the map and the panel; the panel's signals are connected only at its
// end, so setting the combo's initial text does not yet run PropertyCBChange and pull the main
// grid.
TPositionForm::TPositionForm(scen::EditorSession& session, TForm1& form1)
    : QWidget(nullptr), FormBase(this), Session(session), Form1(form1) {
  forms::NameControl(this, "PositionForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);
  BuildList();
  BuildMap();
  BuildControls();
}

void TPositionForm::BuildList() {
  PositionGrid = new forms::StringGrid(this);
  forms::NameControl(PositionGrid, "PositionGrid");
  PositionGrid->setGeometry(GridRect);
  PositionGrid->SetColCount(scen::PositionColumnCount);
  PositionGrid->SetFixedCols(0);
  // One heading row and no fixed columns, so grid row r is model row r - 1.
  PositionGrid->SetFixedRows(1);
  for (int col = 0; col < scen::PositionColumnCount; ++col)
    PositionGrid->SetColWidth(col, scen::PositionColumnWidth(col));
  PositionGrid->SetEditable(true);
  ShowList();
  PositionGrid->OnSelectCell = [this](int col, int row, bool& canSelect) { PositionGridSelectCell(col, row, canSelect); };
  PositionGrid->OnDrawCell = [this](int col, int row, QPainter& painter, const QRect& rect) {
    PositionGridDrawCell(col, row, painter, rect);
  };
  PositionGrid->OnHeadingMouseUp = [this](int col) { PositionGridMouseUp(col); };
  // A click on the " Unit" cell that is already the current one toggles too:
  // the grid asks OnSelectCell only when the current cell moves.
  PositionGrid->viewport()->installEventFilter(this);
}

void TPositionForm::BuildMap() {
  MapSB = new QScrollArea(this);
  forms::NameControl(MapSB, "MapSB");
  MapSB->setGeometry(MapRect);
  PositionImage = new OverviewImage(*this, Map.Picture, MapSB);
  forms::NameControl(PositionImage, "PositionImage");
  MapSB->setWidget(PositionImage);
  XYLbl = new QLabel("x,y", this);
  XYLbl->setObjectName("XYLbl");
  XYLbl->setGeometry(XYLblRect);
}

void TPositionForm::BuildControls() {
  int top = Margin;
  auto label = [this](const char* text, int x, int y, int width) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, y, width, RowHeight);
    return l;
  };
  auto edit = [this](const char* name, int x, int y) {
    auto* e = new QLineEdit(InitialEditText, this);
    forms::NameControl(e, name);
    e->setGeometry(x, y, EditWidth, RowHeight);
    return e;
  };
  auto bevel = [this](int y) {
    auto* b = new QFrame(this);
    b->setFrameShape(QFrame::HLine);
    b->setGeometry(PanelLeft, y, PanelWidth, 2);
  };
  auto button = [this](const ButtonSpec& spec, int x, int y, int width) {
    auto* b = new QPushButton(spec.Caption, this);
    forms::NameControl(b, spec.Name, spec.Caption);
    b->setToolTip(spec.Hint);
    b->setGeometry(x, y, width, RowHeight);
    return b;
  };
  // With the constants: editLeft = 790 + 56 = 846, secondEditLeft = 846 + 44 + 6 = 896, halfWidth
  // = (182 - 6) / 2 = 88, so two buttons and the 6-pixel gap fill the 182-pixel panel.
  const int editLeft = PanelLeft + SmallLabelWidth, secondEditLeft = editLeft + EditWidth + 6;
  const int halfWidth = (PanelWidth - 6) / 2;

  label("Positions", PanelLeft, top, PanelWidth);
  // Each row advances 30 pixels for 24-pixel controls, leaving a 6-pixel gap.
  top += RowStep;
  label("Drop at", PanelLeft, top, SmallLabelWidth);
  XDropEdit = edit("XDropEdit", editLeft, top);
  YDropEdit = edit("YDropEdit", secondEditLeft, top);
  top += RowStep;
  label("Scatter", PanelLeft, top, SmallLabelWidth);
  XRangeEdit = edit("XRangeEdit", editLeft, top);
  YRangeEdit = edit("YRangeEdit", secondEditLeft, top);
  top += RowStep;
  label("Density", PanelLeft, top, SmallLabelWidth);
  DensityUpDown = new QSpinBox(this);
  forms::NameControl(DensityUpDown, "DensityUpDown");
  DensityUpDown->setRange(0, DensityMax);
  DensityUpDown->setValue(0);
  DensityUpDown->setWrapping(false);
  DensityUpDown->setGeometry(editLeft, top, 2 * EditWidth, RowHeight);
  // The spin box's own line edit, found among its children and named like the other edits.
  DensityEdit = DensityUpDown->findChild<QLineEdit*>();
  forms::NameControl(DensityEdit, "DensityEdit");
  top += RowStep;
  DropBtn = button(DropSpec, PanelLeft, top, halfWidth);
  ResetBtn = button(ResetSpec, PanelLeft + halfWidth + 6, top, halfWidth);
  top += RowStep;
  RetainBtn = button(RetainSpec, PanelLeft, top, halfWidth);
  SelectBtn = button(SelectSpec, PanelLeft + halfWidth + 6, top, halfWidth);
  top += RowStep;
  UnselectBtn = button(UnselectSpec, PanelLeft, top, halfWidth);
  top += RowStep + Margin;
  bevel(top);
  top += Margin;

  label("Properties", PanelLeft, top, PanelWidth);
  top += RowStep;
  PropertyCB = new QComboBox(this);
  forms::NameControl(PropertyCB, "PropertyCB");
  PropertyCB->setEditable(true);
  // The text may be typed but is never added as an item; the property is chosen from the current
  // text by SelectedPropertyOffset.
  PropertyCB->setInsertPolicy(QComboBox::NoInsert);
  for (const scen::UnitProperty& property : scen::UnitProperties) PropertyCB->addItem(TableText(property.Name));
  PropertyCB->setCurrentText(TableText(scen::InitialProperty));
  PropertyCB->setToolTip(PropertyHint);
  PropertyCB->setGeometry(PanelLeft, top, PanelWidth, RowHeight);
  top += RowStep;
  label("Max", PanelLeft, top, SmallLabelWidth);
  MaxEdit = edit("MaxEdit", editLeft, top);
  MaxEdit->setToolTip(MaxHint);
  top += RowStep;
  label("Min", PanelLeft, top, SmallLabelWidth);
  MinEdit = edit("MinEdit", editLeft, top);
  MinEdit->setToolTip(MinHint);
  top += RowStep;
  SetBtn = button(SetSpec, PanelLeft, top, halfWidth);
  top += RowStep + Margin;
  bevel(top);

  forms::Connect(DropBtn, &QPushButton::clicked, this, [this] { DropBtnClick(); });
  forms::Connect(ResetBtn, &QPushButton::clicked, this, [this] { ResetBtnClick(); });
  forms::Connect(RetainBtn, &QPushButton::clicked, this, [this] { RetainBtnClick(); });
  forms::Connect(SelectBtn, &QPushButton::clicked, this, [this] { SelectBtnClick(); });
  forms::Connect(UnselectBtn, &QPushButton::clicked, this, [this] { UnselectBtnClick(); });
  forms::Connect(SetBtn, &QPushButton::clicked, this, [this] { SetBtnClick(); });
  forms::Connect(PropertyCB, &QComboBox::currentTextChanged, this, [this] { PropertyCBChange(); });
}

scen::PositionSource TPositionForm::Source() {
  // The pull comes first so the main grid's unsaved screen edits are in MainCells; each call pulls
  // again.
  Form1.PullGridCells();
  return scen::PositionSource{Session.Document.Slots, Session.Grid.Cells,
                              scen::SelectedPropertyOffset(PropertyCB->currentText())};
}

void TPositionForm::ShowList() { ShowCells(Positions.Cells, *PositionGrid); }

template <class CoreCall>
void TPositionForm::WithListCells(CoreCall call) {
  // Reading first keeps what was typed into the list before the call rewrites it.
  ReadCells(*PositionGrid, Positions.Cells);
  try {
    call();
  } catch (...) {
    // Rows the call wrote before throwing are shown before the exception goes on.
    ShowList();
    throw;
  }
  ShowList();
}

void TPositionForm::DrawOverview() {
  try {
    scen::DrawOverviewMap(Map, Session.Document, Positions);
  } catch (...) {
    // The map is repainted even when drawing throws, showing what was drawn so far.
    PositionImage->update();
    throw;
  }
  PositionImage->update();
}

void TPositionForm::Warn(const scen::BoxMessage& box) {
  forms::ShowMessage(this, QString::fromStdString(box.Text), QString::fromStdString(box.Caption));
}

// Every show rebuilds the list and the map from the document.
void TPositionForm::FormShow() { Reload(); }

void TPositionForm::FormActivate() {
  // A reload happens when the document changed since the last one or the main window now shows
  // another side; otherwise only the main grid's texts are merged in.
  if (NeedsReload()) return Reload();
  // Labels and names typed into the main grid show here; drops stay.
  ReadCells(*PositionGrid, Positions.Cells);
  // The list is redrawn only when TakeMainGridTexts reports that it took something.
  if (scen::TakeMainGridTexts(Positions, Source().MainCells)) ShowList();
}

bool TPositionForm::NeedsReload() const {
  // Stale decides a reload on activation; the side check covers a side switch in the main window.
  return Shown.Stale(Session.Document.Changes) || Positions.Side != Form1.SideIndex();
}

bool TPositionForm::ShowsOutdatedRows() const {
  // Guards Retain and Set: ChangedElsewhere instead of Stale, plus the same side check, so rows
  // shown from before another store are not written over it.
  return Shown.ChangedElsewhere(Session.Document.Changes) || Positions.Side != Form1.SideIndex();
}

void TPositionForm::Reload() {
  const int side = Form1.SideIndex();
  // A side outside 0..SideCount-1 gives the rebuild zero units.
  const bool known = side >= 0 && side < scen::SideCount;
  const scen::PositionSource source = Source();
  scen::RebuildPositionList(Positions, source, side, known ? Session.Grid.UnitCount[size_t(side)] : 0);
  // Recorded after the rebuild so later NeedsReload and ShowsOutdatedRows compare against this
  // state.
  Shown.Reloaded(Session.Document.Changes);
  ShowList();
  DrawOverview();
}

void TPositionForm::PositionGridSelectCell(int col, int row, bool&) {
  // Only the label column of data rows 1..Positions.Rows toggles; the selection itself is never
  // refused.
  if (col != scen::PosLabelColumn || row < 1 || row > Positions.Rows) return;
  // The cell's screen text goes into the model first so the toggle works on what is shown, then
  // the toggled text goes back.
  Positions.Cells.SetCell(col, row, PositionGrid->Cell(col, row));
  scen::ToggleRowSelection(Positions, row);
  PositionGrid->SetCell(col, row, Positions.Cells.Cell(col, row));
}

void TPositionForm::PositionGridDrawCell(int col, int row, QPainter& painter, const QRect& rect) {
  // Marked rows get a red strip at the right edge of the label column.
  if (col != scen::PosLabelColumn) return;
  // Read from the model as drawn: reading through Cell() would commit an open editor.
  const QModelIndex at = PositionGrid->model()->index(row - PositionGrid->FixedRows(), col - PositionGrid->FixedCols());
  if (!scen::IsMarked(at.data().toString())) return;
  // For a cell at x = 0 in a column shown 80 wide, the strip covers x 70 to the cell's right edge.
  const int left = rect.left() + PositionGrid->ShownColWidth(scen::PosLabelColumn) - MarkStripWidth;
  painter.fillRect(QRect(QPoint(left, rect.top()), rect.bottomRight()), MarkStripColour);
}

void TPositionForm::PositionGridMouseUp(int col) {
  // Heading clicks outside the sortable columns are ignored.
  if (col < 0 || col >= scen::SortableColumnCount) return;
  WithListCells([&] { scen::SortPositionGrid(Positions, Source(), col); });
}

void TPositionForm::PositionImageMouseDown(int px, int py) {
  // Starts the box; each move redraws it and reports the position, and the release completes it.
  scen::BoxMouseDown(Map.Box, Map.Picture, px, py);
  PositionImage->update();
}

void TPositionForm::PositionImageMouseMove(int px, int py) {
  XYLbl->setText(scen::BoxMouseMove(Map.Box, Map.Picture, px, py));
  PositionImage->update();
}

void TPositionForm::PositionImageMouseUp(int px, int py) {
  const std::optional<scen::DropArea> area = scen::BoxMouseUp(Map.Box, px, py);
  // Only a completed box yields an area; its ranges and drop point fill the edits that Drop reads.
  if (!area) return;
  XRangeEdit->setText(QString::number(area->XRange));
  YRangeEdit->setText(QString::number(area->YRange));
  XDropEdit->setText(QString::number(area->XDrop));
  YDropEdit->setText(QString::number(area->YDrop));
}

void TPositionForm::SelectBtnClick() {
  bool skipped = false;
  WithListCells([&] { skipped = scen::SelectInBox(Positions, Session.Document.Slots, Map.Box); });
  // The warning comes after the list is shown, so it appears over the updated rows.
  if (skipped) Warn(scen::PositionBoxes::NoPositionRecord);
}

void TPositionForm::UnselectBtnClick() {
  WithListCells([&] { scen::UnselectAll(Positions); });
}

void TPositionForm::DropBtnClick() {
  // The four edits are passed as text; density is the spin box value, 0 to 15.
  const scen::DropInput input{XDropEdit->text(), YDropEdit->text(), XRangeEdit->text(), YRangeEdit->text(),
                              DensityUpDown->value()};
  bool skipped = false;
  WithListCells([&] { skipped = scen::DropSelected(Positions, Session.Document.Slots, input, Session.Random); });
  // Redrawn so the map shows the dropped positions before any warning.
  DrawOverview();
  if (skipped) Warn(scen::PositionBoxes::NoPositionRecord);
}

void TPositionForm::ResetBtnClick() {
  bool skipped = false;
  WithListCells([&] { skipped = scen::ResetPositions(Positions, Session.Document.Slots); });
  DrawOverview();
  if (skipped) Warn(scen::PositionBoxes::NoPositionRecord);
}

void TPositionForm::RetainBtnClick() {
  // Rows shown from before another window's store are not stored over it.
  if (ShowsOutdatedRows()) return Reload();
  bool skipped = false;
  // The list is read and the positions stored inside the store, so the main grid's edits go in
  // first.
  scen::StoreBesideGrid(Session, &Shown, [&] {
    WithListCells([&] { skipped = scen::RetainPositions(Positions, Session.Document.Slots); });
  });
  // Tells Shown whether the list still matches the stored positions after this window's own store.
  Shown.OwnStoreShows(scen::ListShowsStoredPositions(Positions, Session.Document.Slots));
  if (skipped) Warn(scen::PositionBoxes::NoPositionRecord);
}

void TPositionForm::PropertyCBChange() {
  // Refills the list's property column for the newly chosen property, pulling the main grid
  // through Source.
  WithListCells([&] { scen::FillPositionGrid(Positions, Source()); });
}

void TPositionForm::SetBtnClick() {
  if (ShowsOutdatedRows()) return Reload();
  scen::SetOutcome outcome;
  scen::StoreBesideGrid(Session, &Shown, [&] {
    // Taken inside the store so the main cells pulled are the ones the store works beside;
    // MainCells and the property offset go to SetSelectedProperty.
    const scen::PositionSource source = Source();
    WithListCells([&] {
      outcome = scen::SetSelectedProperty(Positions, Session.Document.Slots, source.MainCells, MinEdit->text(),
                                          MaxEdit->text(), source.PropertyOffset, Session.Random);
    });
  });
  // Units lacking a record are skipped and reported once.
  if (outcome.SkippedUnits) Warn(scen::PositionBoxes::NoUnitRecord);
}

bool TPositionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PositionGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex at = PositionGrid->indexAt(mouse->position().toPoint());
    // Only a left press chooses a cell, as it does in the grid.
    if (mouse->button() == Qt::LeftButton && at.isValid() && at == PositionGrid->currentIndex()) {
      // Model coordinates become grid coordinates by adding the fixed counts, e.g. model row 0 is
      // grid row 1.
      const int col = at.column() + PositionGrid->FixedCols(), row = at.row() + PositionGrid->FixedRows();
      forms::RunHandler(this, [&] {
        bool canSelect = true;
        PositionGridSelectCell(col, row, canSelect);
      });
    }
  }
  // The press is always passed on, so the grid still handles it as usual.
  return QWidget::eventFilter(watched, event);
}

}  // namespace qrl::scenui
