#pragma once
// The services outside this mode that its components call: screens and popups, analytics,
// audio, haptics, the in-game menu and collectible ids. The app links each hook to the real
// service when it installs them; a hook left empty means the service is absent, and callers
// skip the step (a level without audio plays silently).

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/PoolKind.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game::pinpull {

struct PinPullServices : engine::Subsystem {
  // Screen service: clear cached screens, open a screen by "Folder/Name" with parameters,
  // push a popup by "Folder/Name".
  std::function<void()> clearScreenCache;
  std::function<void(const std::string& path, const std::vector<std::any>& params)> openScreen;
  std::function<void(const std::string& path)> pushPopup;
  // Analytics: one named event.
  std::function<void(const std::string& name)> logEvent;
  // Audio: a one-shot sound, and the in-game music of a mode.
  std::function<void(const std::string& name, float volume, float delay)> shot;
  std::function<void(int mode)> playMusic;
  // A haptic pulse of the given strength.
  std::function<void(int strength)> haptic;
  // The in-game menu's chest reward.
  std::function<void()> showChest;
  // The identifier of a collectible item object, or nothing when it is not one.
  std::function<std::optional<int>(engine::GameObject&)> collectibleId;
};

// Shortcuts that skip the call when the world lacks the service.
PinPullServices* Services(engine::World& world);
void Shot(engine::World& world, const std::string& name, float volume = 1, float delay = 0);
bool HasAudio(engine::World& world);
void Haptic(engine::World& world, int strength);
void LogEvent(engine::World& world, const std::string& name);
// A pooled effect at a point with a scale, returned to its pool after `returnAfter` seconds.
void SpawnEffect(engine::World& world, engine::PoolKind kind, engine::Vec2 position, float scale,
                 float returnAfter);
// Screens: through the hooks when set, otherwise through the shell's screen service.
void ClearScreenCache(engine::World& world);
void OpenScreen(engine::World& world, const std::string& path, const std::vector<std::any>& params);
void PushPopup(engine::World& world, const std::string& path);

}  // namespace game::pinpull
