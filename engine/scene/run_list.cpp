// The per-frame lists of started components: deferred joining, removal safe during a pass.
#include "engine/scene/run_list.h"

#include <algorithm>

namespace engine {

void RunList::Add(std::uint32_t slot, Component& c) {
  added_.push_back({slot, c.order_, &c, &c.object()});
}

// An object may have entries in both lists, since one that started after the last merge is still
// in added_. No pass walks added_, so erasing there is fine at any time.
void RunList::RemoveObject(std::uint32_t slot) {
  added_.erase(std::remove_if(added_.begin(), added_.end(),
                              [slot](const Entry& e) { return e.slot == slot; }),
               added_.end());
  // Order 0 sorts before or level with every entry of the slot, so the search lands on its first
  // one.
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), Entry{slot, 0, {}, {}},
                                      Before);
  auto last = first;
  while (last != entries_.end() && last->slot == slot) ++last;
  if (first == last) return;
  if (running_) {
    // Erasing would shift the entries under the index loop in Run. Slot and order stay in place,
    // so the list remains sorted for later searches.
    for (auto it = first; it != last; ++it) it->component = nullptr;
    holes_ = true;
  } else {
    entries_.erase(first, last);
  }
}

void RunList::Clear() {
  if (running_) {
    for (Entry& e : entries_) e.component = nullptr;
    holes_ = !entries_.empty();
  } else {
    entries_.clear();
  }
  added_.clear();
}

// Sorts only the newcomers, then merges the two sorted halves: slots 1, 4 and a new 2 become 1, 2,
// 4. Must not run during a pass, as it moves entries.
void RunList::MergeAdded() {
  if (added_.empty()) return;
  std::sort(added_.begin(), added_.end(), Before);
  const std::size_t middle = entries_.size();
  entries_.insert(entries_.end(), added_.begin(), added_.end());
  std::inplace_merge(entries_.begin(), entries_.begin() + std::ptrdiff_t(middle), entries_.end(),
                     Before);
  added_.clear();
}

// Run calls this when the outermost pass ends, so nested passes never see entries move.
void RunList::CompactRemoved() {
  if (!holes_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !e.component; }),
                 entries_.end());
  holes_ = false;
}

}  // namespace engine
