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
auto BySlot = [](const auto& p, uint32_t s) { return p.slot < s; };
}  // namespace

void LiquidGrid::Add(Collider2D& c, b2Body* body, b2Vec2 local, float radius, uint32_t slot,
                     uint32_t generation) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot, BySlot);
  particles_.insert(it, Particle{&c, body, local, radius, slot, generation});
  candidatesDirty_ = true;
  if (c.isTrigger) triggerMask_ |= LayerMask{1} << (c.layer() & 31);
}

void LiquidGrid::Remove(Collider2D& c, uint32_t slot, uint32_t generation) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot, BySlot);
  if (it == particles_.end() || it->slot != slot) return;
  particles_.erase(it);
  candidatesDirty_ = true;
  // Its pairs end at the next step; keep a reference so the other side hears of it.
  departed_[Key(slot, generation)] = Ref<Collider2D>(&c);
}

void LiquidGrid::NoteDeparted(Collider2D& c, uint32_t slot, uint32_t generation) {
  if (!pairs_.empty()) departed_[Key(slot, generation)] = Ref<Collider2D>(&c);
}

Vec2 LiquidGrid::WorldCenter(const Particle& p) const {
  b2Vec2 w = b2Mul(p.body->GetTransform(), p.local);
  return {w.x, w.y};
}

bool LiquidGrid::Touching(uint32_t slotA, uint32_t slotB) const {
  if (slotA > slotB) std::swap(slotA, slotB);
  uint64_t k = Key(slotA, slotB);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k,
                             [](const Pair& p, uint64_t key) { return p.key < key; });
  return it != pairs_.end() && it->key == k;
}

bool LiquidGrid::CircleOf(const Collider2D& c, Circle& out) const {
  for (const Particle& p : particles_)
    if (p.collider == &c) {
      out = {p.collider, WorldCenter(p), p.radius};
      return true;
    }
  return false;
}

void LiquidGrid::ForEachTrigger(const std::function<void(const Circle&)>& fn) const {
  for (const Particle& p : particles_)
    if (p.collider->isTrigger) fn({p.collider, WorldCenter(p), p.radius});
}

template <class Fn>
void LiquidGrid::ForCellsIn(Vec2 lo, Vec2 hi, Fn&& fn) const {
  const size_t n = particles_.size();
  int x0 = static_cast<int>(std::floor(lo.x * invCell_)) - 1;
  int x1 = static_cast<int>(std::floor(hi.x * invCell_)) + 1;
  int y0 = static_cast<int>(std::floor(lo.y * invCell_)) - 1;
  int y1 = static_cast<int>(std::floor(hi.y * invCell_)) + 1;
  double cells = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
  if (cells > static_cast<double>(n)) {
    // A large shape (a floor across the level): looking at every particle is cheaper.
    for (uint32_t i = 0; i < n; ++i)
      if (cellX_[i] >= x0 && cellX_[i] <= x1 && cellY_[i] >= y0 && cellY_[i] <= y1) fn(i);
    return;
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      uint32_t h = Hash(x, y, mask_);
      for (uint32_t k = bucketStart_[h]; k < bucketStart_[h + 1]; ++k) {
        uint32_t i = entries_[k];
        if (cellX_[i] == x && cellY_[i] == y) fn(i);
      }
    }
}

void LiquidGrid::Step(const CollisionMatrix& matrix, const std::vector<Obstacle>& obstacles,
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
  bool anyTrigger = false;
  triggerMask_ = 0;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};  // bounds of the trigger particles
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    pos_[i] = WorldCenter(p);
    radius_[i] = p.radius;
    maxR = std::max(maxR, p.radius);
    layer_[i] = p.collider->layer();
    body_[i] = p.body;
    trigger_[i] = p.collider->isTrigger ? 1 : 0;
    anyTrigger |= trigger_[i] != 0;
    if (trigger_[i]) {
      triggerMask_ |= LayerMask{1} << (layer_[i] & 31);
      lo = {std::min(lo.x, pos_[i].x - p.radius), std::min(lo.y, pos_[i].y - p.radius)};
      hi = {std::max(hi.x, pos_[i].x + p.radius), std::max(hi.y, pos_[i].y + p.radius)};
    }
  }

  // Candidate pairs are found with a margin and kept while no particle has moved more than
  // half of it: a resting pool then only re-tests its known neighbours each step. The grid
  // is rebuilt when particles come or go, a trigger flag flips, or something moved far.
  const float skin = 0.5f * maxR;
  bool rebuild = candidatesDirty_ || builtPos_.size() != n || maxR > builtMaxR_;
  for (size_t i = 0; i < n && !rebuild; ++i)
    rebuild = trigger_[i] != builtTrigger_[i] ||
              (pos_[i] - builtPos_[i]).SqrLength() > 0.25f * skin * skin;
  if (rebuild) {
    candidatesDirty_ = false;
    builtPos_ = pos_;
    builtTrigger_ = trigger_;
    builtMaxR_ = maxR;
    // Cells wide enough that every candidate is within the 3x3 block around a cell.
    cell_ = std::max(2 * maxR + skin, 1e-3f);
    invCell_ = 1.0f / cell_;
    uint32_t buckets = 1;
    while (buckets < 2 * n) buckets <<= 1;
    mask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      cellX_[i] = static_cast<int>(std::floor(pos_[i].x * invCell_));
      cellY_[i] = static_cast<int>(std::floor(pos_[i].y * invCell_));
      hash_[i] = Hash(cellX_[i], cellY_[i], mask_);
      ++bucketStart_[hash_[i] + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    entries_.resize(n);
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) entries_[cursor_[hash_[i]]++] = static_cast<uint32_t>(i);

    // Candidates in slot order (particles_ is sorted, j > i only).
    candidates_.clear();
    for (size_t i = 0; i < n; ++i) {
      found_.clear();
      const int cx = cellX_[i], cy = cellY_[i];
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          uint32_t h = Hash(cx + dx, cy + dy, mask_);
          const int nx = cx + dx, ny = cy + dy;
          for (uint32_t k = bucketStart_[h]; k < bucketStart_[h + 1]; ++k) {
            uint32_t j = entries_[k];
            if (j <= i) continue;
            Vec2 d = pos_[j] - pos_[i];
            float r = radius_[i] + radius_[j] + skin;
            if (d.SqrLength() >= r * r || cellX_[j] != nx || cellY_[j] != ny) continue;
            if (!(trigger_[i] | trigger_[j]) || body_[i] == body_[j]) continue;
            found_.push_back(j);
          }
        }
      std::sort(found_.begin(), found_.end());
      for (uint32_t j : found_) candidates_.push_back({static_cast<uint32_t>(i), j});
    }
  }

  // This step's overlaps among the candidates (still in slot order).
  next_.clear();
  if (anyTrigger)
    for (auto [i, j] : candidates_) {
      Vec2 d = pos_[j] - pos_[i];
      float r = radius_[i] + radius_[j];
      if (d.SqrLength() >= r * r || !matrix.Collides(layer_[i], layer_[j])) continue;
      const Particle& a = particles_[i];
      const Particle& b = particles_[j];
      next_.push_back(Pair{Key(a.slot, b.slot), a.collider, b.collider, a.generation, b.generation});
    }

  // Particle triggers with the fixtures of everything else.
  mixed_.clear();
  if (anyTrigger)
    for (const Obstacle& o : obstacles) {
      const b2Shape* shape = o.fixture->GetShape();
      const b2Transform& xf = o.fixture->GetBody()->GetTransform();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB box;
        shape->ComputeAABB(&box, xf, child);
        // Only the part of the shape where trigger particles are can meet one.
        Vec2 blo{std::max(box.lowerBound.x, lo.x), std::max(box.lowerBound.y, lo.y)};
        Vec2 bhi{std::min(box.upperBound.x, hi.x), std::min(box.upperBound.y, hi.y)};
        if (blo.x > bhi.x || blo.y > bhi.y) continue;
        // Cells are those of the last rebuild; particles moved at most half the margin since.
        blo -= Vec2{skin, skin};
        bhi += Vec2{skin, skin};
        ForCellsIn(blo, bhi,
                   [&](uint32_t i) {
                     if (!trigger_[i] || body_[i] == o.fixture->GetBody()) return;
                     if (!matrix.Collides(layer_[i], o.layer)) return;
                     b2CircleShape circle;
                     circle.m_radius = radius_[i];
                     b2Transform at(b2Vec2(pos_[i].x, pos_[i].y), b2Rot(0));
                     if (!b2TestOverlap(&circle, 0, shape, child, at, xf)) return;
                     const Particle& p = particles_[i];
                     if (p.slot < o.slot)
                       mixed_.push_back(Pair{Key(p.slot, o.slot), p.collider, o.collider, p.generation, o.generation});
                     else
                       mixed_.push_back(Pair{Key(o.slot, p.slot), o.collider, p.collider, o.generation, p.generation});
                   });
      }
    }
  if (!mixed_.empty()) {
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(mixed_.begin(), mixed_.end(), byKey);
    mixed_.erase(std::unique(mixed_.begin(), mixed_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 mixed_.end());
    size_t middle = next_.size();
    next_.insert(next_.end(), mixed_.begin(), mixed_.end());
    std::inplace_merge(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(middle), next_.end(), byKey);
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
