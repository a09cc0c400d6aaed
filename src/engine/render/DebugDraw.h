#pragma once
// Lines and circles anyone may add during a frame (physics outlines for --debug-physics, tools);
// drawn on top of the world in world units and cleared after each drawn frame.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugDraw {
 public:
  struct Line {
    Vec2 a, b;
    Color color;
  };
  struct Circle {
    Vec2 center;
    float radius;
    Color color;
  };

  bool enabled = false;  // set by --debug-physics; producers check it before adding
  void AddLine(Vec2 a, Vec2 b, Color color) { lines.push_back({a, b, color}); }
  void AddCircle(Vec2 center, float radius, Color color) {
    circles.push_back({center, radius, color});
  }
  void Clear() {
    lines.clear();
    circles.clear();
  }

  std::vector<Line> lines;
  std::vector<Circle> circles;
  float lineWidth = 0.03f;  // world units
};

}  // namespace engine
