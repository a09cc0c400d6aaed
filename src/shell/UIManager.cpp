/*
 * Keeps one page object active and runs its fade-in. ShowPage switches the objects and either sets
 * full alpha at once or sets fade_ to 0, from where Update advances it until the page is opaque.
 */
#include "shell/UIManager.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void UIManager::Start() {
  // A page shown before Start ran is kept rather than replaced by the default.
  if (current_.empty()) ShowPage(GetDefaultPage(), true);
}

std::string UIManager::GetDefaultPage() const {
  if (!defaultPage.empty()) return defaultPage;
  for (auto& p : pages)
    if (p) return p->name();
  return {};
}

void UIManager::ShowPage(std::string_view name, bool immediate) {
  engine::GameObject* target = nullptr;
  // If two pages share a name, the last one in the list is the one shown.
  for (auto& p : pages)
    if (p && p->name() == name) target = p.Get();
  if (!target) {
    engine::Debug::LogError("UIManager: no page named \"" + std::string(name) + "\"");
    return;
  }
  for (auto& p : pages)
    if (p && p.Get() != target) p->SetActive(false);
  target->SetActive(true);
  current_ = std::string(name);
  auto* group = target->GetComponent<engine::CanvasGroup>();
  if (immediate || !group || fadeSeconds <= 0) {
    if (group) group->SetAlpha(1);
    fade_ = -1;
  } else {
    group->SetAlpha(0);
    fade_ = 0;
  }
}

void UIManager::Update() {
  if (fade_ < 0) return;
  fade_ += time().unscaledDeltaTime;
  // With fadeSeconds at 0.2, a page 0.05 s into its fade has alpha 0.25. ShowPage starts no fade
  // when fadeSeconds is 0 or less, which keeps this division valid.
  float a = std::min(1.0f, fade_ / fadeSeconds);
  for (auto& p : pages)
    if (p && p->name() == current_)
      if (auto* g = p->GetComponent<engine::CanvasGroup>()) g->SetAlpha(a);
  if (a >= 1) fade_ = -1;
}

}  // namespace game
