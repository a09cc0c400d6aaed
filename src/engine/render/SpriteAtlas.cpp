/*
 * Keeps sprite definitions by name and rasterises one into a page only when its region is first
 * asked for. Region looks for a finished placement, then has Place copy the pixels to the current
 * page and record their uv. Each page exists twice: a surface, freed here, and a texture owned by
 * the texture table. The cursor and shelf height describe the last page only and move forward, so
 * space once used is not handed out again.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/render/TextureTable.h"

namespace engine {

namespace {
constexpr int kPadding = 2;
// The largest raster of an ad-hoc shape, in pixels along its longer side.
constexpr float kMaxShapePixels = 1000;
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, TextureTable& textures)
    : renderer_(renderer), textures_(textures) {
  if (renderer_) CreatePage();
}

SpriteAtlas::~SpriteAtlas() {
  for (SDL_Surface* s : pages_) SDL_FreeSurface(s);
}

void SpriteAtlas::LoadFolder(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes it predictable which file wins when two
  // define the same sprite name, namely the later one.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    auto r = LoadSharedSpriteFile(f.string());
    if (!r) {
      Debug::LogError("Sprites: " + r.error().Describe());
      continue;
    }
    for (const VectorSprite& s : *r.value()) Add(s);
  }
}

void SpriteAtlas::Add(VectorSprite sprite) {
  // Dropping the placed region makes the next Region call rasterise the new definition. Region
  // pointers handed out earlier for this name are invalid from here on.
  regions_.erase(sprite.name);
  std::string name = sprite.name;
  sprites_[name] = std::move(sprite);
}

const VectorSprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : sprites_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void SpriteAtlas::CreatePage() {
  SDL_Surface* page =
      SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, 0);
  // Tested before the push_back below, so only the first page gets the block. kWhiteUV samples the
  // centre of texel 1, whose neighbours are white too, so linear filtering picks up no transparent
  // texels.
  if (pages_.empty()) {
    SDL_Rect white{0, 0, 4, 4};
    SDL_FillRect(page, &white, SDL_MapRGBA(page->format, 255, 255, 255, 255));
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, page);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  pages_.push_back(page);
  pageTextures_.push_back(textures_.Add(tex));
  cursorX_ = pages_.size() == 1 ? 4 + kPadding : kPadding;
  cursorY_ = kPadding;
  shelfHeight_ = pages_.size() == 1 ? 4 : 0;
}

bool SpriteAtlas::Place(const VectorSprite& sprite, AtlasRegion& out) {
  int w = sprite.PixelWidth(), h = sprite.PixelHeight();
  // Refused before any cursor moves, so an oversized sprite neither wastes a shelf nor opens a
  // page. The limit is 2048 - 4 = 2044 pixels a side.
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
  // Shelf packing: on a fresh first page a 100x50 sprite lands at (6, 2) and moves the cursor to x
  // = 108; when a row is full, the next shelf starts at y = 2 + 50 + 2 = 54.
  if (cursorX_ + w + kPadding > kPageSize) {
    cursorX_ = kPadding;
    cursorY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (cursorY_ + h + kPadding > kPageSize) CreatePage();
  SDL_Surface* page = pages_.back();
  std::vector<uint8_t> px = sprite.Rasterise();
  SDL_LockSurface(page);
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(page->pixels) + size_t(cursorY_ + y) * page->pitch +
                    size_t(cursorX_) * 4,
                px.data() + size_t(y) * w * 4, size_t(w) * 4);
  SDL_UnlockSurface(page);
  SDL_Rect area{cursorX_, cursorY_, w, h};
  TextureId id = pageTextures_.back();
  SDL_UpdateTexture(
      textures_.Get(id), &area,
      static_cast<uint8_t*>(page->pixels) + size_t(area.y) * page->pitch + size_t(area.x) * 4,
      page->pitch);
  out.texture = id;
  out.u0 = float(area.x) / kPageSize;
  out.v0 = float(area.y) / kPageSize;
  out.u1 = float(area.x + w) / kPageSize;
  out.v1 = float(area.y + h) / kPageSize;
  out.pixelWidth = w;
  out.pixelHeight = h;
  cursorX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const AtlasRegion* SpriteAtlas::Region(std::string_view name) {
  std::string key(name);
  if (auto it = regions_.find(key); it != regions_.end()) return &it->second;
  auto sp = sprites_.find(key);
  if (sp == sprites_.end() || !renderer_) return nullptr;
  AtlasRegion r;
  if (!Place(sp->second, r)) return nullptr;
  // The pointer stays good while the map grows, because unordered_map does not move its elements
  // on a rehash.
  r.sprite = &sp->second;
  return &(regions_[key] = r);
}

const std::string& SpriteAtlas::ShapeSprite(const Shape& shape, float pixelsPerUnit) {
  // Rounds to the nearest half power of two: 100 has log2 6.64, which becomes 6.5, so the raster
  // is made at about 90.5 pixels per unit.
  float ppu = std::exp2(std::round(std::log2(pixelsPerUnit) * 2) / 2);
  // The sprite is centred on the origin, so its box must reach the far side of an off-centre
  // shape: centre x 1 and width 2 give halfW 2, a box 4 units wide.
  float halfW = std::fabs(shape.center.x) + shape.size.x / 2;
  float halfH = std::fabs(shape.center.y) + shape.size.y / 2;
  float extent = 2 * std::max({halfW, halfH, 1e-4f});
  ppu = std::min(ppu, kMaxShapePixels / extent);
  std::string k = shape.Key() + '@' + std::to_string(ppu);
  auto it = shapeNames_.find(k);
  if (it == shapeNames_.end()) {
    VectorSprite s;
    s.name = "__shape/" + std::to_string(shapeNames_.size());
    s.pixelsPerUnit = ppu;
    float pad = 2.0f / ppu;
    s.size = {2 * halfW + 2 * pad, 2 * halfH + 2 * pad};
    s.layers.push_back(shape);
    it = shapeNames_.emplace(k, s.name).first;
    Add(std::move(s));
  }
  return it->second;
}

}  // namespace engine
