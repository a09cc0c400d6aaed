#pragma once
// Text rasters: the fonts (opened once per pixel size, weight and outline), line wrapping, and
// one pair of textures (fill and outline, both white, tinted when drawn) per distinct text,
// style and raster size. A raster not drawn for 120 frames is dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/TextStyle.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureTable;

// The font files text is set in; the renderer's options carry them.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TextCache {
 public:
  struct Raster {
    TextureId fill = kWhiteTexture, outline = kWhiteTexture;  // kWhiteTexture: none
    int w = 0, h = 0;                                         // pixels, outline included
    int outlinePx = 0;  // the outline's width; the fill sits this far in from every edge
    int lastUsed = 0;   // frame number
  };

  // `renderer` may be null (a renderer that failed to start): no raster is made then.
  TextCache(SDL_Renderer* renderer, TextureTable& textures, FontFiles fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The raster of `text` in `style` (pixelSize and outlineWidth in raster pixels), wrapped at
  // `wrapPx` when above 0; made on first use. nullptr when the text cannot be set (no font).
  const Raster* Get(std::string_view text, const TextStyle& style, int wrapPx, int frame);
  // Pixel size of a text line (or wrapped block when wrapWidth > 0) in the given style.
  Vec2 Measure(std::string_view text, const TextStyle& style, float wrapWidth);
  // Drops rasters last used more than 120 frames before `frame`.
  void Evict(int frame);
  int size() const { return static_cast<int>(texts_.size()); }

 private:
  TTF_Font* Font(int pixelSize, bool bold, int outline);

  SDL_Renderer* renderer_;
  TextureTable& textures_;
  FontFiles files_;
  bool ttfReady_ = false;
  std::unordered_map<uint64_t, TTF_Font*> fonts_;
  std::unordered_map<std::string, Raster> texts_;
  std::vector<std::string> warned_;  // font files that failed to open, logged once
};

}  // namespace engine
