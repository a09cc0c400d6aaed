/*
 * Simulates ad loading and playback as a small state machine driven by Advance. Each format has a
 * slot that goes from loading to ready, or to a timed retry; showing a full-screen ad empties its
 * slot and starts the next load. Begin puts the ad on screen, and either PressClose or a preset
 * outcome in Advance ends it through Finish, which runs the callback. Requests that cannot be
 * served queue a false answer for the next poll. Time moves only in Advance, so delays count from
 * the last poll.
 */
#include "engine/platform/AdNetwork.h"

#include "engine/core/World.h"

namespace engine {

const char* ToString(AdNetworkMode mode) {
  switch (mode) {
    case AdNetworkMode::Instant:
      return "instant";
    case AdNetworkMode::Simulate:
      return "simulate";
    case AdNetworkMode::None:
      return "none";
  }
  return "?";
}

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text) {
  // Compares against the printed names, so parsing and printing stay in step. The match is
  // case-sensitive.
  for (auto m : {AdNetworkMode::Instant, AdNetworkMode::Simulate, AdNetworkMode::None})
    if (text == ToString(m)) return m;
  return std::nullopt;
}

std::optional<std::deque<AdOutcome>> ParseAdOutcomes(std::string_view list) {
  std::deque<AdOutcome> out;
  size_t begin = 0;
  // The <= lets an empty last item be seen and refused: for "watched," begin becomes 8, equal to
  // the size, and the result is nullopt. An empty list is refused the same way.
  while (begin <= list.size()) {
    size_t comma = list.find(',', begin);
    std::string_view item = list.substr(
        begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    if (item == "watched")
      out.push_back(AdOutcome::Watched);
    else if (item == "closed")
      out.push_back(AdOutcome::ClosedEarly);
    else if (item == "failed")
      out.push_back(AdOutcome::FailedToShow);
    else
      return std::nullopt;
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return out;
}

AdNetwork::AdNetwork(AdNetworkOptions options) : options_(options), random_(options.seed) {}

void AdNetwork::Initialize(std::string appKey, AdUserSettings settings) {
  if (initialized_) return;
  // Must be set before the loads, since StartLoad does nothing until it is.
  initialized_ = true;
  appKey_ = std::move(appKey);
  settings_ = std::move(settings);
  StartLoad(interstitial_);
  StartLoad(rewarded_);
}

void AdNetwork::StartLoad(Slot& slot) {
  // Keeps each slot to one load in flight or one ad in stock, so repeated load calls are harmless.
  if (!initialized_ || slot.loading || slot.ready) return;
  slot.retryAt = -1;
  if (options_.mode == AdNetworkMode::None) return;  // never any ad, no point in retrying
  if (!Online()) {
    slot.retryAt = now_ + options_.retrySeconds;
    return;
  }
  if (options_.mode == AdNetworkMode::Instant) {
    slot.ready = true;
    return;
  }
  slot.loading = true;
  slot.readyAt = now_ + options_.loadSeconds;
  // Whether the load fills is drawn once at its start but takes effect only when it ends.
  slot.willFill = random_.value() < options_.fillRate;
}

void AdNetwork::AdvanceSlot(Slot& slot) {
  if (slot.loading && now_ >= slot.readyAt) {
    slot.loading = false;
    // Going offline before the load ends loses the ad even if it would have filled. With the
    // defaults, a load started at 0 ends at 1.5, and if it fails then the retry is due at 11.5.
    if (slot.willFill && Online())
      slot.ready = true;
    else
      slot.retryAt = now_ + options_.retrySeconds;
  }
  // A negative retryAt means no retry is waiting.
  if (!slot.ready && !slot.loading && slot.retryAt >= 0 && now_ >= slot.retryAt) StartLoad(slot);
}

void AdNetwork::ShowBanner(AdBannerPosition position, std::string placement) {
  banner_.requested = true;
  banner_.position = position;
  banner_.placement = std::move(placement);
  banner_.adaptive = settings_.bannerSizing == "adaptive";
  StartLoad(bannerSlot_);
  // Shows the banner at once if one is loaded; otherwise Advance does so later. The banner slot is
  // not emptied by showing, so hiding and showing again needs no new load.
  if (bannerSlot_.ready && Online() && !banner_.visible) {
    banner_.visible = true;
    ++shownBanners_;
  }
}

void AdNetwork::HideBanner() {
  banner_.requested = false;
  banner_.visible = false;
}

void AdNetwork::LoadInterstitial() { StartLoad(interstitial_); }
void AdNetwork::LoadRewarded() { StartLoad(rewarded_); }

void AdNetwork::ShowInterstitial(std::string placement, Done onClosed) {
  if (showing_ || !interstitial_.ready || !Online()) {
    Later([cb = std::move(onClosed)] {
      if (cb) cb(false);
    });
    LoadInterstitial();
    return;
  }
  // Cleared before the reload below, because StartLoad refuses a slot that is still ready.
  interstitial_.ready = false;
  ++shownInterstitials_;
  Begin(AdFormat::Interstitial, std::move(placement), std::move(onClosed));
  LoadInterstitial();
}

void AdNetwork::ShowRewarded(std::string placement, Done onResult) {
  if (showing_ || !rewarded_.ready || !Online()) {
    Later([cb = std::move(onResult)] {
      if (cb) cb(false);
    });
    LoadRewarded();
    return;
  }
  rewarded_.ready = false;
  ++shownRewarded_;
  Begin(AdFormat::Rewarded, std::move(placement), std::move(onResult));
  LoadRewarded();
}

void AdNetwork::Begin(AdFormat format, std::string placement, Done done) {
  AdOutcome outcome = AdOutcome::Watched;
  if (!script_.empty()) {
    outcome = script_.front();
    script_.pop_front();
  }
  // An ad that fails to show never reaches showing_, so no close is awaited; its callback gets
  // false from the queue.
  if (outcome == AdOutcome::FailedToShow &&
      (options_.autoPlay || options_.mode == AdNetworkMode::Instant)) {
    Later([cb = std::move(done)] {
      if (cb) cb(false);
    });
    return;
  }
  FullScreenAd ad;
  ad.format = format;
  ad.placement = std::move(placement);
  ad.muted = settings_.muted;
  // In Instant mode the duration stays 0, so the ad is finished at the next Advance.
  if (options_.mode != AdNetworkMode::Instant)
    ad.duration =
        format == AdFormat::Rewarded ? options_.rewardedSeconds : options_.interstitialCloseAfter;
  showing_ = std::move(ad);
  showingDone_ = std::move(done);
  showingOutcome_.reset();
  // With no outcome stored, the ad stays up until PressClose.
  if (options_.autoPlay || options_.mode == AdNetworkMode::Instant) showingOutcome_ = outcome;
}

void AdNetwork::Finish(bool result) {
  // The callback is taken out and the state cleared before it runs, so it can show another ad at
  // once without that ad being wiped afterwards.
  Done done = std::move(showingDone_);
  showingDone_ = nullptr;
  showing_.reset();
  showingOutcome_.reset();
  if (done) done(result);
}

void AdNetwork::PressClose() {
  if (!showing_ || !showing_->closeVisible()) return;
  bool rewarded = showing_->format == AdFormat::Rewarded;
  // Closing a 5-second video after 3 seconds yields false. An interstitial gets here only after
  // its countdown, so it yields true.
  Finish(rewarded ? showing_->finished() : true);
}

void AdNetwork::Advance(double now) {
  // A clock that steps back adds no screen time to the ad.
  double dt = now > now_ ? now - now_ : 0;
  now_ = now;
  AdvanceSlot(interstitial_);
  AdvanceSlot(rewarded_);
  AdvanceSlot(bannerSlot_);
  if (banner_.requested) {
    bool show = bannerSlot_.ready && Online();
    // Counts each appearance, including a return after the connection was lost.
    if (show && !banner_.visible) ++shownBanners_;
    banner_.visible = show;
  }
  if (showing_) {
    showing_->elapsed += dt;
    if (showingOutcome_) {
      bool rewarded = showing_->format == AdFormat::Rewarded;
      if (*showingOutcome_ == AdOutcome::ClosedEarly && rewarded) {
        // A scripted early close comes at half the video, 2.5 of 5 seconds. Interstitials ignore
        // it and run out their countdown.
        if (showing_->elapsed >= showing_->duration / 2) Finish(false);
      } else if (showing_->finished()) {
        Finish(true);
      }
    }
  }
  // Answers queued by calls since the last poll; answers they queue wait for the next one.
  // (Moving an empty deque out still allocates a fresh one: most polls have nothing due.)
  if (due_.empty()) return;
  auto due = std::move(due_);
  // A moved-from deque has unspecified contents, so it is emptied before callbacks can queue new
  // answers into it.
  due_.clear();
  for (auto& fn : due) fn();
}

void AdNetwork::PollInput(World& world) { Advance(world.time().unscaledTime); }

int AdNetwork::shownCount(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return shownBanners_;
    case AdFormat::Interstitial:
      return shownInterstitials_;
    case AdFormat::Rewarded:
      return shownRewarded_;
  }
  return 0;
}

}  // namespace engine
