#pragma once
// What the game's characters need from a skeletal animation: named animations on
// tracks with loop flag, time scale and mixing, queued animations, completion and event
// callbacks, skins, sorting and alpha. CharacterAnimationController plays through this
// interface, so the characters do not depend on one skeleton runtime; the skeleton component
// of the engine implements it through an adapter, and tests use a scripted one.

#include <functional>
#include <string>
#include <vector>

namespace game {

struct AnimationCallbacks {
  std::function<void()> onComplete;                 // each time the animation completes
  std::function<void(const std::string&)> onEvent;  // a named event of the animation
};

class SkeletonPlayer {
 public:
  virtual ~SkeletonPlayer() = default;
  // The skeleton is built and can play.
  virtual bool SkeletonReady() const = 0;
  virtual bool HasAnimation(const std::string& name) const = 0;
  // Duration in seconds, 0 when the animation is missing.
  virtual float AnimationDuration(const std::string& name) const = 0;
  // Starts `name` on `track` at once; with noMix it replaces the previous pose without a
  // blend. Callbacks belong to this entry only.
  virtual void PlayAnimation(int track, const std::string& name, bool loop, float timeScale,
                             bool noMix, AnimationCallbacks callbacks) = 0;
  // Queues `name` on `track` after what plays there.
  virtual void QueueAnimation(int track, const std::string& name, bool loop, float timeScale,
                              AnimationCallbacks callbacks) = 0;
  virtual int TrackCount() const = 0;
  virtual void ClearTrack(int track) = 0;
  virtual void ClearTracks() = 0;
  virtual void SetMainTimeScale(float scale) = 0;
  virtual void SetTrackTimeScale(int track, float scale) = 0;
  virtual void ApplySkins(const std::vector<std::string>& skins) = 0;
  virtual float SkeletonAlpha() const = 0;
  virtual void SetSkeletonAlpha(float alpha) = 0;
  virtual void SetSortingOrder(int order) = 0;
  virtual void SetSortingLayer(const std::string& layer) = 0;
};

}  // namespace game
