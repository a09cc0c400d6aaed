#pragma once
// A screen of which at most one exists, reached through T::Instance() while it is alive (the
// in-game menu, the currency bar). Derive as `class IngameMenu : public SingletonUI<IngameMenu>`.

#include "shell/BaseUIMenu.h"

namespace game {

template <class T>
class SingletonUI : public BaseUIMenu {
 public:
  static T* Instance() { return instance_; }

  void Awake() override {
    BaseUIMenu::Awake();
    instance_ = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace game
