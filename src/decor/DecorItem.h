#pragma once
// One slot of the city: the fenced "+" plot while empty, the bought variant once built. It
// reads its variant from the area's stored array when the city starts, and changes on
// "SelectItem" [area, slot, variant] for its own area and slot: the first build of a visit puts
// up scaffolding and dust for a second, later changes swap at once with a sparkle. Every
// placement runs the area's completion test (a full area pays 500 coins once).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game::decor {

class DecorItem : public engine::Component {
 public:
  static constexpr float kBuildSeconds = 1.0f;
  static constexpr int kCompletionCoins = 500;
  static constexpr int kVibrationMs = 15;

  int ID = -1;      // slot id
  int IDArea = -1;  // area id
  // The variant shown; -1 until the slot is first built in this visit.
  int skinUsing = -1;
  std::vector<engine::Ref<engine::SpriteRenderer>> graphic;  // all show the variant
  engine::Ref<engine::GameObject> addObj;                    // the empty plot
  engine::Ref<engine::GameObject> buildingObj;               // the built object
  engine::Ref<engine::GameObject> chosenObj;                 // selection highlight
  engine::Ref<engine::Transform> anchorFX;                   // where the change sparkle goes
  float sizeEffectSpawn = 1;

  void Awake() override;
  void Start() override;

  // Shows variant v (0: the empty plot). `start` is the silent first look of a visit.
  void ChangeSkin(int v, bool start);
  void SetChosen(bool chosen);
  // Pays the area's completion reward when every slot holds a variant and it was not paid.
  void CheckCompleteArea();

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &DecorItem::ID);
    b.Field("IDArea", &DecorItem::IDArea);
    b.Field("graphic", &DecorItem::graphic);
    b.Field("addObj", &DecorItem::addObj);
    b.Field("buildingObj", &DecorItem::buildingObj);
    b.Field("chosenObj", &DecorItem::chosenObj);
    b.Field("anchorFX", &DecorItem::anchorFX);
    b.Field("sizeEffectSpawn", &DecorItem::sizeEffectSpawn);
  }

 private:
  void Apply(int v);
  void SetSprites(int v);
};

}  // namespace game::decor
