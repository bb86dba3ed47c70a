/*
 * Runs the session's load, grid-store and whole-file-save steps. A load reads the file, then fills
 * the unit grid and reads the weapon names. A grid store pulls the screen's cells, writes them
 * into the records and pushes the refreshed cells back. With GridScreen null, only the session's
 * grid state takes part.
 */
#include "scenarioeditor/core/editorsession.h"

namespace qrl::scen {

inline constexpr int FirstSide = 0;

LoadOutcome ReadGameForLoad(EditorSession& session, const std::optional<std::string>& chosenPath) {
  ScenarioDocument& doc = session.Document;
  doc.GameKind = CurrentGameKind;
  if (!chosenPath) return LoadOutcome{};
  LoadOutcome outcome = ReadSaveFile(doc, *chosenPath);
  if (!outcome.Loaded) return outcome;
  Randomize(session.Random);
  doc.Changes.Note();
  SetUpUnitGrid(session.Grid);
  return outcome;
}

std::vector<BoxMessage> FillGridAfterLoad(EditorSession& session) {
  ScenarioDocument& doc = session.Document;
  FillUnitGrid(doc.Slots, session.Grid, FirstSide);
  ClassifyLeaders(session.Grid);
  doc.NewFileLoaded = true;
  return LoadOobWeaponNames(doc.OobDir, session.Grid.OobNumber, session.WeaponNames);
}

LoadOutcome LoadGame(EditorSession& session, const std::optional<std::string>& chosenPath) {
  LoadOutcome outcome = ReadGameForLoad(session, chosenPath);
  if (!outcome.Loaded) return outcome;
  // The weapon-name boxes are appended after the load's own boxes, keeping that order.
  for (BoxMessage& box : FillGridAfterLoad(session)) outcome.Boxes.push_back(std::move(box));
  return outcome;
}

void StoreGridEdits(EditorSession& session) {
  // The pull must come first so edits still on the screen reach the records; the push afterwards
  // shows what the store made of them.
  if (session.GridScreen) session.GridScreen->PullGridCells();
  StoreAndRefreshUnitGrid(session.Document.Slots, session.Grid);
  if (session.GridScreen) session.GridScreen->PushGridCells();
}

void ShowRecordsInGrid(EditorSession& session) {
  RefreshUnitGrid(session.Document.Slots, session.Grid);
  if (session.GridScreen) session.GridScreen->PushGridCells();
}

std::optional<BoxMessage> PrepareWholeFileSave(EditorSession& session) {
  if (auto refusal = WholeFileSaveRefusal(session.Document)) return refusal;
  // Alive across StoreGridEdits, so the store counts as a change only when it changed bytes;
  // nullptr gives it no window's own mark.
  const CountedStore store(session.Document.Slots, session.Document.Changes, nullptr);
  StoreGridEdits(session);
  return std::nullopt;
}

}  // namespace qrl::scen
