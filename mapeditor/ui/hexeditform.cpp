/*
 * Inspection window for one hex: the file and icon of the base layer and five overlay layers, the
 * S29 hex byte, the S28 tile stack, the S8 record bytes and a size pair, all as text. LoadHex
 * fills the controls from LoadHexEditTexts for the hex the host reports under the mouse. Retain
 * reads every field back and writes them all through RetainHexEditTexts, after taking an undo
 * record. ShownRevision holds the document revision the controls match, and each write from this
 * window moves it along. Host callbacks are optional and checked before each use.
 */
#include "mapeditor/ui/hexeditform.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "forms/gridwidth.h"
#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "gamefile/fileio.h"
#include "gamefile/strtoint.h"

namespace qrl::mapui {

namespace {

constexpr const char* Caption = "Inspection Window";
constexpr const char* DumpFailed = "Could not open dump file";
constexpr const char* ErrorCaption = "Error";
constexpr const char* TerrainPrompt = "S8 Terrain";
// Row r + 1 of HexGrid shows section BaseLayerSection + r: Main first, then the overlay layers in
// section order.
constexpr std::array<const char*, map::LayerRows> LayerTitles = {"Main", "Sec3", "Sec4", "Sec5", "Sec6", "Sec7"};
constexpr int FileCol = 1, IconCol = 2;  // HexGrid
constexpr int StackFileCol = 0, StackIconCol = 1;
constexpr int ByteCol = 0, ValueCol = 1;  // S8Grid

// Where the controls stand.
constexpr int WindowWidth = 470, WindowHeight = 560;
constexpr int Margin = 8, RowHeight = 24, LabelWidth = 60, EditWidth = 60;
// Seven rows of 24 pixels, the title row and the six layer rows, plus 4 pixels.
constexpr QRect HexGridRect{Margin, 32, 200, 7 * RowHeight + 4};
// The clear buttons stand just right of HexGrid and are 22 pixels square.
constexpr int CancelLeft = Margin + 204, CancelSize = 22;
constexpr QRect S8GridRect{250, 32, 130, 300};
constexpr QRect S28GridRect{Margin, 290, 140, 7 * RowHeight + 4};

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Bytes(const QString& s) { return s.toStdString(); }

// A speed button that shows a picture and no caption: its hint, for the eye
// and for an assistive client, says what it does. The picture is the desktop
// theme's where it has one for the task.
struct PictureSpec {
  const char* Name;
  const char* ThemePicture;        // null: no theme has one
  QStyle::StandardPixmap Picture;  // without a theme picture
  const char* Hint;
};
constexpr std::array<PictureSpec, 5> CancelSpecs = {{
    {"CancelS3Btn", "edit-clear", QStyle::SP_DialogDiscardButton, "Clear overlay layer Sec3 of the hex"},
    {"CancelS4Btn", "edit-clear", QStyle::SP_DialogDiscardButton, "Clear overlay layer Sec4 of the hex"},
    {"CancelS5Btn", "edit-clear", QStyle::SP_DialogDiscardButton, "Clear overlay layer Sec5 of the hex"},
    {"CancelS6Btn", "edit-clear", QStyle::SP_DialogDiscardButton, "Clear overlay layer Sec6 of the hex"},
    {"CancelS7Btn", "edit-clear", QStyle::SP_DialogDiscardButton, "Clear overlay layer Sec7 of the hex"},
}};
constexpr PictureSpec ToggleSpec{"ToggleBtn", nullptr, QStyle::SP_BrowserReload, "Toggle the chosen bit"};
constexpr PictureSpec CopySpec{"CopyS8Btn", "edit-copy", QStyle::SP_FileDialogDetailedView, "Copy the hex record"};
constexpr PictureSpec PasteSpec{"PasteS8Btn", "edit-paste", QStyle::SP_DialogApplyButton, "Paste the hex record"};

// QIcon::fromTheme falls back to the style's standard picture when the theme lacks the named icon,
// and specs with no theme name use the standard picture directly; the hint serves as both tooltip
// and accessible description.
QToolButton* PictureButton(QWidget* parent, const PictureSpec& spec) {
  auto* button = new QToolButton(parent);
  forms::NameControl(button, spec.Name);
  const QIcon picture = parent->style()->standardIcon(spec.Picture);
  button->setIcon(spec.ThemePicture ? QIcon::fromTheme(spec.ThemePicture, picture) : picture);
  button->setToolTip(spec.Hint);
  button->setAccessibleDescription(spec.Hint);
  return button;
}

// The caption label takes the first 60 pixels of the row and stays unnamed; the edit starts at "0"
// and is the only control returned.
QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* label, QPoint at) {
  auto* caption = new QLabel(label, parent);
  caption->setGeometry(at.x(), at.y(), LabelWidth, RowHeight);
  auto* edit = new QLineEdit("0", parent);
  forms::NameControl(edit, name);
  edit->setGeometry(at.x() + LabelWidth, at.y(), EditWidth, RowHeight);
  return edit;
}

}  // namespace

THexEditForm::THexEditForm(map::MapDocument& doc) : QWidget(nullptr), FormBase(this), Doc(doc) {
  setWindowTitle(Caption);
  setObjectName("HexEditForm");
  setAccessibleName(Caption);
  setFixedSize(WindowWidth, WindowHeight);
  // Centres the fixed-size window on the primary screen's free area; with no screen it keeps its
  // default place.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(WindowWidth / 2, WindowHeight / 2));

  XYLbl = new QLabel(this);
  XYLbl->setObjectName("XYLbl");
  XYLbl->setGeometry(Margin, Margin, 120, RowHeight - 4);

  HexGrid = new forms::StringGrid(this);
  forms::NameControl(HexGrid, "HexGrid");
  HexGrid->setGeometry(HexGridRect);
  HexGrid->SetColCount(3);
  // Row 0 holds the titles, so layer row r shows in grid row r + 1.
  HexGrid->SetRowCount(map::LayerRows + 1);
  HexGrid->SetFixedCols(1);
  HexGrid->SetFixedRows(1);
  HexGrid->SetEditable(true);
  HexGrid->SetCell(0, 0, "Sec.");
  HexGrid->SetCell(FileCol, 0, "File");
  HexGrid->SetCell(IconCol, 0, "Icon");
  for (int row = 0; row < map::LayerRows; ++row) HexGrid->SetCell(0, row + 1, LayerTitles[size_t(row)]);
  // Button i clears overlay section FirstOverlaySection + i and stands beside grid row i + 2,
  // which is its own layer row below the title and Main rows.
  for (size_t i = 0; i < CancelBtns.size(); ++i) {
    CancelBtns[i] = PictureButton(this, CancelSpecs[i]);
    CancelBtns[i]->setGeometry(CancelLeft, HexGridRect.top() + RowHeight * int(i + 2), CancelSize, CancelSize);
    const int layer = int(i) + map::FirstOverlaySection;
    forms::Connect(CancelBtns[i], &QToolButton::clicked, this, [this, layer] { CancelS3BtnClick(layer); });
  }

  S29Edit = LabelledEdit(this, "S29Edit", "S29", {Margin, 220});
  S28Edit = LabelledEdit(this, "S28Edit", "S28 Tiles", {Margin, 252});
  S28Grid = new forms::StringGrid(this);
  forms::NameControl(S28Grid, "S28Grid");
  S28Grid->setGeometry(S28GridRect);
  S28Grid->SetColCount(2);
  S28Grid->SetRowCount(map::StackRows + 1);
  S28Grid->SetFixedCols(0);
  S28Grid->SetFixedRows(1);
  S28Grid->SetEditable(true);
  S28Grid->SetCell(StackFileCol, 0, "File");
  S28Grid->SetCell(StackIconCol, 0, "Icon");

  S8Grid = new forms::StringGrid(this);
  forms::NameControl(S8Grid, "S8Grid");
  S8Grid->setGeometry(S8GridRect);
  S8Grid->SetColCount(2);
  S8Grid->SetRowCount(map::HexRecordRows + 1);
  S8Grid->SetFixedCols(0);
  S8Grid->SetFixedRows(1);
  S8Grid->SetEditable(true);
  S8Grid->SetCell(ByteCol, 0, "Byte");
  S8Grid->SetCell(ValueCol, 0, "Val.");
  forms::WidenToShowAllColumns(*S8Grid);
  // Picking a row of S8Grid decides whether TerrainCB offers the bit names of that byte.
  S8Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { S8GridSelectCell(col, row, canSelect); };

  TerrainCB = new QComboBox(this);
  forms::NameControl(TerrainCB, "TerrainCB");
  TerrainCB->setGeometry(250, 340, 130, RowHeight);
  for (const std::string& item : map::InitialTerrainItems()) TerrainCB->addItem(Text(item));
  // Index -1 shows the prompt and makes ToggleBtnClick do nothing until a terrain byte row is
  // picked.
  TerrainCB->setPlaceholderText(TerrainPrompt);
  TerrainCB->setCurrentIndex(-1);

  auto* s8Label = new QLabel("S8", this);
  s8Label->setGeometry(250, 372, 24, RowHeight);
  ToggleBtn = PictureButton(this, ToggleSpec);
  ToggleBtn->setGeometry(276, 372, CancelSize, CancelSize);
  CopyS8Btn = PictureButton(this, CopySpec);
  CopyS8Btn->setGeometry(302, 372, CancelSize, CancelSize);
  PasteS8Btn = PictureButton(this, PasteSpec);
  PasteS8Btn->setGeometry(328, 372, CancelSize, CancelSize);

  auto* sizeLabel = new QLabel("Size", this);
  sizeLabel->setGeometry(250, 410, 40, RowHeight);
  WidthEdit = new QLineEdit("0", this);
  forms::NameControl(WidthEdit, "WidthEdit");
  WidthEdit->setGeometry(292, 410, 50, RowHeight);
  auto* byLabel = new QLabel("x", this);
  byLabel->setGeometry(346, 410, 12, RowHeight);
  HeightEdit = new QLineEdit("0", this);
  forms::NameControl(HeightEdit, "HeightEdit");
  HeightEdit->setGeometry(360, 410, 50, RowHeight);

  RetainBtn = new QPushButton("Retain", this);
  forms::NameControl(RetainBtn, "RetainBtn", "Retain");
  RetainBtn->setGeometry(250, 450, 90, 28);
  DumpBtn = new QPushButton("Dump", this);
  forms::NameControl(DumpBtn, "DumpBtn", "Dump");
  DumpBtn->setGeometry(250, 490, 90, 28);
  auto* dumpLabel = new QLabel("S", this);
  dumpLabel->setGeometry(346, 490, 12, RowHeight);
  DumpEdit = new QLineEdit("2", this);
  forms::NameControl(DumpEdit, "DumpEdit");
  DumpEdit->setGeometry(360, 490, 50, RowHeight);

  forms::Connect(RetainBtn, &QPushButton::clicked, this, [this] { RetainBtnClick(); });
  forms::Connect(ToggleBtn, &QToolButton::clicked, this, [this] { ToggleBtnClick(); });
  forms::Connect(CopyS8Btn, &QToolButton::clicked, this, [this] { CopyS8BtnClick(); });
  forms::Connect(PasteS8Btn, &QToolButton::clicked, this, [this] { PasteS8BtnClick(); });
  forms::Connect(DumpBtn, &QPushButton::clicked, this, [this] { DumpBtnClick(); });
}

// Each showing loads the hex afresh, dropping any unsaved edits.
void THexEditForm::FormShow() { LoadHex(); }

void THexEditForm::FormActivate() {
  // Without a MouseHex callback the inspected hex stays put, and only a document change reloads.
  const map::HexPos mouse = Host.MouseHex ? Host.MouseHex() : Inspected();
  // Reloading only for a new hex or a newer document keeps unsaved edits in the fields when the
  // window is merely activated again.
  if (mouse != Inspected() || Doc.Revision != ShownRevision) LoadHex();
}

void THexEditForm::LoadHex() {
  const map::HexPos hex = Host.MouseHex ? Host.MouseHex() : Inspected();
  // The inspected hex is remembered, so later writes, copies and pastes go to it even after the
  // mouse moves on.
  InspectCol = hex.Col;
  InspectRow = hex.Row;
  XYLbl->setText(QString("%1,%2   ").arg(InspectCol).arg(InspectRow));
  ShowTexts(map::LoadHexEditTexts(Doc, hex));
  // The revision is taken after the texts are shown, marking them as current.
  ShownRevision = Doc.Revision;
}

// ReadTexts reads back exactly the cells and edits filled here, so a load followed by Retain
// writes the same texts back.
void THexEditForm::ShowTexts(const map::HexEditTexts& t) {
  for (int row = 0; row < map::LayerRows; ++row) {
    HexGrid->SetCell(FileCol, row + 1, Text(t.Layers[size_t(row)].File));
    HexGrid->SetCell(IconCol, row + 1, Text(t.Layers[size_t(row)].Icon));
  }
  WidthEdit->setText(Text(t.Width));
  HeightEdit->setText(Text(t.Height));
  S29Edit->setText(Text(t.HexByte));
  S28Edit->setText(Text(t.StackCount));
  for (int k = 0; k < map::StackRows; ++k) {
    S28Grid->SetCell(StackFileCol, k + 1, Text(t.Stack[size_t(k)].File));
    S28Grid->SetCell(StackIconCol, k + 1, Text(t.Stack[size_t(k)].Icon));
  }
  for (int i = 0; i < map::HexRecordRows; ++i) {
    S8Grid->SetCell(ByteCol, i + 1, QString::number(i));
    S8Grid->SetCell(ValueCol, i + 1, Text(t.HexRecord[size_t(i)]));
  }
}

map::HexEditTexts THexEditForm::ReadTexts() const {
  map::HexEditTexts t;
  for (int row = 0; row < map::LayerRows; ++row)
    t.Layers[size_t(row)] = {Bytes(HexGrid->Cell(FileCol, row + 1)), Bytes(HexGrid->Cell(IconCol, row + 1))};
  t.Width = Bytes(WidthEdit->text());
  t.Height = Bytes(HeightEdit->text());
  t.HexByte = Bytes(S29Edit->text());
  t.StackCount = Bytes(S28Edit->text());
  for (int k = 0; k < map::StackRows; ++k)
    t.Stack[size_t(k)] = {Bytes(S28Grid->Cell(StackFileCol, k + 1)), Bytes(S28Grid->Cell(StackIconCol, k + 1))};
  for (int i = 0; i < map::HexRecordRows; ++i) t.HexRecord[size_t(i)] = Bytes(S8Grid->Cell(ValueCol, i + 1));
  return t;
}

void THexEditForm::RetainBtnClick() {
  // The texts are read before anything is written, and the undo record is taken before
  // RetainHexEditTexts, so it holds the hex as it was.
  const map::HexEditTexts texts = ReadTexts();
  if (Host.TakeUndoRecord) Host.TakeUndoRecord(Inspected());
  // What this window writes is what it shows: no reason to reload for it,
  // also when a bad field ends the write part way.
  struct KeepShown {
    map::MapDocument& Doc;
    uint64_t& Shown;
    // Runs as the function leaves, whether or not the write finished: the change is noted and the
    // revision after it counted as shown, so FormActivate does not reload over the fields.
    ~KeepShown() {
      Doc.NoteChange();
      Shown = Doc.Revision;
    }
  } keep{Doc, ShownRevision};
  map::RetainHexEditTexts(Doc, Inspected(), texts);
}

// Copies the inspected hex's record to this window's own clipboard; the document is not changed.
void THexEditForm::CopyS8BtnClick() { RecordClipboard.Copy(Doc, Inspected()); }

void THexEditForm::PasteS8BtnClick() {
  // A paste that stores nothing changes nothing. One that stores takes no undo record, and the
  // host is told so through StoredWithoutUndo.
  if (!RecordClipboard.Paste(Doc, Inspected())) return;
  if (Host.StoredWithoutUndo) Host.StoredWithoutUndo();
  Doc.NoteChange();
  ShownRevision = Doc.Revision;
  // Only the S8 rows are refreshed, so the other fields keep any edits not yet retained.
  ShowHexRecord();
}

void THexEditForm::ShowHexRecord() {
  // The full texts are loaded, but only the hex record rows are shown.
  const map::HexEditTexts t = map::LoadHexEditTexts(Doc, Inspected());
  for (int i = 0; i < map::HexRecordRows; ++i) {
    S8Grid->SetCell(ByteCol, i + 1, QString::number(i));
    S8Grid->SetCell(ValueCol, i + 1, Text(t.HexRecord[size_t(i)]));
  }
}

// Clears a layer by setting both its cells to NoOverlayText and then retaining, which also writes
// every other field as it stands; layer 3 goes to grid row 2, the Sec3 row.
void THexEditForm::CancelS3BtnClick(int layer) {
  const int row = layer - map::BaseLayerSection + 1;
  const QString none = QString::fromLatin1(map::NoOverlayText.data(), qsizetype(map::NoOverlayText.size()));
  HexGrid->SetCell(FileCol, row, none);
  HexGrid->SetCell(IconCol, row, none);
  RetainBtnClick();
}

// Grid rows 1..TerrainByteRows are terrain bytes 0..TerrainByteRows - 1; any other row, the title
// row included, disables TerrainCB without clearing its items.
void THexEditForm::S8GridSelectCell(int, int row, bool&) {
  const int byte = row - 1;
  if (byte >= 0 && byte < map::TerrainByteRows) {
    TerrainCB->setEnabled(true);
    SetTerrainItems(byte);
  } else {
    TerrainCB->setEnabled(false);
  }
}

void THexEditForm::SetTerrainItems(int byte) {
  // The list is refilled for this byte with its first bit preselected, so Toggle has a bit as soon
  // as a terrain row is picked.
  TerrainCB->clear();
  for (std::string_view name : map::TerrainBitItems(byte))
    TerrainCB->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
  TerrainCB->setCurrentIndex(0);
}

void THexEditForm::ToggleBtnClick() {
  // The byte comes from the top of the S8Grid selection rather than from TerrainCB, so a selection
  // off the terrain rows makes the button do nothing.
  const int row = S8Grid->Selection().Top;
  const int byte = row - 1;
  if (byte < 0 || byte >= map::TerrainByteRows) return;
  const int bit = TerrainCB->currentIndex();
  if (bit < 0) return;  // no bit chosen: nothing to toggle
  // The toggled text goes into the cell, and Retain then writes the whole form, other pending
  // edits included.
  S8Grid->SetCell(ValueCol, row, Text(map::ToggleTerrainBitText(Bytes(S8Grid->Cell(ValueCol, row)), bit)));
  RetainBtnClick();
}

void THexEditForm::DumpBtnClick() {
  // DumpEdit names the section id and holds "2" at first.
  const int32_t id = StrToInt(Bytes(DumpEdit->text()));
  const auto bytes = map::SectionDumpBytes(Doc, id);
  // Nothing happens and no message shows when the document gives no dump for that id or the host
  // has no save dialog.
  if (!bytes || !Host.SaveDialog) return;
  forms::SaveDialog& dialog = *Host.SaveDialog;
  dialog.SetTitle(QString::fromLatin1(map::SectionDumpTitlePrefix.data()) + QString::number(id));
  dialog.SetFilter(QString::fromLatin1(map::SectionDumpFilter.data()));
  if (!dialog.Execute()) return;
  // A failed write is the only case that reports a message.
  if (!SafeSaveFile(dialog.FileNameBytes(), *bytes)) forms::ShowMessage(this, DumpFailed, ErrorCaption);
}

}  // namespace qrl::mapui
