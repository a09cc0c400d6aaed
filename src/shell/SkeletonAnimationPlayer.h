/*
 * Adapts SkeletonPlayer calls to one engine skeleton component that it refers to but does not own.
 * Since the reference can go empty during the adapter's life, each override tests it first and
 * falls back to doing nothing or to a neutral value.
 */
#pragma once
// Plays a character through the engine's skeleton component (SkeletonAnimation).

#include "engine/core/Ref.h"
#include "shell/SkeletonPlayer.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class SkeletonAnimationPlayer final : public SkeletonPlayer {
 public:
  explicit SkeletonAnimationPlayer(engine::SkeletonAnimation& skeleton);
  engine::SkeletonAnimation* skeleton() const { return skeleton_.Get(); }

  // False both when the component is gone and when its skeleton is not valid.
  bool SkeletonReady() const override;
  bool HasAnimation(const std::string& name) const override;
  float AnimationDuration(const std::string& name) const override;
  void PlayAnimation(int track, const std::string& name, bool loop, float timeScale, bool noMix,
                     AnimationCallbacks callbacks) override;
  void QueueAnimation(int track, const std::string& name, bool loop, float timeScale,
                      AnimationCallbacks callbacks) override;
  int TrackCount() const override;
  void ClearTrack(int track) override;
  void ClearTracks() override;
  void SetMainTimeScale(float scale) override;
  void SetTrackTimeScale(int track, float scale) override;
  void ApplySkins(const std::vector<std::string>& skins) override;
  float SkeletonAlpha() const override;
  void SetSkeletonAlpha(float alpha) override;
  void SetSortingOrder(int order) override;
  void SetSortingLayer(const std::string& layer) override;

 private:
  // A Ref rather than a raw pointer, so that a destroyed component reads as null.
  engine::Ref<engine::SkeletonAnimation> skeleton_;
};

}  // namespace game
