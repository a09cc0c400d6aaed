/*
 * Turns a string and style into white textures and keeps them until they go unused. Get builds a
 * key from whatever changes the pixels and returns the stored raster, or wraps the text, renders
 * each line, assembles the lines on one surface and uploads it. Font supplies the opened fonts to
 * both Get and Measure. The textures live in the shared texture table, which must outlive this
 * cache because the destructor removes them through it.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/render/TextureTable.h"

namespace engine {

namespace {
constexpr int kEvictAfterFrames = 120;

// Greedy wrapping: words join the line until the next one would pass wrapPx. A single word wider
// than the limit keeps a line of its own and is not split. Empty text gives one empty line, and a
// trailing newline adds an empty last line, so both count towards the height.
std::vector<std::string> WrapLines(TTF_Font* font, std::string_view text, int wrapPx) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para(
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (wrapPx <= 0) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
        if (w > wrapPx && !line.empty()) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TextureTable& textures, FontFiles fonts)
    : renderer_(renderer), textures_(textures), files_(std::move(fonts)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    Debug::LogError(std::string("Text disabled: ") + TTF_GetError());
  ttfReady_ = TTF_WasInit() != 0;
}

TextCache::~TextCache() {
  for (auto& [k, t] : texts_) {
    textures_.Remove(t.fill);
    textures_.Remove(t.outline);
  }
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  // Packs size, outline and weight into separate bits: size 32, outline 2, bold gives (32 << 20) |
  // 4 | 1 = 33554437.
  uint64_t key = (uint64_t(pixelSize) << 20) | (uint64_t(outline) << 1) | (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& file = bold ? files_.bold : files_.regular;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    // Only the message is limited to once per file; a failed font is not stored, so a later call
    // tries to open it again.
    if (std::find(warned_.begin(), warned_.end(), file) == warned_.end()) {
      warned_.push_back(file);
      Debug::LogError("Cannot open font " + file + ": " + TTF_GetError());
    }
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

// Uses the plain font, so the outline is not part of the result. Height is the line skip times the
// number of lines, whatever glyphs they hold.
Vec2 TextCache::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
  TTF_Font* f = Font(int(std::lround(style.pixelSize)), style.bold, 0);
  if (!f) return {};
  auto lines = WrapLines(f, text, int(wrapWidth));
  int w = 0;
  for (auto& l : lines) {
    int lw = 0, lh = 0;
    TTF_SizeUTF8(f, l.c_str(), &lw, &lh);
    w = std::max(w, lw);
  }
  return {float(w), float(TTF_FontLineSkip(f) * int(lines.size()))};
}

const TextCache::Raster* TextCache::Get(std::string_view text, const TextStyle& style, int wrapPx,
                                        int frame) {
  int px = std::clamp(int(std::lround(style.pixelSize)), 4, 400);
  // A positive width below half a pixel would round to 0 and lose the outline, so it is raised to
  // 1.
  int outline = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth))) : 0;
  // The enum runs left, center, right within each row, so the remainder is the horizontal part:
  // LowerCenter is 7, and 7 % 3 = 1. The vertical part does not change the raster.
  int alignH = int(style.align) % 3;
  // Colours are left out because the raster is white and tinted when drawn. The text comes last,
  // so a '|' inside it cannot be confused with a separator.
  std::string key = std::to_string(px) + '|' + (style.bold ? 'b' : 'r') + '|' +
                    std::to_string(outline) + '|' + std::to_string(wrapPx) + '|' +
                    std::to_string(alignH) + '|' + std::string(text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (!renderer_) return nullptr;
  TTF_Font* f = Font(px, style.bold, 0);
  TTF_Font* fo = outline ? Font(px, style.bold, outline) : nullptr;
  if (!f) return nullptr;
  auto lines = WrapLines(f, text, wrapPx);
  int lineSkip = TTF_FontLineSkip(f);
  std::vector<SDL_Surface*> fills, outs;
  int maxW = 1;
  SDL_Color white{255, 255, 255, 255};
  for (auto& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), white);
    SDL_Surface* o = (fo && !l.empty()) ? TTF_RenderUTF8_Blended(fo, l.c_str(), white) : nullptr;
    if (s) maxW = std::max(maxW, s->w);
    fills.push_back(s);
    outs.push_back(o);
  }
  // Both surfaces share one size with room for the outline on each side. The minimums of 1 keep
  // the surface from having no area when the lines are all empty.
  int W = maxW + 2 * outline, H = std::max(1, lineSkip * int(lines.size())) + 2 * outline;
  SDL_Surface* fillSurf = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* outSurf =
      outline ? SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
  SDL_FillRect(fillSurf, nullptr, 0);
  if (outSurf) SDL_FillRect(outSurf, nullptr, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!fills[i]) continue;
    int x = alignH == 0 ? 0 : alignH == 1 ? (maxW - fills[i]->w) / 2 : maxW - fills[i]->w;
    SDL_Rect dst{x + outline, int(i) * lineSkip + outline, fills[i]->w, fills[i]->h};
    // Copies colour and alpha as they are. Blending onto the transparent surface would multiply
    // the white by its alpha and darken the soft glyph edges.
    SDL_SetSurfaceBlendMode(fills[i], SDL_BLENDMODE_NONE);
    SDL_BlitSurface(fills[i], nullptr, fillSurf, &dst);
    if (outs[i] && outSurf) {
      // The outlined glyphs are 2*outline larger and start `outline` up-left of the fill.
      SDL_Rect od{x, int(i) * lineSkip, outs[i]->w, outs[i]->h};
      SDL_SetSurfaceBlendMode(outs[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(outs[i], nullptr, outSurf, &od);
    }
  }
  for (auto* s : fills)
    if (s) SDL_FreeSurface(s);
  for (auto* s : outs)
    if (s) SDL_FreeSurface(s);
  auto upload = [this](SDL_Surface* surface) {
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!t) return kWhiteTexture;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return textures_.Add(t);
  };
  Raster e;
  e.w = W;
  e.h = H;
  e.outlinePx = outline;
  e.lastUsed = frame;
  e.fill = upload(fillSurf);
  e.outline = upload(outSurf);
  // The pointer holds until Evict drops the entry; adding other texts does not move it.
  return &(texts_[key] = e);
}

void TextCache::Evict(int frame) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A raster last used in frame 10 survives frame 130 and goes in frame 131.
    if (frame - it->second.lastUsed > kEvictAfterFrames) {
      textures_.Remove(it->second.fill);
      textures_.Remove(it->second.outline);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
