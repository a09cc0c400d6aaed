/*
 * Shows and hides by scaling the content between its remembered full size and a fraction of it,
 * with one flag set while each effect runs. Awake records the full size, which both effects
 * multiply. A new call flips the flags and kills the running tween before starting its own. Either
 * way ends in a local done step, called directly when there is no time to animate.
 */
#include "ui/PopupPanel.h"

#include "engine/anim/Tweens.h"
#include "shell/AudioManager.h"

namespace game {

namespace tw = engine::tween;

void PopupPanel::Awake() {
  UpdateOriginalPos();
  UpdateOriginalScale();
}

engine::GameObject* PopupPanel::Content() {
  engine::GameObject* content = mainContent.Get();
  return content ? content : &gameObject();
}

void PopupPanel::UpdateOriginalPos() { originalPos_ = Content()->transform().localPosition(); }
void PopupPanel::UpdateOriginalScale() { originalScale_ = Content()->transform().localScale(); }

void PopupPanel::ShowPopupPanel(const PanelAnimation& info) {
  last_ = info;
  hiding_ = false;
  showing_ = true;
  engine::GameObject* content = Content();
  content->SetActive(true);
  gameObject().SetActive(true);
  if (!info.sound.empty())
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(info.sound);
  auto done = [this] {
    showing_ = false;
    OnShowDone();
  };
  tw::Kill(content->transform());
  if (info.seconds <= 0) {
    content->transform().SetLocalScale(originalScale_);
    done();
    return;
  }
  // An original scale of 2 with fromScale 0.5 starts at 1 and grows to 2.
  content->transform().SetLocalScale(originalScale_ * info.fromScale);
  tw::Scale(content->transform(), originalScale_, info.seconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete(done);
}

void PopupPanel::HidePopupPanel(const PanelAnimation& info) {
  last_ = info;
  showing_ = false;
  hiding_ = true;
  engine::GameObject* content = Content();
  if (!info.sound.empty())
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(info.sound);
  auto done = [this] {
    hiding_ = false;
    // Full size returns before the listeners run, so one that records the scale again doesn't get
    // the shrunken one.
    Content()->transform().SetLocalScale(originalScale_);
    Content()->SetActive(false);
    OnHideDone();
  };
  tw::Kill(content->transform());
  if (info.seconds <= 0) {
    done();
    return;
  }
  tw::Scale(content->transform(), originalScale_ * info.fromScale, info.seconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete(done);
}

}  // namespace game
