#pragma once
// The renderer's liquid pass: during a frame, liquid particles (LiquidDrop components, or any
// code) add their positions under a liquid style and a sort key; after the drawables have
// drawn, each group becomes one smooth body (LiquidMesh) in its style: halo, body, core and
// surface line.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/LiquidMesh.h"
#include "engine/render/LiquidStyle.h"

namespace engine {

class Renderer;

class LiquidPass {
 public:
  // Unknown style names draw as water and log once.
  void Add(std::string_view style, Vec2 position, float radius, SortKey key);
  void Draw(Renderer& renderer);
  void Clear() { groups_.clear(); }
  // Builds the triangles of one body in a style (also used by benchmarks and tests).
  static void BuildBody(const LiquidStyle& style, std::span<const LiquidParticle> particles,
                        LiquidMesh& mesh, std::vector<Vertex>& v, std::vector<int>& idx);

 private:
  using GroupKey = std::tuple<int, int, int, std::string>;  // space, layer, order, style
  std::map<GroupKey, std::vector<LiquidParticle>> groups_;
  std::vector<std::string> warned_;
  LiquidMesh mesh_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
