// Ray, cast and overlap queries against a small known scene.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/CapsuleCollider2D.h"

using namespace engine;
using namespace physicstest;

namespace {

// Floor (Ground) across the bottom, a wall (Wall) on the right, a trigger circle (Trigger)
// on the left, a static ball (Default) in the middle and one on "Ignore Raycast".
struct QueryScene {
  PhysicsTestWorld t;
  int ground, wall, trigger;
  QueryScene() {
    auto& layers = t.world().layers();
    ground = layers.NameToLayer("Ground");
    wall = layers.NameToLayer("Wall");
    trigger = layers.NameToLayer("Trigger");
    t.StaticBox("Floor", {0, 0}, {10, 1}, ground);
    t.StaticBox("Wall", {3, 2}, {1, 3}, wall);
    GameObject& zone = t.world().CreateGameObject("Zone");
    zone.SetLayer(trigger);
    zone.transform().SetPosition({-3, 2});
    auto& zc = zone.AddComponent<CircleCollider2D>();
    zc.radius = 0.5f;
    zc.isTrigger = true;
    zc.Refresh();
    GameObject& ball = t.world().CreateGameObject("Ball");
    ball.transform().SetPosition({0, 2});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    GameObject& hidden = t.world().CreateGameObject("Hidden");
    hidden.SetLayer(2);
    hidden.transform().SetPosition({0, 4});
    hidden.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  }
  PhysicsWorld& p() { return t.physics(); }
  static std::string Name(const RaycastHit2D& h) { return h ? h.gameObject()->name() : "none"; }
  static std::string Name(const Collider2D* c) { return c ? c->gameObject().name() : "none"; }
};

}  // namespace

TEST(Queries, RaycastFirstHits) {
  QueryScene s;
  struct Case {
    Vec2 origin, dir;
    float distance;
    LayerMask mask;
    const char* hit;
    float hitDistance;
    Vec2 normal;
  };
  LayerMask all = kDefaultRaycastLayers;
  LayerMask noDefault = all & ~LayerMask{1};
  const Case cases[] = {
      {{-6, 0}, {1, 0}, 20, all, "Floor", 1.0f, {-1, 0}},
      {{0, 3.5f}, {0, -1}, 20, all, "Ball", 1.0f, {0, 1}},  // "Hidden" is above, not hit
      {{0, 3.5f}, {0, -1}, 20, noDefault, "Floor", 3.0f, {0, 1}},
      {{0, 3.5f}, {0, -1}, 0.5f, all, "none", 0, {}},             // too short
      {{0, 6}, {0, -1}, 20, kAllLayers, "Hidden", 1.5f, {0, 1}},  // asked for explicitly
      {{-6, 2}, {1, 0}, 20, all, "Zone", 2.5f, {-1, 0}},          // triggers are hit
      {{0, 0}, {0, -1}, 20, all, "Floor", 0.0f, {0, 1}},          // starts inside
      {{0.1f, 2}, {0, 0}, 5, all, "Ball", 0.0f, {0, 0}},          // zero length: the point
      {{0, 8}, {1, 0}, 20, all, "none", 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit2D h = s.p().Raycast(c.origin, c.dir, c.distance, c.mask);
    SCOPED_TRACE(std::string("ray to ") + c.hit);
    EXPECT_EQ(QueryScene::Name(h), c.hit);
    if (!h) continue;
    EXPECT_NEAR(h.distance, c.hitDistance, 0.02f);
    EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(h.point.x, c.origin.x + c.dir.Normalized().x * h.distance, 0.02f);
  }
}

TEST(Queries, RaycastAllIsNearestFirstAndCanSkipTriggers) {
  QueryScene s;
  auto hits = s.p().RaycastAll({-6, 2}, {1, 0}, 20);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(QueryScene::Name(h));
  EXPECT_EQ(names, std::vector<std::string>({"Zone", "Ball", "Wall"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[1].distance, 5.5f, 0.02f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 0.02f);
  s.p().SetQueriesHitTriggers(false);
  EXPECT_EQ(QueryScene::Name(s.p().Raycast({-6, 2}, {1, 0}, 20)), "Ball");
}

TEST(Queries, Overlaps) {
  QueryScene s;
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({3, 2})), "Wall");
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({0, 10})), "none");
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({0, 4})), "none");  // on "Ignore Raycast"
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({0, 4}, kAllLayers)), "Hidden");
  EXPECT_EQ(QueryScene::Name(s.p().OverlapCircle({0, 2}, 0.1f)), "Ball");
  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(QueryScene::Name(c));
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(s.p().OverlapCircleAll({0, 1}, 0.8f)),
            std::vector<std::string>({"Ball", "Floor"}));
  EXPECT_EQ(names(s.p().OverlapCircleAll({0, 1}, 0.8f, LayerMask{1} << s.ground)),
            std::vector<std::string>({"Floor"}));
  EXPECT_EQ(names(s.p().OverlapBoxAll({1.5f, 2}, {3, 1}, 0)),
            std::vector<std::string>({"Ball", "Wall"}));
  // A box turned 90 degrees reaches up instead of sideways.
  EXPECT_EQ(names(s.p().OverlapBoxAll({1.5f, 2.2f}, {3, 0.2f}, 90)), std::vector<std::string>());
  EXPECT_EQ(names(s.p().OverlapBoxAll({0, 1.9f}, {3, 0.2f}, 90)),
            std::vector<std::string>({"Ball", "Floor"}));
}

TEST(Queries, CircleAndBoxCasts) {
  QueryScene s;
  RaycastHit2D h = s.p().CircleCast({0, 7}, 0.5f, {0, -1}, 20);
  ASSERT_TRUE(h);
  EXPECT_EQ(QueryScene::Name(h), "Ball");
  EXPECT_NEAR(h.distance, 4.0f, 0.03f);
  EXPECT_NEAR(h.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(h.centroid.y, 3.0f, 0.03f);
  EXPECT_NEAR(h.point.y, 2.5f, 0.03f);

  RaycastHit2D b = s.p().BoxCast({-8, 2}, {1, 1}, 0, {1, 0}, 20);
  ASSERT_TRUE(b);
  EXPECT_EQ(QueryScene::Name(b), "Zone");
  EXPECT_NEAR(b.distance, 4.0f, 0.03f);
  EXPECT_NEAR(b.normal.x, -1.0f, 1e-3f);

  auto all = s.p().CircleCastAll({-8, 2}, 0.25f, {1, 0}, 20);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(QueryScene::Name(all[0]), "Zone");
  EXPECT_EQ(QueryScene::Name(all[1]), "Ball");
  EXPECT_EQ(QueryScene::Name(all[2]), "Wall");
  // Starting inside a collider hits it at once.
  RaycastHit2D inside = s.p().CircleCast({0, 2}, 0.1f, {1, 0}, 5);
  EXPECT_EQ(QueryScene::Name(inside), "Ball");
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST(Queries, MovedCollidersAreFoundWhereTheyAreAfterTheNextStep) {
  QueryScene s;
  GameObject* wall = s.t.world().Find("Wall");
  wall->transform().SetPosition({3, 8});
  s.t.Steps(1);
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({3, 8})), "Wall");
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({3, 2})), "none");
  // Scaling rebuilds the shape.
  wall->transform().SetLocalScale({3, 1});
  s.p().SyncTransforms();
  EXPECT_EQ(QueryScene::Name(s.p().OverlapPoint({4.4f, 8})), "Wall");
}

namespace {

// What a ray query answered before it walked Box2D's tree itself: the colliders holding the
// origin (a point query, in slot order), and only when none does for a first-hit ray, Box2D's
// own ray cast filtered by layer, then nearest first.
std::vector<RaycastHit2D> ReferenceRay(PhysicsWorld& p, Vec2 origin, Vec2 dir, float len,
                                       LayerMask mask, bool firstOnly) {
  std::vector<RaycastHit2D> hits;
  auto add = [&hits](const RaycastHit2D& h) {
    for (auto& e : hits)
      if (e.collider == h.collider) {
        if (h.distance < e.distance) e = h;
        return;
      }
    hits.push_back(h);
  };
  for (Collider2D* c : p.OverlapPointAll(origin, mask)) {
    RaycastHit2D h;
    h.collider = c;
    add(h);
  }
  if (!(firstOnly && !hits.empty())) {
    struct Cast : b2RayCastCallback {
      PhysicsWorld* p;
      LayerMask mask;
      bool first;
      float len;
      std::function<void(const RaycastHit2D&)> add;
      float ReportFixture(b2Fixture* f, const b2Vec2& pt, const b2Vec2&, float fraction) override {
        Collider2D* c = ColliderOf(f);
        bool inMask = (mask >> (c->gameObject().layer() & 31)) & 1u;
        if (!inMask || (c->isTrigger && !p->queriesHitTriggers())) return -1;
        RaycastHit2D h;
        h.collider = c;
        h.point = V2(pt);
        h.distance = fraction * len;
        add(h);
        return first ? fraction : 1.0f;
      }
    } cast;
    cast.p = &p;
    cast.mask = mask;
    cast.first = firstOnly;
    cast.len = len;
    cast.add = add;
    Vec2 d = dir.Normalized();
    p.box2d().RayCast(&cast, B2(origin), B2(origin + d * len));
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  if (firstOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace

// Rays walk Box2D's tree once for both the origin test and the cast; checked against the two
// separate queries on a crowded scene (overlapping shapes, a trigger, a capsule body, three
// masks, triggers on and off) with rays from everywhere, many starting inside something.
TEST(Queries, RaysAnswerAsAPointQueryFollowedByBox2DsCast) {
  QueryScene s;
  s.t.StaticBox("Crate", {0.5f, 2}, {1, 1});             // overlaps the ball
  s.t.StaticBox("Ledge", {-1, 1}, {2, 0.5f}, s.ground);  // overlaps the floor
  GameObject& hero = s.t.world().CreateGameObject("Hero");
  hero.transform().SetPosition({1.5f, 1.4f});
  hero.AddComponent<Rigidbody2D>();
  hero.AddComponent<CapsuleCollider2D>().size = {0.7f, 1.8f};
  s.t.Steps(1);
  const LayerMask masks[] = {kDefaultRaycastLayers, kAllLayers, LayerMask{1} << s.ground};
  Random random(7);
  int startedInside = 0;
  for (bool triggers : {true, false}) {
    s.p().SetQueriesHitTriggers(triggers);
    for (int i = 0; i < 400; ++i) {
      Vec2 origin{random.Range(-5.0f, 5.0f), random.Range(-1.0f, 5.0f)};
      float angle = random.Range(0.0f, 6.2831853f);
      Vec2 dir{std::cos(angle), std::sin(angle)};
      float len = random.Range(0.1f, 12.0f);
      LayerMask mask = masks[i % 3];
      for (bool first : {true, false}) {
        std::vector<RaycastHit2D> want = ReferenceRay(s.p(), origin, dir, len, mask, first);
        std::vector<RaycastHit2D> got;
        if (first) {
          if (RaycastHit2D h = s.p().Raycast(origin, dir, len, mask)) got.push_back(h);
        } else {
          got = s.p().RaycastAll(origin, dir, len, mask);
        }
        SCOPED_TRACE("ray " + std::to_string(i) + (first ? " first" : " all"));
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
          EXPECT_EQ(QueryScene::Name(got[k]), QueryScene::Name(want[k]));
          EXPECT_FLOAT_EQ(got[k].distance, want[k].distance);
        }
        if (!want.empty() && want.front().distance == 0) ++startedInside;
      }
    }
  }
  EXPECT_GT(startedInside, 100);  // the origin test is exercised, not just the cast
}
