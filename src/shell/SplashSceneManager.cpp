/*
 * Runs the splash screen: wait, check the connection, go through consent, then load the first
 * scene. Start launches the Splash routine, which ends in CheckConnection; that stops at the
 * network panel or goes on to Finish, which picks the scene. Meanwhile Update fills the loading
 * bar from the elapsed time and loadAsked_.
 */
#include "shell/SplashSceneManager.h"

#include <algorithm>

#include "engine/canvas/Image.h"
#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/NetworkManager.h"
#include "shell/PlatformAccess.h"
#include "shell/SceneLoadManager.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

namespace {
// Held as a world service, so an offer set in one world is not seen in another.
struct MoreGamesOfferHook : engine::WorldService<MoreGamesOfferHook> {
  SplashSceneManager::MoreGamesOffer show;
};
}  // namespace

SplashSceneManager::MoreGamesOffer& SplashSceneManager::showMoreGamesOffer() {
  return MoreGamesOfferHook::Instance().show;
}

void SplashSceneManager::Start() {
  startedAt_ = time().unscaledTime;
  StartRoutine("Splash", Splash());
}

void SplashSceneManager::Update() {
  auto* fill = loadingFill.Get();
  if (!fill || startedAt_ < 0) return;
  // Most of the bar is the splash wait; the last tenth waits for the progress store and the load.
  double expected = std::max(0.1, double(splashSeconds + adGapSeconds));
  // With 3 s of splash and a 2 s gap, 2.5 s in gives 0.45; the bar stops at 0.9 until loadAsked_
  // is set.
  float f = float(std::clamp((time().unscaledTime - startedAt_) / expected, 0.0, 1.0)) * 0.9f;
  fill->SetFillAmount(loadAsked_ ? 1.0f : std::max(fill->fillAmount(), f));
}

void SplashSceneManager::Track(const std::string& name) {
  steps_.push_back(name);
  TrackingManager::Track(name);
}

engine::Routine SplashSceneManager::Splash() {
  Track("load_step_1");
  co_await engine::Wait::RealSeconds(splashSeconds);
  Track("load_step_2");
  auto* links = world().Get<PlatformLinks>();
  // Asked after the splash wait, so an ad shown in that time counts; it then spares the gap and,
  // in Finish, the offer.
  adShownDuringSplash_ = links && links->appOpenAdShown && links->appOpenAdShown();
  if (!adShownDuringSplash_) {
    Track("load_step_3");
    co_await engine::Wait::RealSeconds(adGapSeconds);
    Track("load_step_4");
  }
  CheckConnection();
}

void SplashSceneManager::CheckConnection() {
  if (!HasInternet(world())) {
    steps_.push_back("network_panel");
    if (auto* panel = NetworkManager::Instance()) panel->ShowPanel();
    // The sequence stops here; CheckRetry takes it up again with this same test.
    return;
  }
  auto* links = world().Get<PlatformLinks>();
  // Consent may answer after this object is gone, so next tests the Ref before starting Finish.
  engine::Ref<SplashSceneManager> self(this);
  auto next = [self] {
    if (auto* s = self.Get()) s->StartRoutine("Finish", s->Finish());
  };
  if (links && links->consentThen) {
    links->consentThen(next);
  } else {
    next();
  }
}

void SplashSceneManager::CheckRetry() { StartRoutine("Retry", Retry()); }

engine::Routine SplashSceneManager::Retry() {
  co_await engine::Wait::RealSeconds(retrySeconds);
  CheckConnection();
}

engine::Routine SplashSceneManager::Finish() {
  Track("load_scene_start");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic("BGMenu");
  if (!adShownDuringSplash_ && showMoreGamesOffer()) showMoreGamesOffer()(false, [] {});
  // Progress must be loaded first, since the choice of scene below reads LevelPlayUnlocked().
  co_await engine::Wait::Until([] { return UserConfig::Instance().configLoaded; });
  auto* gm = GameManager::Instance();
  // With a separate home, a player who has finished a level starts at the home; the very
  // first level goes straight in, as it does without one.
  if (TransitionMenu::HasSeparateHome() && UserConfig::Instance().LevelPlayUnlocked() > 0) {
    steps_.push_back("load_scene_home");
    loadAsked_ = true;
    if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneHome();
    co_return;
  }
  // The mode's number doubles as the scene index; without a GameManager it is PullThePin's.
  int mode = gm ? static_cast<int>(gm->currentModeGame) : static_cast<int>(eModeGame::PullThePin);
  steps_.push_back("load_scene_" + std::to_string(mode));
  loadAsked_ = true;
  if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneIndex(mode);
}

}  // namespace game
