#pragma once
// Simple particle effects placed by templates (data/Effects/): bursts, loops, confetti,
// sparks, smoke. A system emits over time and in bursts from a point, circle, cone or box,
// moves its particles with gravity and drag, and blends colour, size and alpha over their
// lifetime. Particles are drawn as tinted sprites of the vector art, all in one draw command.
//
// Ranges are [min, max] pairs; a particle picks a uniform value in each. Random numbers come
// from the system's own generator, seeded from the world's seed and the object, so effects are
// the same run to run and never disturb the game's random sequence.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Drawable.h"

namespace engine {

enum class EmitShape { Point, Circle, Cone, Box };
inline const EnumNames<EmitShape>& NamesOf(EmitShape) {
  static const EnumNames<EmitShape> names{{"Point", EmitShape::Point},
                                          {"Circle", EmitShape::Circle},
                                          {"Cone", EmitShape::Cone},
                                          {"Box", EmitShape::Box}};
  return names;
}

struct ParticleBurst {
  float time = 0;  // seconds after the start of each cycle
  int count = 10;
  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &ParticleBurst::time);
    b.Field("count", &ParticleBurst::count);
  }
};

class ParticleSystem : public Drawable {
 public:
  // ---- main ----
  bool playOnAwake = true;
  bool loop = false;
  float duration = 1;  // seconds of one cycle
  float startDelay = 0;
  int maxParticles = 200;
  bool worldSpace = true;  // false: particles move with the object
  bool useUnscaledTime = false;
  // ---- emission ----
  float rateOverTime = 0;  // particles per second while a cycle runs
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Point;
  float radius = 0.5f;  // circle and cone
  float angle = 25;     // cone half-angle in degrees, around the object's up
  Vec2 boxSize{1, 1};
  // ---- each particle ----
  Vec2 startLifetime{1, 1};
  Vec2 startSpeed{2, 3};
  Vec2 startSize{0.2f, 0.2f};
  Vec2 startRotation{0, 0};    // degrees
  Vec2 angularVelocity{0, 0};  // degrees per second
  Color startColor = Color::White();
  Color endColor = Color::White();  // tint reached at the end of the lifetime (multiplies)
  std::vector<Color> palette;       // when set, each particle takes one of these instead
  float endSize = 1;                // size multiplier reached at the end of the lifetime
  float fadeIn = 0;                 // fraction of the lifetime spent fading in
  float fadeOut = 0.3f;             // fraction of the lifetime spent fading out
  float gravity = 0;                // multiples of 9.81 down
  float drag = 0;                   // fraction of speed lost per second
  float stretch = 0;                // sparks: length grows by speed * stretch
  bool flutter = false;             // confetti: flips like a falling card
  std::string sprite = "Shapes/Circle";

  // ---- control ----
  void Play();
  // Stops emitting; with clear, removes the living particles too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by dt seconds (the frame loop calls it from Update).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void Draw(Renderer& renderer) override;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("loop", &ParticleSystem::loop);
    b.Field("duration", &ParticleSystem::duration);
    b.Field("startDelay", &ParticleSystem::startDelay);
    b.Field("maxParticles", &ParticleSystem::maxParticles);
    b.Field("worldSpace", &ParticleSystem::worldSpace);
    b.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    b.Field("rateOverTime", &ParticleSystem::rateOverTime);
    b.Field("bursts", &ParticleSystem::bursts);
    b.Field("shape", &ParticleSystem::shape);
    b.Field("radius", &ParticleSystem::radius);
    b.Field("angle", &ParticleSystem::angle);
    b.Field("boxSize", &ParticleSystem::boxSize);
    b.Field("startLifetime", &ParticleSystem::startLifetime);
    b.Field("startSpeed", &ParticleSystem::startSpeed);
    b.Field("startSize", &ParticleSystem::startSize);
    b.Field("startRotation", &ParticleSystem::startRotation);
    b.Field("angularVelocity", &ParticleSystem::angularVelocity);
    b.Field("startColor", &ParticleSystem::startColor);
    b.Field("endColor", &ParticleSystem::endColor);
    b.Field("palette", &ParticleSystem::palette);
    b.Field("endSize", &ParticleSystem::endSize);
    b.Field("fadeIn", &ParticleSystem::fadeIn);
    b.Field("fadeOut", &ParticleSystem::fadeOut);
    b.Field("gravity", &ParticleSystem::gravity);
    b.Field("drag", &ParticleSystem::drag);
    b.Field("stretch", &ParticleSystem::stretch);
    b.Field("flutter", &ParticleSystem::flutter);
    b.Field("sprite", &ParticleSystem::sprite);
  }

 private:
  struct Particle {
    Vec2 position, velocity;  // world units, or the object's space when !worldSpace
    float age = 0, lifetime = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
    float phase = 0;  // flutter
    Color color;
  };
  float Pick(Vec2 range);
  void Spawn();

  std::vector<Particle> particles_;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  float cycleTime_ = 0;  // time in the current cycle (negative during the start delay)
  float emitCarry_ = 0;  // fractional particles owed to rateOverTime
  size_t nextBurst_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
