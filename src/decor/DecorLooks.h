#pragma once
// Small helpers the city's components share: a one-shot sound by name, and showing or hiding
// whatever a reference names (an object, or the object of a component), ignoring empty ones.

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/AudioManager.h"

namespace game::decor {

inline void PlayShot(const char* name) {
  if (auto* audio = AudioManager::Instance()) audio->Shot(name);
}

template <class T>
void SetShown(const engine::Ref<T>& r, bool on) {
  if (T* c = r.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      c->SetActive(on);
    else
      c->gameObject().SetActive(on);
  }
}

}  // namespace game::decor
