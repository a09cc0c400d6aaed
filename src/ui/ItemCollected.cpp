/*
 * Turns contact with the player, or a call from a magnet, into a single payout. Contact and
 * OnMagnet both claim the item through isActivation, then collect at once, set target so that
 * Update flies the item there, or run a tween; each route ends in Collect. Collect pays by kind,
 * records the ID, spawns the effect and recycles the object. collected_ limits this to one run
 * until OnEnable resets the state for reuse.
 */
#include "ui/ItemCollected.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/AudioManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"
#include "ui/Magnet.h"

namespace game {

namespace {
// An authored ID of 7 becomes 1007 for a diamond and 2007 for a coin. Authored diamond IDs must
// stay below 1000, or they run into the coin range.
constexpr int kDiamondIdBase = 1000;
constexpr int kCoinIdBase = 2000;
constexpr int kCoinValue = 10;
constexpr int kPickupVibrationMs = 10;

void PlaySound(const char* name) {
  if (auto* audio = AudioManager::Instance()) audio->Shot(name);
}
}  // namespace

void ItemCollected::Awake() {
  // Ids of different kinds never collide in the collected-item list; a key is one per level.
  switch (typeItem) {
    case eTypeItem::Diamond:
      ID += kDiamondIdBase;
      break;
    case eTypeItem::Key:
      ID = UserConfig::Instance().LevelPlay();
      break;
    case eTypeItem::Coin:
      ID += kCoinIdBase;
      break;
  }
}

void ItemCollected::Start() {
  collider_ = GetComponent<engine::Collider2D>();
  body_ = GetComponent<engine::Rigidbody2D>();
}

void ItemCollected::OnTriggerEnter2D(engine::Collider2D& other) {
  Contact(other.gameObject(), true);
}

void ItemCollected::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Contact(collision.gameObject(), false);
}

void ItemCollected::StopPhysics() {
  if (auto* c = collider_.Get()) c->SetEnabled(false);
  if (auto* b = body_.Get()) b->SetEnabled(false);
}

void ItemCollected::Contact(engine::GameObject& other, bool trigger) {
  // Claims the item before any movement starts, so later contacts and the magnet's repeated calls
  // are ignored.
  if (!other.CompareTag("Player") || isActivation) return;
  isActivation = true;
  if (other.layer() != kCollectorLayer) {
    Collect();
    return;
  }
  // The trigger route follows the live transform through Update, so the item keeps up with a
  // moving player.
  if (trigger) {
    StopPhysics();
    target = &other.transform();
    return;
  }
  // The destination here is fixed at the moment of contact. Duration grows with distance: 4 units
  // take 4 * 0.025 = 0.1 s.
  engine::Vec2 to = other.transform().position();
  float distance = engine::Vec2::Distance(transform().position(), to);
  // The item may be gone before the tween completes, so the callback goes through a Ref and checks
  // it.
  engine::Ref<ItemCollected> self(this);
  engine::tween::Move(transform(), to, distance * kTweenSecondsPerUnit)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (auto* item = self.Get()) item->Collect();
      });
}

void ItemCollected::OnMagnet(Magnet& magnet) {
  if (isActivation) return;
  isActivation = true;
  StopPhysics();
  target = &magnet.transform();
}

void ItemCollected::Update() {
  engine::Transform* to = target.Get();
  if (!to) return;
  engine::Vec2 here = transform().position();
  engine::Vec2 there = to->position();
  float distance = engine::Vec2::Distance(here, there);
  if (distance <= kArriveDistance) {
    target.Reset();
    Collect();
    return;
  }
  // With speed 5 and a 0.02 s frame the step is 0.1, a fifth of a 0.5 gap. A step that would
  // overshoot lands on the target instead, and the next Update collects. Distance is above
  // kArriveDistance here, so the division never meets zero.
  float step = speed * time().deltaTime;
  if (step >= distance) {
    transform().SetPosition(there);
  } else {
    transform().SetPosition(here + (there - here) * (step / distance));
  }
}

void ItemCollected::Collect() {
  if (collected_) return;
  collected_ = true;
  auto& user = UserConfig::Instance();
  auto* gm = GameManager::Instance();
  auto* bus = world().Get<engine::EventBus>();
  engine::Vec2 at = transform().position();
  switch (typeItem) {
    case eTypeItem::Coin:
      user.Coin.Set(user.Coin() + kCoinValue);
      if (gm) gm->coinCollect += kCoinValue;
      PlaySound("CollectCoin");
      break;
    case eTypeItem::Key:
      Vibration::Vibrate(world(), kPickupVibrationMs);
      PlaySound("CollectKey");
      user.Key.Set(user.Key() + 1);
      if (bus) {
        // The position is stored before the event goes out, so listeners can read where the key
        // was.
        bus->SetDataGroup(EventVariables::KeyCollected, {at.x, at.y});
        bus->Emit(EventVariables::KeyCollected);
      }
      break;
    case eTypeItem::Diamond:
      Vibration::Vibrate(world(), kPickupVibrationMs);
      PlaySound("CollectKey");
      if (gm) gm->diamondCollected += 1;
      user.Diamond.Set(user.Diamond() + 1);
      if (bus) bus->Emit(EventVariables::DiamondCollected);
      break;
    // An unlisted kind pays nothing, is not remembered and skips the effect and the pool.
    default:
      gameObject().Destroy();
      return;
  }
  user.AddItemCollected(ID);
  if (!vfx_CoinGet.empty()) engine::ObjectPoolExtensions::Spawn(world(), vfx_CoinGet.path, at);
  // Back to its pool when it came from one; destroyed otherwise.
  engine::ObjectPoolExtensions::Recycle(gameObject());
}

// For an item not yet collected this changes nothing, so a target from the template or a flight in
// progress survives being disabled and enabled.
void ItemCollected::OnEnable() {
  // A pooled item handed out again starts fresh.
  if (!collected_) return;
  collected_ = false;
  isActivation = false;
  target.Reset();
  if (auto* c = collider_.Get()) c->SetEnabled(true);
  if (auto* b = body_.Get()) b->SetEnabled(true);
}

}  // namespace game
