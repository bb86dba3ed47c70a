/*
 * Main editor window, showing part of the shared map document in MapImg, scrolled by two bars,
 * with the layer boxes, image counts and speed buttons beside it. It drives loading, saving,
 * old-map conversion, the quadrant export, road editing, tile stamping with a one-hex undo, and
 * the other windows. The constructor builds controls and menus from tables, connects handlers,
 * centres the window and runs FormCreate, which sets the folders, resets the tile cache and sets
 * the scroll steps and ranges. Most commands end in RedrawMap, which gathers the view origin and
 * every check mark into MapViewOptions, draws through the map library and refreshes the image
 * counts. Changes call NoteChange on the document; stamping a tile saves its hex for undo, while
 * changes made without a saved hex disable the undo button.
 */
#include "mapeditor/ui/mainform.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <vector>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "forms/numbers.h"
#include "forms/scrollbars.h"
#include "forms/waitcursor.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/jpegwriter.h"
#include "mapeditor/core/mapfile.h"
#include "mapeditor/core/transferstrip.h"
#include "mapeditor/ui/contourform.h"
#include "mapeditor/ui/hexeditform.h"
#include "mapeditor/ui/pictureimage.h"
#include "mapeditor/ui/qualityform.h"
#include "mapeditor/ui/stratform.h"
#include "mapeditor/ui/transferform.h"

namespace qrl::mapui {

namespace {

const char* const FormCaption = "Ostin's Morvain Qarlmoor Map Editor";
const char* const LoadedCaptionPrefix = "QRL : ";
const char* const ShpFolderName = "Shp";

const char* const LoadMapFilter = "Maps (*.dat)|*.dat|All Files (*.*)| *.*";
const char* const SaveMapTitle = "Save Map";
const char* const SaveMapDefaultExt = "dat";
const char* const SaveMapFilter = "Map Files (*.dat)|*.dat|All Files (*.*)|*.*";
const char* const ShpFilter = "shp Files (*.shp)|*.shp|All files (*.*)|*.*";
const char* const SaveImageTitle = "Save Map Quadrant As JPEG Image";
const char* const SaveImageDefaultExt = "jpg";
const char* const SaveImageFilter = "JPEG file (*.jpg)|*.jpg|All Files (*.*)|*.*";

const char* const AboutCaption = "About Ostin's Morvain Qarlmoor Map";
const char* const AboutText = "QRL Map Version 0.066\nNovember 2000";

// Outer size of the window.
constexpr int FormWidth = 775;
constexpr int FormHeight = 600;

// Placement of the controls around the view (free apart from MapImg's size).
constexpr int ScrollBarThickness = 16;
constexpr int ColumnGap = 4;
// The right column starts four pixels past the vertical scroll bar, which sits right of MapImg.
constexpr int RightColumnX = map::MapImgWidth + ScrollBarThickness + ColumnGap;
constexpr int RightColumnWidth = FormWidth - RightColumnX - ColumnGap;
constexpr int RowHeight = 20;
constexpr int LabelGap = 6;
constexpr int SpeedButtonSize = 24;
constexpr int SpeedButtonsPerRow = 2;

// Scroll steps: one column, or two rows so that the first row stays even; a
// page keeps one column or two rows of the old view in sight.
constexpr int HMapSBSmallChange = 1;
constexpr int HMapSBLargeChange = map::ViewCols - 1;
constexpr int VMapSBSmallChange = 2;
constexpr int VMapSBLargeChange = map::ViewRows - 2;

QString Text(const char* text) { return QString::fromUtf8(text); }

// One row of MainMenu1: a plain item, a check item or a separator. Items of
// commands that this program does not offer yet stay disabled.
struct MenuItemRow {
  // BuildMenus tells separators apart by both member pointers being null, not by this caption.
  const char* Caption;  // "-" for a separator
  const char* Name = nullptr;
  QAction* TMainForm::*Item = nullptr;
  std::unique_ptr<forms::CheckItem> TMainForm::*Check = nullptr;
  // Defaults to disabled, so a row must state Offered to be usable.
  bool Enabled = false;
};

// Readable names for MenuItemRow::Enabled in the menu table.
constexpr bool Offered = true;
constexpr bool NotYet = false;

// Makes a plain row; its action is stored through the member pointer.
MenuItemRow Item(const char* caption, const char* name, QAction* TMainForm::*item, bool offered) {
  return {caption, name, item, nullptr, offered};
}
// Makes a check row; BuildMenus wraps its action in a CheckItem owned by the member.
MenuItemRow Check(const char* caption, const char* name, std::unique_ptr<forms::CheckItem> TMainForm::*check,
                  bool offered) {
  return {caption, name, nullptr, check, offered};
}
MenuItemRow Separator() { return {"-"}; }

struct MenuRow {
  const char* Title;
  std::vector<MenuItemRow> Items;
};

// Menu titles and rows are listed in menu order; each item's object name repeats its member's
// name.
std::vector<MenuRow> MainMenuTable() {
  using F = TMainForm;
  return {
      {"Files",
       {Item("Load QRL Map", "LoadQRLMap1", &F::LoadQRLMap1, Offered),
        Item("Save QRL Map", "SaveMapFile1", &F::SaveMapFile1, Offered),
        Separator(),
        Item("Set Shp Directory", "SetShpDirectory1", &F::SetShpDirectory1, Offered),
        Separator(),
        Item("Save Map Image", "SaveMapImage1", &F::SaveMapImage1, Offered),
        Item("Image Quality", "ImageQuality1", &F::ImageQuality1, Offered),
        Separator(),
        Item("Exit", "Exit1", &F::Exit1, Offered)}},
      {"Options",
       {Check("Show Hexes", "ShowHexes1", &F::ShowHexes1, Offered),
        Check("Inspection Mode", "InspectionMode1", &F::InspectionMode1, Offered),
        Item("Strat Map", "StratMap1", &F::StratMap1, Offered),
        Check("Tile Transfer", "TileTransfer1", &F::TileTransfer1, Offered)}},
      {"Tools",
       {Item("Import from Bitmap", "Tools1", &F::Tools1, Offered),
        Item("Import SDTS DEM", "ImportSDTSDEM1", &F::ImportSDTSDEM1, Offered),
        Separator(),
        Item("Copy To File", "CopyToFile1", &F::CopyToFile1, Offered),
        Item("Paste From File", "PasteFromFile1", &F::PasteFromFile1, Offered),
        Separator(),
        Item("Copy To Clipboard", "CopyToClopboard1", &F::CopyToClopboard1, Offered),
        Item("Paste From Clipboard", "PasteFromClipboard1", &F::PasteFromClipboard1, Offered),
        Separator(),
        Item("Contour Map", "ContourMap1", &F::ContourMap1, Offered)}},
      {"Roads",
       {Check("Show All Road Connections", "ShowAllRoadConnections1", &F::ShowAllRoadConnections1, Offered),
        Separator(),
        Check("Show Road Connections", "ShowRoadConnections1", &F::ShowRoadConnections1, Offered),
        Check("Toggle Road Connection", "ToggleRoadConnection1", &F::ToggleRoadConnection1, Offered),
        Check("Toggle Road", "ToggleRoad1", &F::ToggleRoad1, Offered),
        Separator(),
        Check("Paved Road", "PavedRoad1", &F::PavedRoad1, Offered),
        Check("Secondary Road", "SecondaryRoad1", &F::SecondaryRoad1, Offered),
        Check("Railroad", "Railroad1", &F::Railroad1, Offered)}},
      // The two conversions pour into a loaded map: the first load enables them.
      {"Convert",
       {Item("ZKT 2.x Map", "ConvertZKTtoQRL1", &F::ConvertZKTtoQRL1, NotYet),
        Check("Use KXZKT Buildings", "ZKTBuildings", &F::ZKTBuildings, Offered),
        Separator(),
        Item("KX3 Map To QRL 1.0", "KX3Map1", &F::KX3Map1, NotYet)}},
      {"Help", {Item("About", "About1", &F::About1, Offered)}},
  };
}

}  // namespace

// What tells the two conversions apart in the window.
struct OldMapCommand {
  // Title is the open dialog's title for that conversion; WrongMagic is shown when the file is not
  // of the expected kind.
  const char* Title;
  const char* OpenFailure;  // %1: the chosen file name
  const char* WrongMagic;
};

namespace {

// The KX2/KXZKT conversion's dialog title and messages.
const OldMapCommand Kx2Command = {"Pick KXZKT Map to Convert", "Could not open KXZKT map file %1.",
                                  "This is not a KX2 version 1.1 or KXZKT file!"};
// The KX3 conversion's dialog title and messages.
const OldMapCommand Kx3Command = {"Pick KX3 Map to Convert", "Could not open KX3 map file %1.",
                                  "This is not a KX3 file!"};
const char* const ConvertDefaultExt = "dat";
// %1 takes the chosen file name.
const char* const DoesNotFitText = "The map in %1 does not fit the loaded map.";

}  // namespace

// Controls must exist before BuildMenus and ConnectHandlers store and connect them. FormCreate
// runs last, because it sets up the bars built first.
TMainForm::TMainForm(map::MapDocument& doc, map::TileCache& tiles, const std::string& programDir)
    : QMainWindow(nullptr), FormBase(this), Doc(doc), Tiles(tiles), OpenDialog1(this), SaveDialog1(this) {
  setWindowTitle(Text(FormCaption));
  forms::NameCaptionedControl(this, QStringLiteral("MainForm"));  // the load replaces the caption
  BuildControls();
  BuildMenus();
  ConnectHandlers();
  // Resized before centring, so rect() below is the final size.
  resize(FormWidth, FormHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the window on the primary screen's available area; with no screen it stays where the
    // system puts it.
    move(screen->availableGeometry().center() - rect().center());
  }
  FormCreate(programDir);
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  MapImg = new PictureImage(client);
  MapImg->setFixedSize(map::MapImgWidth, map::MapImgHeight);
  forms::NameControl(MapImg, QStringLiteral("MapImg"));
  MapImg->move(0, 0);

  VMapSB = new QScrollBar(Qt::Vertical, client);
  forms::NameControl(VMapSB, QStringLiteral("VMapSB"));
  VMapSB->setGeometry(map::MapImgWidth, 0, ScrollBarThickness, map::MapImgHeight);
  HMapSB = new QScrollBar(Qt::Horizontal, client);
  forms::NameControl(HMapSB, QStringLiteral("HMapSB"));
  HMapSB->setGeometry(0, map::MapImgHeight, map::MapImgWidth, ScrollBarThickness);
  // Without a mouse the bars are the only way over the map.
  forms::TakeFocusAndKeys(*VMapSB);
  forms::TakeFocusAndKeys(*HMapSB);

  WhereLbl = new QLabel(QStringLiteral("0,0"), client);
  WhereLbl->setObjectName(QStringLiteral("WhereLbl"));
  WhereLbl->setGeometry(0, map::MapImgHeight + ScrollBarThickness + 2, map::MapImgWidth, RowHeight);

  int y = 0;
  QCheckBox* TMainForm::*layerBoxes[] = {&TMainForm::CB3, &TMainForm::CB4, &TMainForm::CB5, &TMainForm::CB6,
                                         &TMainForm::CB7};
  // Box captions count up from the first overlay section, and each box's name is "CB" plus its
  // caption.
  int section = map::FirstOverlaySection;
  for (QCheckBox* TMainForm::*box : layerBoxes) {
    const QString caption = forms::IntToStr(section++);
    // Every layer box starts checked, so every overlay section is drawn at first.
    this->*box = new QCheckBox(caption, client);
    forms::NameControl(this->*box, QStringLiteral("CB") + caption, caption);
    (this->*box)->setChecked(true);
    (this->*box)->setGeometry(RightColumnX, y, RightColumnWidth, RowHeight);
    y += RowHeight;
  }

  y += LabelGap;
  ImgNumLbl = new QLabel(QStringLiteral("0"), client);
  ImgNumLbl->setObjectName(QStringLiteral("ImgNumLbl"));
  ImgNumLbl->setGeometry(RightColumnX, y, RightColumnWidth, RowHeight);
  y += RowHeight;
  SizeLbl = new QLabel(QStringLiteral("0"), client);
  SizeLbl->setObjectName(QStringLiteral("SizeLbl"));
  SizeLbl->setGeometry(RightColumnX, y, RightColumnWidth, RowHeight);
  y += RowHeight + LabelGap;

  // Speed buttons show a glyph and no caption.
  struct ButtonRow {
    QToolButton* TMainForm::*Button;
    const char* Name;
    QStyle::StandardPixmap Glyph;
    const char* Hint;
  };
  const ButtonRow buttons[] = {
      {&TMainForm::RedrawBtn, "RedrawBtn", QStyle::SP_BrowserReload, "Redraw the map"},
      {&TMainForm::SpeedButton1, "SpeedButton1", QStyle::SP_ArrowRight, "Transfer Tiles"},
      {&TMainForm::ShowHexesBtn, "ShowHexesBtn", QStyle::SP_FileDialogDetailedView, "Show hexes"},
      {&TMainForm::UndoBtn, "UndoBtn", QStyle::SP_ArrowBack, "Undo last change"},
  };
  int index = 0;
  for (const ButtonRow& row : buttons) {
    auto* button = new QToolButton(client);
    forms::NameControl(button, Text(row.Name));
    button->setIcon(style()->standardIcon(row.Glyph));
    button->setToolTip(Text(row.Hint));
    button->setAutoRaise(true);
    // Two buttons per row on a 26-pixel pitch: index 0 at (0,0), 1 at (26,0), 2 at (0,26), 3 at
    // (26,26) from the column's corner.
    button->setGeometry(RightColumnX + (index % SpeedButtonsPerRow) * (SpeedButtonSize + 2),
                        y + (index / SpeedButtonsPerRow) * (SpeedButtonSize + 2), SpeedButtonSize, SpeedButtonSize);
    this->*row.Button = button;
    ++index;
  }
  // Nothing to undo yet.
  UndoBtn->setEnabled(false);
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  forms::NameControl(bar, QStringLiteral("MainMenu1"));
  for (const MenuRow& menuRow : MainMenuTable()) {
    QMenu* menu = bar->addMenu(Text(menuRow.Title));
    for (const MenuItemRow& row : menuRow.Items) {
      // A row with neither member pointer becomes a separator and stores nothing.
      if (!row.Item && !row.Check) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(Text(row.Caption));
      action->setObjectName(Text(row.Name));
      // The two conversion items start disabled; LoadQRLMap1Click enables them after a map loads.
      action->setEnabled(row.Enabled);
      if (row.Item) this->*row.Item = action;
      // The CheckItem keeps the action; the handlers connected later go through it.
      if (row.Check) this->*row.Check = std::make_unique<forms::CheckItem>(action);
    }
  }
}

void TMainForm::ConnectHandlers() {
  forms::Connect(LoadQRLMap1, &QAction::triggered, this, [this] { LoadQRLMap1Click(); });
  forms::Connect(SaveMapFile1, &QAction::triggered, this, [this] { SaveMapFile1Click(); });
  forms::Connect(SetShpDirectory1, &QAction::triggered, this, [this] { SetShpDirectory1Click(); });
  forms::Connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  ShowHexes1->OnClick(this, [this] { ShowHexes1Click(); });
  forms::Connect(About1, &QAction::triggered, this, [this] { About1Click(); });
  forms::Connect(ConvertZKTtoQRL1, &QAction::triggered, this, [this] { ConvertZKTtoQRL1xClick(); });
  ZKTBuildings->OnClick(this, [this] { ZKTBuildingsClick(); });
  forms::Connect(KX3Map1, &QAction::triggered, this, [this] { KX3Map1Click(); });
  forms::Connect(SaveMapImage1, &QAction::triggered, this, [this] { SaveMapImage1Click(); });
  forms::Connect(ImageQuality1, &QAction::triggered, this, [this] { ImageQuality1Click(); });
  forms::Connect(StratMap1, &QAction::triggered, this, [this] { StratMap1Click(); });
  forms::Connect(ContourMap1, &QAction::triggered, this, [this] { ContourMap1Click(); });
  forms::Connect(Tools1, &QAction::triggered, this, [this] { Tools1Click(); });
  forms::Connect(ImportSDTSDEM1, &QAction::triggered, this, [this] { ImportSDTSDEM1Click(); });

  forms::Connect(RedrawBtn, &QToolButton::clicked, this, [this] { RedrawBtnClick(); });
  forms::Connect(ShowHexesBtn, &QToolButton::clicked, this, [this] { ShowHexesBtnClick(); });
  forms::Connect(HMapSB, &QScrollBar::valueChanged, this, [this] { HMapSBChange(); });
  forms::Connect(VMapSB, &QScrollBar::valueChanged, this, [this] { VMapSBChange(); });
  // MapImg calls this with the mouse position whenever it moves over the picture.
  MapImg->OnMouseMove = [this](int x, int y) { MapImgMouseMove(x, y); };
  ConnectMapEditing();
}

void TMainForm::FormCreate(const std::string& programDir) {
  // Guarantees a trailing slash, so "dir" and "dir/" both give "dir/" for the paths built from it.
  ProgramDir = programDir.ends_with('/') ? programDir : programDir + "/";
  MapDir = ProgramDir;
  OpenDialog1.SetInitialDirBytes(MapDir);
  // Reset before ShpDir is set; the fresh cache would otherwise drop the folder.
  Tiles = map::TileCache();
  // The folder is named by the program, so a "shp" of any case will do.
  Tiles.ShpDir = FindFileCaseBlind(ProgramDir, ShpFolderName) + "/";

  HMapSB->setSingleStep(HMapSBSmallChange);
  HMapSB->setPageStep(HMapSBLargeChange);
  // Ranges follow the document's size at start-up; ShowLoadedMap sets them again for each loaded
  // map.
  forms::SetScrollMax(*HMapSB, map::HMapSBMax(Doc.MapWidth));
  VMapSB->setSingleStep(VMapSBSmallChange);
  VMapSB->setPageStep(VMapSBLargeChange);
  forms::SetScrollMax(*VMapSB, map::VMapSBMax(Doc.MapHeight));

  Doc.MarkWantedSections();
}

map::MapViewOptions TMainForm::ViewOptions() const {
  map::MapViewOptions options;
  options.ViewCol = ViewCol;
  options.ViewRow = ViewRow;
  options.CB3 = CB3->isChecked();
  options.CB4 = CB4->isChecked();
  options.CB5 = CB5->isChecked();
  options.CB6 = CB6->isChecked();
  options.CB7 = CB7->isChecked();
  options.ShowRoadConnections1 = ShowRoadConnections1->Checked();
  options.ShowAllRoadConnections1 = ShowAllRoadConnections1->Checked();
  options.ToggleRoad1 = ToggleRoad1->Checked();
  options.ToggleRoadConnection1 = ToggleRoadConnection1->Checked();
  options.PavedRoad1 = PavedRoad1->Checked();
  options.SecondaryRoad1 = SecondaryRoad1->Checked();
  options.Railroad1 = Railroad1->Checked();
  options.ShowHexes1 = ShowHexes1->Checked();
  return options;
}

void TMainForm::RedrawMap() {
  // The wait cursor lasts until the end of the method, covering the draw and the image counts.
  forms::TWaitCursor wait;
  map::MapViewOptions options = ViewOptions();
  map::RedrawOutcome drawn = map::RedrawMap(Doc, Tiles, options);
  // The drawing may switch secondary roads on; the menu mark is set to match so later options
  // carry it.
  if (drawn.SecondaryRoadSwitchedOn) SecondaryRoad1->SetChecked(true);
  MapBitmap = std::move(drawn.MapBitmap);
  MapImg->SetPicture(std::move(drawn.Picture));
  // The new picture has no marker on it, so any remembered marker position is dropped.
  Marker.Forget();
  ShowImageCounts();
}

void TMainForm::ShowImageCounts() {
  // Both labels come from the cache's image list, so they also count tiles loaded by earlier draws
  // and exports.
  ImgNumLbl->setText(QString::fromStdString(map::ImgNumLblText(Tiles.Images)));
  SizeLbl->setText(QString::fromStdString(map::SizeLblText(Tiles.Images)));
}

void TMainForm::LoadQRLMap1Click() {
  OpenDialog1.SetFilter(Text(LoadMapFilter));
  if (!OpenDialog1.Execute()) return;
  const QString name = OpenDialog1.FileName();
  // A file that cannot be read leaves the document, folder and caption as they were.
  const std::optional<std::vector<uint8_t>> file = ReadWholeFile(OpenDialog1.FileNameBytes());
  if (!file) {
    forms::ShowErrorDialog(this, QStringLiteral("Could not open ") + name);
    return;
  }
  // The next open starts in this folder even when the file below turns out not to be a map.
  MapDir = FolderOf(OpenDialog1.FileNameBytes());
  OpenDialog1.SetInitialDirBytes(MapDir);

  // On any status but Loaded the method returns before the caption and view change.
  const map::MapLoadOutcome outcome = map::LoadMapFromGameFile(*file, Doc);
  switch (outcome.Status) {
    case map::MapLoadStatus::Loaded:
      break;
    case map::MapLoadStatus::NotKxqrl:
      forms::ShowMessage(this, QStringLiteral("This is not a KXQRL file!"), QStringLiteral("Fatal Error"));
      return;
    case map::MapLoadStatus::MissingSection:
      forms::ShowErrorDialog(this, QStringLiteral("Could not find section ") + forms::IntToStr(outcome.SectionId));
      return;
    case map::MapLoadStatus::TooLarge:
      forms::ShowErrorDialog(this, QStringLiteral("The map in ") + name + QStringLiteral(" is too large to load"));
      return;
  }
  setWindowTitle(Text(LoadedCaptionPrefix) + name);
  // The conversions pour into a loaded map, so they are offered only from here on.
  ConvertZKTtoQRL1->setEnabled(true);
  KX3Map1->setEnabled(true);
  StratMapStale = true;
  ShowLoadedMap();
  ForgetEditsOfOldMap();
}

void TMainForm::ShowLoadedMap() {
  ViewCol = 0;
  ViewRow = 0;
  // Quietly: the bars' change handlers would redraw the new map with the view
  // origin only half reset and the old scroll ranges.
  forms::SetScrollPosition(*VMapSB, 0);
  forms::SetScrollPosition(*HMapSB, 0);
  // Ranges are set after the positions are zeroed, with the new map's width and height.
  forms::SetScrollMax(*HMapSB, map::HMapSBMax(Doc.MapWidth));
  forms::SetScrollMax(*VMapSB, map::VMapSBMax(Doc.MapHeight));
  RedrawMap();
}

void TMainForm::SaveMapFile1Click() {
  SaveDialog1.SetTitle(Text(SaveMapTitle));
  SaveDialog1.SetDefaultExt(Text(SaveMapDefaultExt));
  SaveDialog1.SetFilter(Text(SaveMapFilter));
  SaveDialog1.SetInitialDirBytes(MapDir);
  if (!SaveDialog1.Execute()) return;
  const QString name = SaveDialog1.FileName();
  // Any failure, from opening to writing, gets the same "could not open" message.
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), map::BuildMapFile(Doc))) {
    forms::ShowMessage(this, QStringLiteral("Could not open output map file %1.").arg(name), QStringLiteral("File Error"));
  }
}

void TMainForm::SetShpDirectory1Click() {
  OpenDialog1.SetFilter(Text(ShpFilter));
  if (!OpenDialog1.Execute()) return;
  // Tiles already loaded stay as they are; only later ones come from here.
  Tiles.ShpDir = FolderOf(OpenDialog1.FileNameBytes());
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::ShowHexes1Click() {
  // The handler flips the mark itself, then redraws with it.
  ShowHexes1->SetChecked(!ShowHexes1->Checked());
  RedrawMap();
}

void TMainForm::ShowHexesBtnClick() { ShowHexes1Click(); }

void TMainForm::RedrawBtnClick() { RedrawMap(); }

void TMainForm::About1Click() { forms::ShowMessage(this, Text(AboutText), Text(AboutCaption)); }

namespace {
// Shows a window of the program in front of the others.
void ShowWindow(QWidget* window) {
  // A window not created yet makes its command do nothing.
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}
}  // namespace

void TMainForm::Tools1Click() { ShowWindow(ImportForm); }

void TMainForm::ImportSDTSDEM1Click() { ShowWindow(SDTS); }

void TMainForm::MapImgMouseMove(int x, int y) {
  // When the tracker returns false the label keeps its text; otherwise it is rebuilt from the
  // document, the mouse's hex and the road click state.
  if (!Mouse.MapImgMouseMove(x, y, ViewCol, ViewRow, Doc.MapWidth, Doc.MapHeight)) return;
  WhereLbl->setText(QString::fromStdString(map::WhereLblText(Doc, Mouse, RoadClickState)));
}

void TMainForm::HMapSBChange() {
  // The bar's value is the first shown column as it is.
  ViewCol = HMapSB->value();
  RedrawMap();
}

void TMainForm::VMapSBChange() {
  // The map library turns the bar's value into an even first row and the position that matches it.
  const map::VScrollOutcome even = map::VMapSBChange(VMapSB->value(), VMapSB->maximum());
  ViewRow = even.ViewRow;
  // Runs this handler again, nested, with the even row.
  if (even.Position != VMapSB->value()) VMapSB->setValue(even.Position);
  RedrawMap();
}

void TMainForm::ConvertZKTtoQRL1xClick() {
  // Read before the file dialog opens; clicks during the dialog do not change this conversion.
  const bool useKxzktBuildings = ZKTBuildings->Checked();
  ConvertOldMap(Kx2Command, [&](std::span<const uint8_t> file) {
    return map::ConvertKx2Map(Doc, file, useKxzktBuildings);
  });
}

void TMainForm::KX3Map1Click() {
  ConvertOldMap(Kx3Command, [&](std::span<const uint8_t> file) { return map::ConvertKx3Map(Doc, file); });
}

void TMainForm::ZKTBuildingsClick() { ZKTBuildings->SetChecked(!ZKTBuildings->Checked()); }

void TMainForm::ConvertOldMap(const OldMapCommand& command,
                              const std::function<map::OldMapStatus(std::span<const uint8_t>)>& convert) {
  // Filter and start folder stay as the last command left them.
  OpenDialog1.SetTitle(Text(command.Title));
  OpenDialog1.SetDefaultExt(Text(ConvertDefaultExt));
  if (!OpenDialog1.Execute()) return;
  const QString name = OpenDialog1.FileName();
  const std::optional<std::vector<uint8_t>> file = ReadWholeFile(OpenDialog1.FileNameBytes());
  if (!file) {
    forms::ShowMessage(this, Text(command.OpenFailure).arg(name), QStringLiteral("File Error"));
    return;
  }
  switch (convert(*file)) {
    case map::OldMapStatus::Converted:
      // The conversion overwrote the map, so the saved hex no longer applies and undo is disabled.
      StoredWithoutUndo();
      // Caption, scroll bars and map size stay: they follow the next load.
      RedrawMap();
      return;
    case map::OldMapStatus::NotOldMapFile:
      forms::ShowMessage(this, Text(command.WrongMagic), QStringLiteral("Fatal Error"));
      return;
    case map::OldMapStatus::DoesNotFit:
      forms::ShowMessage(this, Text(DoesNotFitText).arg(name), QStringLiteral("Fatal Error"));
      return;
  }
}

// ---- Map editing with the mouse, the tile transfer and the one-hex undo ----

void TMainForm::ConnectMapEditing() {
  // A click places the marker and runs the active edits; a right or middle press stamps a tile.
  MapImg->OnClick = [this] { MapImgClick(); };
  MapImg->OnMouseDown = [this](Qt::MouseButton button, int, int) { MapImgMouseDown(button); };
  forms::Connect(UndoBtn, &QToolButton::clicked, this, [this] { UndoBtnClick(); });
  forms::Connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  InspectionMode1->OnClick(this, [this] { InspectionMode1Click(); });
  TileTransfer1->OnClick(this, [this] { TileTransfer1Click(); });
  forms::Connect(CopyToFile1, &QAction::triggered, this, [this] { CopyToFile1Click(); });
  forms::Connect(PasteFromFile1, &QAction::triggered, this, [this] { PasteFromFile1Click(); });
  forms::Connect(CopyToClopboard1, &QAction::triggered, this, [this] { CopyToClipboard1Click(); });
  forms::Connect(PasteFromClipboard1, &QAction::triggered, this, [this] { PasteFromClipboard1Click(); });
  ShowAllRoadConnections1->OnClick(this, [this] { ShowAllRoadConnections1Click(); });
  ShowRoadConnections1->OnClick(this, [this] { ShowRoadConnections1Click(); });
  ToggleRoadConnection1->OnClick(this, [this] { ToggleRoadConnection1Click(); });
  ToggleRoad1->OnClick(this, [this] { ToggleRoad1Click(); });
  PavedRoad1->OnClick(this, [this] { PavedRoad1Click(); });
  SecondaryRoad1->OnClick(this, [this] { SecondaryRoad1Click(); });
  Railroad1->OnClick(this, [this] { Railroad1Click(); });
}

map::RoadKinds TMainForm::CheckedRoadKinds() const {
  return {PavedRoad1->Checked(), SecondaryRoad1->Checked(), Railroad1->Checked()};
}

void TMainForm::MapImgClick() {
  // The marker goes on the shown picture; a road edit below redraws it, and that redraw forgets
  // the marker.
  Marker.Place(MapImg->EditPicture(), Mouse.MouseX, Mouse.MouseY);
  const map::HexPos hex{Mouse.HexCol, Mouse.HexRow};
  if (ToggleRoad1->Checked()) {
    if (map::ToggleRoad(Doc, hex.Col, hex.Row, CheckedRoadKinds())) StoredWithoutUndo();
    RedrawMap();
  }
  if (ToggleRoadConnection1->Checked()) {
    const map::ConnectionClickOutcome click =
        map::ConnectionClick(Doc, RoadClickState, {RoadFirstCol, RoadFirstRow}, hex, CheckedRoadKinds());
    RoadClickState = click.RoadClickState;
    RoadFirstCol = click.RoadFirst.Col;
    RoadFirstRow = click.RoadFirst.Row;
    if (click.Stored) StoredWithoutUndo();
    if (click.Redraw) RedrawMap();
  }
  // After the road edits, so that the inspection window loads the hex as they
  // left it and its next Retain does not write the old record back.
  if (InspectionMode1->Checked()) ShowHexEditForm();
}

void TMainForm::MapImgMouseDown(Qt::MouseButton button) {
  // Stamps only with tile transfer on, the right or middle button, and a transfer window attached;
  // a left press does nothing here.
  if (!TileTransfer1->Checked() || (button != Qt::RightButton && button != Qt::MiddleButton) || !TransferForm) return;
  const int col = Mouse.HexCol;
  const int row = Mouse.HexRow;
  // Saved before the write, so undo brings back the tile as it was.
  SaveUndoHex(col, row);
  const uint16_t tile = map::StampTileWord(TransferForm->IconNumberText(), TransferForm->FileNumber());
  // The tile goes into the section that the transfer window names, at the hex under the mouse.
  Doc.SetTileWordAt(TransferForm->SectionNumber(), col, row, tile);
  Doc.NoteChange();
  RedrawMap();
  if (InspectionMode1->Checked()) ShowHexEditForm();
}

void TMainForm::SaveUndoHex(int col, int row) {
  // One slot: a second stamp replaces the first's saved hex, so only the last stamp can be undone.
  UndoHex = map::SaveUndoHex(Doc, col, row);
  UndoBtn->setEnabled(true);
}

void TMainForm::RestoreUndoHex() {
  map::RestoreUndoHex(Doc, UndoHex);
  Doc.NoteChange();
  UndoBtn->setEnabled(false);
}

void TMainForm::StoredWithoutUndo() {
  Doc.NoteChange();
  UndoBtn->setEnabled(false);
}

void TMainForm::UndoBtnClick() {
  // The restored hex shows at the next redraw.
  if (UndoBtn->isEnabled()) RestoreUndoHex();
}

void TMainForm::ShowHexEditForm() { ShowWindow(HexEditForm); }

void TMainForm::InspectionMode1Click() {
  // For any other map kind the menu click leaves the mark and the window alone.
  if (Doc.MapKind != map::CurrentMapKind) return;
  if (InspectionMode1->Checked()) {
    InspectionMode1->SetChecked(false);
    if (HexEditForm) HexEditForm->hide();
  } else {
    ShowHexEditForm();
    InspectionMode1->SetChecked(true);
  }
}

void TMainForm::RoadsMenuItemClick(map::RoadsMenuItem item) {
  using I = map::RoadsMenuItem;
  struct ItemRow {
    I Item;
    std::unique_ptr<forms::CheckItem> TMainForm::*Check;
    bool map::RoadsMenuMarks::*Mark;
  };
  const ItemRow rows[] = {
      {I::ShowAllRoadConnections1, &TMainForm::ShowAllRoadConnections1, &map::RoadsMenuMarks::ShowAllRoadConnections1},
      {I::ShowRoadConnections1, &TMainForm::ShowRoadConnections1, &map::RoadsMenuMarks::ShowRoadConnections1},
      {I::ToggleRoadConnection1, &TMainForm::ToggleRoadConnection1, &map::RoadsMenuMarks::ToggleRoadConnection1},
      {I::ToggleRoad1, &TMainForm::ToggleRoad1, &map::RoadsMenuMarks::ToggleRoad1},
      {I::PavedRoad1, &TMainForm::PavedRoad1, &map::RoadsMenuMarks::PavedRoad1},
      {I::SecondaryRoad1, &TMainForm::SecondaryRoad1, &map::RoadsMenuMarks::SecondaryRoad1},
      {I::Railroad1, &TMainForm::Railroad1, &map::RoadsMenuMarks::Railroad1},
  };
  map::RoadsMenuState before;
  before.RoadClickState = RoadClickState;
  // Copies all seven marks through the paired member pointers, so the map library sees the whole
  // menu.
  for (const ItemRow& row : rows) before.Marks.*row.Mark = (this->*row.Check)->Checked();
  const map::RoadsMenuState after = map::RoadsMenuClick(item, before);
  // All marks are written back, so one click can change marks other than the clicked one.
  for (const ItemRow& row : rows) (this->*row.Check)->SetChecked(after.Marks.*row.Mark);
  RoadClickState = after.RoadClickState;
  // Redraws even when no mark changed.
  RedrawMap();
}

void TMainForm::ShowAllRoadConnections1Click() { RoadsMenuItemClick(map::RoadsMenuItem::ShowAllRoadConnections1); }
void TMainForm::ShowRoadConnections1Click() { RoadsMenuItemClick(map::RoadsMenuItem::ShowRoadConnections1); }
void TMainForm::ToggleRoadConnection1Click() { RoadsMenuItemClick(map::RoadsMenuItem::ToggleRoadConnection1); }
void TMainForm::ToggleRoad1Click() { RoadsMenuItemClick(map::RoadsMenuItem::ToggleRoad1); }
void TMainForm::PavedRoad1Click() { RoadsMenuItemClick(map::RoadsMenuItem::PavedRoad1); }
void TMainForm::SecondaryRoad1Click() { RoadsMenuItemClick(map::RoadsMenuItem::SecondaryRoad1); }
void TMainForm::Railroad1Click() { RoadsMenuItemClick(map::RoadsMenuItem::Railroad1); }

void TMainForm::TileTransfer1Click() {
  // Only for the current map kind, and only with a transfer window attached.
  if (Doc.MapKind != map::CurrentMapKind || !TransferForm) return;
  // The mark and the window's visibility are changed together, both keyed on TransferShown.
  if (TransferShown) {
    TransferShown = false;
    TransferForm->hide();
    TileTransfer1->SetChecked(false);
  } else {
    TransferShown = true;
    TransferForm->show();
    TileTransfer1->SetChecked(true);
  }
}

void TMainForm::SpeedButton1Click() { TileTransfer1Click(); }

void TMainForm::ForgetEditsOfOldMap() {
  // A half-chosen connection named a hex of the old map, so the next click starts over.
  if (RoadClickState == map::RoadFirstHexChosen) RoadClickState = map::RoadClickWaiting;
  // The mouse has not moved, but the hex under it is one of the new map.
  const map::HexPos hex = map::MouseToHex(Mouse.MouseX, Mouse.MouseY, ViewCol, ViewRow, Doc.MapWidth, Doc.MapHeight);
  Mouse.HexCol = hex.Col;
  Mouse.HexRow = hex.Row;
  // The saved undo hex belongs to the old map.
  UndoBtn->setEnabled(false);
}

// ---- The overview pictures and the map image export ----

void TMainForm::StratMap1Click() { ShowWindow(Peers.StratForm); }

void TMainForm::ContourMap1Click() { ShowWindow(Peers.ContourForm); }

void TMainForm::ImageQuality1Click() { ShowWindow(Peers.QualityForm); }

void TMainForm::SaveMapImage1Click() { SaveQuadrantJpeg(); }

// Unlike saving a map, no start folder is set, so the dialog opens where it was last left.
void TMainForm::SaveQuadrantJpeg() {
  SaveDialog1.SetTitle(Text(SaveImageTitle));
  SaveDialog1.SetDefaultExt(Text(SaveImageDefaultExt));
  SaveDialog1.SetFilter(Text(SaveImageFilter));
  if (!SaveDialog1.Execute()) return;
  bool saved = false;
  {
    // Scoped so the wait cursor ends before any error message appears.
    forms::TWaitCursor wait;
    const QImage picture = map::BuildQuadrantPicture(Doc, Tiles, ViewOptions());
    const std::optional<std::vector<uint8_t>> bytes = map::EncodeJpeg(picture, JpegQuality);
    // A failed encode and a failed write both leave saved false and give the same message.
    saved = bytes && SafeSaveFile(SaveDialog1.FileNameBytes(), *bytes);
    // Tiles the export loaded stay in the cache and count like any other.
    ShowImageCounts();
  }
  if (!saved) forms::ShowMessage(this, QStringLiteral("Could not open output file"), QStringLiteral("Error"));
}

}  // namespace qrl::mapui
