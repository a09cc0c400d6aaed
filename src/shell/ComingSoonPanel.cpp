/*
 * Finds or places the panel, fills in its texts and moves the player on when its button is
 * pressed. The press first updates campaign progress when skipsEntry is set, then starts the fade
 * into the game. RefreshLabel and the press ask CampaignProgress the same question, so the label
 * matches what the button does.
 */
#include "shell/ComingSoonPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/CampaignProgress.h"
#include "shell/LoadLevel.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

ComingSoonPanel* ComingSoonPanel::ShowIn(engine::World& world, const std::string& modeName,
                                         const std::string& why) {
  ComingSoonPanel* panel = nullptr;
  // Panels already being destroyed are passed over, so the texts do not land on one about to
  // vanish; if several remain, the last one found is used.
  for (ComingSoonPanel* p : world.FindObjectsOfType<ComingSoonPanel>(true))
    if (!p->IsDestroying()) panel = p;
  if (!panel) {
    if (!world.resources().Exists(kTemplate)) return nullptr;
    auto placed = world.resources().Instantiate(kTemplate);
    if (!placed) {
      engine::Debug::LogError(placed.error().Describe());
      return nullptr;
    }
    panel = placed.value()->GetComponent<ComingSoonPanel>();
    if (!panel) return nullptr;
  }
  panel->gameObject().SetActive(true);
  if (auto* t = panel->title.Get(); t && !modeName.empty()) t->SetText(modeName);
  if (auto* t = panel->message.Get(); t && !why.empty()) t->SetText(why);
  panel->RefreshLabel();
  return panel;
}

void ComingSoonPanel::Start() {
  if (auto* b = continueButton.Get())
    b->onClick.AddListener([this] { PressedContinueBtn(); }, *this);
  RefreshLabel();
}

void ComingSoonPanel::RefreshLabel() {
  auto* label = buttonLabel.Get();
  // With skipsEntry off the label keeps its authored text, since the press then changes no
  // progress.
  if (!label || !skipsEntry) return;
  label->SetText(CampaignProgress::Finished(UserConfig::Instance()) ? "PLAY AGAIN" : "SKIP LEVEL");
}

void ComingSoonPanel::PressedContinueBtn() {
  if (skipsEntry) {
    auto& user = UserConfig::Instance();
    if (CampaignProgress::Finished(user)) {
      // Every level is played: the last one again, rather than nothing at all.
      user.LevelPlay.Set(CampaignProgress::Length());
    } else if (auto choice = LoadLevel::ChooseLevel(nullptr)) {
      // True when Racing was chosen although the entry names another mode; an entry that is itself
      // Racing gives false.
      bool insertedRace =
          choice->mode == static_cast<int>(eModeGame::Racing) && choice->entry.mode != choice->mode;
      CampaignProgress::Skip(user, static_cast<eModeGame>(choice->mode), insertedRace);
    } else {
      // An entry that cannot be read is passed over like one that cannot be played.
      CampaignProgress::Skip(user, eModeGame::None, false);
    }
  }
  if (auto* menu = TransitionMenu::Instance()) menu->Fade(eTypeTransition::ToIngame);
}

}  // namespace game
