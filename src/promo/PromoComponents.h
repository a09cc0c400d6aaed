#pragma once
// Registers the cross-promotion and reminder component types so templates can place them.

namespace engine {
class ComponentRegistry;
}

namespace game::promo {
void RegisterPromoComponents(engine::ComponentRegistry& registry);
}
