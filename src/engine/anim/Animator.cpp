/*
 * Plays one named clip at a time by writing its sampled keys into transforms, colours and active
 * flags. While enabled the animator is registered with the animation service, which drives
 * Advance. A step tries the waiting triggers first, then moves the clock, samples the pose and
 * reports the events passed, so event listeners see the new pose. The current clip is held by name
 * and looked up again on each use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationService.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const EnumNames<AnimatorProperty>& NamesOf(AnimatorProperty) {
  static const EnumNames<AnimatorProperty> names{
      {"Position", AnimatorProperty::Position}, {"Rotation", AnimatorProperty::Rotation},
      {"Scale", AnimatorProperty::Scale},       {"Alpha", AnimatorProperty::Alpha},
      {"Color", AnimatorProperty::Color},       {"Active", AnimatorProperty::Active},
  };
  return names;
}

float AnimatorClip::Length() const {
  // An explicit duration of 0 is kept; only a negative one is derived. Curves ending at 0.3 and
  // 0.5 then give 0.5, and a clip without keys gives 0.
  if (duration >= 0) return duration;
  float end = 0;
  for (auto& c : curves)
    for (auto& k : c.keys) end = std::max(end, k.time);
  return end;
}

void Animator::OnEnable() {
  if (!registered_) {
    AnimationService::Of(world()).Add(*this);
    registered_ = true;
  }
  // Each enable starts the default clip from its beginning, whatever was playing before.
  if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::OnDisable() {
  if (registered_) {
    if (auto* s = world().Get<AnimationService>()) s->Remove(*this);
    registered_ = false;
  }
}

const AnimatorClip* Animator::FindClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Starting at 0.5 of a 2 second clip sets the clock to 1; negative fractions become 0. An unknown
// name leaves the current clip running. No event fires here: one at time 0 is reported by the next
// Advance.
bool Animator::Play(std::string_view clip, float normalizedTime) {
  const AnimatorClip* c = FindClip(clip);
  if (!c) return false;
  current_ = c->name;
  time_ = std::max(0.0f, normalizedTime) * c->Length();
  playing_ = true;
  Sample();
  return true;
}

float Animator::normalizedTime() const {
  const AnimatorClip* c = FindClip(current_);
  if (!c) return 0;
  float len = c->Length();
  // A clip of length 0 counts as finished, which also avoids dividing by zero.
  return len > 0 ? time_ / len : 1.0f;
}

// The first usable row wins. A row whose target clip does not exist is passed over, so a later row
// with the same trigger can still match.
bool Animator::TakeTransition(std::string_view trigger) {
  for (auto& t : transitions)
    if (t.trigger == trigger && (t.from.empty() || t.from == current_) && FindClip(t.to))
      return Play(t.to);
  return false;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (TakeTransition(trigger)) return;
  bool anyTransition =
      std::any_of(transitions.begin(), transitions.end(),
                  [&](const AnimatorTransition& t) { return t.trigger == trigger; });
  // A trigger with a row for some other clip does not fall back to a clip of its own name; it
  // waits, and is stored once however often it is set.
  if (!anyTransition && Play(trigger)) return;
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
    triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase(triggers_, std::string(trigger));
}

void Animator::Advance(float dt) {
  // Waiting triggers are taken as soon as the current clip allows them.
  for (size_t i = 0; i < triggers_.size(); ++i) {
    // Copied because erase shifts the strings in the list while comparing them with this name. At
    // most one waiting trigger is taken per step, and this runs before the playing test so that a
    // finished clip can still be left.
    std::string t = triggers_[i];
    if (TakeTransition(t)) {
      std::erase(triggers_, t);
      break;
    }
  }
  if (!playing_) return;
  const AnimatorClip* c = FindClip(current_);
  if (!c) {
    playing_ = false;
    return;
  }
  float len = c->Length();
  float before = time_;
  // A looping clip's clock is not wrapped here: FireEvents needs the unwrapped step, and Sample
  // wraps its own copy.
  time_ += dt * speed;
  if (c->loop || time_ < len) {
    Sample();
    if (!c->events.empty()) FireEvents(*c, before, time_);
    return;
  }
  // Held at the end so the last pose is exact: 0.28 plus a step of 0.05 in a 0.3 clip samples at
  // 0.3.
  time_ = len;
  Sample();
  if (!c->events.empty()) FireEvents(*c, before, time_);
  // Cleared before onClipEnded, so that a Play made by its listener is recognised below and keeps
  // `next` from replacing it.
  playing_ = false;
  std::string ended = c->name;
  std::string next = c->next;
  onClipEnded(ended);
  // A listener may have started another clip; only an idle animator follows `next`.
  if (!playing_ && !next.empty()) Play(next);
}

void Animator::FireEvents(const AnimatorClip& clip, float from, float to) {
  // Copied first: a listener may play another clip.
  std::vector<AnimatorEvent> events = clip.events;
  std::string name = clip.name;
  float len = clip.Length();
  if (!clip.loop || len <= 0) {
    for (const AnimatorEvent& e : events)
      if ((e.time > from || (from == 0 && e.time == 0)) && e.time <= to) onEvent(e.name);
    return;
  }
  // Looping: walk the loops the step covers, a play from 0 counting the event at 0.
  double loopStart = std::floor(from / len) * len;
  // With length 1, an event at 0.2 and a step from 0.9 to 2.3, the bases are 0, 1 and 2; the event
  // lands at 0.2, 1.2 and 2.2, and the last two are reported.
  for (double base = loopStart; base <= to; base += len)
    for (const AnimatorEvent& e : events) {
      double at = base + e.time;
      bool fromStart = from == 0 && at == 0;
      if ((at > from || fromStart) && at <= to) {
        onEvent(e.name);
        if (current_ != name) return;
      }
    }
}

void Animator::Sample() {
  const AnimatorClip* c = FindClip(current_);
  if (!c) return;
  float len = c->Length();
  // A looping clip of length 2 at time 5 samples at 1, and at exactly 2 it shows the first pose
  // again.
  float t = c->loop && len > 0 ? std::fmod(time_, len) : std::min(time_, len);
  for (auto& curve : c->curves) ApplyCurve(curve, t);
}

void Animator::ApplyCurve(const AnimatorCurve& curve, float time) {
  if (curve.keys.empty()) return;
  GameObject* target = &gameObject();
  if (!curve.path.empty()) {
    Transform* t = transform().Find(curve.path);
    if (!t) return;  // a missing child skips its curve
    target = &t->gameObject();
  }
  // The pair of keys around `time` and the eased progress between them.
  const auto& keys = curve.keys;
  // Finds the last key at or before `time`, which relies on keys being stored in rising time
  // order.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  const AnimatorKey& from = keys[i];
  const AnimatorKey& b = keys[std::min(i + 1, keys.size() - 1)];
  float span = b.time - from.time;
  // Stays 1 past the last key, where both references name the same key. Before the first key it
  // becomes 0, so the first key's value holds.
  float f = 1;
  if (time <= from.time)
    f = 0;
  else if (&b != &from && span > 0)
    f = Evaluate(from.ease, (time - from.time) / span);
  Transform& tr = target->transform();
  switch (curve.property) {
    case AnimatorProperty::Position:
      tr.SetLocalPosition(Vec2::Lerp(from.vector, b.vector, f));
      break;
    case AnimatorProperty::Scale:
      tr.SetLocalScale(Vec2::Lerp(from.vector, b.vector, f));
      break;
    case AnimatorProperty::Rotation:
      // Unclamped, so an overshooting ease such as OutBack can turn past the key's angle before
      // settling.
      tr.SetLocalRotation(Mathf::LerpUnclamped(from.value, b.value, f));
      break;
    case AnimatorProperty::Active:
      target->SetActive((f >= 1 ? b.value : from.value) > 0.5f);  // stepped
      break;
    case AnimatorProperty::Alpha:
      AnimationService::Of(world()).ApplyColor(*target, Color::White(),
                                               Mathf::LerpUnclamped(from.value, b.value, f), true);
      break;
    case AnimatorProperty::Color:
      AnimationService::Of(world()).ApplyColor(*target, Color::Lerp(from.color, b.color, f), 0,
                                               false);
      break;
  }
}

}  // namespace engine
