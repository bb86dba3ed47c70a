/*
 * Runs the elevation import window. Load reads a DEM file into Dem and Range, fills the max/min
 * labels and the three default band limits, and draws the grid into AltMapImg. The picture is then
 * changed in place: Make Lake arms LakeMode so the next press inside the grid floods from that
 * pixel, and Convert recolours it by the limits typed in. Save writes whatever the picture shows
 * as a 24-bit BMP. Both dialogs start in DemLastDir, which every opened file updates.
 */
#include "mapeditor/ui/sdts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "forms/numbers.h"
#include "forms/waitcursor.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/bmpwriter.h"
#include "mapeditor/ui/pictureimage.h"

namespace qrl::mapui {

namespace {

const char* const FormCaption = "SDTS";
constexpr int FormWidth = 595;
constexpr int FormHeight = 480;
constexpr int AltMapImgWidth = 377;
constexpr int AltMapImgHeight = 441;

// The patterns match names in any case, as the files come from Windows.
const char* const DemFilter = "Elevation files (*cel0.ddf)|*[cC][eE][lL]0.[dD][dD][fF]|All files (*.*)|*.*";
const char* const BmpFilter = "Bitmaps (*.bmp)|*.[bB][mM][pP]|All files (*.*)|*.*";
const char* const BmpDefaultExt = "bmp";
const char* const SaveBmpTitle = "Save Windows Bitmap";
const char* const ErrorCaption = "Error";
const char* const ReadyStatus = "Ok";
const char* const ArmedStatus = "Click Lake";
const char* const BusyStatus = "Making Lake ";
const char* const DoneStatus = "             ";  // thirteen blanks
// The heading over the mouse position and its value, and its last two words.
const char* const ValueHeading = "X       Y     Alt.";
const char* const YHeading = "Y";
const char* const AltitudeHeading = "Alt.";

// Placement (free apart from the window's and the picture's design sizes).
constexpr int Margin = 8;
// Worked out: RightX = 8 + 377 + 8 = 393 and RightWidth = 595 - 393 - 8 = 194, the column of
// controls right of the picture's box.
constexpr int RightX = Margin + AltMapImgWidth + Margin;
constexpr int RightWidth = FormWidth - RightX - Margin;
constexpr int RowHeight = 24;
constexpr int LvlLabelWidth = 60;

QString Text(const char* text) { return QString::fromUtf8(text); }

// Read gives an empty text; the only caller asks for a text after a refusal.
QString RefusalText(map::DemReadStatus status) {
  switch (status) {
    case map::DemReadStatus::Read: break;
    case map::DemReadStatus::CannotOpen: return QStringLiteral("Could not open DDF file");
    case map::DemReadStatus::NotSdts: return QStringLiteral("Not an SDTS elevation file");
    case map::DemReadStatus::NotInteger16: return QStringLiteral("Elevation values are not 16-bit integers");
    case map::DemReadStatus::TooLarge: return QStringLiteral("Elevation file too large (at most 4000 x 4000 values)");
  }
  return {};
}

}  // namespace

TSDTS::TSDTS(const std::string& programDir) : QWidget(nullptr), FormBase(this), OpenDialog1(this), SaveDialog1(this) {
  forms::NameControl(this, QStringLiteral("SDTS"), Text(FormCaption));
  setWindowTitle(Text(FormCaption));
  setFixedSize(FormWidth, FormHeight);
  // The controls must exist before the connections below take their pointers.
  BuildControls();
  forms::Connect(LoadDDFBtn, &QPushButton::clicked, this, [this] { LoadDDFBtnClick(); });
  forms::Connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  forms::Connect(ConvertBtn, &QPushButton::clicked, this, [this] { ConvertBtnClick(); });
  forms::Connect(LakeBtn, &QPushButton::clicked, this, [this] { LakeBtnClick(); });
  AltMapImg->OnMouseMove = [this](int x, int y) { AltMapImgMouseMove(x, y); };
  // Any mouse button counts; the button is dropped.
  AltMapImg->OnMouseDown = [this](Qt::MouseButton, int x, int y) { AltMapImgMouseDown(x, y); };
  FormCreate(programDir);
}

TSDTS::~TSDTS() = default;

void TSDTS::BuildControls() {
  AltMapSB = new QScrollArea(this);
  forms::NameControl(AltMapSB, QStringLiteral("AltMapSB"));
  AltMapSB->setGeometry(Margin, Margin, AltMapImgWidth + 2, AltMapImgHeight + 2);
  // Made without a parent because setWidget hands it to the scroll area, which then owns it.
  AltMapImg = new PictureImage(nullptr, QSize(AltMapImgWidth, AltMapImgHeight));
  forms::NameControl(AltMapImg, QStringLiteral("AltMapImg"));
  AltMapSB->setWidget(AltMapImg);

  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(Text(caption), this);
    forms::NameControl(b, Text(name), Text(caption));
    return b;
  };
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(Text(text), this);
    // A label is read by the text it shows; only its object name is its own.
    if (name) l->setObjectName(Text(name));
    return l;
  };

  int y = Margin;
  LoadDDFBtn = button("LoadDDFBtn", "Load DDF");
  LoadDDFBtn->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;
  SaveBtn = button("SaveBtn", "Save Bmp");
  SaveBtn->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;
  MaxAltLbl = label("MaxAltLbl", "Max");
  MaxAltLbl->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight;
  MinAltLbl = label("MinAltLbl", "Min");
  MinAltLbl->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;

  // A pointer to member lets one loop build the three level rows and store each edit in its own
  // field.
  struct LvlRow {
    QLineEdit* TSDTS::*Edit;
    const char* Name;
    const char* Caption;
  };
  const LvlRow levels[] = {{&TSDTS::Lvl0Edit, "Lvl0Edit", "Lvl 0 <"},
                           {&TSDTS::Lvl1Edit, "Lvl1Edit", "Lvl 1 <"},
                           {&TSDTS::Lvl2Edit, "Lvl2Edit", "Lvl 2 <"}};
  for (const LvlRow& row : levels) {
    // A caption label with no object name; only the text tells it apart.
    label(nullptr, row.Caption)->setGeometry(RightX, y, LvlLabelWidth, RowHeight);
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    forms::NameControl(edit, Text(row.Name));
    edit->setGeometry(RightX + LvlLabelWidth, y, RightWidth - LvlLabelWidth, RowHeight);
    this->*row.Edit = edit;
    // The level rows sit 2 pixels apart instead of a full margin.
    y += RowHeight + 2;
  }
  ConvertBtn = button("ConvertBtn", "Convert");
  ConvertBtn->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;

  QLabel* heading = label(nullptr, ValueHeading);
  heading->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight;
  // Each value starts under its word of the heading, wherever the heading's
  // font puts that word, and runs up to the next one.
  const QString headingText = Text(ValueHeading);
  // Gives the pixel width of the heading up to the word's first occurrence. In "X       Y
  // Alt." the Y is at index 8 and Alt. at 14, so yAt is the width of "X" and seven blanks in the
  // heading's font.
  const auto wordAt = [&](const char* word) {
    return heading->fontMetrics().horizontalAdvance(headingText.left(headingText.indexOf(Text(word))));
  };
  const int yAt = wordAt(YHeading), altitudeAt = wordAt(AltitudeHeading);
  XLbl = label("XLbl", "0");
  // X takes the width up to the Y, Y from there to Alt., and the altitude the rest of the column.
  XLbl->setGeometry(RightX, y, yAt, RowHeight);
  YLbl = label("YLbl", "0");
  YLbl->setGeometry(RightX + yAt, y, altitudeAt - yAt, RowHeight);
  AltitudeLbl = label("AltitudeLbl", "0");
  AltitudeLbl->setGeometry(RightX + altitudeAt, y, RightWidth - altitudeAt, RowHeight);
  y += RowHeight + Margin;

  LakeBtn = button("LakeBtn", "Make Lake");
  LakeBtn->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;
  StatusLbl = label("StatusLbl", ReadyStatus);
  StatusLbl->setGeometry(RightX, y, RightWidth, RowHeight);
}

// The folder always ends in "/", so a file name can be appended directly; "/opt/qrl" becomes
// "/opt/qrl/".
void TSDTS::FormCreate(const std::string& programDir) {
  DemLastDir = programDir;
  if (!DemLastDir.ends_with('/')) DemLastDir += '/';
}

void TSDTS::StartInDemLastDir(forms::FileDialog& dialog) {
  dialog.SetInitialDirBytes(DemLastDir);
  // Only the name part of the dialog's last file is kept, so the start folder comes from
  // DemLastDir alone.
  dialog.SetFileNameBytes(FileNameOf(dialog.FileNameBytes()));
}

void TSDTS::LoadDDFBtnClick() {
  StartInDemLastDir(OpenDialog1);
  OpenDialog1.SetFilter(Text(DemFilter));
  if (!OpenDialog1.Execute()) return;
  const std::string path = OpenDialog1.FileNameBytes();
  const map::DemReadOutcome read = map::LoadDemFile(path);
  // The folder is remembered whenever the file could be opened, even if its contents are then
  // refused.
  if (read.Status != map::DemReadStatus::CannotOpen) DemLastDir = FolderOf(path);
  if (read.Status != map::DemReadStatus::Read) {
    // The picture, the labels and the limits of the last good file stay.
    forms::ShowMessage(this, RefusalText(read.Status), Text(ErrorCaption));
    return;
  }
  // The band limits come from the file's range and overwrite any limits typed before.
  Dem = read.Grid;
  Range = map::DemMinMax(Dem);
  MaxAltLbl->setText(QStringLiteral("Max ") + forms::IntToStr(Range.DemMax));
  MinAltLbl->setText(QStringLiteral("Min ") + forms::IntToStr(Range.DemMin));
  const map::BandLimits limits = map::DefaultBandLimits(Range);
  Lvl0Edit->setText(forms::IntToStr(limits.Lvl0));
  Lvl1Edit->setText(forms::IntToStr(limits.Lvl1));
  Lvl2Edit->setText(forms::IntToStr(limits.Lvl2));
  DrawAltMap();
}

void TSDTS::DrawAltMap() {
  AltMapImg->SetPicture(map::DrawAltMap(Dem, Range), true);
  // Then the control is set to the grid's columns by rows, matching one pixel per value.
  AltMapImg->resize(Dem.DemCols, Dem.DemRows);
}

void TSDTS::AltMapImgMouseMove(int x, int y) {
  // Positions outside the grid, which a held button can give, leave the labels at their last
  // values.
  if (!Dem.Contains(x, y)) return;
  XLbl->setText(forms::IntToStr(x));
  YLbl->setText(forms::IntToStr(y));
  AltitudeLbl->setText(forms::IntToStr(Dem.At(x, y)));
}

void TSDTS::LakeBtnClick() {
  LakeMode = true;
  StatusLbl->setText(Text(ArmedStatus));
}

void TSDTS::AltMapImgMouseDown(int x, int y) {
  // A press beside the picture keeps the step armed for the next one.
  if (!LakeMode || !Dem.Contains(x, y)) return;
  StatusLbl->setText(Text(BusyStatus));
  // repaint() paints the busy text at once, since MakeLake runs on this thread and no event loop
  // turn happens before it ends.
  StatusLbl->repaint();
  {
    // The wait cursor lasts only for the flood fill, inside this block.
    forms::TWaitCursor wait;
    // EditPicture schedules the repaint that shows the lake.
    map::MakeLake(AltMapImg->EditPicture(), Dem, x, y);
  }
  StatusLbl->setText(Text(DoneStatus));
  // One lake per arming: the next press needs Make Lake again.
  LakeMode = false;
}

void TSDTS::ConvertBtnClick() {
  forms::TWaitCursor wait;
  // All three first: a limit that is no number recolours nothing.
  const map::BandLimits limits{forms::StrToInt(Lvl0Edit->text()), forms::StrToInt(Lvl1Edit->text()),
                               forms::StrToInt(Lvl2Edit->text())};
  // Recolours the current picture in place, so lakes already made stay in it.
  map::BandAltMap(AltMapImg->EditPicture(), Dem, limits);
}

void TSDTS::SaveBtnClick() { SaveAltMapBmp(); }

void TSDTS::SaveAltMapBmp() {
  const QImage& picture = AltMapImg->Picture();
  // Before any file is read the picture is null, and nothing is offered for saving.
  if (picture.isNull() || picture.width() == 0 || picture.height() == 0) {
    forms::ShowMessage(this, QStringLiteral("No picture to save"), Text(ErrorCaption));
    return;
  }
  StartInDemLastDir(SaveDialog1);
  SaveDialog1.SetFilter(Text(BmpFilter));
  SaveDialog1.SetDefaultExt(Text(BmpDefaultExt));
  SaveDialog1.SetTitle(Text(SaveBmpTitle));
  if (!SaveDialog1.Execute()) return;
  const QString name = SaveDialog1.FileName();
  // The picture is encoded and written only after a name is chosen; a failed write reports the
  // name as the dialog shows it.
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), map::EncodeBmp24(picture)))
    forms::ShowMessage(this, QStringLiteral("Could not open bmp file ") + name, Text(ErrorCaption));
}

}  // namespace qrl::mapui
