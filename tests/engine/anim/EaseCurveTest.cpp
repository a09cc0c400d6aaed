// Authored easing curves: the default's flat ends, Hermite pieces through the keys with their
// slopes, held end values, reading from a template with its malformed cases, and a tween eased
// by a curve.
#include <gtest/gtest.h>

#include "engine/anim/EaseCurve.h"
#include "engine/anim/Tweens.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Reads a curve as a template field reader would; the error's path when it fails.
std::optional<LoadError> Read(const char* text, EaseCurve& out) {
  ReadContext ctx;
  ctx.file = "curve.json";
  LoadError err;
  if (FieldCodec<EaseCurve>::Read(Json::parse(text), out, ctx, &err)) return std::nullopt;
  return err;
}

}  // namespace

TEST(EaseCurve, TheDefaultStartsAndStopsGently) {
  EaseCurve c;
  struct Case {
    float t, value;
  };
  for (Case k : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f},
                 Case{0.75f, 0.84375f}, Case{1, 1}, Case{2, 1}}) {
    SCOPED_TRACE(k.t);
    EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-5f);
  }
  // Flat ends: the first and last hundredth move far less than a straight line would.
  EXPECT_LT(c.Evaluate(0.01f), 0.001f);
  EXPECT_GT(c.Evaluate(0.99f), 0.999f);
}

TEST(EaseCurve, PiecesFollowTheKeysAndTheirSlopes) {
  // Up to 2 at half time with a slope of 4 on both sides of it, then back down to 1.
  EaseCurve c{{EaseKey{0, 0, 0, 4}, EaseKey{0.5f, 2, 0, 0}, EaseKey{1, 1, 0, 0}}};
  EXPECT_NEAR(c.Evaluate(0.5f), 2, 1e-5f);
  EXPECT_NEAR(c.Evaluate(1), 1, 1e-5f);
  // Slope 4 leaving the first key: a small step in time rises about 4 times as much.
  EXPECT_NEAR(c.Evaluate(0.001f) / 0.001f, 4, 0.05f);
  EXPECT_NEAR(c.Evaluate(0.75f), 1.5f, 1e-5f);  // flat at both ends of the second piece
  EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.3f), 0.3f, 1e-5f);
  EaseCurve single{{EaseKey{0.2f, 5, 0, 0}}};
  EXPECT_EQ(single.Evaluate(0), 5);
  EXPECT_EQ(single.Evaluate(1), 5);
}

TEST(EaseCurve, ReadsFromATemplateAndRefusesKeysOutOfOrder) {
  EaseCurve c;
  ASSERT_FALSE(Read(R"({"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                                 {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})",
                    c));
  EXPECT_EQ(c, EaseCurve::Linear());
  EaseCurve unset;
  ASSERT_FALSE(Read(R"({})", unset));  // no keys given: the default curve
  EXPECT_EQ(unset, EaseCurve{});
  struct Bad {
    const char* json;
    const char* path;
  };
  for (Bad b : {Bad{R"({"keys": []})", "/keys"},
                Bad{R"({"keys": [{"time": 0.5}, {"time": 0.5, "value": 1}]})", "/keys"},
                Bad{R"({"keys": [{"time": 1}, {"time": 0}]})", "/keys"},
                Bad{R"({"keys": [{"time": "late"}]})", "/keys/0/time"},
                Bad{R"({"keys": [{"tim": 0}]})", "/keys/0/tim"}}) {
    SCOPED_TRACE(b.json);
    EaseCurve read;
    auto err = Read(b.json, read);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->jsonPath, b.path) << err->Describe();
  }
}

TEST(EaseCurve, ATweenEasedByACurveFollowsIt) {
  World world;
  auto& go = world.CreateGameObject("Car");
  bool done = false;
  tween::MoveX(go.transform(), 20, 1).SetEase(EaseCurve{}).OnComplete([&] { done = true; });
  world.RunFor(0.25);
  EXPECT_NEAR(go.transform().position().x, 20 * EaseCurve{}.Evaluate(0.25f), 0.5f);
  world.RunFor(0.25);
  EXPECT_NEAR(go.transform().position().x, 10, 0.4f);
  world.RunFor(0.6);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(go.transform().position().x, 20);
}
