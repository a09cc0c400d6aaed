// Shapes are checked before they reach Box2D: bad geometry in a template is a load error at
// the field, bad geometry made at run time (or by scaling) leaves the collider out with one
// logged error, and outlines Box2D cannot take whole are split into convex pieces.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace physicstest;

// A case passes only if the load fails as Invalid, names the offending field by its JSON path and
// leaves the world without objects. A new rule for a shape needs its row here, with the field that
// should be blamed.
TEST(ShapeValidation, BadGeometryInATemplateIsALoadErrorAtTheField) {
  struct Case {
    const char* component;
    const char* path;  // below /components/0
  };
  const Case cases[] = {
      {R"({"type": "BoxCollider2D", "size": [0, 1]})", "/size"},
      {R"({"type": "BoxCollider2D", "size": [1, -2]})", "/size"},
      {R"({"type": "CircleCollider2D", "radius": 0})", "/radius"},
      {R"({"type": "CapsuleCollider2D", "size": [-1, 2]})", "/size"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})", "/points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2], [3, 3]]})", "/points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1], [1, 1]]})", "/points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [0, 0], [0, 0.001]]})", "/points"},
      {R"({"type": "EdgeCollider2D", "points": [[0, 0]]})", "/points"},
      {R"({"type": "EdgeCollider2D", "points": [[1, 1], [1, 1]]})", "/points"},
      {R"({"type": "BoxCollider2D", "density": -1})", "/density"},
      {R"({"type": "CircleCollider2D", "material": {"friction": -0.5}})", "/material"},
      // Beyond the extent of the world (where Box2D's float arithmetic overflows).
      {R"({"type": "BoxCollider2D", "size": [1e30, 1]})", "/size"},
      {R"({"type": "BoxCollider2D", "offset": [0, -1e30]})", "/offset"},
      {R"({"type": "CircleCollider2D", "radius": 1e30})", "/radius"},
      {R"({"type": "CapsuleCollider2D", "size": [1, 3e5]})", "/size"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1e30, 0], [0, 1]]})", "/points"},
      {R"({"type": "EdgeCollider2D", "points": [[0, 0], [0, 1e30]]})", "/points"},
  };
  // Each row gets its own directory and world, so the check that no objects exist sees only what
  // this one load left behind.
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    // The bad component is the only one in the template, so its index is 0 and the expected path
    // is "/components/0" plus the row's suffix, for example "/components/0/size".
    dir.Write("Bad.json", std::string(R"({"name": "Bad", "components": [)") + c.component + "]}");
    World world{WorldOptions{dir.path()}};
    RegisterPhysicsComponents(world.registry());
    world.AddSystem<PhysicsWorld>(world, PhysicsSettings{});
    auto r = world.resources().Instantiate("Bad");
    // The error is read just below, so a load that wrongly succeeds has to end the test here.
    ASSERT_FALSE(r.ok()) << c.component;
    EXPECT_EQ(r.error().kind, LoadErrorKind::Invalid) << c.component;
    EXPECT_EQ(r.error().jsonPath, std::string("/components/0") + c.path) << c.component;
    EXPECT_TRUE(world.objects().empty()) << c.component;
  }
}

TEST(ShapeValidation, OutlineMessagesSayWhatIsWrong) {
  struct Case {
    std::vector<Vec2> outline;
    const char* says;
  };
  // Both crossing outlines have a signed area of zero, just as points on a line do, so area alone
  // cannot choose the message. In the last row the edges (0, 0)-(2, 2) and (2, 0)-(0, 2) meet at
  // (1, 1).
  const Case cases[] = {
      {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "lie on one line"},
      {{{0, 0}, {2, 0}, {1, 0}}, "lie on one line"},
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "cross"},  // a bow tie: no net area, but it crosses
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "cross"},
  };
  for (const Case& c : cases) {
    auto problem = ShapeGeometry::CheckOutline(c.outline);
    ASSERT_TRUE(problem.has_value()) << c.says;
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
  }
}

// One template takes an edge, a box, a capsule and a concave polygon through the same load, with
// and without a Rigidbody2D beside them.
TEST(ShapeValidation, GoodShapesLoadFromATemplate) {
  testing_support::TempDir dir;
  dir.Write("Good.json", R"({"name": "Level", "children": [
      {"name": "Floor", "components": [{"type": "EdgeCollider2D", "points": [[-5, 0], [0, -1], [5, 0]]}]},
      {"name": "Crate", "position": [0, 2], "components": [
        {"type": "Rigidbody2D", "mass": 2},
        {"type": "BoxCollider2D", "size": [1, 0.5], "material": {"friction": 0.8, "bounciness": 0.1}}]},
      {"name": "Hero", "position": [2, 2], "components": [
        {"type": "Rigidbody2D", "freezeRotation": true},
        {"type": "CapsuleCollider2D", "size": [0.5, 1.2]}]},
      {"name": "Star", "position": [-2, 2], "components": [
        {"type": "PolygonCollider2D", "isTrigger": true,
         "points": [[0, 1], [0.2, 0.2], [1, 0], [0.2, -0.2], [0, -1], [-0.2, -0.2], [-1, 0], [-0.2, 0.2]]}]}]})");
  World world{WorldOptions{dir.path()}};
  RegisterPhysicsComponents(world.registry());
  auto& physics = world.AddSystem<PhysicsWorld>(world, PhysicsSettings{});
  auto r = world.resources().Instantiate("Good");
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  // The count is of collider components, one on each child: the star counts once although it is
  // simulated as several convex pieces.
  EXPECT_EQ(physics.colliderCount(), 4u);
  auto* star = world.Find("Level/Star")->GetComponent<PolygonCollider2D>();
  EXPECT_TRUE(star->isSimulated());
  // The concave star is split; its hollows stay hollow.
  EXPECT_TRUE(star->OverlapPoint({-2, 2.9f}));
  // Relative to the star this is (0.5, 0.5), on the straight line between the tips (0, 1) and (1,
  // 0) and outside the notch corner at (0.2, 0.2). A shape that bridged the two tips would reach
  // it.
  EXPECT_FALSE(star->OverlapPoint({-2 + 0.5f, 2 + 0.5f}));
  EXPECT_NEAR(world.Find("Level/Crate")->GetComponent<Rigidbody2D>()->GetMass(), 2, 1e-4f);
}

// The split is judged by its properties, not by exact pieces, so the algorithm may cut elsewhere
// as long as the pieces stay convex, small enough and add up to the outline's area.
TEST(ShapeValidation, ConvexPiecesNeverExceedEightPointsAndCoverTheOutline) {
  struct Case {
    std::vector<Vec2> outline;
    // A lower bound that follows from the outline, so a finer split also passes.
    size_t minPieces;
  };
  // Sixteen corners need at least three pieces when cut along diagonals, because each cut repeats
  // its two end points. Two pieces would have to hold 16 + 2 = 18 points with room for 16; three
  // hold 16 + 4 = 20 with room for 24.
  std::vector<Vec2> circle16;
  for (int i = 0; i < 16; ++i)
    circle16.push_back(Vec2{1, 0}.Rotated(22.5f * static_cast<float>(i)));
  // The inward corner at (1, 1) forces at least two pieces. The clockwise order also checks that
  // callers may wind an outline either way.
  std::vector<Vec2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {circle16, 3},
      {clockwiseL, 2},
      {{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}, 3},  // a U
      {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 1},                          // a collinear point
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(ShapeGeometry::CheckOutline(c.outline).has_value());
    std::vector<std::vector<Vec2>> pieces;
    // An empty result means success here; the pieces come back through the second argument.
    ASSERT_FALSE(ShapeGeometry::ConvexPieces(c.outline, pieces).has_value());
    EXPECT_GE(pieces.size(), c.minPieces);
    float area = 0;
    for (auto& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(ShapeGeometry::IsConvex(p));
      // The signed area is summed on purpose: a piece wound the wrong way would subtract, a
      // missing one would leave the sum short and overlapping ones would make it too large.
      area += ShapeGeometry::SignedArea(p);
    }
    // The clockwise L has a signed area of -3 while its pieces must add up to +3, hence the
    // absolute value of the outline's side only.
    EXPECT_NEAR(area, std::fabs(ShapeGeometry::SignedArea(c.outline)), 1e-4f);
  }
}

TEST(ShapeValidation, ABadShapeAtRunTimeIsLeftOutWithOneError) {
  PhysicsTestWorld t;
  LogCapture log;
  // The echo switch is static and so shared with other tests; it is turned back on at the end.
  Debug::SetEchoToStderr(false);
  GameObject& go = t.world().CreateGameObject("Flat");
  auto& poly = go.AddComponent<PolygonCollider2D>();
  // Three points on one line enclose no area. The result is checked right after SetPoints, without
  // a step in between.
  poly.SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(poly.isSimulated());
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("Flat"));
  t.Steps(3);
  EXPECT_EQ(log.CountErrors(), 1);  // said once, not every step
  poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(poly.isSimulated());

  // Scaled down to nothing: out of the simulation until it grows back.
  go.transform().SetLocalScale({0, 1});
  // After a scale change the test takes a step before looking at the collider, unlike after
  // SetPoints. With x scaled to 0 the triangle's corners all land on x = 0.
  t.Steps(1);
  EXPECT_FALSE(poly.isSimulated());
  // The capture counts from its start, so 2 means one new error: having been valid in between, the
  // collider may report again.
  EXPECT_EQ(log.CountErrors(), 2);
  go.transform().SetLocalScale({2, 2});
  t.Steps(1);
  EXPECT_TRUE(poly.isSimulated());
  // At scale 2 the triangle reaches from (0, 0) to (2, 0) and (0, 2), and 1.5 + 0.2 is below 2.
  // The unscaled triangle ends at x = 1, so a shape left at its old size would miss the point.
  EXPECT_TRUE(poly.OverlapPoint({1.5f, 0.2f}));
  Debug::SetEchoToStderr(true);
}

// Neither object has a Rigidbody2D, so the box must find its place from the parent's transform
// alone. The mirror matters because it reverses the order of an outline's corners.
TEST(ShapeValidation, MirroredAndRotatedParentsMapShapesIntoTheBody) {
  PhysicsTestWorld t;
  GameObject& root = t.world().CreateGameObject("Root");
  root.transform().SetPosition({1, 1});
  root.transform().SetRotation(90);
  root.transform().SetLocalScale({-2, 1});
  GameObject& child = t.world().CreateGameObject("Child", &root.transform());
  child.transform().SetLocalPosition({1, 0});
  auto& box = child.AddComponent<BoxCollider2D>();
  box.SetSize({0.5f, 0.5f});
  // Local (1, 0) in a parent mirrored in x, scaled by 2 and turned 90 degrees: (1, -1).
  Vec2 expected = root.transform().TransformPoint({1, 0});
  // Scaling makes (1, 0) into (-2, 0), the quarter turn makes that (0, -2), and the parent's
  // position (1, 1) moves it to (1, -1).
  EXPECT_NEAR(expected.x, 1, 1e-4f);
  EXPECT_NEAR(expected.y, -1, 1e-4f);
  // This compares two separate routes to the same place: the transform's arithmetic above and the
  // shape that the physics query finds.
  EXPECT_EQ(t.physics().OverlapPoint(expected), &box);
  Rect b = box.bounds();
  EXPECT_NEAR(b.width, 0.5f, 0.03f);  // the parent's x scale runs along world y
  EXPECT_NEAR(b.height, 1.0f, 0.03f);
}
