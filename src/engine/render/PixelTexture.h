#pragma once
// A texture made from pixels that arrived at run time (a downloaded icon or picture), owned by
// whoever caches it: the texture is freed when the last owner lets go. Without a renderer (tests,
// tools) it keeps only its size, so the code that caches and shows pictures runs the same way.
//
// Canvas images hold a weak reference to it (Image::SetTexture), so dropping a picture from a
// cache frees its memory at once even while an image still points at it; the image then draws
// its own look instead.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

class PixelTexture {
 public:
  // `rgba` holds width × height pixels, 4 bytes each, rows top to bottom. `opaque` ignores the
  // alpha bytes (pictures shown as RGB). Returns nullptr for an empty or inconsistent picture.
  static std::shared_ptr<PixelTexture> Create(Renderer* renderer, int width, int height,
                                              std::span<const uint8_t> rgba, bool opaque);
  ~PixelTexture();
  PixelTexture(const PixelTexture&) = delete;
  PixelTexture& operator=(const PixelTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The renderer's texture, or kWhiteTexture when there is none (no renderer, or it is gone).
  TextureId id() const;

 private:
  PixelTexture() = default;

  std::weak_ptr<const bool> rendererAlive_;
  Renderer* renderer_ = nullptr;
  TextureId id_ = kWhiteTexture;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
