#pragma once
// A simulated ad network with the shape of a real one: it is initialised once with an app key,
// loads interstitials and rewarded videos (taking time, sometimes getting no ad), shows a
// banner at a screen position, and plays full-screen ads that end in a callback on the main
// thread. The canvas draws what `banner()` and `fullScreen()` describe and forwards the close
// button; headless runs play each full-screen ad to a scripted outcome instead.
//
// Modes: Instant answers at once (loads always fill, ads end on the next frame), Simulate
// behaves like a live network (load delays, fill rate, countdowns), None never has an ad.
// Nothing is reachable while `online` says no.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"

namespace engine {

enum class AdNetworkMode { Instant, Simulate, None };
enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdBannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// How a full-screen ad ends when no player is there to close it.
enum class AdOutcome { Watched, ClosedEarly, FailedToShow };

const char* ToString(AdNetworkMode mode);
const char* ToString(AdFormat format);
// "instant" | "simulate" | "none"; nullopt for anything else.
std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text);
// A comma-separated list of "watched", "closed" (closed early) and "failed"; nullopt when an
// item is anything else.
std::optional<std::deque<AdOutcome>> ParseAdOutcomes(std::string_view list);

struct AdNetworkOptions {
  AdNetworkMode mode = AdNetworkMode::Simulate;
  // Full-screen ads end by themselves with the scripted outcome (headless runs, tests).
  bool autoPlay = false;
  float fillRate = 0.9f;              // chance that a load gets an ad (Simulate)
  double loadSeconds = 1.5;           // time a load takes (Simulate)
  double retrySeconds = 10;           // wait before loading again after no fill
  double interstitialCloseAfter = 3;  // countdown before the interstitial's close button
  double rewardedSeconds = 5;         // length of a rewarded video
  uint64_t seed = 1;
};

// Per-user ad settings the mediation layer passes on.
struct AdUserSettings {
  bool muted = false;
  bool ageRestricted = false;
  std::string bannerSizing;  // "" = fixed height, "adaptive" = scales with the screen width
};

// A full-screen ad on screen.
struct FullScreenAd {
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  double elapsed = 0;   // real seconds on screen
  double duration = 0;  // interstitial: countdown to the close button; rewarded: video length
  bool muted = false;
  double secondsLeft() const { return duration > elapsed ? duration - elapsed : 0; }
  bool finished() const { return elapsed >= duration; }
  // Interstitials can be closed once the countdown ends; rewarded videos at any time, but
  // they reward only when finished.
  bool closeVisible() const { return format == AdFormat::Rewarded || finished(); }
};

struct BannerState {
  bool requested = false;  // the game wants a banner
  bool visible = false;    // one is loaded and on screen
  AdBannerPosition position = AdBannerPosition::Bottom;
  std::string placement;
  bool adaptive = false;
};

class AdNetwork : public Subsystem {
 public:
  using Done = std::function<void(bool)>;

  explicit AdNetwork(AdNetworkOptions options = {});

  // Internet reachability; unset means online.
  std::function<bool()> online;

  // Starts the network with its app key (kept private: never logged or sent) and begins
  // loading one interstitial and one rewarded video. Later calls do nothing.
  void Initialize(std::string appKey, AdUserSettings settings);
  bool initialized() const { return initialized_; }
  void SetUserSettings(AdUserSettings settings) { settings_ = std::move(settings); }

  void ShowBanner(AdBannerPosition position, std::string placement);
  void HideBanner();
  const BannerState& banner() const { return banner_; }

  bool IsInterstitialReady() const { return interstitial_.ready; }
  void LoadInterstitial();
  // `onClosed(true)` once the ad was shown and closed, `onClosed(false)` when none could be
  // shown. Always called later, from the frame's poll, never inside this call.
  void ShowInterstitial(std::string placement, Done onClosed);

  bool IsRewardedReady() const { return rewarded_.ready; }
  void LoadRewarded();
  // `onResult(true)` only when the video was watched to the end.
  void ShowRewarded(std::string placement, Done onResult);

  // The ad on screen, if any.
  const std::optional<FullScreenAd>& fullScreen() const { return showing_; }
  // The player pressed the full-screen ad's close button (ignored while it is hidden).
  void PressClose();

  // Outcomes for the next full-screen ads in autoPlay; when none is left they are watched.
  void Script(std::deque<AdOutcome> outcomes) { script_ = std::move(outcomes); }

  // Moves loads and the ad on screen forward to real time `now` and delivers callbacks.
  void Advance(double now);
  void PollInput(World& world) override;

  AdNetworkMode mode() const { return options_.mode; }
  const AdNetworkOptions& options() const { return options_; }
  int shownCount(AdFormat format) const;
  // True when the app key given to Initialize equals `key` (tests check the key arrived).
  bool HasAppKey(std::string_view key) const { return initialized_ && appKey_ == key; }

 private:
  struct Slot {
    bool ready = false;
    bool loading = false;
    double readyAt = 0;  // when the load in flight ends
    bool willFill = false;
    double retryAt = -1;  // a new load after no fill
  };
  bool Online() const { return !online || online(); }
  void StartLoad(Slot& slot);
  void AdvanceSlot(Slot& slot);
  void Begin(AdFormat format, std::string placement, Done done);
  void Finish(bool result);
  void Later(std::function<void()> fn) { due_.push_back(std::move(fn)); }

  AdNetworkOptions options_;
  Random random_;
  AdUserSettings settings_;
  std::string appKey_;
  bool initialized_ = false;
  double now_ = 0;
  Slot interstitial_, rewarded_, bannerSlot_;
  BannerState banner_;
  std::optional<FullScreenAd> showing_;
  Done showingDone_;
  std::optional<AdOutcome> showingOutcome_;  // autoPlay
  std::deque<AdOutcome> script_;
  std::deque<std::function<void()>> due_;
  int shownInterstitials_ = 0, shownRewarded_ = 0, shownBanners_ = 0;
};

}  // namespace engine
