#pragma once
// The drawing service: an SDL2 window or an offscreen software surface, the main camera's
// view, and the immediate drawing calls everything else uses. Its parts: the sprite atlas
// (SpriteAtlas), the text rasters (TextCache) and the frame's command list, sorted and batched
// at the end of the frame (CommandBatcher).
//
// How to draw (immediate mode; anyone may submit during a frame, commands live until the frame
// is drawn):
//
//   Renderer& r = *world.Get<Renderer>();
//   SortKey key = r.Key("Characters", 5);               // sorting layer by name, order in it
//   r.DrawSprite("Hero/Head", Affine2D::TRS(pos, rot, scale), Color::White(), key);
//   r.DrawShape(Shape::Circle(0.3f, Color::Hex(0xff8800), Color::Hex(0x803000), 0.05f),
//               Affine2D::TRS(pos, 0, {1, 1}), Color::White(), key);
//   r.DrawTriangles(vertices, indices, kWhiteTexture, key);   // raw triangles, world units
//   r.DrawText("+10", style, Affine2D::Translate(pos), {0, 0}, key);
//
// World-space commands (the default) are in world units and go through the main camera;
// screen-space commands (SortKey::space == Space::Screen, used by the canvas) are in screen
// pixels with y up from the bottom-left corner. Order: every world command, then every screen
// command; inside each, by sorting-layer order, then order in layer, then submission order.
//
// Components that draw every frame derive from Drawable (Drawable.h) and implement Draw(); a
// drawable registers here while it is enabled, and Render calls Draw on the registered ones in
// world order (object creation, then component order). Overlay passes (the canvas) and the
// DebugDraw list (lines and circles anyone may add, e.g. physics outlines) follow.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Affine2D.h"
#include "engine/render/CommandBatcher.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LiquidPass.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureTable.h"
#include "engine/render/VectorSprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Camera;
class Drawable;
class World;

struct RendererOptions {
  int width = 540, height = 960;
  bool window = false;  // false: offscreen software surface
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Tumbletown";
  FontFiles fonts;
};

class Renderer : public Subsystem {
 public:
  // Opens the window or the offscreen surface and loads the sprite set from `dataRoot`/sprites
  // and the sorting layers from `dataRoot`/project/sorting.json. Check ok() afterwards.
  Renderer(RendererOptions options, const std::string& dataRoot);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const { return sdlRenderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }

  // Size of the drawing surface in pixels (the window's drawable size).
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 screenSize() const { return {float(width_), float(height_)}; }
  // Margins of the screen kept clear of notches and rounded corners (pixels), and the safe
  // rectangle they leave (y up). The canvas lays out inside it and cameras fit their view to it.
  void SetSafeAreaInsets(float left, float bottom, float right, float top);
  Rect SafeArea() const;
  // Called by the app when the window changes size.
  void OnResize(int width, int height);

  SortingLayers& sortingLayers() { return sorting_; }
  SortKey Key(std::string_view sortingLayer, int order, Space space = Space::World) const {
    return {space, sorting_.Order(sortingLayer), order};
  }

  // ---- parts ----
  SpriteAtlas& atlas() { return *atlas_; }
  TextCache& textCache() { return *text_; }
  CommandBatcher& batcher() { return batcher_; }
  const TextureTable& textures() const { return textures_; }
  // Textures made elsewhere (PixelTexture): the renderer owns them until removed, and frees
  // what is left when it goes. The token expires with the renderer.
  TextureId AddTexture(SDL_Texture* texture) { return textures_.Add(texture); }
  void RemoveTexture(TextureId id) { textures_.Remove(id); }
  std::weak_ptr<const bool> aliveToken() const { return alive_; }

  // ---- sprites ----
  const VectorSprite* FindSprite(std::string_view name) const { return atlas_->Find(name); }
  // The atlas region of a named sprite (rasterised on first use); nullptr if unknown.
  const AtlasRegion* Region(std::string_view name) { return atlas_->Region(name); }
  // Adds or replaces a sprite definition (tests, generated art).
  void AddSprite(VectorSprite sprite) { atlas_->Add(std::move(sprite)); }
  std::vector<std::string> SpriteNames() const { return atlas_->Names(); }

  // ---- immediate drawing ----
  // A named sprite, its pivot at the transform's origin, in sprite units (world units for world
  // space). Unknown names draw nothing and log once.
  void DrawSprite(std::string_view name, const Affine2D& m, Color tint, SortKey key);
  // A sprite stretched to `size` (units), nine-sliced when the sprite has a border, drawn with
  // its pivot at the transform's origin.
  void DrawSpriteSized(std::string_view name, const Affine2D& m, Vec2 size, Color tint,
                       SortKey key);
  // An ad-hoc vector shape; rasterised once per distinct shape and size step and cached.
  void DrawShape(const Shape& shape, const Affine2D& m, Color tint, SortKey key);
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     TextureId texture, SortKey key);
  // A solid quad given by four corners (counter-clockwise), in the key's space.
  void DrawQuad(const Vec2 (&corners)[4], Color color, SortKey key);
  // A polyline of `width` units, optionally closed, with rounded joins.
  void DrawPolyline(std::span<const Vec2> points, float width, Color color, SortKey key,
                    bool closed = false);
  void DrawCircle(Vec2 center, float radius, Color color, SortKey key, int segments = 32);
  // Text laid out in a box of `box` units whose lower-left corner is the transform's origin
  // (box {0,0}: no box, anchored by the alignment at the origin).
  void DrawText(std::string_view text, const TextStyle& style, const Affine2D& m, Vec2 box,
                SortKey key);
  // Pixel size of a text line (or wrapped block when wrapWidth > 0) in the given style.
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0) {
    return text_->Measure(text, style, wrapWidth);
  }
  // Clips the screen-space commands submitted after this call (until PopClip) to a rectangle
  // in screen pixels, y up. Nested clips intersect.
  void PushClip(Rect screenRect) { batcher_.PushClip(screenRect); }
  void PopClip() { batcher_.PopClip(); }

  // ---- camera ----
  // The camera used for world commands this frame (the active Camera with the highest depth).
  Camera* mainCamera() const { return mainCamera_; }
  Affine2D WorldToScreen() const { return worldToScreen_; }

  // ---- cameras ----
  // Cameras register while enabled; MainCamera picks among them as Camera::Main describes.
  void RegisterCamera(Camera& camera);
  void UnregisterCamera(Camera& camera);
  Camera* MainCamera(const World& world);

  // ---- drawables ----
  // Called by Drawable when it is enabled and disabled; Render draws the registered ones.
  void Register(Drawable& drawable);
  void Unregister(Drawable& drawable);
  int drawableCount() const { return liveDrawables_; }

  // ---- frame ----
  // Passes that draw after the world every frame (the canvas).
  void AddOverlayPass(std::function<void(Renderer&)> pass) { overlays_.push_back(std::move(pass)); }
  DebugDraw& debugDraw() { return debug_; }
  // Liquid particles of this frame, merged into smooth bodies after the drawables.
  LiquidPass& liquids() { return liquids_; }
  // When set, frames are only drawn when a screenshot is pending: headless runs stay fast.
  void SetDrawOnlyForCaptures(bool v) { drawOnlyForCaptures_ = v; }
  // Saves the next drawn frame as a PNG.
  void RequestScreenshot(std::string file) { pendingShots_.push_back(std::move(file)); }
  bool screenshotPending() const { return !pendingShots_.empty(); }
  // Errors of screenshots already written ("" when fine), in request order.
  const std::vector<std::string>& screenshotResults() const { return shotResults_; }

  void Render(World& world) override;
  // Benchmarks: everything a drawn frame does before SDL gets the triangles (the drawables'
  // commands, sorting, batching, tessellation into screen vertices), then forgets them. What
  // SDL's software rasteriser costs on top is measured apart.
  void BuildFrameGeometry(World& world);
  // Draws the commands submitted so far into the surface and presents (used by Render and by
  // benchmarks that submit by hand).
  void Flush(Color clearColor);
  // Reads the current surface (after Flush) into a new RGBA32 surface; caller frees.
  SDL_Surface* ReadPixels() const;
  Color ReadPixel(int x, int yFromTop) const;

  // Benchmarks: when set, every vertex and index handed to SDL in a drawn frame is also
  // appended here (screen pixels, as SDL gets them), so the same triangles can be replayed raw.
  void SetGeometryCapture(std::vector<SDL_Vertex>* vertices, std::vector<int>* indices) {
    batcher_.SetGeometryCapture(vertices, indices);
  }
  // The texture of the first atlas page (sprites and untextured triangles).
  SDL_Texture* atlasTexture() const { return textures_.Get(atlas_->firstPage()); }

  // Statistics of the last drawn frame.
  using Stats = CommandBatcher::Stats;
  const Stats& stats() const { return batcher_.stats(); }
  int framesDrawn() const { return framesDrawn_; }
  // Text rasters kept (each distinct text, style and raster size; unused ones expire).
  int cachedTextCount() const { return text_->size(); }

 private:
  void PushQuadUV(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId tex, SortKey key);
  void ComputeCamera(World& world);
  // Draws every registered drawable, first putting the list in world order if it changed.
  void DrawDrawables(World& world);
  // The frame's commands: camera, drawables, liquids, overlay passes, debug lines.
  void Compose(World& world);
  void SaveShots();

  RendererOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  int width_ = 0, height_ = 0;
  float safeInsets_[4] = {0, 0, 0, 0};  // left, bottom, right, top

  // The atlas and the text cache put their textures in the table; all three are made once the
  // surface is open and emptied before it closes.
  TextureTable textures_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  std::optional<SpriteAtlas> atlas_;
  std::optional<TextCache> text_;
  CommandBatcher batcher_;
  SortingLayers sorting_;
  std::vector<std::string> warned_;  // unknown sprite names, logged once

  // Registered drawables; a slot is null once its drawable left, until the list is tidied.
  std::vector<Drawable*> drawables_;
  std::vector<std::pair<uint64_t, Drawable*>> drawableOrder_;  // scratch for sorting
  int liveDrawables_ = 0;
  bool drawablesChanged_ = false;
  bool drawablesSeeded_ = false;  // those enabled before this renderer existed are in

  std::vector<Camera*> cameras_;
  bool camerasSeeded_ = false;  // those enabled before this renderer existed are in

  // Scratch for polylines and circles.
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
  std::vector<Vec2> scratchPoints_;

  Camera* mainCamera_ = nullptr;
  Affine2D worldToScreen_;
  Color clearColor_ = Color::Hex(0x2b3a55);
  std::vector<std::function<void(Renderer&)>> overlays_;
  DebugDraw debug_;
  LiquidPass liquids_;
  bool drawOnlyForCaptures_ = false;
  std::vector<std::string> pendingShots_;
  std::vector<std::string> shotResults_;
  int framesDrawn_ = 0;
};

}  // namespace engine
