/*
 * Blows air through a row of rays built in Start, pushing what they meet every frame and emitting
 * streaks on a separate timer. setFan feeds damage in from outside: level 1 only swaps the
 * graphics, while level 2 sets isExplode, which ends the push, the blade spin, the hum and the
 * streaks.
 */
#include "modes/balloon/Vanilator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/ForceRay.h"
#include "modes/balloon/LayerMaskNames.h"
#include "modes/balloon/SpriteHeight.h"
#include "modes/balloon/WindStreaks.h"

namespace game::balloon {

void Vanilator::Awake() {
  // References already set are kept; the child names are only a fallback.
  if (!fan)
    if (auto* t = transform().Find("fans")) fan = t;
  if (!forceRay)
    if (auto* t = transform().Find("forceRay")) forceRay = &t->gameObject();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Vanilator::Start() {
  stonecrisp = "wind_texture";
  mask_ = MaskOfLayerNames(world(), layerMaskBlock, "Vanilator.layerMaskBlock");
  isFlipped = transform().localScale().x < 0;
  dir = isFlipped ? -1 : 1;
  engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  float h = SpriteWorldHeight(first ? first->gameObject().GetComponent<engine::SpriteRenderer>()
                                    : nullptr);
  engine::Vec2 at = transform().position();
  for (int k = 0; k < kRayCount; ++k) {
    auto& ray = world().CreateGameObject("ForceRay" + std::to_string(k), &transform());
    // With h = 2.5 and dir = 1 the rays sit at 0, -0.1, +0.2 and so on to -0.7 from the centre.
    // Without a sprite on the first child h is 0 and they all share one height.
    ray.transform().SetPosition({at.x, at.y + RaySpread(k, h, kRaySpread) * float(dir)});
    forceRays.emplace_back(&ray.AddComponent<ForceRay>());
  }
  InvokeRepeating("Streaks", 0, WindStreaks::kInterval, [this] { EmitStreaks(); });
}

// playSound is true while the hum is silent, so Play and Stop each run once per change rather than
// every frame.
void Vanilator::Hum() {
  auto* source = audioSource.Get();
  if (!source) return;
  auto* manager = BrevikManager::Instance();
  bool playing = manager && manager->IsPlaying();
  bool here = ID == CurrentRoom();
  if (SoundEffectsOn() && playSound && playing && here) {
    source->loop = true;
    source->Play();
    playSound = false;
  } else if (!playSound && (!playing || !here)) {
    source->Stop();
    playSound = true;
  }
}

void Vanilator::Update() {
  if (isExplode) return;
  Hum();
  if (auto* blades = fan.Get())
    blades->SetLocalRotation(blades->localRotation() + (type == 2 ? 5.0f : 20.0f) * float(dir));
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return;
  float c = time().deltaTime * force * float(dir);
  // Left reverses the push but not the rays, which are still cast along dir. At force 400 and 0.02
  // s, an unflipped fan pushes with 8, or -8 when set to left.
  if (direct == Direct::left) c = -c;
  air_.Push(*physics, forceRays, {float(dir), 0}, mask_, {c, 0});
}

void Vanilator::EmitStreaks() {
  if (isExplode) {
    CancelInvoke("Streaks");
    return;
  }
  WindStreaks::Of(*this, stonecrisp).Emit(forceRays, direct == Direct::right);
}

void Vanilator::setFan(int fanType) {
  if (isExplode) return;
  type = std::max(type, fanType);
  if (auto* f = fan.Get()) f->gameObject().SetActive(false);
  if (auto* g = graphic.Get()) g->SetActive(false);
  if (auto* f = fanBreak.Get()) f->SetActive(true);
  if (auto* g = graphicBreak.Get()) g->SetActive(true);
  if (fanType != 2) return;
  isExplode = true;
  // Update returns early from now on, so Hum can no longer stop the sound.
  if (auto* source = audioSource.Get()) source->Stop();
  if (auto* entrance = transform().Find("entrance")) entrance->gameObject().SetActive(false);
}

}  // namespace game::balloon
