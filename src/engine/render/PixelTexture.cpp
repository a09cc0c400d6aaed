/*
 * Uploads a block of RGBA bytes into an SDL texture and gives that texture to the renderer's
 * table, keeping just the returned id. The object also holds the renderer's alive token, which
 * id() and the destructor check before they rely on the id or the raw renderer pointer, so either
 * side may be destroyed first.
 */
#include "engine/render/PixelTexture.h"

#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<PixelTexture> PixelTexture::Create(Renderer* renderer, int width, int height,
                                                   std::span<const uint8_t> rgba, bool opaque) {
  // Widening to size_t before multiplying keeps large sizes from overflowing int; a 2 by 3 picture
  // must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
    return nullptr;
  std::shared_ptr<PixelTexture> t(new PixelTexture());
  t->width_ = width;
  t->height_ = height;
  if (!renderer || !renderer->ok()) return t;
  SDL_Texture* texture = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return t;  // drawn as its image's own look; the size is still known
  if (opaque) {
    std::vector<uint8_t> rgb(rgba.begin(), rgba.end());
    for (size_t i = 3; i < rgb.size(); i += 4) rgb[i] = 255;
    SDL_UpdateTexture(texture, nullptr, rgb.data(), width * 4);
  } else {
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  t->renderer_ = renderer;
  t->rendererAlive_ = renderer->aliveToken();
  t->id_ = renderer->AddTexture(texture);
  return t;
}

PixelTexture::~PixelTexture() {
  // Once the token has expired, the renderer has already freed its textures.
  if (id_ != kWhiteTexture && !rendererAlive_.expired()) renderer_->RemoveTexture(id_);
}

TextureId PixelTexture::id() const { return rendererAlive_.expired() ? kWhiteTexture : id_; }

}  // namespace engine
