#pragma once
// The built-in vector art: a sprite is a stack of filled shapes (rounded rectangles, circles,
// ellipses, capsules, polygons, stars) with optional vertical gradients and darker outlines,
// rasterised once with anti-aliased edges into the renderer's atlas.
//
// Sprite files (data/sprites/*.json):
//   { "sprites": { "Hero/Head": { "size": [1, 1], "pixelsPerUnit": 128, "pivot": [0.5, 0.5],
//       "border": [0.2, 0.2, 0.2, 0.2],            // nine-slice insets l, b, r, t (units)
//       "layers": [ { "shape": "roundrect", "center": [0, 0], "size": [1, 1], "radius": 0.2,
//                     "fill": "#ffcc66", "gradient": "#ff9933", "outline": "#7a4a10",
//                     "outlineWidth": 0.06, "rotation": 0 } ] } } }
// Shape units are the sprite's own (origin at the sprite's centre, y up). "points" lists a
// polygon's corners; "points"+"innerRadius" or "count" make stars; "radius" rounds
// rectangles and sets circle/capsule radii.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { RoundRect, Circle, Ellipse, Capsule, Polygon, Star };

struct Shape {
  ShapeKind kind = ShapeKind::RoundRect;
  Vec2 center;
  Vec2 size{1, 1};
  float radius = 0;
  float rotation = 0;
  std::vector<Vec2> points;  // polygon corners
  int count = 5;             // star points
  float innerRadius = 0.5f;  // star inner radius as a fraction of the outer
  Color fill = Color::White();
  Color gradient = Color::White();  // bottom colour of a vertical gradient
  bool hasGradient = false;
  Color outline = Color::Black();
  float outlineWidth = 0;

  static Shape Circle(float r, Color fill, Color outline = {}, float outlineWidth = 0);
  static Shape Rounded(Vec2 size, float radius, Color fill, Color outline = {},
                       float outlineWidth = 0);
  // Signed distance in shape units from p (sprite space): negative inside.
  float Distance(Vec2 p) const;
  // A text key that identifies the shape (for caching rasters).
  std::string Key() const;
};

struct VectorSprite {
  std::string name;
  Vec2 size{1, 1};  // units
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};  // l, b, r, t in units (nine-slice)
  std::vector<Shape> layers;

  bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
  int PixelWidth() const;
  int PixelHeight() const;
  // Rasterises into RGBA bytes (row 0 at the top), straight alpha.
  std::vector<uint8_t> Rasterise() const;
};

// Parses one sprite definition (`json` is the object under its name).
Result<VectorSprite> ParseSprite(const std::string& name, const nlohmann::json& json,
                                 const std::string& file);
// Reads every sprite of a sprites file.
Result<std::vector<VectorSprite>> LoadSpriteFile(const std::string& file);
// The same, once per process: the sprites (or the error) are shared by every world and every
// later call while the file's size and time stay as they were.
Result<std::shared_ptr<const std::vector<VectorSprite>>> LoadSharedSpriteFile(
    const std::string& file);

}  // namespace engine
