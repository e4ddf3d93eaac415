// Gathering visible renderers into instanced batches for a frame's lists, in one walk.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/render/caster_motion.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

constexpr std::size_t kPrefetchAhead = 16;  // renderers

// True when all eight corners of the local box lie beyond one clip plane. Conservative: a box
// near a frustum corner may pass although it is outside.
bool OutsideClipVolume(const Mat4& clipFromLocal, const Vec3& lo, const Vec3& hi) {
  unsigned outsideAll = 0x3f;
  for (int i = 0; i < 8 && outsideAll; ++i) {
    const Vec4 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
    const Vec4 c = clipFromLocal * corner;
    const unsigned outside = (c.x < -c.w) | (c.x > c.w) << 1 | (c.y < -c.w) << 2 |
                             (c.y > c.w) << 3 | (c.z < -c.w) << 4 | (c.z > c.w) << 5;
    outsideAll &= outside;
  }
  return outsideAll != 0;
}

// A renderer's bounds in the world: the centre of its box and a sphere around the box.
struct WorldBounds {
  Vec3 centre;
  float radius;
};

WorldBounds BoundsOf(const Mat4& world, const Vec3& lo, const Vec3& hi) {
  const Vec3 half = (hi - lo) * 0.5f;
  const Vec3 a(world[0] * half.x), b(world[1] * half.y), c(world[2] * half.z);
  // The farthest corner, centre plus or minus each half axis, lies no farther than this even
  // where the axes are sheared.
  const float r2 =
      glm::dot(a, a) + glm::dot(b, b) + glm::dot(c, c) +
      2 * (std::abs(glm::dot(a, b)) + std::abs(glm::dot(a, c)) + std::abs(glm::dot(b, c)));
  return {Vec3(world * Vec4((lo + hi) * 0.5f, 1)), std::sqrt(r2)};
}

// The clip volume of a view projection as six world planes (inside where the distance is not
// negative). Most renderers' spheres lie wholly inside or beyond one plane; only the others
// take the corner test in clip space, which decides exactly as it always has.
class ClipVolume {
 public:
  explicit ClipVolume(const Mat4& viewProjection) : clip_(viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    const Vec4 x = rows[0], y = rows[1], z = rows[2], w = rows[3];
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (std::size_t i = 0; i < planes_.size(); ++i) scale_[i] = glm::length(Vec3(planes_[i]));
  }

  bool Outside(const WorldBounds& bounds, const Mat4& world, const Mesh& mesh) const {
    bool inside = true;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
      const Vec4& p = planes_[i];
      const float along = p.x * bounds.centre.x + p.y * bounds.centre.y + p.z * bounds.centre.z;
      const float distance = along + p.w;
      const float reach = bounds.radius * scale_[i];
      // Room for the rounding of either test, so the sphere alone never decides a box that
      // the corner test would see otherwise.
      const float slack = 1e-4f * (reach + std::abs(along) + std::abs(p.w)) + 1e-6f;
      if (distance < -reach - slack) return true;
      if (!(distance > reach + slack)) inside = false;  // also where the bounds are not finite
    }
    return !inside && OutsideClipVolume(clip_ * world, mesh.boundsMin, mesh.boundsMax);
  }

 private:
  Mat4 clip_;
  std::array<Vec4, 6> planes_;
  std::array<float, 6> scale_;
};

std::size_t PairHash(const void* a, const void* b) {
  const auto h = (std::uintptr_t(a) >> 4) * 0x9E3779B97F4A7C15ull ^ (std::uintptr_t(b) >> 4);
  return std::size_t(h * 0xC2B2AE3D27D4EB4Full >> 32);
}

// Back to front; neighbours that share mesh and material still share a draw call.
template <class Visible>
void SortBackToFront(std::vector<Visible>& visible, DrawList& out) {
  std::stable_sort(visible.begin(), visible.end(),
                   [](const Visible& a, const Visible& b) { return a.distance2 > b.distance2; });
  for (const Visible& v : visible) {
    if (out.batches.empty() || out.batches.back().mesh.get() != v.meshKey ||
        out.batches.back().material.get() != v.materialKey)
      out.batches.push_back({*v.mesh, *v.material, out.instances.size(), 0});
    ++out.batches.back().instanceCount;
    out.instances.push_back(*v.world);
  }
}

// order: the indices of visible, nearest first; equal distances keep their order. A radix
// sort of the distances' bits (squares are never negative, so their bits order as they do),
// 11 bits a pass: a comparison sort took as long as the rest of the lists.
template <class Visible>
void SortNearToFar(const std::vector<Visible>& visible, std::vector<std::uint64_t>& order,
                   std::vector<std::uint64_t>& scratch) {
  order.resize(visible.size());
  scratch.resize(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i)
    order[i] = std::uint64_t(std::bit_cast<std::uint32_t>(visible[i].distance2)) << 32 | i;
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  std::array<std::size_t, kBuckets> start;
  for (int shift = 32; shift < 64; shift += kBits) {
    start.fill(0);
    for (const std::uint64_t key : order) ++start[(key >> shift) & (kBuckets - 1)];
    std::size_t first = 0;
    for (std::size_t& s : start) first += std::exchange(s, first);
    for (const std::uint64_t key : order) scratch[start[(key >> shift) & (kBuckets - 1)]++] = key;
    order.swap(scratch);
  }
}

void Clear(DrawList& list) {
  list.batches.clear();
  list.instances.clear();
}

}  // namespace

void DrawListCollector::Collect(const RenderState& state, const Mat4& viewProjection,
                                const Vec3& eye, const Mat4* shadowViewProjection,
                                CasterMotion& motion, FrameDrawLists out) {
  for (DrawList* list : {&out.settledCasters, &out.movingCasters, &out.opaque, &out.transparent})
    Clear(*list);
  settled_.clear();
  moving_.clear();
  opaque_.clear();
  transparent_.clear();
  const ClipVolume view(viewProjection);
  const ClipVolume light(shadowViewProjection ? *shadowViewProjection : viewProjection);
  const bool shadows = shadowViewProjection != nullptr;
  if (shadows) motion.BeginFrame();
  const std::vector<MeshRenderer*>& renderers = state.renderers();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    // The renderers and their objects lie all over the heap: waiting for each in turn took
    // most of the walk.
    if (i + kPrefetchAhead < renderers.size()) {
      const char* ahead = reinterpret_cast<const char*>(renderers[i + kPrefetchAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + sizeof(MeshRenderer) - 1);
    }
    if (i + kPrefetchAhead / 2 < renderers.size())
      renderers[i + kPrefetchAhead / 2]->object().Prefetch();
    const MeshRenderer* r = renderers[i];
    if (!r->mesh || !r->material || !r->enabled || !r->object().activeInHierarchy()) continue;
    const Mat4& world = r->object().worldMatrix();
    const bool transparent = r->material->transparent;
    const bool caster = shadows && !transparent && r->castShadows;
    // Every caster is noted, seen or not, so one that comes into view has its history.
    const bool settled = caster && motion.Note(*r, world);
    const Mesh& mesh = *r->mesh;
    const WorldBounds bounds = BoundsOf(world, mesh.boundsMin, mesh.boundsMax);
    const bool inView = !view.Outside(bounds, world, mesh);
    const bool inLight = caster && !light.Outside(bounds, world, mesh);
    if (!inView && !inLight) continue;
    Visible v{&world, &r->mesh, &r->material, r->mesh.get(), r->material.get(), 0};
    const Vec3 d = bounds.centre - eye;
    v.distance2 = glm::dot(d, d);
    const float detail = r->detailDistance.value_or(state.detailDistance);
    if (r->farMesh && v.distance2 > r->farDistance * r->farDistance) {
      v.mesh = &r->farMesh;
      v.meshKey = r->farMesh.get();
    } else if (r->distantMesh && v.distance2 > detail * detail) {
      v.mesh = &r->distantMesh;
      v.meshKey = r->distantMesh.get();
    }
    if (inView) (transparent ? transparent_ : opaque_).push_back(v);
    if (inLight) (settled ? settled_ : moving_).push_back(v);
  }
  if (shadows) motion.EndFrame();
  SortBackToFront(transparent_, out.transparent);
  // Near to far within each batch lets the depth test skip hidden fragments early.
  SortNearToFar(opaque_, nearToFar_, radixScratch_);
  GroupByMeshAndMaterial(opaque_, out.opaque, &nearToFar_);
  GroupByMeshAndMaterial(settled_, out.settledCasters);
  GroupByMeshAndMaterial(moving_, out.movingCasters);
}

void DrawListCollector::GroupByMeshAndMaterial(const std::vector<Visible>& visible, DrawList& out,
                                               const std::vector<std::uint64_t>* order) {
  const auto at = [&](std::size_t k) -> const Visible& {
    return visible[order ? std::size_t((*order)[k] & 0xffffffffu) : k];
  };
  constexpr BatchSlot kFree{nullptr, nullptr, 0};
  batchSlots_.assign(std::max<std::size_t>(batchSlots_.size(), 64), kFree);
  batchOf_.resize(visible.size());
  for (std::size_t k = 0; k < visible.size(); ++k) {
    const Visible& v = at(k);
    if (2 * (out.batches.size() + 1) > batchSlots_.size()) {
      // Grown and filled again from the batches so far.
      batchSlots_.assign(2 * batchSlots_.size(), kFree);
      for (std::size_t b = 0; b < out.batches.size(); ++b) {
        const void* m = out.batches[b].mesh.get();
        const void* t = out.batches[b].material.get();
        std::size_t s = PairHash(m, t) & (batchSlots_.size() - 1);
        while (batchSlots_[s].mesh) s = (s + 1) & (batchSlots_.size() - 1);
        batchSlots_[s] = {m, t, b};
      }
    }
    const std::size_t mask = batchSlots_.size() - 1;
    std::size_t s = PairHash(v.meshKey, v.materialKey) & mask;
    while (batchSlots_[s].mesh &&
           (batchSlots_[s].mesh != v.meshKey || batchSlots_[s].material != v.materialKey))
      s = (s + 1) & mask;
    if (!batchSlots_[s].mesh) {
      batchSlots_[s] = {v.meshKey, v.materialKey, out.batches.size()};
      out.batches.push_back({*v.mesh, *v.material, 0, 0});
    }
    ++out.batches[batchSlots_[s].batch].instanceCount;
    batchOf_[k] = batchSlots_[s].batch;
  }
  cursor_.resize(out.batches.size());
  std::size_t first = 0;
  for (std::size_t b = 0; b < out.batches.size(); ++b) {
    out.batches[b].firstInstance = cursor_[b] = first;
    first += out.batches[b].instanceCount;
  }
  out.instances.resize(first);
  for (std::size_t k = 0; k < visible.size(); ++k)
    out.instances[cursor_[batchOf_[k]]++] = *at(k).world;
}

}  // namespace engine
