/*
 * Casts the laser's beam and keeps its hum in step with the sound setting on each update. Start
 * resolves the blocking layer names into a mask, which CastBeam then uses for its ray. A hit goes
 * to the virtual HitActivation, which moves the end of the line and the effect, so an override has
 * to call the base version to keep that drawing.
 */
#include "shell/Laser.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "shell/GameData.h"

namespace game {

bool Laser::CheckReferences(std::string& field, std::string& message) const {
  if (!pointStart) {
    field = "pointStart";
    message = "a laser needs the point its beam starts from";
    return false;
  }
  for (size_t i = 0; i < layerMaskBlockLaser.size(); ++i) {
    // The index becomes part of the field path, so a bad second name is reported as
    // layerMaskBlockLaser/1.
    if (world().layers().NameToLayer(layerMaskBlockLaser[i]) >= 0) continue;
    field = "layerMaskBlockLaser/" + std::to_string(i);
    message = "no layer \"" + layerMaskBlockLaser[i] + "\" in data/project/layers.json";
    return false;
  }
  return true;
}

void Laser::Start() {
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  mask_ = 0;
  // Unknown names are skipped, since shifting by a negative layer number would be undefined.
  for (const std::string& name : layerMaskBlockLaser)
    if (int layer = world().layers().NameToLayer(name); layer >= 0)
      mask_ |= engine::LayerMask{1} << layer;
  if (lineRenderer && pointStart) {
    // Both ends begin at the same point, so the line has no length until the first hit stretches
    // it.
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, pointStart->position());
    lineRenderer->SetPosition(1, pointStart->position());
  }
}

void Laser::Update() {
  UpdateHum();
  CastBeam();
}

bool Laser::humming() const { return audioSource && audioSource->isPlaying(); }

void Laser::UpdateHum() {
  auto* data = GameData::I();
  // With no GameData present, sound effects count as on.
  bool effectsOn = !data || data->SoundFX();
  bool allowed = CanPlaySound();
  // playSound is true while the hum waits to start. Flipping it after Play and again after Stop
  // makes each of them run once per change instead of on every frame.
  if (playSound && effectsOn && allowed) {
    if (auto* source = audioSource.Get()) {
      source->loop = true;
      source->Play();
    }
    playSound = false;
  } else if (!playSound && (!allowed || !effectsOn)) {
    // Out of range, or sound effects were switched off while it hummed.
    if (auto* source = audioSource.Get()) source->Stop();
    playSound = true;
  }
}

engine::Vec2 Laser::BeamDirection() const {
  // The added 90 makes an unrotated laser point up: rotation 0 gives (0, 1), and rotation 90 gives
  // (-1, 0).
  float a = (transform().localRotation() + 90) * engine::kDeg2Rad;
  return {std::cos(a), std::sin(a)};
}

void Laser::CastBeam() {
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics || !pointStart) return;
  engine::RaycastHit2D hit =
      physics->Raycast(pointStart->position(), BeamDirection(), engine::kInfiniteDistance, mask_);
  if (hit) HitActivation(hit);
}

void Laser::HitActivation(const engine::RaycastHit2D& hit) {
  if (lineRenderer) lineRenderer->SetPosition(1, hit.point);
  if (hitVfx) hitVfx->SetPosition(hit.point);
}

}  // namespace game
