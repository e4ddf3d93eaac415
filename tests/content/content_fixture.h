// A headless engine that instantiates content templates, and world-space mesh bounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/template_library.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object_template.h"

namespace content {

// Every building with its footprint in cells (a side) and whether the game stacks floors on it.
struct BuildingCase {
  const char* name;
  int cells;
  bool stacks;
};
inline const std::vector<BuildingCase> kBuildings = {
    {"house.cottage", 1, true},    {"house.bungalow", 1, true},    {"house.farmhouse", 1, true},
    {"house.townhouse", 1, true},  {"house.terrace", 1, true},     {"house.apartments", 2, true},
    {"office.block", 1, true},     {"office.studio", 1, true},     {"office.tower", 1, true},
    {"office.glass", 1, true},     {"office.campus", 2, true},     {"power.plant", 2, false},
    {"water.tower", 1, false},     {"fire.station", 1, false},     {"fire.hq", 2, false},
    {"police.station", 1, false},  {"police.hq", 2, false},        {"hospital.clinic", 1, false},
    {"hospital.general", 2, false}, {"park.garden", 1, false},     {"garbage.depot", 2, false},
    {"parliament", 2, false}};

// Axis-aligned bounds of mesh vertices, in the space of the instance's root.
struct Bounds {
  engine::Vec3 min{1e9f}, max{-1e9f};
  void Add(const engine::Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool empty() const { return min.x > max.x; }
};

class ContentTest : public testing::Test {
 protected:
  ContentTest() : engine_(Options()) {}

  engine::SceneObject& Make(const std::string& name, engine::Vec3 at = engine::Vec3(0),
                            float yaw = 0) {
    auto tmpl = Templates().Get(name);
    EXPECT_TRUE(tmpl) << name;
    return engine_.scene().Instantiate(*tmpl, at, yaw);
  }

  // Every vertex of every renderer under root, in root's frame; keep(vertex position in that
  // frame, renderer) filters them.
  template <class Keep>
  static Bounds VertexBounds(const engine::SceneObject& root, Keep keep) {
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    Bounds b;
    for (auto* r : renderers) {
      const engine::SceneObject& o = r->object();
      for (const auto& v : r->mesh->vertices) {
        const engine::Vec3 p = root.InverseTransformPoint(o.TransformPoint(v.position));
        if (keep(p, *r)) b.Add(p);
      }
    }
    return b;
  }
  // The same over triangle centres: finds a long face even where it has no corner.
  template <class Keep>
  static Bounds FaceCentreBounds(const engine::SceneObject& root, Keep keep) {
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    Bounds b;
    for (auto* r : renderers) {
      const engine::SceneObject& o = r->object();
      const auto& v = r->mesh->vertices;
      const auto& idx = r->mesh->indices;
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const engine::Vec3 c = (v[idx[i]].position + v[idx[i + 1]].position +
                                v[idx[i + 2]].position) / 3.f;
        const engine::Vec3 p = root.InverseTransformPoint(o.TransformPoint(c));
        if (keep(p, *r)) b.Add(p);
      }
    }
    return b;
  }
  static Bounds VertexBounds(const engine::SceneObject& root) {
    return VertexBounds(root, [](const engine::Vec3&, const engine::MeshRenderer&) { return true; });
  }

  engine::Engine engine_;

 private:
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.persistSettings = false;
    o.seeded = true;
    o.seed = 1;
    return o;
  }
};

}  // namespace content
