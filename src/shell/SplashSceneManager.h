#pragma once
// Drives the start-up scene: the load-step analytics, the splash wait, the connection check
// with its retry panel, the consent question, then the scene of the current mode once the
// progress store reports itself loaded.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class SplashSceneManager : public engine::Component,
                           public engine::WorldSingleton<SplashSceneManager> {
 public:
  float splashSeconds = 4.0f;
  float adGapSeconds = 1.0f;
  float retrySeconds = 0.1f;
  // The splash's loading bar: fills over the splash wait, full when the mode scene loads.
  engine::Ref<engine::Image> loadingFill;
  // Who is asked to show the more-games offer at the end of the splash (not forced): one per
  // world, set before the splash runs.
  using MoreGamesOffer = std::function<void(bool forced, std::function<void()> done)>;
  static MoreGamesOffer& showMoreGamesOffer();
  void Start() override;
  void Update() override;

  // Runs the connection check again after a short wait (the network panel's retry button).
  void CheckRetry();
  // What the splash has done so far, for tests and the debug log.
  const std::vector<std::string>& steps() const { return steps_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("splashSeconds", &SplashSceneManager::splashSeconds);
    b.Field("adGapSeconds", &SplashSceneManager::adGapSeconds);
    b.Field("loadingFill", &SplashSceneManager::loadingFill);
  }

 private:
  engine::Routine Splash();
  engine::Routine Retry();
  engine::Routine Finish();
  void CheckConnection();
  void Track(const std::string& name);

  bool adShownDuringSplash_ = false;
  double startedAt_ = -1;
  bool loadAsked_ = false;
  std::vector<std::string> steps_;
};

}  // namespace game
