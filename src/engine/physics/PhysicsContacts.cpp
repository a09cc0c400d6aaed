// Contact bookkeeping and delivery of the physics world: Box2D begin/end callbacks are
// recorded during the step, the liquid grid adds its particle pairs, and everything is
// handed to the components afterwards in a fixed order.
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

uint32_t SlotA(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t SlotB(uint64_t key) { return static_cast<uint32_t>(key & 0xffffffffu); }

// Calls `fn` on every enabled component of an active object that listens to `callback`;
// callbacks may change the list.
template <class Fn>
void CallOn(GameObject& go, Component::ContactCallback callback, Fn&& fn) {
  if (!(go.contactMask() & callback) || !go.activeInHierarchy() || go.IsDestroying()) return;
  const auto& listeners = go.contactListeners();
  const size_t n = listeners.size();  // components added by a callback hear from the next contact
  for (size_t i = 0; i < n && i < listeners.size(); ++i) {
    Component& c = *listeners[i];
    if (!c.Hears(callback) || !c.enabled() || c.IsDestroying()) continue;
    fn(c);
    // A callback may switch the object off: the rest of it hears nothing more.
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
  }
}

// The components that hear about a collider's contacts: on its object and on its body's.
template <class Fn>
void CallSide(Collider2D& self, Component::ContactCallback callback, Fn&& fn) {
  GameObject& go = self.gameObject();
  Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* bodyObject = self.attachedBodyObject();
  CallOn(go, callback, fn);
  if (bodyObject && bodyObject != &go && self.attachedRigidbody() == rb)
    CallOn(*bodyObject, callback, fn);
}

// A pool's stays touch objects scattered in memory, each reached through the one before:
// pair, collider, object, its listeners, the component. Asking for each of those some pairs
// ahead, one link per stage, hides most of the waiting.
void PrefetchObject(const GameObject* go) {
  if (!go) return;
  const auto& listeners = go->contactListeners();
  if (!listeners.empty()) __builtin_prefetch(listeners.front());
}
void Prefetch(const std::vector<LiquidPair>& stays, size_t j) {
  constexpr size_t kColliders = 12, kObjects = 8, kListeners = 4;
  if (j + kColliders < stays.size()) {
    __builtin_prefetch(stays[j + kColliders].a);
    __builtin_prefetch(stays[j + kColliders].b);
  }
  if (j + kObjects < stays.size())
    for (const Collider2D* c : {stays[j + kObjects].a, stays[j + kObjects].b}) {
      __builtin_prefetch(&c->gameObject());
      __builtin_prefetch(c->attachedBodyObject());
    }
  if (j + kListeners < stays.size())
    for (const Collider2D* c : {stays[j + kListeners].a, stays[j + kListeners].b}) {
      PrefetchObject(&c->gameObject());
      PrefetchObject(c->attachedBodyObject());
    }
}

Vec2 BodyVelocity(const Collider2D& c) {
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : Vec2{};
}

}  // namespace

template <class P>
PhysicsWorld::Event PhysicsWorld::EventOf(const P& p, Event::Kind kind, bool trigger) {
  Event e;
  e.kind = kind;
  e.trigger = trigger;
  e.key = p.key;
  e.a = p.a;
  e.b = p.b;
  e.genA = p.genA;
  e.genB = p.genB;
  return e;
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

// ---------------------------------------------------------------- Box2D callbacks

void PhysicsWorld::FillDetails(Event& e, b2Contact* contact, bool flipped) const {
  e.relativeVelocity = BodyVelocity(*e.b) - BodyVelocity(*e.a);
  e.contactCount = 0;
  if (!contact) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int count = contact->GetManifold()->pointCount;
  // Box2D's normal points from fixture A to fixture B; a's side is pushed the other way.
  Vec2 towardA = flipped ? V2(wm.normal) : -V2(wm.normal);
  for (int i = 0; i < count && i < 2; ++i) {
    e.contacts[i].point = V2(wm.points[i]);
    e.contacts[i].normal = towardA;
    e.contacts[i].separation = wm.separations[i];
  }
  e.contactCount = std::min(count, 2);
}

void PhysicsWorld::OnBeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  bool flipped = a->slot_ > b->slot_;
  if (flipped) std::swap(a, b);
  uint64_t key = PairKey(a->slot_, b->slot_);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it != pairs_.end() && it->key == key) {
    ++it->fixtureContacts;
    if (!it->contact) it->contact = contact;
    return;
  }
  Pair p;
  p.key = key;
  p.a = a;
  p.b = b;
  p.genA = a->generation_;
  p.genB = b->generation_;
  p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  p.liquids = a->liquid_ && b->liquid_;  // both lose their fixtures, and this pair, if that changes
  p.fixtureContacts = 1;
  p.contact = contact;
  p.bornStep = stepIndex_;
  pairs_.insert(it, p);

  Event e = EventOf(p, Event::Kind::Enter, p.trigger);
  if (!p.trigger) FillDetails(e, contact, flipped);
  stepEvents_.push_back(e);
}

void PhysicsWorld::OnEndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  if (a->slot_ > b->slot_) std::swap(a, b);
  uint64_t key = PairKey(a->slot_, b->slot_);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it == pairs_.end() || it->key != key) return;
  if (--it->fixtureContacts > 0) {
    if (it->contact == contact) it->contact = nullptr;  // found again when needed
    return;
  }
  Pair p = *it;
  pairs_.erase(it);
  if (inStep_) {
    Event e = EventOf(p, Event::Kind::Exit, p.trigger);
    e.relativeVelocity = BodyVelocity(*b) - BodyVelocity(*a);
    stepEvents_.push_back(e);
  } else {
    // A collider is leaving the simulation (disabled, destroyed, rebuilt): whichever side
    // is still around hears of it at the next step.
    departed_.push_back(
        {Ref<Collider2D>(a), Ref<Collider2D>(b), p.trigger, BodyVelocity(*b) - BodyVelocity(*a)});
  }
}

b2Contact* PhysicsWorld::FindContact(const Pair& p) const {
  b2Body* body = BodyOf(*p.a);
  if (!body) return nullptr;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider2D* x = ColliderOf(c->GetFixtureA());
    Collider2D* y = ColliderOf(c->GetFixtureB());
    if ((x == p.a && y == p.b) || (x == p.b && y == p.a)) return c;
  }
  return nullptr;
}

bool PhysicsWorld::AreTouching(const Collider2D& x, const Collider2D& y) const {
  const Collider2D* a = &x;
  const Collider2D* b = &y;
  if (a->slot_ > b->slot_) std::swap(a, b);
  uint64_t key = PairKey(a->slot_, b->slot_);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it != pairs_.end() && it->key == key && it->genA == a->generation_ &&
      it->genB == b->generation_)
    return true;
  return (a->liquid_ || b->liquid_) && grid_->Touching(a->slot_, b->slot_);
}

// ---------------------------------------------------------------- delivery

Collision2D PhysicsWorld::MakeCollision(const Event& e, bool fromA) const {
  Collision2D c;
  Collider2D* self = fromA ? e.a : e.b;
  Collider2D* other = fromA ? e.b : e.a;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->attachedRigidbody();
  c.otherRigidbody = self->attachedRigidbody();
  c.relativeVelocity = fromA ? e.relativeVelocity : -e.relativeVelocity;
  c.contactCount = e.contactCount;
  for (int i = 0; i < e.contactCount; ++i) {
    c.contacts[static_cast<size_t>(i)] = e.contacts[i];
    if (!fromA) c.contacts[static_cast<size_t>(i)].normal = -e.contacts[i].normal;
  }
  return c;
}

void PhysicsWorld::Deliver(const Event& e) {
  auto live = [&] {
    return IsLive(e.a, SlotA(e.key), e.genA) && IsLive(e.b, SlotB(e.key), e.genB);
  };
  auto liveB = [&] { return IsLive(e.b, SlotB(e.key), e.genB); };
  if (!live()) return;  // left the simulation earlier in this delivery
  Collider2D& a = *e.a;
  Collider2D& b = *e.b;
  if (e.trigger) {
    auto send = [&](Collider2D& self, Collider2D& other) {
      switch (e.kind) {
        case Event::Kind::Enter:
          CallSide(self, Component::kTriggerEnter,
                   [&](Component& c) { c.OnTriggerEnter2D(other); });
          break;
        case Event::Kind::Stay:
          CallSide(self, Component::kTriggerStay, [&](Component& c) { c.OnTriggerStay2D(other); });
          break;
        case Event::Kind::Exit:
          CallSide(self, Component::kTriggerExit, [&](Component& c) { c.OnTriggerExit2D(other); });
          break;
      }
    };
    send(a, b);
    // The other side hears it too even if the first left in its callback (a balloon that
    // pops on a bomb: the bomb must still go off); not if it was removed itself.
    if (liveB()) send(b, a);
    return;
  }
  auto send = [&](Collider2D& self, bool fromA) {
    Collision2D col = MakeCollision(e, fromA);
    switch (e.kind) {
      case Event::Kind::Enter:
        CallSide(self, Component::kCollisionEnter,
                 [&](Component& c) { c.OnCollisionEnter2D(col); });
        break;
      case Event::Kind::Stay:
        CallSide(self, Component::kCollisionStay, [&](Component& c) { c.OnCollisionStay2D(col); });
        break;
      case Event::Kind::Exit:
        CallSide(self, Component::kCollisionExit, [&](Component& c) { c.OnCollisionExit2D(col); });
        break;
    }
  };
  send(a, true);
  if (liveB()) send(b, false);
}

void PhysicsWorld::DeliverTriggerStay(Collider2D* a, Collider2D* b, uint64_t key, uint32_t genA,
                                      uint32_t genB) {
  if (!IsLive(a, SlotA(key), genA) || !IsLive(b, SlotB(key), genB)) return;
  CallSide(*a, Component::kTriggerStay, [b](Component& c) { c.OnTriggerStay2D(*b); });
  if (!IsLive(a, SlotA(key), genA) || !IsLive(b, SlotB(key), genB)) return;
  CallSide(*b, Component::kTriggerStay, [a](Component& c) { c.OnTriggerStay2D(*a); });
}

void PhysicsWorld::DeliverStay(const Pair& p) {
  if (p.trigger) return DeliverTriggerStay(p.a, p.b, p.key, p.genA, p.genB);
  if (!IsLive(p.a, SlotA(p.key), p.genA) || !IsLive(p.b, SlotB(p.key), p.genB)) return;
  Event e = EventOf(p, Event::Kind::Stay, false);
  b2Contact* contact = p.contact ? p.contact : FindContact(p);
  bool flipped = contact && ColliderOf(contact->GetFixtureA()) != p.a;
  FillDetails(e, contact, flipped);
  Deliver(e);
}

void PhysicsWorld::DeliverExitsOfDestroyed(Collider2D& leaving) {
  // Taken out of the queue first: a survivor's callback may end more contacts.
  std::vector<DepartedExit> mine;
  std::erase_if(departed_, [&](const DepartedExit& d) {
    if (d.a.Get() != &leaving && d.b.Get() != &leaving) return false;
    mine.push_back(d);
    return true;
  });
  for (const DepartedExit& d : mine) {
    bool leavingIsA = d.a.Get() == &leaving;
    Collider2D* survivor = leavingIsA ? d.b.Get() : d.a.Get();
    if (!survivor || survivor->IsDestroying() || survivor->gameObject().IsDestroying()) continue;
    if (d.trigger) {
      CallSide(*survivor, Component::kTriggerExit,
               [&](Component& c) { c.OnTriggerExit2D(leaving); });
      continue;
    }
    Collision2D col;
    col.collider = &leaving;
    col.otherCollider = survivor;
    col.rigidbody = leaving.attachedRigidbody();
    col.otherRigidbody = survivor->attachedRigidbody();
    // Stored as b's velocity relative to a's; the survivor wants the leaving side's.
    col.relativeVelocity = leavingIsA ? -d.relativeVelocity : d.relativeVelocity;
    CallSide(*survivor, Component::kCollisionExit, [&](Component& c) { c.OnCollisionExit2D(col); });
  }
}

void PhysicsWorld::DeliverDeparted(const DepartedExit& d) {
  Collider2D* a = d.a.Get();
  Collider2D* b = d.b.Get();
  if (!a || !b) return;  // one of them is gone for good: nobody to tell, or nothing to name
  if (d.trigger) {
    CallSide(*a, Component::kTriggerExit, [&](Component& c) { c.OnTriggerExit2D(*b); });
    if (d.a && d.b)
      CallSide(*b, Component::kTriggerExit, [&](Component& c) { c.OnTriggerExit2D(*a); });
    return;
  }
  Collision2D ca;
  ca.collider = b;
  ca.otherCollider = a;
  ca.rigidbody = b->attachedRigidbody();
  ca.otherRigidbody = a->attachedRigidbody();
  ca.relativeVelocity = d.relativeVelocity;
  CallSide(*a, Component::kCollisionExit, [&](Component& c) { c.OnCollisionExit2D(ca); });
  if (!d.a || !d.b) return;
  Collision2D cb = ca;
  std::swap(cb.collider, cb.otherCollider);
  std::swap(cb.rigidbody, cb.otherRigidbody);
  cb.relativeVelocity = -d.relativeVelocity;
  CallSide(*b, Component::kCollisionExit, [&](Component& c) { c.OnCollisionExit2D(cb); });
}

void PhysicsWorld::DeliverContacts() {
  // Particle pairs of this step.
  LiquidGridChanges& grid = *gridChanges_;
  grid.Clear();
  if (grid_->size() > 0 || grid_->pairCount() > 0) {
    obstacles_.clear();
    if (grid_->triggerLayers() != 0)
      for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
        Collider2D* c = slots_[slot].collider;
        if (!c || slots_[slot].liquid) continue;
        for (b2Fixture* f : c->fixtures_)
          obstacles_.push_back({c, f, slot, slots_[slot].generation, c->layer_});
      }
    grid_->Step(
        settings_.matrix, obstacles_, fixtureEpoch_,
        [this](uint32_t slot, uint32_t gen) {
          return slot < slots_.size() && slots_[slot].collider && slots_[slot].generation == gen;
        },
        grid);
  }

  // Take everything that is due now; callbacks may add to the live lists for next time.
  // Swapped with buffers kept from the last step, so no list is allocated afresh.
  std::vector<Event>& events = dueEvents_;
  events.clear();
  events.swap(stepEvents_);
  std::vector<DepartedExit>& departed = dueDeparted_;
  departed.clear();
  departed.swap(departed_);
  staySnapshot_.clear();
  for (const Pair& p : pairs_)
    if (p.bornStep != stepIndex_ && !p.liquids) staySnapshot_.push_back(p);
  ++stepIndex_;

  auto& enters = dueEnters_;  // [0] triggers, [1] collisions
  auto& exits = dueExits_;
  for (auto* lists : {&enters, &exits})
    for (auto& list : *lists) list.clear();
  for (const Event& e : events)
    (e.kind == Event::Kind::Enter ? enters : exits)[e.trigger ? 0 : 1].push_back(e);
  for (const LiquidPair& p : grid.entered)
    enters[0].push_back(EventOf(p, Event::Kind::Enter, true));
  for (const LiquidPair& p : grid.exited) exits[0].push_back(EventOf(p, Event::Kind::Exit, true));
  auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
  for (auto& list : enters) StableSortSmall(list.begin(), list.end(), byKey);
  for (auto& list : exits) StableSortSmall(list.begin(), list.end(), byKey);

  delivering_ = true;
  // Triggers: enters, stays (Box2D's and the grid's two lists merged by key), exits.
  for (const Event& e : enters[0]) Deliver(e);
  {
    const auto& particles = grid.stayed;
    const auto& others = grid.stayedWithOthers;
    size_t i = 0, j = 0, m = 0;
    constexpr uint64_t kNone = ~uint64_t{0};
    while (true) {
      while (i < staySnapshot_.size() && !staySnapshot_[i].trigger) ++i;
      uint64_t box = i < staySnapshot_.size() ? staySnapshot_[i].key : kNone;
      uint64_t particle = j < particles.size() ? particles[j].key : kNone;
      uint64_t other = m < others.size() ? others[m].key : kNone;
      if (box == kNone && particle == kNone && other == kNone) break;
      if (particle <= box && particle <= other) {
        Prefetch(particles, j);
        const LiquidPair& g = particles[j++];
        DeliverTriggerStay(g.a, g.b, g.key, g.genA, g.genB);
      } else if (other <= box) {
        const LiquidPair& g = others[m++];
        DeliverTriggerStay(g.a, g.b, g.key, g.genA, g.genB);
      } else {
        DeliverStay(staySnapshot_[i++]);
      }
    }
  }
  for (const DepartedExit& d : departed)
    if (d.trigger) DeliverDeparted(d);
  for (const LiquidDepartedExit& d : grid.departed) DeliverDeparted({d.a, d.b, true, {}});
  for (const Event& e : exits[0]) Deliver(e);
  // Collisions: enters, stays, exits.
  for (const Event& e : enters[1]) Deliver(e);
  // Two liquid particles resting on each other are the bulk of all contacts; they hear
  // their collision enters and exits but no stays (left out of the snapshot above), which
  // keeps a pool cheap to step.
  for (const Pair& p : staySnapshot_)
    if (!p.trigger) DeliverStay(p);
  for (const DepartedExit& d : departed)
    if (!d.trigger) DeliverDeparted(d);
  for (const Event& e : exits[1]) Deliver(e);
  delivering_ = false;
}

}  // namespace engine
