#include "engine/render/LiquidStyle.h"

#include <array>

namespace engine {

const LiquidStyle* LiquidStyle::Find(std::string_view name) {
  static const std::array<LiquidStyle, 4> styles = [] {
    std::array<LiquidStyle, 4> s;
    // Water: clear blue and translucent, a bright rim where it faces the sky.
    s[0].name = "Water";
    s[0].body = Color::Hex(0x56bdff, 0.72f);
    s[0].bodyBottom = Color::Hex(0x1d66d6, 0.82f);
    s[0].top = Color::Hex(0xd2f3ff, 0.95f);
    s[0].edge = Color::Hex(0x1a57b8, 0.85f);
    // Lava: glowing orange with a yellow heart and a warm halo.
    s[1].name = "Lava";
    s[1].body = Color::Hex(0xffa02a);
    s[1].bodyBottom = Color::Hex(0xf0461a);
    s[1].top = Color::Hex(0xffd36b);
    s[1].edge = Color::Hex(0xb8300c);
    s[1].halo = Color::Hex(0xff8a2a, 0.35f);
    s[1].haloReach = 0.4f;
    s[1].core = Color::Hex(0xffd24a, 0.85f);
    s[1].coreDensity = 2.0f;
    // Stone: solid grey chunks with a dark outline and a light top.
    s[2].name = "Stone";
    s[2].body = Color::Hex(0x9a9da7);
    s[2].bodyBottom = Color::Hex(0x7a7d87);
    s[2].top = Color::Hex(0xc4c7d0);
    s[2].edge = Color::Hex(0x474a54);
    s[2].edgeWidth = 0.35f;
    s[2].blobScale = 0.9f;
    // Gas: a soft green cloud.
    s[3].name = "Gas";
    s[3].body = Color::Hex(0x9be35a, 0.45f);
    s[3].bodyBottom = Color::Hex(0x6cc43a, 0.5f);
    s[3].top = Color::Hex(0xc6f59a, 0.45f);
    s[3].edge = Color::Hex(0x5aa82e, 0.35f);
    s[3].edgeWidth = 0.2f;
    s[3].halo = Color::Hex(0x9be86a, 0.22f);
    s[3].haloReach = 0.35f;
    s[3].blobScale = 1.25f;
    return s;
  }();
  for (const LiquidStyle& s : styles)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace engine
