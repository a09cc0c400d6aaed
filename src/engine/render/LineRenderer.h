#pragma once
// A strip of line segments through a list of points (lasers, ropes, trails), with widths and
// colours blended from start to end, optional loop and rounded corners and ends. Points are in
// world units, or in the object's space when useWorldSpace is false.

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCornerVertices = 4;  // 0: mitred corners
  int numCapVertices = 0;     // 0: flat ends
  // An optional darker edge drawn under the line, as the flat-vector look wants.
  float outlineWidth = 0;
  Color outlineColor = Color::Hex(0x30303a);

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(size_t(std::max(0, count))); }
  void SetPosition(int index, Vec2 p);
  Vec2 GetPosition(int index) const;
  void SetPositions(std::vector<Vec2> points) { positions = std::move(points); }

  void Draw(Renderer& renderer) override;
  // Builds the triangles of a polyline (shared with other drawables such as ropes).
  static void BuildStrip(const std::vector<Vec2>& points, bool loop, float startWidth,
                         float endWidth, Color startColor, Color endColor, int corner, int cap,
                         std::vector<Vertex>& vertices, std::vector<int>& indices);

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("positions", &LineRenderer::positions);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.Field("loop", &LineRenderer::loop);
    b.Field("startWidth", &LineRenderer::startWidth);
    b.Field("endWidth", &LineRenderer::endWidth);
    b.Field("startColor", &LineRenderer::startColor);
    b.Field("endColor", &LineRenderer::endColor);
    b.Field("numCornerVertices", &LineRenderer::numCornerVertices);
    b.Field("numCapVertices", &LineRenderer::numCapVertices);
    b.Field("outlineWidth", &LineRenderer::outlineWidth);
    b.Field("outlineColor", &LineRenderer::outlineColor);
  }

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> world_;
};

}  // namespace engine
