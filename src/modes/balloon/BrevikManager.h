#pragma once
// The balloon scene's manager: opens the mode's screen and music, and runs the two ends of a
// level. A win advances the progress and shows the result; a pop ends the level, offering a
// revive once per scene when it happens above the first room. A level ends once: a pop after
// the win (the rig hangs on for 2 s at the helicopter) or a second win changes nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/WorldSingleton.h"
#include "engine/render/ParticleSystem.h"

namespace game::balloon {

class BrevikManager : public engine::Component, public engine::WorldSingleton<BrevikManager> {
 public:
  static constexpr float kWinPause = 2.0f;
  static constexpr float kConfettiPause = 2.0f;
  static constexpr float kRevivePause = 2.5f;
  static constexpr float kLosePause = 2.0f;

  bool isRevive = false;
  engine::Ref<engine::ParticleSystem> effectWin;
  engine::TemplateRef balloonVFX;
  engine::TemplateRef character;

  void Start() override;

  void WinGame();
  void LoseGame(bool forceLose);

  // Whether the level in play still runs (false once won, lost or a revive is offered).
  bool IsPlaying() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("effectWin", &BrevikManager::effectWin);
    b.Field("balloonVFX", &BrevikManager::balloonVFX);
    b.Field("character", &BrevikManager::character);
  }

 private:
  void EndPlay();
  engine::Routine WinRoutine();
  engine::Routine ReviveRoutine();
  engine::Routine LoseRoutine();
};

}  // namespace game::balloon
