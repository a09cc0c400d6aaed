// State animators: clips read from a template, triggers and transitions, the clip-ended
// callback and `next` chains, child paths, alpha through the colour bindings, real time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A popup that pops in on "Show", waits, and fades its skeleton child out on "Hide".
constexpr const char* kPopup = R"({
  "name": "Popup",
  "components": [ {
    "type": "Animator",
    "defaultClip": "Hidden",
    "clips": [
      { "name": "Hidden", "curves": [ { "property": "Scale", "keys": [ { "time": 0, "vector": [0, 0] } ] } ] },
      { "name": "PopIn", "next": "Idle", "curves": [
          { "property": "Scale", "keys": [ { "time": 0, "vector": [0, 0], "ease": "OutBack" },
                                           { "time": 0.3, "vector": [1, 1] } ] } ] },
      { "name": "Idle", "loop": true, "duration": 1, "curves": [
          { "property": "Rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 10 },
                                              { "time": 1, "value": 0 } ] } ] },
      { "name": "FadeOut", "curves": [
          { "path": "Face", "property": "Alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 0 } ] },
          { "path": "Nobody", "property": "Position", "keys": [ { "time": 0, "vector": [5, 5] } ] },
          { "property": "Active", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 0 } ] } ] }
    ],
    "transitions": [
      { "trigger": "Show", "from": "Hidden", "to": "PopIn" },
      { "trigger": "Hide", "from": "Idle", "to": "FadeOut" }
    ]
  } ],
  "children": [ { "name": "Face", "components": [ { "type": "SkeletonAnimation",
                                                    "skeletonDataAsset": "skeletons/Tiny" } ] } ]
})";

// Runs the popup template in a world of its own, with its files in a temporary directory. The
// members depend on their order: dir comes before world because the lambda that builds the world's
// options writes the files and takes the path from dir, and the world is then destroyed before the
// directory. SetUp registers the component types before instantiating, since the template names
// them as text.
struct AnimatorFixture : ::testing::Test {
  testing_support::TempDir dir;
  World world{[this] {
    dir.Write("skeletons/Tiny.json", R"({"name": "Tiny", "bones": [{"name": "root"}]})");
    dir.Write("Popup.json", kPopup);
    WorldOptions o;
    o.dataRoot = dir.path();
    return o;
  }()};
  GameObject* popup = nullptr;
  Animator* anim = nullptr;
  std::vector<std::string> ended;

  void SetUp() override {
    RegisterAnimComponents(world.registry());
    popup = world.Instantiate("Popup");
    ASSERT_TRUE(popup);
    anim = popup->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    // Connected after the popup exists, so ended holds the names of clips that end from here on,
    // in order.
    anim->onClipEnded.Connect([this](const std::string& c) { ended.push_back(c); });
  }
  void Seconds(double s) { world.RunFor(s); }
};

}  // namespace

TEST_F(AnimatorFixture, TriggersMoveThroughClipsAndChains) {
  EXPECT_EQ(anim->currentClip(), "Hidden");
  EXPECT_EQ(popup->transform().localScale(), (Vec2{0, 0})) << "the default clip poses at once";
  anim->SetTrigger("Show");
  EXPECT_TRUE(anim->IsPlaying("PopIn"));
  // Two thirds of the way through PopIn's 0.3 s. A straight line would have reached only about
  // 0.67, so a scale above 0.9 shows that the key's ease is applied.
  Seconds(0.2);
  EXPECT_GT(popup->transform().localScale().x, 0.9f) << "out-back overshoots early";
  // At 0.35 s PopIn has passed its last key at 0.3 s, which is its length as it gives no duration.
  // Idle has no scale curve, so the scale stays at the 1 that PopIn left.
  Seconds(0.15);
  EXPECT_EQ(popup->transform().localScale(), (Vec2{1, 1}));
  EXPECT_EQ(anim->currentClip(), "Idle") << "PopIn hands over to its next clip";
  EXPECT_EQ(ended, (std::vector<std::string>{"PopIn"})) << "Hidden was left before it ended";
  // Idle is now a little past half of its 1 s loop, close to the key that turns it to 10 degrees.
  Seconds(0.5);
  EXPECT_GT(popup->transform().localRotation(), 5);
  Seconds(2);
  EXPECT_EQ(anim->currentClip(), "Idle") << "a looping clip never ends";
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorFixture, ATriggerWithoutATransitionFromHereWaits) {
  anim->SetTrigger("Hide");  // only from Idle
  EXPECT_EQ(anim->currentClip(), "Hidden");
  anim->SetTrigger("Show");
  // Show leads to PopIn, which hands over to Idle at 0.3 s, and only there does the pending Hide
  // find its transition. By 0.4 s FadeOut is about 0.1 s into its 0.5 s.
  Seconds(0.4);
  EXPECT_EQ(anim->currentClip(), "FadeOut") << "the waiting trigger is taken once Idle is reached";
}

TEST_F(AnimatorFixture, ClipsFadeChildrenAndSkipMissingOnes) {
  auto* face = popup->transform().Find("Face")->gameObject().GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(face);
  // Play needs no transition, so it starts FadeOut straight from Hidden. The curve for the child
  // "Nobody" finds no object and must not stop the curves beside it.
  ASSERT_TRUE(anim->Play("FadeOut"));
  // Half of the 0.5 s fade. One frame changes alpha by about 0.03, which the tolerance of 0.05
  // allows for.
  Seconds(0.25);
  EXPECT_NEAR(face->alpha(), 0.5f, 0.05f);
  EXPECT_TRUE(popup->activeSelf());
  Seconds(0.3);
  EXPECT_FLOAT_EQ(face->alpha(), 0);
  EXPECT_FALSE(popup->activeSelf()) << "the active key switches the object off at the end";
  EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(AnimatorFixture, RealTimeAnimatorsRunWhileTheGameIsPaused) {
  world.time().timeScale = 0;
  anim->SetTrigger("Show");
  // The trigger switches clips even at time scale 0, but PopIn does not advance: 0.5 s would
  // otherwise have taken it past its end at 0.3 s.
  Seconds(0.5);
  EXPECT_EQ(anim->currentClip(), "PopIn");
  anim->unscaledTime = true;
  Seconds(0.5);
  EXPECT_EQ(anim->currentClip(), "Idle");
}

TEST_F(AnimatorFixture, ATriggerNamedLikeAClipPlaysIt) {
  // No transition uses "Idle" as its trigger, so the name is matched against the clips instead.
  anim->SetTrigger("Idle");
  EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST(AnimatorEventTest, TimedEventsFireOncePerPassIncludingEveryLoop) {
  testing_support::TempDir dir;
  dir.Write("Hand.json", R"({ "name": "Hand", "components": [ { "type": "Animator",
    "clips": [
      { "name": "Tap", "duration": 1, "events": [ { "time": 0, "name": "Start" },
                                                  { "time": 0.5, "name": "Down" } ] },
      { "name": "Loop", "loop": true, "duration": 1,
        "events": [ { "time": 0.2, "name": "Down" }, { "time": 0.7, "name": "Up" } ] } ] } ] })");
  WorldOptions o;
  o.dataRoot = dir.path();
  World world(o);
  RegisterAnimComponents(world.registry());
  GameObject* hand = world.Instantiate("Hand");
  ASSERT_TRUE(hand);
  auto* anim = hand->GetComponent<Animator>();
  std::vector<std::string> seen;
  // Connected before Play, so that the event at time 0 is heard too.
  anim->onEvent.Connect([&](const std::string& e) { seen.push_back(e); });

  anim->Play("Tap");
  // Twice the length of Tap, to show that its events do not come round again.
  world.RunFor(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"Start", "Down"})) << "a clip that ended fires no more";

  seen.clear();
  anim->Play("Loop");
  // Two and a half loops of 1 s: Down at 0.2, 1.2 and 2.2, Up at 0.7 and 1.7. The next Up would
  // come at 2.7.
  world.RunFor(2.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"Down", "Up", "Down", "Up", "Down"}));
}
