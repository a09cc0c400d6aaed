/*
 * Opens, stacks, caches and destroys menus, keeping one instance per identifier. Init and Push
 * both run through Open, which reuses a cached menu or instantiates its template, then puts it
 * last in its layer and in open_. entries_ holds open and cached menus alike, while open_ holds
 * just the open ones, so the two lists must be kept in step. Root builds the canvas and its layers
 * on demand.
 */
#include "shell/CanvasManager.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/BaseUIMenu.h"
#include "shell/ToastMgr.h"

namespace game {

namespace {
constexpr int kStackSortingOrder = 10;  // above scene canvases, below the fade overlay

// Anchors on opposite corners with a zero size delta make the layer fill its parent at any size.
engine::GameObject& StretchedLayer(engine::World& world, const char* name,
                                   engine::Transform& parent) {
  engine::GameObject& go = world.CreateGameObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return go;
}

std::string JoinPath(const std::string& folder, std::string_view identifier) {
  // "ui" and "ui/" both join with "MainUI/Home" as "ui/MainUI/Home"; an empty folder adds no
  // leading slash.
  if (folder.empty() || folder.back() == '/') return folder + std::string(identifier);
  return folder + "/" + std::string(identifier);
}
}  // namespace

CanvasManager::CanvasManager(engine::World& world) : world_(world) {}

engine::GameObject& CanvasManager::Root() {
  if (engine::GameObject* r = root_.Get()) return *r;
  engine::GameObject& root = world_.CreateGameObject("UIStack");
  root.AddComponent<engine::Canvas>().sortingOrder = kStackSortingOrder;
  world_.DontDestroyOnLoad(root);
  // Creation order becomes sibling order: screens, then popups, then toasts.
  screens_ = &StretchedLayer(world_, "Screens", root.transform());
  popups_ = &StretchedLayer(world_, "Popups", root.transform());
  engine::GameObject& toasts = StretchedLayer(world_, "Toasts", root.transform());
  toasts.AddComponent<ToastMgr>();
  toasts_ = &toasts;
  root_ = &root;
  return root;
}

engine::Transform& CanvasManager::ScreenLayer() {
  // Called for its side effect: the layer reference is empty until Root has built the stack.
  Root();
  return screens_->transform();
}
engine::Transform& CanvasManager::PopupLayer() {
  Root();
  return popups_->transform();
}
engine::Transform& CanvasManager::ToastLayer() {
  Root();
  return toasts_->transform();
}

void CanvasManager::Prune() {
  // A menu already being destroyed counts as gone, so Open makes a new instance instead of reusing
  // one about to vanish.
  std::erase_if(entries_, [](const Entry& e) { return !e.menu || e.menu->IsDestroying(); });
  std::erase_if(open_, [](const engine::Ref<BaseUIMenu>& m) { return !m || m->IsDestroying(); });
}

BaseUIMenu* CanvasManager::Find(std::string_view identifier) const {
  for (const Entry& e : entries_)
    if (e.identifier == identifier && e.menu && !e.menu->IsDestroying()) return e.menu.Get();
  return nullptr;
}

bool CanvasManager::IsOpen(std::string_view identifier) const {
  BaseUIMenu* m = Find(identifier);
  return m && m->isOpen();
}

bool CanvasManager::Manages(const BaseUIMenu& menu) const {
  for (const Entry& e : entries_)
    if (e.menu.Get() == &menu) return true;
  return false;
}

std::vector<BaseUIMenu*> CanvasManager::OpenMenus() const {
  std::vector<BaseUIMenu*> out;
  for (auto& m : open_)
    if (m && !m->IsDestroying()) out.push_back(m.Get());
  return out;
}

BaseUIMenu* CanvasManager::Top() const {
  auto open = OpenMenus();
  return open.empty() ? nullptr : open.back();
}

BaseUIMenu* CanvasManager::Open(std::string_view identifier, const Params& params, bool popup) {
  Prune();
  engine::Transform& layer = popup ? PopupLayer() : ScreenLayer();
  BaseUIMenu* menu = Find(identifier);
  if (!menu) {
    std::string path = JoinPath(folder_, identifier);
    engine::GameObject* go = world_.Instantiate(path, &layer);
    if (!go) {
      engine::Debug::LogError("Cannot open the screen \"" + std::string(identifier) + "\"");
      return nullptr;
    }
    menu = go->GetComponent<BaseUIMenu>();
    if (!menu) {
      engine::Debug::LogError("The screen template \"" + path +
                              "\" has no BaseUIMenu on its root object");
      go->SetActive(false);
      go->Destroy();
      return nullptr;
    }
    entries_.push_back({std::string(identifier), engine::Ref<BaseUIMenu>(menu)});
  } else if (menu->transform().parent() != &layer) {
    // An identifier first opened with Init and later with Push, or the reverse, keeps its instance
    // and changes layer.
    menu->transform().SetParent(&layer, false);
  }
  menu->identifier_ = std::string(identifier);
  // Reopening moves a menu to the end instead of listing it twice: with A and B open, opening A
  // again leaves B, A.
  std::erase_if(open_, [menu](const engine::Ref<BaseUIMenu>& m) { return m.Get() == menu; });
  open_.push_back(engine::Ref<BaseUIMenu>(menu));
  menu->transform().SetSiblingIndex(layer.childCount() - 1);
  menu->gameObject().SetActive(true);
  // Runs last, once the menu is active and listed, so code inside it that asks for Top gets this
  // menu.
  menu->Init(params);
  return menu;
}

BaseUIMenu* CanvasManager::Init(std::string folder, std::string_view identifier, Params params) {
  // An empty folder keeps the remembered one, which Push uses as well.
  if (!folder.empty()) folder_ = std::move(folder);
  return Open(identifier, params, false);
}

BaseUIMenu* CanvasManager::Push(std::string_view identifier, Params params) {
  return Open(identifier, params, true);
}

void CanvasManager::Close(BaseUIMenu& menu) {
  // Leaves the list before MarkClosed, so anything run from there no longer finds the menu in
  // OpenMenus or Top.
  std::erase_if(open_, [&](const engine::Ref<BaseUIMenu>& m) { return m.Get() == &menu; });
  menu.MarkClosed();
  if (menu.destroyOnClose) {
    // Forgetting the entry makes the next opening instantiate the template afresh.
    std::erase_if(entries_, [&](const Entry& e) { return e.menu.Get() == &menu; });
    menu.gameObject().SetActive(false);
    menu.gameObject().Destroy();
  } else {
    menu.gameObject().SetActive(false);
  }
}

void CanvasManager::ClearAllCacheUI() {
  Prune();
  for (auto it = entries_.begin(); it != entries_.end();) {
    BaseUIMenu* m = it->menu.Get();
    if (m && !m->isOpen()) {
      m->gameObject().Destroy();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void CanvasManager::ClearAllUI() {
  // Does not go through Close, which can erase from entries_ and would invalidate this loop; both
  // lists are emptied afterwards instead.
  for (Entry& e : entries_) {
    if (BaseUIMenu* m = e.menu.Get()) {
      m->open_ = false;
      m->gameObject().SetActive(false);
      m->gameObject().Destroy();
    }
  }
  entries_.clear();
  open_.clear();
}

// The stack's canvas survives scene loads, so its menus would outlive their scene unless cleared
// here.
void CanvasManager::OnSceneUnloading(engine::World&) { ClearAllUI(); }

}  // namespace game
