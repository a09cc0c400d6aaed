/*
 * Passes each call on to the engine's skeleton component after checking that it is there.
 * Playback, queries and skins need a skeleton that reports valid() and otherwise do nothing or
 * return false or 0; main time scale, alpha and sorting need only the component. Playing or
 * queuing first gets a track entry, then sets its time scale and hangs the caller's callbacks on
 * that entry through Bind.
 */
#include "shell/SkeletonAnimationPlayer.h"

#include "engine/anim/SkeletonAnimation.h"

namespace game {

namespace {
// Fits the caller's plain callbacks to the entry's signatures: onComplete drops the entry, onEvent
// passes on just the event's name. An empty callback leaves the entry's handler as it was.
void Bind(engine::TrackEntry& e, AnimationCallbacks cb) {
  if (cb.onComplete) {
    auto done = std::move(cb.onComplete);
    e.onComplete = [done](engine::TrackEntry&) { done(); };
  }
  if (cb.onEvent) {
    auto ev = std::move(cb.onEvent);
    e.onEvent = [ev](engine::TrackEntry&, const engine::AnimationEvent& a) { ev(a.name); };
  }
}
}  // namespace

SkeletonAnimationPlayer::SkeletonAnimationPlayer(engine::SkeletonAnimation& skeleton)
    : skeleton_(&skeleton) {}

bool SkeletonAnimationPlayer::SkeletonReady() const { return skeleton_ && skeleton_->valid(); }

bool SkeletonAnimationPlayer::HasAnimation(const std::string& name) const {
  return SkeletonReady() && skeleton_->HasAnimation(name);
}

float SkeletonAnimationPlayer::AnimationDuration(const std::string& name) const {
  return SkeletonReady() ? skeleton_->Duration(name) : 0.0f;
}

void SkeletonAnimationPlayer::PlayAnimation(int track, const std::string& name, bool loop,
                                            float timeScale, bool noMix,
                                            AnimationCallbacks callbacks) {
  if (!SkeletonReady()) return;
  auto e = skeleton_->SetAnimation(track, name, loop);
  // No entry means nothing to set up, so the callbacks are dropped and will not fire.
  if (!e) return;
  e->timeScale = timeScale;
  if (noMix) {
    e->mixDuration = 0;
    e->attachmentThreshold = 1;
  }
  Bind(*e, std::move(callbacks));
}

void SkeletonAnimationPlayer::QueueAnimation(int track, const std::string& name, bool loop,
                                             float timeScale, AnimationCallbacks callbacks) {
  if (!SkeletonReady()) return;
  auto e = skeleton_->AddAnimation(track, name, loop, 0);
  if (!e) return;
  e->timeScale = timeScale;
  Bind(*e, std::move(callbacks));
}

int SkeletonAnimationPlayer::TrackCount() const {
  return SkeletonReady() && skeleton_->state() ? skeleton_->state()->trackCount() : 0;
}

void SkeletonAnimationPlayer::ClearTrack(int track) {
  if (SkeletonReady()) skeleton_->ClearTrack(track);
}

void SkeletonAnimationPlayer::ClearTracks() {
  if (SkeletonReady()) skeleton_->ClearTracks();
}

void SkeletonAnimationPlayer::SetMainTimeScale(float scale) {
  // Applies to the whole component, while SetTrackTimeScale changes only the entry now on one
  // track, and a later entry brings its own scale.
  if (skeleton_) skeleton_->timeScale = scale;
}

void SkeletonAnimationPlayer::SetTrackTimeScale(int track, float scale) {
  if (!SkeletonReady()) return;
  if (auto* e = skeleton_->GetCurrent(track)) e->timeScale = scale;
}

void SkeletonAnimationPlayer::ApplySkins(const std::vector<std::string>& skins) {
  // An empty list keeps the skin now worn.
  if (!SkeletonReady() || skins.empty()) return;
  if (skins.size() == 1)
    skeleton_->SetSkin(skins.front());
  else
    skeleton_->SetSkins(skins);
}

// Without a component the alpha reads as 1, fully opaque.
float SkeletonAnimationPlayer::SkeletonAlpha() const { return skeleton_ ? skeleton_->alpha() : 1; }

void SkeletonAnimationPlayer::SetSkeletonAlpha(float alpha) {
  if (skeleton_) skeleton_->SetAlpha(alpha);
}

void SkeletonAnimationPlayer::SetSortingOrder(int order) {
  if (skeleton_) skeleton_->sortingOrder = order;
}

void SkeletonAnimationPlayer::SetSortingLayer(const std::string& layer) {
  if (skeleton_) skeleton_->sortingLayer = layer;
}

}  // namespace game
