// The contact of a sphere with a box, worked out in closed form instead of by GJK. Cars are
// spheres on road boxes, and GJK's iterations were a fifth of a traffic frame. The result is
// GJK's: the box is Bullet's, its core rounded by its collision margin, the sphere all margin,
// one contact point in a manifold that holds the pair's bodies in the pair's order.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

namespace engine {

// Where a sphere meets a box: the normal points out of the box towards the sphere, the point
// lies on the box's rounded surface, distance is negative when they overlap.
struct SphereBoxTouch {
  btVector3 normal;
  btVector3 pointOnBox;
  btScalar distance;
};

// The nearest approach of a sphere (world centre, radius) to a box (its pose, the half extents
// of its core and its margin). False when the two are further apart than reach.
bool SphereMeetsBox(const btVector3& sphereCenter, btScalar radius, const btTransform& box,
                    const btVector3& coreHalfExtents, btScalar margin, btScalar reach,
                    SphereBoxTouch& touch);

class SphereBoxContact : public btActivatingCollisionAlgorithm {
 public:
  SphereBoxContact(const btCollisionAlgorithmConstructionInfo& info,
                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                   bool boxFirst);
  ~SphereBoxContact() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;  // no continuous collision: bodies step as they do with GJK
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // m_swapped: the pair comes box first.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  bool boxFirst_;
};

}  // namespace engine
