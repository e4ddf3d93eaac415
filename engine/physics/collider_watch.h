// What the physics world last saw of one collider and its object. The world keeps these by
// value in one array, so its check of thousands of unmoved static colliders at every step and
// query reads that array in order and otherwise touches only each collider and its object;
// the object's world matrix only when the scene listed the object as moved.
#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/layer_matrix.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct ColliderWatch {
  explicit ColliderWatch(Collider& c);

  // The collider's inputs now. The world scale is passed in: reading it walks the parents,
  // and it can change only when the world matrix does.
  ColliderBody::Inputs Read(const Vec3& scale) const;
  // Read(seen.scale) == seen, field by field and stopping at the first change: the check
  // every unmoved collider gets at every sync, so it builds nothing and calls nothing.
  bool ShowsSeen() const {
    const Collider& c = *collider;
    return (c.enabled && object->activeInHierarchy()) == seen.active &&
           c.isTrigger == seen.trigger && c.center == seen.center &&
           (sphere ? sphere->radius == seen.dims.x : !box || box->size == seen.dims) &&
           LayerMatrix::Checked(object->layer) == seen.layer;
  }

  std::unique_ptr<ColliderBody> body;
  const Collider* collider;
  const BoxCollider* box;  // the collider as a box, or null
  const SphereCollider* sphere;
  const SceneObject* object;
  ColliderBody::Inputs seen;
  Mat4 seenMatrix{0};
  bool recheck = true;  // the owner changed, or nothing was seen yet
  bool moved = true;    // the object may have moved since seenMatrix was read
};

}  // namespace engine
