/*
 * Turns a message into a canvas object that fades in, moves up as newer ones arrive, fades out and
 * is destroyed. The static entry point finds an instance or falls back to the log; the instance
 * builds the object and appends a record to toasts_, which stays ordered oldest first. Update ages
 * the records, retires the expired ones and sets alpha and position for the rest. Expiry and
 * overflow both retire a toast through Finish, which runs its callback.
 */
#include "shell/ToastMgr.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "shell/CanvasManager.h"

namespace game {

namespace {
constexpr float kToastHeight = 120;
constexpr float kToastGap = 20;
constexpr float kBottomY = 420;  // canvas units above the bottom edge
}  // namespace

void ToastMgr::Show(const std::string& message, Callback callback, float seconds) {
  ToastMgr* mgr = Instance();
  if (!mgr)
    if (auto* cm = CanvasManager::Instance()) {
      // The instance is looked up again after Root(), in case that call brought the toast layer
      // into being.
      cm->Root();
      mgr = Instance();
    }
  if (!mgr) {
    engine::Debug::Log("Toast: " + message);
    // With nowhere to show the message the callback runs at once, so a caller that continues from
    // it is not left waiting.
    if (callback) callback();
    return;
  }
  mgr->ShowToast(message, std::move(callback), seconds);
}

void ToastMgr::ShowToast(const std::string& message, Callback callback, float seconds) {
  engine::Debug::Log("Toast: " + message);
  // The lower limit of 1 makes a maxToasts of 0 act as 1 and keeps front() from being called on an
  // empty list. With 3 showing and a limit of 3, the oldest ends early and its callback runs now.
  while (toasts_.size() >= std::max<size_t>(1, maxToasts)) {
    Finish(toasts_.front());
    toasts_.erase(toasts_.begin());
  }
  engine::GameObject& go = world().CreateGameObject("Toast", &transform());
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.5f, 0};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {860, kToastHeight};
  rt.SetAnchoredPosition({0, kBottomY});
  auto& group = go.AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0);
  group.blocksRaycasts = false;
  auto& bg = go.AddComponent<engine::Image>();
  bg.shape = engine::ImageShape::Capsule;
  bg.SetColor(engine::Color::Hex(0x1d2433, 0.9f));
  bg.outlineColor = engine::Color::Hex(0xffffff, 0.25f);
  bg.outlineWidth = 4;
  bg.shadowColor = engine::Color(0, 0, 0, 0.25f);

  engine::GameObject& label = world().CreateGameObject("Message", &go.transform());
  auto& lrt = label.AddComponent<engine::RectTransform>();
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 1};
  // The anchors stretch the label over the capsule, so this is an inset: 860 - 60 = 800 wide and
  // 120 - 16 = 104 high.
  lrt.sizeDelta = {-60, -16};
  auto& text = label.AddComponent<engine::Text>();
  text.text = message;
  text.fontSize = 46;
  text.bold = true;
  text.bestFit = true;
  text.minFontSize = 24;
  text.wrap = false;
  text.SetColor(engine::Color::White());

  toasts_.push_back(
      {engine::Ref<engine::GameObject>(go), message, std::move(callback), 0, seconds});
}

std::vector<std::string> ToastMgr::Showing() const {
  std::vector<std::string> out;
  for (auto& t : toasts_) out.push_back(t.message);
  return out;
}

void ToastMgr::Finish(Toast& t) {
  if (engine::GameObject* go = t.object.Get()) go->Destroy();
  t.object.Reset();
  if (auto cb = std::move(t.callback)) cb();
}

void ToastMgr::Update() {
  // Unscaled time lets toasts age and fade while the game clock is stopped.
  float dt = time().unscaledDeltaTime;
  for (auto& t : toasts_) t.age += dt;
  auto total = [this](const Toast& t) {
    return (t.seconds > 0 ? t.seconds : showSeconds) + 2 * fadeSeconds;
  };
  for (size_t i = 0; i < toasts_.size();) {
    if (toasts_[i].age >= total(toasts_[i]) || !toasts_[i].object) {
      Toast done = std::move(toasts_[i]);
      // The record leaves the list before its callback runs, so a callback that shows another
      // toast does not disturb it. The index stays put because the next record has moved into this
      // place.
      toasts_.erase(toasts_.begin() + long(i));
      Finish(done);
    } else {
      ++i;
    }
  }
  // Newest at the bottom; older ones stacked above it.
  size_t n = toasts_.size();
  for (size_t i = 0; i < n; ++i) {
    Toast& t = toasts_[i];
    engine::GameObject* go = t.object.Get();
    if (!go) continue;
    // With a 0.25 s fade and the default total of 1.8 + 2 * 0.25 = 2.3 s, alpha is 0.4 at age 0.1,
    // 1 in the middle and 0.4 again at age 2.2.
    float a = fadeSeconds > 0
                  ? std::min({1.0f, t.age / fadeSeconds, (total(t) - t.age) / fadeSeconds})
                  : 1.0f;
    if (auto* g = go->GetComponent<engine::CanvasGroup>()) g->SetAlpha(std::max(0.0f, a));
    float slot = float(n - 1 - i);
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
      // With three toasts the oldest has slot 2 and heads for 420 + 2 * 140 = 700, the next for
      // 560 and the newest for 420.
      engine::Vec2 want{0, kBottomY + slot * (kToastHeight + kToastGap)};
      engine::Vec2 p = rt->anchoredPosition();
      // Capped at 1 so that a frame longer than 1/14 s lands on the target instead of overshooting
      // it.
      float k = std::min(1.0f, dt * 14);
      rt->SetAnchoredPosition(engine::Vec2::Lerp(p, want, k));
    }
  }
}

}  // namespace game
