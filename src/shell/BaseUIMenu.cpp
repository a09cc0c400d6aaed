/*
 * Runs a screen from opening to closing: Init stores the parameters and starts the animation,
 * Update advances it, and Pop leaves the closing to CanvasManager if that manages the screen.
 */
#include "shell/BaseUIMenu.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "shell/CanvasManager.h"

namespace game {

namespace {
// Overshoots a little and settles: the usual pop-in of a mobile popup.
float BackOut(float t) {
  // At t = 0.5 this gives about 1.088, so the panel scale passes its rest size (0.8 + 0.2 * 1.088
  // = 1.018) before settling at 1.
  constexpr float s = 1.70158f;
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
}  // namespace

void BaseUIMenu::Awake() {
  for (auto& button : closeButtons)
    if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { Pop(); }, *this);
  // The rest scale must be taken before any animation changes it, as MarkClosed restores it.
  if (engine::GameObject* p = panel.Get()) panelScale_ = p->transform().localScale();
}

void BaseUIMenu::Init(const Params& params) {
  params_ = params;
  open_ = true;
  BeginOpenAnimation();
}

void BaseUIMenu::Pop() {
  if (auto* cm = CanvasManager::Instance(); cm && cm->Manages(*this)) {
    cm->Close(*this);
    return;
  }
  MarkClosed();
  if (destroyOnClose)
    gameObject().Destroy();
  else
    gameObject().SetActive(false);
}

// A cut-short animation is put back to full scale and alpha, and OnClosed runs only if the screen
// was open, so closing twice notifies once.
void BaseUIMenu::MarkClosed() {
  bool was = open_;
  open_ = false;
  if (animTime_ >= 0) {
    animTime_ = -1;
    if (engine::GameObject* p = panel.Get()) p->transform().SetLocalScale(panelScale_);
    if (auto* g = GetComponent<engine::CanvasGroup>()) g->SetAlpha(1);
  }
  if (was) OnClosed();
}

void BaseUIMenu::BeginOpenAnimation() {
  if (openAnimation == eMenuAnimation::None || openSeconds <= 0) return;
  animTime_ = 0;
  // Applies the starting pose at once instead of waiting for the next frame; the check above also
  // keeps Update from dividing by zero.
  Update();
}

void BaseUIMenu::Update() {
  if (animTime_ < 0) return;
  float t = std::min(1.0f, animTime_ / openSeconds);
  if (auto* g = GetComponent<engine::CanvasGroup>()) g->SetAlpha(std::min(1.0f, t * 2));
  if (openAnimation == eMenuAnimation::Pop)
    if (engine::GameObject* p = panel.Get())
      p->transform().SetLocalScale(panelScale_ *
                                   engine::Mathf::LerpUnclamped(0.8f, 1.0f, BackOut(t)));
  if (t >= 1) {
    animTime_ = -1;
    return;
  }
  // Unscaled time lets the popup open while the game is paused.
  animTime_ += time().unscaledDeltaTime;
}

engine::Button* BaseUIMenu::BindButton(std::string_view path, std::function<void()> onClick) {
  engine::Transform* t = transform().Find(path);
  engine::Button* b = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  if (!b) {
    engine::Debug::LogError("Screen \"" + gameObject().name() + "\" has no button at \"" +
                            std::string(path) + "\"");
    return nullptr;
  }
  b->onClick.AddListener(std::move(onClick), *this);
  return b;
}

}  // namespace game
