#pragma once
// Tweens: values that change over time with an easing curve, loops, a delay and callbacks.
// The TweenService advances them at the tween step of the frame (FrameLoop.h, step 6).
// A tween is bound to a target's lifetime token: once the target is destroyed the tween stops
// silently (no completion callback), so game code never has to clean up after itself.
//
//   tween::Move(transform, {0, 3}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//   tween::Kill(transform);  // stops every tween of that transform
//
// `Tween` is a weak handle: it reads inactive once the tween has finished or was killed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/EaseCurve.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;
class GameObject;

enum class LoopType { Restart, Yoyo };
const EnumNames<LoopType>& NamesOf(LoopType);

struct TweenCore;

// A timed entry of a sequence: a child tween or a callback.
struct SequenceItem {
  float start = 0;
  std::shared_ptr<TweenCore> tween;  // null for a callback
  std::function<void()> callback;
  bool fired = false;
};

// Everything a running tween is made of. Built by the tween functions (Tweens.h); game code
// works with the Tween handle.
struct TweenCore {
  // What it animates: a key for Kill(target), the owning object for Kill(gameObject), and the
  // lifetime token that stops it silently when the target dies.
  const void* target = nullptr;
  const GameObject* owner = nullptr;
  std::weak_ptr<const void> life;
  bool hasLife = false;
  std::string id;

  // Reads the start value when the tween really starts (after its delay); returns the length
  // of the change, which speed-based tweens turn into a duration.
  std::function<float(const TweenCore&)> capture;
  // Writes the value for an eased progress (back and elastic go below 0 and above 1).
  std::function<void(float)> apply;

  float duration = 0;  // seconds; units per second while speedBased is set and not yet started
  float delay = 0;
  Ease ease = Ease::OutQuad;
  // An authored curve replaces `ease` when set.
  std::shared_ptr<const EaseCurve> curve;
  int loops = 1;  // -1 repeats for ever
  LoopType loopType = LoopType::Restart;
  bool speedBased = false;
  bool realTime = false;
  bool relative = false;
  float timeScale = 1;
  bool paused = false;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Running state.
  float elapsed = 0;  // seconds since creation, delay included
  bool captured = false;
  int stepsDone = 0;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;

  // Sequences drive their items instead of a value.
  bool isSequence = false;
  std::vector<SequenceItem> items;
  float lastLocal = -1;

  // Eased progress of linear progress `pos`.
  float Eased(float pos) const { return curve ? curve->Evaluate(pos) : Evaluate(ease, pos); }
  // Whole length: delay plus every loop (one loop when infinite).
  float TotalLength() const;
  bool TargetAlive() const { return !hasLife || !life.expired(); }
  // Moves the tween to `time` seconds since creation, applying values and firing callbacks.
  void GotoTime(float time);
  // Resets the running state of this tween and its items (the values keep their start).
  void ResetProgress();

 private:
  // Applies progress `pos` of loop `loopIndex` (yoyo loops run backwards on odd loops).
  void ApplyLoop(int loopIndex, float pos);
  void GotoSequence(float local);
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

  Tween& SetEase(Ease ease);
  // Eases by a designer's curve (a template field) instead of a named ease.
  Tween& SetEase(const EaseCurve& curve);
  // Number of loops (-1 for ever) and how each repeat runs.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // The duration given was a speed (units per second, degrees per second for rotations).
  Tween& SetSpeedBased(bool speedBased = true);
  // Real time ignores the world's time scale (menus, popups, the fade overlay).
  Tween& SetRealTime(bool realTime = true);
  // The end value is added to the start value instead of replacing it.
  Tween& SetRelative(bool relative = true);
  Tween& SetTimeScale(float scale);
  Tween& SetId(std::string id);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops it; with complete it first jumps to the end and fires OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  // Back to the start values and paused.
  void Rewind();
  // From the start again, playing.
  void Restart();

  bool IsActive() const;
  bool IsPlaying() const;
  float Duration() const;
  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  // Applies a setting to the tween when it still exists.
  template <class Fn>
  Tween& Change(Fn fn) {
    if (auto c = core_.lock()) fn(*c);
    return *this;
  }
  std::weak_ptr<TweenCore> core_;
};

// Several tweens and callbacks on one timeline; itself a tween (loops, delay, ease of time).
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(core) {}

  Sequence& Append(Tween tween);
  // Runs alongside the last appended tween.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 private:
  float lastStart_ = 0;
};

class TweenService : public Subsystem {
 public:
  // The world's service, installed on first use.
  static TweenService& Of(World& world);

  void Add(std::shared_ptr<TweenCore> core);
  void UpdateTweens(World& world, float dt, float unscaledDt) override;

  // Kills every tween whose target is `target`; returns how many.
  int Kill(const void* target, bool complete = false);
  // Kills every tween of this object and of its transform and components.
  int KillOwner(const GameObject& owner, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  void KillAll();
  // Tweens of the target still running.
  int CountFor(const void* target) const;
  int ActiveCount() const;

 private:
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;  // created while tweens were running
  bool updating_ = false;
};

}  // namespace engine
