// The closed-form sphere-box contact gives GJK's contact: on faces, rounded edges and corners,
// at the seam of two boxes, with the centre sunk inside the box, on turned and thin boxes, and
// with the pair in either order.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/physics/collision_filter.h"
#include "engine/physics/layer_matrix.h"

namespace engine {
namespace {

// Holds one contact point by value, so it outlives the manifold it was read from. The normal
// points from B towards A, and onA equals onB plus the normal times distance, which is negative
// when the shapes overlap and positive across a gap.
struct Contact {
  btVector3 normalOnB;
  btVector3 onA;
  btVector3 onB;
  btScalar distance;
};

// One collision pass of the pair through the dispatcher's algorithm for it.
std::optional<Contact> Collide(btCollisionDispatcher& dispatcher, btCollisionObject& a,
                               btCollisionObject& b) {
  // The null parent and the two -1 indices say that the shape stands alone, not as a child or
  // triangle of a larger one.
  const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(),
                                       -1, -1);
  const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(),
                                       -1, -1);
  // No manifold is passed in, so the algorithm starts without cached points and one pass cannot
  // influence the next.
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btManifoldResult result(&wrapA, &wrapB);
  algorithm->processCollision(&wrapA, &wrapB, btDispatcherInfo(), &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  std::optional<Contact> found;
  // Both counts matter, because an algorithm can own a manifold that holds no points. A pair with
  // several points also comes back empty, so the caller sees it as no contact.
  if (manifolds.size() == 1 && manifolds[0]->getNumContacts() == 1) {
    EXPECT_EQ(manifolds[0]->getBody0(), &a);  // the pair's order, as GJK keeps it
    const btManifoldPoint& p = manifolds[0]->getContactPoint(0);
    found = Contact{p.m_normalWorldOnB, p.getPositionWorldOnA(), p.getPositionWorldOnB(),
                    p.getDistance()};
  }
  // The algorithm lives in the dispatcher's memory, so it is destroyed by hand and then its block
  // is given back. Its destructor may release the manifold, so the contact has to be copied out
  // before this.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return found;
}

void ExpectNear(const btVector3& actual, const btVector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
  EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// The sphere centre is in world space, so cases with a turned box write it in the box's own axes
// and pass it through the box's transform.
struct SphereBoxCase {
  const char* name;
  btVector3 boxHalfExtents;
  btTransform box;
  btVector3 sphereCenter;
  float radius;
  // Means that a contact point is reported, not that the shapes overlap: "just above a face" has a
  // gap of 0.755 - 0.5 - 0.25 = 0.005 and still counts.
  bool touches;
  // GJK hands a sunk centre to EPA, which places the point only roughly along the face.
  float pointTolerance = 1e-3f;
};

TEST(SphereBoxContact, GivesGjksContact) {
  const btTransform level(btQuaternion::getIdentity());
  const btTransform turned(btQuaternion(btVector3(0.2f, 1, 0.1f).normalized(), 0.6f),
                           btVector3(0.5f, -0.2f, 0.3f));
  const btVector3 road(1, 0.05f, 1);  // a road piece: thin, so Bullet gives it a smaller margin
  const btVector3 block(1, 0.5f, 1);
  const btTransform nextPiece(btQuaternion::getIdentity(), btVector3(2, 0, 0));  // seam at x 1
  // In the first sunk case the centre is 0.1 from the side at x = 1 and 0.2 from the top, so the
  // side is the way out and the distance is -(0.1 + 0.25) = -0.35.
  const SphereBoxCase cases[] = {
      {"resting on a face", block, level, {0.3f, 0.745f, -0.2f}, 0.25f, true},
      {"just above a face", block, level, {0.3f, 0.755f, -0.2f}, 0.25f, true},
      {"well above a face", block, level, {0.3f, 1.5f, -0.2f}, 0.25f, false},
      {"over an edge", block, level, {1.05f, 0.7f, 0}, 0.25f, true},
      {"over a corner", block, level, {1.08f, 0.68f, -1.08f}, 0.25f, true},
      {"against a side", block, level, {1.2f, 0, 0.3f}, 0.25f, true},
      {"on a thin road piece", road, level, {-0.4f, 0.299f, 0.6f}, 0.25f, true},
      {"over a thin road piece's rim", road, level, {1.01f, 0.28f, 0.2f}, 0.25f, true},
      {"on the seam, left piece", road, level, {1, 0.298f, 0.1f}, 0.25f, true},
      {"on the seam, right piece", road, nextPiece, {1, 0.298f, 0.1f}, 0.25f, true},
      {"just past the seam, left piece", road, level, {1.03f, 0.298f, 0.1f}, 0.25f, true},
      {"just past the seam, right piece", road, nextPiece, {1.03f, 0.298f, 0.1f}, 0.25f, true},
      {"centre sunk inside the box", block, level, {0.9f, 0.3f, 0}, 0.25f, true, 5e-3f},
      {"centre sunk under the top", block, level, {0.2f, 0.4f, -0.1f}, 0.25f, true, 5e-3f},
      {"turned box, over an edge", block, turned, turned({1.1f, 0.6f, 0.2f}), 0.3f, true},
      {"turned box, on a face", block, turned, turned({0.2f, 0.78f, -0.4f}), 0.3f, true},
  };
  LayerMatrix layers;
  // Both dispatchers draw on this configuration's memory pools, so it must be declared before them
  // and destroyed after them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher gjk(&config);
  ContactDispatcher closed(&config, layers);
  for (const SphereBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    btBoxShape boxShape(c.boxHalfExtents);
    btSphereShape sphereShape(c.radius);
    btCollisionObject box, sphere;
    box.setCollisionShape(&boxShape);
    box.setWorldTransform(c.box);
    sphere.setCollisionShape(&sphereShape);
    sphere.setWorldTransform(btTransform(btQuaternion::getIdentity(), c.sphereCenter));
    // Swapping the pair reverses the normal and exchanges onA and onB, so an algorithm that
    // ignored the order would fail in one of the two passes.
    for (const bool sphereFirst : {true, false}) {
      SCOPED_TRACE(sphereFirst ? "sphere first" : "box first");
      btCollisionObject& a = sphereFirst ? sphere : box;
      btCollisionObject& b = sphereFirst ? box : sphere;
      const std::optional<Contact> expected = Collide(gjk, a, b);
      const std::optional<Contact> actual = Collide(closed, a, b);
      // GJK's own result is checked against the table first, so a wrong table entry shows up here.
      // These are ASSERTs because the optionals are dereferenced below.
      ASSERT_EQ(expected.has_value(), c.touches);
      ASSERT_EQ(actual.has_value(), c.touches);
      if (!c.touches) continue;
      EXPECT_NEAR(actual->distance, expected->distance, 2e-4f);
      ExpectNear(actual->normalOnB, expected->normalOnB, 2e-3f);
      ExpectNear(actual->onA, expected->onA, c.pointTolerance);
      ExpectNear(actual->onB, expected->onB, c.pointTolerance);
    }
  }
}

}  // namespace
}  // namespace engine
