/*
 * Runs tweens and sequences on a per-frame clock. UpdateTweens adds each frame's step to a tween's
 * elapsed time and passes it to GotoTime, which works out the loop and the position in it, and
 * ApplyLoop then writes the eased value or, for a sequence, moves its children through
 * GotoSequence. Tween and Sequence are handles that lock a weak reference on each call, while the
 * service's lists and the sequence items hold the shared cores. Callbacks may kill the tween that
 * runs them, so killed is checked again after nearly every one.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const EnumNames<LoopType>& NamesOf(LoopType) {
  static const EnumNames<LoopType> names{{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}};
  return names;
}

// ---------------------------------------------------------------------------------------
// TweenCore

float TweenCore::TotalLength() const {
  // An endless tween counts as one loop, and so does a loop count of 0. A delay of 0.5 with 3
  // loops of 2 seconds gives 6.5.
  int n = loops < 0 ? 1 : std::max(loops, 1);
  return delay + duration * static_cast<float>(n);
}

// Leaves captured set, so a replay starts from the values captured the first time and onStart does
// not run again.
void TweenCore::ResetProgress() {
  elapsed = 0;
  stepsDone = 0;
  finished = false;
  lastLocal = -1;
  for (auto& item : items) {
    item.fired = false;
    if (item.tween) item.tween->ResetProgress();
  }
}

// The time is absolute and includes the delay, so repeating a call does not add up. Within the
// delay only elapsed changes.
void TweenCore::GotoTime(float time) {
  if (finished || killed) return;
  elapsed = time;
  if (time < delay) return;
  float local = time - delay;
  if (!captured) {
    // Set before the callbacks below, so a nested call cannot capture a second time.
    captured = true;
    float distance = capture ? capture(*this) : 0.0f;
    // Until this point duration holds a speed: a distance of 10 at speed 5 becomes 2 seconds.
    if (speedBased) duration = duration > 0 ? std::fabs(distance) / duration : 0.0f;
    if (onStart) onStart();
    if (killed) return;
  }

  // An endless tween of no length would complete a loop every frame for ever: it runs once.
  const int total =
      loops < 0 ? (duration > 0 ? std::numeric_limits<int>::max() : 1) : std::max(loops, 1);
  bool done = false;
  int loopIndex = 0;
  float pos = 1;
  if (duration <= 0) {
    done = true;
    // With no length, all loops end in this one call, the last of them at position 1.
    loopIndex = total - 1;
  } else {
    // A small tolerance so that summed frame times land on the end instead of just before it.
    constexpr float kEndTolerance = 1e-5f;
    if (loops >= 0 && local >= duration * static_cast<float>(total) - kEndTolerance) {
      done = true;
      loopIndex = total - 1;
    } else {
      // With a duration of 2 and a local time of 5, this gives loop 2 at position 0.5.
      loopIndex = static_cast<int>(std::floor(local / duration));
      pos = Mathf::Clamp01((local - static_cast<float>(loopIndex) * duration) / duration);
    }
  }

  // Loops that ended since the last update end at their end value before their callback, so
  // an OnStepComplete sees the value of the loop it reports.
  while (stepsDone < loopIndex) {
    ApplyLoop(stepsDone, 1);
    if (killed) return;
    ++stepsDone;
    if (onStepComplete) onStepComplete();
    if (killed) return;
    // Without this reset the finished children and fired callbacks would stay idle in the next
    // loop. A lastLocal of -1 keeps the jump back to the start from looking like backwards play.
    if (isSequence && loopType == LoopType::Restart) {
      for (auto& item : items) {
        item.fired = false;
        if (item.tween) item.tween->ResetProgress();
      }
      lastLocal = -1;
    }
  }
  ApplyLoop(loopIndex, pos);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  if (done) {
    if (stepsDone <= loopIndex) {
      stepsDone = loopIndex + 1;
      if (onStepComplete) onStepComplete();
      if (killed) return;
    }
    // Set before onComplete, so the callback already sees the tween as inactive.
    finished = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::ApplyLoop(int loopIndex, float pos) {
  // Odd loops run back: position 0.25 becomes 0.75. Mirroring before the easing makes the way back
  // retrace the same curve.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) pos = 1 - pos;
  if (isSequence) {
    GotoSequence(Eased(pos) * duration);
  } else if (apply) {
    apply(Eased(pos));
  }
}

// Items run in the order they were added, not by start time, so of two children that write the
// same value the later added one wins.
void TweenCore::GotoSequence(float local) {
  bool backwards = local < lastLocal;
  for (auto& item : items) {
    if (item.tween) {
      TweenCore& child = *item.tween;
      if (!child.TargetAlive()) continue;
      float childTime = local - item.start;
      // The end of the sequence is the end of every child, whatever the rounding.
      if (childTime >= child.TotalLength() - 1e-5f) childTime = child.TotalLength();
      if (backwards) {
        // Yoyo sequences run their items backwards: replay them from their end.
        if (child.finished && childTime < child.TotalLength()) child.finished = false;
        if (childTime < 0) childTime = 0;
        // A child that was never captured has written nothing yet, so there is nothing to take
        // back.
        if (child.captured) child.GotoTime(std::min(childTime, child.TotalLength()));
      } else if (childTime >= 0) {
        child.GotoTime(std::min(childTime, child.TotalLength()));
      }
    } else if (item.callback && !backwards && !item.fired && local >= item.start) {
      item.fired = true;
      item.callback();
    }
    if (killed) return;
  }
  lastLocal = local;
}

// ---------------------------------------------------------------------------------------
// Tween handle

Tween& Tween::SetEase(Ease ease) {
  return Change([&](TweenCore& c) {
    c.ease = ease;
    c.curve.reset();
  });
}

Tween& Tween::SetEase(const EaseCurve& curve) {
  return Change([&](TweenCore& c) { c.curve = std::make_shared<const EaseCurve>(curve); });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  return Change([&](TweenCore& c) {
    c.loops = loops;
    c.loopType = type;
  });
}
Tween& Tween::SetDelay(float seconds) {
  return Change([&](TweenCore& c) { c.delay = std::max(0.0f, seconds); });
}
Tween& Tween::SetSpeedBased(bool speedBased) {
  return Change([&](TweenCore& c) { c.speedBased = speedBased; });
}
Tween& Tween::SetRealTime(bool realTime) {
  return Change([&](TweenCore& c) { c.realTime = realTime; });
}
Tween& Tween::SetRelative(bool relative) {
  return Change([&](TweenCore& c) { c.relative = relative; });
}
Tween& Tween::SetTimeScale(float scale) {
  return Change([&](TweenCore& c) { c.timeScale = scale; });
}
Tween& Tween::SetId(std::string id) {
  return Change([&](TweenCore& c) { c.id = std::move(id); });
}
Tween& Tween::OnStart(std::function<void()> fn) {
  return Change([&](TweenCore& c) { c.onStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  return Change([&](TweenCore& c) { c.onUpdate = std::move(fn); });
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  return Change([&](TweenCore& c) { c.onStepComplete = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  return Change([&](TweenCore& c) { c.onComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
  return Change([&](TweenCore& c) { c.onKill = std::move(fn); });
}

// With complete set, the tween first jumps to its end and runs its usual callbacks on the way.
// onKill comes last in both cases.
void Tween::Kill(bool complete) {
  auto c = core_.lock();
  if (!c || c->killed) return;
  if (complete && !c->finished && c->TargetAlive()) {
    if (c->loops < 0) c->loops = 1;  // an endless tween completes at the end of a loop
    c->GotoTime(c->TotalLength());
  }
  c->killed = true;
  if (c->onKill) c->onKill();
}

void Tween::Pause() {
  if (auto c = core_.lock()) c->paused = true;
}
void Tween::Play() {
  if (auto c = core_.lock()) c->paused = false;
}

void Tween::Rewind() {
  auto c = core_.lock();
  if (!c || c->killed) return;
  if (c->captured && c->TargetAlive()) {
    // Go back to the start: replay the first instant, then forget progress.
    c->finished = false;
    c->stepsDone = 0;
    if (c->isSequence) {
      // Last to first, so that where several children drive the same value, the start value of the
      // earliest one is written last and stays.
      for (auto it = c->items.rbegin(); it != c->items.rend(); ++it)
        if (it->tween && it->tween->captured) {
          it->tween->finished = false;
          it->tween->stepsDone = 0;
          it->tween->GotoTime(it->tween->delay);
        }
    } else if (c->apply) {
      c->apply(0);
    }
  }
  c->ResetProgress();
  c->paused = true;
}

// Rewind leaves the tween paused, so the flag is cleared afterwards.
void Tween::Restart() {
  auto c = core_.lock();
  if (!c || c->killed) return;
  Rewind();
  c->paused = false;
}

// A paused or still delayed tween counts as active.
bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && !c->killed && !c->finished && c->TargetAlive();
}
bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return IsActive() && !c->paused;
}
// The length of one loop without the delay; 0 once the core is gone.
float Tween::Duration() const {
  auto c = core_.lock();
  return c ? c->duration : 0.0f;
}

// ---------------------------------------------------------------------------------------
// Sequence

Sequence& Sequence::Insert(float atTime, Tween tween) {
  auto seq = core_.lock();
  auto child = tween.core();
  if (!seq || !child || child.get() == seq.get()) return *this;
  child->inSequence = true;
  child->paused = false;
  // Speed-based children need their start value now to know how long they last.
  if (child->speedBased && !child->captured) {
    child->captured = true;
    float distance = child->capture ? child->capture(*child) : 0.0f;
    child->duration = child->duration > 0 ? std::fabs(distance) / child->duration : 0.0f;
  }
  seq->items.push_back(SequenceItem{atTime, child, {}, false});
  // A child of length 2 placed at 1 stretches a sequence of 2.5 to 3.
  seq->duration = std::max(seq->duration, atTime + child->TotalLength());
  lastStart_ = atTime;
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  auto seq = core_.lock();
  if (!seq) return *this;
  return Insert(seq->duration, std::move(tween));
}

// Starts together with the tween inserted last. Intervals and callbacks do not move that start.
Sequence& Sequence::Join(Tween tween) { return Insert(lastStart_, std::move(tween)); }

// Adds no item, only length, so an interval at the end holds the sequence open before it
// completes.
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto seq = core_.lock()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  auto seq = core_.lock();
  if (!seq) return *this;
  seq->items.push_back(SequenceItem{atTime, nullptr, std::move(fn), false});
  seq->duration = std::max(seq->duration, atTime);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto seq = core_.lock();
  if (!seq) return *this;
  return InsertCallback(seq->duration, std::move(fn));
}

// ---------------------------------------------------------------------------------------
// TweenService

TweenService& TweenService::Of(World& world) {
  if (auto* s = world.Get<TweenService>()) return *s;
  return world.AddSystem<TweenService>();
}

// A tween started by a callback during the update waits in added_ and takes its first step in the
// next update.
void TweenService::Add(std::shared_ptr<TweenCore> core) {
  (updating_ ? added_ : tweens_).push_back(std::move(core));
}

void TweenService::UpdateTweens(World&, float dt, float unscaledDt) {
  updating_ = true;
  // Index loop: callbacks may add tweens (they wait in added_) but never erase from here.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore& t = *tweens_[i];
    if (t.killed || t.finished || t.inSequence) continue;
    // Checked before the pause, so a paused tween whose target is gone is dropped too.
    if (!t.TargetAlive()) {
      t.killed = true;  // the target is gone: stop without callbacks
      continue;
    }
    if (t.paused) continue;
    float step = (t.realTime ? unscaledDt : dt) * t.timeScale;
    t.GotoTime(t.elapsed + step);
  }
  updating_ = false;
  // Children leave the list here as well; their sequence's item keeps them alive.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
    return t->killed || t->finished || t->inSequence;
  });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

template <class Pred>
int TweenService::KillWhere(Pred pred, bool complete) {
  int n = 0;
  // Copy: completion callbacks may start or kill other tweens.
  auto all = tweens_;
  all.insert(all.end(), added_.begin(), added_.end());
  for (auto& t : all) {
    // Tested as the loop reaches each tween, since a callback of an earlier one may have ended it.
    // Children of sequences are left alone.
    if (t->killed || t->finished || t->inSequence || !pred(*t)) continue;
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

int TweenService::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

int TweenService::KillOwner(const GameObject& owner, bool complete) {
  return KillWhere([&owner](const TweenCore& t) { return t.owner == &owner; }, complete);
}

int TweenService::KillById(const std::string& id, bool complete) {
  // An empty id would match the tweens that were given none.
  if (id.empty()) return 0;
  return KillWhere([&id](const TweenCore& t) { return t.id == id; }, complete);
}

// onKill still runs. Tweens started by those callbacks are not in the copied list and live on.
void TweenService::KillAll() {
  KillWhere([](const TweenCore&) { return true; }, false);
}

int TweenService::CountFor(const void* target) const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->target == target && !t->killed && !t->finished && !t->inSequence && t->TargetAlive())
        ++n;
  return n;
}

// Unlike CountFor, this includes tweens whose target is gone until the next update drops them.
int TweenService::ActiveCount() const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->finished && !t->inSequence) ++n;
  return n;
}

}  // namespace engine
