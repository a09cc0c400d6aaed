#pragma once
// The level loader of every mode scene: when the scene starts it reads the campaign entry the
// player is on, may insert a racing level after a prison-escape entry, shows the background,
// sends the start or retry event, places the level template and hands it to the mode's manager.
// A bad entry or a missing template stops the load with one clear error, places nothing and
// shows the coming-soon panel, whose button moves the player on.
// A level of another mode than the scene's (a race chosen in the pull-the-pin scene) is not
// placed here: the loader loads that mode's scene instead.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "shell/LevelChoice.h"
#include "shell/eModeGame.h"

namespace game {

class LoadLevel : public engine::Component, public engine::WorldSingleton<LoadLevel> {
 public:
  engine::Ref<engine::GameObject> currentLevel;
  // The scene's backgrounds, by background number (all but the chosen one start hidden).
  std::vector<engine::Ref<engine::GameObject>> bgs;
  void Start() override;

  // The common back half: analytics, current mode, template, hand-over, "LoadLevel".
  void LoadCurrentLevel(int mode, int level);
  // The normal load without the background step.
  void LoadCurrentLevel();
  // Hides the placed level at once, forgets it and destroys it (at the end of the frame).
  void DestroyCurrentLevel();

  // The template of a mode's level: "PinPullLevels/Level_12"; empty for modes without levels.
  static std::string LevelPath(int mode, int level);
  // The player-facing name of a mode ("Pull the Pin"); empty for modes without levels.
  static std::string ModeTitle(int mode);
  // What the normal load decides for the stored position (also for the menus): the entry's
  // mode and level after the racing insertion, or nullopt with the reason in `error`.
  static std::optional<LevelChoice> ChooseLevel(std::string* error);

  // The last load's error, empty when it went well.
  const std::string& lastError() const { return lastError_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("bgs", &LoadLevel::bgs);
  }

 private:
  void NormalLoad(bool withBackground);
  void TestLoad();
  void ShowBackground(int number);
  bool Place(int mode, const std::string& path);
  // Logs why nothing was placed and shows the coming-soon panel (titled for `mode`).
  void Fail(std::string message, int mode);

  std::string lastError_;
};

}  // namespace game
