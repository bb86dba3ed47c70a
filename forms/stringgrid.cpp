#include "forms/stringgrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

#include "forms/handlers.h"

namespace qrl::forms {

constexpr int MaxFixed = 1;

// All cells of the grid, fixed ones included, in grid coordinates. The Qt
// model shows the data cells; the fixed row and column are its header data.
class StringGridModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int Cols = 0;
  int FixedCols = 0;
  int FixedRows = 0;
  bool Editable = false;
  bool HeadingsInFirstRow = false;
  std::vector<std::vector<QString>> Rows;  // Rows[row][col]

  int GridRows() const { return int(Rows.size()); }
  bool Contains(int col, int row) const { return col >= 0 && col < Cols && row >= 0 && row < GridRows(); }
  QString Cell(int col, int row) const { return Contains(col, row) ? Rows[size_t(row)][size_t(col)] : QString(); }

  void SetCell(int col, int row, const QString& text) {
    if (!Contains(col, row) || Rows[size_t(row)][size_t(col)] == text) return;
    Rows[size_t(row)][size_t(col)] = text;
    bool fixedCol = col < FixedCols, fixedRow = row < FixedRows;
    if (!fixedCol && !fixedRow) {
      QModelIndex at = index(row - FixedRows, col - FixedCols);
      emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    } else if (fixedRow && !fixedCol) {
      emit headerDataChanged(Qt::Horizontal, col - FixedCols, col - FixedCols);
    } else if (fixedCol && !fixedRow) {
      emit headerDataChanged(Qt::Vertical, row - FixedRows, row - FixedRows);
    } else if (CornerChanged) {
      CornerChanged();
    }
    if (FirstRowHeadsColumn(col, row)) emit headerDataChanged(Qt::Horizontal, col - FixedCols, col - FixedCols);
    if (Written) Written(col, row);
  }
  std::function<void()> CornerChanged;
  std::function<void(int col, int row)> Written;  // after a cell's text changed

  bool FirstRowHeadsColumn(int col, int row) const {
    return HeadingsInFirstRow && FixedRows == 0 && row == 0 && col >= FixedCols;
  }

  void SetRowCount(int count) {
    int before = rowCount(), after = std::max(0, count - FixedRows);
    if (after > before) beginInsertRows({}, before, after - 1);
    if (after < before) beginRemoveRows({}, after, before - 1);
    Rows.resize(size_t(count), std::vector<QString>(size_t(Cols)));
    if (after > before) endInsertRows();
    if (after < before) endRemoveRows();
    HeadingsChanged();
  }

  void SetColCount(int count) {
    int before = columnCount(), after = std::max(0, count - FixedCols);
    if (after > before) beginInsertColumns({}, before, after - 1);
    if (after < before) beginRemoveColumns({}, after, before - 1);
    Cols = count;
    for (auto& row : Rows) row.resize(size_t(count));
    if (after > before) endInsertColumns();
    if (after < before) endRemoveColumns();
    HeadingsChanged();
  }

  void SetFixed(int cols, int rows) {
    beginResetModel();
    FixedCols = cols;
    FixedRows = rows;
    endResetModel();
  }

  void HeadingsChanged() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    if (CornerChanged) CornerChanged();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, GridRows() - FixedRows);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, Cols - FixedCols);
  }

  QVariant data(const QModelIndex& at, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return Cell(at.column() + FixedCols, at.row() + FixedRows);
  }

  bool setData(const QModelIndex& at, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !at.isValid()) return false;
    SetCell(at.column() + FixedCols, at.row() + FixedRows, value.toString());
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& at) const override {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Editable) result |= Qt::ItemIsEditable;
    return result;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Without a fixed row the horizontal header is hidden: headings in row 0
    // reach only an assistive client through it.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal)
      return FixedRows || HeadingsInFirstRow ? Cell(section + FixedCols, 0) : QVariant();
    if (role != Qt::DisplayRole) return {};
    return FixedCols ? Cell(0, section + FixedRows) : QVariant();
  }
};

// Every move of the selected cell passes here first, whether the view makes
// it (mouse, keyboard, editor's Tab) or the program does. A refused move
// also drops the selection change that would come with it, until the next
// input event or move.
class SelectCellGate : public QItemSelectionModel {
 public:
  SelectCellGate(QAbstractItemModel* model, std::function<bool(const QModelIndex&)> ask, QObject* parent)
      : QItemSelectionModel(model, parent), Ask(std::move(ask)) {}

  void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
    QPersistentModelIndex target(index);
    if (target.isValid() && target != currentIndex() && !Quiet) {
      if (target == RefusedIndex) return;  // asked already during this press or key
      if (!Ask(target) || !target.isValid()) {
        Refused = true;
        RefusedIndex = target;
        return;
      }
    }
    NewInput();
    QItemSelectionModel::setCurrentIndex(target, command);
  }

  using QItemSelectionModel::select;
  void select(const QItemSelection& selection, SelectionFlags command) override {
    if (!Refused) QItemSelectionModel::select(selection, command);
  }

  void NewInput() {
    Refused = false;
    RefusedIndex = QPersistentModelIndex();
  }

  // Runs `change` with moves passing unasked: the moves Qt makes when rows
  // or columns go or the view first gets the focus are nobody's choice.
  template <class Change>
  void WithoutAsking(Change change) {
    const QScopedValueRollback<bool> quiet(Quiet, true);
    change();
  }

 private:
  std::function<bool(const QModelIndex&)> Ask;
  bool Quiet = false;
  bool Refused = false;
  QPersistentModelIndex RefusedIndex;
};

namespace {

class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!Grid->OnDrawCell) return;
    int col = index.column() + Grid->FixedCols(), row = index.row() + Grid->FixedRows();
    painter->save();
    RunHandler(Grid, [&] { Grid->OnDrawCell(col, row, *painter, option.rect); });
    painter->restore();
  }

 private:
  StringGrid* Grid;
};

QAbstractButton* CornerButton(QTableView* view) {
  return view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), Model(new StringGridModel(this)) {
  setModel(Model);
  Gate = new SelectCellGate(Model, [this](const QModelIndex& index) { return AskSelectCell(index); }, this);
  QItemSelectionModel* original = selectionModel();
  setSelectionModel(Gate);
  delete original;
  setItemDelegate(new GridDelegate(this));

  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  horizontalHeader()->setDefaultSectionSize(DefaultWidth);
  verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
  horizontalHeader()->viewport()->installEventFilter(this);
  setCornerButtonEnabled(false);
  if (QAbstractButton* corner = CornerButton(this)) corner->installEventFilter(this);
  Model->CornerChanged = [this] {
    if (QAbstractButton* corner = CornerButton(this)) corner->update();
  };
  Model->Written = [this](int col, int row) { CellWritten(col, row); };
  // The grid is one stop of the window's Tab order, not a walk through its cells.
  setTabKeyNavigation(false);

  setSelectionBehavior(SelectItems);
  setSelectionMode(SingleSelection);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  ApplyEditTriggers();
  ApplyLayout();
}

StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const { return Model->Cols; }

void StringGrid::SetColCount(int count) {
  count = std::max(0, count);
  Widths.resize(size_t(count), DefaultWidth);
  FitWidths.resize(size_t(count), 0);
  FitsTexts.resize(size_t(count), false);
  Gate->WithoutAsking([&] { Model->SetColCount(count); });
  ApplyLayout();
}

int StringGrid::RowCount() const { return Model->GridRows(); }

void StringGrid::SetRowCount(int count) {
  Gate->WithoutAsking([&] { Model->SetRowCount(std::max(0, count)); });
  ApplyLayout();
}

int StringGrid::FixedCols() const { return Model->FixedCols; }

void StringGrid::SetFixedCols(int count) {
  Gate->WithoutAsking([&] { Model->SetFixed(std::clamp(count, 0, MaxFixed), Model->FixedRows); });
  ApplyLayout();
}

int StringGrid::FixedRows() const { return Model->FixedRows; }

void StringGrid::SetFixedRows(int count) {
  Gate->WithoutAsking([&] { Model->SetFixed(Model->FixedCols, std::clamp(count, 0, MaxFixed)); });
  ApplyLayout();
}

QString StringGrid::Cell(int col, int row) const {
  // Committing changes no cell the screen does not already show.
  const_cast<StringGrid*>(this)->CommitEditor();
  return Model->Cell(col, row);
}

void StringGrid::SetCell(int col, int row, const QString& text) {
  Model->SetCell(col, row, text);
  // The cell may hold this text already while its open editor shows what
  // was typed since: the write wins, or the next read would commit the
  // typing over it.
  const QModelIndex at = DataIndex(col, row);
  if (QWidget* editor = at.isValid() ? indexWidget(at) : nullptr) itemDelegateForIndex(at)->setEditorData(editor, at);
}

int StringGrid::ColWidth(int col) const {
  return col >= 0 && col < ColCount() ? Widths[size_t(col)] : DefaultWidth;
}

int StringGrid::ShownColWidth(int col) const {
  return col >= 0 && col < ColCount() ? std::max(Widths[size_t(col)], FitWidths[size_t(col)]) : DefaultWidth;
}

void StringGrid::FitColToTexts(int col) {
  if (col < 0 || col >= ColCount()) return;
  FitsTexts[size_t(col)] = true;
  ApplyLayout();
}

void StringGrid::SetHeadingsInFirstRow(bool on) {
  Model->HeadingsInFirstRow = on;
  Model->HeadingsChanged();
  ApplyLayout();
}

void StringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  Widths[size_t(col)] = std::max(0, width);
  ApplyLayout();
}

void StringGrid::SetDefaultColWidth(int width) {
  DefaultWidth = std::max(0, width);
  std::fill(Widths.begin(), Widths.end(), DefaultWidth);
  horizontalHeader()->setDefaultSectionSize(DefaultWidth);
  ApplyLayout();
}

bool StringGrid::Editable() const { return Model->Editable; }

void StringGrid::SetEditable(bool on) {
  Model->Editable = on;
  ApplyEditTriggers();
}

void StringGrid::SetAlwaysShowEditor(bool on) {
  ShowEditorAlways = on;
  ApplyEditTriggers();
}

bool StringGrid::RangeSelect() const { return selectionMode() == ContiguousSelection; }

void StringGrid::SetRangeSelect(bool on) { setSelectionMode(on ? ContiguousSelection : SingleSelection); }

int StringGrid::Col() const {
  QModelIndex current = currentIndex();
  return (current.isValid() ? current.column() : 0) + FixedCols();
}

int StringGrid::Row() const {
  QModelIndex current = currentIndex();
  return (current.isValid() ? current.row() : 0) + FixedRows();
}

bool StringGrid::SetCurrentCell(int col, int row) {
  QModelIndex target = DataIndex(col, row);
  if (!target.isValid()) return false;
  if (target == currentIndex()) return true;
  Gate->NewInput();
  Gate->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  return currentIndex() == DataIndex(col, row);
}

GridRect StringGrid::Selection() const {
  const QItemSelection ranges = Gate->selection();
  if (ranges.isEmpty()) return {Col(), Row(), Col(), Row()};
  GridRect box{ranges.first().left(), ranges.first().top(), ranges.first().right(), ranges.first().bottom()};
  for (const QItemSelectionRange& range : ranges) {
    box.Left = std::min(box.Left, range.left());
    box.Top = std::min(box.Top, range.top());
    box.Right = std::max(box.Right, range.right());
    box.Bottom = std::max(box.Bottom, range.bottom());
  }
  return {box.Left + FixedCols(), box.Top + FixedRows(), box.Right + FixedCols(), box.Bottom + FixedRows()};
}

void StringGrid::CommitEditor() {
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  Committing = true;
  commitData(editor);
  Committing = false;
}

QRect StringGrid::CellRect(int col, int row) const {
  QModelIndex at = DataIndex(col, row);
  return at.isValid() ? visualRect(at) : QRect();
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Only the selected cell gets an editor, so a cell whose selection was
  // refused is never edited.
  if (index.isValid() && index != currentIndex()) return false;
  return QTableView::edit(index, trigger, event);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  // Only a left press chooses a cell; a right or middle one moves nothing.
  if (event->button() != Qt::LeftButton) return event->accept();
  Gate->NewInput();
  const QModelIndex target = indexAt(event->position().toPoint());
  const bool onCurrentCell = !Editable() && target.isValid() && target == currentIndex();
  QTableView::mousePressEvent(event);
  // The framework's grid reports a click on its current cell as a selection
  // when the grid cannot be edited (an editable one would open its editor).
  if (onCurrentCell) AskSelectCell(target);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  // Dragging over a grid moves no cursor: each cell passed would be chosen,
  // and its select handler run, by nobody's choice.
  if (event->buttons() & Qt::LeftButton) return event->accept();
  QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->accept();
  QTableView::mouseReleaseEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->accept();
  QTableView::mouseDoubleClickEvent(event);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab in a cell editor: its text is committed already; the focus leaves
  // the grid as Tab on the grid itself does, instead of walking on to the
  // next cell.
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
  if (next || previous) focusNextPrevChild(next);
}

void StringGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ApplyLayout();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  // Qt makes the first data cell current as the grid first gets the focus:
  // the cell it already reports as selected (Col, Row), so no move at all.
  Gate->WithoutAsking([&] { QTableView::focusInEvent(event); });
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  // Plain Tab and Shift+Tab have moved the focus before they get here;
  // with Ctrl they leave the grid all the same.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  Gate->NewInput();
  QTableView::keyPressEvent(event);
}

void StringGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // The editor being committed shows the text already; giving it back to the
  // editor would only move its text cursor.
  if (Committing) {
    viewport()->update();
    return;
  }
  QTableView::dataChanged(topLeft, bottomRight, roles);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
  QAbstractButton* corner = CornerButton(this);
  bool bothFixed = FixedCols() > 0 && FixedRows() > 0;
  if (watched == corner && event->type() == QEvent::Paint && bothFixed) {
    // The corner is cell (0, 0): drawn as a heading like its neighbours.
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());  // the corner button is disabled (no select-all): not its look
    option.orientation = Qt::Horizontal;
    option.rect = corner->rect();
    option.text = Model->Cell(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && OnHeadingMouseUp) {
    int col = -1;
    if (watched == horizontalHeader()->viewport()) {
      int section = horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (section >= 0) col = section + FixedCols();
    } else if (watched == corner && bothFixed) {
      col = 0;
    }
    if (col >= 0) RunHandler(this, [&] { OnHeadingMouseUp(col); });
  }
  return QTableView::eventFilter(watched, event);
}

bool StringGrid::AskSelectCell(const QModelIndex& index) {
  if (!OnSelectCell) return true;
  int col = index.column() + FixedCols(), row = index.row() + FixedRows();
  bool canSelect = true;
  bool ran = RunHandler(this, [&] { OnSelectCell(col, row, canSelect); });
  return ran && canSelect;
}

QModelIndex StringGrid::DataIndex(int col, int row) const {
  if (col < FixedCols() || row < FixedRows() || col >= ColCount() || row >= RowCount()) return {};
  return Model->index(row - FixedRows(), col - FixedCols());
}

void StringGrid::ApplyLayout() {
  horizontalHeader()->setVisible(FixedRows() > 0);
  verticalHeader()->setVisible(FixedCols() > 0);
  FitAllColumns();
}

void StringGrid::FitAllColumns() {
  for (int col = 0; col < ColCount(); ++col) FitColumn(col);
}

void StringGrid::FitColumn(int col) {
  int& needed = FitWidths[size_t(col)];
  needed = 0;
  if (col < FixedCols()) {
    // The fixed column holds the row headings.
    needed = std::max(needed, verticalHeader()->sizeHint().width());
  } else {
    if (FixedRows() > 0) needed = std::max(needed, horizontalHeader()->sectionSizeHint(col - FixedCols()));
    if (Model->FirstRowHeadsColumn(col, 0)) needed = std::max(needed, TextWidth(col, 0));
    if (FitsTexts[size_t(col)])
      for (int row = FixedRows(); row < RowCount(); ++row) needed = std::max(needed, TextWidth(col, row));
  }
  ShowColWidth(col);
}

void StringGrid::ShowColWidth(int col) {
  if (col < FixedCols())
    verticalHeader()->setFixedWidth(ShownColWidth(col));
  else
    setColumnWidth(col - FixedCols(), ShownColWidth(col));
}

int StringGrid::TextWidth(int col, int row) const {
  const QModelIndex at = DataIndex(col, row);
  if (!at.isValid()) return 0;
  // A cell is its column's width less the grid line.
  return sizeHintForIndex(at).width() + (showGrid() ? 1 : 0);
}

void StringGrid::CellWritten(int col, int row) {
  // A column only grows as texts are written; it is measured anew, and may
  // shrink back, when the grid's layout changes (a refill sets the row count).
  if (col < 0 || col >= ColCount()) return;
  int& needed = FitWidths[size_t(col)];
  if (col < FixedCols())
    needed = std::max(needed, verticalHeader()->sizeHint().width());
  else if (row < FixedRows())
    needed = std::max(needed, horizontalHeader()->sectionSizeHint(col - FixedCols()));
  else if (Model->FirstRowHeadsColumn(col, row) || FitsTexts[size_t(col)])
    needed = std::max(needed, TextWidth(col, row));
  else
    return;
  ShowColWidth(col);
}

void StringGrid::ApplyEditTriggers() {
  if (!Model->Editable) {
    setEditTriggers(NoEditTriggers);
    return;
  }
  EditTriggers triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
  if (ShowEditorAlways) triggers |= CurrentChanged;
  setEditTriggers(triggers);
}

}  // namespace qrl::forms
