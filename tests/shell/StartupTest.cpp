// Start-up: the configuration race, the splash steps with and without an app-open ad, the
// connection check and its retry, the fade between scenes and the mode switches.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "shell/EventID.h"
#include "shell/NetworkManager.h"
#include "shell/SceneLoadManager.h"
#include "shell/SplashSceneManager.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionFX.h"
#include "shell/TransitionMenu.h"

using namespace game;

namespace {

// A data folder with the six scenes and the home scene as bare placeholders.
struct StartupWorld {
  // Order matters for these members: they are destroyed in reverse, so the world goes before the
  // shell and the folder. The world is opened on the folder's path and PlatformLinks holds plain
  // pointers into the shell, so neither may go first.
  testing_support::TempDir data;
  ShellWorld shell;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();

  explicit StartupWorld(bool canGoHome = false) {
    // The number before the underscore is the index tests compare with activeSceneIndex(), and the
    // rest is the name: 2_Tunnelix is index 2 and is called Tunnelix.
    for (const char* s :
         {"0_Start", "1_Brevik", "2_Tunnelix", "3_PullThePin", "4_Map", "5_Racing", "6_MainMenu"})
      data.Write(std::string("scenes/") + s + ".json", R"({"children": [{"name": "Marker"}]})");
    // An entry's first number picks the scene: position 1 is 3-1-0 and opens scene 3, position 2
    // is 2-1-0 and opens scene 2. The files are written before the world is made on the folder.
    data.Write("config/remote_defaults.json",
               std::string(R"({"levelConfig": {"Lv": ["3-1-0", "2-1-0", "1-1-1"]}, )") +
                   R"("homeConfig": {"canGoHome": )" + (canGoHome ? "true" : "false") + "}}");
    world = std::make_unique<engine::World>(engine::WorldOptions{data.path()});
    RegisterShellComponents(world->registry());
    auto& links = world->AddSystem<PlatformLinks>();
    links.settings = shell.settings.get();
    links.saves = shell.saves.get();
    world->AddSystem<EventDispatcher>();
    world->AddSystem<engine::AnalyticsService>().analytics.push_back(analytics);
  }
  std::vector<std::string> Events() const { return analytics->Names(); }

  // The shell objects of the start-up scene.
  engine::GameObject& Shell() {
    auto& go = world->CreateGameObject("Shell");
    go.AddComponent<RemoteConfigStore>();
    go.AddComponent<GameData>();
    go.AddComponent<GameManager>();
    go.AddComponent<SceneLoadManager>();
    go.AddComponent<TransitionFX>();
    go.AddComponent<TrackingManager>();
    // The singletons reached through Instance() sit on this object. A scene load must not take
    // them along, since a fade still has to uncover after the new scene is in.
    world->DontDestroyOnLoad(go);
    return go;
  }
  PlatformLinks& links() { return *world->Get<PlatformLinks>(); }
  // Takes a point on the world's clock, not a duration: after RunUntil(1.0), RunUntil(1.1) runs
  // only the last tenth of a second. The small tolerance keeps rounding in the summed frame times
  // from adding an extra step.
  void RunUntil(double seconds) {
    while (world->time().unscaledTime < seconds - 1e-6) world->StepHeadless();
  }
};

}  // namespace

TEST(StartupTest, RemoteDataAtOneSecondRunsTheConfigLoadOnce) {
  StartupWorld s;
  s.Shell();
  s.RunUntil(1.0);
  EXPECT_EQ(GameManager::Instance()->configLoadCount(), 0);
  // An empty object brings no values, so it is the arrival itself that sets off the load.
  RemoteConfigStore::Instance()->Apply(engine::Json::object());
  s.RunUntil(1.1);
  EXPECT_EQ(GameManager::Instance()->configLoadCount(), 1) << "loaded as soon as the data arrived";
  EXPECT_TRUE(UserConfig::Instance().configLoaded);
  // Runs past the three-second mark, where a second load would show up in the count.
  s.RunUntil(3.5);
  EXPECT_EQ(GameManager::Instance()->configLoadCount(), 1) << "the 3-second routine finds it done";
}

TEST(StartupTest, WithoutRemoteDataTheLoadRunsAfterThreeSeconds) {
  StartupWorld s;
  s.Shell();
  s.RunUntil(2.9);
  EXPECT_EQ(GameManager::Instance()->configLoadCount(), 0);
  s.RunUntil(3.1);
  EXPECT_EQ(GameManager::Instance()->configLoadCount(), 1);
}

TEST(StartupTest, SplashSendsItsStepsAndLoadsTheModeScene) {
  StartupWorld s;
  s.Shell();
  s.world->CreateGameObject("Splash").AddComponent<SplashSceneManager>();
  s.RunUntil(3.9);
  EXPECT_EQ(s.Events(), std::vector<std::string>{"load_step_1"});
  s.RunUntil(9.0);
  EXPECT_EQ(s.Events(), (std::vector<std::string>{"load_step_1", "load_step_2", "load_step_3",
                                                  "load_step_4", "load_scene_start"}));
  EXPECT_EQ(s.world->scenes().activeSceneIndex(), 3) << "the first entry is pull-the-pin";
  EXPECT_EQ(s.world->scenes().loadCount(), 1);
}

TEST(StartupTest, AnAppOpenAdSkipsStepsThreeAndFourAndTheOffer) {
  StartupWorld s;
  bool offerAsked = false;
  SplashSceneManager::showMoreGamesOffer() = [&](bool, std::function<void()>) {
    offerAsked = true;
  };
  // The hook is set before the shell and splash exist, so the very first question about an ad
  // already gets this answer.
  s.links().appOpenAdShown = [] { return true; };
  s.Shell();
  s.world->CreateGameObject("Splash").AddComponent<SplashSceneManager>();
  // The list must be complete by 4.5 seconds, where the run without an ad gets until 9.
  s.RunUntil(4.5);
  EXPECT_EQ(s.Events(),
            (std::vector<std::string>{"load_step_1", "load_step_2", "load_scene_start"}))
      << "no 1-second wait either";
  EXPECT_FALSE(offerAsked);
}

TEST(StartupTest, NoInternetShowsThePanelUntilRetrySucceeds) {
  StartupWorld s;
  bool online = false;
  // The hook reads the local variable by reference, so setting online later changes what the next
  // check sees without a new hook.
  s.links().internetReachable = [&] { return online; };
  s.Shell();
  auto& splash = s.world->CreateGameObject("Splash");
  splash.AddComponent<SplashSceneManager>();
  auto& panel = s.world->CreateGameObject("Panel", &splash.transform());
  auto& net = splash.AddComponent<NetworkManager>();
  net.panel = &panel;
  // Starts hidden, so finding it active later shows that the connection check opened it.
  panel.SetActive(false);
  s.RunUntil(6.0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(s.world->scenes().loadCount(), 0) << "nothing else happens";
  net.PressedRetryBtn();  // still offline
  s.RunUntil(6.5);
  EXPECT_TRUE(panel.activeSelf());
  online = true;
  net.PressedRetryBtn();
  // Checked with no step in between: a successful retry hides the panel inside the call.
  EXPECT_FALSE(panel.activeSelf());
  s.RunUntil(9.0);
  EXPECT_EQ(s.world->scenes().activeSceneIndex(), 3);
}

TEST(StartupTest, FadeToHomeAndToIngameLoadTheSameScene) {
  for (auto kind : {eTypeTransition::ToHome, eTypeTransition::ToIngame}) {
    StartupWorld s;
    s.Shell();
    s.world->CreateGameObject("Menu").AddComponent<TransitionMenu>();
    s.RunUntil(3.2);  // configuration loaded
    // Position 2 leads to another scene than the start entry, so the check on scene 2 cannot pass
    // by staying with the first level.
    UserConfig::Instance().LevelPlay.Set(2);
    TransitionMenu::Instance()->Fade(kind, true);
    s.RunUntil(5.0);
    EXPECT_EQ(s.world->scenes().activeSceneIndex(), 2) << "entry 2 is prison escape";
    EXPECT_FALSE(TransitionFX::Instance()->isFading()) << "covered, loaded, uncovered";
  }
}

// With a separate home the home buttons open the home scene; the continue buttons still open
// the entry's scene.
TEST(StartupTest, WithASeparateHomeFadeToHomeOpensTheHomeScene) {
  struct Case {
    eTypeTransition kind;
    const char* scene;
  } cases[] = {{eTypeTransition::ToHome, "MainMenu"}, {eTypeTransition::ToIngame, "Tunnelix"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    StartupWorld s(/*canGoHome=*/true);
    s.Shell();
    s.world->CreateGameObject("Menu").AddComponent<TransitionMenu>();
    s.RunUntil(3.2);
    UserConfig::Instance().LevelPlay.Set(2);
    TransitionMenu::Instance()->Fade(c.kind, true);
    s.RunUntil(5.0);
    EXPECT_EQ(s.world->scenes().activeSceneName(), c.scene);
    EXPECT_FALSE(TransitionFX::Instance()->isFading());
  }
}

// With a separate home a returning player starts at the home; the very first start-up still
// goes straight into the first level.
TEST(StartupTest, WithASeparateHomeAReturningPlayerStartsAtTheHome) {
  struct Case {
    int unlocked;
    const char* scene;
  } cases[] = {{0, "PullThePin"}, {4, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    StartupWorld s(/*canGoHome=*/true);
    // The key reads the other way round from its name: 1 is what a finished first run leaves
    // behind, 0 makes this start the first. Both values must be stored before the shell and splash
    // run.
    s.shell.settings->SetInt("IsFirstPlay", c.unlocked > 0 ? 1 : 0);
    s.shell.settings->SetInt("LevelPlayUnlocked", c.unlocked);
    s.Shell();
    s.world->CreateGameObject("Splash").AddComponent<SplashSceneManager>();
    s.RunUntil(9.0);
    EXPECT_EQ(s.world->scenes().activeSceneName(), c.scene);
  }
}

TEST(StartupTest, ChangeModeToMapUncoversAfterHalfASecondWithoutALoad) {
  StartupWorld s;
  s.Shell();
  auto* fx = TransitionFX::Instance();
  fx->StartFade(nullptr);
  s.RunUntil(0.5);
  EXPECT_FLOAT_EQ(fx->cover(), 1.0f);
  bool uncovered = false;
  fx->EndFade(nullptr);
  fx->StartFade(nullptr);  // covered again, as the map button does
  GameManager::Instance()->ChangeModeGame(eModeGame::Map);
  double asked = s.world->time().unscaledTime;
  s.world->StepHeadless();
  EXPECT_NE(fx->currentState(), "TransitionMaskOut");  // still covered: nothing uncovers early
  // The two-second limit ends the loop if the cover never opens; the time check below then fails
  // instead of the test hanging.
  while (fx->currentState() != "TransitionMaskOut" && s.world->time().unscaledTime < asked + 2)
    s.world->StepHeadless();
  EXPECT_NEAR(s.world->time().unscaledTime - asked, 0.5, 0.05);
  s.RunUntil(asked + 1.5);
  uncovered = !fx->isFading();
  EXPECT_TRUE(uncovered);
  EXPECT_EQ(GameManager::Instance()->currentModeGame, eModeGame::Map);
  EXPECT_EQ(s.world->scenes().loadCount(), 0);
}

TEST(StartupTest, SceneLoadClearsTheNumberedChannel) {
  StartupWorld s;
  s.Shell();
  int heard = 0;
  s.world->Get<EventDispatcher>()->Register(EventID::UpdateData, [&](const std::any&) { ++heard; });
  // The post follows with no step in between, so the listener must be removed inside this call,
  // before the scene changes. Code that needs this event after a load has to register again.
  SceneLoadManager::Instance()->LoadSceneIndex(4);
  s.world->Get<EventDispatcher>()->Post(EventID::UpdateData);
  EXPECT_EQ(heard, 0) << "listeners go before the fade starts";
  s.RunUntil(2.0);
  EXPECT_EQ(s.world->scenes().activeSceneIndex(), 4);
  EXPECT_NE(GameManager::Instance(), nullptr) << "the shell outlives the load";
}
