#pragma once
// How one liquid looks when its particles are drawn as blobs: the body colour, the surface
// line (lighter on top, darker elsewhere), an optional halo (glow or haze) and an optional
// brighter core where particles crowd. Built-in styles: "Water", "Lava", "Stone", "Gas".

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct LiquidStyle {
  std::string name;
  Color body;              // at the top of the body
  Color bodyBottom;        // at the bottom: depth
  Color top;               // surface line where the surface faces up
  Color edge;              // surface line elsewhere
  float edgeWidth = 0.3f;  // in particle radii
  // A wider, fainter blob under the body (lava glow, gas haze); alpha 0 for none.
  Color halo = Color::Clear();
  float haloReach = 0.45f;  // threshold factor of the halo (lower: wider)
  // A second blob inside the body where the field is dense (lava's hot core); alpha 0 for none.
  Color core = Color::Clear();
  float coreDensity = 2.2f;  // threshold factor of the core
  float blobScale = 1.0f;    // >1 fattens the blobs, <1 keeps them apart (stone chunks)

  static const LiquidStyle* Find(std::string_view name);
};

}  // namespace engine
