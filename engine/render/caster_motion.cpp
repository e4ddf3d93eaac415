// Tracking how long each shadow caster has stood still.
#include "engine/render/caster_motion.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

bool CasterMotion::Settled(const MeshRenderer& r) const {
  if (slots_.empty()) return false;
  const std::uint32_t index = slots_[SlotOf(&r)];
  return index != kEmpty && seen_[index].stillFrames >= settleFrames_;
}

void CasterMotion::BeginFrame() {
  first_ = seen_.empty();
  noted_ = next_ = outOfTurn_ = 0;
  noteOrder_.clear();
  ++frame_;
}

bool CasterMotion::Note(const MeshRenderer& r, const Mat4& world) {
  ++noted_;
  std::size_t index = next_;
  if (index >= seen_.size() || seen_[index].renderer != &r) {
    ++outOfTurn_;
    if (2 * (seen_.size() + 1) > slots_.size())
      RebuildSlots(std::max<std::size_t>(64, 4 * (seen_.size() + 1)));
    std::uint32_t& slot = slots_[SlotOf(&r)];
    if (slot == kEmpty) {
      slot = std::uint32_t(seen_.size());
      noteOrder_.push_back(slot);
      next_ = seen_.size() + 1;
      seen_.push_back(
          Seen{&r, r.mesh.get(), r.material.get(), world, first_ ? settleFrames_ : 0, frame_});
      return seen_.back().stillFrames >= settleFrames_;
    }
    index = slot;
  }
  noteOrder_.push_back(std::uint32_t(index));
  next_ = index + 1;
  Seen& s = seen_[index];
  s.frame = frame_;
  // A new renderer at a freed address reads as one that moved: it settles like one.
  if (s.mesh != r.mesh.get() || s.material != r.material.get() || s.world != world) {
    s = Seen{&r, r.mesh.get(), r.material.get(), world, 0, frame_};
  } else if (s.stillFrames < settleFrames_) {
    ++s.stillFrames;
  }
  return s.stillFrames >= settleFrames_;
}

void CasterMotion::EndFrame() {
  // Every tracked caster noted again, and hardly any out of turn: the order still serves.
  if (noted_ == seen_.size() && outOfTurn_ * 16 <= seen_.size()) return;
  // Put back in this frame's order, which drops the casters not noted.
  // In place, cycle by cycle; those not noted go to the end and are dropped.
  placeOf_.assign(seen_.size(), kEmpty);
  for (std::size_t i = 0; i < noteOrder_.size(); ++i) placeOf_[noteOrder_[i]] = std::uint32_t(i);
  std::uint32_t dropped = std::uint32_t(noteOrder_.size());
  for (std::uint32_t& place : placeOf_)
    if (place == kEmpty) place = dropped++;
  for (std::size_t i = 0; i < seen_.size(); ++i)
    while (placeOf_[i] != i) {
      const std::uint32_t to = placeOf_[i];
      std::swap(seen_[i], seen_[to]);
      std::swap(placeOf_[i], placeOf_[to]);
    }
  seen_.resize(noteOrder_.size());
  RebuildSlots(slots_.size());
}

std::size_t CasterMotion::SlotOf(const MeshRenderer* r) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = std::size_t((std::uintptr_t(r) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
  while (slots_[slot] != kEmpty && seen_[slots_[slot]].renderer != r) slot = (slot + 1) & mask;
  return slot;
}

void CasterMotion::RebuildSlots(std::size_t capacity) {
  slots_.assign(std::bit_ceil(capacity), kEmpty);
  for (std::size_t i = 0; i < seen_.size(); ++i)
    slots_[SlotOf(seen_[i].renderer)] = std::uint32_t(i);
}

}  // namespace engine
