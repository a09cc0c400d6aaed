#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <SDL.h>

#include "app/StopSignal.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/render/Renderer.h"
#include "shell/GameManager.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"
#include "shell/RemoteConfigStore.h"

namespace app {

namespace {
// A headless run with no limit still ends: long enough for the start-up and a level.
constexpr double kDefaultHeadlessSeconds = 30.0;
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {
  engine::WorldOptions wo;
  if (!options_.dataRoot.empty()) wo.dataRoot = options_.dataRoot;
  wo.seed = options_.seed;
  wo.headless = options_.headless;
  world_ = std::make_unique<engine::World>(wo);
  InstallServices(*world_, options_);
}

Application::~Application() = default;

int Application::Run() {
  if (options_.listNotifications) {
    auto* notifications = world_->Get<engine::LocalNotifications>();
    std::fputs(notifications ? notifications->Describe().c_str() : "no notification service\n",
               stdout);
    return 0;
  }
  StopSignal stop;
  if (int code = Start()) return code;
  int code = options_.headless ? RunHeadless() : RunWindowed();
  if (int signal = StopSignal::Received()) {
    std::printf("run stopped by signal %d\n", signal);
    return StopSignal::ExitCode(signal);
  }
  return ReportScreenshots() ? code : (code ? code : 1);
}

int Application::Start() {
  auto* renderer = world_->Get<engine::Renderer>();
  if (renderer && !renderer->ok()) {
    engine::Debug::LogError("Cannot draw: " + renderer->error() +
                            (options_.headless ? "" : " (try --headless)"));
    return 1;
  }
  if (!options_.script.empty()) {
    std::string error;
    auto script = engine::ScriptedInput::Load(options_.script, error);
    if (!script) {
      engine::Debug::LogError("Bad input script: " + error);
      return 2;
    }
    if (auto* input = world_->Get<engine::Input>()) input->SetScript(std::move(*script));
  }
  auto r = world_->scenes().LoadSceneNow(0);
  if (!r) {
    engine::Debug::LogError("Cannot start: " + r.error().Describe());
    return 1;
  }
  if (!options_.level.empty() && !PlayOneLevel()) return 1;
  return 0;
}

bool Application::PlayOneLevel() {
  // The option was checked for shape (MODE-LEVEL, numbers) when it was parsed.
  auto entry = game::LevelEntry::Parse(options_.level + "-0");
  std::string path = entry ? game::LoadLevel::LevelPath(entry->mode, entry->level) : std::string();
  if (path.empty()) {
    engine::Debug::LogError("--level " + options_.level + ": mode " +
                            std::to_string(entry ? entry->mode : 0) + " has no levels to play");
    return false;
  }
  if (!world_->resources().Exists(path)) {
    engine::Debug::LogError("--level " + options_.level + ": there is no such level (no template " +
                            path + " under " + world_->resources().root().string() + ")");
    return false;
  }
  // The campaign becomes that one level; the start-up then opens its mode's scene and the
  // loader places it.
  auto* config = game::RemoteConfigStore::Instance();
  if (!config) return false;
  if (auto* gm = game::GameManager::Instance()) gm->directLevel = true;
  engine::Json values;
  values["levelConfig"]["Lv"] = engine::Json::array({entry->ToString()});
  config->Apply(values);
  return true;
}

void Application::OpenCityOnce() {
  if (!options_.city || cityOpened_) return;
  int scene = world_->scenes().activeSceneIndex();
  if (scene <= 0 || scene == static_cast<int>(game::eModeGame::Map)) return;
  cityOpened_ = true;
  if (auto* gm = game::GameManager::Instance()) gm->ChangeAndGoTModeGame(game::eModeGame::Map);
}

void Application::RequestDueScreenshots(double nextFrameSeconds) {
  auto* renderer = world_->Get<engine::Renderer>();
  if (!renderer) return;
  double frameEnd = world_->time().unscaledTime + nextFrameSeconds;
  for (size_t i = 0; i < options_.screenshots.size(); ++i) {
    if (shotsRequested_.size() <= i) shotsRequested_.resize(options_.screenshots.size());
    if (shotsRequested_[i] || options_.screenshots[i].atSeconds > frameEnd + 1e-9) continue;
    shotsRequested_[i] = true;
    renderer->RequestScreenshot(options_.screenshots[i].file);
  }
}

bool Application::ReportScreenshots() {
  bool ok = true;
  for (size_t i = 0; i < options_.screenshots.size(); ++i)
    if (i >= shotsRequested_.size() || !shotsRequested_[i]) {
      engine::Debug::LogError("Screenshot " + options_.screenshots[i].file +
                              " not taken: the run ended before " +
                              std::to_string(options_.screenshots[i].atSeconds) + " s");
      ok = false;
    }
  if (auto* renderer = world_->Get<engine::Renderer>())
    for (const std::string& e : renderer->screenshotResults()) ok = ok && e.empty();
  return ok;
}

int Application::RunHeadless() {
  auto& time = world_->time();
  // Without a limit, a run that takes screenshots or plays a script ends after the last of them.
  double limit = kDefaultHeadlessSeconds;
  if (options_.maxSeconds) {
    limit = *options_.maxSeconds;
  } else if (options_.frames) {
    limit = 1e18;
  } else if (!options_.screenshots.empty()) {
    limit = 0;
    for (auto& s : options_.screenshots) limit = std::max(limit, s.atSeconds);
    if (auto* input = world_->Get<engine::Input>(); input && input->script())
      limit = std::max(limit, input->script()->duration());
    limit += world_->options().headlessFrameSeconds;
  }
  // The limits count every frame of the run, paused ones too (a paused world's clocks and
  // frame count stand still, and a run that only waited would never end).
  int64_t frames = options_.frames.value_or(INT64_MAX);
  const double frameSeconds = world_->options().headlessFrameSeconds;
  int64_t runFrames = 0;
  double runSeconds = 0;
  // While a download is under way the game clock keeps pace with real time, as a player's
  // would: otherwise a headless run gives up on an answer (a splash that waits five seconds for a
  // picture) long before the network could have sent it.
  auto* http = world_->Get<engine::HttpClient>();
  using Clock = std::chrono::steady_clock;
  std::optional<std::pair<Clock::time_point, double>> pacedSince;
  while (!world_->quitRequested() && !StopSignal::Received() && runFrames < frames &&
         runSeconds < limit - 1e-9) {
    if (http && http->pending() > 0) {
      if (!pacedSince) pacedSince.emplace(Clock::now(), runSeconds);
      auto due =
          pacedSince->first + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(runSeconds - pacedSince->second));
      std::this_thread::sleep_until(due);
    } else {
      pacedSince.reset();
    }
    RequestDueScreenshots(frameSeconds);
    OpenCityOnce();
    world_->StepHeadless();
    ++runFrames;
    runSeconds += frameSeconds;
  }
  std::printf("headless run ended after %lld frames, %.2f s of game clock, scene %d (%s)\n",
              static_cast<long long>(time.frameCount), time.unscaledTime,
              world_->scenes().activeSceneIndex(), world_->scenes().activeSceneName().c_str());
  return 0;
}

void Application::BeginWindowed() {
  if (auto* input = world_->Get<engine::Input>()) input->EnableSdlEvents(true);
}

bool Application::StepWindowed(double dt) {
  auto& time = world_->time();
  int64_t frames = options_.frames.value_or(INT64_MAX);
  double limit = options_.maxSeconds.value_or(1e18);
  // As headless: paused frames count towards the limits.
  if (world_->quitRequested() || StopSignal::Received() || windowedFrames_ >= frames ||
      windowedSeconds_ >= limit - 1e-9)
    return false;
  RequestDueScreenshots(std::min<double>(dt, time.maximumDeltaTime));
  OpenCityOnce();
  world_->Step(dt);
  ++windowedFrames_;
  windowedSeconds_ += std::min<double>(dt, time.maximumDeltaTime);
  return true;
}

int Application::RunWindowed() {
  BeginWindowed();
  const double freq = double(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  for (;;) {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / freq;
    last = now;
    if (!StepWindowed(dt)) break;
    // Paused (unfocused, minimised): vsync may not throttle a hidden window.
    if (world_->paused()) SDL_Delay(30);
  }
  return 0;
}

}  // namespace app
