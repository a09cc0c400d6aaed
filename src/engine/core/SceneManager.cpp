/*
 * Lists the scene files by index and swaps the world's content from one scene to another. Load
 * requests, direct or asynchronous, end up in the single slot `pendingIndex_`, which
 * ProcessPending() empties by calling LoadSceneNow(). That method does the actual swap and tells
 * the world's systems before and after it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) { Refresh(); }

// A directory that can't be opened leaves the list empty. Only the first underscore splits the
// name: "2_Boss_Room.json" becomes index 2, name "Boss_Room" and path "scenes/2_Boss_Room".
void SceneManager::Refresh() {
  scenes_.clear();
  std::error_code ec;
  auto dir = world_.resources().root() / "scenes";
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string stem = entry.path().stem().string();
    auto underscore = stem.find('_');
    if (underscore == std::string::npos || underscore == 0) continue;
    auto index = ParseInt<int>(std::string_view(stem).substr(0, underscore));
    if (!index) continue;
    scenes_.push_back({*index, stem.substr(underscore + 1), "scenes/" + stem});
  }
  std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

int SceneManager::IndexOf(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return s.index;
  return -1;
}

std::string SceneManager::NameOf(int index) const {
  for (auto& s : scenes_)
    if (s.index == index) return s.name;
  return {};
}

// The last request in a frame wins, and the index is not looked up until the load runs.
void SceneManager::LoadScene(int index) { pendingIndex_ = index; }

void SceneManager::LoadScene(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene \"" + std::string(name) + "\" is not in data/scenes");
    return;
  }
  pendingIndex_ = index;
}

// The caller shares the returned object with `async_`, so changing allowSceneActivation on it
// takes effect at the next ProcessPending().
std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->sceneIndex = index;
  async_.push_back(op);
  return op;
}

Result<bool> SceneManager::LoadSceneNow(int index) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.index == index; });
  if (it == scenes_.end())
    return LoadError{LoadErrorKind::MissingFile, "scenes/", "/",
                     "no scene with index " + std::to_string(index) + " in data/scenes"};
  // Check the new scene before the old one goes, so a bad file keeps the game running.
  auto t = world_.resources().Load(it->resourcePath);
  if (!t) return t.error();
  for (auto& s : world_.systems()) s->OnSceneUnloading(world_);
  world_.DestroyAllExceptPersistent();
  // A level must play the same on a fresh start and deep in a session, so its first fixed
  // step comes one full step after the load, not after whatever the old scene left over.
  world_.RestartFixedStepPhase();
  auto built = world_.resources().InstantiateChildren(*t.value());
  if (!built) return built.error();
  // Set before the OnSceneLoaded hooks, so they already see the new scene as the active one.
  activeIndex_ = index;
  activeName_ = it->name;
  ++loadCount_;
  for (auto& s : world_.systems()) s->OnSceneLoaded(world_);
  return true;
}

void SceneManager::ProcessPending() {
  for (auto& op : async_) {
    if (op->isDone) continue;
    if (op->framesLeft > 0) {
      --op->framesLeft;
      // With framesLeft going 3, 2, 1, 0, progress reads 0.3, 0.6 and 0.9 after successive calls;
      // unless activation is held back, the third call goes straight on to 1.
      op->progress = 0.9f * (1.0f - op->framesLeft / 3.0f);
    }
    // A request already in the slot goes first; a finished operation then keeps waiting, so one
    // scene at most is loaded per call.
    if (op->framesLeft == 0 && op->allowSceneActivation && pendingIndex_ < 0) {
      pendingIndex_ = op->sceneIndex;
      op->progress = 1;
      op->isDone = true;
    }
  }
  std::erase_if(async_, [](auto& op) { return op->isDone; });
  if (pendingIndex_ < 0) return;
  // The slot is emptied before loading, so a LoadScene() made by a hook during the load is kept
  // for the next call.
  int index = std::exchange(pendingIndex_, -1);
  auto r = LoadSceneNow(index);
  if (!r) Debug::LogError("Scene load failed: " + r.error().Describe());
}

}  // namespace engine
