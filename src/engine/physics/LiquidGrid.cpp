#include "engine/physics/LiquidGrid.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
uint32_t Hash(int x, int y, uint32_t mask) {
  return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & mask;
}
}  // namespace

void LiquidGrid::Add(Collider2D& c, b2Fixture* fixture, uint32_t slot, uint32_t generation) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot,
                             [](const Particle& p, uint32_t s) { return p.slot < s; });
  particles_.insert(it, Particle{&c, fixture, slot, generation});
}

void LiquidGrid::Remove(Collider2D& c, uint32_t slot, uint32_t generation) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot,
                             [](const Particle& p, uint32_t s) { return p.slot < s; });
  if (it == particles_.end() || it->slot != slot) return;
  particles_.erase(it);
  // Its pairs end at the next step; keep a reference so the other side hears of it.
  departed_[Key(slot, generation)] = Ref<Collider2D>(&c);
}

bool LiquidGrid::Touching(uint32_t slotA, uint32_t slotB) const {
  if (slotA > slotB) std::swap(slotA, slotB);
  uint64_t k = Key(slotA, slotB);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k,
                             [](const Pair& p, uint64_t key) { return p.key < key; });
  return it != pairs_.end() && it->key == k;
}

void LiquidGrid::Step(const CollisionMatrix& matrix,
                      const std::function<bool(uint32_t, uint32_t)>& isLive, Changes& out) {
  const size_t n = particles_.size();
  pos_.resize(n);
  radius_.resize(n);
  cellX_.resize(n);
  cellY_.resize(n);
  layer_.resize(n);
  body_.resize(n);
  trigger_.resize(n);
  hash_.resize(n);
  float maxR = 0;
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    const b2Body* body = p.fixture->GetBody();
    const auto* circle = static_cast<const b2CircleShape*>(p.fixture->GetShape());
    b2Vec2 w = b2Mul(body->GetTransform(), circle->m_p);
    pos_[i] = {w.x, w.y};
    radius_[i] = circle->m_radius;
    maxR = std::max(maxR, circle->m_radius);
    layer_[i] = p.collider->layer();
    body_[i] = body;
    trigger_[i] = p.collider->isTrigger ? 1 : 0;
  }

  // Cells twice the largest radius wide: every overlap is within the 3x3 block around a cell.
  const float cell = std::max(2 * maxR, 1e-3f);
  const float inv = 1.0f / cell;
  uint32_t buckets = 1;
  while (buckets < 2 * n) buckets <<= 1;
  const uint32_t mask = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    cellX_[i] = static_cast<int>(std::floor(pos_[i].x * inv));
    cellY_[i] = static_cast<int>(std::floor(pos_[i].y * inv));
    hash_[i] = Hash(cellX_[i], cellY_[i], mask);
    ++bucketStart_[hash_[i] + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(n);
  {
    std::vector<uint32_t>& fill = neighbours_;  // reused as a write cursor per bucket
    fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) entries_[fill[hash_[i]]++] = static_cast<uint32_t>(i);
  }

  next_.clear();
  std::vector<uint32_t> found;
  for (size_t i = 0; i < n; ++i) {
    found.clear();
    const int cx = cellX_[i], cy = cellY_[i];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        uint32_t h = Hash(cx + dx, cy + dy, mask);
        for (uint32_t k = bucketStart_[h]; k < bucketStart_[h + 1]; ++k) {
          uint32_t j = entries_[k];
          if (j <= i || cellX_[j] != cx + dx || cellY_[j] != cy + dy) continue;
          if (!(trigger_[i] | trigger_[j]) || body_[i] == body_[j]) continue;
          Vec2 d = pos_[j] - pos_[i];
          float r = radius_[i] + radius_[j];
          if (d.SqrLength() >= r * r) continue;
          if (!matrix.Collides(layer_[i], layer_[j])) continue;
          found.push_back(j);
        }
      }
    std::sort(found.begin(), found.end());
    const Particle& a = particles_[i];
    for (uint32_t j : found) {
      const Particle& b = particles_[j];
      next_.push_back(Pair{Key(a.slot, b.slot), a.collider, b.collider, a.generation, b.generation});
    }
  }

  // Compare with the last step (both lists sorted by key).
  auto exitOf = [&](const Pair& p) {
    bool liveA = isLive(uint32_t(p.key >> 32), p.genA);
    bool liveB = isLive(uint32_t(p.key & 0xffffffffu), p.genB);
    if (liveA && liveB) {
      out.exited.push_back(p);
      return;
    }
    auto refOf = [&](bool live, Collider2D* c, uint32_t slot, uint32_t gen) -> Ref<Collider2D> {
      if (live) return Ref<Collider2D>(c);
      auto it = departed_.find(Key(slot, gen));
      return it == departed_.end() ? Ref<Collider2D>() : it->second;
    };
    DepartedExit d{refOf(liveA, p.a, uint32_t(p.key >> 32), p.genA),
                   refOf(liveB, p.b, uint32_t(p.key & 0xffffffffu), p.genB)};
    if (d.a && d.b) out.departed.push_back(std::move(d));
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < next_.size()) {
    if (j == next_.size() || (i < pairs_.size() && pairs_[i].key < next_[j].key)) {
      exitOf(pairs_[i++]);
    } else if (i == pairs_.size() || next_[j].key < pairs_[i].key) {
      out.entered.push_back(next_[j++]);
    } else {
      if (pairs_[i].genA == next_[j].genA && pairs_[i].genB == next_[j].genB) {
        out.stayed.push_back(next_[j]);
      } else {
        exitOf(pairs_[i]);
        out.entered.push_back(next_[j]);
      }
      ++i;
      ++j;
    }
  }
  pairs_.swap(next_);
  departed_.clear();
}

}  // namespace engine
