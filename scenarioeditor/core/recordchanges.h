#pragma once
// The rule by which QrlEd's record-editing windows keep what the user typed:
// a window reloads its controls when it is shown, and on activation only when
// what it shows may have changed since its last reload. RecordChanges counts
// such changes (a load, a fill of the unit grid for another side, a store
// that changed bytes of the records); each window keeps a ReloadMark of the count it
// last reloaded at.
#include <cstdint>
#include <optional>
#include <vector>

#include "gamefile/gamefileslots.h"

namespace qrl::scen {

class RecordChanges {
 public:
  uint64_t Count() const { return Value; }
  void Note() { ++Value; }

 private:
  uint64_t Value = 0;
};

class ReloadMark {
 public:
  // For the activation: true before the first reload, after any change since
  // the last one, and while the window's own last store wrote something
  // other than it shows.
  bool Stale(const RecordChanges& changes) const { return ChangedElsewhere(changes) || OwnStoreDiffers; }
  // For a store handler: true before the first reload and after a change
  // made elsewhere since. The window's own values are never stale for its
  // own next store, however its last one was stored.
  bool ChangedElsewhere(const RecordChanges& changes) const { return !Seen || *Seen != changes.Count(); }
  void Reloaded(const RecordChanges& changes) {
    Seen = changes.Count();
    OwnStoreDiffers = false;
  }
  // The window itself stored into the records: other windows must reload,
  // this one shows its own values already (unless a reload was due anyway).
  void StoredOwn(RecordChanges& changes) {
    const bool current = !ChangedElsewhere(changes);
    changes.Note();
    if (current) Seen = changes.Count();
  }
  // After the window's own store: whether the records now read as the
  // window shows them. Where they do not (300 stored as 44), its next
  // activation reloads.
  void OwnStoreShows(bool sameAsShown) { OwnStoreDiffers = !sameAsShown; }

 private:
  std::optional<uint64_t> Seen;
  bool OwnStoreDiffers = false;
};

// One store into the records, from construction to destruction: a window's
// Retain or Set, or the grid's store before a whole-file save. It counts as a
// change only when it changed bytes of the records, so a store that stops at
// a bad value before writing anything, or writes back what was there, leaves
// every other window what its user typed. It counts the same whether the
// store runs to its end or stops at a conversion error: what it wrote before
// the error stays written.
class CountedStore {
 public:
  // own: the mark of the window that stores, which shows its values already;
  // nullptr when no window shows what the store wrote.
  CountedStore(const GameFileSlots& slots, RecordChanges& changes, ReloadMark* own);
  ~CountedStore();
  CountedStore(const CountedStore&) = delete;
  CountedStore& operator=(const CountedStore&) = delete;

  // The store so far changed bytes of the records.
  bool ChangedBytes() const;

 private:

  const GameFileSlots& Slots;
  RecordChanges& Changes;
  ReloadMark* Own;
  std::vector<uint8_t> Before;  // the bytes a store can write, as they were
};

}  // namespace qrl::scen
