/*
 * Builds the map editor's windows through forms::Program and wires them to each other.
 * CreateQrlMapForms sets the title and creates each form in a fixed order. It then gives the main
 * window pointers to its peer windows and hooks the import window's change callback.
 * ConnectMapEditingForms makes the links between the main, hex-edit, transfer and index windows.
 * The lambdas capture the main window by reference, so the Program that owns the forms must
 * outlive every call to them.
 */
#include "mapeditor/ui/qrlmapforms.h"

namespace qrl::mapui {

QrlMapForms CreateQrlMapForms(forms::Program& program, map::MapDocument& doc, map::TileCache& tiles,
                              RandomSource& random, const std::string& programDir) {
  program.SetTitle(QString::fromUtf8(ProgramTitle));
  // Created one by one in this order; the main window first.
  TMainForm& mainForm = program.CreateForm<TMainForm>(doc, tiles, programDir);
  TCopyForm& copyForm = program.CreateForm<TCopyForm>();
  THexEditForm& hexEditForm = program.CreateForm<THexEditForm>(doc);
  TImportForm& importForm = program.CreateForm<TImportForm>(doc, random);
  TQualityForm& qualityForm = program.CreateForm<TQualityForm>(mainForm.JpegQuality);
  TLoadShp& loadShp = program.CreateForm<TLoadShp>();
  // The strat and transfer windows take the main window, so it has to exist before them.
  TStratForm& stratForm = program.CreateForm<TStratForm>(mainForm);
  TTransferForm& transferForm = program.CreateForm<TTransferForm>(mainForm);
  TContourForm& contourForm = program.CreateForm<TContourForm>(doc, mainForm.ProgramDir);
  TSDTS& sdts = program.CreateForm<TSDTS>(programDir);
  TIndexForm& indexForm = program.CreateForm<TIndexForm>();
  mainForm.SetPeers({&stratForm, &contourForm, &qualityForm});
  ConnectMapEditingForms(mainForm, hexEditForm, transferForm, indexForm);
  mainForm.ImportForm = &importForm;
  // A map change made in the import window is marked in the main window as stored without an undo
  // record.
  importForm.OnMapChanged = [&mainForm] { mainForm.StoredWithoutUndo(); };
  mainForm.SDTS = &sdts;
  mainForm.CopyForm = &copyForm;
  return QrlMapForms{mainForm, copyForm, hexEditForm, importForm, qualityForm, loadShp,
                     stratForm, transferForm, contourForm, sdts, indexForm};
}

void ConnectMapEditingForms(TMainForm& mainForm, THexEditForm& hexEditForm, TTransferForm& transferForm,
                            TIndexForm& indexForm) {
  mainForm.HexEditForm = &hexEditForm;
  // The hex editor reaches the main window only through these callbacks: the hex under the mouse,
  // an undo record taken before a hex changes, marking a change stored without undo, and the main
  // window's save dialog.
  hexEditForm.SetHost({
      .MouseHex = [&mainForm] { return map::HexPos{mainForm.Mouse.HexCol, mainForm.Mouse.HexRow}; },
      .TakeUndoRecord = [&mainForm](map::HexPos hex) { mainForm.SaveUndoHex(hex.Col, hex.Row); },
      .StoredWithoutUndo = [&mainForm] { mainForm.StoredWithoutUndo(); },
      .SaveDialog = &mainForm.SaveDialog1,
  });
  mainForm.TransferForm = &transferForm;
  // The transfer and index windows point at each other, so both must exist before this is called.
  transferForm.IndexForm = &indexForm;
  indexForm.TransferForm = &transferForm;
}

}  // namespace qrl::mapui
