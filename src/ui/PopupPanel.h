#pragma once
// A panel with a show and a hide state: showing activates it and plays its show effect, hiding
// plays the hide effect and then deactivates it; each raises its notification when done. What
// the effects are (a scale, a sound) comes with the call, so one panel serves several looks.

#include <functional>
#include <string>

#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// How a panel shows or hides: seconds, the scale it comes from / goes to, a sound.
struct PanelAnimation {
  float seconds = 0.25f;
  float fromScale = 0.0f;
  std::string sound;  // none by default
};

class PopupPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainContent;
  engine::Signal<> OnShowDone;
  engine::Signal<> OnHideDone;

  void ShowPopupPanel(const PanelAnimation& info = {});
  void HidePopupPanel(const PanelAnimation& info = {});
  bool IsShowing() const { return showing_; }
  bool IsHiding() const { return hiding_; }
  bool IsShowingOrHiding() const { return showing_ || hiding_; }
  // Remember mainContent's local position / scale as the shown state.
  void UpdateOriginalPos();
  void UpdateOriginalScale();
  engine::Vec2 originalPos() const { return originalPos_; }
  engine::Vec2 originalScale() const { return originalScale_; }

  void Awake() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("mainContent", &PopupPanel::mainContent);
  }

 private:
  engine::GameObject* Content();
  bool showing_ = false, hiding_ = false;
  PanelAnimation last_;
  engine::Vec2 originalPos_{0, 0}, originalScale_{1, 1};
};

}  // namespace game
