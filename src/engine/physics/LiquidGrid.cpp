#include "engine/physics/LiquidGrid.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
uint32_t Hash(int x, int y, uint32_t mask) {
  return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & mask;
}
auto BySlot = [](const auto& p, uint32_t s) { return p.slot < s; };
auto ByKey = [](const LiquidPair& x, const LiquidPair& y) { return x.key < y.key; };
auto ByIndices = [](const auto& x, const auto& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; };

float SqrDistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a;
  float len2 = b2Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  b2Vec2 d = p - (a + t * ab);
  return b2Dot(d, d);
}

// Whether a circle overlaps one child of a shape, with the shape's own skin radius as Box2D
// counts it. Exact distances for the shapes levels use (much cheaper than the general GJK
// test, which walls met by a whole pool every step would otherwise pay).
bool CircleOverlaps(const b2Shape& shape, int32 child, const b2Transform& xf, b2Vec2 center,
                    float radius) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& circle = static_cast<const b2CircleShape&>(shape);
      b2Vec2 d = center - b2Mul(xf, circle.m_p);
      float r = radius + circle.m_radius;
      return b2Dot(d, d) < r * r;
    }
    case b2Shape::e_polygon: {
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      b2Vec2 c = b2MulT(xf, center);  // in the polygon's frame
      float r = radius + poly.m_radius;
      bool inside = true;
      float best = 1e30f;
      for (int32 k = 0; k < poly.m_count; ++k) {
        float separation = b2Dot(poly.m_normals[k], c - poly.m_vertices[k]);
        if (separation > r) return false;  // wholly beyond one face
        if (separation > 0) inside = false;
        b2Vec2 next = poly.m_vertices[k + 1 < poly.m_count ? k + 1 : 0];
        best = std::min(best, SqrDistanceToSegment(c, poly.m_vertices[k], next));
      }
      return inside || best < r * r;
    }
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      float r = radius + edge.m_radius;
      return SqrDistanceToSegment(b2MulT(xf, center), edge.m_vertex1, edge.m_vertex2) < r * r;
    }
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
      float r = radius + edge.m_radius;
      return SqrDistanceToSegment(b2MulT(xf, center), edge.m_vertex1, edge.m_vertex2) < r * r;
    }
    default: {
      b2CircleShape circle;
      circle.m_radius = radius;
      return b2TestOverlap(&circle, 0, &shape, child, b2Transform(center, b2Rot(0)), xf);
    }
  }
}
}  // namespace

void LiquidGrid::Add(Collider2D& c, b2Body* body, b2Vec2 local, float radius, uint32_t slot,
                     uint32_t generation) {
  SnapshotTouching();  // candidates name particles by index, which is about to change
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot, BySlot);
  particles_.insert(it,
                    Particle{&c, body, local, radius, slot, generation, c.layer(), c.isTrigger});
  candidatesDirty_ = true;
  if (c.isTrigger) triggerMask_ |= LayerMask{1} << (c.layer() & 31);
}

void LiquidGrid::Remove(Collider2D& c, uint32_t slot, uint32_t generation) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot, BySlot);
  if (it == particles_.end() || it->slot != slot) return;
  SnapshotTouching();
  particles_.erase(it);
  candidatesDirty_ = true;
  // Its pairs end at the next step; keep a reference so the other side hears of it.
  departed_[Key(slot, generation)] = Ref<Collider2D>(&c);
}

void LiquidGrid::SetLayer(uint32_t slot, int layer) {
  auto it = std::lower_bound(particles_.begin(), particles_.end(), slot, BySlot);
  if (it != particles_.end() && it->slot == slot) it->layer = layer;
}

void LiquidGrid::NoteDeparted(Collider2D& c, uint32_t slot, uint32_t generation) {
  if (touching_ > 0) departed_[Key(slot, generation)] = Ref<Collider2D>(&c);
}

Vec2 LiquidGrid::WorldCenter(const Particle& p) const {
  b2Vec2 w = b2Mul(p.body->GetTransform(), p.local);
  return {w.x, w.y};
}

bool LiquidGrid::Touching(uint32_t slotA, uint32_t slotB) const {
  if (slotA > slotB) std::swap(slotA, slotB);
  const uint64_t k = Key(slotA, slotB);
  auto in = [k](const std::vector<Pair>& list) {
    auto it = std::lower_bound(list.begin(), list.end(), k,
                               [](const Pair& p, uint64_t key) { return p.key < key; });
    return it != list.end() && it->key == k;
  };
  if (in(mixedPrevious_)) return true;
  if (snapshotValid_) return in(previous_);
  auto it = std::lower_bound(candidates_.begin(), candidates_.end(), k,
                             [&](const Candidate& c, uint64_t key) {
                               return Key(particles_[c.i].slot, particles_[c.j].slot) < key;
                             });
  return it != candidates_.end() && it->touching &&
         Key(particles_[it->i].slot, particles_[it->j].slot) == k;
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
    if (p.trigger) fn({p.collider, WorldCenter(p), p.radius});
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
        if (!rebinned_[i] && cellX_[i] == x && cellY_[i] == y) fn(i);
      }
    }
  // Particles re-placed since the buckets were filled are not in them.
  for (uint32_t i : rebinnedList_)
    if (cellX_[i] >= x0 && cellX_[i] <= x1 && cellY_[i] >= y0 && cellY_[i] <= y1) fn(i);
}

void LiquidGrid::Step(const CollisionMatrix& matrix, const std::vector<Obstacle>& obstacles,
                      uint64_t fixtureEpoch, const std::function<bool(uint32_t, uint32_t)>& isLive,
                      Changes& out) {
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
    layer_[i] = p.layer;
    body_[i] = p.body;
    trigger_[i] = p.trigger ? 1 : 0;
    anyTrigger |= trigger_[i] != 0;
    if (trigger_[i]) {
      triggerMask_ |= LayerMask{1} << (layer_[i] & 31);
      lo = {std::min(lo.x, pos_[i].x - p.radius), std::min(lo.y, pos_[i].y - p.radius)};
      hi = {std::max(hi.x, pos_[i].x + p.radius), std::max(hi.y, pos_[i].y + p.radius)};
    }
  }

  // Candidate pairs are found with a margin around each particle's reference position and
  // kept while it stays within half the margin of it: a resting pool then only re-tests its
  // known neighbours each step. A few particles that moved further (a falling drop, a
  // stream) get new references and candidates of their own; the whole grid is rebuilt when
  // particles come or go (a trigger flag flip re-adds its particle) or many moved.
  const float skin = 0.5f * maxR;
  bool rebuild = candidatesDirty_ || builtPos_.size() != n || maxR > builtMaxR_;
  moved_.clear();
  if (!rebuild)
    for (size_t i = 0; i < n; ++i)
      if ((pos_[i] - builtPos_[i]).SqrLength() > 0.25f * skin * skin)
        moved_.push_back(static_cast<uint32_t>(i));
  if (!rebuild && !moved_.empty() &&
      moved_.size() + rebinnedList_.size() > std::max<size_t>(16, n / 8))
    rebuild = true;
  // With the same particles as before, a rebuild hands each pair's touching flag on by
  // index; when particles came or went, the snapshot taken then is matched by key below.
  const bool matchByKey = rebuild && candidatesDirty_;
  if (matchByKey) {
    SnapshotTouching();
    candidatesDirty_ = false;
    moved_.clear();
    RebuildAll(maxR, skin);
  } else if (rebuild) {
    moved_.clear();
    merged_.swap(candidates_);
    RebuildAll(maxR, skin);
    HandOnTouching(merged_, out);
  } else if (!moved_.empty()) {
    Rebin(skin, out);
  }

  // Particle triggers with the fixtures of everything else. Which particles are near which
  // fixture is kept, like the particle candidates, until the grid is rebuilt or fixtures
  // come or go; a fixture that moved, or a particle re-placed, looks again alone. Walls
  // stand still while a pool rests against them.
  mixedNow_.clear();
  bool sameFixtures =
      !rebuild && fixtureEpoch == builtFixtureEpoch_ && obstacles.size() == builtObstacles_.size();
  for (size_t k = 0; k < obstacles.size() && sameFixtures; ++k)
    sameFixtures = builtObstacles_[k].fixture == obstacles[k].fixture;
  if (sameFixtures) {
    // Only fixtures that moved and particles that were re-placed change who is near whom.
    bool anyMoved = false;
    obstacleMoved_.assign(obstacles.size(), 0);
    for (size_t k = 0; k < obstacles.size(); ++k) {
      const b2Transform& xf = obstacles[k].fixture->GetBody()->GetTransform();
      const b2Transform& was = builtObstacles_[k].xf;
      if (was.p.x != xf.p.x || was.p.y != xf.p.y || was.q.s != xf.q.s || was.q.c != xf.q.c) {
        obstacleMoved_[k] = 1;
        builtObstacles_[k].xf = xf;
        anyMoved = true;
      }
    }
    if (anyMoved || !moved_.empty())
      std::erase_if(nearObstacles_, [&](const NearObstacle& near) {
        return movedFlag_[near.particle] != 0 || obstacleMoved_[near.obstacle] != 0;
      });
    for (uint32_t i : moved_) {
      if (!trigger_[i]) continue;
      const float reach = radius_[i] + skin;
      for (uint32_t k = 0; k < obstacles.size(); ++k) {
        const Obstacle& o = obstacles[k];
        if (obstacleMoved_[k] || body_[i] == o.fixture->GetBody()) continue;  // done below
        const b2Shape* shape = o.fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
          b2AABB box;
          shape->ComputeAABB(&box, o.fixture->GetBody()->GetTransform(), child);
          Vec2 at = builtPos_[i];
          if (at.x > box.lowerBound.x - reach && at.x < box.upperBound.x + reach &&
              at.y > box.lowerBound.y - reach && at.y < box.upperBound.y + reach)
            nearObstacles_.push_back({k, child, i});
        }
      }
    }
    if (anyMoved)
      for (uint32_t k = 0; k < obstacles.size(); ++k)
        if (obstacleMoved_[k]) FindNear(k, obstacles[k], anyTrigger, lo, hi, skin);
  } else {
    builtFixtureEpoch_ = fixtureEpoch;
    builtObstacles_.clear();
    nearObstacles_.clear();
    for (uint32_t k = 0; k < obstacles.size(); ++k) {
      builtObstacles_.push_back(
          {obstacles[k].fixture, obstacles[k].fixture->GetBody()->GetTransform()});
      FindNear(k, obstacles[k], anyTrigger, lo, hi, skin);
    }
  }
  for (uint32_t i : moved_) movedFlag_[i] = 0;
  for (const NearObstacle& near : nearObstacles_) {
    const Obstacle& o = obstacles[near.obstacle];
    const uint32_t i = near.particle;
    if (!matrix.Collides(layer_[i], o.layer)) continue;
    if (!CircleOverlaps(*o.fixture->GetShape(), near.child, o.fixture->GetBody()->GetTransform(),
                        b2Vec2(pos_[i].x, pos_[i].y), radius_[i]))
      continue;
    const Particle& p = particles_[i];
    if (p.slot < o.slot)
      mixedNow_.push_back(
          Pair{Key(p.slot, o.slot), p.collider, o.collider, p.generation, o.generation});
    else
      mixedNow_.push_back(
          Pair{Key(o.slot, p.slot), o.collider, p.collider, o.generation, p.generation});
  }
  if (!mixedNow_.empty()) {
    std::sort(mixedNow_.begin(), mixedNow_.end(), ByKey);
    mixedNow_.erase(std::unique(mixedNow_.begin(), mixedNow_.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    mixedNow_.end());
  }

  // Particle pairs: each candidate remembers whether it touched at the last step, so a
  // resting pool is one pass over its candidates. After a rebuild the old touching pairs
  // are matched by key instead.
  size_t touching = 0;
  auto overlapsNow = [&](const Candidate& c) {
    Vec2 d = pos_[c.j] - pos_[c.i];
    float r = radius_[c.i] + radius_[c.j];
    return d.SqrLength() < r * r && matrix.Collides(layer_[c.i], layer_[c.j]);
  };
  if (matchByKey) {
    size_t k = 0;
    for (Candidate& c : candidates_) {
      c.touching = overlapsNow(c);
      if (!c.touching) continue;
      ++touching;
      Match(PairOf(c), previous_, k, isLive, out, out.stayed);
    }
    while (k < previous_.size()) ExitOf(previous_[k++], isLive, out);
    previous_.clear();
    snapshotValid_ = false;
  } else {
    // Stays are the bulk: written in place into room made for every candidate.
    const size_t first = out.stayed.size();
    out.stayed.resize(first + candidates_.size());
    Pair* stay = out.stayed.data() + first;
    for (Candidate& c : candidates_) {
      bool now = overlapsNow(c);
      if (now) ++touching;
      if (now == (c.touching != 0)) {
        if (now) *stay++ = PairOf(c);
        continue;
      }
      c.touching = now;
      (now ? out.entered : out.exited).push_back(PairOf(c));
    }
    out.stayed.resize(static_cast<size_t>(stay - out.stayed.data()));
  }

  // Pairs with other colliders, compared with the last step's.
  size_t k = 0;
  for (const Pair& p : mixedNow_) Match(p, mixedPrevious_, k, isLive, out, out.stayedWithOthers);
  while (k < mixedPrevious_.size()) ExitOf(mixedPrevious_[k++], isLive, out);
  touching_ = touching + mixedNow_.size();
  mixedPrevious_.swap(mixedNow_);
  departed_.clear();
}

void LiquidGrid::FindNear(uint32_t k, const Obstacle& o, bool anyTrigger, Vec2 lo, Vec2 hi,
                          float skin) {
  if (!anyTrigger) return;
  const b2Shape* shape = o.fixture->GetShape();
  const b2Transform& xf = o.fixture->GetBody()->GetTransform();
  for (int32 child = 0; child < shape->GetChildCount(); ++child) {
    b2AABB box;
    shape->ComputeAABB(&box, xf, child);
    // Only the part of the shape where trigger particles are can meet one.
    Vec2 blo{std::max(box.lowerBound.x, lo.x), std::max(box.lowerBound.y, lo.y)};
    Vec2 bhi{std::min(box.upperBound.x, hi.x), std::min(box.upperBound.y, hi.y)};
    if (blo.x > bhi.x || blo.y > bhi.y) continue;
    // Particles stay within half the margin of where their cells say.
    blo -= Vec2{skin, skin};
    bhi += Vec2{skin, skin};
    ForCellsIn(blo, bhi, [&](uint32_t i) {
      if (trigger_[i] && body_[i] != o.fixture->GetBody()) nearObstacles_.push_back({k, child, i});
    });
  }
}

void LiquidGrid::Match(const Pair& p, const std::vector<Pair>& previous, size_t& k,
                       const std::function<bool(uint32_t, uint32_t)>& isLive, Changes& out,
                       std::vector<Pair>& stays) {
  while (k < previous.size() && previous[k].key < p.key) ExitOf(previous[k++], isLive, out);
  if (k < previous.size() && previous[k].key == p.key) {
    const Pair& old = previous[k++];
    if (old.genA == p.genA && old.genB == p.genB) {
      stays.push_back(p);
      return;
    }
    ExitOf(old, isLive, out);  // the slot holds another collider now
  }
  out.entered.push_back(p);
}

void LiquidGrid::ExitOf(const Pair& p, const std::function<bool(uint32_t, uint32_t)>& isLive,
                        Changes& out) {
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
}

inline bool LiquidGrid::MayMeet(uint32_t i, uint32_t j, float skin) const {
  if (!(trigger_[i] | trigger_[j]) || body_[i] == body_[j]) return false;
  Vec2 d = builtPos_[j] - builtPos_[i];
  float r = radius_[i] + radius_[j] + skin;
  return d.SqrLength() < r * r;
}

void LiquidGrid::RebuildAll(float maxR, float skin) {
  const size_t n = particles_.size();
  builtPos_ = pos_;
  builtMaxR_ = maxR;
  rebinned_.assign(n, 0);
  rebinnedList_.clear();
  movedFlag_.assign(n, 0);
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
  binPos_.resize(n);
  cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    uint32_t k = cursor_[hash_[i]]++;
    entries_[k] = static_cast<uint32_t>(i);
    binPos_[k] = pos_[i];  // beside the index, so scanning a bucket reads one run of memory
  }

  // Candidates in slot order (particles_ is sorted, j > i only). A bucket may also hold
  // particles of other cells; any of them near enough is a true candidate all the same, and
  // one found through two cells of the same bucket is kept once.
  candidates_.clear();
  const float reach = 2 * maxR + skin;
  for (size_t i = 0; i < n; ++i) {
    found_.clear();
    const int cx = cellX_[i], cy = cellY_[i];
    const Vec2 p = pos_[i];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        uint32_t h = Hash(cx + dx, cy + dy, mask_);
        for (uint32_t k = bucketStart_[h]; k < bucketStart_[h + 1]; ++k) {
          uint32_t j = entries_[k];
          if (j <= i || (binPos_[k] - p).SqrLength() >= reach * reach) continue;
          if (MayMeet(static_cast<uint32_t>(i), j, skin)) found_.push_back(j);
        }
      }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (uint32_t j : found_) candidates_.push_back({static_cast<uint32_t>(i), j, 0});
  }
}

LiquidPair LiquidGrid::PairOf(const Candidate& c) const {
  const Particle& a = particles_[c.i];
  const Particle& b = particles_[c.j];
  return Pair{Key(a.slot, b.slot), a.collider, b.collider, a.generation, b.generation};
}

void LiquidGrid::Rebin(float skin, Changes& out) {
  // New references, and the cells they are in now (no longer in the buckets).
  for (uint32_t i : moved_) {
    builtPos_[i] = pos_[i];
    cellX_[i] = static_cast<int>(std::floor(pos_[i].x * invCell_));
    cellY_[i] = static_cast<int>(std::floor(pos_[i].y * invCell_));
    movedFlag_[i] = 1;
    if (!rebinned_[i]) {
      rebinned_[i] = 1;
      rebinnedList_.push_back(i);
    }
  }
  // Their candidates, from the buckets and from the other re-placed particles.
  fresh_.clear();
  for (uint32_t i : moved_) {
    auto consider = [&](uint32_t j) {
      if (j == i || (movedFlag_[j] && j < i)) return;  // a pair of two moved ones, found once
      if (MayMeet(i, j, skin)) fresh_.push_back({std::min(i, j), std::max(i, j), 0});
    };
    const int cx = cellX_[i], cy = cellY_[i];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        uint32_t h = Hash(nx, ny, mask_);
        for (uint32_t k = bucketStart_[h]; k < bucketStart_[h + 1]; ++k) {
          uint32_t j = entries_[k];
          if (!rebinned_[j] && cellX_[j] == nx && cellY_[j] == ny) consider(j);
        }
      }
    for (uint32_t j : rebinnedList_)
      if (std::abs(cellX_[j] - cx) <= 1 && std::abs(cellY_[j] - cy) <= 1) consider(j);
  }
  std::sort(fresh_.begin(), fresh_.end(), ByIndices);
  // Merge: the moved particles' old candidates give way to their new ones; a pair in both
  // keeps whether it touched.
  merged_.clear();
  merged_.reserve(candidates_.size() + fresh_.size());
  size_t a = 0, b = 0;
  while (a < candidates_.size() || b < fresh_.size()) {
    if (b == fresh_.size() || (a < candidates_.size() && ByIndices(candidates_[a], fresh_[b]))) {
      const Candidate& c = candidates_[a++];
      if (!movedFlag_[c.i] && !movedFlag_[c.j])
        merged_.push_back(c);
      else if (c.touching)
        out.exited.push_back(PairOf(c));  // moved apart for good
    } else if (a == candidates_.size() || ByIndices(fresh_[b], candidates_[a])) {
      merged_.push_back(fresh_[b++]);
    } else {
      Candidate c = fresh_[b++];
      c.touching = candidates_[a++].touching;
      merged_.push_back(c);
    }
  }
  candidates_.swap(merged_);
}

void LiquidGrid::HandOnTouching(const std::vector<Candidate>& old, Changes& out) {
  size_t b = 0;
  for (const Candidate& was : old) {
    while (b < candidates_.size() && ByIndices(candidates_[b], was)) ++b;
    if (b < candidates_.size() && !ByIndices(was, candidates_[b]))
      candidates_[b].touching = was.touching;
    else if (was.touching)
      out.exited.push_back(PairOf(was));  // now further apart than the margin
  }
}

void LiquidGrid::SnapshotTouching() {
  if (snapshotValid_) return;
  previous_.clear();
  for (const Candidate& c : candidates_)
    if (c.touching) {
      const Particle& a = particles_[c.i];
      const Particle& b = particles_[c.j];
      previous_.push_back(
          Pair{Key(a.slot, b.slot), a.collider, b.collider, a.generation, b.generation});
    }
  snapshotValid_ = true;
}

}  // namespace engine
