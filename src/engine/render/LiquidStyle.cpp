#include "engine/render/LiquidStyle.h"

#include <array>

namespace engine {

const LiquidStyle* LiquidStyle::Find(std::string_view name) {
  static const std::array<LiquidStyle, 4> styles = [] {
    std::array<LiquidStyle, 4> s;
    // Water: clear blue and translucent, a bright rim where it faces the sky.
    s[0].name = "Water";
    s[0].body = Color::Hex(0x2f9bff, 0.72f);
    s[0].top = Color::Hex(0xc8f0ff, 0.95f);
    s[0].edge = Color::Hex(0x1c64c8, 0.85f);
    s[0].core = Color::Hex(0x1f7ae6, 0.35f);
    s[0].coreDensity = 2.6f;
    // Lava: glowing orange with a yellow heart and a warm halo.
    s[1].name = "Lava";
    s[1].body = Color::Hex(0xff6a1a);
    s[1].top = Color::Hex(0xffd36b);
    s[1].edge = Color::Hex(0xb8300c);
    s[1].halo = Color::Hex(0xff8a2a, 0.35f);
    s[1].haloReach = 0.4f;
    s[1].core = Color::Hex(0xffc23a, 0.9f);
    s[1].coreDensity = 2.0f;
    // Stone: solid grey chunks with a dark outline and a light top.
    s[2].name = "Stone";
    s[2].body = Color::Hex(0x8b8e98);
    s[2].top = Color::Hex(0xc4c7d0);
    s[2].edge = Color::Hex(0x474a54);
    s[2].edgeWidth = 0.35f;
    s[2].blobScale = 0.9f;
    // Gas: a soft green cloud.
    s[3].name = "Gas";
    s[3].body = Color::Hex(0x86d94a, 0.45f);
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
