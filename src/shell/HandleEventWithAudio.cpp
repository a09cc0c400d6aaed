/*
 * Ties a skeleton's animation events to the footstep sound. Start first makes sure that the
 * skeleton exists, initialises and knows the event, and only then subscribes the listener that
 * plays the sound.
 */
#include "shell/HandleEventWithAudio.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "shell/AudioManager.h"

namespace game {

void HandleEventWithAudio::Start() {
  auto* skeleton = GetComponent<engine::SkeletonAnimation>();
  if (!skeleton) {
    engine::Debug::LogError("HandleEventWithAudio on \"" + gameObject().name() +
                            "\" needs a SkeletonAnimation");
    return;
  }
  // The event names below are read from the skeleton's data, so it has to be initialised first. If
  // that fails, this component subscribes to nothing and adds no message of its own.
  if (!skeleton->Initialize() || !skeleton->valid()) return;
  const auto& names = skeleton->skeleton()->data().eventNames;
  if (std::find(names.begin(), names.end(), eventName) == names.end()) {
    engine::Debug::LogWarning("HandleEventWithAudio on \"" + gameObject().name() +
                              "\": the skeleton has no event \"" + eventName + "\"");
    return;
  }
  // Bound to our lifetime: the listener goes with us.
  skeleton->onEvent.Connect(
      [this](engine::TrackEntry&, const engine::AnimationEvent& e) {
        if (e.name != eventName) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("PlayerRun", 1, 0);
      },
      LifetimeToken());
}

}  // namespace game
