/*
 * Shows one city slot as an empty plot or a built variant. Start places the stored variant
 * silently, and later selection messages pass through ChangeSkin, which either delays the first
 * build or applies the change at once. Both routes end in SetSprites and the area's completion
 * test, which reads the stored area data rather than this item's own state.
 */
#include "decor/DecorItem.h"

#include "decor/DecorCityManager.h"
#include "decor/DecorLooks.h"
#include "decor/DecorRules.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "shell/Vibration.h"

namespace game::decor {

void DecorItem::Awake() {
  engine::Ref<DecorItem> self(this);
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::SelectItem,
        [self](const std::any&) {
          DecorItem* item = self.Get();
          auto* bus = item ? item->world().Get<engine::EventBus>() : nullptr;
          if (!bus) return;
          const auto& data = bus->GetDataGroup(EventVariables::SelectItem);
          // The message reaches every subscribed item, so each one drops those meant for another
          // area or slot.
          if (engine::GroupValue<int>(data, 0, -1) != item->IDArea ||
              engine::GroupValue<int>(data, 1, -1) != item->ID)
            return;
          item->ChangeSkin(engine::GroupValue<int>(data, 2, 0), false);
        },
        LifetimeToken());
}

void DecorItem::Start() {
  const DecorCatalog* catalog =
      GameManager::Instance() ? GameManager::Instance()->decorCatalog() : nullptr;
  // Without a catalogue the variant is 0, which ChangeSkin shows as the empty plot.
  int v = catalog ? PlacedVariant(UserConfig::Instance(), *catalog, IDArea, ID) : 0;
  ChangeSkin(v, true);
}

void DecorItem::ChangeSkin(int v, bool start) {
  const DecorCatalog* catalog =
      GameManager::Instance() ? GameManager::Instance()->decorCatalog() : nullptr;
  // A variant the catalogue does not have (an older catalogue, a damaged store) is an empty
  // plot rather than a missing sprite.
  if (v < 1 || !catalog || !catalog->Variant(IDArea, ID, v)) {
    SetShown(addObj, true);
    SetShown(buildingObj, false);
  } else if (start) {
    SetShown(addObj, false);
    SetShown(buildingObj, true);
    SetSprites(v);
    // Recording the variant here makes the next selection count as a change, not as a first build.
    skinUsing = v;
    CheckCompleteArea();
  } else if (skinUsing < 0) {
    PlayShot("MapBuilding");
    // Set before the delay, so the slot already counts as built while the scaffolding effect
    // plays.
    skinUsing = v;
    if (auto* city = DecorCityManager::Instance()) {
      engine::Vec2 at = addObj ? addObj->transform().position() : transform().position();
      city->SpawnEffect(city->buildEffect, at, 1);
    }
    Invoke("Build", kBuildSeconds, [this, v] { Apply(v); });
  } else {
    skinUsing = v;
    Apply(v);
  }
  // Every route through this method ends by removing the highlight.
  SetChosen(false);
}

void DecorItem::Apply(int v) {
  PlayShot("MapItemDone");
  SetShown(addObj, false);
  SetShown(buildingObj, true);
  if (auto* city = DecorCityManager::Instance()) {
    engine::Vec2 at = anchorFX ? anchorFX->position() : transform().position();
    city->SpawnEffect(city->changeEffect, at, sizeEffectSpawn);
  }
  Vibration::Vibrate(world(), kVibrationMs);
  SetSprites(v);
  CheckCompleteArea();
}

// The path uses the catalogue entry's ID, not the variant number. An unknown variant leaves the
// current sprites in place.
void DecorItem::SetSprites(int v) {
  const DecorCatalog* catalog =
      GameManager::Instance() ? GameManager::Instance()->decorCatalog() : nullptr;
  const ItemInfo* info = catalog ? catalog->Variant(IDArea, ID, v) : nullptr;
  if (!info) return;
  std::string sprite = DecorCatalog::SpritePath(IDArea, info->ID);
  for (auto& g : graphic)
    if (engine::SpriteRenderer* r = g.Get()) r->sprite = sprite;
}

void DecorItem::SetChosen(bool chosen) { SetShown(chosenObj, chosen); }

void DecorItem::CheckCompleteArea() {
  UserConfig& user = UserConfig::Instance();
  // The range test must precede the array access below, and the unlock flag stops a second
  // payment.
  if (IDArea < 0 || IDArea >= UserConfig::kAreaCount || user.AreaUnlock(IDArea)) return;
  const auto& data = user.areaData[static_cast<size_t>(IDArea)];
  // A record with too few slots cannot be complete. One value of 0 or less is also enough to stop:
  // {2, 1, 0} has an empty plot.
  if (data.size() < size_t{UserConfig::kDecorKindsPerArea}) return;
  for (int v : data)
    if (v <= 0) return;
  UserInfoPanel::AddGoldTo(world(), kCompletionCoins, nullptr);
  user.SetAreaUnlock(IDArea, true);
  if (auto* canvas = CanvasManager::Instance())
    canvas->Push("Popups/NoticePopup",
                 {std::string("CONGRATULATION!"), 0, kCompletionCoins, std::string()});
}

}  // namespace game::decor
