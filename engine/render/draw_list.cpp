// Gathering visible renderers into instanced batches for one render pass.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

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

struct Visible {
  const MeshRenderer* renderer;
  const MeshPtr* mesh;  // the renderer's mesh or, far off, its distant one
  const Mat4* world;
  float distance2 = 0;  // squared, eye to the bounds centre; not kept for shadow casters
};

struct PairHash {
  std::size_t operator()(const std::pair<const void*, const void*>& p) const {
    return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
  }
};

// Keeps the order of visible within each batch.
void GroupByMeshAndMaterial(const std::vector<Visible>& visible, DrawList& out) {
  std::unordered_map<std::pair<const void*, const void*>, std::size_t, PairHash> batchOf;
  std::vector<std::size_t> batchIndex(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const MeshRenderer& r = *visible[i].renderer;
    const MeshPtr& mesh = *visible[i].mesh;
    auto [it, added] = batchOf.try_emplace({mesh.get(), r.material.get()}, out.batches.size());
    if (added) out.batches.push_back({mesh, r.material, 0, 0});
    ++out.batches[it->second].instanceCount;
    batchIndex[i] = it->second;
  }
  std::vector<std::size_t> cursor(out.batches.size());
  std::size_t first = 0;
  for (std::size_t b = 0; b < out.batches.size(); ++b) {
    out.batches[b].firstInstance = cursor[b] = first;
    first += out.batches[b].instanceCount;
  }
  out.instances.resize(first);
  for (std::size_t i = 0; i < visible.size(); ++i)
    out.instances[cursor[batchIndex[i]]++] = *visible[i].world;
}

// Back to front; neighbours that share mesh and material still share a draw call.
void SortBackToFront(std::vector<Visible>& visible, DrawList& out) {
  std::stable_sort(visible.begin(), visible.end(),
                   [](const Visible& a, const Visible& b) { return a.distance2 > b.distance2; });
  for (const Visible& v : visible) {
    const MeshRenderer& r = *v.renderer;
    if (out.batches.empty() || out.batches.back().mesh != *v.mesh ||
        out.batches.back().material != r.material)
      out.batches.push_back({*v.mesh, r.material, out.instances.size(), 0});
    ++out.batches.back().instanceCount;
    out.instances.push_back(*v.world);
  }
}

}  // namespace

bool DrawsInPass(const MeshRenderer& r, DrawPass pass) {
  if (!r.mesh || !r.material || !r.isActiveAndEnabled()) return false;
  switch (pass) {
    case DrawPass::kOpaque:
      return !r.material->transparent;
    case DrawPass::kTransparent:
      return r.material->transparent;
    case DrawPass::kShadowCasters:
      return !r.material->transparent && r.castShadows;
  }
  return false;
}

void CollectDrawList(const RenderState& state, DrawPass pass, const Mat4& viewProjection,
                     const Vec3& eye, DrawList& out,
                     const std::function<bool(const MeshRenderer&)>& include) {
  out.batches.clear();
  out.instances.clear();
  std::vector<Visible> visible;
  visible.reserve(state.renderers().size());
  for (const MeshRenderer* r : state.renderers()) {
    if (!DrawsInPass(*r, pass) || (include && !include(*r))) continue;
    const Mat4& world = r->object().worldMatrix();
    if (OutsideClipVolume(viewProjection * world, r->mesh->boundsMin, r->mesh->boundsMax)) continue;
    Visible v{r, &r->mesh, &world};
    if (pass != DrawPass::kShadowCasters || r->distantMesh) {
      const Vec3 centre(world * Vec4((r->mesh->boundsMin + r->mesh->boundsMax) * 0.5f, 1));
      const Vec3 d = centre - eye;
      v.distance2 = glm::dot(d, d);
      const float detail = r->detailDistance.value_or(state.detailDistance);
      if (r->distantMesh && v.distance2 > detail * detail) v.mesh = &r->distantMesh;
    }
    visible.push_back(v);
  }
  if (pass == DrawPass::kTransparent) {
    SortBackToFront(visible, out);
    return;
  }
  // Near to far within each batch lets the depth test skip hidden fragments early.
  if (pass == DrawPass::kOpaque)
    std::sort(visible.begin(), visible.end(),
              [](const Visible& a, const Visible& b) { return a.distance2 < b.distance2; });
  GroupByMeshAndMaterial(visible, out);
}

}  // namespace engine
