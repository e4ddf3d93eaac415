// Which shadow casters stand still: those go into a cached shadow map, the few that move
// (cars, walkers, a building growing) are drawn over a copy of it every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class CasterMotion {
 public:
  // A caster counts as settled once its mesh, material and world matrix have stayed the same
  // for settleFrames frames. A new caster counts as moving until then, so a car that just
  // appeared does not bring the cached map down at once; only when none were tracked (the
  // first frame of a scene) do the new ones count as settled from the start.
  explicit CasterMotion(int settleFrames = kSettleFrames) : settleFrames_(settleFrames) {}
  static constexpr int kSettleFrames = 120;

  bool Settled(const MeshRenderer& r) const;

  // Once per frame, in the walk that collects the lists (DrawListCollector): BeginFrame, Note
  // for every shadow caster with its world matrix (returns whether it is settled now), then
  // EndFrame, which forgets the casters not noted: they left the render state, turned
  // inactive or stopped casting.
  void BeginFrame();
  bool Note(const MeshRenderer& r, const Mat4& world);
  void EndFrame();

 private:
  struct Seen {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    Mat4 world;
    int stillFrames;
    long frame;  // the last frame that noted it
  };
  static constexpr std::uint32_t kEmpty = ~std::uint32_t(0);
  // The slot of r in slots_: the one holding its index into seen_, or the empty one it
  // would go to.
  std::size_t SlotOf(const MeshRenderer* r) const;
  void RebuildSlots(std::size_t capacity);

  int settleFrames_;
  long frame_ = 0;
  bool first_ = false;     // nothing was tracked when this frame began
  std::size_t noted_ = 0;  // casters noted this frame
  // One per tracked caster, kept in the order the walk notes them, so that a frame reads
  // them one after the other; the slots find those out of turn.
  std::vector<Seen> seen_;
  std::size_t next_ = 0;                  // the entry the walk should note next
  std::size_t outOfTurn_ = 0;             // notes this frame that were not next_
  std::vector<std::uint32_t> noteOrder_;  // this frame's notes, as indices into seen_
  std::vector<std::uint32_t> placeOf_;    // while reordering: each entry's new index
  // Open addressing by renderer address (linear probing): indices into seen_, kEmpty where
  // free; at most half full.
  std::vector<std::uint32_t> slots_;
};

}  // namespace engine
