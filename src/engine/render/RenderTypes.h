#pragma once
// The small value types of draw commands: where a command draws (world or screen), its sort
// key, the vertex of raw triangles and texture handles.

#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Screen };

struct SortKey {
  Space space = Space::World;
  int layer = 0;  // sorting-layer order (SortingLayers::Order)
  int order = 0;  // order in layer
};

// A vertex of DrawTriangles: position (world units or screen pixels), colour, texture
// coordinates in 0..1 of the texture given with it.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

// Texture handles for DrawTriangles. kWhiteTexture means untextured: the triangles sample a
// white texel inside the first atlas page, so they batch with the sprites of that page.
using TextureId = int;
constexpr TextureId kWhiteTexture = -1;

}  // namespace engine
