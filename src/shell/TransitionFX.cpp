#include "shell/TransitionFX.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/GameManager.h"

namespace game {

void TransitionFX::ChooseImages() {
  auto* gm = GameManager::Instance();
  int index = -1;
  const char* label = "";
  if (!gm) {
    index = 1;
    label = "ESCAPE";
  } else {
    switch (gm->currentModeGame) {
      case eModeGame::Brevik:
        index = 0;
        label = "UP";
        break;
      case eModeGame::PullThePin:
        index = 2;
        label = "PIN";
        break;
      case eModeGame::Tunnelix:
        index = 1;
        label = "ESCAPE";
        break;
      case eModeGame::Racing:
        index = 1;
        label = "RACING";
        break;
      default:
        return;  // None and Map keep the images they have
    }
  }
  imageIndex_ = index;
  engine::Debug::Log(label);
  ShowImages();
}

void TransitionFX::ShowImages() {
  // A mask shows a sprite of the art set; a logo is either a sprite or, on a text, a title.
  auto apply = [](engine::GameObject* target, const std::vector<std::string>& list, int i) {
    if (!target || i < 0 || i >= static_cast<int>(list.size())) return;
    if (auto* image = target->GetComponent<engine::Image>())
      image->sprite = list[size_t(i)];
    else if (auto* text = target->GetComponent<engine::Text>())
      text->text = list[size_t(i)];
  };
  apply(mask.Get(), listMask, imageIndex_);
  apply(logo.Get(), listLogo, imageIndex_);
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
  // The overlay's group follows the cover, and blocks touches while any of it shows.
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(cover_);
    group->blocksRaycasts = cover_ > 0.0f;
  }
  if (onCoverChanged) onCoverChanged(cover_, imageIndex_);
}

}  // namespace game
