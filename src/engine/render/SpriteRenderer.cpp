/*
 * Passes the named sprite to the renderer with its world matrix, mirrored on request, and chooses
 * the stretched call only when both sizes are positive.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Draw(Renderer& renderer) {
  if (sprite.empty() || color.a <= 0) return;
  Affine2D m = WorldMatrix();
  if (flipX || flipY) m = m * Affine2D::Scale({flipX ? -1.f : 1.f, flipY ? -1.f : 1.f});
  if (size.x > 0 && size.y > 0)
    renderer.DrawSpriteSized(sprite, m, size, color, Key(renderer));
  else
    renderer.DrawSprite(sprite, m, color, Key(renderer));
}

}  // namespace engine
