#pragma once
// The prison-escape mode's manager, one per escape scene: the prisoners in play ordered along
// the travel direction (the last one is the one farthest ahead, whom the camera follows), the
// level's animation variants, the probes' layer masks, and the two ends of a level: all
// prisoners aboard the car (won) or the last one dead (lost). A level ends once: later win or
// lose calls are ignored until the next level starts.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSingleton.h"
#include "engine/render/ParticleSystem.h"
#include "modes/escape/eDirection.h"

namespace game::escape {

class TunnelixManager : public engine::Component, public engine::WorldSingleton<TunnelixManager> {
 public:
  // The victory routine's beats and the pause before the lose popup (game seconds).
  static constexpr float kConfettiDelay = 0.5f;
  static constexpr float kHornDelay = 0.4f;
  static constexpr float kProgressDelay = 2.1f;
  static constexpr float kLosePopupDelay = 1.0f;

  std::vector<engine::Ref<engine::Transform>> characters;
  eDirection currentTriggerMovement = eDirection::Right;
  engine::Ref<engine::ParticleSystem> effectWin;
  engine::TemplateRef vfx_GetCharacter;
  // Layer masks, authored as layer names.
  std::vector<std::string> obstacleLayer{"Ground", "Wall", "Obstacle", "Default"};
  std::vector<std::string> characterLayer{"Prisoner"};
  std::vector<std::string> jumpCheckLayer{"Ground", "Wall", "Obstacle", "Default"};
  int typeIdle = 0;
  int typeRun = 0;
  int typeFly = 0;
  float width = 0;

  void Awake() override;
  void Start() override;

  void SetTypeAnim();
  // A new level: nobody in play, no end reached yet, travel direction as authored.
  void BeginLevel();
  void AddCharacter(engine::Transform& character);
  void RemoveCharacter(engine::Transform* character, bool checkLose);
  engine::Transform* GetCharacterTarget() const;
  void ChangeTriggerMovement(eDirection nextDirection);
  void WinGame();
  void LoseGame();
  // The in-game menu's magnet: every prisoner in play shows its magnet.
  void ActiveMagnet();

  bool levelEnded() const { return ended_; }
  // The level ended with every prisoner aboard (false while it runs and after a loss).
  bool levelWon() const { return won_; }
  engine::LayerMask obstacleMask() const { return obstacleMask_; }
  engine::LayerMask characterMask() const { return characterMask_; }
  engine::LayerMask jumpCheckMask() const { return jumpCheckMask_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("currentTriggerMovement", &TunnelixManager::currentTriggerMovement);
    b.Field("effectWin", &TunnelixManager::effectWin);
    b.Field("vfx_GetCharacter", &TunnelixManager::vfx_GetCharacter);
    b.Field("obstacleLayer", &TunnelixManager::obstacleLayer);
    b.Field("characterLayer", &TunnelixManager::characterLayer);
    b.Field("jumpCheckLayer", &TunnelixManager::jumpCheckLayer);
  }

 private:
  void ResetTargetCamera();
  engine::Routine WinRoutine();
  engine::Routine LoseRoutine();
  engine::LayerMask MaskOf(const std::vector<std::string>& names, const char* field) const;

  bool ended_ = false;
  bool won_ = false;
  eDirection authoredDirection_ = eDirection::Right;
  engine::LayerMask obstacleMask_ = 0;
  engine::LayerMask characterMask_ = 0;
  engine::LayerMask jumpCheckMask_ = 0;
};

}  // namespace game::escape
