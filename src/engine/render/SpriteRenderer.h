#pragma once
// Draws one named sprite of the built-in vector art at its object, tinted; a negative scale
// (or flipX/flipY) mirrors it. With a size set the sprite is stretched (nine-sliced when the
// sprite has borders) to that many world units.

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vec2 size;  // {0, 0}: the sprite's own size

  void Draw(Renderer& renderer) override;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
    b.Field("size", &SpriteRenderer::size);
  }
};

}  // namespace engine
