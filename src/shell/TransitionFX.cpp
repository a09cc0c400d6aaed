#include "shell/TransitionFX.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/GameManager.h"

namespace game {

void TransitionFX::Awake() { instance_ = this; }

void TransitionFX::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void TransitionFX::ChooseImages() {
  auto* gm = GameManager::Instance();
  int index = -1;
  const char* label = "";
  if (!gm) {
    index = 1;
    label = "ESCAPE";
  } else {
    switch (gm->currentModeGame) {
      case eModeGame::Brevik: index = 0; label = "UP"; break;
      case eModeGame::PullThePin: index = 2; label = "PIN"; break;
      case eModeGame::Tunnelix: index = 1; label = "ESCAPE"; break;
      case eModeGame::Racing: index = 1; label = "RACING"; break;
      default: return;  // None and Map keep the images they have
    }
  }
  imageIndex_ = index;
  engine::Debug::Log(label);
}

void TransitionFX::StartFade(Callback onCovered) {
  ChooseImages();
  fading_ = true;
  if (onCovered) onCovered_ = std::move(onCovered);
  state_ = "TransitionMaskIn";
}

void TransitionFX::EndFade(Callback onUncovered) {
  if (onUncovered) onUncovered_ = std::move(onUncovered);
  state_ = "TransitionMaskOut";
}

void TransitionFX::EndStartFadeAction() {
  auto cb = std::exchange(onCovered_, nullptr);
  if (cb) cb();
}

void TransitionFX::EndFadeAction() {
  fading_ = false;
  auto cb = std::exchange(onUncovered_, nullptr);
  if (cb) cb();
}

void TransitionFX::Update() {
  // The fade runs on real time: it must work while the game clock is stopped.
  float dt = time().unscaledDeltaTime;
  if (state_ == "TransitionMaskIn") {
    cover_ = std::min(1.0f, cover_ + dt / std::max(coverSeconds, 0.01f));
    Publish();
    if (cover_ >= 1.0f) {
      state_ = "Covered";
      EndStartFadeAction();
    }
  } else if (state_ == "TransitionMaskOut") {
    cover_ = std::max(0.0f, cover_ - dt / std::max(uncoverSeconds, 0.01f));
    Publish();
    if (cover_ <= 0.0f) {
      state_ = "Clear";
      EndFadeAction();
    }
  }
}

void TransitionFX::Publish() {
  if (onCoverChanged) onCoverChanged(cover_, imageIndex_);
}

}  // namespace game
