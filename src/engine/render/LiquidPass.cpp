/*
 * Add sorts particles into groups by space, layer, order and style; Draw turns each group into one
 * triangle list and then empties the groups, so particles must be added again for every frame. One
 * mesh and one pair of buffers are reused from group to group.
 */
#include "engine/render/LiquidPass.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace engine {

void LiquidPass::Add(std::string_view style, Vec2 position, float radius, SortKey key) {
  if (radius <= 0) return;
  std::string name(style);
  if (!LiquidStyle::Find(name)) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.push_back(name);
      Debug::LogError("No liquid style \"" + name + "\" (Water, Lava, Stone, Gas); drawn as water");
    }
    // Renaming here keeps Find from returning null in Draw, and lets these particles merge with
    // real water under the same key.
    name = "Water";
  }
  groups_[{int(key.space), key.layer, key.order, std::move(name)}].push_back({position, radius});
}

void LiquidPass::BuildBody(const LiquidStyle& s, std::span<const LiquidParticle> particles,
                           LiquidMesh& mesh, std::vector<Vertex>& v, std::vector<int>& idx) {
  if (particles.empty()) return;
  mesh.Build(particles, s.blobScale);
  float r = 0;
  for (const auto& p : particles) r += p.radius;
  r /= float(particles.size());
  // Layers are appended back to front. A level below 1 spreads the halo past the body; one above 1
  // keeps the core inside it.
  if (s.halo.a > 0) mesh.AppendFill(s.haloReach, s.halo, v, idx);
  mesh.AppendFill(1.0f, s.body, s.bodyBottom, v, idx);
  if (s.core.a > 0) mesh.AppendFill(s.coreDensity, s.core, v, idx);
  mesh.AppendSurface(r * s.edgeWidth, s.top, s.edge, v, idx);
}

void LiquidPass::Draw(Renderer& renderer) {
  for (auto& [key, particles] : groups_) {
    const LiquidStyle* style = LiquidStyle::Find(std::get<3>(key));
    vertices_.clear();
    indices_.clear();
    BuildBody(*style, particles, mesh_, vertices_, indices_);
    SortKey sk{Space(std::get<0>(key)), std::get<1>(key), std::get<2>(key)};
    renderer.DrawTriangles(vertices_, indices_, kWhiteTexture, sk);
  }
  groups_.clear();
}

}  // namespace engine
