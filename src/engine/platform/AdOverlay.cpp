/*
 * Mirrors the ad network's state onto the overlay's widgets once per frame. Start connects the
 * close button to the network, and Refresh reads the banner and full-screen ad and sets
 * visibility, texts and progress. The only state kept here is which edge the banner was last
 * placed on.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"

namespace engine {

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
  // Skips unset references and acts only on a real change, as it is called every frame.
  if (auto* g = go.Get(); g && g->activeSelf() != active) g->SetActive(active);
}
bool IsTop(AdBannerPosition p) {
  // Every other position, Center included, is placed at the bottom edge.
  return p == AdBannerPosition::Top || p == AdBannerPosition::TopLeft ||
         p == AdBannerPosition::TopRight;
}
}  // namespace

void AdOverlay::Start() {
  if (auto* b = close.Get()) {
    // The listener keeps a Ref and looks both objects up on each press, so it does nothing once
    // either is gone.
    Ref<AdOverlay> self(this);
    b->onClick.AddListener(
        [self] {
          if (auto* o = self.Get())
            if (auto* net = o->world().Get<AdNetwork>()) net->PressClose();
        },
        *this);
  }
  Refresh(world().Get<AdNetwork>());
}

void AdOverlay::Update() { Refresh(world().Get<AdNetwork>()); }

void AdOverlay::Refresh(AdNetwork* network) {
  if (!network) {
    SetActive(banner, false);
    SetActive(fullScreen, false);
    return;
  }
  const BannerState& b = network->banner();
  SetActive(banner, b.visible);
  // Layout is touched only when a visible banner changes edge. The flag starts false, so the
  // template must place the banner at the bottom.
  if (auto* go = banner.Get(); go && b.visible && IsTop(b.position) != bannerAtTop_) {
    bannerAtTop_ = IsTop(b.position);
    if (auto* rt = go->GetComponent<RectTransform>()) {
      float y = bannerAtTop_ ? 1.0f : 0.0f;
      rt->anchorMin = {0, y};
      rt->anchorMax = {1, y};
      rt->pivot = {0.5f, y};
    }
  }

  const auto& ad = network->fullScreen();
  SetActive(fullScreen, ad.has_value());
  if (!ad) return;
  bool rewarded = ad->format == AdFormat::Rewarded;
  // Rounded up, so 2.1 seconds left reads 3 and 0 is reached only at the end.
  int left = static_cast<int>(std::ceil(ad->secondsLeft()));
  if (auto* t = countdown.Get()) {
    if (rewarded)
      t->SetText(ad->finished() ? "Reward earned" : "Reward in " + std::to_string(left));
    else
      t->SetText(ad->closeVisible() ? "" : "Close in " + std::to_string(left));
  }
  if (auto* t = note.Get()) {
    if (rewarded)
      t->SetText(ad->finished() ? "Close the video to collect your reward"
                                : "Watch to the end to earn your reward");
    else
      t->SetText("Advertisement");
  }
  if (auto* c = close.Get()) SetActive(Ref<GameObject>(&c->gameObject()), ad->closeVisible());
  // A zero duration shows a full bar instead of dividing by zero.
  if (auto* p = progress.Get())
    p->SetFillAmount(ad->duration > 0 ? static_cast<float>(ad->elapsed / ad->duration) : 1.0f);
}

}  // namespace engine
