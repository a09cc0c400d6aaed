#pragma once
// A body of water: bodies inside it float (a lift that grows with how deep they sit, and
// drag), and its surface waves — springs per column that spread to their neighbours and are
// stirred by whatever falls in. The object's position is the middle of the resting surface;
// the water fills `size` (width, depth) below it. Without a collider of its own it gets a
// trigger box of that size, so characters can tell they are in water.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"

namespace engine {

class Rigidbody2D;

class WaterBody : public Drawable {
 public:
  Vec2 size{4, 2};
  float buoyancy = 1.4f;  // lift on a fully submerged body, in multiples of its weight
  float drag = 3;         // share of velocity lost per second when fully submerged
  int columns = 32;
  float waveSpeed = 6;  // how fast ripples run along the surface, units per second
  float stiffness = 8;  // pull of each column back to the resting level
  float waveDamping = 1.5f;
  float splash = 0.25f;     // surface push per unit of falling speed
  float idleWaves = 0.02f;  // gentle swell of still water, units
  Color color = Color::Hex(0x3a9ad9, 0.6f);
  Color deepColor = Color::Hex(0x1d5f9e, 0.75f);
  Color surfaceColor = Color::Hex(0xd2f1ff, 0.95f);
  float surfaceWidth = 0.06f;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("size", &WaterBody::size);
    b.Field("buoyancy", &WaterBody::buoyancy);
    b.Field("drag", &WaterBody::drag);
    b.Field("columns", &WaterBody::columns);
    b.Field("stiffness", &WaterBody::stiffness);
    b.Field("waveDamping", &WaterBody::waveDamping);
    b.Field("waveSpeed", &WaterBody::waveSpeed);
    b.Field("splash", &WaterBody::splash);
    b.Field("idleWaves", &WaterBody::idleWaves);
    b.Field("color", &WaterBody::color);
    b.Field("deepColor", &WaterBody::deepColor);
    b.Field("surfaceColor", &WaterBody::surfaceColor);
    b.Field("surfaceWidth", &WaterBody::surfaceWidth);
  }

  void Awake() override;
  void FixedUpdate() override;
  void Draw(Renderer& renderer) override;

  // World height of the surface above a world x (the resting level outside the water).
  float SurfaceHeight(float worldX) const;
  // Pushes the surface at a world x over a half-width (negative velocity: down).
  void Splash(float worldX, float velocity, float halfWidth = 0);
  float restLevel() const;
  Rect area() const;

 private:
  struct Column {
    float height = 0, velocity = 0;
  };
  void StepWaves(float dt);
  std::vector<Column> columns_;
  std::vector<Ref<Rigidbody2D>> inside_;
  float clock_ = 0;
};

}  // namespace engine
