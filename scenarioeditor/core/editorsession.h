#pragma once
// Everything QrlEd's windows share for the whole run: the document, the
// unit grid's state and the program's one random source. Owned by main and
// handed to every window by reference.
#include <optional>
#include <string>

#include "gamefile/randomsource.h"
#include "scenarioeditor/core/oobnames.h"
#include "scenarioeditor/core/recordchanges.h"
#include "scenarioeditor/core/scenariodocument.h"
#include "scenarioeditor/core/unitdata.h"
#include "scenarioeditor/core/unitgrid.h"

namespace qrl::scen {

// The unit grid on screen. It may hold edits that the session's cells lack
// (a cell typed into since the last pull, an open cell editor), so every
// store of the grid pulls from it first and shows the refreshed cells after.
class UnitGridScreen {
 public:
  virtual ~UnitGridScreen() = default;
  virtual void PullGridCells() = 0;  // the screen's cells into Grid.Cells
  virtual void PushGridCells() = 0;  // Grid.Cells and the side names onto the screen
};

struct EditorSession {
  ScenarioDocument Document;
  UnitGridState Grid;
  RandomSource Random;
  WeaponNameTable WeaponNames;  // read at every load
  UnitDataState UnitData;       // the unit data window's state beside its controls
  UnitGridScreen* GridScreen = nullptr;  // the main window once it exists; not owned
};

// The grid's edits into the records, and the grid refreshed from them (pulled
// from the screen first, shown there after). Throws ConversionError at an
// edited cell that holds no integer; the grid then keeps its edits.
void StoreGridEdits(EditorSession& session);
// The grid refreshed from the records and shown.
void ShowRecordsInGrid(EditorSession& session);

// One store into the records by a window other than the grid: the grid's
// edits go in first, then `write` runs, then the grid shows the records
// again. So the latest action wins, and no later store of the grid puts back
// what it showed before. Each part counts as a change only when it changed
// bytes (own: the storing window's mark, as for CountedStore). A grid cell
// that holds no integer throws ConversionError before `write` runs; what
// `write` wrote before an exception of its own stays, and the grid shows it.
// True when the grid's edits changed bytes: no record window shows the
// bytes the grid stores, but a window that shows raw bytes must show them
// anew.
template <class Write>
bool StoreBesideGrid(EditorSession& session, ReloadMark* own, Write&& write) {
  bool gridChangedBytes = false;
  {
    const CountedStore gridStore(session.Document.Slots, session.Document.Changes, own);
    StoreGridEdits(session);
    gridChangedBytes = gridStore.ChangedBytes();
  }
  const CountedStore store(session.Document.Slots, session.Document.Changes, own);
  try {
    write();
  } catch (...) {
    ShowRecordsInGrid(session);
    throw;
  }
  ShowRecordsInGrid(session);
  return gridChangedBytes;
}

// The load command once the window knows the file, in two steps so that the
// window shows the load's boxes between them, before the grid is refilled.
// chosenPath is what the open-file window returned or the command line named,
// nullopt when the open-file window was cancelled.
// ReadGameForLoad marks the load command used and, with a path, reads the
// file; the outcome holds the boxes to show. Only a load that read the file
// (outcome.Loaded) goes on: it seeds the random source, notes a change for
// the record windows and prepares the grid. A load that read nothing
// (cancelled, not opened, refused by the magic test) changes nothing else:
// records, grid, side and what other windows hold stay as they were.
LoadOutcome ReadGameForLoad(EditorSession& session, const std::optional<std::string>& chosenPath);
// FillGridAfterLoad, after a load that read the file: fills the grid for the
// first side, classifies its leaders, sets NewFileLoaded and reads the weapon
// names of both sides with the OOB numbers the fill found; it gives their
// boxes, which follow the load's own. The window then selects the first side
// and closes itself when the outcome was Protected.
std::vector<BoxMessage> FillGridAfterLoad(EditorSession& session);
// Both steps at once, for callers that show no boxes between them: the
// weapon names' boxes follow the load's in the outcome.
LoadOutcome LoadGame(EditorSession& session, const std::optional<std::string>& chosenPath);

// The whole-file save up to its dialog: the refusal box, or nullopt after the
// grid's edits were stored into their records (the record windows follow it
// when it changed a byte). Throws ConversionError from the store (the save
// then ends there).
std::optional<BoxMessage> PrepareWholeFileSave(EditorSession& session);

}  // namespace qrl::scen
