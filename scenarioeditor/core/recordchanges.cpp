#include "scenarioeditor/core/recordchanges.h"

#include <algorithm>

namespace qrl::scen {

CountedStore::CountedStore(const GameFileSlots& slots, RecordChanges& changes, ReloadMark* own)
    : Slots(slots),
      Changes(changes),
      Own(own),
      Before(slots.GameFileBuf.begin(), slots.GameFileBuf.begin() + std::ptrdiff_t(EditableEnd(slots))) {}

CountedStore::~CountedStore() {
  if (!ChangedBytes()) return;
  if (Own) {
    Own->StoredOwn(Changes);
  } else {
    Changes.Note();
  }
}

bool CountedStore::ChangedBytes() const {
  // A store writes inside the slots it found, so the bytes beyond them stay.
  return !std::equal(Before.begin(), Before.end(), Slots.GameFileBuf.begin());
}

}  // namespace qrl::scen
