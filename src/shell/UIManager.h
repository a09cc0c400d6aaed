#pragma once
// The page switcher: one of a fixed set of named pages (child objects such as "SettingPage",
// "Revive", "Lose", "Victory") is shown at a time. Pages fade in unless shown immediately.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class UIManager : public engine::Component, public engine::WorldSingleton<UIManager> {
 public:
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::string defaultPage;  // empty: the first page
  float fadeSeconds = 0.2f;

  // Shows the page of that name and hides the others; an unknown name logs and changes nothing.
  void ShowPage(std::string_view name, bool immediate = false);
  std::string GetDefaultPage() const;
  // The page showing now ("" before the first ShowPage).
  const std::string& currentPage() const { return current_; }
  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("pages", &UIManager::pages);
    b.Field("defaultPage", &UIManager::defaultPage);
    b.Field("fadeSeconds", &UIManager::fadeSeconds);
  }

 private:
  std::string current_;
  float fade_ = -1;  // seconds into a fade-in; < 0 when none runs
};

}  // namespace game
