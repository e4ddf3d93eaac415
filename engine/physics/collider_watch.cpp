// Reading a collider's inputs for the physics world's change check.
#include "engine/physics/collider_watch.h"

#include <cassert>

#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The casts run once here, so the check at every sync only tests two pointers.
ColliderWatch::ColliderWatch(Collider& c)
    : body(std::make_unique<ColliderBody>(c)),
      collider(&c),
      box(dynamic_cast<const BoxCollider*>(&c)),
      sphere(dynamic_cast<const SphereCollider*>(&c)),
      object(&c.object()) {
  assert((box || sphere) && "a collider is a BoxCollider or a SphereCollider");
}

// Each collider or object field read here needs its match in ShowsSeen, or Sync skips a collider
// whose only change is in that field.
ColliderBody::Inputs ColliderWatch::Read(const Vec3& scale) const {
  const Collider& c = *collider;
  ColliderBody::Inputs in;
  in.center = c.center;
  in.dims = sphere ? Vec3(sphere->radius, 0, 0) : box ? box->size : Vec3(1);
  in.scale = scale;
  in.layer = LayerMatrix::Checked(object->layer);
  in.sphere = sphere != nullptr;
  in.trigger = c.isTrigger;
  // A disabled collider and a deactivated object look the same to SyncCollider, which withdraws
  // either from Bullet.
  in.active = c.enabled && object->activeInHierarchy();
  return in;
}

}  // namespace engine
