// The started components that have a per-frame hook, kept in the order the frame loop calls
// them (their object's slot, then their place on the object), so a frame walks only those.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

class RunList {
 public:
  // Joins from the next pass on (a pass under way is not disturbed).
  void Add(std::uint32_t slot, Component& c);
  // Drops every entry of the object in that slot; during a pass its entries are skipped.
  void RemoveObject(std::uint32_t slot);
  void Clear();
  std::size_t size() const { return entries_.size() + added_.size(); }

  // Calls `call` on each entry whose object is active in the hierarchy and which is enabled.
  template <class Call>
  void Run(Call call) {
    if (!running_) MergeAdded();
    ++running_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry e = entries_[i];  // read afresh: a call may have removed later entries
      if (e.component && e.object->activeInHierarchy() && e.component->enabled)
        call(*e.component);
    }
    if (--running_ == 0) CompactRemoved();
  }

 private:
  struct Entry {
    std::uint32_t slot;
    std::uint32_t order;
    Component* component;  // null once removed during a pass
    SceneObject* object;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.order < b.order;
  }
  void MergeAdded();
  void CompactRemoved();

  std::vector<Entry> entries_;  // sorted by Before
  std::vector<Entry> added_;    // not yet merged
  int running_ = 0;
  bool holes_ = false;
};

}  // namespace engine
