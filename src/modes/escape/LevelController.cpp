/*
 * Checks an escape level's references and hands its prisoners and collectables over at the start.
 * Awake prepares the shared probe sizes and animation variants, and Start then fills the manager's
 * list and passes the items to LevelWin.
 */
#include "modes/escape/LevelController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/ProbeLengths.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/AudioManager.h"
#include "shell/LevelWin.h"
#include "ui/ItemCollected.h"

namespace game::escape {

bool LevelController::CheckReferences(std::string& field, std::string& message) const {
  if (characterStart.empty()) {
    field = "characterStart";
    message = "an escape level needs at least one prisoner in play at the start";
    return false;
  }
  for (size_t i = 0; i < characterStart.size(); ++i) {
    const engine::Transform* t = characterStart[i].Get();
    const PrisonMovement* prisoner = t ? t->gameObject().GetComponent<PrisonMovement>() : nullptr;
    // Set before the tests so that a failure names the exact entry, such as "characterStart/2"; it
    // is cleared again once every entry has passed.
    field = "characterStart/" + std::to_string(i);
    if (!prisoner) {
      message = "names an object without a PrisonMovement";
      return false;
    }
    if (prisoner->IsCaptive()) {
      message = "names a captive (directionInput -2); captives join when rescued, not at start";
      return false;
    }
  }
  field.clear();
  return true;
}

void LevelController::Awake() {
  ProbeLengths::Instance().ResetForLevel();
  if (auto* manager = TunnelixManager::Instance()) manager->SetTypeAnim();
}

void LevelController::Start() {
  if (auto* manager = TunnelixManager::Instance()) {
    // Must come before the additions, because it begins the list they go into.
    manager->BeginLevel();
    for (auto& ref : characterStart)
      if (auto* t = ref.Get()) manager->AddCharacter(*t);
  }
  std::vector<LevelWin::Collectable> items;
  // References that no longer resolve are skipped, so LevelWin receives existing objects only.
  for (auto& ref : temp)
    if (auto* item = ref.Get()) items.push_back({item->ID, &item->gameObject()});
  LevelWin::PrepareCollectables(items, itemCollecteds);
}

void LevelController::PlaySoundStart() {
  if (auto* audio = AudioManager::Instance()) audio->Shot("PlayerStart");
}

void LevelController::GetItemCollected() {
  temp.clear();
  itemCollecteds.clear();
  auto found = gameObject().GetComponentsInChildren<ItemCollected>(true);
  for (size_t i = 0; i < found.size(); ++i) {
    // The position found becomes the ID and the map key: three items get 0, 1 and 2. Running this
    // again renumbers from 0.
    found[i]->ID = static_cast<int>(i);
    temp.emplace_back(found[i]);
    itemCollecteds[found[i]->ID] = &found[i]->gameObject();
  }
}

}  // namespace game::escape
