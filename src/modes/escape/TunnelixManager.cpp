/*
 * Keeps the prisoners in travel order, picks the camera's target from the far end of that list and
 * runs the win and lose sequences. AddCharacter sorts on insertion, GetCharacterTarget reads from
 * the back, and ResetTargetCamera hands the result to the camera, either after a direction change
 * or when the event bus asks for it. WinGame and LoseGame share ended_, so whichever comes first
 * decides the level until BeginLevel clears it. Awake has to run before BeginLevel, because it
 * saves the direction that BeginLevel restores.
 */
#include "modes/escape/TunnelixManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/PrisonMovement.h"
#include "shell/AudioManager.h"
#include "shell/CameraManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/LevelWin.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "shell/eModeGame.h"

namespace game::escape {

namespace {
void Shot(const char* sound) {
  if (auto* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

void TunnelixManager::Awake() {
  // ChangeTriggerMovement overwrites the field during play, so the authored value is copied here.
  authoredDirection_ = currentTriggerMovement;
  obstacleMask_ = MaskOf(obstacleLayer, "obstacleLayer");
  characterMask_ = MaskOf(characterLayer, "characterLayer");
  jumpCheckMask_ = MaskOf(jumpCheckLayer, "jumpCheckLayer");
}

// Sets one bit per named layer: a name on layer 3 adds 1 << 3 = 8. An unknown name is logged and
// skipped while the others still count, and an empty list gives 0.
engine::LayerMask TunnelixManager::MaskOf(const std::vector<std::string>& names,
                                          const char* field) const {
  engine::LayerMask mask = 0;
  for (const std::string& name : names) {
    int layer = world().layers().NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError("TunnelixManager." + std::string(field) + ": no layer \"" + name +
                              "\" in data/project/layers.json; it is left out of the mask");
      continue;
    }
    mask |= engine::LayerMask{1} << layer;
  }
  return mask;
}

void TunnelixManager::Start() {
  auto* canvas = CanvasManager::Instance();
  if (canvas) canvas->ClearAllCacheUI();
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::ResetTargetCamera, [this](const std::any&) { ResetTargetCamera(); },
        LifetimeToken());
  if (auto* audio = AudioManager::Instance())
    audio->PLayMusicIngame(static_cast<int>(eModeGame::Tunnelix));
  // Doubling the right edge gives the full visible width for a camera centred on x = 0: an edge at
  // world x 4.5 gives 9.
  if (auto* camera = engine::Camera::Main(world()))
    width = 2 * camera->ScreenToWorldPoint({camera->ScreenSize().x, 0}).x;
  if (canvas) canvas->Init(CanvasManager::kDefaultFolder, "MainUI/TunnelixMenu");
}

void TunnelixManager::SetTypeAnim() {
  auto& random = world().random();
  typeRun = random.Range(0, 3);
  typeIdle = random.Range(0, 4);
  typeFly = random.Range(0, 3);
}

void TunnelixManager::BeginLevel() {
  // A win or lose routine still waiting would otherwise advance progress or push its popup into
  // the new level.
  StopAllRoutines();
  characters.clear();
  ended_ = false;
  won_ = false;
  currentTriggerMovement = authoredDirection_;
}

// Inserts before the first entry that is farther along the travel direction. Running right with
// entries at x = 1 and 5, a newcomer at 3 goes between them, while one at 6 matches nothing and
// lands at the end as the new camera target. The comparisons are strict, so on a tie the newcomer
// goes behind the existing entry in the list.
void TunnelixManager::AddCharacter(engine::Transform& character) {
  engine::Vec2 p = character.position();
  auto goesBefore = [&](const engine::Ref<engine::Transform>& ref) {
    const engine::Transform* e = ref.Get();
    // A reference whose object is gone has no position to compare and is passed over.
    if (!e) return false;
    engine::Vec2 q = e->position();
    switch (currentTriggerMovement) {
      case eDirection::Left:
        return p.x > q.x;
      case eDirection::Up:
        return p.y < q.y;
      case eDirection::Down:
        return p.y > q.y;
      case eDirection::Right:
      case eDirection::None:
        break;
    }
    return p.x < q.x;
  };
  characters.insert(std::find_if(characters.begin(), characters.end(), goesBefore),
                    engine::Ref<engine::Transform>(&character));
}

void TunnelixManager::RemoveCharacter(engine::Transform* character, bool checkLose) {
  // Dead references are swept out along with the given character, so the empty test below is not
  // held up by prisoners that no longer exist.
  std::erase_if(characters, [&](const engine::Ref<engine::Transform>& ref) {
    return !ref || ref.Get() == character;
  });
  if (checkLose && characters.empty()) LoseGame();
}

engine::Transform* TunnelixManager::GetCharacterTarget() const {
  // Walks back from the farthest prisoner, past references whose object is gone.
  for (auto it = characters.rbegin(); it != characters.rend(); ++it)
    if (engine::Transform* t = it->Get()) return t;
  return nullptr;
}

void TunnelixManager::ChangeTriggerMovement(eDirection nextDirection) {
  // A trigger's own direction becomes the travel direction for later insertions; what is
  // already in the list keeps its order.
  if (nextDirection != eDirection::None) currentTriggerMovement = nextDirection;
  ResetTargetCamera();
}

void TunnelixManager::ResetTargetCamera() {
  auto* camera = CameraManager::Instance();
  if (!camera) return;
  engine::Transform* target = GetCharacterTarget();
  if (!target) {
    camera->FollowNothing();
    return;
  }
  // Repeated requests for the target already followed stop here.
  if (target == camera->targetFollow.Get()) return;
  camera->targetFollow = target;
  camera->SetTargetFollow(target);
}

void TunnelixManager::ActiveMagnet() {
  for (const auto& ref : characters)
    if (auto* t = ref.Get())
      if (auto* prisoner = t->gameObject().GetComponent<PrisonMovement>()) prisoner->ActiveMagnet();
}

void TunnelixManager::WinGame() {
  if (ended_) return;
  ended_ = true;
  // Set at once rather than at the end of the routine, so levelWon() is already true during the
  // confetti.
  won_ = true;
  StartRoutine("WinGame", WinRoutine());
}

engine::Routine TunnelixManager::WinRoutine() {
  co_await engine::Wait::Seconds(kConfettiDelay);
  Shot("Confetti");
  if (auto* effect = effectWin.Get()) effect->Play();
  co_await engine::Wait::Seconds(kHornDelay);
  Shot("CarHorn");
  co_await engine::Wait::Seconds(kProgressDelay);
  auto& user = UserConfig::Instance();
  user.LevelEscape.Set(user.LevelEscape() + 1);
  Emit(world(), EventVariables::EndGame);
  LevelWin::AdvanceProgress(world());
  LevelWin::ShowResultOrContinue(world());
}

void TunnelixManager::LoseGame() {
  if (ended_) return;
  ended_ = true;
  // Control is cut immediately; EndGame and the popup follow one second later in LoseRoutine.
  Emit(world(), EventVariables::DisableControl);
  TrackingManager::Track("lv_lose_" + std::to_string(UserConfig::Instance().LevelPlay()));
  StartRoutine("LoseGame", LoseRoutine());
}

engine::Routine TunnelixManager::LoseRoutine() {
  co_await engine::Wait::Seconds(kLosePopupDelay);
  Emit(world(), EventVariables::EndGame);
  if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/LosePopup");
}

}  // namespace game::escape
