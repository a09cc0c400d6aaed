/*
 * Simulates a water surface as a row of column heights and floats the bodies that overlap the
 * water. Each fixed step moves the waves first, then lifts and slows each body by how much of it
 * lies below the surface at its centre. A body that was not in the water on the step before also
 * pushes the columns under it, and that push spreads in later steps. SurfaceHeight serves both the
 * physics and the drawing, so bodies ride the same surface that is seen.
 */
#include "engine/kit/WaterBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void WaterBody::Awake() {
  // At least two columns, because the spacing is the width divided by the column count less one.
  columns = std::clamp(columns, 2, 512);
  columns_.assign(static_cast<size_t>(columns), Column{});
  if (!GetComponent<Collider2D>()) {
    auto& box = gameObject().AddComponent<BoxCollider2D>();
    box.isTrigger = true;
    // The object sits at the middle of the surface, so the box centre goes down by half the depth.
    box.offset = {0, -size.y / 2};
    box.SetSize(size);
  }
}

float WaterBody::restLevel() const { return transform().position().y; }

Rect WaterBody::area() const {
  Vec2 p = transform().position();
  return {p.x - size.x / 2, p.y - size.y, size.x, size.y};
}

float WaterBody::SurfaceHeight(float worldX) const {
  Rect a = area();
  if (columns_.empty() || worldX < a.x || worldX > a.x + a.width) return restLevel();
  float f = (worldX - a.x) / a.width * static_cast<float>(columns_.size() - 1);
  // With 32 columns over a width of 4, the middle gives f = 15.5, halfway between columns 15 and
  // 16. At the right edge f is 31, and the limit of 30 keeps i + 1 in range with t = 1.
  size_t i = std::min(static_cast<size_t>(f), columns_.size() - 2);
  float t = f - static_cast<float>(i);
  float wave = columns_[i].height + (columns_[i + 1].height - columns_[i].height) * t;
  float swell = idleWaves * std::sin(clock_ * 2.1f + worldX * 1.7f);
  return restLevel() + wave + swell;
}

void WaterBody::Splash(float worldX, float velocity, float halfWidth) {
  Rect a = area();
  if (columns_.size() < 2 || worldX < a.x || worldX > a.x + a.width) return;
  float dx = a.width / static_cast<float>(columns_.size() - 1);
  // Rounding outward means that even a half-width of 0 reaches a column: at f = 15.5 it pushes
  // both 15 and 16.
  int lo = static_cast<int>(std::floor((worldX - halfWidth - a.x) / dx));
  int hi = static_cast<int>(std::ceil((worldX + halfWidth - a.x) / dx));
  lo = std::clamp(lo, 0, static_cast<int>(columns_.size()) - 1);
  hi = std::clamp(hi, lo, static_cast<int>(columns_.size()) - 1);
  for (int i = lo; i <= hi; ++i) columns_[static_cast<size_t>(i)].velocity += velocity;
}

void WaterBody::StepWaves(float dt) {
  // A string of columns: each is pulled toward its neighbours (so a splash runs out as a
  // ripple), back to rest, and damped. Sub-steps keep the ripple stable at any column count.
  size_t n = columns_.size();
  float dx = size.x / static_cast<float>(n - 1);
  float c2 = waveSpeed * waveSpeed / (dx * dx);
  // Aims for ripples to cross at most half a column gap per sub-step, within the cap of 16. With
  // the default settings and dt = 0.02 the gap is about 0.129, the ratio 1.86, so 2 sub-steps.
  int sub = std::clamp(static_cast<int>(std::ceil(dt * waveSpeed / dx / 0.5f)), 1, 16);
  float h = dt / static_cast<float>(sub);
  for (int s = 0; s < sub; ++s) {
    for (size_t i = 0; i < n; ++i) {
      // An end column stands in for its missing neighbour, so nothing pulls it from outside and
      // ripples bounce back.
      float left = columns_[i > 0 ? i - 1 : i].height;
      float right = columns_[i + 1 < n ? i + 1 : i].height;
      Column& col = columns_[i];
      float accel = c2 * (left + right - 2 * col.height) - stiffness * col.height -
                    waveDamping * col.velocity;
      col.velocity += accel * h;
    }
    // Heights move only after all velocities are updated, so each column reads its neighbours'
    // heights from the same moment.
    for (Column& col : columns_) col.height += col.velocity * h;
  }
}

void WaterBody::FixedUpdate() {
  float dt = time().deltaTime;
  clock_ += dt;
  StepWaves(dt);
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  Rect a = area();
  // Every dynamic body with a collider in the water, once each.
  std::vector<Ref<Rigidbody2D>> now;
  for (Collider2D* c : physics->OverlapBoxAll(a.Center(), {a.width, a.height}, 0, kAllLayers)) {
    if (c->gameObject().IsDestroying() || &c->gameObject() == &gameObject()) continue;
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || rb->bodyType != RigidbodyType2D::Dynamic || !rb->isSimulated()) continue;
    bool seen = std::any_of(now.begin(), now.end(),
                            [rb](const Ref<Rigidbody2D>& r) { return r.Get() == rb; });
    if (seen) continue;
    now.emplace_back(rb);
    Rect b = c->bounds();
    float surface = SurfaceHeight(b.Center().x);
    float submerged = b.height > 0 ? Mathf::Clamp01((surface - b.y) / b.height) : 1.0f;
    if (submerged <= 0) continue;
    float g = std::fabs(physics->gravity().y) * rb->gravityScale;
    // Lift balances weight where buoyancy * submerged = 1: at 1.4 a body rests about 71% under.
    rb->AddForce({0, g * buoyancy * rb->GetMass() * submerged});
    // The limit of 1 lets strong drag stop a body but not reverse it.
    rb->SetVelocity(rb->velocity() * (1 - std::min(1.0f, drag * submerged * dt)));
    bool wasInside = std::any_of(inside_.begin(), inside_.end(),
                                 [rb](const Ref<Rigidbody2D>& r) { return r.Get() == rb; });
    if (!wasInside) Splash(b.Center().x, rb->velocity().y * splash, b.width / 2);
  }
  // Replacing the list forgets bodies that have left, so they splash again on return.
  inside_ = std::move(now);
}

void WaterBody::Draw(Renderer& r) {
  if (columns_.size() < 2) return;
  Rect a = area();
  SortKey key = Key(r);
  std::vector<Vertex> v;
  std::vector<int> idx;
  std::vector<Vec2> surface;
  size_t n = columns_.size();
  for (size_t i = 0; i < n; ++i) {
    float x = a.x + a.width * static_cast<float>(i) / static_cast<float>(n - 1);
    float y = SurfaceHeight(x);
    surface.push_back({x, y});
    v.push_back({{x, y}, color, {}});
    v.push_back({{x, a.y}, deepColor, {}});
    if (i > 0) {
      int k = static_cast<int>(i) * 2;
      // Each column adds a top vertex (even) and a bottom one (odd); column 1 closes the first
      // quad with triangles 0, 1, 2 and 2, 1, 3.
      idx.insert(idx.end(), {k - 2, k - 1, k, k, k - 1, k + 1});
    }
  }
  r.DrawTriangles(v, idx, kWhiteTexture, key);
  r.DrawPolyline(surface, surfaceWidth, surfaceColor, {key.space, key.layer, key.order + 1});
}

}  // namespace engine
