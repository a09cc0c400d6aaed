#pragma once
// The full-screen fade between scenes: "TransitionMaskIn" covers the screen, "TransitionMaskOut"
// uncovers it. The mask and logo images are chosen per mode; each end of an animation calls
// its remembered callback once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class TransitionFX : public engine::Component, public engine::WorldSingleton<TransitionFX> {
 public:
  using Callback = std::function<void()>;

  // Images (sprite names) per mode index and the two overlay objects that show them.
  std::vector<std::string> listMask;
  std::vector<std::string> listLogo;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> logo;
  float coverSeconds = 0.35f;
  float uncoverSeconds = 0.35f;

  void StartFade(Callback onCovered);
  void EndFade(Callback onUncovered);
  void EndStartFadeAction();
  void EndFadeAction();

  // 0 = screen clear, 1 = fully covered.
  float cover() const { return cover_; }
  bool isFading() const { return fading_; }
  const std::string& currentState() const { return state_; }
  // Index of listMask/listLogo in use, or -1 while none was chosen.
  int imageIndex() const { return imageIndex_; }
  // Drawn by the canvas overlay (set by the screen that shows the fade).
  std::function<void(float cover, int imageIndex)> onCoverChanged;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("listMask", &TransitionFX::listMask);
    b.Field("listLogo", &TransitionFX::listLogo);
    b.Field("mask", &TransitionFX::mask);
    b.Field("logo", &TransitionFX::logo);
    b.Field("coverSeconds", &TransitionFX::coverSeconds);
    b.Field("uncoverSeconds", &TransitionFX::uncoverSeconds);
  }

 private:
  void ChooseImages();
  void ShowImages();
  void Publish();

  Callback onCovered_;
  Callback onUncovered_;
  std::string state_;
  float cover_ = 0;
  bool fading_ = false;
  int imageIndex_ = -1;
};

}  // namespace game
