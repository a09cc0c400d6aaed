// Scripted input: parsing (with errors that name the line) and playing a script in a
// headless run, where a scripted tap reaches a component that listens for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

TEST(ScriptParse, ErrorsNameTheLine) {
  // `fragment` need only occur somewhere in the message. Where it starts with "s.txt:3:", the line
  // number is tested too: the comment and the blank line before the bad one are counted.
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"tap 1 2", "s.txt:1: a line starts with a time"},
      {"# comment\n\n1.0", "s.txt:3: a command follows"},
      {"1 tap 1", "s.txt:1: tap needs X Y"},
      {"1 tap a b", "s.txt:1: tap needs X Y"},
      {"1 key NoKey", "unknown key 'NoKey'"},
      {"1 swipe sideways", "swipe takes left"},
      {"1 drag 0 0 10 10 -1", "bad duration"},
      {"1 drag 0% 0 10 10", "both ends"},
      {"1 jump", "unknown command 'jump'"},
      {"-1 tap 1 1", "≥ 0"},
      {"1 quit now", "quit takes no arguments"},
      // Bounds that keep a script's memory small and its arithmetic in range.
      {"0 drag 0 0 10 10 1000000", "at most 600 s"},
      {"0 drag 0 0 10 10 4e7", "at most 600 s"},
      {"1e9 tap 1 1", "one day"},
      {"86401 blur", "one day"},
  };
  for (const Case& c : cases) {
    std::string err;
    auto s = ScriptedInput::Parse(c.text, "s.txt", err);
    EXPECT_FALSE(s.has_value()) << c.text;
    EXPECT_NE(err.find(c.fragment), std::string::npos) << c.text << " -> " << err;
  }
}

TEST(ScriptParse, AScriptOfManyLongDragsIsRefusedBeforeItFillsMemory) {
  std::string text;
  // Each drag makes 36002 actions, so 27 of them come to 972054 and the 28th passes the limit of
  // 1000000. Every drag is within the 600 s bound by itself, so only the total can refuse this
  // script.
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + " drag 0 0 10 10 600\n";
  std::string err;
  EXPECT_FALSE(ScriptedInput::Parse(text, "s.txt", err).has_value());
  EXPECT_NE(err.find("more than 1000000"), std::string::npos) << err;
  auto longest = ScriptedInput::Parse("0 drag 0 0 10 10 600", "s.txt", err);
  ASSERT_TRUE(longest.has_value()) << err;
  // 600 s at 60 moves a second are 36000 moves, plus the down and the up.
  EXPECT_EQ(longest->actions().size(), 36002u) << "a down, a move per frame and an up";
}

TEST(ScriptParse, AFileThatIsNotARegularFileIsRefusedAtOnce) {
  testing_support::TempDir dir;
  std::string err;
  EXPECT_FALSE(ScriptedInput::Load(dir.path().string(), err).has_value()) << "a folder";
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  auto fifo = dir.path() / "pipe";
  // Opening a pipe for reading normally blocks until something opens it for writing. The kind of
  // file has to be checked before that, or this test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ScriptedInput::Load(fifo.string(), err).has_value()) << "a pipe nobody writes";
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

TEST(ScriptParse, CommandsExpandIntoTimedActionsInOrder) {
  std::string err;
  // The lines are out of order on purpose for the test: actions come out sorted by time, so the
  // tap at 0.5 is first and the key written on the first line is last.
  auto s = ScriptedInput::Parse("2 key Escape  # back\n0.5 tap 10 20\n1 drag 0 0 100 0 0.1\n",
                                "s.txt", err);
  ASSERT_TRUE(s) << err;
  const auto& a = s->actions();
  // Two for the tap, two for the key and at least a down and an up for the drag. The number of
  // moves between is left open.
  ASSERT_GE(a.size(), 6u);
  EXPECT_EQ(a[0].kind, ScriptAction::Kind::Down);
  EXPECT_DOUBLE_EQ(a[0].time, 0.5);
  EXPECT_EQ(a[1].kind, ScriptAction::Kind::Up);
  EXPECT_EQ(a[2].kind, ScriptAction::Kind::Down);
  EXPECT_DOUBLE_EQ(a[2].time, 1.0);
  EXPECT_EQ(a.back().kind, ScriptAction::Kind::Key);
  EXPECT_FALSE(a.back().flag);  // the key's release closes the script
  // The key goes down at 2 and its release follows 0.05 s later.
  EXPECT_DOUBLE_EQ(s->duration(), 2.05);
  std::string err2;
  EXPECT_FALSE(ScriptedInput::Load("/no/such/script.txt", err2));
  EXPECT_NE(err2.find("cannot open"), std::string::npos);
}

// Counts presses inside a world-space box, the way a level's touch handler reads input.
class TapTarget : public Component {
 public:
  Rect box;
  int presses = 0, releases = 0;
  // A press or release is true for a single frame, so polling once per Update counts each tap
  // once. The pointer must be inside the box at that moment.
  void Update() override {
    auto* in = world().Get<Input>();
    if (in->GetMouseButtonDown(0) && box.Contains(in->pointerWorldPosition())) ++presses;
    if (in->GetMouseButtonUp(0) && box.Contains(in->pointerWorldPosition())) ++releases;
  }
};

struct ScriptRun : ::testing::Test {
  World world;
  Input& input = world.AddSystem<Input>();
  ScriptRun() {
    // The test coordinates rely on this size: with 10 world units over 960 pixels, one unit is 96
    // pixels.
    input.SetScreenSize(540, 960);
    auto& cam = world.CreateGameObject("Camera").AddComponent<Camera>();
    cam.orthographicSize = 5;
    input.SetScreenToWorldHook(
        [this](Vec2 s) { return Camera::Main(world)->ScreenToWorldPoint(s); });
  }
  void Play(const std::string& text) {
    std::string err;
    auto s = ScriptedInput::Parse(text, "t.txt", err);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would run
    // on without a script.
    ASSERT_TRUE(s) << err;
    input.SetScript(std::move(*s));
  }
};

TEST_F(ScriptRun, ATapReachesTheListenerUnderIt) {
  auto& target = world.CreateGameObject("Target").AddComponent<TapTarget>();
  target.box = {1, 1, 1, 1};  // world (1..2, 1..2): screen x 366..462, y from top 288..384
  // Script y counts from the top. The first tap lands at ((400 - 270) / 96, (480 - 300) / 96),
  // about (1.35, 1.88), inside the box. The second is far to the lower left and the third at the
  // origin, so both miss.
  Play("0.2 tap 400 300\n0.4 tap 100 900\n0.6 tap 50% 50%\n");
  world.RunFor(1.0);
  EXPECT_EQ(target.presses, 1);
  EXPECT_EQ(target.releases, 1);
  EXPECT_TRUE(input.script()->finished());
}

TEST_F(ScriptRun, SwipeKeysFocusAndQuit) {
  std::vector<SwipeDirection> swipes;
  std::vector<std::string> keys;
  class Watcher : public Component {
   public:
    // Pointers to the test's own vectors, which must be set before the first frame that has a
    // swipe or key to record.
    std::vector<SwipeDirection>* swipes;
    std::vector<std::string>* keys;
    void Update() override {
      auto* in = world().Get<Input>();
      if (in->swipe() != SwipeDirection::None) swipes->push_back(in->swipe());
      if (in->GetKeyDown(KeyCode::RightArrow)) keys->push_back("right");
    }
  };
  auto& w = world.CreateGameObject("W").AddComponent<Watcher>();
  w.swipes = &swipes;
  w.keys = &keys;
  // The second swipe goes from y 500 to y 100, counted from the top, so it moves up the screen.
  Play("0.1 swipe left\n0.5 swipe 100 500 100 100\n1 key Right\n1.2 blur\n1.5 focus\n2 quit\n");
  // The game clock stands still while paused; the input clock runs on and brings the focus back.
  int frames = 0;
  while (!world.paused() && frames < 200) world.StepHeadless(), ++frames;
  ASSERT_TRUE(world.paused());
  // The tolerance is a little more than one frame of 1/60 s, since the blur can take effect only
  // on a frame.
  EXPECT_NEAR(input.clock(), 1.2, 0.02);
  double gameTime = world.time().time;
  // Ten frames are about 0.17 s, which brings the input clock to roughly 1.37, still short of the
  // focus at 1.5.
  for (int i = 0; i < 10; ++i) world.StepHeadless();
  EXPECT_TRUE(world.paused());
  EXPECT_EQ(world.time().time, gameTime);
  world.RunFor(5);
  EXPECT_FALSE(world.paused());
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(swipes, (std::vector<SwipeDirection>{SwipeDirection::Left, SwipeDirection::Up}));
  EXPECT_EQ(keys, (std::vector<std::string>{"right"}));
}

}  // namespace
