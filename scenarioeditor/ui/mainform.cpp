/*
 * The main window: the loaded file's label, the editable unit grid, a side selector, one row of
 * roll edits and a button per roll kind, and a menu bar built from a table. The grid's data lives
 * in Session.Grid.Cells. Handlers that call the core go through WithGridCells, which copies the
 * screen cells into the session first and redraws from the session afterwards, even when the call
 * throws. The window registers itself as Session.GridScreen for its lifetime and reaches the other
 * windows through Peers. On first activation a painted start picture covers the grid until a click
 * or a key puts it away.
 */
#include "scenarioeditor/ui/mainform.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include "forms/accessibleroles.h"
#include "forms/handlers.h"
#include "forms/naming.h"
#include "gamefile/fileio.h"
#include "qttext/tabletext.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "forms/waitcursor.h"
#include "scenarioeditor/ui/ammoform.h"
#include "scenarioeditor/ui/dicestatform.h"
#include "scenarioeditor/ui/dumpform.h"
#include "scenarioeditor/ui/hexform.h"
#include "scenarioeditor/ui/fileform.h"
#include "scenarioeditor/ui/gridcells.h"
#include "scenarioeditor/ui/positionform.h"
#include "scenarioeditor/ui/summaryform.h"
#include "scenarioeditor/ui/turnsform.h"

namespace qrl::scenui {

namespace {

using scen::RollKind;

constexpr const char* MainCaption = "Morvain Qarlmoor Editor";
constexpr const char* AboutCaption = "About QRL Ed";
constexpr const char* AboutFirstLineFormat = "This is Version %1 of QRL Ed";
constexpr const char* AboutSecondLine = "Morvain Qarlmoor Scenario & Saved Game Editor for KXQRL game files.";
constexpr const char* HelpMissingFormat = "Could not find the help file %1";
constexpr const char* HelpNotOpenedFormat = "Could not open the help file %1";
constexpr const char* CountryDataTitle = "Open CCF";
constexpr const char* CountryDataFilter = "Text/KXEd (*.txt,*.kxe)| *.txt;*.kxe||All Files *.*|*.*";
constexpr const char* OobFilesTitle = "Open Any MOB File";
// The OOB files have no extension: a filter left by another command would hide them.
constexpr const char* OobFilesFilter = "All Files (*.*)|*.*";
// The side index selected on start-up and after each successful load.
constexpr int FirstSide = 0;

// Where the controls stand; the window keeps a fixed layout.
constexpr int WindowWidth = 760, WindowHeight = 560;
constexpr int Margin = 8;
constexpr QRect FileLblRect{Margin, 6, 600, 20};
constexpr QRect GridRect{Margin, 30, 600, 310};
constexpr QRect SideRGRect{620, 30, 132, 76};
constexpr QRect AmmoBtnRect{620, 116, 132, 28};
constexpr int SideButtonLeft = 10, SideButtonTop = 22, SideButtonStep = 24, SideButtonWidth = 112;
constexpr int RollCaptionTop = 352, RollRowTop = 372, RollRowStep = 30, RollRowHeight = 24;
constexpr int RollLabelWidth = 32, RollEditLeft = 44, RollEditWidth = 40, RollSignWidth = 14;
constexpr int RollLimitGap = 12, RollButtonGap = 8, RollButtonWidth = 100;
// The Roll All button sits below the fourth roll row's place: top = 372 + 4 × 30 = 492.
constexpr QRect RollAllBtnRect{620, RollRowTop + 4 * RollRowStep, 132, RollRowHeight};

// The splash: its place relative to the grid, and its texts.
constexpr int SplashInsetLeft = 6, SplashInsetTop = 24, SplashShrinkWidth = 12, SplashShrinkHeight = 30;
constexpr int SplashFrameWidth = 10;
constexpr const char* SplashFont = "Arial";
struct SplashLine {
  const char* Text;
  int Height;
  int Top;
};
// Each line is drawn centred horizontally at its Top, in red, at its pixel Height.
constexpr std::array<SplashLine, 3> SplashLines = {{
    {"QRL Ed", 80, 40},
    {"A Morvain Qarlmoor", 30, 150},
    {"Scenario & Saved Game Editor", 30, 190},
}};

// The signs between the first five edits of a roll row: base + d x s - d1 x s1.
constexpr std::array<const char*, 4> RollSigns = {"+", "x", "-", "x"};

// The menu bar in order. No caption: a separator. No handler: the command
// is not built yet and its item stays disabled.
struct MenuEntry {
  const char* Menu;
  const char* Caption;
  const char* Name;
  void (TForm1::*Handler)();
};
// BuildMenu opens a new menu whenever the Menu text differs from the previous entry's, so each
// menu's entries must stay together. "Edit Unit Data" and "Print Ammo" both run AmmoBtnClick.
const std::array<MenuEntry, 32> MenuTable = {{
    {"Files", "Load QRL Scen/Save File", "LoadQRLSave1", &TForm1::LoadQRLSave1Click},
    {"Files", "Save QRL Scen/Save File", "SaveQRLSaveScn1", &TForm1::SaveQRLSaveScn1Click},
    {"Files", nullptr, nullptr, nullptr},
    {"Files", "Save Map File", "SaveMapFile1", &TForm1::SaveMapFile1Click},
    {"Files", nullptr, nullptr, nullptr},
    {"Files", "Load Comment File", "LoadCommentFile1", &TForm1::LoadCommentFile1Click},
    {"Files", "Save Comment File", "SaveCommentFile1", &TForm1::SaveCommentFile1Click},
    {"Files", nullptr, nullptr, nullptr},
    {"Files", "Locate OOB Files", "LocateMOBFiles1", &TForm1::LocateMOBFiles1Click},
    {"Files", nullptr, nullptr, nullptr},
    {"Files", "Paste CSV Unit File", "LoadCSVUnitFile1", &TForm1::LoadCSVUnitFile1Click},
    {"Files", "Save CSV Unit File", "SaveCSVUnitFile1", &TForm1::SaveCSVUnitFile1Click},
    {"Files", nullptr, nullptr, nullptr},
    {"Files", "Exit QrlEd", "ExitQrlEd1", &TForm1::ExitQrlEd1Click},
    {"Tools", "Edit Unit Data", "EditUnitData1", &TForm1::AmmoBtnClick},
    {"Tools", "Edit Game Data", "EditGameData1", &TForm1::EditGameData1Click},
    {"Tools", "Position/Property Editor", "Position1", &TForm1::Position1Click},
    {"Tools", nullptr, nullptr, nullptr},
    {"Tools", "Load Country Data", "LoadCountryData1", &TForm1::LoadCountryData1Click},
    {"Tools", "Select Country Data", "SelectCountryData1", &TForm1::SelectCountryData1Click},
    {"Tools", nullptr, nullptr, nullptr},
    {"Tools", "Edit Comment File", "EditCommentFile1", &TForm1::EditCommentFile1Click},
    {"Tools", nullptr, nullptr, nullptr},
    {"Tools", "View Battle Summary", "ViewBattleSummary1", &TForm1::ViewBattleSummary1Click},
    {"Tools", nullptr, nullptr, nullptr},
    {"Tools", "Dump File", "DumpFile1", &TForm1::DumpFile1Click},
    {"Tools", "Hex Editor", "HexEditor1", &TForm1::HexEditor1Click},
    {"Tools", nullptr, nullptr, nullptr},
    {"Tools", "Print Info", "PrintInfoAs1", &TForm1::PrintInfoAs1Click},
    {"Tools", "Print Ammo", "PrintAmmo1", &TForm1::AmmoBtnClick},
    {"Help", "About", "About1", &TForm1::About1Click},
    {"Help", "Help", "Help1", &TForm1::Help1Click},
}};

// The roll buttons' handlers, in the order of scen::RollRows.
constexpr std::array<void (TForm1::*)(), scen::RollCount> RollHandlers = {
    &TForm1::ExpBtnClick, &TForm1::MorBtnClick, &TForm1::RalBtnClick, &TForm1::Sk1RollBtnClick,
    &TForm1::Sk2RollBtnClick};

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Shows a modeless window of the program and makes it the active one.
void ShowWindow(QWidget* window) {
  // A peer window that was not built is simply not shown.
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

// Keeps a flag set for as long as a scope runs, whatever way it is left.
class FlagWhile {
 public:
  // The destructor sets the flag to false, not back to its earlier value; it runs whether the
  // scope ends normally or by an exception.
  explicit FlagWhile(bool& flag) : Flag(flag) { Flag = true; }
  ~FlagWhile() { Flag = false; }
  FlagWhile(const FlagWhile&) = delete;
  FlagWhile& operator=(const FlagWhile&) = delete;

 private:
  bool& Flag;
};

// While the start picture shows, Return, Space or Escape anywhere in the
// main window does what a click on the picture does. The key goes no
// further: the picture is what the user sees first, and the key that puts
// it away does not also press a focused button beside it. Once the picture
// is gone the filter takes itself off the application.
class SplashKeys : public QObject {
 public:
  explicit SplashKeys(TForm1& form) : QObject(&form), Form(form) {}

 protected:
  // The filter is installed on the application, so it sees key presses for every object, not only
  // for this window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // The first key press after the picture is hidden removes the filter and passes the key on.
    // The filter object itself stays alive as the form's child.
    if (Form.OpenImage->isHidden()) {
      QCoreApplication::instance()->removeEventFilter(this);
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys aimed at other top-level windows, and keys other than the four dismissing ones, pass
    // through.
    if (!widget || widget->window() != &Form || !DismissesPicture(static_cast<QKeyEvent*>(event)->key())) return false;
    forms::RunHandler(&Form, [this] { Form.OpenImageClick(); });
    return true;
  }

 private:
  static bool DismissesPicture(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Escape;
  }

  TForm1& Form;
};

}  // namespace

// Controls and menu are built before FormCreate, because a command-line load fills the grid and
// the labels.
TForm1::TForm1(scen::EditorSession& session, scen::DiceTable& dice, const QrlEdStartUp& startUp)
    : QMainWindow(nullptr), FormBase(this), Session(session), Dice(dice) {
  setWindowTitle(MainCaption);
  forms::NameControl(this, "Form1", MainCaption);
  resize(WindowWidth, WindowHeight);
  auto* central = new QWidget(this);
  central->setObjectName("Form1Client");
  setCentralWidget(central);
  // Watching the central widget lets a click on its empty area count as a click on the form.
  central->installEventFilter(this);
  BuildGridArea(central);
  BuildRollControls(central);
  BuildMenu();
  Session.GridScreen = this;
  forms::RunHandler(this, [&] { FormCreate(startUp); });
}

TForm1::~TForm1() {
  // The pointer is cleared only if it still names this window, so a newer registration is not
  // wiped.
  if (Session.GridScreen == this) Session.GridScreen = nullptr;
}

void TForm1::BuildGridArea(QWidget* central) {
  FileLbl = new QLabel(TableText(scen::InitialFileLabel), central);
  FileLbl->setObjectName("FileLbl");
  FileLbl->setGeometry(FileLblRect);

  InfoStringGrid = new forms::StringGrid(central);
  forms::NameControl(InfoStringGrid, "InfoStringGrid");
  InfoStringGrid->setGeometry(GridRect);
  InfoStringGrid->SetColCount(scen::GridColumnCount);
  InfoStringGrid->SetDefaultColWidth(scen::DefaultGridColumnWidth);
  InfoStringGrid->SetFixedRows(0);
  InfoStringGrid->SetFixedCols(0);
  InfoStringGrid->SetRowCount(1);
  InfoStringGrid->SetEditable(true);
  // The editor stays open on the current cell, so a typed value sits in the cell until
  // PullGridCells reads it.
  InfoStringGrid->SetAlwaysShowEditor(true);
  InfoStringGrid->SetRangeSelect(true);
  InfoStringGrid->SetHeadingsInFirstRow(true);
  // The formation labels grow to two letters and three digits.
  InfoStringGrid->FitColToTexts(scen::UnitLabelColumn);
  InfoStringGrid->OnSelectCell = [this](int col, int row, bool& canSelect) {
    InfoStringGridSelectCell(col, row, canSelect);
  };

  OpenImage = new QLabel(central);
  forms::NameControl(OpenImage, "OpenImage");  // an image, not a label
  forms::ShowAsPicture(OpenImage);
  OpenImage->setScaledContents(true);
  OpenImage->hide();
  // The picture is a label with no click signal; the form's eventFilter turns mouse releases on it
  // into OpenImageClick.
  OpenImage->installEventFilter(this);

  SideRG = new QGroupBox("Side", central);
  forms::NameControl(SideRG, "SideRG", SideRG->title());
  SideRG->setGeometry(SideRGRect);
  SideGroup = new QButtonGroup(SideRG);
  for (int side = 0; side < scen::SideCount; ++side) {
    // The items' captions become the nation names: their accessible names follow them.
    auto* button = new QRadioButton(QString("Side %1").arg(side), SideRG);
    forms::NameCaptionedControl(button, QString("SideRG%1").arg(side));
    button->setGeometry(SideButtonLeft, SideButtonTop + side * SideButtonStep, SideButtonWidth, RollRowHeight);
    SideGroup->addButton(button, side);
    SideButtons[size_t(side)] = button;
  }
  // The first side is checked before the group's signal is connected, so no SideRGClick runs
  // during building.
  SideButtons[FirstSide]->setChecked(true);
  // Only a change of side is a click of the selector; the program's own
  // changes are made with the group's signals blocked.
  forms::Connect(SideGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) SideRGClick();
  });

  AmmoBtn = new QPushButton("Unit Data", central);
  forms::NameControl(AmmoBtn, "AmmoBtn", AmmoBtn->text());
  AmmoBtn->setGeometry(AmmoBtnRect);
  forms::Connect(AmmoBtn, &QPushButton::clicked, this, [this] { AmmoBtnClick(); });
}

void TForm1::BuildRollControls(QWidget* central) {
  // Base, d, s, d1, s1 with the signs between them, then Min and Max a little apart.
  std::array<int, scen::RollValueCount> editLeft{};
  // Each edit is RollEditWidth wide. A sign follows each of the first four, and the fifth is
  // followed by half a gap plus a full gap. The lefts are 44, 98, 152, 206 and 260; a sixth edit
  // would start at 260 + 40 + 6 + 12 = 318, and later ones 46 apart.
  for (int k = 0, x = RollEditLeft; k < scen::RollValueCount; ++k) {
    editLeft[size_t(k)] = x;
    const bool signFollows = k < int(RollSigns.size());
    x += RollEditWidth + (signFollows ? RollSignWidth : RollLimitGap / 2);
    if (k == int(RollSigns.size())) x += RollLimitGap;
  }
  // The roll buttons start RollButtonGap to the right of the last edit of the row.
  const int buttonLeft = editLeft.back() + RollEditWidth + RollButtonGap;

  for (int k = 0; k < scen::RollValueCount; ++k) {
    auto* caption = new QLabel(TableText(scen::RollValueCaptions[size_t(k)]), central);
    caption->setGeometry(editLeft[size_t(k)], RollCaptionTop, RollEditWidth, RollRowHeight - 4);
  }
  for (int j = 0; j < scen::RollCount; ++j) {
    const int top = RollRowTop + j * RollRowStep;
    const scen::RollRowSpec& rowControls = scen::RollRows[size_t(j)];
    auto* label = new QLabel(TableText(rowControls.Label), central);
    label->setGeometry(Margin, top, RollLabelWidth, RollRowHeight);
    for (int k = 0; k < scen::RollValueCount; ++k) {
      auto* edit = new QLineEdit(TableText(scen::RollEditInitialTexts[size_t(j)][size_t(k)]), central);
      forms::NameControl(edit, TableText(scen::RollEditNames[size_t(j)][size_t(k)]));
      edit->setGeometry(editLeft[size_t(k)], top, RollEditWidth, RollRowHeight);
      RollEdit[size_t(j)][size_t(k)] = edit;
      if (k < int(RollSigns.size())) {
        auto* sign = new QLabel(RollSigns[size_t(k)], central);
        sign->setAlignment(Qt::AlignCenter);
        sign->setGeometry(editLeft[size_t(k)] + RollEditWidth, top, RollSignWidth, RollRowHeight);
      }
    }
    auto* button = new QPushButton(TableText(rowControls.ButtonCaption), central);
    forms::NameControl(button, TableText(rowControls.ButtonName), button->text());
    button->setGeometry(buttonLeft, top, RollButtonWidth, RollRowHeight);
    // Row j's button runs RollHandlers[j], which must follow the order of scen::RollRows.
    forms::Connect(button, &QPushButton::clicked, this, [this, handler = RollHandlers[size_t(j)]] { (this->*handler)(); });
    RollBtn[size_t(j)] = button;
  }
  RollAllBtn = new QPushButton(TableText(scen::RollAllButtonCaption), central);
  forms::NameControl(RollAllBtn, TableText(scen::RollAllButtonName), RollAllBtn->text());
  RollAllBtn->setGeometry(RollAllBtnRect);
  forms::Connect(RollAllBtn, &QPushButton::clicked, this, [this] { RollAllBtnClick(); });
}

void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  forms::NameControl(MainMenu1, "MainMenu1");
  QMenu* menu = nullptr;
  for (const MenuEntry& entry : MenuTable) {
    if (!menu || menu->title() != entry.Menu) menu = MainMenu1->addMenu(entry.Menu);
    if (!entry.Caption) {
      menu->addSeparator();
      continue;
    }
    QAction* item = menu->addAction(entry.Caption);
    item->setObjectName(entry.Name);
    // An entry without a handler gets a disabled item and no connection.
    item->setEnabled(entry.Handler != nullptr);
    if (entry.Handler) forms::Connect(item, &QAction::triggered, this, [this, handler = entry.Handler] { (this->*handler)(); });
  }
}

void TForm1::PullGridCells() { ReadCells(*InfoStringGrid, Session.Grid.Cells); }

void TForm1::PushGridCells() {
  ShowCells(Session.Grid.Cells, *InfoStringGrid);
  ShowSideNames();
}

template <class CoreCall>
void TForm1::WithGridCells(CoreCall call) {
  PullGridCells();
  try {
    call();
  } catch (...) {
    // The screen is redrawn from the session even when the core throws, then the exception goes on
    // to the caller.
    PushGridCells();
    throw;
  }
  PushGridCells();
}

scen::RollEdits TForm1::ReadRollEdits() const {
  scen::RollEdits edits;
  for (size_t j = 0; j < RollEdit.size(); ++j)
    for (size_t k = 0; k < RollEdit[j].size(); ++k) edits.Text[j][k] = RollEdit[j][k]->text();
  return edits;
}

void TForm1::WriteRollEdits(const scen::RollEdits& edits) {
  for (size_t j = 0; j < RollEdit.size(); ++j)
    for (size_t k = 0; k < RollEdit[j].size(); ++k) RollEdit[j][k]->setText(edits.Text[j][k]);
}

// checkedId returns -1 when no side button is checked.
int TForm1::SideIndex() const { return SideGroup->checkedId(); }

void TForm1::SetSideIndex(int side) {
  // Out-of-range sides are ignored, which leaves the selector as it was; signals are blocked, so
  // the change is not taken as a click.
  if (side < 0 || side >= scen::SideCount) return;
  QSignalBlocker quiet(SideGroup);
  SideButtons[size_t(side)]->setChecked(true);
}

void TForm1::ShowSideNames() {
  // Until some side's rows are filled there are no nation names, and the buttons keep their "Side
  // n" captions.
  if (Session.Grid.FilledSide == scen::NoSide) return;
  for (size_t side = 0; side < SideButtons.size(); ++side) SideButtons[side]->setText(Session.Grid.SideName[side]);
}

void TForm1::ShowLoadedFile() { FileLbl->setText(Utf8(Session.Document.FileLabel)); }

void TForm1::ShowBox(const scen::BoxMessage& box) { forms::ShowMessage(this, Utf8(box.Text), Utf8(box.Caption)); }

void TForm1::ShowGrid() {
  // When the grid is already visible, nothing changes.
  if (!InfoStringGrid->isHidden()) return;
  InfoStringGrid->show();
  OpenImage->hide();
}

void TForm1::FormCreate(const QrlEdStartUp& startUp) {
  scen::SetUpFolders(Session.Document, startUp.ProgramPath);
  CommandLineFile = startUp.CommandLineFile;
  // Only a command-line file that IsCurrentGameFile accepts is loaded. OpenedFromCommandLine is
  // true only while that load runs.
  if (!CommandLineFile || !scen::IsCurrentGameFile(*CommandLineFile)) return;
  FlagWhile fromCommandLine(Session.Document.OpenedFromCommandLine);
  LoadQRLSave1Click();
}

void TForm1::FormActivate() {
  // The picture is painted only on the first activation; later activations do nothing.
  if (!FirstActivation) return;
  FirstActivation = false;
  PaintSplash();
}

void TForm1::PaintSplash() {
  InfoStringGrid->hide();
  const QRect grid = InfoStringGrid->geometry();
  // With the grid at 8, 30, 600 × 310, the picture is placed at 14, 54 with size 588 × 280.
  OpenImage->setGeometry(grid.left() + SplashInsetLeft, grid.top() + SplashInsetTop, grid.width() - SplashShrinkWidth,
                         grid.height() - SplashShrinkHeight);
  const int width = OpenImage->width(), height = OpenImage->height();
  QImage splash(width, height, QImage::Format_RGB32);
  splash.fill(Qt::black);
  {
    QPainter painter(&splash);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::black);
    painter.setPen(QPen(Qt::blue, SplashFrameWidth));
    painter.drawRect(0, 0, width, height);
    QFont font(SplashFont);
    painter.setPen(Qt::red);
    for (const SplashLine& line : SplashLines) {
      font.setPixelSize(line.Height);
      painter.setFont(font);
      const QFontMetrics metrics(font);
      const int textWidth = metrics.horizontalAdvance(line.Text);
      // Each line is centred: text 200 wide in a 588-wide picture starts at (588 − 200) / 2 = 194.
      const QRect box((width - textWidth) / 2, line.Top, textWidth, metrics.height());
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.Text);
    }
  }
  OpenImage->setPixmap(QPixmap::fromImage(splash));
  OpenImage->show();
  OpenImage->raise();
  // This runs only once, on the first activation, so only one key filter is ever installed.
  QCoreApplication::instance()->installEventFilter(new SplashKeys(*this));
}

void TForm1::FormClick() { ShowGrid(); }

void TForm1::OpenImageClick() {
  InfoStringGrid->show();
  OpenImage->hide();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  // Only mouse presses and releases are handled here; all other events go to the base class
  // unchanged.
  if (!press && !release) return QMainWindow::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* widget = static_cast<QWidget*>(watched);
  // A click counts on the left button's release while the pointer is still inside the widget, so
  // dragging off before release cancels it.
  const bool leftClick =
      release && mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint());
  if (watched == OpenImage) {
    if (leftClick) forms::RunHandler(this, [this] { OpenImageClick(); });
    // Both the press and the release are consumed, whether or not they make a click.
    return true;  // the picture takes its clicks; the form behind it does not see them
  }
  // A release on a child control is not a form click; only the bare central area is.
  if (watched == centralWidget() && leftClick && !centralWidget()->childAt(mouse->position().toPoint()))
    forms::RunHandler(this, [this] { FormClick(); });
  return QMainWindow::eventFilter(watched, event);
}

std::optional<std::string> TForm1::ChooseFileToLoad() {
  // A command-line load takes the given path without showing the file form.
  if (Session.Document.OpenedFromCommandLine) return CommandLineFile;
  // With no file form, no path is chosen and the load gets std::nullopt.
  if (!Peers.FileForm) return std::nullopt;
  TFileForm& fileForm = *Peers.FileForm;
  fileForm.SetMask(scen::FileDialogs::OpenMask);
  fileForm.setWindowTitle(TableText(scen::FileDialogs::OpenCaption));
  fileForm.SetFolder(Session.Document.SaveDir);
  if (fileForm.ShowModal() != TFileForm::OkResult) return std::nullopt;
  return fileForm.ChosenFile();
}

void TForm1::LoadQRLSave1Click() {
  ShowGrid();
  const std::optional<std::string> path = ChooseFileToLoad();
  // The core reads the file, or reports why it did not, through the outcome's flags and boxes.
  const scen::LoadOutcome outcome = scen::ReadGameForLoad(Session, path);
  if (!outcome.Loaded) {
    // Nothing was read: the grid keeps its side and its edits, and every
    // other window what it shows and holds typed.
    for (const scen::BoxMessage& box : outcome.Boxes) ShowBox(box);
    return;
  }
  // The unit data window is closed only for loads the user started, not for the command-line load.
  if (!Session.Document.OpenedFromCommandLine && Peers.AmmoForm) Peers.AmmoForm->close();
  SetSideIndex(FirstSide);
  // Column widths are reset from the core's table for each load.
  for (int col = 0; col < scen::GridColumnCount; ++col) InfoStringGrid->SetColWidth(col, scen::GridColumnWidth(col));
  ShowLoadedFile();
  // The reading's boxes come while the grid still shows what it showed.
  for (const scen::BoxMessage& box : outcome.Boxes) ShowBox(box);
  // The grid is filled only after the reading's boxes were shown. The weapon-name boxes come after
  // the new rows are on screen.
  const std::vector<scen::BoxMessage> weaponNameBoxes = scen::FillGridAfterLoad(Session);
  PushGridCells();
  for (const scen::BoxMessage& box : weaponNameBoxes) ShowBox(box);
  // A protected file ends the program once its load has finished.
  if (outcome.Protected) close();
}

// Returns false when the user cancels the dialog; the dialog starts in SaveDir with the given file
// name.
bool TForm1::PrepareSaveDialog(const char* title, const std::string& fileName) {
  SaveDialog1.SetFilter(TableText(scen::FileDialogs::SaveFilter));
  SaveDialog1.SetTitle(title);
  SaveDialog1.SetDefaultExt(TableText(scen::FileDialogs::SaveDefaultExtension));
  SaveDialog1.SetInitialDirBytes(Session.Document.SaveDir);
  SaveDialog1.SetFileNameBytes(fileName);
  return SaveDialog1.Execute();
}

void TForm1::SaveQRLSaveScn1Click() {
  // The core may refuse before any dialog appears; the refusal is shown and nothing is written.
  if (auto refusal = scen::PrepareWholeFileSave(Session)) return ShowBox(*refusal);
  if (!PrepareSaveDialog(scen::FileDialogs::SaveScenarioTitle.data(), Session.Document.CurrentFile)) return;
  // The wait cursor lasts until the handler returns, covering the write and ShowLoadedFile.
  forms::TWaitCursor wait;
  if (auto failure = scen::SaveWholeFile(Session.Document, SaveDialog1.FileNameBytes())) return ShowBox(*failure);
  // The label is refreshed only after a save without failure, since the core may have changed
  // FileLabel.
  ShowLoadedFile();
}

void TForm1::SaveMapFile1Click() {
  if (auto refusal = scen::MapOnlySaveRefusal(Session.Document)) return ShowBox(*refusal);
  if (!PrepareSaveDialog(scen::FileDialogs::SaveMapTitle.data(), std::string(scen::FileDialogs::MapFileName))) return;
  forms::TWaitCursor wait;
  if (auto failure = scen::SaveMapOnlyFile(Session.Document, SaveDialog1.FileNameBytes())) ShowBox(*failure);
}

void TForm1::ExitQrlEd1Click() { close(); }

void TForm1::LocateMOBFiles1Click() {
  OpenDialog1.SetTitle(OobFilesTitle);
  OpenDialog1.SetFilter(OobFilesFilter);
  OpenDialog1.SetInitialDirBytes(Session.Document.OobDir);
  if (!OpenDialog1.Execute()) return;
  // The names are read again only at the next load.
  Session.Document.OobDir = FolderOf(OpenDialog1.FileNameBytes());
}

void TForm1::AmmoBtnClick() {
  if (!Peers.AmmoForm) return;
  Peers.AmmoForm->show();
  Peers.AmmoForm->raise();
  Peers.AmmoForm->activateWindow();
}

void TForm1::LoadCountryData1Click() {
  ShowGrid();
  OpenDialog1.SetTitle(CountryDataTitle);
  OpenDialog1.SetFilter(CountryDataFilter);
  OpenDialog1.SetInitialDirBytes(Session.Document.ProgramDir);
  if (!OpenDialog1.Execute()) return;
  const scen::DiceLoadOutcome outcome = scen::LoadDiceStatFile(OpenDialog1.FileNameBytes(), Dice);
  if (outcome.Box) forms::ShowMessage(this, outcome.Box->Text, outcome.Box->Caption);
  // Descriptions are cleared only when the dice data was replaced, fully or truncated; any other
  // status leaves them.
  const bool replaced = outcome.Status == scen::DiceLoadStatus::Loaded || outcome.Status == scen::DiceLoadStatus::Truncated;
  if (replaced && Peers.DiceStatForm) Peers.DiceStatForm->ClearDescriptions();
}

void TForm1::SelectCountryData1Click() {
  if (!Peers.DiceStatForm) return;
  Peers.DiceStatForm->show();
  Peers.DiceStatForm->raise();
  Peers.DiceStatForm->activateWindow();
}

void TForm1::EditGameData1Click() { ShowWindow(Peers.TurnsForm); }

void TForm1::Position1Click() { ShowWindow(Peers.PositionForm); }

void TForm1::ViewBattleSummary1Click() { ShowWindow(Peers.SummaryForm); }

void TForm1::DumpFile1Click() {
  ShowWindow(Peers.DumpForm);
}

void TForm1::HexEditor1Click() {
  ShowWindow(Peers.HexForm);
}

void TForm1::About1Click() {
  forms::ShowMessage(this, QString(AboutFirstLineFormat).arg(VersionText) + u'\n' + AboutSecondLine, AboutCaption);
}

void TForm1::Help1Click() {
  if (!QFileInfo::exists(HelpFile))
    return forms::ShowMessage(this, QString(HelpMissingFormat).arg(HelpFile), TableText(ErrorCaption));
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFile)))
    forms::ShowMessage(this, QString(HelpNotOpenedFormat).arg(HelpFile), TableText(ErrorCaption));
}

void TForm1::SideRGClick() {
  const int side = SideIndex();
  // The change is noted before the store, so record windows reload even if the switch then throws.
  Session.Document.Changes.Note();  // the rows are stored and refilled: record windows reload
  // The selector always names the side the rows on screen belong to: a store
  // that fails on a bad cell leaves the old side's rows, so it goes back too.
  auto showFilledSide = [this] { SetSideIndex(Session.Grid.FilledSide); };
  try {
    // SwitchSide stores the old side's rows from the pulled cells and refills Grid for the new
    // side; WithGridCells redraws either way.
    WithGridCells([&] { scen::SwitchSide(Session.Document.Slots, Session.Grid, side); });
  } catch (...) {
    showFilledSide();
    throw;
  }
  showFilledSide();
}

void TForm1::InfoStringGridSelectCell(int, int row, bool&) {
  // The core takes the newly selected row; the column and the canSelect flag are not used.
  scen::SelectGridRow(Session.Document.Slots, Session.Grid, row);
  // The visible unit data window follows the selection when it names another unit.
  if (Peers.AmmoForm && Peers.AmmoForm->isVisible()) Peers.AmmoForm->FormActivate();
}

void TForm1::Roll(RollKind roll) {
  // RollFailed stays true unless the roll finishes without too many dice. An exception from the
  // core leaves it true too, which RollAllBtnClick relies on.
  RollFailed = true;
  // The edits are read before the cells are pulled, and the core gets the current side, the leader
  // class and the session's random source.
  const scen::RollEdits edits = ReadRollEdits();
  scen::RollOutcome outcome = scen::RollOutcome::Rolled;
  WithGridCells([&] {
    outcome = scen::RunRoll(roll, edits,
                            scen::RollTarget{Session.Grid.Cells, SideIndex(), Session.Grid.LeaderClass, Session.Random});
  });
  if (outcome == scen::RollOutcome::TooManyDice)
    return forms::ShowMessage(this, TableText(scen::TooManyDiceText), TableText(scen::TooManyDiceCaption));
  RollFailed = false;
}

void TForm1::ExpBtnClick() { Roll(RollKind::Exp); }
void TForm1::MorBtnClick() { Roll(RollKind::Mor); }
void TForm1::RalBtnClick() { Roll(RollKind::Ral); }
void TForm1::Sk1RollBtnClick() { Roll(RollKind::Sk1); }
void TForm1::Sk2RollBtnClick() { Roll(RollKind::Sk2); }

void TForm1::RollAllBtnClick() {
  // Each button is clicked as the user would; its handler shows its own
  // failure, and the rolls after it do not run.
  for (QPushButton* button : RollBtn) {
    RollFailed = true;
    button->click();
    if (RollFailed) return;
  }
}

}  // namespace qrl::scenui
