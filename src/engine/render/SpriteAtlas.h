#pragma once
// The sprite set and the atlas it is rasterised into: named vector sprites, loaded from the
// sprite files, placed on 2048-pixel pages on first use (shelf packing), and the ad-hoc shapes
// the canvas and effects draw, each rasterised once per size step and kept as a sprite.
// Page 0 starts with a white block, so untextured triangles batch with the sprites there.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/VectorSprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureTable;

// A sprite placed in the atlas: which page and where.
struct AtlasRegion {
  TextureId texture = kWhiteTexture;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // uv of the raster's top-left and bottom-right
  int pixelWidth = 0, pixelHeight = 0;
  const VectorSprite* sprite = nullptr;
};

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  // Texture coordinate of a texel inside the white block of page 0.
  static constexpr float kWhiteUV = 1.5f / kPageSize;

  // `renderer` may be null (a renderer that failed to start): nothing is ever placed then.
  SpriteAtlas(SDL_Renderer* renderer, TextureTable& textures);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Reads every *.json sprite file of `folder`, in name order; a bad file is logged and
  // skipped.
  void LoadFolder(const std::string& folder);
  // Adds or replaces a sprite definition (tests, generated art).
  void Add(VectorSprite sprite);
  const VectorSprite* Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  // The atlas region of a named sprite (rasterised on first use); nullptr if unknown.
  const AtlasRegion* Region(std::string_view name);
  // The name of the sprite that rasterises `shape` for drawing at about `pixelsPerUnit`
  // pixels per shape unit. The raster follows the drawn size in steps of a half octave, so a
  // shape stays crisp as a big UI panel and when the camera zooms while nearby sizes share one
  // raster; no raster is larger than 1000 pixels along its longer side.
  const std::string& ShapeSprite(const Shape& shape, float pixelsPerUnit);

  // kWhiteTexture to the page that holds the white block; other ids unchanged.
  TextureId Resolve(TextureId t) const {
    return t == kWhiteTexture && !pageTextures_.empty() ? pageTextures_[0] : t;
  }
  TextureId firstPage() const { return Resolve(kWhiteTexture); }

 private:
  void CreatePage();
  bool Place(const VectorSprite& sprite, AtlasRegion& out);

  SDL_Renderer* renderer_;
  TextureTable& textures_;
  std::unordered_map<std::string, VectorSprite> sprites_;
  std::unordered_map<std::string, AtlasRegion> regions_;
  std::unordered_map<std::string, std::string> shapeNames_;  // shape key -> generated sprite
  std::vector<SDL_Surface*> pages_;
  std::vector<TextureId> pageTextures_;  // texture id of each page
  int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
