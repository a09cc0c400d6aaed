// Rays kept between frames answer what casting each frame answers: a busy little room (a ball
// falling through the rays and coming to rest, a crate gliding away along one past a post, a
// wall teleported in and out, a collider built and removed, one moved to a layer the rays do
// not see) compared frame by frame with plain casts; and a still room casts nothing again.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RayBundle.h"

using namespace engine;
using namespace physicstest;

namespace {

// Eight rays across a walled room, from its left wall towards the right one.
struct RayRoom {
  PhysicsTestWorld t;
  std::vector<Vec2> origins;
  LayerMask mask = kDefaultRaycastLayers;
  RayRoom() {
    t.StaticBox("Floor", {0, -0.5f}, {12, 1});
    t.StaticBox("RightWall", {5.5f, 3}, {1, 8});
    for (int k = 0; k < 8; ++k) origins.push_back({-4.5f, 0.3f + 0.5f * float(k)});
  }
  // Every ray of the bundle against a plain cast of the same ray.
  void ExpectSameAsPlain(const RayBundle& bundle, int frame) {
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit2D plain = t.physics().Raycast(origins[i], {1, 0}, kInfiniteDistance, mask);
      const RaycastHit2D& kept = bundle.hits()[i];
      SCOPED_TRACE("frame " + std::to_string(frame) + ", ray " + std::to_string(i));
      ASSERT_EQ(bool(kept), bool(plain));
      if (!plain) continue;
      EXPECT_EQ(kept.collider, plain.collider) << plain.gameObject()->name();
      EXPECT_NEAR(kept.point.x, plain.point.x, 1e-4f);
      EXPECT_NEAR(kept.point.y, plain.point.y, 1e-4f);
      EXPECT_NEAR(kept.distance, plain.distance, 1e-4f);
      EXPECT_EQ(kept.rigidbody, plain.rigidbody);
    }
  }
};

}  // namespace

TEST(RayBundle, AnswersWhatACastEachFrameAnswersInABusyRoom) {
  RayRoom room;
  auto& t = room.t;
  GameObject& ball = t.DynamicCircle("Ball", {0, 5}, 0.35f);
  // A crate gliding away from the rays' origins, through a post: once past it the post (which
  // never moved) is nearer than the crate again.
  GameObject& crate = t.DynamicBox("Crate", {-2, 1.2f}, {0.5f, 0.5f});
  crate.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  crate.GetComponent<Rigidbody2D>()->SetVelocity({2.5f, 0});
  t.StaticBox("Post", {-0.5f, 1.2f}, {0.1f, 0.6f});
  GameObject& door = t.StaticBox("Door", {2, 2.8f}, {0.4f, 1});
  GameObject& screen = t.StaticBox("Screen", {3.5f, 3.3f}, {0.2f, 1});
  GameObject* shelf = nullptr;

  RayBundle bundle;
  int rays = 0, answeredAnew = 0;
  for (int frame = 0; frame < 240; ++frame) {
    if (frame % 20 == 10) door.transform().SetPosition({2, frame % 40 == 10 ? 6.0f : 2.8f});
    if (frame == 60) shelf = &t.StaticBox("Shelf", {1, 0.8f}, {0.6f, 0.3f});
    if (frame == 120) shelf->Destroy();
    if (frame == 90) screen.SetLayer(2);  // "Ignore Raycast": the rays look through it now
    bundle.Cast(t.physics(), room.origins, {1, 0}, kInfiniteDistance, room.mask);
    room.ExpectSameAsPlain(bundle, frame);
    if (HasFatalFailure()) return;
    rays += int(room.origins.size());
    answeredAnew += bundle.recast();
    t.Steps(1);
  }
  // The point of keeping answers: most rays of most frames are not cast again.
  EXPECT_LT(answeredAnew, rays / 3) << answeredAnew << " of " << rays;
  EXPECT_LT(ball.transform().position().y, 1) << "the ball fell through the rays";
}

TEST(RayBundle, AStillRoomCastsNothingAgainAndAMovedRayIsCastAlone) {
  RayRoom room;
  auto& t = room.t;
  t.StaticBox("Post", {0, 1}, {0.3f, 2});
  RayBundle bundle;
  bundle.Cast(t.physics(), room.origins, {1, 0}, kInfiniteDistance, room.mask);
  EXPECT_EQ(bundle.recast(), 8) << "the first cast answers every ray";
  for (int frame = 0; frame < 3; ++frame) {
    t.Steps(1);
    bundle.Cast(t.physics(), room.origins, {1, 0}, kInfiniteDistance, room.mask);
  }
  EXPECT_EQ(bundle.recast(), 0) << "nothing moved";
  room.origins[5].y += 0.1f;
  bundle.Cast(t.physics(), room.origins, {1, 0}, kInfiniteDistance, room.mask);
  EXPECT_EQ(bundle.recast(), 1);
  room.ExpectSameAsPlain(bundle, 0);
  bundle.Cast(t.physics(), room.origins, {-1, 0}, kInfiniteDistance, room.mask);
  EXPECT_EQ(bundle.recast(), 8) << "another direction is another set of rays";
}
