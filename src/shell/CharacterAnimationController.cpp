/*
 * Passes animation, skin, sorting and opacity requests to whichever SkeletonPlayer player() finds
 * at that moment, so a skeleton that appears late is still picked up. The Set animation calls
 * share Play, which uses track 0, while AddAnimation queues on a track the caller picks. Work that
 * cannot finish at once waits for Update: skins requested before the skeleton is ready, and fades.
 * Events from the clips come back through OnAnimationEvent, which posts them to the world's
 * dispatcher.
 */
#include "shell/CharacterAnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "shell/EventID.h"
#include "shell/SkeletonAnimationPlayer.h"
#include "shell/SkeletonPlayer.h"

namespace game {

// A component that is itself a SkeletonPlayer wins over the engine's skeleton. The result is null
// when the object has neither, so callers check it.
SkeletonPlayer* CharacterAnimationController::player() const {
  engine::GameObject* go = characterSkeleton ? characterSkeleton.Get() : &gameObject();
  for (auto& c : go->components())
    if (auto* p = dynamic_cast<SkeletonPlayer*>(c.get()); p && !c->IsDestroying()) return p;
  // The engine's skeleton, through an adapter made when first needed.
  auto* skel = go->GetComponent<engine::SkeletonAnimation>();
  if (!skel) return nullptr;
  // The adapter is reused while the skeleton stays the same. A different skeleton replaces it and
  // destroys the old one, so fetch the player anew instead of storing the pointer.
  if (!adapter_ || adapter_->skeleton() != skel)
    adapter_ = std::make_unique<SkeletonAnimationPlayer>(*skel);
  return adapter_.get();
}

// Defined here because destroying adapter_ needs the full SkeletonAnimationPlayer type, which the
// header only declares.
CharacterAnimationController::CharacterAnimationController() = default;
CharacterAnimationController::~CharacterAnimationController() = default;

void CharacterAnimationController::Awake() {}

void CharacterAnimationController::Update() {
  SkeletonPlayer* p = player();
  if (!p) return;
  if (!pendingSkins_.empty() && p->SkeletonReady()) {
    p->ApplySkins(pendingSkins_);
    pendingSkins_.clear();
  }
  if (fading_) {
    float a = p->SkeletonAlpha();
    // Covers a share of the remaining gap each frame, about 1/30 at 60 frames per second. The cap
    // at 1 stops a frame longer than half a second from overshooting.
    a += (fadeTarget_ - a) * std::min(1.0f, 2.0f * time().deltaTime);
    // The easing only creeps towards its target, so the last 0.05 is snapped to end the fade;
    // going from 1 to 0 takes about 1.5 seconds.
    if (std::abs(fadeTarget_ - a) < 0.05f) {
      a = fadeTarget_;
      fading_ = false;
    }
    p->SetSkeletonAlpha(a);
  }
}

void CharacterAnimationController::OnAnimationEvent(const std::string& eventName) {
  auto* channel = world().Get<EventDispatcher>();
  if (!channel) return;
  if (eventName == "bomb") channel->Post(EventID::BoomDelay);
  if (eventName == "attack") channel->Post(EventID::AttackPlayer);
}

void CharacterAnimationController::Play(const std::string& name, bool loop, float timeScale,
                                        Action onComplete, Action onEvent, bool nullMix) {
  // Recorded before the checks, so it holds the last name requested even if no clip started.
  currentAnimationState = name;
  SkeletonPlayer* p = player();
  // An unknown clip leaves the current one running, and onComplete is not called.
  if (!p || !p->HasAnimation(name)) return;
  AnimationCallbacks cb;
  cb.onComplete = std::move(onComplete);
  // The callback is handed to the player and may outlive this controller, so it holds a Ref and
  // not a bare pointer.
  engine::Ref<CharacterAnimationController> self(this);
  cb.onEvent = [self, onEvent = std::move(onEvent)](const std::string& e) {
    // Runs for every event whatever its name. The Ref is tested afterwards because this call may
    // destroy the controller.
    if (onEvent) onEvent();
    if (self) self->OnAnimationEvent(e);
  };
  p->PlayAnimation(0, name, loop, timeScale, nullMix, std::move(cb));
}

void CharacterAnimationController::SetAnimation(const std::string& name, bool loop, float timeScale,
                                                Action onComplete, bool nullMix) {
  Play(name, loop, timeScale, std::move(onComplete), {}, nullMix);
}

void CharacterAnimationController::SetAnimationWithLoopCount(const std::string& name, bool loop,
                                                             float timeScale, Action onComplete) {
  Play(name, loop, timeScale, std::move(onComplete), {}, false);
}

void CharacterAnimationController::SetAnimationWithEvent(const std::string& name, bool loop,
                                                         float timeScale, Action onEvent,
                                                         Action onComplete) {
  Play(name, loop, timeScale, std::move(onComplete), std::move(onEvent), false);
}

void CharacterAnimationController::AddAnimation(const std::string& name, bool loop, int trackIndex,
                                                float timeScale, Action onComplete) {
  SkeletonPlayer* p = player();
  if (!p || !p->HasAnimation(name)) return;
  AnimationCallbacks cb;
  cb.onComplete = std::move(onComplete);
  engine::Ref<CharacterAnimationController> self(this);
  cb.onEvent = [self](const std::string& e) {
    if (self) self->OnAnimationEvent(e);
  };
  // Queuing leaves currentAnimationState as it was.
  p->QueueAnimation(trackIndex, name, loop, timeScale, std::move(cb));
}

void CharacterAnimationController::SetSkin(const std::string& skinName, int indexWeapon) {
  (void)indexWeapon;
  SetSkinMix({skinName});
}

void CharacterAnimationController::SetSkinMix(std::vector<std::string> skins) {
  SkeletonPlayer* p = player();
  if (p && p->SkeletonReady()) {
    p->ApplySkins(skins);
    // Drops an older waiting mix, which Update would otherwise apply over this one.
    pendingSkins_.clear();
  } else {
    pendingSkins_ = std::move(skins);  // applied once the skeleton exists
  }
}

void CharacterAnimationController::SetOrderLayer(int order) {
  if (auto* p = player()) p->SetSortingOrder(order);
}

void CharacterAnimationController::SetSortingLayer(const std::string& layer) {
  if (auto* p = player()) p->SetSortingLayer(layer);
}

float CharacterAnimationController::GetTimeDurationAnimation(const std::string& name) const {
  auto* p = player();
  return p ? p->AnimationDuration(name) : 0.0f;
}

void CharacterAnimationController::SetTimeScaleMain(float scale) {
  if (auto* p = player()) p->SetMainTimeScale(scale);
}

void CharacterAnimationController::SetTimeScaleCurrentAnim(float scale) {
  if (auto* p = player()) p->SetTrackTimeScale(0, scale);
}

void CharacterAnimationController::ClearTrack() {
  if (auto* p = player()) p->ClearTracks();
  currentAnimationState.clear();
}

void CharacterAnimationController::ClearTrack(int track) {
  if (auto* p = player()) p->ClearTrack(track);
}

// Keeps the main animation on track 0: with three tracks it clears 2, then 1.
void CharacterAnimationController::ClearTrackAdd() {
  if (auto* p = player())
    for (int t = p->TrackCount() - 1; t > 0; --t) p->ClearTrack(t);
}

void CharacterAnimationController::SetOpacity(float alpha) {
  // Without this, the next Update would pull the alpha back towards fadeTarget_.
  fading_ = false;
  if (auto* p = player()) p->SetSkeletonAlpha(alpha);
}

void CharacterAnimationController::SetFadeOpacity(float alpha) {
  // The fade starts from the alpha the skeleton has at the next Update, so a call during a fade
  // just redirects it.
  fadeTarget_ = alpha;
  fading_ = true;
}

}  // namespace game
