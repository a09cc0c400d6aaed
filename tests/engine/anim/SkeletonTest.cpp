// Skeletal animation: loading and checking skeleton files, posing, skins and combined skins,
// and the track player's timing — completion and events with time scales, queues, mixing,
// callbacks that change the animation. The fixture skeleton is tests/data/anim/skeletons/Tiny.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationService.h"
#include "engine/anim/AnimationTracks.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// One step of the world, for tests that need a change to take effect and no more time to pass.
constexpr float kFrame = 1.0f / 60.0f;

// Sets the data root so that "skeletons/Tiny" resolves to the test skeleton.
WorldOptions TinyData() {
  WorldOptions o;
  o.dataRoot = testing_support::TestData() / "anim";
  return o;
}

// Gives each test a world with one Tiny skeleton and a log of what its callbacks report. The
// references are set up in declaration order: go needs world, and Add, which fills skel, needs go.
// Since log is constructed last, Add must not write to it.
struct SkeletonFixture : ::testing::Test {
  World world{TinyData()};
  GameObject& go = world.CreateGameObject("Tiny");
  SkeletonAnimation& skel = Add();
  std::vector<std::string> log;

  // The fields are filled before attaching, because attaching hands the component to the object
  // and its skeleton is loaded then. With a mix of 0 a new animation takes over at once, so tests
  // can compare exact angles.
  SkeletonAnimation& Add() {
    auto c = std::make_unique<SkeletonAnimation>();
    c->skeletonDataAsset = "skeletons/Tiny";
    c->defaultMix = 0;
    return static_cast<SkeletonAnimation&>(go.AttachComponent(std::move(c)));
  }
  double Now() const { return world.time().time; }
  void Seconds(double s) { world.RunFor(s); }
  // Reads through skeleton(), which brings the pose up to the last advance, so the angle belongs
  // to the present time.
  float ArmRotation() { return skel.skeleton()->FindBone("arm")->local.rotation; }
  // Writes "<what>@<seconds>" lines, rounded to the frame.
  void Note(const std::string& what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s@%.2f", what.c_str(), Now());
    log.push_back(buf);
  }
  // Listens to the component's signals, which report for the entries of all its tracks. Call it
  // before the first animation is set, and once only, as a second call would log each line twice.
  void Listen() {
    skel.onEvent.Connect(
        [this](TrackEntry& e, const AnimationEvent& ev) { Note(e.animationName + ":" + ev.name); });
    skel.onComplete.Connect([this](TrackEntry& e) { Note(e.animationName + ":complete"); });
    skel.onEnd.Connect([this](TrackEntry& e) { Note(e.animationName + ":end"); });
  }
};

// The world is gone when this returns, and the shared pointer keeps the data alive without it.
// Null after a failed load, which has then been reported.
std::shared_ptr<const SkeletonData> LoadTiny() {
  World w(TinyData());
  auto r = SkeletonData::Load(w.resources(), "skeletons/Tiny");
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().Describe());
  return r.ok() ? r.value() : nullptr;
}

}  // namespace

TEST(SkeletonData, LoadsBonesSlotsSkinsAndAnimations) {
  auto d = LoadTiny();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->bones.size(), 3u);
  EXPECT_EQ(d->bones[2].parent, 1);
  EXPECT_EQ(d->slots[1].name, "arm");
  // The names come in alphabetical order, with the default skin among them.
  EXPECT_EQ(d->SkinNames(), (std::vector<std::string>{"blue", "default", "mask/mask", "red"}));
  EXPECT_FLOAT_EQ(d->FindAnimation("wave")->duration, 1);
  EXPECT_FLOAT_EQ(d->FindAnimation("pose")->duration, 0) << "no duration: the last key";
  EXPECT_EQ(d->FindAnimation("wave")->events[1].intValue, 3);
  const Attachment* hand = d->defaultSkin()->Find(1, "hand");
  ASSERT_TRUE(hand);
  // The hand's shape is turned into an outline of at least twelve points, while the sword keeps
  // just three.
  EXPECT_GE(hand->contour.size(), 12u);
  const Attachment* sword = d->defaultSkin()->Find(1, "sword");
  EXPECT_EQ(sword->contour.size(), 3u);
}

// A broken skeleton file is parsed once, not again for every character that uses it.
TEST(SkeletonData, AFailedReadIsRememberedByTheWorld) {
  testing_support::TempDir dir;
  dir.Write("skeletons/Broken.json", R"({"bones": [)");
  World world{WorldOptions{dir.path()}};
  for (int i = 0; i < 3; ++i) {
    auto broken = AnimationService::Of(world).LoadSkeleton("skeletons/Broken");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().kind, LoadErrorKind::Syntax);
  }
  // Three requests, each answered with the same syntax error, cost a single read.
  EXPECT_EQ(world.resources().fileReads(), 1);
}

// Skeleton data is parsed once per process: a second world gets the first one's copy and
// reads no file, and a file edited since (another size or time) is read afresh.
TEST(SkeletonData, ParsedOncePerProcessUntilTheFileChanges) {
  testing_support::TempDir dir;
  auto tiny = testing_support::TestData() / "anim" / "skeletons" / "Tiny.json";
  std::filesystem::create_directories(dir.path() / "skeletons");
  std::filesystem::copy_file(tiny, dir.path() / "skeletons" / "Tiny.json");
  // Both worlds exist before either loads, so the second one's read count of 0 can only come from
  // sharing the parsed data.
  World a{WorldOptions{dir.path()}}, b{WorldOptions{dir.path()}};
  auto first = SkeletonData::Load(a.resources(), "skeletons/Tiny");
  auto second = SkeletonData::Load(b.resources(), "skeletons/Tiny");
  ASSERT_TRUE(first && second);
  // Compares the pointers: equal content in two copies would not do.
  EXPECT_EQ(first.value().get(), second.value().get()) << "one copy for both worlds";
  EXPECT_EQ(b.resources().fileReads(), 0) << "the second world read nothing";

  // The text is far shorter than the skeleton it replaces, so the size tells the files apart even
  // if the clock has not moved on between the two writes.
  dir.Write("skeletons/Tiny.json", R"({"bones": [)");
  World c{WorldOptions{dir.path()}};
  auto edited = SkeletonData::Load(c.resources(), "skeletons/Tiny");
  ASSERT_FALSE(edited) << "the broken edit is seen, not the old copy";
  EXPECT_EQ(edited.error().kind, LoadErrorKind::Syntax);
}

// Files read ahead on the worker are what the first loads get, waiting for the read if it is
// still going: no world reads them again, and a broken one fails as it would have inline.
TEST(SkeletonData, ReadAheadIsWhatTheFirstLoadsGet) {
  testing_support::TempDir dir;
  auto tiny = testing_support::TestData() / "anim" / "skeletons" / "Tiny.json";
  std::filesystem::create_directories(dir.path() / "skeletons");
  std::filesystem::copy_file(tiny, dir.path() / "skeletons" / "Tiny.json");
  dir.Write("skeletons/Broken.json", R"({"bones": [)");
  // "../Tiny" points outside the data root and is not loaded afterwards. It is in the list to show
  // that such a name does not disturb the two beside it.
  SkeletonData::ReadAhead(dir.path(), {"skeletons/Tiny", "skeletons/Broken", "../Tiny"});

  World world{WorldOptions{dir.path()}};
  auto read = SkeletonData::Load(world.resources(), "skeletons/Tiny");
  ASSERT_TRUE(read) << read.error().Describe();
  EXPECT_EQ(read.value()->FindBone("body"), 1);
  auto broken = SkeletonData::Load(world.resources(), "skeletons/Broken");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().kind, LoadErrorKind::Syntax);
  // The error names the file relative to the data root, with its extension, though it was found on
  // the worker.
  EXPECT_EQ(broken.error().file, "skeletons/Broken.json");
  EXPECT_EQ(world.resources().fileReads(), 0) << "both were read ahead, not in the world";
}

// Each case holds one fault and gives the place where it must be reported. Places count from 0, so
// the second bone is "/bones/1". A key that is missing is named by the path it would have had, as
// "/name" in the first case.
TEST(SkeletonData, BadFilesNameTheFaultAndWhere) {
  struct Case {
    const char* json;
    const char* path;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"bones": [{"name": "root"}]})", "/name", "needs a name"},
      {R"({"name": "X", "bones": []})", "/bones", "non-empty"},
      {R"({"name": "X", "bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})",
       "/bones/1/parent", "earlier bone"},
      {R"({"name": "X", "bones": [{"name": "a"}, {"name": "b"}]})", "/bones/1/parent",
       "without a parent"},
      {R"({"name": "X", "bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zz"}]})",
       "/slots/0/bone", "no bone"},
      {R"({"name": "X", "bones": [{"name": "a", "lenght": 2}]})", "/bones/0/lenght", "unknown key"},
      {R"({"name": "X", "bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"shape": "blob"}}}}})",
       "/skins/default/s/p/shape", "unknown shape"},
      {R"({"name": "X", "bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"shape": "polygon", "points": [[0,0],[1,1]]}}}}})",
       "/skins/default/s/p/points", "three points"},
      {R"({"name": "X", "bones": [{"name": "a"}],
           "animations": {"go": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "/animations/go/bones/a/rotate/1/time", "time order"},
      {R"({"name": "X", "bones": [{"name": "a"}],
           "animations": {"go": {"bones": {"a": {"rotate": [{"time": 0, "curve": "Wobbly"}]}}}}})",
       "/animations/go/bones/a/rotate/0/curve", "unknown curve"},
      {R"({"name": "X", "bones": [{"name": "a"}],
           "animations": {"go": {"events": [{"time": 0, "name": "boom"}]}}})",
       "/animations/go/events/0/name", "not declared"},
      {R"({"name": "X", "bones": [{"name": "a"}],
           "animations": {"go": {"duration": 0.5, "bones": {"a": {"rotate": [{"time": 1}]}}}}})",
       "/animations/go/duration", "shorter than its last key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Parse works on JSON already in memory. The file name passed here needs no file behind it and
    // comes back in the error.
    auto r = SkeletonData::Parse(Json::parse(c.json), "skeletons/X.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "skeletons/X.json");
    EXPECT_EQ(r.error().jsonPath, c.path);
    // Only a fragment is compared, so the rest of the message can be reworded without breaking the
    // test.
    EXPECT_NE(r.error().message.find(c.fragment), std::string::npos) << r.error().message;
  }
}

TEST(SkeletonData, MissingFileIsALoadError) {
  World w(TinyData());
  auto r = SkeletonData::Load(w.resources(), "skeletons/Nobody");
  ASSERT_FALSE(r.ok());
  // The kind separates a file that is not there from one that is there but does not parse.
  EXPECT_EQ(r.error().kind, LoadErrorKind::MissingFile);
}

// Drives the track player without a component, in the order a pose needs: Update moves the time
// on, Apply writes the bones' local values, and UpdateWorldTransform carries them down from parent
// to child. World values are stale until that last step.
TEST(Skeleton, PosesBonesThroughTheHierarchy) {
  auto d = LoadTiny();
  Skeleton s(d);
  AnimationTracks tracks(d);
  tracks.SetAnimation(0, "wave", false);
  tracks.Update(0.5f);
  tracks.Apply(s);
  s.UpdateWorldTransform();
  const Bone* arm = s.FindBone("arm");
  EXPECT_NEAR(arm->local.rotation, 90, 1e-4f);
  // The arm hangs off the body at (0.5, 1); a point one unit along it points straight up.
  Vec2 tip = arm->world.Apply({1, 0});
  EXPECT_NEAR(tip.x, 0.5f, 1e-4f);
  EXPECT_NEAR(tip.y, 2, 1e-4f);
  // Curves shape the way between keys: InOutSine is half way at half time.
  tracks.SetAnimation(0, "walk", true);
  // A quarter of walk's 0.5 s loop, which falls half way between two of its keys.
  tracks.Update(0.125f);
  tracks.Apply(s);
  EXPECT_NEAR(s.FindBone("body")->local.y, 1.1f, 1e-4f);
  // Back to the setup pose.
  tracks.ClearTracks();
  // Clearing the tracks does not touch the skeleton itself; the next Apply puts the setup values
  // back. Only local values are read after this, so the world transforms need no update.
  tracks.Apply(s);
  EXPECT_FLOAT_EQ(s.FindBone("body")->local.y, 1);
  EXPECT_FLOAT_EQ(s.FindBone("arm")->local.rotation, 0);
}

TEST(Skeleton, SkinsDecideWhatSlotsShowAndCombine) {
  auto d = LoadTiny();
  Skeleton s(d);
  auto shown = [&](const char* slot) { return s.FindSlot(slot)->attachment != nullptr; };
  EXPECT_TRUE(shown("body"));
  EXPECT_TRUE(shown("arm"));
  EXPECT_FALSE(shown("hat")) << "no hat in the default skin";
  EXPECT_FALSE(shown("mask"));

  // Red brings a hat of its own but no body, so the two checks below cover both the skin and its
  // fallback.
  ASSERT_TRUE(s.SetSkin("red"));
  EXPECT_TRUE(shown("hat"));
  EXPECT_EQ(s.FindSlot("body")->attachment, d->defaultSkin()->Find(0, "body"))
      << "slots the skin lacks fall back to the default skin";
  EXPECT_FALSE(s.SetSkin("green"));
  EXPECT_TRUE(shown("hat")) << "an unknown skin changes nothing";

  std::vector<std::string> missing;
  // Skins that are found are merged, and a name that is not found is added to missing instead of
  // failing the whole call. The result has the mask beside the hat and body of blue.
  s.SetSkin(s.CombineSkins({"blue", "mask/mask", "nope"}, {}, &missing));
  EXPECT_EQ(s.skin().name(), "blue");
  EXPECT_EQ(missing, (std::vector<std::string>{"nope"}));
  EXPECT_TRUE(shown("mask"));
  EXPECT_EQ(s.FindSlot("hat")->attachment->shape, AttachmentShape::Capsule);
  EXPECT_EQ(s.FindSlot("body")->attachment, d->FindSkin("blue")->Find(0, "body"));
}

TEST_F(SkeletonFixture, EventsAndCompletionFireAtTheirTimes) {
  ASSERT_TRUE(skel.valid());
  Listen();
  skel.SetAnimation(0, "wave", false);
  // Half a second past the end, so a second completion would be seen. There is no "wave:end"
  // either: a finished animation stays current until something replaces or clears it.
  Seconds(1.5);
  // Frames are 1/60 s; each callback comes in the frame that reaches its moment.
  EXPECT_EQ(log,
            (std::vector<std::string>{"wave:attack@0.25", "wave:bomb@0.75", "wave:complete@1.00"}));
}

TEST_F(SkeletonFixture, TimeScalesSpeedUpEventsAndCompletion) {
  Listen();
  skel.timeScale = 2;
  auto e = skel.SetAnimation(0, "wave", false);
  e->timeScale = 1.5f;  // 3x in all: the second-long wave lasts a third of a second
  // At three times the speed the attack at 0.25 comes at 0.083 s, the bomb at 0.75 comes at 0.25
  // s, and the end comes at 0.333 s.
  Seconds(0.5);
  EXPECT_EQ(log,
            (std::vector<std::string>{"wave:attack@0.08", "wave:bomb@0.25", "wave:complete@0.33"}));
}

TEST_F(SkeletonFixture, LoopingAnimationsCompleteEveryLoop) {
  Listen();
  int completes = 0;
  auto e = skel.SetAnimation(0, "walk", true);
  // A callback on the entry itself, which hears of this animation only. It works beside the
  // component's signals that Listen uses.
  e->onComplete = [&](TrackEntry&) { ++completes; };
  // With loops of 0.5 s, completions fall at 0.5, 1.0 and 1.5, and the event at 0 fires at 0, 0.5,
  // 1.0 and 1.5.
  Seconds(1.6);
  EXPECT_EQ(completes, 3);
  int opens = 0;
  // Searching backwards from position 0 matches only at the start of the line, which leaves the
  // time out of the comparison.
  for (auto& l : log) opens += l.rfind("walk:open", 0) == 0;
  EXPECT_EQ(opens, 4) << "an event at 0 fires at the start of every loop";
  EXPECT_EQ(e->completedLoops(), 3);
}

TEST_F(SkeletonFixture, QueuedAnimationsFollowTheCurrentOne) {
  Listen();
  skel.SetAnimation(0, "wave", false);
  // A delay of 0 means the end of the animation before it, here 1 s after the wave's start.
  auto walk = skel.AddAnimation(0, "walk", true, 0);
  ASSERT_TRUE(walk);
  bool started = false;
  // Set after queuing, which is early enough because the entry has not started yet.
  walk->onStart = [&](TrackEntry&) { started = true; };
  Seconds(0.9);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "wave");
  Seconds(0.2);
  EXPECT_TRUE(started);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "walk");
  // The wave completes before it hands over, then ends; the walk's event at 0 fires at once.
  EXPECT_EQ(log,
            (std::vector<std::string>{"wave:attack@0.25", "wave:bomb@0.75", "wave:complete@1.00",
                                      "wave:end@1.00", "walk:open@1.00"}));
}

TEST_F(SkeletonFixture, QueuedAfterALoopTakesOverAtTheEndOfThatLoop) {
  skel.SetAnimation(0, "walk", true);
  Seconds(0.6);  // inside the second loop (0.5 .. 1.0)
  skel.AddAnimation(0, "wave", false, 0);
  // Now at 0.95 s, still inside the loop that was running when the wave was queued. The wave takes
  // over at 1.0 s, which the next 0.1 s passes.
  Seconds(0.35);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "walk");
  Seconds(0.1);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "wave");
}

TEST_F(SkeletonFixture, PositiveDelayCountsFromThePreviousStart) {
  skel.SetAnimation(0, "wave", false);
  // Counted from the wave's start, so the walk cuts in at 0.3 s although the wave lasts a second.
  // The checks at 0.25 and 0.35 s lie on either side of that.
  skel.AddAnimation(0, "walk", true, 0.3f);
  Seconds(0.25);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "wave");
  Seconds(0.1);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "walk");
  // On an empty track a delay holds the start.
  skel.ClearTracks();
  // With nothing before it, the delay counts from this call: at 0.2 s the arm is still in its
  // setup pose, and at 0.6 s it is held at 30 degrees.
  skel.AddAnimation(0, "pose", false, 0.5f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(ArmRotation(), 0) << "still waiting";
  Seconds(0.4);
  EXPECT_FLOAT_EQ(ArmRotation(), 30);
}

TEST_F(SkeletonFixture, ACallbackThatChangesTheAnimationSilencesTheOldEntry) {
  Listen();
  // Without the change, the bomb at 0.75 s and the completion at 1 s would both fall within the
  // 1.2 s that this test runs.
  auto wave = skel.SetAnimation(0, "wave", false);
  // The hero's pattern: when the attack lands, go back to idle.
  wave->onEvent = [&](TrackEntry&, const AnimationEvent& ev) {
    if (ev.name == "attack") skel.SetAnimation(0, "walk", true);
  };
  Seconds(1.2);
  for (auto& l : log) EXPECT_EQ(l.find("wave:bomb"), std::string::npos) << l;
  for (auto& l : log) EXPECT_EQ(l.find("wave:complete"), std::string::npos) << l;
  // The first line is the end, not the attack: the entry's own callback runs before the
  // component's signal, and by then the entry has been replaced and stays silent.
  EXPECT_EQ(log[0], "wave:end@0.25");
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "walk");
}

TEST_F(SkeletonFixture, MixingBlendsFromThePreviousPoseUnlessTurnedOff) {
  skel.defaultMix = 0.2f;
  skel.SetAnimation(0, "pose", true);  // arm at 30
  Seconds(0.1);
  // Already at 30 after half of the mix time, as the first animation on an empty track has nothing
  // to blend from.
  EXPECT_FLOAT_EQ(ArmRotation(), 30);
  skel.SetAnimation(0, "armed", true);  // arm at -45
  // Half way through the 0.2 s blend. Only the range is checked, so the test does not depend on
  // how the blend is shaped.
  Seconds(0.1);
  EXPECT_GT(ArmRotation(), -45);
  EXPECT_LT(ArmRotation(), 30);
  // At 0.25 s the blend is over and the arm must be exactly where the new animation puts it.
  Seconds(0.15);
  EXPECT_FLOAT_EQ(ArmRotation(), -45);
  // A start without blending jumps at once.
  auto e = skel.SetAnimation(0, "pose", true);
  // The entry can still be changed after SetAnimation, as long as this happens before it is next
  // posed. Refresh then poses it with no time passing, so a blend would still show the old angle.
  e->mixDuration = 0;
  skel.Refresh();
  EXPECT_FLOAT_EQ(ArmRotation(), 30);
}

TEST_F(SkeletonFixture, SlotKeysSwitchAttachmentsAndColours) {
  // Asked for through skeleton() each time: that is what poses it for the last advance.
  auto arm = [&] { return skel.skeleton()->FindSlot("arm"); };
  skel.SetAnimation(0, "armed", true);
  skel.Refresh();
  EXPECT_EQ(arm()->attachmentName, "sword");
  EXPECT_FLOAT_EQ(skel.skeleton()->FindBone("arm")->local.scaleX, 2);
  skel.SetAnimation(0, "fade", false);
  // Fade has taken over from armed, and the sword must not stay behind. A quarter of a second
  // takes a quarter off the alpha; the tolerance allows for about a frame.
  Seconds(0.25);
  EXPECT_EQ(arm()->attachmentName, "hand") << "back to the setup attachment";
  EXPECT_NEAR(arm()->color.a, 0.75f, 0.03f);
  Seconds(0.5);
  EXPECT_EQ(arm()->attachment, nullptr) << "hidden by a null key";
}

// A skeleton is posed when looked at, not at every advance. Checked against a twin posed at
// every advance (Refresh, the eager way): whenever the lazy one is looked at, after any
// number of silent frames, mid-blend, or just after its animation was changed, its bones and
// slots are exactly the twin's.
TEST_F(SkeletonFixture, PosedWhenLookedAtExactlyAsIfPosedEveryFrame) {
  GameObject& twinObject = world.CreateGameObject("Twin");
  auto c = std::make_unique<SkeletonAnimation>();
  c->skeletonDataAsset = "skeletons/Tiny";
  auto& twin = static_cast<SkeletonAnimation&>(twinObject.AttachComponent(std::move(c)));
  // Both need the same mix, and one above 0, or the check in mid-blend would have no blend to
  // compare.
  skel.defaultMix = twin.defaultMix = 0.2f;
  // Compares with EXPECT_EQ instead of a tolerance: posing late has to give the very same numbers
  // as posing each frame, so a small drift counts as a failure. The trace tells which stage
  // failed.
  auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    // The lazy one first: looking at the twin must not be what poses it.
    const Skeleton& lazy = *skel.skeleton();
    const Skeleton& eager = *twin.skeleton();
    ASSERT_EQ(lazy.bones().size(), eager.bones().size());
    for (size_t b = 0; b < lazy.bones().size(); ++b) {
      EXPECT_EQ(lazy.bones()[b].local.rotation, eager.bones()[b].local.rotation);
      EXPECT_EQ(lazy.bones()[b].local.y, eager.bones()[b].local.y);
      EXPECT_EQ(lazy.bones()[b].world.tx, eager.bones()[b].world.tx);
      EXPECT_EQ(lazy.bones()[b].world.ty, eager.bones()[b].world.ty);
    }
    for (size_t k = 0; k < lazy.slots().size(); ++k) {
      EXPECT_EQ(lazy.slots()[k].attachment, eager.slots()[k].attachment);
      EXPECT_EQ(lazy.slots()[k].color.a, eager.slots()[k].color.a);
    }
  };
  // The world's step advances both skeletons, but only the twin is posed after each one. The other
  // goes unseen until same looks at it.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      world.StepHeadless();
      twin.Refresh();
    }
  };
  // Applies one change to both, so that their histories differ only in when they are posed.
  auto both = [&](auto change) {
    change(skel);
    change(twin);
  };
  both([](SkeletonAnimation& s) { s.SetAnimation(0, "walk", true); });
  frames(7);
  same("walking, seven frames unseen");
  // Fade goes on track 1 while track 0 keeps changing, so the comparison also covers two tracks
  // played together.
  both([](SkeletonAnimation& s) { s.SetAnimation(1, "fade", false); });
  frames(3);
  // Without blending the new animation would show at once if the pose were worked out late.
  both([](SkeletonAnimation& s) { s.SetAnimation(0, "pose", true)->mixDuration = 0; });
  same("changed right after an unseen advance");
  frames(2);
  both([](SkeletonAnimation& s) { s.SetAnimation(0, "armed", true); });
  // Five frames are about 0.08 s, well inside the 0.2 s blend.
  frames(5);
  same("mid-blend");
  // By now the blend has long ended, and fade, about 0.8 s old, has passed its null attachment
  // key.
  frames(40);
  same("blend over, fade done");
  both([](SkeletonAnimation& s) { s.ClearTracks(); });
  frames(2);
  same("cleared");
}

TEST_F(SkeletonFixture, HigherTracksPlayOverLowerOnes) {
  skel.SetAnimation(0, "walk", true);
  skel.SetAnimation(1, "pose", true);
  // Pose turns the arm and does not move the body, so walk still shows through there. At 0.125 s
  // walk has raised the body from 1 to about 1.1.
  Seconds(0.125);
  EXPECT_FLOAT_EQ(ArmRotation(), 30);
  EXPECT_GT(skel.skeleton()->FindBone("body")->local.y, 1.05f) << "track 0 still moves the body";
  skel.ClearTrack(1);
  // One frame is enough: walk does not turn the arm, so without track 1 it falls back to its setup
  // angle.
  Seconds(kFrame);
  EXPECT_FLOAT_EQ(ArmRotation(), 0);
}

TEST_F(SkeletonFixture, UnknownNamesPlayNothing) {
  skel.SetAnimation(0, "walk", true);
  // A name the skeleton lacks gives null and leaves the running animation alone. Callers that use
  // the returned entry have to allow for that.
  EXPECT_EQ(skel.SetAnimation(0, "Mode_Pull/idle4", true), nullptr);
  EXPECT_EQ(skel.AddAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(skel.GetCurrent(0)->animationName, "walk");
  EXPECT_FALSE(skel.HasAnimation("nope"));
  EXPECT_TRUE(skel.HasAnimation("wave"));
  EXPECT_FLOAT_EQ(skel.Duration("wave"), 1);
  // Zero stands for an unknown animation here, but a single-key animation such as pose has that
  // duration too. HasAnimation tells the two apart.
  EXPECT_FLOAT_EQ(skel.Duration("nope"), 0);
  EXPECT_FALSE(skel.SetSkin("nope"));
  EXPECT_TRUE(skel.SetSkins({"red", "mask/mask"}));
}

TEST_F(SkeletonFixture, ClearingATrackEndsItsEntries) {
  Listen();
  skel.SetAnimation(0, "wave", false);
  skel.AddAnimation(0, "walk", true);
  Seconds(0.1);
  skel.ClearTrack(0);
  EXPECT_EQ(skel.GetCurrent(0), nullptr);
  // The queued walk gets its end as well, although it never started, and it comes after the
  // current entry's. Code that counts ends must not assume a start before each.
  EXPECT_EQ(log, (std::vector<std::string>{"wave:end@0.10", "walk:end@0.10"}));
}

TEST_F(SkeletonFixture, APausedOrDisabledSkeletonHoldsItsPose) {
  int completes = 0;
  skel.SetAnimation(0, "wave", false)->onComplete = [&](TrackEntry&) { ++completes; };
  skel.SetEnabled(false);
  // Longer than the whole wave. The time spent disabled is not made up afterwards, so the wave
  // still needs its full second once it is enabled.
  Seconds(1.5);
  EXPECT_EQ(completes, 0);
  skel.SetEnabled(true);
  Seconds(1.1);
  EXPECT_EQ(completes, 1);
  // Game time scale 0 stops skeletons too.
  skel.SetAnimation(0, "wave", false)->onComplete = [&](TrackEntry&) { ++completes; };
  // The new wave has a callback on the same counter, so the count staying at 1 shows that it did
  // not complete in the 2 s that follow.
  world.time().timeScale = 0;
  Seconds(2);
  EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonFixture, AStillSkeletonWakesForEveryChange) {
  // Nothing plays: the skeleton rests in its setup pose (and is not posed again each frame).
  Seconds(0.2);
  // Taken after some idle frames, when the skeleton has come to rest. The later checks compare
  // with this value instead of a fixed angle.
  const float setup = ArmRotation();
  skel.SetAnimation(0, "wave", false);
  Seconds(0.3);
  EXPECT_NE(ArmRotation(), setup) << "an animation set on a still skeleton plays";
  skel.ClearTracks();
  Seconds(0.1);
  EXPECT_FLOAT_EQ(ArmRotation(), setup) << "cleared, it returns to the setup pose";
  Seconds(0.2);
  // The start is held for 0.1 s, so after 0.4 s the wave is 0.3 s in and the arm has left its
  // setup angle.
  skel.AddAnimation(0, "wave", false, 0.1f);
  Seconds(0.4);
  EXPECT_NE(ArmRotation(), setup) << "a queued animation on an empty track plays";
}

TEST_F(SkeletonFixture, BoneWorldPositionFollowsTheObjectAndMirroring) {
  go.transform().SetPosition({10, 0});
  // The arm bone sits at (0.5, 1) in the skeleton. Its x becomes 10 + 0.5 * -2 = 9 and its y
  // becomes 0 + 1 * 2 = 2.
  go.transform().SetLocalScale({-2, 2});
  skel.Refresh();
  Vec2 arm = skel.BoneWorldPosition("arm");
  EXPECT_NEAR(arm.x, 9, 1e-4f);  // 0.5 to the left, doubled
  EXPECT_NEAR(arm.y, 2, 1e-4f);
  skel.flipX = true;  // flips back
  // flipX negates the bone's x before the object's scale applies: 10 + -0.5 * -2 = 11.
  EXPECT_NEAR(skel.BoneWorldPosition("arm").x, 11, 1e-4f);
  // An unknown bone gives the object's own position, so a misspelt name does not show as an error.
  EXPECT_EQ(skel.BoneWorldPosition("nobody"), (Vec2{10, 0}));
}

TEST(SkeletonAnimationLoad, AMissingSkeletonLeavesAnEmptyComponentAndOneError) {
  World world(TinyData());
  // The error is expected, so it is kept off the test output. The echo comes back on right after
  // attaching, since that is when the load fails.
  Debug::SetEchoToStderr(false);
  LogCapture capture;
  auto& go = world.CreateGameObject("Ghost");
  auto c = std::make_unique<SkeletonAnimation>();
  c->skeletonDataAsset = "skeletons/Missing";
  auto& skel = static_cast<SkeletonAnimation&>(go.AttachComponent(std::move(c)));
  Debug::SetEchoToStderr(true);
  EXPECT_FALSE(skel.valid());
  // One error that names the object, so that whoever reads the log can find which one lacks its
  // skeleton.
  EXPECT_EQ(capture.CountErrors(), 1);
  EXPECT_TRUE(capture.Contains("Ghost"));
  // The component stays usable without a skeleton: calls give the same answers as for an unknown
  // animation, so callers need no separate check for this.
  EXPECT_EQ(skel.SetAnimation(0, "wave", true), nullptr);
  EXPECT_FLOAT_EQ(skel.Duration("wave"), 0);
  // Nothing is compared after this; it is enough that stepping the world with an empty component
  // does not crash.
  world.RunFor(0.1);
}
