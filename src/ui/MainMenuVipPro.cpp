/*
 * Fills the screen with the stored level number, a square background and the dressed character,
 * and lets Play start that same stored level.
 */
#include "ui/MainMenuVipPro.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "shell/UserConfig.h"
#include "ui/CampaignStart.h"

namespace game {

void MainMenuVipPro::Init(const Params& params) {
  BaseUIMenu::Init(params);
  if (engine::Text* t = levelTxt.Get())
    t->SetText("LEVEL " + std::to_string(UserConfig::Instance().LevelPlay()));
  if (engine::RectTransform* frame = bgTrans.Get()) {
    // A square with the screen's height as its side.
    engine::Canvas* canvas = frame->gameObject().GetComponentInParent<engine::Canvas>();
    // A 1080 by 2400 canvas gives a 2400 by 2400 frame; 1920 stands in when no parent canvas is
    // found.
    float side = canvas ? canvas->size().y : 1920;
    frame->sizeDelta = {side, side};
  }
  DressCharacter();
}

void MainMenuVipPro::Play() {
  StartCampaignLevel(UserConfig::Instance().LevelPlay(), "Coming Soon");
}

}  // namespace game
