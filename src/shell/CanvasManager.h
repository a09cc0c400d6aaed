#pragma once
// The screen stack. Screens ("MainUI/…", opened with Init) and popups ("Popups/…", opened with
// Push on top of everything open) are templates under the user-interface folder; each root
// carries a BaseUIMenu. Closed screens stay cached (hidden) and are shown again by the next
// opening of the same identifier. The stack lives on its own canvas that survives scene loads;
// a scene change closes and forgets every screen (ClearAllUI).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WorldSingleton.h"
#include "shell/Params.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class BaseUIMenu;

class CanvasManager : public engine::Subsystem, public engine::WorldSingleton<CanvasManager> {
 public:
  static constexpr const char* kDefaultFolder = "ui/";

  explicit CanvasManager(engine::World& world);

  // Remembers the folder and opens the screen `folder` + `identifier`.
  BaseUIMenu* Init(std::string folder, std::string_view identifier, Params params = {});
  // Opens a popup on top of every open screen.
  BaseUIMenu* Push(std::string_view identifier, Params params = {});
  // Destroys the cached, closed screens; open ones stay open.
  void ClearAllCacheUI();
  // Closes and destroys every screen and popup.
  void ClearAllUI();

  // Hides a screen it opened (BaseUIMenu::Pop comes here).
  void Close(BaseUIMenu& menu);
  bool Manages(const BaseUIMenu& menu) const;
  // The open or cached instance of an identifier.
  BaseUIMenu* Find(std::string_view identifier) const;
  bool IsOpen(std::string_view identifier) const;
  // Open screens and popups, bottom first.
  std::vector<BaseUIMenu*> OpenMenus() const;
  BaseUIMenu* Top() const;
  const std::string& folder() const { return folder_; }

  // The stack's canvas and its layers (created on first use).
  engine::GameObject& Root();
  engine::Transform& ScreenLayer();
  engine::Transform& PopupLayer();
  engine::Transform& ToastLayer();

  void OnSceneUnloading(engine::World& world) override;

 private:
  struct Entry {
    std::string identifier;
    engine::Ref<BaseUIMenu> menu;
  };
  BaseUIMenu* Open(std::string_view identifier, const Params& params, bool popup);
  void Prune();

  engine::World& world_;
  engine::Ref<engine::GameObject> root_, screens_, popups_, toasts_;
  std::vector<Entry> entries_;                 // every live instance
  std::vector<engine::Ref<BaseUIMenu>> open_;  // in opening order
  std::string folder_ = kDefaultFolder;
};

}  // namespace game
