#pragma once
// The drawing service: an SDL2 window or an offscreen software surface, the sprite atlas, the
// text cache, and one frame's list of draw commands, sorted and batched at the end of the frame.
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
// Components that draw every frame derive from Drawable (Drawable.h) and implement Draw(); the
// renderer calls Draw on every active one at the start of Render. Overlay passes (the canvas)
// and the DebugDraw list (lines and circles anyone may add, e.g. physics outlines) follow.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LiquidPass.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/VectorSprite.h"

// SDL's types are only named here: Renderer.cpp includes SDL, which keeps SDL.h (and the
// CPU intrinsics it pulls in) out of every file that draws.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;
class World;

// A sprite placed in the atlas: which page and where.
struct AtlasRegion {
  TextureId texture = kWhiteTexture;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // uv of the raster's top-left and bottom-right
  int pixelWidth = 0, pixelHeight = 0;
  const VectorSprite* sprite = nullptr;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline const EnumNames<TextAlign>& NamesOf(TextAlign) {
  static const EnumNames<TextAlign> names{
      {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
      {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
      {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
      {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
      {"LowerRight", TextAlign::LowerRight}};
  return names;
}

struct TextStyle {
  float pixelSize = 32;  // font size in pixels of the target space
  bool bold = false;
  Color color = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // pixels; 0 for none
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = false;  // wrap at the box width
};

struct RendererOptions {
  int width = 540, height = 960;
  bool window = false;  // false: offscreen software surface
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Tumbletown";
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
  // Called by the app when the window changes size.
  void OnResize(int width, int height);

  SortingLayers& sortingLayers() { return sorting_; }
  SortKey Key(std::string_view sortingLayer, int order, Space space = Space::World) const {
    return {space, sorting_.Order(sortingLayer), order};
  }

  // ---- sprites ----
  const VectorSprite* FindSprite(std::string_view name) const;
  // The atlas region of a named sprite (rasterised on first use); nullptr if unknown.
  const AtlasRegion* Region(std::string_view name);
  // Adds or replaces a sprite definition (tests, generated art).
  void AddSprite(VectorSprite sprite);
  std::vector<std::string> SpriteNames() const;

  // ---- immediate drawing ----
  // A named sprite, its pivot at the transform's origin, in sprite units (world units for world
  // space). Unknown names draw nothing and log once.
  void DrawSprite(std::string_view name, const Affine2D& m, Color tint, SortKey key);
  // A sprite stretched to `size` (units), nine-sliced when the sprite has a border, drawn with
  // its pivot at the transform's origin.
  void DrawSpriteSized(std::string_view name, const Affine2D& m, Vec2 size, Color tint,
                       SortKey key);
  // An ad-hoc vector shape; rasterised once per distinct shape and cached.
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
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);
  // Clips the screen-space commands submitted after this call (until PopClip) to a rectangle
  // in screen pixels, y up. Nested clips intersect.
  void PushClip(Rect screenRect);
  void PopClip();

  // ---- camera ----
  // The camera used for world commands this frame (the active Camera with the highest depth).
  Camera* mainCamera() const { return mainCamera_; }
  Affine2D WorldToScreen() const { return worldToScreen_; }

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
  // Draws the commands submitted so far into the surface and presents (used by Render and by
  // benchmarks that submit by hand).
  void Flush(Color clearColor);
  // Reads the current surface (after Flush) into a new RGBA32 surface; caller frees.
  SDL_Surface* ReadPixels() const;
  Color ReadPixel(int x, int yFromTop) const;

  // Benchmarks: when set, every vertex and index handed to SDL in a drawn frame is also
  // appended here (screen pixels, as SDL gets them), so the same triangles can be replayed raw.
  void SetGeometryCapture(std::vector<SDL_Vertex>* vertices, std::vector<int>* indices) {
    captureVertices_ = vertices;
    captureIndices_ = indices;
  }
  // The texture of the first atlas page (sprites and untextured triangles).
  SDL_Texture* atlasTexture() const {
    return textures_.empty() ? nullptr : textures_[size_t(pageTextures_[0])];
  }

  // Statistics of the last drawn frame.
  struct Stats {
    int commands = 0, batches = 0, triangles = 0;
  };
  const Stats& stats() const { return stats_; }
  int framesDrawn() const { return framesDrawn_; }
  // Text rasters kept (each distinct text, style and raster size; unused ones expire).
  int cachedTextCount() const { return static_cast<int>(texts_.size()); }

 private:
  struct Command {
    SortKey key;
    uint32_t seq;
    TextureId texture;
    int clip;  // index into clips_, -1 for none
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  struct TextEntry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0, outlinePx = 0;
    int lastUsed = 0;
  };

  void LoadSprites(const std::string& folder);
  TextureId AddTexture(SDL_Texture* texture);
  // kWhiteTexture to the page that holds the white texel.
  TextureId Resolve(TextureId t) const { return t == kWhiteTexture ? pageTextures_[0] : t; }
  void CreateAtlasPage();
  bool Place(const VectorSprite& sprite, AtlasRegion& out);
  TTF_Font* Font(int pixelSize, bool bold, int outline);
  TextEntry* TextTexture(std::string_view text, const TextStyle& style, int wrapPx);
  void PushQuadUV(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId tex, SortKey key);
  void ComputeCamera(World& world);
  void SaveShots();
  void EvictText();

  RendererOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  int width_ = 0, height_ = 0;
  bool ttfReady_ = false;
  std::string fontRegular_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fontBold_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  SortingLayers sorting_;
  std::unordered_map<std::string, VectorSprite> sprites_;
  std::unordered_map<std::string, AtlasRegion> regions_;
  std::unordered_map<std::string, std::string> shapeNames_;  // shape key -> generated sprite
  std::vector<SDL_Texture*> textures_;                       // atlas pages then text textures
  std::vector<SDL_Surface*> pages_;
  std::vector<TextureId> pageTextures_;  // texture id of each atlas page
  int pageCursorX_ = 0, pageCursorY_ = 0, pageShelfH_ = 0;
  std::vector<std::string> warned_;

  std::unordered_map<uint64_t, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<SDL_Texture*, TextureId> textIds_;

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  uint32_t seq_ = 0;

  Camera* mainCamera_ = nullptr;
  Affine2D worldToScreen_;
  Color clearColor_ = Color::Hex(0x2b3a55);
  std::vector<std::function<void(Renderer&)>> overlays_;
  DebugDraw debug_;
  LiquidPass liquids_;
  bool drawOnlyForCaptures_ = false;
  std::vector<std::string> pendingShots_;
  std::vector<std::string> shotResults_;
  Stats stats_;
  int framesDrawn_ = 0;

  std::vector<SDL_Vertex>* captureVertices_ = nullptr;
  std::vector<int>* captureIndices_ = nullptr;
  // Scratch for Flush.
  std::vector<SDL_Vertex> sdlVerts_;
  std::vector<int> sdlIdx_;
  std::vector<int> order_;
};

}  // namespace engine
