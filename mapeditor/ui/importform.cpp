/*
 * Loads a bitmap, lets the user scroll it to pick an import origin, and pours it into the shared
 * map document at a chosen scale. The constructor lays out the controls and connects the three
 * buttons and a timer. FormActivate starts the timer and fills the map size label. Each tick
 * copies the scroll bars' values into ImportOriginX and ImportOriginY, and the timer stops itself
 * once activation has moved to another window. LoadBtnClick replaces the picture and resets the
 * origin to 0,0. Each conversion button asks ReadyToConvert, converts with the Geometry snapshot,
 * then calls OnMapChanged if one is set.
 */
#include "mapeditor/ui/importform.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "forms/handlers.h"
#include "forms/messages.h"
#include "forms/naming.h"
#include "forms/numbers.h"
#include "gamefile/fileio.h"
#include "mapeditor/core/bmpreader.h"
#include "mapeditor/ui/pictureimage.h"

namespace qrl::mapui {

namespace {

const char* const FormCaption = "Import";
constexpr int FormWidth = 657;
constexpr int FormHeight = 529;
constexpr int BmpSBWidth = 508;
constexpr int BmpSBHeight = 408;
// At this interval the origin label and fields follow the scroll bars at most five times a second.
constexpr int TimerInterval = 200;  // ms
constexpr int ScrollStep = 1;

const char* const PictureFilter = "Bitmaps (*.bmp)|*.bmp";
// Appended to the size and origin labels.
const char* const LabelTail = "    ";

// Placement (free apart from the window's and the scroll box's sizes).
constexpr int Margin = 8;
// The right column starts 8 pixels past the scroll box: 8 + 508 + 8 = 524, so RightWidth is 657 −
// 524 − 8 = 125 pixels.
constexpr int RightX = Margin + BmpSBWidth + Margin;
constexpr int RightWidth = FormWidth - RightX - Margin;
constexpr int RowHeight = 24;
constexpr int SpinWidth = 48;
constexpr int SmallLabelWidth = 16;

QString Text(const char* text) { return QString::fromUtf8(text); }

// Each axis of the scale gets its own box, limited to the map library's import range and starting
// at its default; without wrapping, stepping past either end stops there.
QSpinBox* ScaleBox(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setRange(map::MinImportScale, map::MaxImportScale);
  box->setValue(map::DefaultImportScale);
  box->setWrapping(false);
  forms::NameControl(box, Text(name));
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(Text(caption), parent);
  forms::NameControl(button, Text(name), Text(caption));
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  // A label is read by the text it shows; only its object name is its own.
  if (name) label->setObjectName(Text(name));
  return label;
}

}  // namespace

TImportForm::TImportForm(map::MapDocument& doc, RandomSource& random)
    : QWidget(nullptr), FormBase(this), Doc(doc), Random(random), OpenPictureDialog1(this) {
  forms::NameControl(this, QStringLiteral("ImportForm"), Text(FormCaption));
  setWindowTitle(Text(FormCaption));
  setFixedSize(FormWidth, FormHeight);
  BuildControls();
  forms::Connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
  forms::Connect(AltBtn, &QPushButton::clicked, this, [this] { AltBtnClick(); });
  forms::Connect(TerBtn, &QPushButton::clicked, this, [this] { TerBtnClick(); });
  forms::Connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TImportForm::~TImportForm() = default;

void TImportForm::BuildControls() {
  BmpSB = new QScrollArea(this);
  forms::NameControl(BmpSB, QStringLiteral("BmpSB"));
  BmpSB->setGeometry(Margin, Margin, BmpSBWidth, BmpSBHeight);
  // The picture keeps its own size, so the bars' ranges cover the part that does not fit and their
  // values are pixel offsets into the bitmap.
  BmpSB->setWidgetResizable(false);
  BmpSB->horizontalScrollBar()->setSingleStep(ScrollStep);
  BmpSB->verticalScrollBar()->setSingleStep(ScrollStep);
  BmpSB->horizontalScrollBar()->setTracking(true);
  BmpSB->verticalScrollBar()->setTracking(true);
  // Starts at 0x0, so the bars have nothing to scroll until a bitmap is loaded.
  BmpImg = new PictureImage(nullptr, QSize(0, 0));
  forms::NameControl(BmpImg, QStringLiteral("BmpImg"));
  BmpSB->setWidget(BmpImg);
  // A click anywhere in the scroll box, picture included, shows the position.
  BmpSB->viewport()->installEventFilter(this);

  int y = Margin + BmpSBHeight + Margin;
  ImgSizeLbl = Label(this, "ImgSizeLbl", QStringLiteral("0x0 Bitmap"));
  ImgSizeLbl->setGeometry(Margin, y, BmpSBWidth / 2, RowHeight);
  OriginLbl = Label(this, "OriginLbl", QStringLiteral("at 0,0"));
  OriginLbl->setGeometry(Margin + BmpSBWidth / 2, y, BmpSBWidth / 2, RowHeight);
  y += RowHeight;
  MapSizeLbl = Label(this, "MapSizeLbl", QString());
  MapSizeLbl->setGeometry(Margin, y, BmpSBWidth, RowHeight);

  y = Margin;
  // The column beside the picture may be too narrow for this caption in the
  // fonts here: it then takes two lines.
  QLabel* scaleCaption = Label(this, nullptr, QStringLiteral("Conversion Scale (x,y)"));
  scaleCaption->setWordWrap(true);
  // heightForWidth gives the wrapped height at the 125-pixel column width; the max keeps at least
  // one row, and a taller caption pushes the rows below it down.
  const int scaleCaptionHeight = std::max(RowHeight, scaleCaption->heightForWidth(RightWidth));
  scaleCaption->setGeometry(RightX, y, RightWidth, scaleCaptionHeight);
  y += scaleCaptionHeight;
  XScaleEdit = ScaleBox(this, "XScaleEdit");
  XScaleEdit->setGeometry(RightX, y, SpinWidth, RowHeight);
  Label(this, nullptr, QStringLiteral("X"))->setGeometry(RightX + SpinWidth + 2, y, SmallLabelWidth, RowHeight);
  YScaleEdit = ScaleBox(this, "YScaleEdit");
  YScaleEdit->setGeometry(RightX + SpinWidth + SmallLabelWidth + 4, y, SpinWidth, RowHeight);
  y += RowHeight;
  Label(this, nullptr, QStringLiteral("Pixels/Hex"))->setGeometry(RightX, y, RightWidth, RowHeight);
  y += RowHeight + Margin;
  struct ButtonRow {
    QPushButton* TImportForm::*Button;
    const char* Name;
    const char* Caption;
  };
  // Each row names the member it fills through a member pointer; buttons are 28 pixels high with
  // an 8-pixel gap below.
  const ButtonRow buttons[] = {{&TImportForm::LoadBtn, "LoadBtn", "Load Bmp"},
                               {&TImportForm::AltBtn, "AltBtn", "Alt Convert"},
                               {&TImportForm::TerBtn, "TerBtn", "Ter Convert"}};
  for (const ButtonRow& row : buttons) {
    this->*row.Button = Button(this, row.Name, row.Caption);
    (this->*row.Button)->setGeometry(RightX, y, RightWidth, RowHeight + 4);
    y += RowHeight + 4 + Margin;
  }

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(TimerInterval);
}

map::ImportGeometry TImportForm::Geometry() const {
  // Commits any text typed but not yet accepted, so the scale used is the one the boxes show.
  XScaleEdit->interpretText();
  YScaleEdit->interpretText();
  // The origin comes from the fields the timer last wrote, not from the bars at this moment.
  return {XScaleEdit->value(), YScaleEdit->value(), ImportOriginX, ImportOriginY};
}

void TImportForm::FormActivate() {
  Timer1->start();
  // The map size is read at activation, so a map loaded while this window is active shows only
  // after it is activated again.
  MapSizeLbl->setText(QStringLiteral("Map Size: ") + forms::IntToStr(Doc.MapWidth) + u'x' + forms::IntToStr(Doc.MapHeight));
}

void TImportForm::FormDeactivate() { Timer1->stop(); }

// Hiding the window stops the timer as well, so no tick runs while it is hidden.
void TImportForm::hideEvent(QHideEvent* event) {
  FormDeactivate();
  QWidget::hideEvent(event);
}

void TImportForm::Timer1Timer() {
  // Activation moves between the program's windows without telling the one
  // it leaves; a message box or dialog of this window does not count.
  if (forms::ActivationTracker::Shared().Last() != this) {
    FormDeactivate();
    return;
  }
  // These scroll values are pixel offsets into the bitmap, and Geometry passes them on as the
  // import origin.
  ImportOriginX = BmpSB->horizontalScrollBar()->value();
  ImportOriginY = BmpSB->verticalScrollBar()->value();
  OriginLbl->setText(forms::IntToStr(ImportOriginX) + u',' + forms::IntToStr(ImportOriginY) + Text(LabelTail));
}

void TImportForm::BmpImgClick() { OriginLbl->setText(forms::IntToStr(BmpSB->horizontalScrollBar()->value())); }

bool TImportForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BmpSB->viewport()) {
    // Swallowing the press stops the scroll area from acting on it; only the release counts as a
    // click.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Releases outside the viewport or with another button are swallowed without running
      // BmpImgClick.
      if (mouse->button() == Qt::LeftButton && BmpSB->viewport()->rect().contains(mouse->position().toPoint()))
        forms::RunHandler(this, [this] { BmpImgClick(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TImportForm::LoadBtnClick() {
  OpenPictureDialog1.SetFilter(Text(PictureFilter));
  if (!OpenPictureDialog1.Execute()) return;
  const QString name = OpenPictureDialog1.FileName();
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(OpenPictureDialog1.FileNameBytes());
  // A file that cannot be read and one that does not decode both end as a null picture and the
  // same message.
  const QImage picture = bytes ? map::ReadImportPicture(*bytes) : QImage();
  if (picture.isNull()) {
    forms::ShowMessage(this, QStringLiteral("Could not load bitmap ") + name, QStringLiteral("Error"));
    return;
  }
  BmpImg->SetPicture(picture, true);
  ImgSizeLbl->setText(forms::IntToStr(picture.width()) + u',' + forms::IntToStr(picture.height()) +
                      QStringLiteral(" Bitmap") + Text(LabelTail));
  // The old origin may lie outside the new bitmap, so it goes back to the corner.
  ImportOriginX = 0;
  ImportOriginY = 0;
  OriginLbl->setText(QStringLiteral("0,0") + Text(LabelTail));
  // The scroll box back where the origin now is.
  BmpSB->horizontalScrollBar()->setValue(0);
  BmpSB->verticalScrollBar()->setValue(0);
}

bool TImportForm::ReadyToConvert() {
  // The map library decides; this method only turns each refusal into its message.
  switch (map::CheckImportReady(Doc, BmpImg->Picture())) {
    case map::ImportRefusal::None:
      return true;
    case map::ImportRefusal::NoMap:
      forms::ShowMessage(this, QStringLiteral("Load a map first"), QStringLiteral("Error"));
      return false;
    case map::ImportRefusal::NoBitmap:
      forms::ShowMessage(this, QStringLiteral("Load a bitmap first"), QStringLiteral("Error"));
      return false;
  }
  // Reached only by an ImportRefusal value that the switch does not list.
  return false;
}

void TImportForm::AltBtnClick() {
  if (!ReadyToConvert()) return;
  map::AltConvert(Doc, BmpImg->Picture(), Geometry());
  if (OnMapChanged) OnMapChanged();
}

void TImportForm::TerBtnClick() {
  if (!ReadyToConvert()) return;
  // Unlike AltConvert, this conversion draws from the shared random source, so its result depends
  // on how many numbers earlier conversions took.
  map::TerConvert(Doc, BmpImg->Picture(), Geometry(), Random);
  if (OnMapChanged) OnMapChanged();
}

}  // namespace qrl::mapui
