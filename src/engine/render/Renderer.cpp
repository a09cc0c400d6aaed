#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace engine {

namespace {
constexpr int kPageSize = 2048;
constexpr int kPadding = 2;
// The largest raster of an ad-hoc shape, in pixels along its longer side.
constexpr float kMaxShapePixels = 1000;
// The white texel region at the top-left of atlas page 0.
constexpr float kWhiteUV = 1.5f / kPageSize;

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

Renderer::Renderer(RendererOptions options, const std::string& dataRoot)
    : options_(std::move(options)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    Debug::LogError(std::string("Text disabled: ") + TTF_GetError());
  ttfReady_ = TTF_WasInit() != 0;
  if (options_.window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error_ = std::string("cannot start the video system: ") + SDL_GetError();
      return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
      error_ = std::string("cannot open the window: ") + SDL_GetError();
      return;
    }
    Uint32 rflags = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdlRenderer_) {
      error_ = std::string("cannot create the renderer: ") + SDL_GetError();
      return;
    }
    SDL_GetRendererOutputSize(sdlRenderer_, &width_, &height_);
  } else {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      error_ = std::string("cannot create the offscreen surface: ") + SDL_GetError();
      return;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
      error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
      return;
    }
    width_ = options_.width;
    height_ = options_.height;
  }
  SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
  CreateAtlasPage();

  std::filesystem::path root(dataRoot);
  if (std::filesystem::exists(root / "project/sorting.json")) {
    auto r = sorting_.Load(root / "project/sorting.json");
    if (!r) Debug::LogError("Sorting layers: " + r.error().Describe());
  }
  LoadSprites((root / "sprites").string());
}

Renderer::~Renderer() {
  for (auto& [k, t] : texts_) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
  }
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  for (SDL_Surface* s : pages_) SDL_FreeSurface(s);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::OnResize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (sdlRenderer_ && window_)
    SDL_GetRendererOutputSize(sdlRenderer_, &width_, &height_);
  else
    width_ = width, height_ = height;
}

// ---------------------------------------------------------------- sprites and the atlas

void Renderer::LoadSprites(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    auto r = LoadSpriteFile(f.string());
    if (!r) {
      Debug::LogError("Sprites: " + r.error().Describe());
      continue;
    }
    for (auto& s : *r) AddSprite(std::move(s));
  }
}

void Renderer::AddSprite(VectorSprite sprite) {
  regions_.erase(sprite.name);
  std::string name = sprite.name;
  sprites_[name] = std::move(sprite);
}

const VectorSprite* Renderer::FindSprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> Renderer::SpriteNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : sprites_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

TextureId Renderer::AddTexture(SDL_Texture* texture) {
  // Reuse a free slot (text textures come and go) so ids stay small.
  for (size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i]) {
      textures_[i] = texture;
      return TextureId(i);
    }
  textures_.push_back(texture);
  return TextureId(textures_.size() - 1);
}

void Renderer::CreateAtlasPage() {
  SDL_Surface* page =
      SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, 0);
  if (pages_.empty()) {
    // A white block for untextured triangles, so they batch with sprites of page 0.
    SDL_Rect white{0, 0, 4, 4};
    SDL_FillRect(page, &white, SDL_MapRGBA(page->format, 255, 255, 255, 255));
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdlRenderer_, page);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  pages_.push_back(page);
  pageTextures_.push_back(AddTexture(tex));
  pageCursorX_ = pages_.size() == 1 ? 4 + kPadding : kPadding;
  pageCursorY_ = kPadding;
  pageShelfH_ = pages_.size() == 1 ? 4 : 0;
}

bool Renderer::Place(const VectorSprite& sprite, AtlasRegion& out) {
  int w = sprite.PixelWidth(), h = sprite.PixelHeight();
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
  if (pageCursorX_ + w + kPadding > kPageSize) {
    pageCursorX_ = kPadding;
    pageCursorY_ += pageShelfH_ + kPadding;
    pageShelfH_ = 0;
  }
  if (pageCursorY_ + h + kPadding > kPageSize) CreateAtlasPage();
  int pageIndex = static_cast<int>(pages_.size()) - 1;
  SDL_Surface* page = pages_.back();
  std::vector<uint8_t> px = sprite.Rasterise();
  SDL_LockSurface(page);
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(page->pixels) + size_t(pageCursorY_ + y) * page->pitch +
                    size_t(pageCursorX_) * 4,
                px.data() + size_t(y) * w * 4, size_t(w) * 4);
  SDL_UnlockSurface(page);
  SDL_Rect area{pageCursorX_, pageCursorY_, w, h};
  TextureId id = pageTextures_[size_t(pageIndex)];
  SDL_UpdateTexture(
      textures_[id], &area,
      static_cast<uint8_t*>(page->pixels) + size_t(area.y) * page->pitch + size_t(area.x) * 4,
      page->pitch);
  out.texture = id;
  out.u0 = float(area.x) / kPageSize;
  out.v0 = float(area.y) / kPageSize;
  out.u1 = float(area.x + w) / kPageSize;
  out.v1 = float(area.y + h) / kPageSize;
  out.pixelWidth = w;
  out.pixelHeight = h;
  pageCursorX_ += w + kPadding;
  pageShelfH_ = std::max(pageShelfH_, h);
  return true;
}

const AtlasRegion* Renderer::Region(std::string_view name) {
  std::string key(name);
  if (auto it = regions_.find(key); it != regions_.end()) return &it->second;
  auto sp = sprites_.find(key);
  if (sp == sprites_.end() || !sdlRenderer_) return nullptr;
  AtlasRegion r;
  if (!Place(sp->second, r)) return nullptr;
  r.sprite = &sp->second;
  return &(regions_[key] = r);
}

// ---------------------------------------------------------------- immediate drawing

void Renderer::PushQuadUV(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId tex,
                          SortKey key) {
  Command cmd{key,
              seq_++,
              Resolve(tex),
              clipStack_.empty() ? -1 : clipStack_.back(),
              int(vertices_.size()),
              4,
              int(indices_.size()),
              6};
  for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
  commands_.push_back(cmd);
}

void Renderer::DrawSprite(std::string_view name, const Affine2D& m, Color tint, SortKey key) {
  const AtlasRegion* r = Region(name);
  if (!r) {
    std::string n(name);
    if (std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
      warned_.push_back(n);
      Debug::LogError("No sprite named \"" + n + "\"");
    }
    return;
  }
  const VectorSprite& s = *r->sprite;
  if (s.sliced()) {
    DrawSpriteSized(name, m, s.size, tint, key);
    return;
  }
  float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  Vec2 uv[4] = {{r->u0, r->v1}, {r->u1, r->v1}, {r->u1, r->v0}, {r->u0, r->v0}};
  PushQuadUV(p, uv, tint, r->texture, key);
}

void Renderer::DrawSpriteSized(std::string_view name, const Affine2D& m, Vec2 size, Color tint,
                               SortKey key) {
  const AtlasRegion* r = Region(name);
  if (!r) {
    DrawSprite(name, m, tint, key);  // logs once
    return;
  }
  const VectorSprite& s = *r->sprite;
  float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
  if (!s.sliced()) {
    Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x0 + size.x, y0}), m.Apply({x0 + size.x, y0 + size.y}),
                 m.Apply({x0, y0 + size.y})};
    Vec2 uv[4] = {{r->u0, r->v1}, {r->u1, r->v1}, {r->u1, r->v0}, {r->u0, r->v0}};
    PushQuadUV(p, uv, tint, r->texture, key);
    return;
  }
  // Nine-slice: corners keep their size (shrunk evenly when the target is smaller).
  float l = s.border[0], b = s.border[1], rr = s.border[2], t = s.border[3];
  float sx = std::min(1.0f, size.x / std::max(1e-6f, l + rr));
  float sy = std::min(1.0f, size.y / std::max(1e-6f, b + t));
  float k = std::min(sx, sy);
  // Target borders scale with the sprite's units; screen-space callers pass size in pixels
  // and the sprite's border in its own units, so a border is always units of the target.
  float xs[4] = {x0, x0 + l * k, x0 + size.x - rr * k, x0 + size.x};
  float ys[4] = {y0, y0 + b * k, y0 + size.y - t * k, y0 + size.y};
  float us[4] = {r->u0, r->u0 + (r->u1 - r->u0) * (l / s.size.x),
                 r->u1 - (r->u1 - r->u0) * (rr / s.size.x), r->u1};
  float vs[4] = {r->v1, r->v1 - (r->v1 - r->v0) * (b / s.size.y),
                 r->v0 + (r->v1 - r->v0) * (t / s.size.y), r->v0};
  Command cmd{key,
              seq_++,
              r->texture,
              clipStack_.empty() ? -1 : clipStack_.back(),
              int(vertices_.size()),
              16,
              int(indices_.size()),
              54};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      vertices_.push_back({m.Apply({xs[i], ys[j]}), tint, {us[i], vs[j]}});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      for (int q : {a, a + 1, a + 5, a, a + 5, a + 4}) indices_.push_back(q);
    }
  commands_.push_back(cmd);
}

void Renderer::DrawShape(const Shape& shape, const Affine2D& m, Color tint, SortKey key) {
  // The raster follows the drawn size in steps of a half octave, so a shape stays crisp as a
  // big UI panel and when the camera zooms, while nearby sizes share one raster.
  float spaceScale = key.space == Space::Screen ? 1.0f : std::fabs(worldToScreen_.a);
  float matScale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  float ppu = std::max(1e-3f, spaceScale * matScale);
  ppu = std::exp2(std::round(std::log2(ppu) * 2) / 2);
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
    AddSprite(std::move(s));
  }
  DrawSprite(it->second, m, tint, key);
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                             TextureId texture, SortKey key) {
  if (vertices.empty() || indices.empty()) return;
  Command cmd{key,
              seq_++,
              Resolve(texture),
              clipStack_.empty() ? -1 : clipStack_.back(),
              int(vertices_.size()),
              int(vertices.size()),
              int(indices_.size()),
              int(indices.size())};
  for (const Vertex& v : vertices) {
    vertices_.push_back(v);
    if (texture == kWhiteTexture) vertices_.back().uv = {kWhiteUV, kWhiteUV};
  }
  for (int i : indices) indices_.push_back(std::clamp(i, 0, int(vertices.size()) - 1));
  commands_.push_back(cmd);
}

void Renderer::DrawQuad(const Vec2 (&corners)[4], Color color, SortKey key) {
  Vec2 uv[4] = {
      {kWhiteUV, kWhiteUV}, {kWhiteUV, kWhiteUV}, {kWhiteUV, kWhiteUV}, {kWhiteUV, kWhiteUV}};
  PushQuadUV(corners, uv, color, kWhiteTexture, key);
}

void Renderer::DrawCircle(Vec2 center, float radius, Color color, SortKey key, int segments) {
  segments = std::clamp(segments, 6, 128);
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.push_back({center, color, {}});
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    v.push_back({center + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  DrawTriangles(v, idx, kWhiteTexture, key);
}

void Renderer::DrawPolyline(std::span<const Vec2> pts, float width, Color color, SortKey key,
                            bool closed) {
  if (pts.size() < 2 || width <= 0) return;
  std::vector<Vertex> v;
  std::vector<int> idx;
  float hw = width / 2;
  size_t n = pts.size(), segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 d = (b - a).Normalized();
    Vec2 nrm{-d.y * hw, d.x * hw};
    int base = int(v.size());
    v.push_back({a - nrm, color, {}});
    v.push_back({b - nrm, color, {}});
    v.push_back({b + nrm, color, {}});
    v.push_back({a + nrm, color, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Round joins so bends have no gaps.
  size_t joins = closed ? n : n;
  for (size_t i = 0; i < joins; ++i) {
    const int segments = 10;
    int c = int(v.size());
    v.push_back({pts[i], color, {}});
    for (int s = 0; s < segments; ++s) {
      float a = 2 * kPi * s / segments;
      v.push_back({pts[i] + Vec2{std::cos(a), std::sin(a)} * hw, color, {}});
      idx.insert(idx.end(), {c, c + 1 + s, c + 1 + (s + 1) % segments});
    }
  }
  DrawTriangles(v, idx, kWhiteTexture, key);
}

void Renderer::PushClip(Rect r) {
  if (!clipStack_.empty()) {
    const Rect& o = clips_[clipStack_.back()];
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.width, o.x + o.width),
          y1 = std::min(r.y + r.height, o.y + o.height);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  clipStack_.push_back(int(clips_.size()) - 1);
}

void Renderer::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

// ---------------------------------------------------------------- text

TTF_Font* Renderer::Font(int pixelSize, bool bold, int outline) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  uint64_t key = (uint64_t(pixelSize) << 20) | (uint64_t(outline) << 1) | (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? fontBold_ : fontRegular_).c_str(), pixelSize);
  if (!f) {
    std::string n(bold ? fontBold_ : fontRegular_);
    if (std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
      warned_.push_back(n);
      Debug::LogError("Cannot open font " + n + ": " + TTF_GetError());
    }
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

namespace {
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

Vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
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

Renderer::TextEntry* Renderer::TextTexture(std::string_view text, const TextStyle& style,
                                           int wrapPx) {
  int px = std::clamp(int(std::lround(style.pixelSize)), 4, 400);
  int outline = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth))) : 0;
  int alignH = int(style.align) % 3;
  std::string key = std::to_string(px) + '|' + (style.bold ? 'b' : 'r') + '|' +
                    std::to_string(outline) + '|' + std::to_string(wrapPx) + '|' +
                    std::to_string(alignH) + '|' + std::string(text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = framesDrawn_;
    return &it->second;
  }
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
  TextEntry e;
  e.w = W;
  e.h = H;
  e.outlinePx = outline;
  e.lastUsed = framesDrawn_;
  e.fill = SDL_CreateTextureFromSurface(sdlRenderer_, fillSurf);
  if (outSurf) e.outline = SDL_CreateTextureFromSurface(sdlRenderer_, outSurf);
  SDL_FreeSurface(fillSurf);
  if (outSurf) SDL_FreeSurface(outSurf);
  for (SDL_Texture* t : {e.fill, e.outline}) {
    if (!t) continue;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = AddTexture(t);
    textIds_[t] = id;
  }
  return &(texts_[key] = e);
}

void Renderer::DrawText(std::string_view text, const TextStyle& style, const Affine2D& m, Vec2 box,
                        SortKey key) {
  if (text.empty() || style.pixelSize <= 0) return;
  // Units of the key's space per pixel of the raster; the raster follows the drawn size.
  float matScale = std::sqrt(std::fabs(m.Determinant()));
  float toPx = (key.space == Space::Screen ? 1.0f : std::fabs(worldToScreen_.a)) * matScale;
  if (toPx <= 1e-6f) return;
  // Raster sizes come in steps of about 4% above 24 px, so a zooming camera or a scaling
  // tween reuses a few rasters instead of making one per frame; the quad is scaled by the
  // small remainder.
  float want = style.pixelSize * toPx;
  float px = want < 24 ? std::max(1.0f, std::round(want))
                       : std::exp2(std::round(std::log2(want) * 18) / 18);
  float rasterToUnits = (want / px) / toPx;
  TextStyle s = style;
  s.pixelSize = px;
  s.outlineWidth = style.outlineWidth * toPx * (px / want);
  int wrapPx = (style.wrap && box.x > 0) ? int(box.x / rasterToUnits) : 0;
  TextEntry* e = TextTexture(text, s, wrapPx);
  if (!e || !e->fill) return;
  float bw = e->w * rasterToUnits, bh = e->h * rasterToUnits;  // in pre-matrix units
  int ah = int(style.align) % 3, av = int(style.align) / 3;    // av: 0 upper, 1 middle, 2 lower
  float x0, y0;
  if (box.x > 0 || box.y > 0) {
    x0 = ah == 0 ? 0 : ah == 1 ? (box.x - bw) / 2 : box.x - bw;
    y0 = av == 0 ? box.y - bh : av == 1 ? (box.y - bh) / 2 : 0;
  } else {
    x0 = ah == 0 ? 0 : ah == 1 ? -bw / 2 : -bw;
    y0 = av == 0 ? -bh : av == 1 ? -bh / 2 : 0;
  }
  // Outline glyphs extend past the fill; the fill's edge stays where the alignment puts it.
  float o = e->outlinePx * rasterToUnits;
  x0 += ah == 0 ? -o : ah == 2 ? o : 0;
  y0 += av == 2 ? -o : av == 0 ? o : 0;
  Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x0 + bw, y0}), m.Apply({x0 + bw, y0 + bh}),
               m.Apply({x0, y0 + bh})};
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  if (e->outline) PushQuadUV(p, uv, style.outlineColor, textIds_[e->outline], key);
  PushQuadUV(p, uv, style.color, textIds_[e->fill], key);
}

void Renderer::EvictText() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (framesDrawn_ - it->second.lastUsed > 120) {
      for (SDL_Texture* t : {it->second.fill, it->second.outline}) {
        if (!t) continue;
        auto id = textIds_.find(t);
        if (id != textIds_.end()) {
          textures_[id->second] = nullptr;
          textIds_.erase(id);
        }
        SDL_DestroyTexture(t);
      }
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- frame

void Renderer::ComputeCamera(World& world) {
  mainCamera_ = Camera::Main(world);
  float ortho = mainCamera_ ? std::max(1e-4f, mainCamera_->orthographicSize) : 5.0f;
  Vec2 center = mainCamera_ ? mainCamera_->transform().position() : Vec2{};
  float ppu = height_ / (2 * ortho);
  worldToScreen_ = Affine2D::Translate({width_ / 2.0f, height_ / 2.0f}) *
                   Affine2D::Scale({ppu, ppu}) * Affine2D::Translate(-center);
}

void Renderer::Render(World& world) {
  if (auto* input = world.Get<Input>()) input->SetScreenSize(width_, height_);
  if (drawOnlyForCaptures_ && pendingShots_.empty()) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
    debug_.Clear();
    liquids_.Clear();
    return;
  }
  ComputeCamera(world);
  for (Drawable* d : world.FindObjectsOfType<Drawable>())
    if (d->enabled()) d->Draw(*this);
  liquids_.Draw(*this);
  for (auto& pass : overlays_) pass(*this);
  if (debug_.enabled) {
    SortKey top{Space::World, 1 << 20, 0};
    for (auto& l : debug_.lines) {
      Vec2 pts[2] = {l.a, l.b};
      DrawPolyline(pts, debug_.lineWidth, l.color, top);
    }
    for (auto& c : debug_.circles) {
      std::vector<Vec2> pts;
      for (int i = 0; i < 24; ++i) {
        float a = 2 * kPi * i / 24;
        pts.push_back(c.center + Vec2{std::cos(a), std::sin(a)} * c.radius);
      }
      DrawPolyline(pts, debug_.lineWidth, c.color, top, true);
    }
  }
  debug_.Clear();
  Flush(mainCamera_ ? mainCamera_->backgroundColor : clearColor_);
}

void Renderer::Flush(Color clearColor) {
  stats_ = {};
  if (!sdlRenderer_) return;
  SDL_Color cc = ToSdl(clearColor);
  SDL_RenderSetClipRect(sdlRenderer_, nullptr);
  SDL_SetRenderDrawColor(sdlRenderer_, cc.r, cc.g, cc.b, 255);
  SDL_RenderClear(sdlRenderer_);

  order_.resize(commands_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
  std::sort(order_.begin(), order_.end(), [this](int x, int y) {
    const Command& a = commands_[x];
    const Command& b = commands_[y];
    if (a.key.space != b.key.space) return a.key.space < b.key.space;
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });

  const float H = float(height_);
  auto emit = [&](TextureId tex, int clip) {
    if (sdlIdx_.empty()) return;
    if (clip >= 0) {
      const Rect& r = clips_[clip];
      SDL_Rect cr{int(std::floor(r.x)), int(std::floor(H - (r.y + r.height))),
                  int(std::ceil(r.width)), int(std::ceil(r.height))};
      SDL_RenderSetClipRect(sdlRenderer_, &cr);
    } else {
      SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    }
    SDL_Texture* t = (tex >= 0 && tex < int(textures_.size())) ? textures_[tex] : nullptr;
    SDL_RenderGeometry(sdlRenderer_, t, sdlVerts_.data(), int(sdlVerts_.size()), sdlIdx_.data(),
                       int(sdlIdx_.size()));
    if (captureVertices_ && captureIndices_) {
      int base = int(captureVertices_->size());
      captureVertices_->insert(captureVertices_->end(), sdlVerts_.begin(), sdlVerts_.end());
      for (int i : sdlIdx_) captureIndices_->push_back(base + i);
    }
    stats_.batches++;
    stats_.triangles += int(sdlIdx_.size()) / 3;
    sdlVerts_.clear();
    sdlIdx_.clear();
  };
  sdlVerts_.clear();
  sdlIdx_.clear();
  TextureId curTex = -1;
  int curClip = -2;
  for (int ci : order_) {
    const Command& c = commands_[ci];
    if (c.texture != curTex || c.clip != curClip) {
      emit(curTex, curClip);
      curTex = c.texture;
      curClip = c.clip;
    }
    int base = int(sdlVerts_.size());
    const bool world = c.key.space == Space::World;
    for (int i = 0; i < c.vertexCount; ++i) {
      const Vertex& v = vertices_[c.firstVertex + i];
      Vec2 p = world ? worldToScreen_.Apply(v.position) : v.position;
      sdlVerts_.push_back({{p.x, H - p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    for (int i = 0; i < c.indexCount; ++i) sdlIdx_.push_back(base + indices_[c.firstIndex + i]);
  }
  emit(curTex, curClip);
  SDL_RenderSetClipRect(sdlRenderer_, nullptr);
  stats_.commands = int(commands_.size());

  if (!pendingShots_.empty()) SaveShots();
  SDL_RenderPresent(sdlRenderer_);
  ++framesDrawn_;
  EvictText();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  clipStack_.clear();
  seq_ = 0;
}

SDL_Surface* Renderer::ReadPixels() const {
  if (!sdlRenderer_) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
      0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

Color Renderer::ReadPixel(int x, int yFromTop) const {
  if (!sdlRenderer_ || x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return {};
  uint8_t px[4] = {0, 0, 0, 0};
  SDL_Rect r{x, yFromTop, 1, 1};
  SDL_RenderReadPixels(sdlRenderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void Renderer::SaveShots() {
  SDL_Surface* s = ReadPixels();
  for (auto& file : pendingShots_) {
    std::string err;
    if (!s) {
      err = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
      std::error_code ec;
      auto parent = std::filesystem::path(file).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      if (IMG_SavePNG(s, file.c_str()) != 0)
        err = std::string("cannot write ") + file + ": " + IMG_GetError();
    }
    if (err.empty())
      Debug::Log("Screenshot written: " + file);
    else
      Debug::LogError("Screenshot failed: " + err);
    shotResults_.push_back(err);
  }
  pendingShots_.clear();
  if (s) SDL_FreeSurface(s);
}

}  // namespace engine
