#pragma once
// The thin layer over a character's skeleton that every actor (heroes, enemies, prisoners, …)
// plays its named animations through (track 0 for everything). It also turns the animation events
// "bomb" and "attack" into the numbered events BoomDelay and AttackPlayer, which every listener
// receives.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SkeletonPlayer;
class SkeletonAnimationPlayer;

class CharacterAnimationController : public engine::Component {
 public:
  // The object whose component plays the skeleton (a SkeletonPlayer); the controller's own
  // object when none is set.
  engine::Ref<engine::GameObject> characterSkeleton;
  std::string currentAnimationState;

  using Action = std::function<void()>;

  CharacterAnimationController();
  ~CharacterAnimationController() override;
  void Awake() override;
  void Update() override;

  void SetAnimation(const std::string& name, bool loop, float timeScale = 1, Action onComplete = {},
                    bool nullMix = false);
  void SetAnimationWithLoopCount(const std::string& name, bool loop, float timeScale,
                                 Action onComplete);
  void SetAnimationWithEvent(const std::string& name, bool loop, float timeScale, Action onEvent,
                             Action onComplete);
  void AddAnimation(const std::string& name, bool loop, int trackIndex, float timeScale = 1,
                    Action onComplete = {});
  // Apply a skin (the weapon index picks nothing more so far) or a combination, as
  // soon as the skeleton exists.
  void SetSkin(const std::string& skinName, int indexWeapon = 0);
  void SetSkinMix(std::vector<std::string> skins);
  void SetOrderLayer(int order);
  void SetSortingLayer(const std::string& layer);
  float GetTimeDurationAnimation(const std::string& name) const;
  void SetTimeScaleMain(float scale);
  void SetTimeScaleCurrentAnim(float scale);
  void ClearTrack();
  void ClearTrack(int track);
  void ClearTrackAdd();
  void SetOpacity(float alpha);
  void SetFadeOpacity(float alpha);

  SkeletonPlayer* player() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("characterSkeleton", &CharacterAnimationController::characterSkeleton);
  }

 private:
  void Play(const std::string& name, bool loop, float timeScale, Action onComplete, Action onEvent,
            bool nullMix);
  void OnAnimationEvent(const std::string& eventName);

  mutable std::unique_ptr<SkeletonAnimationPlayer> adapter_;
  std::vector<std::string> pendingSkins_;
  bool fading_ = false;
  float fadeTarget_ = 1;
};

}  // namespace game
