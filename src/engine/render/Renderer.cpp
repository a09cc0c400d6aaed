/*
 * Turns drawing calls into batched triangles and shows them through SDL, in a window or on an
 * offscreen surface. Sprites, shapes, text and lines all end up in batcher_ as vertices with a
 * texture and a sort key, and their triangles reach SDL in Flush. The order of a frame matters:
 * ComputeCamera sets worldToScreen_, which DrawShape and DrawText read to pick raster sizes, then
 * drawables, liquids, overlays and debug lines submit, and Flush builds, submits and presents.
 * Drawables and cameras are held as raw pointers, so they must unregister before they die.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace engine {

Renderer::Renderer(RendererOptions options, const std::string& dataRoot)
    : options_(std::move(options)) {
  auto open = [this]() -> bool {
    if (options_.window) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
      }
      Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
      if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
      if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
      }
      Uint32 rflags = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
      // Second try without asking for acceleration, so a machine that has just a software driver
      // still gets a renderer.
      if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
      if (!sdlRenderer_) {
        error_ = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
      }
      // The output size can differ from the requested one, for instance in desktop fullscreen.
      SDL_GetRendererOutputSize(sdlRenderer_, &width_, &height_);
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                SDL_PIXELFORMAT_RGBA32);
      if (!surface_) {
        error_ = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return false;
      }
      sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
      if (!sdlRenderer_) {
        error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
        return false;
      }
      width_ = options_.width;
      height_ = options_.height;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    return true;
  };
  bool opened = open();
  // Both parts are made even when opening failed, because the methods dereference them without a
  // check; just the loading of layers and sprites is skipped then.
  text_.emplace(sdlRenderer_, textures_, options_.fonts);
  atlas_.emplace(sdlRenderer_, textures_);
  if (!opened) return;

  std::filesystem::path root(dataRoot);
  if (std::filesystem::exists(root / "project/sorting.json")) {
    auto r = sorting_.Load(root / "project/sorting.json");
    if (!r) Debug::LogError("Sorting layers: " + r.error().Describe());
  }
  atlas_->LoadFolder((root / "sprites").string());
}

Renderer::~Renderer() {
  // Drawables may outlive the renderer, so their back pointers are cleared to keep them from
  // pointing at a dead object.
  for (Drawable* d : drawables_)
    if (d) d->renderer_ = nullptr;
  // Teardown runs from user to provider: textures belong to the SDL renderer, and that renderer
  // draws into the window or the surface, so each goes before what it depends on.
  text_.reset();
  atlas_.reset();
  textures_.Clear();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::OnResize(int width, int height) {
  // An empty size keeps the last good one, so later code never works with a zero-sized screen from
  // here.
  if (width <= 0 || height <= 0) return;
  if (sdlRenderer_ && window_)
    SDL_GetRendererOutputSize(sdlRenderer_, &width_, &height_);
  else
    width_ = width, height_ = height;
}

// ---------------------------------------------------------------- immediate drawing

void Renderer::PushQuadUV(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId tex,
                          SortKey key) {
  batcher_.AddQuad(p, uv, c, atlas_->Resolve(tex), key);
}

void Renderer::DrawSprite(std::string_view name, const Affine2D& m, Color tint, SortKey key) {
  const AtlasRegion* r = atlas_->Region(name);
  if (!r) {
    // Names already reported are remembered, otherwise a missing sprite would log on every frame.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      Debug::LogError("No sprite named \"" + std::string(name) + "\"");
    }
    return;
  }
  const VectorSprite& s = *r->sprite;
  // The two sprite methods call each other but cannot loop: this branch needs a known sprite, and
  // DrawSpriteSized comes back here just for an unknown one.
  if (s.sliced()) {
    DrawSpriteSized(name, m, s.size, tint, key);
    return;
  }
  // The pivot is a fraction of the size: a 2 by 4 sprite with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 4.
  float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  // Corners start at the lower left, while texture rows run downwards, so the lower edge takes v1
  // and the upper edge v0.
  Vec2 uv[4] = {{r->u0, r->v1}, {r->u1, r->v1}, {r->u1, r->v0}, {r->u0, r->v0}};
  PushQuadUV(p, uv, tint, r->texture, key);
}

void Renderer::DrawSpriteSized(std::string_view name, const Affine2D& m, Vec2 size, Color tint,
                               SortKey key) {
  const AtlasRegion* r = atlas_->Region(name);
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
  // With left and right borders of 2 each and a target 2 wide, sx is 0.5. The smaller of sx and sy
  // shrinks all four borders, so corners keep their proportions and opposite borders don't cross.
  // The tiny floor avoids dividing by zero when an axis has no border.
  float sx = std::min(1.0f, size.x / std::max(1e-6f, l + rr));
  float sy = std::min(1.0f, size.y / std::max(1e-6f, b + t));
  float k = std::min(sx, sy);
  // Target borders scale with the sprite's units; screen-space callers pass size in pixels
  // and the sprite's border in its own units, so a border is always units of the target.
  float xs[4] = {x0, x0 + l * k, x0 + size.x - rr * k, x0 + size.x};
  float ys[4] = {y0, y0 + b * k, y0 + size.y - t * k, y0 + size.y};
  // Texture cuts depend on the sprite's own size and not on k: a border of 2 on a sprite 8 wide
  // always covers a quarter of the region, however small it is drawn.
  float us[4] = {r->u0, r->u0 + (r->u1 - r->u0) * (l / s.size.x),
                 r->u1 - (r->u1 - r->u0) * (rr / s.size.x), r->u1};
  float vs[4] = {r->v1, r->v1 - (r->v1 - r->v0) * (b / s.size.y),
                 r->v0 + (r->v1 - r->v0) * (t / s.size.y), r->v0};
  // Four cuts per axis give 16 vertices, and nine cells of two triangles need 54 indices.
  Vertex v[16];
  int idx[54];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {m.Apply({xs[i], ys[j]}), tint, {us[i], vs[j]}};
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Vertex a is the cell's lower-left corner and a row is 4 long, so the first cell uses 0, 1,
      // 5 and 0, 5, 4.
      int a = j * 4 + i;
      for (int q : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = q;
    }
  batcher_.Add(v, idx, r->texture, key);
}

void Renderer::DrawShape(const Shape& shape, const Affine2D& m, Color tint, SortKey key) {
  // Estimates how many pixels one shape unit covers, so the raster is sharp enough. The larger
  // axis scale decides: a shape scaled 2 by 3 at 50 pixels per unit asks for 150. The floor below
  // keeps a collapsed matrix from asking for zero.
  float spaceScale = key.space == Space::Screen ? 1.0f : std::fabs(worldToScreen_.a);
  float matScale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  DrawSprite(atlas_->ShapeSprite(shape, std::max(1e-3f, spaceScale * matScale)), m, tint, key);
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                             TextureId texture, SortKey key) {
  // Untextured triangles are given the white texel's coordinates here, which is why DrawCircle and
  // DrawPolyline can leave uv empty.
  if (texture == kWhiteTexture)
    batcher_.AddFlat(vertices, indices, atlas_->firstPage(),
                     {SpriteAtlas::kWhiteUV, SpriteAtlas::kWhiteUV}, key);
  else
    batcher_.Add(vertices, indices, texture, key);
}

void Renderer::DrawQuad(const Vec2 (&corners)[4], Color color, SortKey key) {
  constexpr float w = SpriteAtlas::kWhiteUV;
  Vec2 uv[4] = {{w, w}, {w, w}, {w, w}, {w, w}};
  PushQuadUV(corners, uv, color, kWhiteTexture, key);
}

void Renderer::DrawCircle(Vec2 center, float radius, Color color, SortKey key, int segments) {
  segments = std::clamp(segments, 6, 128);
  // DrawPolyline refills the same scratch buffers, so their contents hold just until the next
  // circle or line.
  auto& v = scratchVertices_;
  auto& idx = scratchIndices_;
  v.clear();
  idx.clear();
  v.push_back({center, color, {}});
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    v.push_back({center + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
    // A fan around vertex 0; the modulo closes the rim, so with 32 segments the last triangle is
    // 0, 32, 1.
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  DrawTriangles(v, idx, kWhiteTexture, key);
}

void Renderer::DrawPolyline(std::span<const Vec2> pts, float width, Color color, SortKey key,
                            bool closed) {
  if (pts.size() < 2 || width <= 0) return;
  auto& v = scratchVertices_;
  auto& idx = scratchIndices_;
  v.clear();
  idx.clear();
  float hw = width / 2;
  // A closed line has one more segment, which the modulo below leads from the last point back to
  // the first.
  size_t n = pts.size(), segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 d = (b - a).Normalized();
    // The normal is half the width long: a segment from (0, 0) to (1, 0) with width 2 gets (0, 1),
    // so its quad spans y from -1 to 1.
    Vec2 nrm{-d.y * hw, d.x * hw};
    int base = int(v.size());
    v.push_back({a - nrm, color, {}});
    v.push_back({b - nrm, color, {}});
    v.push_back({b + nrm, color, {}});
    v.push_back({a + nrm, color, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Round joins at every point (the ends too), so bends have no gaps.
  for (size_t i = 0; i < n; ++i) {
    const int segments = 10;
    // Indices are relative to this join's centre, as the segments and earlier joins already fill
    // the buffer.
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

void Renderer::DrawText(std::string_view text, const TextStyle& style, const Affine2D& m, Vec2 box,
                        SortKey key) {
  if (text.empty() || style.pixelSize <= 0) return;
  // Units of the key's space per pixel of the raster; the raster follows the drawn size.
  float matScale = std::sqrt(std::fabs(m.Determinant()));
  float toPx = (key.space == Space::Screen ? 1.0f : std::fabs(worldToScreen_.a)) * matScale;
  // A collapsed matrix shows nothing and would lead to a division by zero below.
  if (toPx <= 1e-6f) return;
  // Raster sizes come in steps of about 4% above 24 px, so a zooming camera or a scaling
  // tween reuses a few rasters instead of making one per frame; the quad is scaled by the
  // small remainder.
  float want = style.pixelSize * toPx;
  // A wanted size of 50 snaps to about 50.8, as log2(50) * 18 is about 101.6 and rounds to 102.
  // Smaller sizes go to whole pixels, at least 1.
  float px = want < 24 ? std::max(1.0f, std::round(want))
                       : std::exp2(std::round(std::log2(want) * 18) / 18);
  // Converts raster pixels back to units, including the snapping remainder. For size 0.5 at 100
  // pixels per unit, px is about 50.8 and this is about 0.00984, so the line is still 0.5 units
  // high.
  float rasterToUnits = (want / px) / toPx;
  TextStyle s = style;
  s.pixelSize = px;
  s.outlineWidth = style.outlineWidth * toPx * (px / want);
  int wrapPx = (style.wrap && box.x > 0) ? int(box.x / rasterToUnits) : 0;
  const TextCache::Raster* e = text_->Get(text, s, wrapPx, framesDrawn_);
  if (!e || e->fill == kWhiteTexture) return;
  float bw = e->w * rasterToUnits, bh = e->h * rasterToUnits;  // in pre-matrix units
  // The alignment packs both axes as row * 3 + column: 5 gives ah 2 and av 1, right-aligned in the
  // middle.
  int ah = int(style.align) % 3, av = int(style.align) / 3;    // av: 0 upper, 1 middle, 2 lower
  float x0, y0;
  // One positive side is enough to count as a box. With a width but no height, upper text hangs
  // below the origin, as y0 becomes -bh.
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
  // Both quads share one key, and equal keys draw in submission order, so the outline must come
  // first to lie under the fill.
  if (e->outline != kWhiteTexture) PushQuadUV(p, uv, style.outlineColor, e->outline, key);
  PushQuadUV(p, uv, style.color, e->fill, key);
}

// ---------------------------------------------------------------- cameras

void Renderer::RegisterCamera(Camera& camera) {
  // Ignoring a camera already listed lets the seeding in MainCamera run safely over ones that
  // registered themselves.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

void Renderer::UnregisterCamera(Camera& camera) { std::erase(cameras_, &camera); }

Camera* Renderer::MainCamera(const World& world) {
  if (!camerasSeeded_) {
    camerasSeeded_ = true;
    for (Camera* c : world.FindObjectsOfType<Camera>())
      if (c->enabled()) RegisterCamera(*c);
  }
  // Highest depth; among equals the first in world order, as a scan of the objects finds it.
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    // A camera stays listed while its component is enabled, but its object may be inactive. If
    // none qualifies the result is nullptr.
    if (!c->isActiveAndEnabled()) continue;
    if (!best || c->depth > best->depth ||
        (c->depth == best->depth && c->gameObject().worldIndex() < best->gameObject().worldIndex()))
      best = c;
  }
  return best;
}

// ---------------------------------------------------------------- drawables

void Renderer::Register(Drawable& d) {
  if (d.renderer_ == this) return;
  d.renderer_ = this;
  // The stored slot lets Unregister find the entry without a search; it must equal the index in
  // drawables_.
  d.rendererSlot_ = int(drawables_.size());
  drawables_.push_back(&d);
  ++liveDrawables_;
  drawablesChanged_ = true;
}

void Renderer::Unregister(Drawable& d) {
  if (d.renderer_ != this) return;
  // The slot is emptied and not erased, since erasing would shift the others, break their stored
  // slots and upset a running DrawDrawables loop.
  drawables_[size_t(d.rendererSlot_)] = nullptr;
  d.renderer_ = nullptr;
  d.rendererSlot_ = -1;
  --liveDrawables_;
  drawablesChanged_ = true;
}

// Rebuilds the list when it changed, then draws it. A drawable registered from inside a Draw is
// appended and still reached in this pass, after the others; the flag it sets puts it in its
// proper place next frame.
void Renderer::DrawDrawables(World& world) {
  if (!drawablesSeeded_) {
    // Drawables enabled before this renderer was installed could not register then.
    drawablesSeeded_ = true;
    for (Drawable* d : world.FindObjectsOfType<Drawable>())
      if (d->enabled()) Register(*d);
  }
  if (drawablesChanged_) {
    // World order: the object's place in the world, then the component's place on it. Objects
    // keep their relative order when others go, so the list only needs sorting after changes.
    drawablesChanged_ = false;
    drawableOrder_.clear();
    for (Drawable* d : drawables_) {
      if (!d) continue;
      const auto& comps = d->gameObject().components();
      size_t k = 0;
      while (k < comps.size() && comps[k].get() != d) ++k;
      // The object's place fills the high bits and the component's the low 20, so one comparison
      // orders by both: object 3, component 2 gives 3 * 1048576 + 2 = 3145730.
      drawableOrder_.push_back({(uint64_t(d->gameObject().worldIndex()) << 20) | k, d});
    }
    std::sort(drawableOrder_.begin(), drawableOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Refilling from the sorted list drops the empty slots and renumbers the rest.
    drawables_.clear();
    for (auto& [k, d] : drawableOrder_) {
      d->rendererSlot_ = int(drawables_.size());
      drawables_.push_back(d);
    }
  }
  // By index: a Draw that disables a drawable only empties its slot.
  for (size_t i = 0; i < drawables_.size(); ++i)
    if (Drawable* d = drawables_[i]; d && d->isActiveAndEnabled()) d->Draw(*this);
}

// ---------------------------------------------------------------- frame

void Renderer::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  safeInsets_[0] = std::max(0.0f, left);
  safeInsets_[1] = std::max(0.0f, bottom);
  safeInsets_[2] = std::max(0.0f, right);
  safeInsets_[3] = std::max(0.0f, top);
}

Rect Renderer::SafeArea() const {
  // Insets wider than the screen leave an empty rectangle and not a negative one. A width of 540
  // with 20 on the left and 30 on the right leaves 490.
  float w = std::max(0.0f, float(width_) - safeInsets_[0] - safeInsets_[2]);
  float h = std::max(0.0f, float(height_) - safeInsets_[1] - safeInsets_[3]);
  return {safeInsets_[0], safeInsets_[1], w, h};
}

void Renderer::ComputeCamera(World& world) {
  mainCamera_ = Camera::Main(world);
  // The camera decides how its view fits the screen; without one, 5 units above and below.
  float ppu = mainCamera_ ? mainCamera_->PixelsPerUnit() : height_ / 10.0f;
  Vec2 center = mainCamera_ ? mainCamera_->transform().position() : Vec2{};
  Vec2 onScreen =
      mainCamera_ ? mainCamera_->ViewCenterOnScreen() : Vec2{width_ / 2.0f, height_ / 2.0f};
  // Applied from right to left: move the view's centre to the origin, scale to pixels, then move
  // to its place on screen. Without a camera on a 540 by 960 screen, ppu is 96 and world (1, 2)
  // lands at (366, 672).
  worldToScreen_ =
      Affine2D::Translate(onScreen) * Affine2D::Scale({ppu, ppu}) * Affine2D::Translate(-center);
}

void Renderer::Render(World& world) {
  // A skipped frame must still drop what was submitted, or commands would pile up until the next
  // capture. The frame counter doesn't advance.
  if (drawOnlyForCaptures_ && pendingShots_.empty()) {
    batcher_.Clear();
    debug_.Clear();
    liquids_.Clear();
    return;
  }
  Compose(world);
  Flush(mainCamera_ ? mainCamera_->backgroundColor : clearColor_);
}

void Renderer::BuildFrameGeometry(World& world) {
  Compose(world);
  // Runs the CPU side of Flush without clearing, submitting or presenting, so framesDrawn_ stays
  // as it was.
  batcher_.Build(worldToScreen_, height_);
  batcher_.Clear();
}

void Renderer::Compose(World& world) {
  // The camera comes first because text and shapes drawn below size their rasters by
  // worldToScreen_.
  ComputeCamera(world);
  DrawDrawables(world);
  liquids_.Draw(*this);
  for (auto& pass : overlays_) pass(*this);
  if (debug_.enabled) {
    // A layer order of 1048576 lifts debug lines over world layers with lower orders; being in
    // world space, they still lie under screen commands.
    SortKey top{Space::World, 1 << 20, 0};
    for (auto& l : debug_.lines) {
      Vec2 pts[2] = {l.a, l.b};
      DrawPolyline(pts, debug_.lineWidth, l.color, top);
    }
    for (auto& c : debug_.circles) {
      auto& pts = scratchPoints_;
      pts.clear();
      for (int i = 0; i < 24; ++i) {
        float a = 2 * kPi * i / 24;
        pts.push_back(c.center + Vec2{std::cos(a), std::sin(a)} * c.radius);
      }
      DrawPolyline(pts, debug_.lineWidth, c.color, top, true);
    }
  }
  // Cleared even when debug drawing is off, so lines that were added don't accumulate.
  debug_.Clear();
}

void Renderer::Flush(Color clearColor) {
  if (!sdlRenderer_) {
    batcher_.Clear();
    return;
  }
  // Maps a colour channel to a byte, clamped first so that values outside 0 to 1 cannot wrap
  // around; 0.5 becomes 128.
  auto b = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  SDL_RenderSetClipRect(sdlRenderer_, nullptr);
  SDL_SetRenderDrawColor(sdlRenderer_, b(clearColor.r), b(clearColor.g), b(clearColor.b), 255);
  SDL_RenderClear(sdlRenderer_);
  // Uses the matrix of the last ComputeCamera, which also holds for callers that submit by hand
  // and skip Compose.
  batcher_.Build(worldToScreen_, height_);
  batcher_.Submit(sdlRenderer_, textures_);
  // Shots are read before presenting, because the back buffer's contents are not defined
  // afterwards.
  if (!pendingShots_.empty()) SaveShots();
  SDL_RenderPresent(sdlRenderer_);
  ++framesDrawn_;
  // DrawText passes the same counter to the text cache, so the age of a raster is measured in
  // drawn frames.
  text_->Evict(framesDrawn_);
  batcher_.Clear();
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
  // A position outside the surface gives a default Color and never reaches SDL.
  if (!sdlRenderer_ || x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return {};
  uint8_t px[4] = {0, 0, 0, 0};
  SDL_Rect r{x, yFromTop, 1, 1};
  SDL_RenderReadPixels(sdlRenderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void Renderer::SaveShots() {
  // One read serves all the requested files. If it fails, each file still gets its own error
  // below.
  SDL_Surface* s = ReadPixels();
  for (auto& file : pendingShots_) {
    std::string err;
    if (!s) {
      err = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
      std::error_code ec;
      auto parent = std::filesystem::path(file).parent_path();
      // A failure to create the folder is not reported here; it shows up when the PNG cannot be
      // written.
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      if (IMG_SavePNG(s, file.c_str()) != 0)
        err = std::string("cannot write ") + file + ": " + IMG_GetError();
    }
    if (err.empty())
      Debug::Log("Screenshot written: " + file);
    else
      Debug::LogError("Screenshot failed: " + err);
    // Pushed on success too, as an empty string, so results line up with requests.
    shotResults_.push_back(err);
  }
  pendingShots_.clear();
  if (s) SDL_FreeSurface(s);
}

}  // namespace engine
