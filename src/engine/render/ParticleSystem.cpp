/*
 * Awake seeds the generator and may start playback; Update then drives Simulate, which ages and
 * moves the living particles before it emits new ones through Emit and Spawn. Draw only reads the
 * particles and rebuilds one quad for each visible one. Playback state governs emission alone:
 * particles keep moving after Stop or the end of the last cycle, and Emit works without Play.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

void ParticleSystem::Awake() {
  // Seeding happens once, so a repeated Awake continues the random sequence instead of replaying
  // it.
  if (!seeded_) {
    random_.Seed(world().random().seed() * 0x9E3779B97F4A7C15ull + InstanceId());
    seeded_ = true;
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  // The start delay is a negative cycle time; Simulate emits nothing until it reaches 0.
  cycleTime_ = -startDelay;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Simulate stops at the first burst not yet due, so bursts must be in time order. Equal times
  // keep their listed order.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// Accepts a reversed pair. Equal ends draw no random number, so widening a fixed range shifts the
// values that later picks receive.
float ParticleSystem::Pick(Vec2 range) {
  return range.x == range.y ? range.x
                            : random_.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // Spawns over the cap are dropped, not postponed.
  if (int(particles_.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  // Direction and offset in the object's space: up is the emission axis.
  Vec2 offset, dir{0, 1};
  switch (shape) {
    case EmitShape::Point: {
      float a = random_.Range(0.0f, 2 * kPi);
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case EmitShape::Circle: {
      float a = random_.Range(0.0f, 2 * kPi);
      dir = {std::cos(a), std::sin(a)};
      // The square root spreads particles evenly over the area: a random value of 0.25 lands at
      // half the radius, and that inner circle holds a quarter of the area. Without it they would
      // crowd the centre.
      offset = dir * (radius * std::sqrt(random_.value()));
      break;
    }
    case EmitShape::Cone: {
      // 90 degrees is up, so an angle of 25 gives directions from 65 to 115 degrees.
      float a = (90 + random_.Range(-angle, angle)) * kDeg2Rad;
      dir = {std::cos(a), std::sin(a)};
      offset = {random_.Range(-radius, radius), 0};
      break;
    }
    case EmitShape::Box:
      offset = {random_.Range(-boxSize.x / 2, boxSize.x / 2),
                random_.Range(-boxSize.y / 2, boxSize.y / 2)};
      dir = {0, 1};
      break;
  }
  float speed = Pick(startSpeed);
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(dir).Normalized() * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  // Draw divides by the lifetime, so it must stay above 0.
  p.lifetime = std::max(0.01f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.spin = Pick(angularVelocity);
  p.phase = random_.Range(0.0f, 2 * kPi);
  p.color = palette.empty() ? startColor : palette[size_t(random_.Range(0, int(palette.size())))];
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Living particles first, so new ones start at age 0 this frame.
  const float g = gravity * 9.81f;
  // Clamped because drag 3 with a 0.5 s step would give -0.5 and throw particles backwards.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= g * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  float before = cycleTime_;
  cycleTime_ += dt;
  if (cycleTime_ < 0) return;
  // Time spent in the delay earns no particles: a step from -0.1 to 0.2 emits for 0.2 s only.
  float from = std::max(0.0f, before);
  // Bursts whose time passed in this step; a looping system starts over each cycle.
  while (true) {
    float end = std::min(cycleTime_, duration);
    for (; nextBurst_ < bursts.size(); ++nextBurst_) {
      const ParticleBurst& b = bursts[nextBurst_];
      if (b.time > end + 1e-6f) break;
      Emit(b.count);
    }
    if (rateOverTime > 0) {
      // The fraction carries over, so the rate holds at any step length: 20 per second in steps of
      // 0.125 s owes 2.5, emits 2, then 3.
      emitCarry_ += rateOverTime * std::max(0.0f, end - from);
      int n = int(emitCarry_);
      emitCarry_ -= float(n);
      Emit(n);
    }
    if (cycleTime_ < duration) break;
    if (!loop) {
      playing_ = false;
      break;
    }
    // A long step runs several cycles: with duration 1, a time of 2.3 passes through 1.3 to 0.3.
    // The floor makes the time shrink even when duration is 0, so the loop ends.
    cycleTime_ -= std::max(1e-3f, duration);
    from = 0;
    nextBurst_ = 0;
  }
}

void ParticleSystem::Draw(Renderer& renderer) {
  if (particles_.empty()) return;
  const AtlasRegion* r = renderer.Region(sprite);
  if (!r) return;
  const VectorSprite& s = *r->sprite;
  Affine2D toWorld = worldSpace ? Affine2D::Identity() : WorldMatrix();
  vertices_.clear();
  indices_.clear();
  vertices_.reserve(particles_.size() * 4);
  indices_.reserve(particles_.size() * 6);
  // The sprite's aspect is kept: a particle's size is the sprite's larger side.
  float aspectW = s.size.x / std::max(s.size.x, s.size.y),
        aspectH = s.size.y / std::max(s.size.x, s.size.y);
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * Mathf::LerpUnclamped(1, endSize, t);
    Color c = p.color * Color::Lerp(Color::White(), endColor, t);
    float alpha = 1;
    if (fadeIn > 0 && t < fadeIn) alpha = t / fadeIn;
    // Where both fades overlap, the fainter one wins.
    if (fadeOut > 0 && t > 1 - fadeOut) alpha = std::min(alpha, (1 - t) / fadeOut);
    c.a *= Mathf::Clamp01(alpha);
    if (c.a <= 0.002f || size <= 0) continue;
    float w = size * aspectW, h = size * aspectH;
    float rot = p.rotation;
    if (stretch > 0) {
      // Sparks: long along their motion.
      Vec2 v = worldSpace ? p.velocity : toWorld.ApplyVector(p.velocity);
      rot = std::atan2(v.y, v.x) * kRad2Deg;
      float len = std::max(w, w + v.Length() * stretch);
      w = len;
    }
    // The width swings between 0.2 and 1 times its value, and the random phase keeps particles
    // from flipping in step.
    if (flutter) w *= std::fabs(std::cos(p.phase + p.age * 6.0f)) * 0.8f + 0.2f;
    Affine2D m = toWorld * Affine2D::TRS(p.position, rot, {w, h});
    int base = int(vertices_.size());
    vertices_.push_back({m.Apply({-0.5f, -0.5f}), c, {r->u0, r->v1}});
    vertices_.push_back({m.Apply({0.5f, -0.5f}), c, {r->u1, r->v1}});
    vertices_.push_back({m.Apply({0.5f, 0.5f}), c, {r->u1, r->v0}});
    vertices_.push_back({m.Apply({-0.5f, 0.5f}), c, {r->u0, r->v0}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  renderer.DrawTriangles(vertices_, indices_, r->texture, Key(renderer));
}

}  // namespace engine
