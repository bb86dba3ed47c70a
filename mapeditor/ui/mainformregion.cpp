// The main window's region commands: whole hexes of a rectangle copied as
// RegionText to a file or the clipboard, and pasted back from either.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

#include "forms/messages.h"
#include "gamefile/fileio.h"
#include "gamefile/strtoint.h"
#include "mapeditor/core/regiontext.h"
#include "mapeditor/ui/copyform.h"
#include "mapeditor/ui/mainform.h"

namespace qrl::mapui {

namespace {

constexpr const char* ErrorCaption = "Error";
constexpr const char* CopyAborted = "Copy Aborted";
constexpr const char* NoMapLoaded = "No map is loaded.";
constexpr const char* RegionOutside = "The region lies outside the map.";
constexpr const char* CopyFileFailed = "Could not open copy file.";
constexpr const char* PasteFileFailed = "Can't open Paste file";
constexpr const char* PasteFileInvalid = "Data in Paste file is invalid";
constexpr const char* NoClipboardText = "The clipboard does not contain text.";
constexpr const char* NoClipboardTextCaption = "ClipBoard Paste Error";
constexpr const char* ClipboardInvalid = "Data on clipboard is invalid";
constexpr const char* ClipboardInvalidCaption = "Clipboard Paste Error";

// Parses the edit's whole text with StrToInt; a non-integer text throws from here, out through the
// dialog helpers to the command.
int32_t EditValue(const QLineEdit* edit) { return StrToInt(edit->text().toStdString()); }

}  // namespace

// Gives nullopt both while CopyForm has not been handed over yet and when the dialog is cancelled;
// the command then does nothing and shows no box.
std::optional<map::RegionRect> TMainForm::AskRegionToCopy() {
  if (!CopyForm) return std::nullopt;
  CopyForm->PrepareForCopy();
  if (!CopyForm->ShowModal()) return std::nullopt;
  // Parsed in this order, so that of several bad edits the first of these is named.
  map::RegionRect rect;
  rect.X0 = EditValue(CopyForm->X0Edit);
  rect.X1 = EditValue(CopyForm->X1Edit);
  rect.Y0 = EditValue(CopyForm->Y0Edit);
  rect.Y1 = EditValue(CopyForm->Y1Edit);
  return rect;
}

// Only the X0 and Y0 edits count for a paste: they become the target's column and row. The braced
// list parses X0 before Y0, so a bad X0 is the one reported.
std::optional<map::HexPos> TMainForm::AskPasteTarget() {
  if (!CopyForm) return std::nullopt;
  CopyForm->PrepareForPaste();
  if (!CopyForm->ShowModal()) return std::nullopt;
  return map::HexPos{EditValue(CopyForm->X0Edit), EditValue(CopyForm->Y0Edit)};
}

// An empty region is refused without a box; no map, or a region outside it, shows a box captioned
// CopyAborted. The final return covers a status value outside the listed cases.
bool TMainForm::RegionCanBeCopied(const map::RegionRect& rect) {
  switch (map::CheckRegionCopy(Doc, rect)) {
    case map::RegionCopyCheck::Copy: return true;
    case map::RegionCopyCheck::Empty: return false;
    case map::RegionCopyCheck::NoMap: forms::ShowMessage(this, NoMapLoaded, CopyAborted); return false;
    case map::RegionCopyCheck::OutsideMap: forms::ShowMessage(this, RegionOutside, CopyAborted); return false;
  }
  return false;
}

// Undo is withdrawn only when the paste really wrote a hex; a paste that wrote none leaves the
// undo hex on offer.
void TMainForm::RegionPasted(const map::RegionPasteResult& result) {
  if (result.HexesWritten > 0) StoredWithoutUndo();
}

// The region is checked only after both dialogs were accepted, so a refused region is reported
// after a file name was chosen, and no file is written.
void TMainForm::CopyToFile1Click() {
  const auto rect = AskRegionToCopy();
  if (!rect || !SaveDialog1.Execute()) return;
  if (!RegionCanBeCopied(*rect)) return;
  if (!SafeSaveFile(SaveDialog1.FileNameBytes(), map::RegionText(Doc, *rect)))
    forms::ShowMessage(this, CopyFileFailed, ErrorCaption);
}

// The region text goes to the clipboard as Latin-1, one character per byte.
void TMainForm::CopyToClipboard1Click() {
  const auto rect = AskRegionToCopy();
  if (!rect || !RegionCanBeCopied(*rect)) return;
  const std::string text = map::RegionText(Doc, *rect);
  QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

// An unreadable file and a bad header each show a box and change nothing; every other status goes
// on to RegionPasted.
void TMainForm::PasteFromFile1Click() {
  const auto target = AskPasteTarget();
  if (!target || !OpenDialog1.Execute()) return;
  const auto file = ReadWholeFile(OpenDialog1.FileNameBytes());
  if (!file) return forms::ShowMessage(this, PasteFileFailed, ErrorCaption);
  const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
  const map::RegionPasteResult result = map::PasteRegionText(Doc, target->Col, target->Row, text, map::RegionSource::File);
  if (result.Status == map::RegionPasteStatus::BadHeader) return forms::ShowMessage(this, PasteFileInvalid, ErrorCaption);
  RegionPasted(result);
}

// The clipboard is checked before the dialog, so an empty clipboard never opens it.
void TMainForm::PasteFromClipboard1Click() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QString clipboardText = data && data->hasText() ? data->text() : QString();
  if (clipboardText.isEmpty()) return forms::ShowMessage(this, NoClipboardText, NoClipboardTextCaption);
  const auto target = AskPasteTarget();
  if (!target) return;
  // The clipboard's text reaches PasteRegionText as UTF-8 bytes.
  const std::string text = clipboardText.toStdString();
  const map::RegionPasteResult result =
      map::PasteRegionText(Doc, target->Col, target->Row, text, map::RegionSource::Clipboard);
  if (result.Status == map::RegionPasteStatus::BadHeader)
    return forms::ShowMessage(this, ClipboardInvalid, ClipboardInvalidCaption);
  RegionPasted(result);
}

}  // namespace qrl::mapui
