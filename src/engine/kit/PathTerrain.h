#pragma once
// Ground made from a closed outline (object space): filled, with a top edge drawn along the
// parts that face up (grass, sand, snow), and solid through a polygon collider of the same
// outline. Its look is a material that can be swapped at run time (the background's theme).

#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

struct TerrainMaterial {
  std::string name;
  Color fill = Color::Hex(0x8a5a3c);
  Color fillBottom = Color::Hex(0x5e3b26);
  Color edge = Color::Hex(0x6cc04a);
  float edgeWidth = 0.18f;
  // Edges whose outward normal points at least this much up get the top edge.
  float edgeFacing = 0.5f;
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &TerrainMaterial::name);
    b.Field("fill", &TerrainMaterial::fill);
    b.Field("fillBottom", &TerrainMaterial::fillBottom);
    b.Field("edge", &TerrainMaterial::edge);
    b.Field("edgeWidth", &TerrainMaterial::edgeWidth);
    b.Field("edgeFacing", &TerrainMaterial::edgeFacing);
  }
};

class PathTerrain : public Drawable {
 public:
  std::vector<Vec2> points{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
  TerrainMaterial material;
  bool addCollider = true;  // builds a PolygonCollider2D when the object has no collider

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("points", &PathTerrain::points);
    b.Field("material", &PathTerrain::material);
    b.Field("addCollider", &PathTerrain::addCollider);
  }

  void Awake() override;
  void Draw(Renderer& renderer) override;

  void SetMaterial(const TerrainMaterial& m) { material = m; }
  const TerrainMaterial& GetMaterial() const { return material; }
  // Rebuilds the fill (and the collider it made) after the outline changed.
  void SetPoints(std::vector<Vec2> outline);

 private:
  std::vector<int> triangles_;
};

}  // namespace engine
