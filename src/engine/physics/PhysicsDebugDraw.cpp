// Collider and joint outlines for the debug overlay.
#include <box2d/box2d.h>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LiquidGrid.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// The trigger test comes first, so a trigger has the same color on any body type. A dynamic body
// breaks out of the switch to the last line, where sleep state picks orange or grey.
Color ColorOf(const Collider2D& c, const b2Body& body) {
  if (c.isTrigger) return Color(0.35f, 0.8f, 1.0f);
  switch (body.GetType()) {
    case b2_staticBody:
      return Color(0.45f, 0.9f, 0.45f);
    case b2_kinematicBody:
      return Color(0.6f, 0.6f, 1.0f);
    case b2_dynamicBody:
      break;
  }
  return body.IsAwake() ? Color(1.0f, 0.75f, 0.3f) : Color(0.6f, 0.6f, 0.6f);
}
}  // namespace

// Builds a fresh list in world space: fixtures in slot order, then the grid's trigger circles,
// then joints. Polygons, edges and joints fill only a and b and leave the kind at its default.
std::vector<DebugShape> PhysicsWorld::DebugShapes() const {
  std::vector<DebugShape> out;
  for (const Slot& s : slots_) {
    const Collider2D* c = s.collider;
    if (!c) continue;
    for (const b2Fixture* f : c->fixtures_) {
      const b2Body& body = *f->GetBody();
      const b2Transform& xf = body.GetTransform();
      Color color = ColorOf(*c, body);
      switch (f->GetType()) {
        case b2Shape::e_circle: {
          auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
          DebugShape d;
          d.kind = DebugShape::Kind::Circle;
          d.a = V2(b2Mul(xf, circle->m_p));
          d.radius = circle->m_radius;
          // A rim point along the body's own x axis, so the line from a to b turns with the body.
          d.b = d.a + V2(xf.q.GetXAxis()) * circle->m_radius;
          d.color = color;
          out.push_back(d);
          break;
        }
        case b2Shape::e_polygon: {
          auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
          for (int32 i = 0; i < poly->m_count; ++i) {
            DebugShape d;
            d.a = V2(b2Mul(xf, poly->m_vertices[i]));
            // The modulo closes the outline: with 4 vertices, the last side runs from vertex 3
            // back to vertex 0.
            d.b = V2(b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]));
            d.color = color;
            out.push_back(d);
          }
          break;
        }
        case b2Shape::e_edge: {
          auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
          DebugShape d;
          d.a = V2(b2Mul(xf, edge->m_vertex1));
          d.b = V2(b2Mul(xf, edge->m_vertex2));
          d.color = color;
          out.push_back(d);
          break;
        }
        default:
          break;
      }
    }
  }
  // These circles come from the grid, not from fixtures, and carry no rotation, so b is simply the
  // rim point along world x.
  grid_->ForEachTrigger([&](const LiquidGrid::Circle& c) {
    DebugShape d;
    d.kind = DebugShape::Kind::Circle;
    d.a = c.center;
    d.b = c.center + Vec2{c.radius, 0};
    d.radius = c.radius;
    d.color = Color(0.35f, 0.8f, 1.0f);
    out.push_back(d);
  });
  for (const Joint2D* j : joints_) {
    // The anchors are read from the Box2D joint, so a component without one has nothing to draw.
    if (!j->joint_) continue;
    DebugShape d;
    d.a = V2(j->joint_->GetAnchorA());
    d.b = V2(j->joint_->GetAnchorB());
    d.color = Color(0.9f, 0.35f, 0.9f);
    out.push_back(d);
  }
  return out;
}

}  // namespace engine
