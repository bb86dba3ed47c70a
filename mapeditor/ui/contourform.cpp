/*
 * Contour map window: a fixed 800 by 600 window with a scroll area holding the picture on the left
 * and a column of Show, Terr. and Save controls on the right. Show reads the pattern sheet from
 * the program folder and builds the contour picture of the document, with terrain included when
 * Terr. is checked. Save encodes the shown picture as BMP or JPEG, as the saved name decides, and
 * writes it. The document is only read here.
 */
#include "mapeditor/ui/contourform.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <filesystem>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "forms/pathtext.h"
#include "forms/waitcursor.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/bmpwriter.h"
#include "mapeditor/core/contourmap.h"
#include "mapeditor/core/jpegwriter.h"
#include "mapeditor/ui/pictureimage.h"

namespace qrl::mapui {

namespace {

const char* const FormCaption = "Contour Map";
// Description and pattern pairs separated by bars, as the save dialog wrapper takes them.
const char* const SaveFilter = "Windows Bitmap (*.bmp)|*.bmp|JPEG compressed (*.jpg)|*.jpg|All (*.*)|*.*";
const char* const SaveDefaultExt = "jpg";

constexpr int FormWidth = 800;
constexpr int FormHeight = 600;
constexpr int ContourSBWidth = 720;
constexpr int ContourSBHeight = 570;
constexpr int ContourImgDesignSize = 105;
// The button column starts 6 pixels right of the scroll area and ends 6 pixels short of the window
// edge: x 726, width 68.
constexpr int ButtonX = ContourSBWidth + 6;
constexpr int ButtonWidth = FormWidth - ButtonX - 6;
// Control rows are 24 high and step by 28, leaving 4 pixels between them.
constexpr int RowHeight = 24;

QString Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TContourForm::TContourForm(const map::MapDocument& doc, const std::string& programDir)
    : QWidget(nullptr), FormBase(this), Doc(doc), ProgramDir(programDir), SaveDialog1(this) {
  forms::NameControl(this, QStringLiteral("ContourForm"), Text(FormCaption));
  setWindowTitle(Text(FormCaption));
  setFixedSize(FormWidth, FormHeight);

  ContourSB = new QScrollArea(this);
  forms::NameControl(ContourSB, QStringLiteral("ContourSB"));
  ContourSB->setGeometry(0, 0, ContourSBWidth, ContourSBHeight);
  // Created without a parent; setWidget below gives it to the scroll area.
  ContourImg = new PictureImage(nullptr);
  forms::NameControl(ContourImg, QStringLiteral("ContourImg"));
  ContourImg->resize(ContourImgDesignSize, ContourImgDesignSize);
  ContourSB->setWidget(ContourImg);

  ShowBtn = new QPushButton(QStringLiteral("Show"), this);
  forms::NameControl(ShowBtn, QStringLiteral("ShowBtn"), ShowBtn->text());
  ShowBtn->setGeometry(ButtonX, 0, ButtonWidth, RowHeight);
  TerrainCB = new QCheckBox(QStringLiteral("Terr."), this);
  forms::NameControl(TerrainCB, QStringLiteral("TerrainCB"), TerrainCB->text());
  TerrainCB->setGeometry(ButtonX, RowHeight + 4, ButtonWidth, RowHeight);
  SaveBtn = new QPushButton(QStringLiteral("Save"), this);
  forms::NameControl(SaveBtn, QStringLiteral("SaveBtn"), SaveBtn->text());
  SaveBtn->setGeometry(ButtonX, 2 * (RowHeight + 4), ButtonWidth, RowHeight);

  forms::Connect(ShowBtn, &QPushButton::clicked, this, [this] { ShowBtnClick(); });
  forms::Connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });

  // Centres the window on the primary screen's free area; with no screen it keeps its default
  // place.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  FormCreate();
}

void TContourForm::FormCreate() {
  // The save dialog opens in the program folder with the filter and default extension above.
  SaveDialog1.SetInitialDirBytes(ProgramDir);
  SaveDialog1.SetFilter(Text(SaveFilter));
  SaveDialog1.SetDefaultExt(Text(SaveDefaultExt));
}

void TContourForm::ShowBtnClick() {
  // Without a loaded map there is nothing to draw, and any picture already shown stays.
  if (Doc.MapKind == map::NoMapKind) {
    forms::ShowMessage(this, QStringLiteral("No map is loaded."), QStringLiteral("Error"));
    return;
  }
  // Read afresh each time, so that a changed sheet shows at once.
  const std::string sheetPath = FindFileCaseBlind(ProgramDir, map::PatternSheetName);
  bool built = false;
  {
    forms::TWaitCursor wait;
    // A sheet that cannot be read leaves the shown picture unchanged; the Terr. box is read again
    // at each press.
    if (const std::optional<QImage> sheet = map::ReadPatternSheet(sheetPath)) {
      ContourImg->SetPicture(map::BuildContourPicture(Doc, *sheet, TerrainCB->isChecked()), true);
      built = true;
    }
  }
  // The box comes with the normal cursor back.
  if (!built) {
    forms::ShowMessage(this, QStringLiteral("Could not load ") + forms::PathText(sheetPath), QStringLiteral("Error"));
  }
}

void TContourForm::SaveBtnClick() {
  // A press before the first successful Show finds no picture and does nothing.
  const QImage& picture = ContourImg->Picture();
  if (picture.isNull()) return;
  if (!SaveDialog1.Execute()) return;
  const std::string chosen = SaveDialog1.FileNameBytes();
  // The target gives the path actually written and whether it is BMP, and that path may differ
  // from the name the dialog returned.
  const map::ContourSaveTarget target = map::ContourSaveTargetFor(chosen);
  // The dialog asked about the name it gave; a renamed file it never saw.
  std::error_code ec;
  // The error_code form of exists answers false instead of throwing when the check fails, so such
  // a path goes straight on to the save.
  if (target.Path != chosen && std::filesystem::exists(target.Path, ec)) {
    if (!forms::AgreesToReplace(this, forms::PathText(FileNameOf(target.Path)))) return;
  }
  bool saved = false;
  {
    forms::TWaitCursor wait;
    // An absent or empty encoding counts as a failed save, as does a failed write, and each ends
    // in the same message.
    const std::optional<std::vector<uint8_t>> bytes =
        target.Bmp ? std::optional(map::EncodeBmp24(picture)) : map::EncodeJpeg(picture, map::ContourJpegQuality);
    saved = bytes && !bytes->empty() && SafeSaveFile(target.Path, *bytes);
  }
  if (!saved) forms::ShowMessage(this, QStringLiteral("Could not open output file"), QStringLiteral("Error"));
}

}  // namespace qrl::mapui
