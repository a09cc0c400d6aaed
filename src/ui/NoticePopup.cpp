/*
 * Shows a notice whose parameters choose its title, panel and icon. Init resets the state, scales
 * the popup in and, for AreaUnlock, stores a follow-up in completion_. Both buttons end in Hide,
 * which scales the popup out, pops it and then runs the follow-up, if one is left. hiding_ stays
 * set from Hide until the next Init and blocks further presses.
 */
#include "ui/NoticePopup.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "shell/API.h"
#include "shell/GameManager.h"
#include "ui/ScreenHelpers.h"

namespace game {

namespace tw = engine::tween;

void NoticePopup::Start() {
  if (engine::Button* b = nextButton.Get())
    b->onClick.AddListener([this] { PressedNextBtn(); }, *this);
  if (engine::Button* b = noThanksButton.Get())
    b->onClick.AddListener([this] { PressedNoThankBtn(); }, *this);
}

void NoticePopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // Clears what an earlier opening left, so neither its follow-up nor its pending decline timer
  // carries over.
  hiding_ = false;
  completion_ = nullptr;
  CancelInvoke("ShowDecline");
  if (engine::GameObject* p = popup.Get()) {
    // Any running tween is killed first, so a closing scale cannot work against the opening one.
    tw::Kill(p->transform());
    p->transform().SetLocalScale({0, 0});
    tw::Scale(p->transform(), 1.0f, kInOutSeconds).SetEase(engine::Ease::OutBack);
  }
  // The number is range-checked before the cast; one outside the range, such as -1, becomes Coin.
  int k = params.Get<int>(1, 0);
  kind = k >= 0 && k <= static_cast<int>(eTypeNotice::AreaUnlock) ? static_cast<eTypeNotice>(k)
                                                                  : eTypeNotice::Coin;
  if (engine::Text* t = titleTxt.Get()) t->SetText(params.Get<std::string>(0));
  SetActive(nothankObj, false);

  bool coin = kind == eTypeNotice::Coin || kind == eTypeNotice::CoinAndDiamond;
  bool diamond = kind == eTypeNotice::Diamond || kind == eTypeNotice::CoinAndDiamond;
  bool other = kind == eTypeNotice::Pack || kind == eTypeNotice::AreaUnlock;
  SetActive(coinObj, coin);
  SetActive(diamondObj, diamond);
  SetActive(otherObj, other);
  if (engine::Text* t = claimTxt.Get())
    t->SetText(kind == eTypeNotice::AreaUnlock ? "GO TO CITY" : "CLAIM");
  if (engine::Image* icon = iconOther.Get(); icon && other) {
    // The template's sprite is saved before the first replacement, so later openings can fall back
    // to it.
    if (defaultIcon_.empty()) defaultIcon_ = icon->sprite;
    // The icon at its own size; a sprite the art does not have keeps the panel's own picture.
    std::string wanted = params.Get<std::string>(3);
    // (Without a renderer, a headless check, the name is taken as it is.)
    auto* renderer = world().Get<engine::Renderer>();
    const engine::VectorSprite* art =
        renderer && !wanted.empty() ? renderer->FindSprite(wanted) : nullptr;
    bool known = art || (!renderer && !wanted.empty());
    icon->sprite = known ? wanted : defaultIcon_;
    if (art)
      if (auto* r = icon->GetComponent<engine::RectTransform>())
        r->sizeDelta = {art->PixelWidth() * 1.0f, art->PixelHeight() * 1.0f};
  }
  if (kind == eTypeNotice::AreaUnlock) {
    // The decline button appears only for this kind, and only after a delay.
    Invoke("ShowDecline", kDeclineAfterSeconds, [this] { SetActive(nothankObj, true); });
    completion_ = [] {
      if (API* api = API::Instance()) api->HideBanner();
      if (GameManager* gm = GameManager::Instance()) gm->ChangeAndGoTModeGame(eModeGame::Map);
    };
  }
}

void NoticePopup::PressedNextBtn() {
  if (hiding_) return;
  Hide();
}

void NoticePopup::PressedNoThankBtn() {
  if (hiding_) return;
  // Dropping the follow-up first makes declining close the notice without switching to the Map
  // mode.
  completion_ = nullptr;
  Hide();
}

void NoticePopup::Hide() {
  hiding_ = true;
  // Keeps the decline button from appearing during the closing animation.
  CancelInvoke("ShowDecline");
  engine::Ref<NoticePopup> self(this);
  auto done = [self] {
    NoticePopup* notice = self.Get();
    if (!notice) return;
    // The follow-up is moved into a local before Pop and run after it, so it no longer depends on
    // the popup still existing.
    auto then = std::move(notice->completion_);
    notice->completion_ = nullptr;
    if (notice->isOpen()) notice->Pop();
    if (then) then();
  };
  engine::GameObject* p = popup.Get();
  // With no object to animate, the closing steps run at once.
  if (!p) {
    done();
    return;
  }
  tw::Kill(p->transform());
  tw::Scale(p->transform(), 0.0f, kInOutSeconds).SetEase(engine::Ease::InBack).OnComplete(done);
}

}  // namespace game
