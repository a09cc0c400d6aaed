#pragma once
// The notice badges on the skin-shop and city shortcuts: a coin flip picks which one may show,
// then a 0…10 draw shows it eight times in eleven. The skin badge needs a reason: a common
// skin still to get (in-game menu) or one already owned (level intro).

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

enum class eSkinBadgeReason { SomeCommonSkinMissing, SomeCommonSkinOwned };

void DrawShortcutBadges(engine::World& world, engine::GameObject* skinShopNotifi,
                        engine::GameObject* decorNotifi, eSkinBadgeReason reason);

}  // namespace game
